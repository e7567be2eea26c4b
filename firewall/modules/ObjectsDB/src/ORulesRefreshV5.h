#pragma once

// Renamed objects and interfaces of a firmware-5 appliance carried into the
// rules that name them: every filter and address translation slot that names
// an old name is rewritten with the new one and uploaded again (not
// activated).

#include "firewall/modules/src/rules/DefSlots.h"

#include <cstdint>
#include <string>
#include <vector>

class TFilterRule;
class TFirewallSession;
namespace ONatV5_0 {
class TNatRule;
} // namespace ONatV5_0
namespace OFWObjectsV5_0 {
class TDoubleName;
class TDoubleNameList;
} // namespace OFWObjectsV5_0

// The rule kinds (bits): 0 filter, 1 address translation, 2 URL, 3 VPN, 4 proxy.
using TRuleKinds = uint8_t;

// One rename into one filter rule: interfaces (kinds 0 Ethernet, 1 VLAN, 2
// bridge) in the interface, and their own objects ("Firewall_<name>",
// "Network_<name>") in the source and destination; address objects (kind 3) in the source and
// destination, services (4) in the ports, protocols (5) in the protocol, a
// field equal to the old name (without regard to case) taking the new one;
// true when a field changed.
bool RenameInFilterRule(const OFWObjectsV5_0::TDoubleName& pair, TFilterRule& rule);
// The same into one address translation rule: interfaces in the interface,
// address objects and the interfaces' own objects in the source, destination
// and mapped address, services in the ports.
bool RenameInNatRule(const OFWObjectsV5_0::TDoubleName& pair, ONatV5_0::TNatRule& rule);

// Tells the administrator which rule kinds (bits) kept the old names: of the
// URL and VPN kinds only those the appliance holds slots of (asked now).
void ShowNotCarried(TFirewallSession* session, TRuleKinds kinds);

class TRulesRefresh {
public:
    explicit TRulesRefresh(TFirewallSession* session) : session_(session) {}

    // The renames into the rules of the kinds; the kinds whose rules changed
    // join changed. Filter and address translation slots are carried:
    // NotCarried tells the other kinds asked for, and a kind whose slots
    // could not be read or uploaded, so that the caller can say they were
    // not updated; without renames nothing is left behind.
    void Refresh(const OFWObjectsV5_0::TDoubleNameList& renames, TRuleKinds kinds, TRuleKinds& changed);

    // The slots rewritten by the last refresh, by number: filter, then
    // address translation.
    std::vector<int32_t> UpdatedSlots;
    // The kinds asked for whose rules this refresh does not carry.
    TRuleKinds NotCarried = 0;

private:
    // One slot kind's pass; false when a slot could not be read or uploaded.
    template <class TConfig, class TRename>
    bool RefreshSlots(const OFWObjectsV5_0::TDoubleNameList& renames, TSlotKind kind, TRename rename);

    TFirewallSession* session_;
};
