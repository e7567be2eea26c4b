#include "firewall/modules/src/network/AddressNetwork.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWNetworkV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/ONetwork.h"

#include <array>
#include <charconv>
#include <functional>

namespace {

// A mask as a dotted address; network objects may give a prefix length ("24").
std::string DottedMask(const std::string& mask)
{
    if (IsValidIPAddress(mask))
        return mask;
    int length = -1;
    const auto [end, error] = std::from_chars(mask.data(), mask.data() + mask.size(), length);
    return error == std::errc() && end == mask.data() + mask.size() && length >= 0 && length <= 32
               ? MaskFromPrefixLength(length)
               : std::string();
}

// The network object a static route leads to; null when its Remote names none.
TFWNetworkV2* RouteNetwork(TFirewallSession& session, const TStaticRoute& route)
{
    return dynamic_cast<TFWNetworkV2*>(
        session.GetObjectList().FindObjectOfKinds(route.Remote, KindSet({fwoNETWORK})));
}

// The network of address and mask holds the value; false when either is not an address.
bool Holds(std::string_view address, std::string_view mask, uint32_t value)
{
    uint32_t a = 0, m = 0;
    return ParseIPv4(address, a) && ParseIPv4(mask, m) && value >= (a & m) && value <= (a | ~m);
}

// Calls each on every address of the active interfaces, in order or from
// the last to the first, until it returns true; true when it did.
bool ForEachInterfaceAddress(TFirewallSession& session, bool backwards,
                             const std::function<bool(const TInterface&, const TAddress&)>& each)
{
    const TInterfaces& interfaces = session.GetNetworkConfig().Interfaces();
    const int count = interfaces.GetCount();
    for (int n = 0; n < count; ++n) {
        const TInterface& item = *interfaces.GetInterface(backwards ? count - 1 - n : n);
        if (!item.State)
            continue;
        const int addresses = item.Addresses.Count();
        for (int a = 0; a < addresses; ++a)
            if (each(item, *item.Addresses.GetItem(backwards ? addresses - 1 - a : a)))
                return true;
    }
    return false;
}

// The first static route (or the last, backwards) whose network object holds address.
TFWNetworkV2* RouteNetworkHolding(TFirewallSession& session, uint32_t address, bool backwards)
{
    const TStaticRouteList& routes = session.GetNetworkConfig().Routing.Routes;
    const int count = routes.Count();
    for (int n = 0; n < count; ++n) {
        TFWNetworkV2* network = RouteNetwork(session, *routes.GetItem(backwards ? count - 1 - n : n));
        if (network && Holds(network->GetAddress(), DottedMask(network->GetMask()), address))
            return network;
    }
    return nullptr;
}

} // namespace

bool FindAddressNetwork(TFirewallSession& session, std::string_view address, std::string& network, std::string& mask)
{
    network.clear();
    mask.clear();
    uint32_t value = 0;
    if (!ParseIPv4(address, value))
        return false;
    if (ForEachInterfaceAddress(session, false, [&](const TInterface&, const TAddress& a) {
            if (!Holds(a.Address, a.Mask, value))
                return false;
            network = a.Address;
            mask = a.Mask;
            return true;
        }))
        return true;
    if (TFWNetworkV2* routed = RouteNetworkHolding(session, value, false)) {
        network = routed->GetAddress();
        mask = DottedMask(routed->GetMask());
        return true;
    }
    return false;
}

std::string GetAddressGateway(TFirewallSession& session, std::string_view address)
{
    uint32_t value = 0;
    if (!ParseIPv4(address, value))
        return {};
    std::string name;
    if (ForEachInterfaceAddress(session, true, [&](const TInterface& item, const TAddress& a) {
            if (!Holds(a.Address, a.Mask, value))
                return false;
            name = "Firewall_" + item.Name;
            return true;
        }))
        return name;
    TFWNetworkV2* routed = RouteNetworkHolding(session, value, true);
    return routed ? routed->GetDisplayName() : std::string();
}
