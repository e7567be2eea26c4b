/*
 * Shows the VPN tunnels of one appliance and links the window's data events to the widget that
 * lists them. The two kinds registered on construction, SA and SPD, are also the ones
 * refreshData() refreshes. The widget notes its row count in dataKindChanging() and takes in the
 * change in dataKindChanged().
 */
#include "crosspgui/ipsec/VPNTunnelsDialog.h"

#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/ipsec/VPNTunnelsWidget.h"

VPNTunnelsDialog::VPNTunnelsDialog()
    : CustomMDIChild(ViewType)
{
    widget = new VPNTunnelsWidget(this);
    setTitle(tr("VPN tunnels"));
    setStatusBarHidden(true);
    setMainWidget(widget, false);
    resize(600, 400);
    addDataKind(ClientSAContainer::Kind);
    addDataKind(ClientSPDContainer::Kind);
}

void VPNTunnelsDialog::clientChanged()
{
    const ClientSelection& selection = clientSelection();
    // Only the first selected appliance counts; an empty selection leaves the widget on the one it
    // had.
    if (selection.count() > 0)
        widget->setClientId(selection.at(0));
}

void VPNTunnelsDialog::refreshData()
{
    const ClientSelection& selection = clientSelection();
    if (selection.count() == 0)
        return;
    // Each container is tested on its own, so a null one does not keep the other from being
    // refreshed.
    if (ClientSAContainer* sa = IpsecViews::saContainer(selection.at(0), true))
        sa->forceRefreshInfos(true);
    if (ClientSPDContainer* spd = IpsecViews::spdContainer(selection.at(0), true))
        spd->forceRefreshInfos(true);
}

void VPNTunnelsDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*)
{
    widget->rememberRowCount();
}

void VPNTunnelsDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool newData)
{
    widget->dataChanged(newData);
}

void VPNTunnelsDialog::filterByReqid(qint32 reqid, bool outgoing)
{
    widget->filterByReqid(reqid, outgoing);
}
