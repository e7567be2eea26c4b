#pragma once

// The checks of the network configuration of appliances of command version
// 1 before it is sent: the interfaces in the order of the window's tree
// (names, MTUs, addresses, gateways, bridge members, VLAN tags), then the
// router and the static routes. The first failure names the interface, the
// field and the message to show.

#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OFWObjectsV5_0 {
class TFWObjectConfig;
}

namespace ONetworkCheckV5 {

using OInterfacesV5_0::TInterface;
using ONetworkV5_0::TNetworkConfig;

// One node of the interface tree: its interface and the nodes under it.
struct TTreeNode {
    TInterface* Item = nullptr;
    std::vector<TTreeNode> Children;
};

// The tree of the window: the bridges, the Ethernet interfaces (a member
// under its bridge), the valid VLANs under their bridge or else their
// physical interface, then the dial-ups. Hidden interfaces, loopbacks and
// serial interfaces are not shown.
std::vector<TTreeNode> BuildTree(const TNetworkConfig& config);

// Not empty, no "_peer" ending, not a word followed by "_" and a number,
// not a system name such as "Ethernet3".
bool IsAllowedInterfaceName(std::string_view name);
// A VLAN tag: a decimal number from 1 to 4094.
bool IsValidVlanTag(std::string_view tag);
// The name an edit takes from typed text: empty stays empty; otherwise it
// must start with a letter or "_", accented letters lose their accents,
// every other character that is no letter or digit becomes "_", and the
// name is cut to 15 characters. Nothing when the text is refused.
std::optional<std::string> AcceptedInterfaceName(std::string_view typed);

enum class TCheckField {
    Name,
    MTU,
    Addresses,
    LeaseTime,
    Members,
    External,
    Gateway,
    Tag,
    Router,
    RouteInterface,
    RouteGateway,
};

struct TCheckFailure {
    const TInterface* Item = nullptr; // none for the router and the routes
    TCheckField Field = TCheckField::Name;
    int Message = 0;                  // 0: the field is only focused
    int Row = -1;                     // the route row
};

// The two addresses of the first link of an active high-availability pair.
struct THALink {
    std::string Address1, Address2;
};


class TNetworkCheck {
public:
    // objects: the session's object database (host names as gateways), may be null.
    TNetworkCheck(const TNetworkConfig& config, const OFWObjectsV5_0::TFWObjectConfig* objects,
                  std::optional<THALink> ha)
        : config_(config), objects_(objects), ha_(std::move(ha))
    {
    }

    // router: the router gateway, empty for none; routes: the rows of the
    // route grid, checked only when the configuration holds a route.
    std::optional<TCheckFailure> Check(const std::vector<TTreeNode>& tree, const std::string& router,
                                       const std::vector<ONetworkV5_0::TStaticRoute>& routes) const;
    // A main address of a valid interface with a static address, or the name
    // of a host object whose address is one.
    bool IsInterfaceAddress(std::string_view text) const;

private:
    struct TWalk;
    std::optional<TCheckFailure> CheckNode(const TTreeNode& node, TWalk& walk, bool inBridge) const;
    std::optional<TCheckFailure> CheckAddressing(const TInterface& item, const TWalk& walk) const;

    const TNetworkConfig& config_;
    const OFWObjectsV5_0::TFWObjectConfig* objects_;
    std::optional<THALink> ha_;
};

} // namespace ONetworkCheckV5
