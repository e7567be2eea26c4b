#pragma once

// The DNS settings of an emulated appliance: the proxy running with two
// clients and two servers, local and global.

namespace dnstest {

inline constexpr const char* kDns = R"(
[dns]
state=on
redirect=off
randomserverorder=on
cacheSize=1048576
cacheMaxSize=67108864
[client lan]
[client Global_branches]
[server dns1]
[server Global_resolver]
)";

} // namespace dnstest
