#include "console/views/USelectionActions.h"

#include "console/views/FFlatView.h"
#include "console/views/FSuperviseModifiedFiles.h"
#include "console/views/UDispatchLaunchers.h"

#include "console/manager/DManagerMenus.h"
#include "console/manager/FManagerView.h"

#include "console/dialogs/FGetInfos.h"
#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/FPing.h"
#include "console/dialogs/UToolsLaunch.h"
#include "console/dialogs/frPrefTools.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"

#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OSessionPool.h"

namespace {

std::vector<TClient*> ClientsOf(const TEntityVector& selection, TEntityPredicate predicate)
{
    std::vector<TClient*> clients;
    for (TEntity* entity : FilterList(selection, predicate))
        clients.push_back(static_cast<TClient*>(entity));
    return clients;
}

void MarkModified(TViewContext& views)
{
    if (views.Project != nullptr)
        views.Project->SetModified(true);
}

bool IsManagedKind(const TEntity* entity)
{
    return IsClientEntity(entity) && KindInSet(entity->ObjectType(), ManagedApplianceKinds);
}

TEnqueueAnswer AskWithMessageBox(const std::string& text)
{
    TStringList captions;
    for (const char* caption : {"&Enqueue", "&Overwrite", "&Cancel"})
        captions.Add(caption);
    bool doNotShow = false;
    switch (ZelMessageDlgEx(text, mtConfirmation, mbYesNoCancel, doNotShow, taCenter, std::string(), true, true,
                            &captions)) {
    case mrYes: return eaEnqueue;
    case mrNo: return eaOverwrite;
    default: return eaCancel;
    }
}

} // namespace

bool CollectInfosOfSelection(const TGetInfosEnvironment& environment, const TEntityVector& selection, QWidget* owner)
{
    const std::vector<TClient*> clients = ClientsOf(selection, IsEnabledClient);
    if (clients.empty())
        return false;
    RunGetInfos(environment, clients, true, false, owner);
    return true;
}

bool PingSelection(TViewContext& views, TTCPClientList* threads, const TEntityVector& selection, QWidget* owner)
{
    const TEntityVector items = FilterList(selection, HasUsableAddress);
    if (items.empty())
        return false;
    const int32_t simultaneous = views.Project ? views.Project->WebSettings.SimultaneousUpdate : 1;
    ShowPingCenter(threads, simultaneous, items, owner);
    views.NotifyRefresh();
    return true;
}

bool SetSelectionEnabled(TViewContext& views, const TEntityVector& selection, bool enabled)
{
    for (TClient* client : ClientsOf(selection, IsClientEntity)) {
        if (client->Enabled == enabled)
            continue;
        client->Enabled = enabled;
        MarkModified(views);
        views.NotifyClientChanged(client);
    }
    return true;
}

bool SetSelectionMonitoring(TViewContext& views, const TEntityVector& selection, bool on)
{
    for (TClient* client : ClientsOf(selection, IsClientEntity)) {
        if (client->MonitoringOn == on)
            continue;
        client->MonitoringOn = on;
        MarkModified(views);
        views.NotifyClientChanged(client);
    }
    return true;
}

bool DeleteSelectedClients(TViewContext& views, const TEntityVector& selection)
{
    const std::vector<TClient*> clients = ClientsOf(selection, IsClientEntity);
    if (!clients.empty())
        views.RemoveEntities(std::vector<TEntity*>(clients.begin(), clients.end()));
    return true;
}

bool AcknowledgeSelectionAlarms(TViewContext& views, const TEntityVector& selection)
{
    for (TClient* client : ClientsOf(selection, IsEnabledClient)) {
        client->Status.Acknowledge();
        views.NotifyClientChanged(client);
    }
    return true;
}

bool DisconnectClient(TViewContext& views, TClient& client)
{
    if (views.Sessions == nullptr)
        return false;
    views.BeginViewsUpdate();
    const bool closed = views.Sessions->CloseSession(&client, true);
    views.EndViewsUpdate();
    views.NotifyRefresh();
    return closed;
}

bool CloseClientSessionFirst(TViewContext& views, TClient& client, const TAskYesNo& ask)
{
    return CloseSessionsFirst(views, {&client}, [&ask](const std::string&) {
        return ask(GlobalTranslationContainer().GetMessage(1887));
    });
}

bool CloseSessionsFirst(TViewContext& views, const std::vector<TClient*>& clients, const TAskYesNo& ask)
{
    if (views.Sessions == nullptr)
        return true;
    std::vector<TSessionItem*> open;
    for (TClient* client : clients)
        if (TSessionItem* item = nullptr; views.Sessions->FindSession(client, item, true) && item != nullptr)
            open.push_back(item);
    if (open.empty())
        return true;
    if (!ask(GlobalTranslationContainer().GetMessage(1888)))
        return false;
    return views.Sessions->CloseSessions(open, true) == static_cast<int>(open.size());
}

bool EditConnectedClient(TViewContext& views, TClient& client, const TGetInfosEnvironment* collection,
                         const TAskYesNo& ask, QWidget* owner)
{
    if (views.Project == nullptr || views.IsClientInManagerView(&client) || !CloseClientSessionFirst(views, client, ask))
        return false;
    return EditClientParameters(*views.Project, collection != nullptr, &client, kKindNone, CategoryKinds[ecTavrik],
                                false, nullptr, owner, collection)
               .Entity != nullptr;
}

TClient* AddNewClient(TViewContext& views, uint8_t kind)
{
    if (views.Project == nullptr)
        return nullptr;
    auto* main = qobject_cast<TforMain*>(views.MainForm);
    const bool collecting = main != nullptr && main->Threads() != nullptr;
    const TGetInfosEnvironment collection{views.Project, collecting ? main->Threads() : nullptr,
                                          main != nullptr ? main->Config() : nullptr};
    TParametersResult result = EditClientParameters(*views.Project, collecting, nullptr, kind,
                                                    CategoryKinds[ecTavrik], false, nullptr, main,
                                                    collecting ? &collection : nullptr);
    if (dynamic_cast<TClient*>(result.Created.get()) == nullptr)
        return nullptr;
    TClient* client = views.Project->AddClient(std::unique_ptr<TClient>(static_cast<TClient*>(result.Created.release())));
    views.Project->SetModified(true);
    return client;
}

bool EditSelectedClients(TViewContext& views, const TEntityVector& selection, const TAskYesNo& ask, QWidget* owner)
{
    std::vector<TClient*> clients = ClientsOf(selection, IsClientEntity);
    std::erase(clients, views.GetManagerClient());
    if (views.Project == nullptr || clients.empty() || !CloseSessionsFirst(views, clients, ask))
        return false;
    TClient blank("");
    return EditClientParameters(*views.Project, false, &blank, kKindNone, CategoryKinds[ecTavrik], true, &clients,
                                owner)
               .Entity != nullptr;
}

bool QueueSelectionForUpdate(const TUpdateQueueing& queueing, const TEntityVector& selection, TUpdateKind kind)
{
    const int queued = queueing.Environment.Project->UpdateLists.GetList(kind).Count();
    if (queued == 0) {
        EnqueueSelection(queueing, selection, kind);
        return true;
    }
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    const std::string question = messages.GetMessage(1614) + "\r\n" + messages.GetMessageFmt(1283, {queued});
    switch (queueing.AskEnqueueOrOverwrite ? queueing.AskEnqueueOrOverwrite(question) : AskWithMessageBox(question)) {
    case eaEnqueue: EnqueueSelection(queueing, selection, kind); break;
    case eaOverwrite: OverwriteSelection(queueing, selection, kind); break;
    case eaCancel: break;
    }
    return true;
}

void EnqueueSelection(const TUpdateQueueing& queueing, const TEntityVector& selection, TUpdateKind kind)
{
    const bool takesSelection = kind == ukBackup || kind == ukRestore || kind == ukScript;
    if (queueing.Environment.Project->UpdateLists.GetList(kind).Count() > 0 || !takesSelection)
        EnqueueForUpdate(queueing, kind, selection);
    ShowUpdateManagerFor(queueing, kind, selection);
}

void OverwriteSelection(const TUpdateQueueing& queueing, const TEntityVector& selection, TUpdateKind kind)
{
    queueing.Environment.Project->UpdateLists.GetList(kind).Clear();
    EnqueueSelection(queueing, selection, kind);
}

int EnqueueForUpdate(const TUpdateQueueing& queueing, TUpdateKind kind, const TEntityVector& selection)
{
    TUpdateList& list = queueing.Environment.Project->UpdateLists.GetList(kind);
    int added = 0;
    for (TClient* client : ClientsOf(selection, IsApplianceClient)) {
        if (IndexOfUpdateItem(list, client->ID) >= 0)
            continue;
        AddUpdateItem(list)->ClientId = client->ID;
        ++added;
    }
    if (queueing.Environment.Views != nullptr)
        if (TforViewForm* open = queueing.Environment.Views->UpdateManagers.Form(kind))
            open->RefreshView();
    return added;
}

bool ShowUpdateManagerFor(const TUpdateQueueing& queueing, TUpdateKind kind, const TEntityVector& selection)
{
    const std::vector<TClient*> clients = ClientsOf(selection, IsManagedKind);
    if (clients.empty())
        return false;
    if (queueing.OpenWindow)
        queueing.OpenWindow(kind, clients);
    else
        ShowUpdateManager(queueing.Environment, kind, clients);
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
    ClientCommands().Ping = [](TViewContext& views, const TEntityVector& selection) {
        auto* main = qobject_cast<TforMain*>(views.MainForm);
        if (main == nullptr || main->Threads() == nullptr)
            return false;
        PingSelection(views, main->Threads(), selection, main);
        return false;   // reachability is no change of the project
    };
    ClientCommands().Configure = [](TViewContext& views, const TEntityVector& selection) {
        auto* main = qobject_cast<TforMain*>(views.MainForm);
        const TAskYesNo ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
        const std::vector<TClient*> clients = ClientsOf(selection, IsClientEntity);
        if (clients.size() != 1)
            return EditSelectedClients(views, selection, ask, main);
        if (main == nullptr || main->Threads() == nullptr)
            return EditConnectedClient(views, *clients.front(), nullptr, ask);
        const TGetInfosEnvironment collection{&main->Project(), main->Threads(), main->Config()};
        return EditConnectedClient(views, *clients.front(), &collection, ask, main);
    };
    ClientCommands().Remove = [](TViewContext& views, const TEntityVector& selection) {
        return DeleteSelectedClients(views, selection);
    };
    ClientCommands().Add = [](TViewContext& views, uint8_t kind) { return AddNewClient(views, kind); };
}

namespace {

using TActions = std::map<int, TdmContextMenus::TAction>;

// The actions that change the selected appliances' flags and states.
void AddStateActions(TActions& actions, TViewContext& views)
{
    TViewContext* context = &views;
    actions[cmtEnable] = [context](int, const TEntityVector& items) { SetSelectionEnabled(*context, items, true); };
    actions[cmtDisable] = [context](int, const TEntityVector& items) { SetSelectionEnabled(*context, items, false); };
    actions[cmtEnableMonitoring] = [context](int, const TEntityVector& items) {
        SetSelectionMonitoring(*context, items, true);
    };
    actions[cmtDisableMonitoring] = [context](int, const TEntityVector& items) {
        SetSelectionMonitoring(*context, items, false);
    };
    actions[cmtResetAlarms] = [context](int, const TEntityVector& items) {
        AcknowledgeSelectionAlarms(*context, items);
    };
    actions[cmtDisconnect] = [context](int, const TEntityVector& items) {
        if (auto* client = dynamic_cast<TClient*>(items.front()))
            DisconnectClient(*context, *client);
    };
}

// The actions that need the main window: ping, manager view, update
// manager, companion programs and external tools.
void AddMainWindowActions(TActions& actions, TforMain& main)
{
    actions[cmtPing] = [&main](int, const TEntityVector& items) {
        PingSelection(main.Views(), main.Threads(), items, &main);
    };
    actions[cmtManage] = [&main](int, const TEntityVector& items) {
        auto* client = dynamic_cast<TClient*>(items.front());
        main.DisplayView(vtManager, true);
        if (auto* view = dynamic_cast<TforManagerView*>(main.Views().FindViewForm(vtManager)); view && client)
            view->ConnectClient(client);
        main.Views().NotifyRefresh();
    };
    actions[cmtViewDiff] = [&main](int, const TEntityVector& items) {
        if (auto* client = dynamic_cast<TClient*>(items.front()))
            ShowSupervision(TaskEnvironment(main), *client);
    };
    const std::pair<int, TUpdateKind> queues[] = {{cmtScript, ukScript},
                                                  {cmtMaintenanceBackup, ukBackup},
                                                  {cmtMaintenanceRestore, ukRestore},
                                                  {cmtMaintenanceUpdFirmware, ukFirmware},
                                                  {cmtMaintenanceBakPartition, ukPartitionBackup}};
    for (const auto& [tag, kind] : queues)
        actions[tag] = [&main, kind = kind](int, const TEntityVector& items) {
            QueueSelectionForUpdate({TaskEnvironment(main), {}, {}}, items, kind);
        };

    using TLaunch = bool (*)(const TToolContext&, const TClient&);
    const std::pair<int, TLaunch> programs[] = {{cmtToolsManager, LaunchManagerTool},
                                                {cmtToolsMonitor, LaunchMonitorTool},
                                                {cmtToolsLogdesk, LaunchLogdeskTool},
                                                {cmtToolsKeelgateManager, LaunchManagerTool},
                                                {cmtToolsZudovuzeZeridav, LaunchMonitorTool}};
    for (const auto& [tag, launch] : programs)
        actions[tag] = [&main, launch = launch](int, const TEntityVector& items) {
            auto* client = dynamic_cast<TClient*>(items.front());
            if (client != nullptr && main.Config() != nullptr)
                launch(ToolContextOf(*main.Config(), &main.Project()), *client);
        };
    actions[cmtToolsWebdeck] = [&main](int, const TEntityVector& items) {
        if (auto* client = dynamic_cast<TClient*>(items.front()))
            OpenWebAdministration(*client, &main);
    };
    actions[cmtToolsAddTool] = [&main](int, const TEntityVector&) {
        if (TGlobalConfig* config = main.Config(); config && ShowExternalToolConfig(std::string(), *config, &main))
            config->Save();
    };
    actions[kExternalToolTag] = [&main](int tag, const TEntityVector& items) {
        if (main.Config() != nullptr)
            RunClientTool(*main.Config(), items, tag - kExternalToolTag, &main);
    };
}

} // namespace

void InstallContextActions(TdmContextMenus& menus, TViewContext& views)
{
    menus.Sources.Views = &views;
    menus.Sources.Sessions = views.Sessions;
    menus.Sources.Project = views.Project;
    AddStateActions(menus.Actions, views);
    if (auto* main = qobject_cast<TforMain*>(views.MainForm)) {
        menus.Sources.Config = main->Config();
        AddMainWindowActions(menus.Actions, *main);
        AddDispatchActions(menus.Actions, [main] { return TaskEnvironment(*main); });
        AddDirectActions(menus.Actions, *main);
    }
}
