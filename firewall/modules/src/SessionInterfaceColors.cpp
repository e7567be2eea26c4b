// The interface colour of addresses and address objects: which interface of
// the appliance, or which static route, serves an address.

#include "firewall/modules/src/OFirewallSession.h"

#include "firewall/modules/src/model/OFWMemberGroup.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <algorithm>
#include <cctype>

namespace {

// Both networks are known and equal. An address or mask that is not a full
// dotted address has no network, so it never matches another one.
bool SameNetwork(std::string_view a, std::string_view b, std::string_view mask)
{
    const std::string network = GetNetworkAddress(a, mask);
    return !network.empty() && network == GetNetworkAddress(b, mask);
}

// "address/mask", split at the first "/"; both full dotted addresses.
bool SplitRouteDestination(std::string_view remote, std::string& address, std::string& mask)
{
    const size_t slash = remote.find('/');
    if (slash == std::string_view::npos)
        return false;
    const std::string_view a = remote.substr(0, slash), m = remote.substr(slash + 1);
    if (!IsValidIPAddress(a) || !IsValidIPAddress(m))
        return false;
    address = a;
    mask = m;
    return true;
}

// A network object's mask in dotted form: as it stands, or from a prefix
// length of 0 to 32; empty otherwise.
std::string DottedMask(std::string_view mask)
{
    if (IsValidIPAddress(mask))
        return std::string(mask);
    // One or two characters, all digits, keep std::stoi from throwing: the largest number it can
    // meet is 99.
    if (mask.empty() || mask.size() > 2
        || !std::all_of(mask.begin(), mask.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return {};
    return MaskFromPrefixLength(std::stoi(std::string(mask)));
}

// A network object's address and mask, when both are full dotted addresses.
bool TakeNetwork(std::string_view objectAddress, std::string_view objectMask, std::string& address, std::string& mask)
{
    std::string dotted = DottedMask(objectMask);
    if (!IsValidIPAddress(objectAddress) || dotted.empty())
        return false;
    address = objectAddress;
    mask = std::move(dotted);
    return true;
}

// These overloads give the interface lists of both families one spelling, so that FindColour can
// walk either of them.
int InterfaceCount(const TInterfaces& interfaces)
{
    return interfaces.GetCount();
}
const TInterface* InterfaceAt(const TInterfaces& interfaces, int index)
{
    return interfaces.GetInterface(index);
}
int InterfaceCount(const OInterfacesV5_0::TInterfaceList& interfaces)
{
    return interfaces.Count();
}
const OInterfacesV5_0::TInterface* InterfaceAt(const OInterfacesV5_0::TInterfaceList& interfaces, int index)
{
    return interfaces.GetItem(index);
}

// The search of both firmware families: interfaces first (the first or, with
// lastWins, the last that serves the address), then static routes.
template <class Interfaces, class Routes, class Resolve>
bool FindColour(std::string_view address, const Interfaces& interfaces, const Routes& routes, bool lastWins,
    Resolve resolve, TColor& colour)
{
    // Every false return of this search leaves colour as the caller set it.
    if (!IsValidIPAddress(address))
        return false;
    bool found = false;
    for (int i = 0; i < InterfaceCount(interfaces); ++i) {
        const auto* itf = InterfaceAt(interfaces, i);
        // Bridge, Ethernet (physical interface) and VLAN share the kinds 1 to 3
        // in both families.
        if (itf->Kind < 1 || itf->Kind > 3 || !itf->IsAddressingComplete() || !itf->HasUsableStaticAddress())
            continue;
        // One matching address is enough for an interface. The break ends only this inner loop, so
        // with lastWins the outer one goes on and a later interface can overwrite the colour.
        for (int a = 0; a < itf->Addresses.Count(); ++a) {
            const auto* entry = itf->Addresses.GetItem(a);
            if (SameNetwork(entry->Address, address, entry->Mask)) {
                colour = itf->Color;
                found = true;
                break;
            }
        }
        // When two interfaces coloured 3 and 7, in that order, serve the address, the result is 3
        // here and 7 with lastWins.
        if (found && !lastWins)
            return true;
    }
    if (found)
        return true;
    // Among routes the first match in list order wins, whatever lastWins says. Mask lengths are
    // not compared, so a wide network listed early hides a narrower one after it.
    for (int i = 0; i < routes.Count(); ++i) {
        const auto* route = routes.GetItem(i);
        std::string network, mask;
        if (resolve(*route, network, mask) && SameNetwork(network, address, mask)) {
            colour = route->Color;
            return true;
        }
    }
    return false;
}

} // namespace

// Turns a route's Remote into an address and a mask. A slash decides how it is read: with one it
// is a literal destination, and a malformed literal fails without being tried as an object name;
// without one it is the name of a network object.
bool ResolveRouteNetwork(TFirewallSession& session, const TStaticRoute& route, std::string& address, std::string& mask)
{
    if (route.Remote.find('/') != std::string::npos)
        return SplitRouteDestination(route.Remote, address, mask);
    const TFWNetworkV2* network = session.GetObjectList().GetNetworks().FindByName(route.Remote, false);
    return network && TakeNetwork(network->GetAddress(), network->GetMask(), address, mask);
}

bool ResolveRouteNetworkV5(
    TFirewallSession& session, const ONetworkV5_0::TStaticRoute& route, std::string& address, std::string& mask)
{
    if (route.Remote.find('/') != std::string::npos)
        return SplitRouteDestination(route.Remote, address, mask);
    const OFWObjectsV5_0::TFWNetwork* network = session.GetObjectConfigV5().FindNetwork(route.Remote);
    return network && TakeNetwork(network->Address, network->Mask, address, mask);
}

// The first matching interface wins here, unlike in the V5 search. The lambda carries the session
// into FindColour because a route may name an object that has to be looked up there.
bool FindAddressInterfaceColor(TFirewallSession& session, std::string_view address, TColor& colour)
{
    const TNetworkConfig& config = session.GetNetworkConfig();
    return FindColour(
        address, config.Interfaces(), config.Routing.Routes, false,
        [&](const TStaticRoute& route, std::string& a, std::string& m) {
            return ResolveRouteNetwork(session, route, a, m);
        },
        colour);
}

// The last matching interface wins here, so the order of the interface list has the opposite
// effect from FindAddressInterfaceColor.
bool FindAddressInterfaceColorV5(TFirewallSession& session, std::string_view address, TColor& colour)
{
    const ONetworkV5_0::TNetworkConfig& config = session.GetNetworkConfigV5();
    return FindColour(
        address, config.Interfaces(), config.StaticRoutes(), true,
        [&](const ONetworkV5_0::TStaticRoute& route, std::string& a, std::string& m) {
            return ResolveRouteNetworkV5(session, route, a, m);
        },
        colour);
}

// A host, range or network is coloured by a single address; a group combines what its members
// report and makes no address search itself.
bool FindObjectInterfaceColor(TFirewallSession& session, TFWObjectV2& object, TColor& colour)
{
    switch (object.Kind) {
    case fwoGROUP: {
        TFWObjectSortedList& members = static_cast<TFWMemberGroup&>(object).GetMembers();
        if (members.GetCount() == 0)
            return false;
        // The first member sets the colour and one that differs turns the whole group to 0: 5, 5,
        // 7 gives 0, while 5, 5 gives 5. Mixed colours still count as a result, so true is
        // returned.
        colour = members.GetItem(0)->GetInterfaceColor();
        for (int i = 1; i < members.GetCount(); ++i) {
            if (members.GetItem(i)->GetInterfaceColor() != colour) {
                colour = 0;
                break;
            }
        }
        return true;
    }
    case fwoHOST:
        return FindAddressInterfaceColor(session, static_cast<TFWHostV2&>(object).GetAddress(), colour);
    // Only the first address of the range counts, even when the range reaches into another
    // interface's network.
    case fwoRANGE:
        return FindAddressInterfaceColor(session, static_cast<TFWRangeV2&>(object).GetBeginAddress(), colour);
    case fwoNETWORK:
        return FindAddressInterfaceColor(session, static_cast<TFWNetworkV2&>(object).GetAddress(), colour);
    default:
        return false;
    }
}
