#pragma once

#include "crosspgui/kinds/ipsec/IpsecListContainer.h"
#include "crosspgui/kinds/ipsec/MonVPNSAs.h"
#include "crosspgui/kinds/ipsec/VPNTunnel.h"

class MonVPNSPDs;

// Data kind 17: the IPsec security associations of an appliance, asked
// with "monitor getsa" every "Activity" period, and the tunnels paired from
// them with the appliance's policies (kind 18).
class ClientSAContainer : public IpsecListContainer
{
    Q_OBJECT

public:
    static constexpr int Kind = 17;

    explicit ClientSAContainer(const ClientId& client);

    const MonVPNSAs& saList() const { return displayed; }
    const VPNTunnels& tunnels() const { return tunnelList; }
    // The tunnels the running publication brings (the published ones otherwise).
    const VPNTunnels& incomingTunnels() const { return publishingTunnels ? nextTunnels : tunnelList; }

    // Pairs the published SAs again with policies: the policy list of the
    // appliance was replaced. Published like new SAs, without a refresh.
    void rebuildTunnels(const MonVPNSPDs& policies);

public slots:
    void objectDecoded(ThreadDecoderObject* object, int id) override;

private:
    void publishTunnels(const MonVPNSPDs& policies, bool newSas);

    MonVPNSAs displayed;
    MonVPNSAs working;
    VPNTunnels tunnelList;
    VPNTunnels nextTunnels;
    bool publishingTunnels = false;
};
