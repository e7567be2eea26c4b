/*
 * Puts the policy table into a child window and passes on to it the appliance, the reqid filter
 * and the news of changed data. The table does the work; the window only starts a refresh itself.
 */
#include "crosspgui/ipsec/VpnPolicyDialog.h"

#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/ipsec/VpnPolicyWidget.h"

VpnPolicyDialog::VpnPolicyDialog()
    : CustomMDIChild(ViewType)
{
    widget = new VpnPolicyWidget;
    setTitle(tr("VPN policy"));
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    addDataKind(ClientSPDContainer::Kind);
}

void VpnPolicyDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    // The view shows a single appliance, so just the first of the selection counts.
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void VpnPolicyDialog::refreshData()
{
    const ClientSelection& selection = clientSelection();
    if (selection.count() == 0)
        return;
    if (ClientSPDContainer* spd = IpsecViews::spdContainer(selection.at(0), true))
        spd->forceRefreshInfos(true);
}

void VpnPolicyDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*)
{
    // The count has to be taken before the new rows arrive, because dataChanged uses it to update
    // the proxy.
    widget->rememberRowCount();
}

void VpnPolicyDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool newData)
{
    widget->dataChanged(newData);
}

void VpnPolicyDialog::filterByReqid(qint32 reqid)
{
    widget->filterByReqid(reqid);
}
