#pragma once

// An emulated appliance with a DHCP server: a LAN (192.168.1.0/24 and
// 192.168.2.0/24 on Ethernet0), a DMZ (10.0.0.0/24 on Ethernet1) and a
// static route to 172.16.0.0/16; three fixed-lease hosts and one range on
// the LAN; the hosts, ranges and gateways of those networks as objects.

#include "firewall/modules/dhcp/src/OZELDHCPCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

namespace dhcptest {

inline constexpr const char* kNetwork = R"(
[interface Ethernet0]
State=1
Name=lan
Address=192.168.1.1
Mask=255.255.255.0
Address1=192.168.2.1
Mask1=255.255.255.0
[interface Ethernet1]
State=1
Name=dmz
Address=10.0.0.1
Mask=255.255.255.0
[interface Ethernet2]
State=0
Name=spare
Address=10.9.0.1
Mask=255.255.255.0
[route remote_net]
Interface=Ethernet0
Gateway=lan_router
)";

inline constexpr const char* kObjects = R"(
[host lan_router]
ip=192.168.1.254
[host dmz_gw]
ip=10.0.0.254
[host pc1]
ip=192.168.1.10
mac=00:11:22:33:44:01
[host pc2]
ip=192.168.1.11
mac=00:11:22:33:44:02
[host pc3]
ip=192.168.1.12
mac=00:11:22:33:44:03
[host pc4]
ip=192.168.1.13
mac=00:11:22:33:44:04
[host pc5]
ip=192.168.1.120
mac=00:11:22:33:44:05
[host srv1]
ip=10.0.0.10
mac=00:11:22:33:44:10
[host remote1]
ip=172.16.4.2
mac=00:11:22:33:44:20
[host nomac]
ip=192.168.1.20
[host outside]
ip=203.0.113.5
mac=00:11:22:33:44:30
[range lan_pool]
begin=192.168.1.100
end=192.168.1.150
[range lan_big]
begin=192.168.1.90
end=192.168.1.200
[range lan_low]
begin=192.168.1.30
end=192.168.1.40
[range dmz_pool]
begin=10.0.0.100
end=10.0.0.120
[range split]
begin=192.168.1.250
end=192.168.2.10
[network remote_net]
ip=172.16.0.0
mask=16
[group wins_group]
)";

inline constexpr const char* kDhcp = R"(
[dhcp]
state=on
[parameter default-ltime]
value=43200
[parameter max-ltime]
value=86400
[parameter min-ltime]
value=600
[parameter domain-name]
value=corp.example
[server defaultgateway]
value=lan_router
[server dns1]
value=lan_router
[host pc1]
gate=auto
[host pc2]
gate=auto
[host pc3]
gate=lan_router
[range lan_pool]
gate=lan_router
)";

class DhcpTest : public sessiontest::ApplianceSessionTest {
protected:
    // dhcp: the server's area (the one above by default); refused: the
    // words of a command the appliance refuses; rights: those the
    // administrator holds (empty: every right).
    void StartDhcpAppliance(int version, const std::string& refused = {}, const std::vector<std::string>& rights = {},
                            const char* dhcp = kDhcp)
    {
        std::string area = dhcp;
        area.insert(area.find("[dhcp]\n") + 7, "refuse=" + refused + "\n");
        StartApplianceWithAreas(version,
                                {{"dhcp.txt", area.c_str()}, {"objects.txt", kObjects}, {"network.txt", kNetwork}},
                                [&](appliance::Config& c) { c.users = {appliance::User("admin", "admin", rights)}; });
        mark = Received().size();
    }
    size_t mark = 0;
};

} // namespace dhcptest
