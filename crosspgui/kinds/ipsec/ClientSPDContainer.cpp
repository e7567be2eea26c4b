/*
 * Publishes each decoded policy list and then has the tunnels paired again.
 */
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"

#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"

ClientSPDContainer::ClientSPDContainer(const ClientId& client)
    : IpsecListContainer(client, Kind, &MonitorCmdMgr::monitorGetSpd, &working)
{
}

void ClientSPDContainer::objectDecoded(ThreadDecoderObject* object, int)
{
    if (!isOwnDecoding(object))
        return;
    publish([this] { displayed = working; });
    // Runs after the publication, so the tunnels are paired with the new policies.
    if (ClientSAContainer* sa = IpsecViews::saContainer(client()))
        sa->rebuildTunnels(displayed);
    endRefresh(0, true, QString());
}
