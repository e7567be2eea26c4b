/*
 * Hosts a DynamicListWidget in an MDI child window and passes the base class's hooks on to it.
 * Around a data change the row counts are remembered first and the proxies refreshed afterwards,
 * since that refresh uses the counts.
 */
#include "crosspgui/trafficviews/DynamicListDialog.h"

#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/trafficviews/DynamicListWidget.h"

DynamicListDialog::DynamicListDialog()
    : CustomMDIChild(ViewType)
{
    widget = new DynamicListWidget(this);
    setTitle(tr("Dynamic address lists"));
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    addDataKind(ClientDynamicListContainer::Kind);
}

void DynamicListDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    // An empty selection leaves the previous appliance in place; of several, the first is shown.
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void DynamicListDialog::refreshData()
{
    widget->refreshLists();
}

void DynamicListDialog::firstShown()
{
    widget->refreshProxies();
}

void DynamicListDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*)
{
    widget->rememberRows();
}

void DynamicListDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool newData)
{
    if (newData)
        widget->refreshProxies();
}
