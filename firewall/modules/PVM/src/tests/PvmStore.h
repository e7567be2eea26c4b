#pragma once

// The emulated appliance's vulnerability-management store of the tests: two
// profiles (one with a custom rule), catalogues, included and excluded objects.

inline constexpr const char* kPvm = R"(
[pvm]
state=on
EventTTL=604800
[vuln 12]
name=Buffer overflow in the mail server
family=3
severity=4
date=2026-10-01
remote=1
targetserver=1
[vuln 40]
name=Weak session cookie
family=4
severity=2
date=2026-11-12
targetclient=1
targetserver=1
[vuln 41]
name=Local privilege escalation
family=3
severity=3
[family 3]
name=Mail servers
[family 4]
name=Web browsers
[severity 2]
name=whatever
[severity 4]
name=ignored too
[severity 7]
name=Urgent
[excluded]
host=printer
host=Global_backup
[profile servers]
comment=the DMZ
[line servers 1]
state=1
family=3
remote=1
level=major
mail1=security
[line servers 2]
state=0
VulnList=1
level=minor
comment=chosen by hand
vuln=12
vuln=40
[line servers 3]
state=1
targetclient=1
[profile desktops]
comment=
[included 1]
host=dmz
profile=servers
[included 2]
host=office
profile=desktops
)";
