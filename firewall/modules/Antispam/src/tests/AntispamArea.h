#pragma once

// The DNS blacklist and heuristic sections of an emulated appliance's
// antispam area: two factory zones and a user zone, two of them active.

#include <string>

inline const std::string kAntispamMethods = R"(
[dnsbl]
state=1
trusted=mx.example.net
active=zen,custom_00
[vr]
state=1
threshold=200
[zone zen]
type=factory
desc=Spam list
dnstarget=zen.dnsbl.example
spamlevel=3
[zone bl]
type=factory
desc=Block list
dnstarget=bl.dnsbl.example
[zone custom_00]
type=user
desc=Our own list
dnstarget=lists.example.org
spamlevel=2
)";
