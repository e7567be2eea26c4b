#pragma once

// The command builder of the network interfaces of appliances of command
// version 2 and later: reads the interfaces, their limits, the routes and
// the gateways into the network model.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

class TInterfaces;
class TNetworkConfig;
class TSections;

class TNetworkCmd : public TCommandDomain {
public:
    static constexpr int32_t kDomain = 10;
    static constexpr int32_t kDownloadIndex = 14;

    using TCommandDomain::TCommandDomain;
    int32_t GetDomain() const override { return kDomain; }

    // With a handler: queues "CONFIG DOWNLOAD network" (identifier 40974) and
    // answers whether it was queued. Without: the limits (from version 7),
    // the interfaces, the routes and (from version 6) the gateways, stopping
    // at the first failure.
    bool Load(TNetworkConfig& config, const TAnswerHandler* onAnswer);
    // The interfaces and routes of the last answer (the queued download).
    void Decode(TNetworkConfig& config);

    bool LoadLimits(TNetworkConfig& config);
    bool LoadInterfaces(TNetworkConfig& config);
    bool SetPptpLimit(int32_t maximum);
    bool SetVlanLimit(int32_t maximum);

    static void DecodeLimits(TSections& answer, TInterfaces& interfaces);
    // Replaces the interfaces (the limits stay); a VLAN whose physical
    // interface is unknown is dropped; one DHCP default route is kept.
    void DecodeInterfaces(const TSections& answer, TInterfaces& interfaces);

private:
    // Only the first valid LAN interface on DHCP keeps its default-route
    // request; message 113 names it when others lost theirs.
    void KeepSingleDhcpDefaultRoute(TInterfaces& interfaces);
};
