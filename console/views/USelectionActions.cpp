#include "console/views/USelectionActions.h"

#include "console/views/FFlatView.h"
#include "console/views/UDispatchLaunchers.h"

#include "console/manager/DManagerMenus.h"

#include "console/dialogs/FGetInfos.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"

bool CollectInfosOfSelection(const TGetInfosEnvironment& environment, const TEntityVector& selection, QWidget* owner)
{
    std::vector<TClient*> clients;
    for (TEntity* entity : FilterList(selection, IsEnabledClient))
        clients.push_back(static_cast<TClient*>(entity));
    if (clients.empty())
        return false;
    RunGetInfos(environment, clients, true, false, owner);
    return true;
}

void InstallSelectionActions()
{
    ClientCommands().FetchInfos = [](TViewContext& views, const TEntityVector& selection) {
        auto* main = qobject_cast<TforMain*>(views.MainForm);
        if (main == nullptr || main->Threads() == nullptr)   // no sessions yet: nothing to collect with
            return false;
        return CollectInfosOfSelection({&main->Project(), main->Threads(), main->Config()}, selection, main);
    };
}

void InstallContextActions(TdmContextMenus& menus, TViewContext& views)
{
    menus.Sources.Views = &views;
    menus.Sources.Sessions = views.Sessions;
    menus.Sources.Project = views.Project;
    if (auto* main = qobject_cast<TforMain*>(views.MainForm)) {
        AddDispatchActions(menus.Actions, [main] { return TaskEnvironment(*main); });
        AddDirectActions(menus.Actions, *main);
    }
}
