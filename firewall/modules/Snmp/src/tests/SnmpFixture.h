#pragma once

// An emulated appliance with an SNMP agent: v1/v2c access, a v3 user with
// privacy, two v1, one v2c and one v3 trap destination, intrusion-prevention
// alarms forwarded, and the hosts the traps name.

#include "firewall/modules/Snmp/src/OSnmpCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <functional>

namespace snmptest {

inline constexpr const char* kSnmp = R"(
[snmp]
state=on
authtrapenable=off
community=pub lic
username=monitor
AuthPass=auth-pass-1
PrivPass=priv-pass-1
location=Server room 2
contact=noc@example.net
[trap v1 nms1]
community=traps1
Port=162
[trap v1 nms2]
community=traps2
Port=1162
[trap v2 nms3]
community=traps3
Port=162
[trap v3 nms4]
Port=162
SecurityName=watcher
engineID=80001F8880
SecurityLevel=authPriv
authtype=SHA
AuthPass=trap-auth-1
PrivType=DES
PrivPass=trap-priv-1
[SnmpZEL]
state=1
SendMinor=0
)";

// The trap destinations as host objects of the appliance.
inline constexpr const char* kObjects = R"(
[host nms1]
ip=192.168.10.20
[host nms2]
ip=192.168.10.21
[host nms3]
ip=10.1.0.5
[host nms4]
ip=10.1.0.6
[host nms5]
ip=10.1.0.7
)";

class SnmpTest : public sessiontest::ApplianceSessionTest {
protected:
    // refused: the words of a command the appliance refuses; rights: those
    // the administrator may hold (empty: every right).
    void StartSnmpAppliance(int version, const std::string& refused = {}, const std::vector<std::string>& rights = {})
    {
        std::string snmp = kSnmp;
        snmp.insert(snmp.find("[snmp]\n") + 7, "refuse=" + refused + "\n");
        StartApplianceWithAreas(version, {{"snmp.txt", snmp.c_str()}, {"objects.txt", kObjects}},
                                [&](appliance::Config& c) { c.users = {appliance::User("admin", "admin", rights)}; });
        mark = Received().size();
    }
    // The settings as the appliance holds them; the lines of the load are passed over.
    TSnmpProperty Loaded(TSnmpCmd& command)
    {
        TSnmpProperty property;
        EXPECT_TRUE(command.Load(property)) << Trace();
        ReceivedSince(mark);
        return property;
    }
    std::string EmulatorLog() const
    {
        std::string text;
        for (const auto& c : emulator->commands())
            text += c.masked + "\n";
        return text;
    }
    size_t mark = 0;
};

} // namespace snmptest
