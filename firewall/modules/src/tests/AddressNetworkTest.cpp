// The network and the gateway of an address over a session's network
// configuration: the addresses of the active interfaces (the first holding
// one gives its network, the last its gateway), then the static routes
// towards network objects of the appliance.

#include "firewall/modules/src/network/AddressNetwork.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/SessionHarness.h"

namespace {

constexpr const char* kObjects = R"(
[network remote_net]
ip=172.16.0.0
mask=16
[network remote_sub]
ip=172.16.4.0
mask=24
[network unrouted]
ip=198.51.100.0
mask=24
)";

class AddressNetworkTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        StartApplianceWithAreas(7, {{"objects.txt", kObjects}});
        ASSERT_TRUE(session->GetObjectList().LoadAll(true)) << Trace();
        TNetworkConfig& config = session->GetNetworkConfig();
        config.Clear();
        const struct {
            const char* id;
            const char* name;
            bool up;
            std::vector<std::pair<const char*, const char*>> addresses;
        } interfaces[] = {
            {"Ethernet0", "lan", true, {{"192.168.1.1", "255.255.255.0"}, {"192.168.2.1", "255.255.255.0"}}},
            {"Ethernet1", "dmz", true, {{"10.0.0.1", "255.255.255.0"}}},
            {"Ethernet2", "spare", false, {{"10.9.0.1", "255.255.255.0"}}},
            {"Ethernet3", "wan", true, {{"10.0.0.129", "255.255.255.128"}}},
        };
        for (const auto& i : interfaces) {
            TInterface* item = config.Interfaces().AddEthernet(i.id);
            item->Name = i.name;
            item->State = i.up;
            item->Addresses.Clear();
            for (const auto& [address, mask] : i.addresses)
                item->Addresses.Add(address, mask, "");
        }
        for (const char* remote : {"remote_net", "remote_sub", "missing_net"})
            config.Routing.Routes.AddRoute(remote, "Ethernet0", "", "", 0);
    }
};

TEST_F(AddressNetworkTest, FindsTheNetworkAndTheGatewayOfAnAddress)
{
    const struct Case {
        const char* address;
        const char* network; // nullptr: none
        const char* mask;
        const char* gateway;
    } cases[] = {
        {"192.168.1.77", "192.168.1.1", "255.255.255.0", "Firewall_lan"},
        {"192.168.2.255", "192.168.2.1", "255.255.255.0", "Firewall_lan"},
        {"192.168.1.0", "192.168.1.1", "255.255.255.0", "Firewall_lan"},
        {"192.168.3.0", nullptr, "", ""},
        {"10.0.0.128", "10.0.0.1", "255.255.255.0", "Firewall_wan"},
        {"10.0.0.127", "10.0.0.1", "255.255.255.0", "Firewall_dmz"},
        {"10.0.0.5", "10.0.0.1", "255.255.255.0", "Firewall_dmz"},
        // Held by two interfaces: the first gives the network, the last the gateway.
        {"10.0.0.200", "10.0.0.1", "255.255.255.0", "Firewall_wan"},
        // An interface that is down serves nothing.
        {"10.9.0.5", nullptr, "", ""},
        // Two routes: the first gives the network, the last the gateway.
        {"172.16.4.2", "172.16.0.0", "255.255.0.0", "remote_sub"},
        {"172.16.9.1", "172.16.0.0", "255.255.0.0", "remote_net"},
        {"198.51.100.7", nullptr, "", ""},
        {"203.0.113.5", nullptr, "", ""},
        {"192.168.1", nullptr, "", ""},
        {"", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::string network = "old", mask = "old";
        EXPECT_EQ(FindAddressNetwork(*session, c.address, network, mask), c.network != nullptr);
        EXPECT_EQ(network, c.network ? c.network : "");
        EXPECT_EQ(mask, c.mask);
        EXPECT_EQ(GetAddressGateway(*session, c.address), c.gateway);
    }
}

} // namespace
