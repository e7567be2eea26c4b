#pragma once

// The command builder of the network interfaces of appliances of command
// version 2 and later: reads the interfaces, their limits, the routes and
// the gateways into the network model, and sends each change of an
// interface or an address as its own line.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include <functional>
#include <string>
#include <vector>

class TAddress;
class TDialup;
class TInterface;
class TInterfaces;
class TNetworkConfig;
class TSections;
class TStaticRouteList;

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
    bool Activate();
    bool ActivateCancel();

    // Dial-ups, bridges (with their members when given), VLANs and Wi-Fi
    // interfaces; false without sending for the other kinds.
    bool CreateInterface(const TInterface& item, const std::vector<const TInterface*>* members = nullptr);
    // The keys that differ from the reference, under the name the appliance
    // still knows; true without sending when none differs.
    bool UpdateInterface(const TInterface& item, const TInterface& reference);
    bool RemoveInterface(const TInterface& item);
    // The appliance's check of one interface, its answer as one text.
    bool CheckInterface(const std::string& name, std::string& text);

    // name: the interface's name as last sent to the appliance.
    bool AddAddress(const std::string& name, const TAddress& address);
    bool UpdateAddress(const std::string& name, int position, const TAddress& address);
    bool RemoveAddress(const std::string& name, const TAddress& address);
    // Brings the appliance's interface (the reference) to the edited one:
    // the update of the keys that differ, then, with addresses, the
    // additions the appliance's addresses lack (a bridge member has none).
    // Every line is built before any is sent: a value that cannot travel is
    // refused (shown, false) with nothing sent, and a refused update ends it
    // (false) before any address goes. Each address added is appended to the
    // reference; addressError tells that one failed (the others are still
    // tried); sent tells that the appliance took a line.
    bool CommitInterface(const TInterface& edited, TInterface& reference, bool addresses, bool& sent,
                         bool& addressError);

    // The static routes to the LNS (and backup LNS) of an L2TP dial-up: a
    // route by another interface or gateway is replaced. changed tells
    // whether a route was added or removed.
    bool UpdateL2TPRoutes(TNetworkConfig& config, const TDialup& dialup, bool& changed);
    // Removes the routes to the LNS that the saved configuration's L2TP
    // dial-ups used and the current ones no longer use; false when one
    // removal failed (the others are still tried).
    bool RemoveUnusedLnsRoutes(const TNetworkConfig& saved, TNetworkConfig& current);

    static void DecodeLimits(TSections& answer, TInterfaces& interfaces);
    // Replaces the interfaces (the limits stay); a VLAN whose physical
    // interface is unknown is dropped; one DHCP default route is kept.
    void DecodeInterfaces(const TSections& answer, TInterfaces& interfaces);

private:
    // command, "ifname=" the name (the interface's identifier when empty),
    // and the arguments when there are any; ECommandValueError for a value
    // that cannot travel.
    static std::string InterfaceLine(const std::string& command, const std::string& name, const std::string& device,
                                     const std::function<std::string()>& arguments);
    // The update of the keys that differ from the reference; empty when none differs.
    std::string UpdateLine(const TInterface& item, const TInterface& reference) const;
    std::string AddAddressLine(const std::string& name, const TAddress& address) const;
    // The addresses that the appliance's interface (the reference) lacks.
    static std::vector<const TAddress*> AddressAdditions(const TInterface& edited, const TInterface& reference);
    bool SendInterfaceCommand(const std::string& command, const std::string& name, const std::string& device,
                              const std::function<std::string()>& arguments);
    bool EnsureLnsRoute(TStaticRouteList& routes, const std::string& lns, const std::string& gateway,
                        const std::string& interfaceName, bool& changed);
    // Only the first valid LAN interface on DHCP keeps its default-route
    // request; message 113 names it when others lost theirs.
    void KeepSingleDhcpDefaultRoute(TInterfaces& interfaces);
};
