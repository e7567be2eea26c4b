#include "firewall/modules/src/network/OInterfaces.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include <gtest/gtest.h>

// Inside the unit's namespace, its names win over those of the current model.
namespace OInterfacesV5_0 {

using ONetworkV5_0::TNetworkConfig;

namespace {

// Ethernet0 192.168.0.1/24, Ethernet1 10.0.0.1/8 with an alias, Bridge0 and
// Bridge3, Vlan0 on Ethernet1, a loopback and a dial-up interface.
void Fill(TInterfaceList& list)
{
    TRealInterface* eth0 = list.AddRealInterface();
    eth0->Identifier = "Ethernet0";
    eth0->Name = "out";
    eth0->SetAddress("192.168.0.1");
    eth0->SetMask("255.255.255.0");
    TRealInterface* eth1 = list.AddRealInterface();
    eth1->Identifier = "Ethernet1";
    eth1->Name = "in";
    eth1->SetAddress("10.0.0.1");
    eth1->SetMask("255.0.0.0");
    eth1->Addresses.Add("10.0.0.2", "255.0.0.0", "alias");
    eth1->Color = InterfaceColorPalette[0];
    list.AddBridge()->Identifier = "Bridge0";
    list.AddBridge()->Identifier = "bridge3";
    TVLan* vlan = list.AddVLan();
    vlan->Identifier = "vlan0";
    vlan->Physical = eth1;
    vlan->Color = 0x00FF00;
    vlan->Comment = "tagged";
    vlan->Name = "v";
    TLoopback* loop = list.AddLoopback();
    loop->Identifier = "Loopback0";
    loop->Color = InterfaceColorPalette[1];
    list.AddDialup()->Identifier = "Dialup2";
}

} // namespace

TEST(OInterfacesV5_0Test, LookupsIdentifiersAndColours)
{
    TInterfaceList list;
    Fill(list);
    EXPECT_EQ(list.FindBridge("Ethernet0"), nullptr);
    EXPECT_EQ(list.FindRealInterface("ETHERNET0"), list.RealInterfaces.GetItem(0));
    EXPECT_EQ(list.FindVLan("Vlan0"), list.VLans.GetItem(0));
    EXPECT_EQ(list.FindRealInterfaceByName("IN"), list.RealInterfaces.GetItem(1));
    EXPECT_EQ(list.FindRealInterfaceByName("v"), nullptr);
    EXPECT_EQ(list.NewBridgeIdentifier(), "Bridge4");
    EXPECT_EQ(list.Bridges.HighestNumber(), 3);
    EXPECT_EQ(list.Dialups.HighestNumber(), 2);
    EXPECT_EQ(TInterfaceList().Dialups.HighestNumber(), -1);
    EXPECT_EQ(TInterfaceList().NewBridgeIdentifier(), "Bridge0");
    EXPECT_EQ(list.VLans.CountWithPhysical(), 1);
    EXPECT_EQ(list.FreeColor(), InterfaceColorPalette[1]); // the loopback's colour does not count
    EXPECT_FALSE(list.Dialups.AnyActive());
    list.Dialups.GetItem(0)->DialStatus = "ON";
    EXPECT_EQ(list.Dialups.CountDialStatusOn(), 1);
    EXPECT_TRUE(list.Dialups.AnyActive());

    TDialup dial;
    EXPECT_EQ(dial.GetAddress(), "0.0.0.0");
    dial.SetDialModeWord("DDIAL");
    EXPECT_EQ(dial.GetDialModeWord(), "ddial");
    dial.SetDialModeWord("sometimes");
    EXPECT_EQ(dial.DialMode, 2);

    int index = -1;
    TInterface* eth0 = list.GetItem(0);
    auto removed = list.Remove(eth0, &index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.RealInterfaces.Count(), 1);
    EXPECT_EQ(list.FindByIdentifier("Ethernet0"), nullptr);
    list.Delete(list.FindByIdentifier("Loopback0"));
    EXPECT_EQ(list.Loopbacks.Count(), 0);
    EXPECT_EQ(list.Count(), 5);
}

TEST(OInterfacesV5_0Test, PredicatesOfAddressing)
{
    TInterfaceList list;
    Fill(list);
    TRealInterface* eth0 = list.RealInterfaces.GetItem(0);
    TVLan* vlan = list.VLans.GetItem(0);
    EXPECT_TRUE(eth0->HasUsableStaticAddress());
    EXPECT_TRUE(TInterfaceList::GivesImplicitObjects(eth0));
    EXPECT_FALSE(TInterfaceList::GivesImplicitObjects(list.Loopbacks.GetItem(0)));
    EXPECT_TRUE(TInterfaceList::GivesImplicitObjects(list.Dialups.GetItem(0)));
    EXPECT_FALSE(TInterfaceList::GivesImplicitObjects(nullptr));
    EXPECT_FALSE(vlan->IsAddressingComplete()); // no address of its own yet
    vlan->DHCP = true;
    EXPECT_TRUE(vlan->IsAddressingComplete());
    vlan->DHCPLeaseTime = 30;
    EXPECT_FALSE(vlan->IsAddressingComplete());
    vlan->DHCPLeaseTime = 60;
    vlan->Physical = nullptr;
    EXPECT_FALSE(vlan->IsAddressingComplete());
    eth0->Bridge = list.Bridges.GetItem(0);
    EXPECT_FALSE(eth0->HasUsableStaticAddress());
    EXPECT_TRUE(eth0->IsAddressingComplete());
    EXPECT_FALSE(TInterfaceList::GivesImplicitObjects(eth0));
    eth0->Bridge = nullptr;
    eth0->Hidden = true;
    EXPECT_FALSE(TInterfaceList::GivesImplicitObjects(eth0));
}

TEST(OInterfacesV5_0Test, NameSections)
{
    TInterfaceList list;
    Fill(list);
    EXPECT_EQ(list.Bridges.GetItem(0)->GetNameSections().Count(), 0);
    EXPECT_EQ(list.VLans.GetItem(0)->GetNameSections().Text(), "[vlan0]\t# tagged\r\nName=v\r\nColor=00FF00\r\n");
    EXPECT_EQ(list.Loopbacks.GetItem(0)->GetNameSections().Text(), "[Loopback0]\r\nName=\r\n");
}

TEST(OInterfacesV5_0Test, ClonesAndComparisons)
{
    TInterfaceList list;
    Fill(list);
    list.RealInterfaces.GetItem(0)->Bridge = list.Bridges.GetItem(1);
    auto copy = list.Clone();
    EXPECT_FALSE(copy->Differs(list));
    EXPECT_FALSE(copy->AddressingDiffers(list));
    EXPECT_EQ(copy->VLans.GetItem(0)->Physical, copy->RealInterfaces.GetItem(1));
    EXPECT_NE(copy->VLans.GetItem(0)->Physical, list.RealInterfaces.GetItem(1));
    EXPECT_EQ(copy->RealInterfaces.GetItem(0)->Bridge, copy->Bridges.GetItem(1));

    struct Case {
        const char* what;
        std::function<void(TInterfaceList&)> edit;
        bool differs;
        bool addressingDiffers;
    };
    const Case cases[] = {
        {"an address comment", [](TInterfaceList& l) { l.RealInterfaces.GetItem(1)->Addresses.GetItem(1)->Comment = "x"; },
         true, false},
        {"the mask of the second interface", [](TInterfaceList& l) { l.RealInterfaces.GetItem(1)->SetMask("255.255.0.0"); },
         true, true},
        {"a dial-up interface", [](TInterfaceList& l) { l.Dialups.GetItem(0)->AuthKey = "k"; }, false, false},
        {"bridge membership", [](TInterfaceList& l) { l.RealInterfaces.GetItem(0)->Bridge = nullptr; }, true, true},
        {"the address of a bridge member", [](TInterfaceList& l) { l.RealInterfaces.GetItem(0)->SetAddress("1.1.1.1"); },
         true, false},
        {"DHCP of a VLAN", [](TInterfaceList& l) { l.VLans.GetItem(0)->DHCP = true; }, true, true},
        {"a VLAN's physical interface", [](TInterfaceList& l) { l.VLans.GetItem(0)->Physical = nullptr; }, true, false},
        {"an identifier", [](TInterfaceList& l) { l.Bridges.GetItem(0)->Identifier = "Bridge9"; }, true, true},
        {"a loopback", [](TInterfaceList& l) { l.Loopbacks.GetItem(0)->Protected = true; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto edited = list.Clone();
        c.edit(*edited);
        EXPECT_EQ(edited->Differs(list), c.differs);
        EXPECT_EQ(edited->AddressingDiffers(list), c.addressingDiffers);
    }
}

TEST(OInterfacesV5_0Test, NetworkConfigurationCopies)
{
    TNetworkConfig config;
    config.SetInterfaceCounts(1, 2, 3, 4, 5);
    Fill(config.Interfaces());
    config.RouterGateway = "192.168.0.254";
    config.RouterComment = "isp";
    config.StaticRoutes().Add("10.9.0.0/255.255.0.0", "Ethernet1", "10.0.0.254", "far", 0);
    config.StaticNetwork().MacObjects.Add()->InterfaceId = "Ethernet0";
    config.StaticNetwork().MacObjects.GetItem(0)->MacAddress = "00:01";

    TNetworkConfig copy;
    copy.Assign(config);
    EXPECT_EQ(copy.DialupCount, 0); // counts are not copied
    EXPECT_EQ(copy.RouterGateway, "192.168.0.254");
    EXPECT_EQ(copy.RouterComment, "isp");
    ASSERT_EQ(copy.StaticRoutes().Count(), 1);
    EXPECT_FALSE(copy.StaticRoutes().GetItem(0)->Differs(*config.StaticRoutes().GetItem(0)));
    EXPECT_EQ(copy.StaticNetwork().FindMacAddress("ETHERNET0"), "00:01");
    EXPECT_EQ(copy.StaticNetwork().FindMacAddress("Ethernet1"), "");
    EXPECT_FALSE(copy.Interfaces().Differs(config.Interfaces()));
    EXPECT_EQ(copy.FirstRealInterfaceName(), "out");
    EXPECT_EQ(copy.RealInterfaceNames(), "out\r\nin");

    copy.Clear();
    EXPECT_EQ(copy.Interfaces().Count(), 0);
    EXPECT_EQ(copy.StaticRoutes().Count(), 0);
    EXPECT_EQ(copy.StaticNetwork().MacObjects.Count(), 1);
    EXPECT_EQ(copy.FirstRealInterfaceName(), "");
    EXPECT_EQ(config.Clone()->StaticRoutes().Count(), 1);
}

} // namespace OInterfacesV5_0
