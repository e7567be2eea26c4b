#pragma once

// Renamed objects of a firmware-5 object base carried into the rules that
// name them: every filter slot that names an old name is rewritten with the
// new one and uploaded again (not activated).

#include <cstdint>
#include <string>
#include <vector>

class TFilterRule;
class TFirewallSession;
namespace OFWObjectsV5_0 {
class TDoubleName;
class TDoubleNameList;
} // namespace OFWObjectsV5_0

// The rule kinds (bits): 0 filter, 1 address translation, 2 URL, 3 VPN, 4 proxy.
using TRuleKinds = uint8_t;

// One rename into one filter rule: address objects (kind 3) in the source and
// destination, services (4) in the ports, protocols (5) in the protocol, a
// field equal to the old name (without regard to case) taking the new one;
// true when a field changed.
bool RenameInFilterRule(const OFWObjectsV5_0::TDoubleName& pair, TFilterRule& rule);

class TRulesRefresh {
public:
    explicit TRulesRefresh(TFirewallSession* session) : session_(session) {}

    // The renames into the rules of the kinds; the kinds whose rules changed
    // join changed. Only filter slots are carried: NotCarried tells the other
    // kinds asked for, so that the caller can say they were not updated.
    void Refresh(const OFWObjectsV5_0::TDoubleNameList& renames, TRuleKinds kinds, TRuleKinds& changed);

    // The filter slots rewritten by the last refresh, by number.
    std::vector<int32_t> UpdatedSlots;
    // The kinds asked for whose rules this refresh does not carry.
    TRuleKinds NotCarried = 0;

private:
    TFirewallSession* session_;
};
