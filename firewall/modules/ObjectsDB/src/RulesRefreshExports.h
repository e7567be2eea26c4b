#pragma once

// The exports through which the network module of firmware-5 appliances
// carries renamed interfaces into the rules and asks what to reactivate.
// Kinds are bits: 0 filter, 1 address translation, 2 URL, 3 VPN, 4 proxy.

#include <cstdint>

class TFirewallSession;
namespace OFWObjectsV5_0 {
class TDoubleNameList;
}

extern "C" {
// The renames into the rules of the kinds; the kinds whose rules changed are
// added to changed. False when an argument is missing or the refresh failed.
bool RulesRefreshV5(TFirewallSession* session, const OFWObjectsV5_0::TDoubleNameList* renames, uint8_t kinds,
                    uint8_t* changed);
// "Choose what to reactivate" with the offered kinds, the chosen ones ticked;
// on OK chosen becomes the ticked kinds and the result is true.
bool ChooseReactivation(uint8_t offered, uint8_t* chosen);
}
