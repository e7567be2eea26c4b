#pragma once

// The emulated appliance's URL groups of the tests: a static provider group,
// three modifiable ones (one with a comment and two patterns), and the
// provider "vendor".

inline constexpr const char* kGroups = R"(
[group news]
modify=0
comment=provider category
[group work]
modify=1
comment=office sites
url=*.example.com
url=intranet.example.org/*
[group Shops]
modify=1
url=shop[0-9].example.net
[group blocked]
modify=1
comment=
url=*.invalid
[urlfiltering]
base=vendor
)";
