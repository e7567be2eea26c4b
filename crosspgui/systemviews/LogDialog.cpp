/*
 * Hosts the log table of one appliance in a window, for VPN or system lines depending on the view
 * code. It subscribes to two data kinds: the log lines themselves and the log space, whose state
 * decides whether the table may be shown. Selection changes and data notices are passed on to the
 * widget, which does the display work.
 */
#include "crosspgui/systemviews/LogDialog.h"

#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ViewCodes.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/ClientSystemLogContainer.h"
#include "crosspgui/kinds/system/ClientVpnLogContainer.h"
#include "crosspgui/systemviews/LogWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"

LogDialog::LogDialog(qint32 viewType)
    : CustomMDIChild(viewType)
{
    widget = new LogWidget(viewType);
    setTitle(viewType == ViewCodes::VpnLog ? tr("VPN log") : tr("System log"));
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    addDataKind(ClientLogSpaceContainer::Kind);
    // Any code other than VpnLog is handled as the system log.
    addDataKind(viewType == ViewCodes::VpnLog ? ClientVpnLogContainer::Kind : ClientSystemLogContainer::Kind);
}

void LogDialog::showInSpi(quint32 spi)
{
    widget->showInSpi(spi);
}

void LogDialog::showOutSpi(quint32 spi)
{
    widget->showOutSpi(spi);
}

void LogDialog::clientChanged()
{
    // Only the first selected appliance is used; an empty selection leaves the previous one on
    // display.
    const ClientSelection& selection = clientSelection();
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void LogDialog::refreshData()
{
    const ClientSelection& selection = clientSelection();
    const ClientDataContainer* container
        = selection.count() > 0 ? ClientDataManager::instance()->container(selection.at(0), false) : nullptr;
    if (!container)
        return;
    const int row = viewType() == ViewCodes::VpnLog ? SystemViews::VpnLogRow : SystemViews::SystemLogRow;
    if (ClientDataTemplate* logs = container->templateAt(row))
        logs->forceRefreshInfos(true);
}

void LogDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*)
{
    widget->rememberRowCount();
}

void LogDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate* dataTemplate, bool newData)
{
    // A log-space change can switch pages, so it is handled even when newData is false.
    if (dataTemplate->kind() == ClientLogSpaceContainer::Kind)
        widget->updatePage();
    else
        widget->dataChanged(newData);
}
