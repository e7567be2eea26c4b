// The checks of the older-firmware network configuration before sending:
// one table of configurations, each with the first failure it must give
// (or none), and the names an edit accepts.

#include "firewall/modules/Network/src/ONetworkCheckV5.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace OInterfacesV5_0;
using namespace ONetworkCheckV5;
using ONetworkV5_0::TNetworkConfig;

// Adds an Ethernet port and returns it so that a case can go on to change it. The identifier comes
// from the count after adding: the first port is Ethernet0, the second Ethernet1.
TRealInterface* Ethernet(TNetworkConfig& c, const std::string& name, const std::string& address,
                         const std::string& mask)
{
    TRealInterface* e = c.Interfaces().AddRealInterface();
    e->Identifier = "Ethernet" + std::to_string(c.Interfaces().RealInterfaces.Count() - 1);
    e->Name = name;
    e->SetAddress(address);
    e->SetMask(mask);
    return e;
}

TVLan* Vlan(TNetworkConfig& c, TRealInterface* physical, const std::string& name, const std::string& tag)
{
    TVLan* v = c.Interfaces().AddVLan();
    v->Identifier = "Vlan" + std::to_string(c.Interfaces().VLans.Count() - 1);
    v->Name = name;
    v->Tag = tag;
    v->Physical = physical;
    v->SetAddress("172.16." + std::to_string(c.Interfaces().VLans.Count()) + ".1");
    v->SetMask("255.255.255.0");
    return v;
}

// Membership is stored on the member, not in the bridge, so each given port is pointed at the new
// bridge. The address is fixed, so two bridges built this way would share a subnet.
TBridge* Bridge(TNetworkConfig& c, const std::string& name, std::initializer_list<TRealInterface*> members)
{
    TBridge* b = c.Interfaces().AddBridge();
    b->Identifier = "Bridge" + std::to_string(c.Interfaces().Bridges.Count() - 1);
    b->Name = name;
    b->SetAddress("10.200.0.1");
    b->SetMask("255.255.0.0");
    for (TRealInterface* member : members)
        member->Bridge = b;
    return b;
}

// Each configuration is built to contain one fault, or none, and the check must name the
// interface, the field and the message number.
TEST(NetworkCheckV5, TheFirstFaultOfTheTreeIsReported)
{
    // Message 0 does not mean success: some failures carry it and are identified by their field
    // alone. Success is an empty result, marked here by a null failing name.
    struct Case {
        const char* what;
        std::function<void(TNetworkConfig&)> build;
        const char* failing; // the name of the failing interface; "" for the routing tab, null for none
        TCheckField field;
        int message;
        std::optional<THALink> ha = std::nullopt;
    };
    const Case cases[] = {
        {"a sound configuration", [](TNetworkConfig& c) {
             // The router and the route use the name "gw" rather than an address, and the
             // interfaces lie in separate subnets, so no check has a reason to fail.
             TRealInterface* lan = Ethernet(c, "lan", "192.168.1.1", "255.255.255.0");
             Ethernet(c, "out", "198.51.100.2", "255.255.255.0")->Gateway = "198.51.100.1";
             Vlan(c, lan, "voice", "10");
             c.RouterGateway = "gw";
             c.StaticRoutes().Add("net", "lan", "gw", "", 0);
         }, nullptr, TCheckField::Name, 0},
        {"overlapping subnets on two interfaces", [](TNetworkConfig& c) {
             // The fault is reported on the later of the two interfaces, here b.
             Ethernet(c, "a", "10.0.0.1", "255.255.255.0");
             Ethernet(c, "b", "10.0.0.2", "255.255.0.0");
         }, "b", TCheckField::Addresses, 62},
        {"masks anded", [](TNetworkConfig& c) {
             Ethernet(c, "a", "192.168.1.1", "255.255.255.0");
             Ethernet(c, "b", "192.168.2.1", "255.255.0.0");
         }, "b", TCheckField::Addresses, 62},
        {"an alias in the subnet of its main address", [](TNetworkConfig& c) {
             Ethernet(c, "a", "10.0.0.1", "255.255.255.0")->Addresses.Add("10.0.0.9", "255.255.255.0", "");
         }, "a", TCheckField::Addresses, 62},
        {"the network address", [](TNetworkConfig& c) { Ethernet(c, "a", "10.0.0.0", "255.255.255.0"); },
         "a", TCheckField::Addresses, 81},
        {"the broadcast address", [](TNetworkConfig& c) { Ethernet(c, "a", "10.0.0.255", "255.255.255.0"); },
         "a", TCheckField::Addresses, 81},
        {"an address of the HA link", [](TNetworkConfig& c) { Ethernet(c, "a", "10.9.0.2", "255.255.255.0"); },
         "a", TCheckField::Addresses, 63, THALink{"10.9.0.1", "10.9.0.2"}},
        {"an incomplete address", [](TNetworkConfig& c) { Ethernet(c, "a", "10.0.0", "255.255.255.0"); },
         "a", TCheckField::Addresses, 0},
        {"a short DHCP lease", [](TNetworkConfig& c) {
             // The zero address is accepted under DHCP, since the failure reported is the lease
             // time of 59 and not the address.
             TRealInterface* e = Ethernet(c, "a", "0.0.0.0", "0.0.0.0");
             e->DHCP = true;
             e->DHCPLeaseTime = 59;
         }, "a", TCheckField::LeaseTime, 0},
        {"an MTU too high", [](TNetworkConfig& c) { Ethernet(c, "a", "10.0.0.1", "255.0.0.0")->MTU = 1501; },
         "a", TCheckField::MTU, 0},
        {"a disabled interface's MTU is not checked", [](TNetworkConfig& c) {
             // The same port with State true would fail, as 1501 is already too high in the case
             // before.
             TRealInterface* e = Ethernet(c, "a", "10.0.0.1", "255.0.0.0");
             e->MTU = 9000;
             e->State = false;
         }, nullptr, TCheckField::Name, 0},
        {"a VLAN's MTU", [](TNetworkConfig& c) {
             // A VLAN is held to a lower limit than its port: 1500 is refused here, while the
             // Ethernet case uses 1501.
             Vlan(c, Ethernet(c, "a", "10.0.0.1", "255.0.0.0"), "v", "5")->MTU = 1500;
         }, "v", TCheckField::MTU, 0},
        {"a name with a number after its last underscore", [](TNetworkConfig& c) { Ethernet(c, "lan_2", "10.0.0.1", "255.0.0.0"); },
         "lan_2", TCheckField::Name, 71},
        {"a system name", [](TNetworkConfig& c) { Ethernet(c, "ethernet7", "10.0.0.1", "255.0.0.0"); },
         "ethernet7", TCheckField::Name, 71},
        {"a peer name", [](TNetworkConfig& c) { Ethernet(c, "dmz_PEER", "10.0.0.1", "255.0.0.0"); },
         "dmz_PEER", TCheckField::Name, 71},
        {"a name used above", [](TNetworkConfig& c) {
             Ethernet(c, "lan_a", "10.0.0.1", "255.0.0.0");
             Ethernet(c, "LAN_A", "11.0.0.1", "255.0.0.0");
         }, "LAN_A", TCheckField::Name, 61},
        {"a bridge of one member", [](TNetworkConfig& c) {
             Bridge(c, "br", {Ethernet(c, "a", "", "")});
         }, "br", TCheckField::Members, 72},
        {"two unprotected members", [](TNetworkConfig& c) {
             // One unprotected member is tolerated; the second one met, b, is reported.
             TRealInterface* a = Ethernet(c, "a", "", "");
             TRealInterface* b = Ethernet(c, "b", "", "");
             a->Protected = b->Protected = false;
             Bridge(c, "br", {a, b});
         }, "b", TCheckField::External, 73},
        {"a tag used above, on another interface", [](TNetworkConfig& c) {
             // The VLANs have different parents, so a tag must be unique across the whole
             // configuration and not merely per port.
             Vlan(c, Ethernet(c, "a", "10.0.0.1", "255.0.0.0"), "v1", "10");
             Vlan(c, Ethernet(c, "b", "11.0.0.1", "255.0.0.0"), "v2", "10");
         }, "v2", TCheckField::Tag, 60},
        {"an empty tag", [](TNetworkConfig& c) { Vlan(c, Ethernet(c, "a", "10.0.0.1", "255.0.0.0"), "v", ""); },
         "v", TCheckField::Tag, 0},
        {"a tag above 4094", [](TNetworkConfig& c) { Vlan(c, Ethernet(c, "a", "10.0.0.1", "255.0.0.0"), "v", "4095"); },
         "v", TCheckField::Tag, 103},
        {"a tag of 0", [](TNetworkConfig& c) { Vlan(c, Ethernet(c, "a", "10.0.0.1", "255.0.0.0"), "v", "0"); },
         "v", TCheckField::Tag, 103},
        {"a gateway that is an interface address", [](TNetworkConfig& c) {
             Ethernet(c, "a", "10.0.0.1", "255.0.0.0");
             Ethernet(c, "b", "11.0.0.1", "255.0.0.0")->Gateway = "10.0.0.1";
         }, "b", TCheckField::Gateway, 56},
        {"a router that is an interface address", [](TNetworkConfig& c) {
             Ethernet(c, "a", "10.0.0.1", "255.0.0.0");
             c.RouterGateway = "10.0.0.1";
         }, "", TCheckField::Router, 56},
        {"a route without interface", [](TNetworkConfig& c) {
             // The first route is complete enough to pass. The second has a single blank as
             // interface, which counts as no interface.
             Ethernet(c, "a", "10.0.0.1", "255.0.0.0");
             c.StaticRoutes().Add("net", "a", "", "", 0);
             c.StaticRoutes().Add("net2", " ", "", "", 0);
         }, "", TCheckField::RouteInterface, 0},
        {"a route by an interface address", [](TNetworkConfig& c) {
             Ethernet(c, "a", "10.0.0.1", "255.0.0.0");
             c.StaticRoutes().Add("net", "a", "10.0.0.1", "", 0);
         }, "", TCheckField::RouteGateway, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TNetworkConfig config;
        c.build(config);
        // The check takes the routes as a list of values next to the tree and the router, so they
        // are copied out of the configuration first.
        std::vector<ONetworkV5_0::TStaticRoute> rows;
        for (int i = 0; i < config.StaticRoutes().Count(); ++i)
            rows.push_back(*config.StaticRoutes().GetItem(i));
        const TNetworkCheck check(config, nullptr, c.ha);
        const std::optional<TCheckFailure> failure = check.Check(BuildTree(config), config.RouterGateway, rows);
        if (!c.failing) {
            EXPECT_FALSE(failure) << (failure && failure->Item ? failure->Item->Name : std::string());
            continue;
        }
        ASSERT_TRUE(failure);
        // A routing failure has no interface attached, and the null item is mapped to the empty
        // name used in the table.
        EXPECT_EQ(failure->Item ? failure->Item->Name : std::string(), c.failing);
        EXPECT_EQ(failure->Field, c.field);
        EXPECT_EQ(failure->Message, c.message);
    }
}

// Checks which interfaces the tree contains and under which parent, as the checks above walk this
// same tree.
TEST(NetworkCheckV5, TheTreeShowsBridgesMembersVlansAndDialups)
{
    TNetworkConfig config;
    TRealInterface* a = Ethernet(config, "a", "", "");
    TRealInterface* b = Ethernet(config, "b", "10.0.0.1", "255.0.0.0");
    TRealInterface* c = Ethernet(config, "c", "", "");
    c->Hidden = true;
    TBridge* br = Bridge(config, "br", {a});
    Vlan(config, b, "on_b", "4");
    // This VLAN has a as its port but belongs to the bridge, so it must be listed under br.
    Vlan(config, a, "in_br", "5")->Bridge = br;
    // With neither a port nor a bridge this VLAN has no place in the tree and is absent from the
    // expected shape, like the hidden port c.
    Vlan(config, nullptr, "free", "");
    config.Interfaces().AddDialup()->Name = "isp";
    std::vector<std::string> shape;
    for (const TTreeNode& top : BuildTree(config)) {
        std::string text = top.Item->Name;
        for (const TTreeNode& child : top.Children)
            text += " " + child.Item->Name;
        shape.push_back(text);
    }
    // The bridge comes first although port a was created before it; a then appears as its child
    // and not at the top.
    EXPECT_EQ(shape, (std::vector<std::string>{"br a in_br", "b on_b", "isp"}));
}

// Covers two input rules side by side: how a typed interface name is converted or refused, and
// which strings count as a VLAN tag.
TEST(NetworkCheckV5, NameEditsAcceptPlainNamesOnly)
{
    struct Case {
        std::string typed;
        std::optional<std::string> stored;
    };
    // No value means the name is refused, which differs from an accepted empty name. An accented
    // letter is reduced to its plain one and other signs become "_", but not in first place, where
    // the accented letter is refused like a digit. The last name, of 20 characters, is cut to 15.
    const Case cases[] = {
        {"a\xE9-b.c", "ae_b_c"},
        {"", ""},
        {"_x", "_x"},
        {"7lan", std::nullopt},
        {"\xE9lan", std::nullopt},
        {"abcdefghijklmnopqrst", "abcdefghijklmno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(AcceptedInterfaceName(c.typed), c.stored);
    }
    // 1 and 4094 are the ends of the accepted range.
    for (const char* tag : {"1", "4094", "10"})
        EXPECT_TRUE(IsValidVlanTag(tag)) << tag;
    // 65546 is 65536 + 10, so a conversion that wrapped at 16 bits would read it as the valid tag
    // 10. "1a" and "-1" must fail as text that is not purely digits.
    for (const char* tag : {"0", "4095", "4096", "65546", "", "1a", "-1"})
        EXPECT_FALSE(IsValidVlanTag(tag)) << tag;
}

} // namespace
