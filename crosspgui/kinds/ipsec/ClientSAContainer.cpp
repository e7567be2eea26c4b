/*
 * Decodes SAs into working, pairs them with the policies and publishes both results together.
 */
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"

#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"

#include <utility>

ClientSAContainer::ClientSAContainer(const ClientId& client)
    : IpsecListContainer(client, Kind, &MonitorCmdMgr::monitorGetSa, &working)
{
}

void ClientSAContainer::objectDecoded(ThreadDecoderObject* object, int)
{
    if (!isOwnDecoding(object))
        return;
    const ClientSPDContainer* spd = IpsecViews::spdContainer(client());
    // Without a policy container the SAs are paired with an empty list.
    publishTunnels(spd ? spd->spdList() : MonVPNSPDs(), true);
    endRefresh(0, true, QString());
}

void ClientSAContainer::rebuildTunnels(const MonVPNSPDs& policies)
{
    publishTunnels(policies, false);
}

void ClientSAContainer::publishTunnels(const MonVPNSPDs& policies, bool newSas)
{
    // Built before publish so that incomingTunnels can offer the new list meanwhile. A rebuild
    // uses displayed, as the decoder thread may be filling working.
    nextTunnels.build(newSas ? working : displayed, policies);
    publishingTunnels = true;
    publish([&] {
        if (newSas)
            displayed = working;
        tunnelList = std::exchange(nextTunnels, VPNTunnels());
        publishingTunnels = false;
    });
}
