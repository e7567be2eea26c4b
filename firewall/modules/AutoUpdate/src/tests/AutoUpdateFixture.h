#pragma once

// Emulated appliances with automatic updates: three update modules with
// their settings and states (command version 3 and later), and the one
// global setting of command version 2.

namespace autoupdatetest {

inline constexpr const char* kModules = R"(
[autoupdate]
version=4.2
[component Antispam]
state=1
period=1d
retries=0
url=http://updates.example.net/1
proxy=proxy1
proxyport=http-proxy
secure=1
start=02:30
proxyuser=bob
proxyauth=pr0xy pw
monitor=Uptodate
last=2026-12-20 03:15:00
[component UrlFiltering]
state=0
period=12h
retries=5
url=http://updates.example.net/1,http://mirror.example.net/1
monitor=Failed
[component ContextualSignatures]
state=1
period=1h
url=http://updates.example.net/1
monitor=running
)";

inline constexpr const char* kGlobal = R"(
[autoupdate]
version=2.0
state=on
url=http://updates.example.net/1
period=1d
retries=2
monitor=Running
last=2026-12-21 04:00:00
)";

} // namespace autoupdatetest
