#pragma once

// What the statistics and service log families carry besides the items
// every generated line has: the rule hit counters of "count" and the filter
// counters of "filterstat" (whose lines hold nothing else), the sessions of
// the configuration server, the methods of "auth", the services of "system",
// the results and tunnel keys of "vpn" and "xvpn".

#include <string>

namespace appliance {

// The family's lines hold its counters alone after their head (no "logtype").
bool isCounterFamily(const std::string& family);
// The items of line number n (from 0) of the family, each after a blank;
// empty for the other families.
std::string familyLogItems(const std::string& family, long long n);

} // namespace appliance
