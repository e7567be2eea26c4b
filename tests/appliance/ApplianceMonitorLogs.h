#pragma once

// The appliance's "monitor" log: one sample per line with the security and
// system indicators, the processor load ("CPU": userland, interruptions,
// system), the eleven vulnerability counters ("Pvm"), the throughput of
// three interfaces ("Ethernet<n>": alias, in, max in, out, max out, in
// bits/s) and of two QoS queues ("Qid<n>": name and the same four values).

#include <string>

namespace appliance {

bool isMonitorFamily(const std::string& family);
// The items of sample n (from 0), each after a blank.
std::string monitorLogItems(long long n);

} // namespace appliance
