/*
 * Turns the flat interface lists into the tree the window shows, and checks such a tree before it
 * is used. Check walks the nodes depth first and stops at the first failure, returned with the
 * interface, the field and a message number so the caller can point at it. A TWalk travels along
 * with the interfaces already passed, so each node is compared only with those before it and every
 * pair is met once. Router and route gateways come last and are compared with the whole
 * configuration. The name and tag rules are free functions usable while the user is still typing.
 */
#include "firewall/modules/Network/src/ONetworkCheckV5.h"

#include "firewall/modules/src/network/AddressNetwork.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <cctype>

namespace ONetworkCheckV5 {

using namespace OInterfacesV5_0;

namespace {

// Empty text is not digits, which lets callers pass whatever follows a prefix or underscore
// without testing its length.
bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Address and mask of an entry as numbers; false unless both are dotted addresses.
bool EntryValues(const TAddressAlias& entry, uint32_t& address, uint32_t& mask)
{
    return ParseIPv4(entry.Address, address) && ParseIPv4(entry.Mask, mask);
}

// Searches one level only. The pointer refers into the vector and is lost when that vector grows,
// so it must be used before the next push_back to it. A null item matches no node.
TTreeNode* NodeOf(std::vector<TTreeNode>& nodes, const TInterface* item)
{
    for (TTreeNode& node : nodes)
        if (node.Item == item)
            return &node;
    return nullptr;
}

} // namespace

std::vector<TTreeNode> BuildTree(const TNetworkConfig& config)
{
    const TInterfaceList& list = config.Interfaces();
    std::vector<TTreeNode> tree;
    // Bridges come first so that Ethernet interfaces find their parent, and those come before the
    // VLANs, which may hang under them. An Ethernet interface whose bridge is hidden finds no node
    // and becomes a top-level one.
    for (int i = 0; i < list.Bridges.Count(); ++i)
        if (!list.Bridges.GetItem(i)->Hidden)
            tree.push_back({list.Bridges.GetItem(i), {}});
    for (int i = 0; i < list.RealInterfaces.Count(); ++i) {
        TRealInterface* e = list.RealInterfaces.GetItem(i);
        if (e->Hidden)
            continue;
        if (TTreeNode* bridge = NodeOf(tree, e->Bridge))
            bridge->Children.push_back({e, {}});
        else
            tree.push_back({e, {}});
    }
    for (int i = 0; i < list.VLans.Count(); ++i) {
        TVLan* v = list.VLans.GetItem(i);
        if (v->Hidden || !v->IsAddressingComplete())
            continue;
        // A bridged VLAN goes directly under its bridge; otherwise its Ethernet interface is
        // sought at the top level and among the children, so a VLAN can be two levels below a
        // bridge. Without a visible parent it is left out of the tree.
        TTreeNode* parent = v->Bridge ? NodeOf(tree, v->Bridge) : nullptr;
        if (!v->Bridge)
            for (TTreeNode& top : tree)
                if (TTreeNode* node = top.Item == v->Physical ? &top : NodeOf(top.Children, v->Physical))
                    parent = node;
        if (parent)
            parent->Children.push_back({v, {}});
    }
    for (int i = 0; i < list.Dialups.Count(); ++i)
        if (!list.Dialups.GetItem(i)->Hidden)
            tree.push_back({list.Dialups.GetItem(i), {}});
    return tree;
}

bool IsAllowedInterfaceName(std::string_view name)
{
    if (name.empty())
        return false;
    // Dial-up gateways are named "Firewall_<name>_peer", so this ending is kept away from
    // interfaces.
    if (name.size() >= 5 && SameText(name.substr(name.size() - 5), "_peer"))
        return false;
    // Refuses names such as "lan_2", while "lan_b" and "lan_" pass because digits must follow the
    // last underscore.
    const size_t underscore = name.rfind('_');
    if (underscore != std::string_view::npos && IsDigits(name.substr(underscore + 1)))
        return false;
    // A prefix is reserved only when nothing but digits follows: "Ethernet0" is refused,
    // "Ethernet" and "Ethernet0a" are allowed.
    for (std::string_view prefix : {"Ethernet", "Dialup", "Serial", "Bridge", "Loopback", "Vlan"})
        if (name.size() > prefix.size() && SameText(name.substr(0, prefix.size()), prefix) &&
            IsDigits(name.substr(prefix.size())))
            return false;
    return true;
}

bool IsValidVlanTag(std::string_view tag)
{
    // The length limit comes before stoi, which would throw on a number too large for an int.
    // Leading zeros are accepted: "0012" is tag 12.
    if (!IsDigits(tag) || tag.size() > 4)
        return false;
    const int value = std::stoi(std::string(tag));
    return value >= 1 && value <= 4094;
}

// Gives the name as it should stand after typing, or nothing when the first character is not a
// letter or underscore. Empty text is accepted so that the field can be cleared.
std::optional<std::string> AcceptedInterfaceName(std::string_view typed)
{
    if (typed.empty())
        return std::string();
    const char first = typed[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first == '_'))
        return std::nullopt;
    std::string name(1, first);
    // One leading character plus at most 14 more limits a name to 15. What is still not
    // alphanumeric after folding becomes an underscore, so "my-lan" ends up without its hyphen.
    for (char c : typed.substr(1, 14)) {
        const char folded = SanitizeNameChar(c, false);
        name += std::isalnum(static_cast<unsigned char>(folded)) ? folded : '_';
    }
    return name;
}

// The nodes checked so far, in tree order, and the tags of the VLANs among them.
struct TNetworkCheck::TWalk {
    std::vector<const TInterface*> before;
    std::vector<int> tags;
    // Set by the first unprotected Ethernet member of a bridge; Check clears it for each top-level
    // node so that bridges do not affect one another.
    bool unprotectedMember = false;
};

bool TNetworkCheck::IsInterfaceAddress(std::string_view text) const
{
    const TInterfaceList& list = config_.Interfaces();
    auto isMainAddress = [&](std::string_view address) {
        if (!IsValidIPAddress(address))
            return false;
        for (int i = 0; i < list.Count(); ++i) {
            const TInterface* item = list.GetItem(i);
            if (item->IsAddressingComplete() && item->HasUsableStaticAddress() && item->GetAddress() == address)
                return true;
        }
        return false;
    };
    // The text may be an address or the name of a host object; a name is resolved to the host's
    // address and compared the same way. Without an object list only addresses are recognised.
    if (isMainAddress(text))
        return true;
    const OFWObjectsV5_0::TFWHost* host = objects_ ? objects_->FindHost(text) : nullptr;
    return host && isMainAddress(host->Address);
}

std::optional<TCheckFailure> TNetworkCheck::CheckAddressing(const TInterface& item, const TWalk& walk) const
{
    // Under DHCP the static entries are not looked at; only the lease time counts, with 60 as the
    // lowest accepted value.
    if (item.DHCP) {
        if (item.DHCPLeaseTime < 60)
            return TCheckFailure{&item, TCheckField::LeaseTime, 0};
        return std::nullopt;
    }
    const OInterfacesV5_0::TAddressList& entries = item.Addresses;
    for (int i = entries.Count() - 1; i >= 0; --i) {
        uint32_t address, mask;
        if (!EntryValues(*entries.GetItem(i), address, mask))
            return TCheckFailure{&item, TCheckField::Addresses, 0};
        for (int j = 0; j < i; ++j) {
            uint32_t otherAddress, otherMask;
            // An unreadable earlier entry gives 0 and is passed over here; the loop runs
            // downwards, so that entry gets its own turn later and is refused then.
            const uint32_t both = EntryValues(*entries.GetItem(j), otherAddress, otherMask) ? mask & otherMask : 0;
            if (both && (address & both) == (otherAddress & both))
                return TCheckFailure{&item, TCheckField::Addresses, 62};
        }
        const std::string& text = entries.GetItem(i)->Address;
        if (ha_ && (text == ha_->Address1 || text == ha_->Address2))
            return TCheckFailure{&item, TCheckField::Addresses, 63};
        for (const TInterface* other : walk.before) {
            if (!other->HasUsableStaticAddress())
                continue;
            for (int k = 0; k < other->Addresses.Count(); ++k) {
                uint32_t otherAddress, otherMask;
                if (!EntryValues(*other->Addresses.GetItem(k), otherAddress, otherMask))
                    continue;
                const uint32_t both = mask & otherMask;
                if ((address & both) == (otherAddress & both))
                    return TCheckFailure{&item, TCheckField::Addresses, 62};
            }
        }
        const uint32_t network = address & mask;
        if (address == network || address == (network | ~mask))
            return TCheckFailure{&item, TCheckField::Addresses, 81};
    }
    return std::nullopt;
}

std::optional<TCheckFailure> TNetworkCheck::CheckNode(const TTreeNode& node, TWalk& walk, bool inBridge) const
{
    const TInterface& item = *node.Item;
    if (!IsAllowedInterfaceName(item.Name))
        return TCheckFailure{&item, TCheckField::Name, 71};
    if (std::any_of(walk.before.begin(), walk.before.end(),
                    [&](const TInterface* other) { return SameText(other->Name, item.Name); }))
        return TCheckFailure{&item, TCheckField::Name, 61};

    // Checks the MTU and then the addressing. It is called only for active interfaces, and not for
    // Ethernet interfaces or VLANs inside a bridge.
    auto mtu = [&](int highest) -> std::optional<TCheckFailure> {
        if (item.MTU < 20 || item.MTU > highest)
            return TCheckFailure{&item, TCheckField::MTU, 0};
        return CheckAddressing(item, walk);
    };
    std::optional<TCheckFailure> failure;
    switch (item.Kind) {
    case ikDialup:
        break;
    case ikBridge:
        if (item.State)
            failure = mtu(1500);
        // The member count applies to inactive bridges too.
        if (!failure && node.Children.size() < 2)
            failure = TCheckFailure{&item, TCheckField::Members, 72};
        break;
    case ikRealInterface: {
        const auto& e = static_cast<const TRealInterface&>(item);
        if (!inBridge && e.State)
            failure = mtu(1500);
        // A bridge may have one unprotected Ethernet member; the second one met is reported.
        if (!failure && inBridge && !e.Protected) {
            if (walk.unprotectedMember)
                failure = TCheckFailure{&item, TCheckField::External, 73};
            walk.unprotectedMember = true;
        }
        break;
    }
    case ikVLan: {
        const auto& v = static_cast<const TVLan&>(item);
        if (v.Tag.empty())
            return TCheckFailure{&item, TCheckField::Tag, 0};
        if (!IsValidVlanTag(v.Tag))
            return TCheckFailure{&item, TCheckField::Tag, 103};
        // The tag has passed IsValidVlanTag, so stoi cannot throw. The list of tags is kept for
        // the whole walk, not per parent.
        const int tag = std::stoi(v.Tag);
        if (std::find(walk.tags.begin(), walk.tags.end(), tag) != walk.tags.end())
            return TCheckFailure{&item, TCheckField::Tag, 60};
        walk.tags.push_back(tag);
        if (v.State && !v.Bridge)
            failure = mtu(1496);
        break;
    }
    default:
        break;
    }
    if (!failure && (item.Kind == ikRealInterface || item.Kind == ikVLan) && IsInterfaceAddress(item.Gateway))
        failure = TCheckFailure{&item, TCheckField::Gateway, 56};
    if (failure)
        return failure;
    // Recorded only after its own checks, so a node never clashes with itself, and before its
    // children, so that they are compared with it.
    walk.before.push_back(&item);
    for (const TTreeNode& child : node.Children)
        if (auto childFailure = CheckNode(child, walk, item.Kind == ikBridge))
            return childFailure;
    return std::nullopt;
}

std::optional<TCheckFailure> TNetworkCheck::Check(const std::vector<TTreeNode>& tree, const std::string& router,
                                                  const std::vector<ONetworkV5_0::TStaticRoute>& routes) const
{
    TWalk walk;
    for (const TTreeNode& top : tree) {
        walk.unprotectedMember = false;
        if (auto failure = CheckNode(top, walk, false))
            return failure;
    }
    if (!router.empty() && IsInterfaceAddress(router))
        return TCheckFailure{nullptr, TCheckField::Router, 56};
    if (config_.StaticRoutes().Count() == 0)
        return std::nullopt;
    for (size_t row = 0; row < routes.size(); ++row) {
        if (Trim(routes[row].Interface).empty())
            return TCheckFailure{nullptr, TCheckField::RouteInterface, 0, int(row)};
        if (IsInterfaceAddress(routes[row].Gateway))
            return TCheckFailure{nullptr, TCheckField::RouteGateway, 56, int(row)};
    }
    return std::nullopt;
}

} // namespace ONetworkCheckV5
