/*
 * Shows the services of one appliance, the first of the selection, and passes the events of its
 * data kind on to the widget. The row count is remembered when a change begins and servicesChanged
 * is called once it has ended, so the two handlers belong together.
 */
#include "crosspgui/systemviews/ServicesDialog.h"

#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/systemviews/ServicesWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"

ServicesDialog::ServicesDialog()
    : CustomMDIChild(ViewType)
{
    widget = new ServicesWidget;
    setTitle(tr("Services"));
    setMainWidget(widget, false);
    setStatusBarHidden(true);
    resize(600, 400);
    addDataKind(ClientServicesContainer::Kind);
}

void ServicesDialog::clientChanged()
{
    // An empty selection leaves the widget on the appliance it had.
    const ClientSelection& selection = clientSelection();
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void ServicesDialog::refreshData()
{
    const ClientSelection& selection = clientSelection();
    if (selection.count() == 0)
        return;
    // There may be no container for the appliance; the refresh is then skipped.
    if (ClientServicesContainer* services = SystemViews::servicesContainer(selection.at(0)))
        services->forceRefreshInfos(true);
}

void ServicesDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*)
{
    widget->rememberRowCount();
}

void ServicesDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool newData)
{
    widget->servicesChanged(newData);
}
