// The loader exports of the network module, called in the library as a host
// calls them, against the stateful emulator: the commands of each command
// version, the decoded model, and the queued download.

#include "firewall/modules/src/bind/ModuleBinding.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "tests/support/Plugin.h"

namespace {

using sessiontest::ApplianceSessionTest;
using TNetworkLoad = bool (*)(TFirewallSession*, TNetworkConfig*, TModuleCallback);
using TFillNetworkConfig = void (*)(TFirewallSession*, TNetworkConfig*);
using TLimitSet = bool (*)(TFirewallSession*, int32_t);

// The function-local static is built at the first call, so the tests of this process share one
// plugin object.
TestPlugin& Module()
{
    static TestPlugin module("networkmod.so");
    return module;
}

// Three LAN interfaces on DHCP asking for the default route; a VLAN on a
// known physical interface and one on an unknown one; a bridge with a member.
constexpr const char* kNetwork = R"(
[interface Ethernet0]
Name=out
Address=DHCP
DHCPRequestGW=1
[interface Ethernet1]
Name=dmz
Address=DHCP
DHCPRequestGW=1
[interface Ethernet2]
Name=lab
Address=DHCP
DHCPRequestGW=1
[interface Ethernet3]
Name=inside
Bridge=Bridge0
[interface Vlan0]
Name=voice
Physical=Ethernet1
Address=10.42.0.1
Mask=255.255.0.0
[interface vlan3]
Name=lost
Physical=Ethernet9
[interface Bridge0]
Name=br
Address=192.168.0.1
Mask=255.255.255.0
[route lan]
Interface=in
Gateway=gw1
Color=00FF00
Comment=office
[gateways]
State=1
GatewayThreshold=1
[gateway PrincipalGateway gw1]
[limits vlan]
ModelLimit=128
CurrentMax=16
NextMax=32
Step=16
)";

class NetworkLoadTest : public ApplianceSessionTest {
protected:
    // Call this before Sent(). The emulator starts with kNetwork as its network file, and first_
    // then records how many lines opening the session took, so that Sent() can leave them out.
    void Open(int version)
    {
        StartApplianceWithAreas(version, {{"network.txt", kNetwork}});
        first_ = Received().size();
    }
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> all = Received();
        // Both iterators come from the one local copy, as two separate Received() results could
        // not be paired. The cast gives the signed offset that iterator arithmetic takes.
        return std::vector<std::string>(all.begin() + long(first_), all.end());
    }
    // What the decoded model holds, in a few words.
    static std::vector<std::string> Described(const TNetworkConfig& config)
    {
        std::vector<std::string> out;
        const TInterfaces& interfaces = config.Interfaces();
        for (int i = 0; i < interfaces.GetCount(); ++i) {
            const TInterface* item = interfaces.GetInterface(i);
            std::string text = item->Identifier + " " + item->Name;
            if (item->IsDHCP())
                text += item->GetDHCPRequestGW() ? " dhcp+gw" : " dhcp";
            if (const TBridge* bridge = TInterfaces::GetBridgeOf(item))
                text += " in " + bridge->Identifier;
            // The cast yields null for an interface that is no VLAN, which then gets no suffix. A
            // VLAN without a resolved physical interface prints "on ?" instead of dereferencing
            // null.
            if (const auto* vlan = dynamic_cast<const TVLan*>(item))
                text += " on " + (vlan->Physical ? vlan->Physical->Identifier : std::string("?"));
            out.push_back(text);
        }
        for (int i = 0; i < config.Routing.Routes.Count(); ++i)
            out.push_back("route " + config.Routing.Routes.GetItem(i)->Remote + " via " + config.Routing.Routes.GetItem(i)->Gateway);
        return out;
    }
    size_t first_ = 0;
};

// Ethernet0, Ethernet1 and Ethernet2 all ask for the default route in kNetwork, but out alone
// keeps "+gw". The vlan3 entry is absent because its physical Ethernet9 has no section. The bridge
// comes first although the file puts it after the VLANs, so the order is part of what is compared.
const std::vector<std::string> kModel = {"Bridge0 br", "Ethernet0 out dhcp+gw", "Ethernet1 dmz dhcp",
    "Ethernet2 lab dhcp", "Ethernet3 inside in Bridge0", "Vlan0 voice on Ethernet1", "route lan via gw1"};

TEST_F(NetworkLoadTest, EachVersionSendsItsCommandsAndFillsTheModel)
{
    struct Case {
        int version;
        std::vector<std::string> lines;
    };
    // Each version adds one command to the one before: 6 appends the gateway query, and 7 puts the
    // limit query ahead of the interfaces.
    const Case cases[] = {
        {5, {"CONFIG NETWORK INTERFACE SHOW", "CONFIG NETWORK ROUTE SHOW"}},
        {6, {"CONFIG NETWORK INTERFACE SHOW", "CONFIG NETWORK ROUTE SHOW", "CONFIG NETWORK GATEWAY SHOW"}},
        {7, {"CONFIG NETWORK INTERFACE LIMIT SHOW", "CONFIG NETWORK INTERFACE SHOW", "CONFIG NETWORK ROUTE SHOW",
                "CONFIG NETWORK GATEWAY SHOW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        TNetworkConfig config;
        // With a null callback the load completes before it returns, so the commands and the model
        // can be checked at once.
        ASSERT_TRUE(Module().Get<TNetworkLoad>("NetworkLoad")(session.get(), &config, nullptr));
        EXPECT_EQ(Sent(), c.lines);
        EXPECT_EQ(Described(config), kModel);
        // The emulated file holds the gateway and the limits in each case. Version 5 does not ask
        // for gateways and versions 5 and 6 do not ask for limits, so those fields stay at 0.
        EXPECT_EQ(config.Routing.Gateways.Principal.Count(), c.version >= 6 ? 1 : 0);
        EXPECT_EQ(config.Interfaces().VlanLimits.ModelLimit, c.version >= 7 ? 128 : 0);
        EXPECT_EQ(config.Interfaces().VlanLimits.CurrentMax, c.version >= 7 ? 16 : 0);
        // One DHCP interface keeps the default route, and the message says which.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("Only one DHCP interface can have a default route"), std::string::npos);
        EXPECT_NE(ui.messages[0].text.find("chosed is out"), std::string::npos) << ui.messages[0].text;
        ui.messages.clear();
        // The next Open() needs the previous appliance gone. The framework runs TearDown() once
        // more after the last pass, so it has to tolerate a second call.
        TearDown();
    }
}

TEST_F(NetworkLoadTest, TheQueuedDownloadFillsTheSameModel)
{
    Open(9);
    std::vector<int32_t> tags;
    // The handler is passed by address and writes to tags by reference, so both must outlive the
    // queued answer. They do, since the event loop runs inside this function.
    const TAnswerHandler notify = [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&,
                                      TResponseCategory) { tags.push_back(tag); };
    TNetworkConfig config;
    // An interface that the file lacks is put in first. The comparison with kModel fails if
    // filling the model adds to the old content instead of replacing it.
    config.Interfaces().AddEthernet("Ethernet7");
    // A non-null callback turns the load into a queued one: true means it was accepted, and the
    // answer arrives later through the event loop.
    ASSERT_TRUE(Module().Get<TNetworkLoad>("NetworkLoad")(session.get(), &config, &notify));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return !tags.empty(); }));
    EXPECT_EQ(tags, std::vector<int32_t>{40974});
    EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG DOWNLOAD network"});
    // The call is given no text, just the session and the model, so it has to follow the end of
    // the download.
    Module().Get<TFillNetworkConfig>("FillNetworkConfig")(session.get(), &config);
    EXPECT_EQ(Described(config), kModel);
}

TEST_F(NetworkLoadTest, ThePptpLimitIsSetWithinTheModelsLimit)
{
    Open(9);
    const auto set = Module().Get<TLimitSet>("NetworkInterfaceLimitSetPPTP");
    EXPECT_TRUE(set(session.get(), 8));
    session->NoMessages = true;
    // The limit is not enforced before sending: the line with 500 is in the trace below, and the
    // false result comes after it.
    EXPECT_FALSE(set(session.get(), 500));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG NETWORK INTERFACE LIMIT SET type=pptp currentmax=8",
                          "CONFIG NETWORK INTERFACE LIMIT SET type=pptp currentmax=500"}));
}

} // namespace
