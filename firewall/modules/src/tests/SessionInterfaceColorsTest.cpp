// Which interface or static route serves an address, and the interface colour
// that hosts, ranges, networks and host groups take from it, over interface
// sets filled directly into the session's models.

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "commonlib/ZelConfig.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor kBlue = 0x0000FF, kGreen = 0x00FF00, kLoop = 0x111111, kDhcp = 0x222222, kVlan = 0x333333,
                 kRouteDotted = 0xAA0000, kRoutePrefixNet = 0xBB0000, kRouteNamed = 0xCC0000, kRouteMissing = 0xDD0000,
                 kRouteBadMask = 0xEE0000;

struct AddressCase {
    const char* address;
    bool found;
    TColor colour;
};

class InterfaceColorsTest : public ::testing::Test {
protected:
    void SetUp() override { TTavrikConfiguration().SetDynamicLoading(false); }

    // Two Ethernet interfaces on one network (blue first, green second), the
    // first with an alias and an alias whose mask is unreadable; interfaces
    // that never serve: a loopback, one under DHCP, a VLAN without physical
    // interface; static routes by "address/mask" and by network name.
    void FillCurrent()
    {
        TInterfaces& itfs = session.GetNetworkConfig().Interfaces();
        TEthernet* eth0 = itfs.AddEthernet("Ethernet0");
        eth0->SetAddress("10.0.0.1");
        eth0->SetMask("255.255.255.0");
        eth0->Addresses.Add("172.16.5.1", "255.255.0.0", "alias");
        eth0->Addresses.Add("192.168.90.1", "bad", "broken alias");
        eth0->Color = kBlue;
        TEthernet* eth1 = itfs.AddEthernet("Ethernet1");
        eth1->SetAddress("10.0.0.2");
        eth1->SetMask("255.255.255.0");
        eth1->Color = kGreen;
        TLoopback* loop = itfs.AddLoopback("Loopback0");
        loop->SetAddress("192.168.50.1");
        loop->SetMask("255.255.255.0");
        loop->Color = kLoop;
        TEthernet* dhcp = itfs.AddEthernet("Ethernet2");
        dhcp->SetAddress("192.168.60.1");
        dhcp->SetMask("255.255.255.0");
        dhcp->SetDHCP(true);
        dhcp->Color = kDhcp;
        TVLan* vlan = itfs.AddVLan("Vlan0");
        vlan->SetAddress("192.168.70.1");
        vlan->SetMask("255.255.255.0");
        vlan->Color = kVlan;

        TStaticRouteList& routes = session.GetNetworkConfig().Routing.Routes;
        routes.AddRoute("10.20.0.0/255.255.0.0", "Ethernet0", "10.0.0.254", "", kRouteDotted);
        routes.AddRoute("lan2", "Ethernet0", "10.0.0.254", "", kRoutePrefixNet);
        routes.AddRoute("dmz", "Ethernet0", "10.0.0.254", "", kRouteNamed);
        routes.AddRoute("missing", "Ethernet0", "10.0.0.254", "", kRouteMissing);
        routes.AddRoute("10.50.0.0/16", "Ethernet0", "10.0.0.254", "", kRouteBadMask);

        TFWNetworksV2& networks = session.GetObjectList().GetNetworks();
        TFWNetworkV2* lan2 = networks.AddNetwork("lan2", false);
        lan2->SetAddress("10.30.0.0");
        lan2->SetMask("16");
        TFWNetworkV2* dmz = networks.AddNetwork("dmz", false);
        dmz->SetAddress("10.40.0.0");
        dmz->SetMask("255.255.255.0");
    }

    // The same set in the older family's models.
    void FillV5()
    {
        OInterfacesV5_0::TInterfaceList& itfs = session.GetNetworkConfigV5().Interfaces();
        auto addReal = [&](const char* address, TColor colour) {
            OInterfacesV5_0::TRealInterface* itf = itfs.AddRealInterface();
            itf->SetAddress(address);
            itf->SetMask("255.255.255.0");
            itf->Color = colour;
            return itf;
        };
        addReal("10.0.0.1", kBlue)->Addresses.Add("172.16.5.1", "255.255.0.0", "alias");
        addReal("10.0.0.2", kGreen);
        OInterfacesV5_0::TLoopback* loop = itfs.AddLoopback();
        loop->SetAddress("192.168.50.1");
        loop->SetMask("255.255.255.0");
        loop->Color = kLoop;
        addReal("192.168.60.1", kDhcp)->DHCP = true;

        ONetworkV5_0::TStaticRouteList& routes = session.GetNetworkConfigV5().StaticRoutes();
        routes.Add("10.20.0.0/255.255.0.0", "Ethernet0", "10.0.0.254", "", kRouteDotted);
        routes.Add("dmz", "Ethernet0", "10.0.0.254", "", kRouteNamed);
        routes.Add("missing", "Ethernet0", "10.0.0.254", "", kRouteMissing);
        OFWObjectsV5_0::TFWNetwork* dmz = session.GetObjectConfigV5().AddNetwork();
        dmz->Name = "dmz";
        dmz->Address = "10.40.0.0";
        dmz->Mask = "255.255.255.0";
    }

    template <class Find, size_t N> void CheckAll(const AddressCase (&cases)[N], Find find)
    {
        for (const AddressCase& c : cases) {
            SCOPED_TRACE(c.address);
            TColor colour = 0x7777;
            EXPECT_EQ(find(c.address, colour), c.found);
            if (c.found) {
                EXPECT_EQ(colour, c.colour);
            }
        }
    }

    TFirewallSession session { nullptr, "127.0.0.1", "admin", "admin",
        TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false } };
};

TEST_F(InterfaceColorsTest, AddressTakesTheColourOfTheFirstInterfaceOrRouteThatServesIt)
{
    FillCurrent();
    const AddressCase cases[] = {
        { "10.0.0.77", true, kBlue }, // both Ethernet interfaces serve it: the first wins
        { "172.16.9.9", true, kBlue }, // an alias of the interface
        { "10.20.3.4", true, kRouteDotted }, // "address/mask" route
        { "10.30.1.1", true, kRoutePrefixNet }, // named network whose mask is a prefix length
        { "10.40.0.9", true, kRouteNamed }, // named network with a dotted mask
        { "192.168.50.5", false, 0 }, // a loopback does not serve
        { "192.168.60.5", false, 0 }, // nor an interface under DHCP
        { "192.168.70.5", false, 0 }, // nor a VLAN without physical interface
        { "10.50.0.1", false, 0 }, // a route whose mask is not dotted
        { "8.8.8.8", false, 0 }, // the alias with an unreadable mask matches nothing
        { "10.0.0", false, 0 },
        { "", false, 0 },
    };
    CheckAll(cases, [&](const char* a, TColor& c) { return FindAddressInterfaceColor(session, a, c); });
}

TEST_F(InterfaceColorsTest, OlderFirmwareTakesTheLastInterfaceThatServesTheAddress)
{
    FillV5();
    const AddressCase cases[] = {
        { "10.0.0.77", true, kGreen },
        { "172.16.9.9", true, kBlue },
        { "10.20.3.4", true, kRouteDotted },
        { "10.40.0.9", true, kRouteNamed },
        { "192.168.50.5", false, 0 },
        { "192.168.60.5", false, 0 },
        { "8.8.8.8", false, 0 },
        { "10.0.0.300", false, 0 },
    };
    CheckAll(cases, [&](const char* a, TColor& c) { return FindAddressInterfaceColorV5(session, a, c); });
}

TEST_F(InterfaceColorsTest, RouteDestinationsResolve)
{
    FillCurrent();
    FillV5();
    struct Case {
        const char* remote;
        bool ok;
        const char* address;
        const char* mask;
    };
    const Case cases[] = {
        { "10.20.0.0/255.255.0.0", true, "10.20.0.0", "255.255.0.0" },
        { "10.20.0.0/16", false, "", "" },
        { "10.20.0.0/255.255.0.0/1", false, "", "" }, // split at the first "/"
        { "/255.255.0.0", false, "", "" },
        { "dmz", true, "10.40.0.0", "255.255.255.0" },
        { "DMZ", true, "10.40.0.0", "255.255.255.0" },
        { "missing", false, "", "" },
        { "", false, "", "" },
    };
    // Both families resolve a destination alike.
    auto check = [&](const Case& c, auto route, auto resolve) {
        route.Remote = c.remote;
        std::string address, mask;
        EXPECT_EQ(resolve(session, route, address, mask), c.ok);
        if (c.ok) {
            EXPECT_EQ(address, c.address);
            EXPECT_EQ(mask, c.mask);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        check(c, TStaticRoute(), ResolveRouteNetwork);
        check(c, ONetworkV5_0::TStaticRoute(), ResolveRouteNetworkV5);
    }
    TStaticRoute lan2;
    lan2.Remote = "lan2";
    std::string address, mask;
    ASSERT_TRUE(ResolveRouteNetwork(session, lan2, address, mask));
    EXPECT_EQ(mask, "255.255.0.0") << "a prefix length reads as the dotted mask";
}

TEST_F(InterfaceColorsTest, ObjectsTakeTheColourOfTheirAddressAndGroupsTheSharedOne)
{
    FillCurrent();
    TFWObjectV2List& objects = session.GetObjectList();
    TFWHostV2* web = objects.GetHosts().AddHost("web", false);
    web->SetAddress("10.0.0.10");
    TFWHostV2* mail = objects.GetHosts().AddHost("mail", false);
    mail->SetAddress("172.16.0.25");
    TFWHostV2* far = objects.GetHosts().AddHost("far", false);
    far->SetAddress("10.20.0.1");
    TFWHostV2* outside = objects.GetHosts().AddHost("outside", false);
    outside->SetAddress("8.8.8.8");
    TFWRangeV2* pool = objects.GetRanges().AddRange("pool", false);
    pool->SetBegin("10.0.0.100");
    pool->SetEnd("10.20.0.200");
    TFWNetworkV2* dmz = objects.GetNetworks().FindByName("dmz", false);
    TFWServiceV2* http = objects.GetServices().AddService("http", false);

    struct Case {
        TFWObjectV2* object;
        bool found;
        TColor colour;
    };
    const Case cases[] = {
        { web, true, kBlue },
        { far, true, kRouteDotted },
        { outside, false, 0 },
        { pool, true, kBlue }, // by its first address
        { dmz, true, kRouteNamed },
        { http, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object->GetName());
        TColor colour = 0x7777;
        EXPECT_EQ(FindObjectInterfaceColor(session, *c.object, colour), c.found);
        if (c.found) {
            EXPECT_EQ(colour, c.colour);
        }
        EXPECT_EQ(c.object->GetInterfaceColor(), c.found ? c.colour : 0) << "the object's cached colour";
    }

    TFWGroupsV2& groups = objects.GetGroups();
    TFWGroupV2* empty = groups.AddGroup("empty", false);
    TColor colour = 0x7777;
    EXPECT_FALSE(FindObjectInterfaceColor(session, *empty, colour));
    EXPECT_EQ(empty->GetInterfaceColor(), 0);

    TFWGroupV2* lan = groups.AddGroup("lan", false);
    lan->AddMember(*web);
    lan->AddMember(*mail);
    lan->AddMember(*pool);
    EXPECT_TRUE(FindObjectInterfaceColor(session, *lan, colour));
    EXPECT_EQ(colour, kBlue) << "all members on the blue interface";
    EXPECT_EQ(lan->GetInterfaceColor(), kBlue);
    lan->AddMember(*far);
    EXPECT_TRUE(FindObjectInterfaceColor(session, *lan, colour));
    EXPECT_EQ(colour, 0u) << "members that differ give 0";
    EXPECT_EQ(lan->GetInterfaceColor(), 0) << "a new member drops the group's cached colour";

    // Groups that hold themselves, directly or through another, still get a colour.
    TFWGroupV2* loop = groups.AddGroup("loop", false);
    loop->AddMember(*web);
    loop->MemberItems().AddSorted(loop);
    EXPECT_EQ(loop->GetInterfaceColor(), 0);
    TFWGroupV2* outer = groups.AddGroup("outer", false);
    TFWGroupV2* inner = groups.AddGroup("inner", false);
    outer->MemberItems().AddSorted(inner);
    inner->MemberItems().AddSorted(outer);
    inner->AddMember(*web);
    EXPECT_EQ(outer->GetInterfaceColor(), 0);
}

} // namespace
