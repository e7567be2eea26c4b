/*
 * Checks network interfaces in three stages: reading them from the key=value lines of an answer,
 * writing them as arguments of creation and change commands, and keeping them together in a
 * TInterfaces set. Changes are found by cloning a set, editing the clone and comparing an
 * interface with its counterpart in the set it came from. Bridges and physical interfaces are
 * links between objects of one set, so cloning and comparing have to treat them with care.
 * Expected argument strings are exact, including order, quoting and the command version they apply
 * to.
 */
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/network/OInterfaces.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TStringList Lines(std::initializer_list<std::string> lines)
{
    return TStringList(lines);
}

// No colour line below spells this value in either byte order, so finding it in a result shows
// that the default was used.
constexpr TColor kDefaultColour = 0x123456;

} // namespace

TEST(OInterfaceTest, ReadsTheAddressBlock)
{
    TEthernet eth;
    eth.LoadFromAnswer(Lines({"Name=lan", "Address=10.0.0.1\t# main one", "Mask=255.0.0.0", "Address2=10.0.0.2 # second",
                              "Mask2=255.255.0.0", "Mask3=255.255.255.0", "Address5=10.0.0.5"}),
                       kDefaultColour);
    // Address, Address2 and Address5 each give an entry. Mask3 has no address and gives none, and
    // the missing numbers 3 and 4 do not end the reading.
    ASSERT_EQ(eth.Addresses.Count(), 3);
    EXPECT_EQ(eth.GetAddress(), "10.0.0.1");
    // The text after "#" becomes the comment, and the tab or space around the sign belongs to
    // neither part.
    EXPECT_EQ(eth.Addresses.GetItem(0)->Comment, "main one");
    EXPECT_EQ(eth.Addresses.GetItem(1)->Address, "10.0.0.2");
    EXPECT_EQ(eth.Addresses.GetItem(1)->Mask, "255.255.0.0");
    EXPECT_EQ(eth.Addresses.GetItem(1)->Comment, "second");
    EXPECT_EQ(eth.Addresses.GetItem(2)->Address, "10.0.0.5");
    EXPECT_EQ(eth.Addresses.GetItem(2)->Mask, "");
    EXPECT_FALSE(eth.IsDHCP());

    TEthernet dhcp;
    dhcp.LoadFromAnswer(Lines({"Address=dhcp", "DHCPHostName=gw", "RequestDNS=yes"}), kDefaultColour);
    EXPECT_TRUE(dhcp.IsDHCP());
    EXPECT_EQ(dhcp.GetAddress(), "dhcp");
    // The answer has no lease time, so this is the default.
    EXPECT_EQ(dhcp.GetDHCPLeaseTime(), 3600);
    EXPECT_EQ(dhcp.GetDHCPHostName(), "gw");
    EXPECT_TRUE(dhcp.Addresses.GetItem(0)->RequestDNS);
    EXPECT_TRUE(dhcp.IsAddressingComplete());
    // A lease of 59 is too short to count as complete, although nothing else about the interface
    // has changed.
    dhcp.SetDHCPLeaseTime(59);
    EXPECT_FALSE(dhcp.IsAddressingComplete());
}

TEST(OInterfaceTest, ReadsTheKeysOfEachKind)
{
    TEthernet eth;
    eth.LoadFromAnswer(Lines({"State=0", "Name=in", "Protected=0", "Private=1", "Color=FF8000", "MTU=x", "Media=3",
                              "ForwardIPv6=on", "MaxThroughPut=10000000000", "Gateway=10.0.0.254", "KeepVLan=1"}),
                       kDefaultColour);
    EXPECT_FALSE(eth.State);
    EXPECT_FALSE(eth.Protected);
    EXPECT_FALSE(eth.Private); // private only when protected
    // Answers write colours as red, green, blue, while TColor keeps red in the lowest byte: FF8000
    // becomes 0x0080FF.
    EXPECT_EQ(eth.Color, 0x0080FF);
    EXPECT_EQ(eth.MTU, 1500); // malformed: the default of the read
    EXPECT_EQ(eth.Media, 3);
    EXPECT_TRUE(eth.ForwardIPv6);
    // More than 32 bits can hold, so the value must be read and stored in a wider type.
    EXPECT_EQ(eth.MaxThroughPut, 10000000000);
    EXPECT_EQ(eth.Gateway, "10.0.0.254");
    EXPECT_TRUE(eth.KeepVLan);

    struct Colour {
        const char* line;
        TColor colour;
    };
    // The word NOCOLOR, a value of five digits and a missing key all give the default. Lower-case
    // digits are accepted, and 0000ff turns into 0xFF0000 once its bytes are swapped.
    const Colour colours[] = {{"Color=NOCOLOR", kDefaultColour}, {"Color=12345", kDefaultColour},
                              {"Other=1", kDefaultColour}, {"Color=0000ff", 0xFF0000}};
    for (const Colour& c : colours) {
        SCOPED_TRACE(c.line);
        TBridge bridge;
        bridge.LoadFromAnswer(Lines({c.line}), kDefaultColour);
        EXPECT_EQ(bridge.Color, c.colour);
    }

    TDialup dial;
    dial.LoadFromAnswer(Lines({"dialmode=DDIAL", "dialtype=l2tp", "dialauthkey=k3y", "DialL2TPLNS=lns.example",
                               "DialL2TPSecret=s3cret", "DialL2TPMaxRedial=5", "dialinterface=Ethernet0",
                               "dialstatus=on", "Color=00FF00"}),
                        kDefaultColour);
    // Neither keys nor values depend on case: DDIAL is read as mode 2, and dialmode stands beside
    // DialL2TPLNS in the same answer.
    EXPECT_EQ(dial.DialMode, 2);
    EXPECT_EQ(dial.DialType, dtL2TP);
    EXPECT_EQ(dial.AuthKey, "k3y");
    EXPECT_EQ(dial.L2TPServer, "lns.example");
    EXPECT_EQ(dial.L2TPSecret, "s3cret");
    EXPECT_EQ(dial.L2TPMaxRedial, 5);
    // The answer has no such key, so the default remains.
    EXPECT_EQ(dial.L2TPRedialTimeout, 2);
    EXPECT_EQ(dial.PPPoEInterface, ""); // PPPoE keys only for PPPoE
    EXPECT_EQ(dial.IdleTime, 300);      // never read
    EXPECT_EQ(dial.GetAddress(), "0.0.0.0");
    EXPECT_EQ(dial.Color, 0x00FF00);

    TDialup unknown;
    // Set to something other than the default 1, so that the check below can tell a kept value
    // from a default.
    unknown.DialMode = 2;
    unknown.LoadFromAnswer(Lines({"dialmode=sometimes", "dialtype=carrier-pigeon"}), kDefaultColour);
    EXPECT_EQ(unknown.DialMode, 2);
    // An unknown type is replaced by dtNone, whereas an unknown mode leaves the field alone. With
    // no keys at all the defaults apply instead, as the next object shows.
    EXPECT_EQ(unknown.DialType, dtNone);
    TDialup defaults;
    defaults.LoadFromAnswer(Lines({}), kDefaultColour);
    EXPECT_EQ(defaults.DialMode, 1);
    EXPECT_EQ(defaults.DialType, dtPPPoE);
    EXPECT_EQ(defaults.DialStatus, "off");

    TSerial serial;
    serial.LoadFromAnswer(Lines({"State=0", "Address=1.1.1.1", "PeerAddress=1.1.1.2", "Color=FFFFFF"}),
                          kDefaultColour);
    EXPECT_TRUE(serial.State); // not read
    // A serial interface has its own default MTU, not the 1500 that Ethernet and VLAN interfaces
    // get.
    EXPECT_EQ(serial.MTU, 552);
    // The colour line is ignored and so is the default handed in; the field keeps its initial
    // zero.
    EXPECT_EQ(serial.Color, 0);
    EXPECT_EQ(serial.PeerAddress, "1.1.1.2");

    TLoopback loop;
    loop.LoadFromAnswer(Lines({"Address=127.0.0.2", "Mask=255.0.0.0", "Address1=127.0.0.3", "Protected=1"}),
                        kDefaultColour);
    // A loopback takes a single address, so Address1 adds no second entry.
    EXPECT_EQ(loop.Addresses.Count(), 1);
    EXPECT_TRUE(loop.Protected);

    TVLan vlan;
    vlan.LoadFromAnswer(Lines({"Tag=12", "Name=v"}), kDefaultColour);
    EXPECT_EQ(vlan.Tag, "12");
    // This is the default of reading. A VLAN made with AddVLan keeps 1496, as the creation
    // arguments in the next test show.
    EXPECT_EQ(vlan.MTU, 1500);
    EXPECT_FALSE(vlan.IsAddressingComplete()); // no physical interface

    TWifi wifi;
    wifi.LoadFromAnswer(Lines({"WifiSSID=net one", "WifiHostAP=1", "WifiChannel=11", "WifiStationName=st"}),
                        kDefaultColour);
    EXPECT_EQ(wifi.SSID, "net one");
    EXPECT_TRUE(wifi.HostAP);
    EXPECT_EQ(wifi.Channel, 11);
}

TEST(OInterfaceTest, CreationArgumentsPerKindAndCommandVersion)
{
    TInterfaces set;
    TEthernet* eth = set.AddEthernet("Ethernet1");
    TBridge* bridge = set.AddBridge("Bridge0");
    bridge->Name = "br";
    // DHCP is written per kind: a bridge gives Address="dhcp" with an empty mask, while a VLAN
    // gives Address=DHCP without quotes and leaves the mask out.
    bridge->SetDHCP(true);
    bridge->SetDHCPHostName("fw");
    bridge->Color = 0x0000FF;
    TVLan* vlan = set.AddVLan("Vlan0");
    vlan->Name = "v10";
    vlan->Tag = "10";
    // Held as a pointer but written as the identifier, here Physical=Ethernet1.
    vlan->Physical = eth;
    vlan->SetAddress("10.1.0.1");
    vlan->SetMask("255.255.0.0");
    TVLan* dhcpVlan = set.AddVLan("Vlan1");
    dhcpVlan->SetDHCP(true);
    dhcpVlan->Physical = eth;
    TVLan* memberVlan = set.AddVLan("Vlan2");
    // A bridge member writes Bridge=Bridge0 where the others write their address arguments. Its
    // physical interface was not set and is written as an empty value.
    memberVlan->SetBridge(bridge);
    TDialup* pppoe = set.AddDialup("Dialup0");
    pppoe->Name = "isp";
    // Mode 1 is written as auto. The second dial-up below sets no mode and writes an empty
    // dialmode.
    pppoe->DialMode = 1;
    pppoe->DialType = dtPPPoE;
    pppoe->AuthName = "user";
    pppoe->AuthKey = "pw";
    // Unlike the physical interface of a VLAN, this is plain text, so no Ethernet0 has to exist in
    // the set.
    pppoe->PPPoEInterface = "Ethernet0";
    TDialup* l2tp = set.AddDialup("Dialup1");
    l2tp->DialType = dtL2TP;
    l2tp->L2TPServer = "lns";
    l2tp->L2TPSecret = "sec";

    struct Case {
        const TInterface* item;
        TCommandVersion version;
        const char* arguments;
    };
    // The same object appears under two versions where an argument was dropped. From version 5 to
    // 6 the bridge loses DHCPRequestGW and the PPPoE dial-up loses dialstatus and dialdefault;
    // from 6 to 7 the L2TP dial-up loses DialL2TPChallengeAuth. The last case expects no creation
    // arguments for an Ethernet interface.
    const Case cases[] = {
        {bridge, 5,
         "Name=\"br\" Address=\"dhcp\" Mask=\"\" MTU=1500 Color=FF0000 Comment=\"\" DHCPHostName=\"fw\" "
         "DHCPLeaseTime=3600 DHCPRequestGW=0"},
        {bridge, 6, "Name=\"br\" Address=\"dhcp\" Mask=\"\" MTU=1500 Color=FF0000 Comment=\"\" DHCPHostName=\"fw\" "
                    "DHCPLeaseTime=3600"},
        {vlan, 7,
         "Name=\"v10\" Address=\"10.1.0.1\" Mask=\"255.255.0.0\" Tag=10 MTU=1496 Physical=Ethernet1 Private=0 "
         "Color=000000 Protected=1 Type=0 Comment=\"\""},
        {dhcpVlan, 5,
         "Name=\"\" Address=DHCP DHCPHostName=\"\" DHCPLeaseTime=3600 DHCPRequestGW=0 Tag= MTU=1496 "
         "Physical=Ethernet1 Private=0 Color=000000 Protected=1 Type=0 Comment=\"\""},
        {memberVlan, 7,
         "Name=\"\" Bridge=Bridge0 Tag= MTU=1496 Physical= Private=0 Color=000000 Protected=1 Type=0 Comment=\"\""},
        {pppoe, 5,
         "Name=\"isp\" dialmode=auto dialauthname=\"user\" dialauthkey=\"pw\" Comment=\"\" dialidle=300 "
         "dialtype=PPPoE dialinterface=\"Ethernet0\" dialservice=\"\" dialstatus=off dialdefault=0"},
        {pppoe, 6,
         "Name=\"isp\" dialmode=auto dialauthname=\"user\" dialauthkey=\"pw\" Comment=\"\" dialidle=300 "
         "dialtype=PPPoE dialinterface=\"Ethernet0\" dialservice=\"\""},
        {l2tp, 6,
         "Name=\"\" dialmode= dialauthname=\"\" dialauthkey=\"\" Comment=\"\" dialidle=300 dialtype=L2TP "
         "DialL2TPLNS=\"lns\" DialL2TPChallengeAuth=0 DialL2TPSecret=\"sec\""},
        {l2tp, 7,
         "Name=\"\" dialmode= dialauthname=\"\" dialauthkey=\"\" Comment=\"\" dialidle=300 dialtype=L2TP "
         "DialL2TPLNS=\"lns\" DialL2TPSecret=\"sec\""},
        {eth, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->Identifier + " version " + std::to_string(c.version));
        // Called through the base type, so each kind has to supply its own arguments.
        EXPECT_EQ(c.item->GetCreateArguments(c.version), c.arguments);
    }
}

TEST(OInterfaceTest, ChangeListsPerKindAndCommandVersion)
{
    TInterfaces before;
    TBridge* bridge = before.AddBridge("Bridge0");
    TEthernet* eth = before.AddEthernet("Ethernet0");
    // Already a member here, so that a case below can take it out of the bridge; leaving is
    // written as "Bridge=" with nothing after it.
    before.AddEthernet("Ethernet1")->SetBridge(bridge);
    TVLan* vlan = before.AddVLan("Vlan0");
    vlan->Physical = eth;
    TDialup* dial = before.AddDialup("Dialup0");
    // The type is set before cloning, so it is no change in itself. It still appears in the
    // expected text as part of the L2TP group.
    dial->DialType = dtL2TP;
    before.AddWifi("Wifi0");
    before.AddLoopback("Loopback0");

    struct Case {
        const char* identifier;
        // Each edit looks its objects up in the set it is given. A pointer captured from the first
        // set would change the reference, or link the clone to objects of another set.
        std::function<void(TInterfaces&)> edit;
        TCommandVersion version;
        const char* changes;
    };
    // A field equal to the reference is left out, so an edit that does nothing gives an empty
    // text. A VLAN that loses its physical interface also gives an empty text: that change is not
    // written.
    const Case cases[] = {
        {"Ethernet0", [](TInterfaces&) {}, 7, ""},
        {"Ethernet0",
         [](TInterfaces& s) {
             TEthernet* e = s.FindEthernet("Ethernet0");
             e->State = false;
             e->Name = "lan side";
             e->Color = 0x00FF00;
             e->Media = 2;
             e->SetBridge(s.FindBridge("Bridge0"));
             e->MacAddress = "00:11";
         },
         7, "State=0 Name=\"lan side\" Color=00FF00 Media=2 Bridge=Bridge0 MacAddress=\"00:11\""},
        {"Ethernet1", [](TInterfaces& s) { s.FindEthernet("Ethernet1")->SetBridge(nullptr); }, 7, "Bridge="},
        {"Vlan0",
         [](TInterfaces& s) {
             // The cast relies on the identifier, which belongs to a VLAN in the set built above.
             auto* v = static_cast<TVLan*>(s.FindByIdentifier("Vlan0"));
             v->Tag = "20";
             v->Physical = s.FindEthernet("Ethernet1");
             v->Private = true;
         },
         7, "Tag=20 Physical=Ethernet1 Private=1"},
        {"Vlan0", [](TInterfaces& s) { static_cast<TVLan*>(s.FindByIdentifier("Vlan0"))->Physical = nullptr; }, 7,
         ""},
        {"Dialup0",
         [](TInterfaces& s) {
             // One changed L2TP field that this version sends brings the whole L2TP group along,
             // so the unchanged server and flags appear too. RequestDNS is written under version
             // 7, but DialDefault is not.
             TDialup* d = s.Dialups.GetItem(0);
             d->AuthKey = "new key";
             d->L2TPSecret = "shh";
             d->RequestDNS = true;
             d->DialDefault = true;
         },
         7, "dialauthkey=\"new key\" RequestDNS=1 dialtype=L2TP DialL2TPLNS=\"\" DialL2TPSecret=\"shh\" "
            "DialL2TPLengthBit=0 DialL2TPHiddenAVP=0"},
        {"Dialup0",
         [](TInterfaces& s) {
             // Under version 2 it is the other way round: dialdefault is written and RequestDNS is
             // not. The redial settings are also part of the group here, while the same redial
             // edit under version 7 gives nothing.
             TDialup* d = s.Dialups.GetItem(0);
             d->L2TPMaxRedial = 9;
             d->RequestDNS = true;
             d->DialDefault = true;
         },
         2, "dialtype=L2TP DialL2TPLNS=\"\" DialL2TPBackupLNS=\"\" DialL2TPSecret=\"\" DialL2TPRedialTimeout=2 "
            "DialL2TPMaxRedial=9 DialL2TPLengthBit=0 DialL2TPHiddenAVP=0 DialL2TPChallengeAuth=0 dialdefault=1"},
        {"Dialup0", [](TInterfaces& s) { s.Dialups.GetItem(0)->L2TPMaxRedial = 9; }, 7, ""},
        {"Dialup0",
         [](TInterfaces& s) {
             // The group follows the new type: the PPP fields are written, with an empty
             // dialstring, and none of the L2TP ones.
             TDialup* d = s.Dialups.GetItem(0);
             d->DialType = dtPPP;
             d->Phone = "123";
         },
         7, "dialtype=PPP dialphone=\"123\" dialstring=\"\""},
        {"Wifi0",
         [](TInterfaces& s) {
             // The writer sets the order, not the edits: DynamicDNS is changed last and written
             // first. It also goes out without quotes, unlike the SSID.
             TWifi* w = s.Wifis.GetItem(0);
             w->SSID = "home";
             w->Channel = 6;
             w->DynamicDNS = "dyn";
         },
         7, "DynamicDNS=dyn WifiSSID=\"home\" WifiChannel=6"},
        {"Loopback0", [](TInterfaces& s) { s.Loopbacks.GetItem(0)->MTU = 1400; }, 7, "MTU=1400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " version " + std::to_string(c.version));
        // A new clone for each case keeps edits from adding up and leaves the first set unchanged
        // as the reference.
        auto edited = before.Clone();
        c.edit(*edited);
        const TInterface* reference = before.FindByIdentifier(c.identifier);
        EXPECT_EQ(edited->FindByIdentifier(c.identifier)->GetChanges(c.version, *reference), c.changes);
    }
}

TEST(OInterfaceTest, RefusesValuesThatWouldChangeTheCommand)
{
    TEthernet reference, edited;
    struct Case {
        std::function<void(TEthernet&)> edit;
    };
    // Each value would break out of its argument. The quote would end Name and begin a State
    // argument, the line break would end the command and begin another, and the space would split
    // DynamicDNS, which is written without quotes.
    const Case cases[] = {
        {[](TEthernet& e) { e.Name = "a\" State=\"0"; }},
        {[](TEthernet& e) { e.Comment = "line\r\nCONFIG NETWORK ACTIVATE"; }},
        {[](TEthernet& e) { e.DynamicDNS = "host Protected=0"; }},
    };
    for (const Case& c : cases) {
        TEthernet changed;
        c.edit(changed);
        // The refusal comes when the text is built, not when the field is set, so a caller of
        // GetChanges has to expect the exception.
        EXPECT_THROW(changed.GetChanges(7, reference), ECommandValueError);
    }
    TBridge other;
    // The reference must be of the same kind as the interface; comparing Ethernet with a bridge is
    // a wrong argument and not a list of changes.
    EXPECT_THROW(edited.GetChanges(7, other), std::invalid_argument);
}

TEST(OInterfaceTest, CollectionClonesComparesAndFindsColours)
{
    TInterfaces set;
    TEthernet* eth0 = set.AddEthernet("Ethernet0");
    eth0->SetAddress("192.168.0.1");
    eth0->SetMask("255.255.255.0");
    // A second address on the same interface, so that the search below has to look past the first
    // one.
    eth0->Addresses.Add("192.168.1.1", "255.255.255.0", "alias");
    eth0->Color = InterfaceColorPalette[0];
    TEthernet* eth1 = set.AddEthernet("Ethernet1");
    TBridge* bridge = set.AddBridge("Bridge0");
    // Joining a bridge removes the interface's own addresses, which the next check confirms.
    set.SetBridgeOf(eth1, bridge);
    EXPECT_EQ(eth1->Addresses.Count(), 0);
    TVLan* vlan = set.AddVLan("Vlan0");
    vlan->Physical = eth0;
    vlan->SetBridge(bridge);
    TLoopback* loop = set.AddLoopback("Loopback0");
    loop->Color = InterfaceColorPalette[1];
    // A setting of the set and not of an interface; Clone has to carry it over as well.
    set.VlanLimits.ModelLimit = 32;

    // The first palette colour is taken by Ethernet0. The second is used by the loopback alone, so
    // it still counts as free.
    EXPECT_EQ(set.FreeColor(), InterfaceColorPalette[1]); // the loopback does not count
    EXPECT_EQ(set.FindByAddress("192.168.1.1"), eth0);
    EXPECT_EQ(set.FindByAddress("192.168.9.9"), nullptr);
    EXPECT_EQ(set.GetBridgeOf(eth1), bridge);
    EXPECT_EQ(set.GetBridgeOf(loop), nullptr);
    EXPECT_EQ(set.NextBridgeDevice(), "Bridge1");
    EXPECT_EQ(set.NextVlanDevice(), "Vlan1");
    EXPECT_EQ(set.NextDialupDevice(), "Dialup0");
    EXPECT_EQ(set.FindByIdentifier("ethernet1"), eth1);
    EXPECT_EQ(eth1->IdentifierNumber(), 1);

    auto copy = set.Clone();
    EXPECT_FALSE(copy->Differs(set));
    EXPECT_EQ(copy->VlanLimits.ModelLimit, 32);
    auto* copiedVlan = copy->VLans.GetItem(0);
    // The copy's links must lead to the copy's own objects. If they still led to the first set,
    // edits would cross over and the links would dangle once that set is cleared.
    EXPECT_EQ(copiedVlan->Physical, copy->FindEthernet("Ethernet0"));
    EXPECT_EQ(copiedVlan->Bridge, copy->FindBridge("Bridge0"));
    EXPECT_NE(copiedVlan->Bridge, bridge);
    EXPECT_EQ(copy->Ethernets.GetItem(1)->Bridge, copy->FindBridge("Bridge0"));

    TBridge* second = copy->AddBridge("Bridge1");
    // Set directly instead of through SetBridge, so the bridge link is the only field that
    // changes.
    copiedVlan->Bridge = second; // VLANs that differ only in their bridge
    EXPECT_TRUE(copy->VLans.Differs(set.VLans));

    int index = -1;
    // Remove hands ownership to the caller. Holding the result keeps eth1 alive, so its pointer
    // can still be passed to the second call below.
    auto removed = set.Remove(eth1, &index);
    EXPECT_EQ(removed.get(), eth1);
    // The position counts within the interface's own kind: it was the second Ethernet interface.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(set.Ethernets.Count(), 1);
    // Ethernet0, the bridge, the VLAN and the loopback are left.
    EXPECT_EQ(set.GetCount(), 4);
    // Removing an interface that is no longer in the set gives null and sets the index to -1
    // instead of leaving the old value.
    EXPECT_EQ(set.Remove(eth1, &index), nullptr);
    EXPECT_EQ(index, -1);

    set.Clear();
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_EQ(set.FreeColor(), InterfaceColorPalette[0]);
}

TEST(OInterfaceTest, NextDeviceNamesTakeTheLowestUnusedNumber)
{
    struct Case {
        std::vector<std::string> vlans, bridges, dialups;
        const char *vlan, *bridge, *dialup;
    };
    // A gap is filled before the numbers go on: with Vlan0 and Vlan2 taken the next is Vlan1. Each
    // kind counts for itself, and "vlan0" takes the number 0 just as "Vlan0" does.
    const Case cases[] = {
        {{}, {}, {}, "Vlan0", "Bridge0", "Dialup0"},
        {{"Vlan0", "Vlan2"}, {"Bridge1"}, {"Dialup0", "Dialup1"}, "Vlan1", "Bridge0", "Dialup2"},
        {{"vlan0", "VLan1"}, {"bridge0", "Bridge2"}, {"dialup1"}, "Vlan2", "Bridge1", "Dialup0"},
    };
    for (const Case& c : cases) {
        TInterfaces set;
        for (const std::string& id : c.vlans)
            set.AddVLan(id);
        for (const std::string& id : c.bridges)
            set.AddBridge(id);
        for (const std::string& id : c.dialups)
            set.AddDialup(id);
        EXPECT_EQ(set.NextVlanDevice(), c.vlan);
        EXPECT_EQ(set.NextBridgeDevice(), c.bridge);
        EXPECT_EQ(set.NextDialupDevice(), c.dialup);
    }
}

TEST(OInterfaceTest, EachKindComparesItsOwnFieldsAndMembershipByIdentifier)
{
    TInterfaces set;
    TEthernet* eth0 = set.AddEthernet("Ethernet0");
    set.AddEthernet("Ethernet1");
    TBridge* bridge = set.AddBridge("Bridge0");
    set.AddBridge("Bridge1");
    TVLan* vlan = set.AddVLan("Vlan0");
    vlan->Physical = eth0;
    set.AddWifi("Wifi0");
    set.AddDialup("Dialup0");
    set.AddSerial("Serial0");
    set.AddLoopback("Loopback0");
    TInterfaces::SetBridgeOf(set.AddVLan("Vlan1"), bridge);
    // Turns the first interface to DHCP. The case that edits its address comment depends on this,
    // because under DHCP that comment makes no difference.
    set.GetInterface(0)->Addresses.GetItem(0)->DHCP = true;

    struct Case {
        const char* change;
        std::function<void(TInterfaces&)> edit;
        // True where the edit must count as a change. The cases marked false besides "nothing"
        // edit the comment of a DHCP address and the router that is not sent, and both have to be
        // ignored.
        bool differs;
    };
    // Takes the set as a parameter so that it reaches the VLAN of the clone and not the one in the
    // original.
    const auto vlan0 = [](TInterfaces& s) { return s.VLans.GetItem(0); };
    // The throughput case uses 2 to the power of 40, whose lower 32 bits are all zero, so a
    // comparison cut to 32 bits would miss the change.
    const Case cases[] = {
        {"nothing", [](TInterfaces&) {}, false},
        {"throughput", [](TInterfaces& s) { s.Ethernets.GetItem(1)->MaxThroughPut = 1LL << 40; }, true},
        {"Ethernet media", [](TInterfaces& s) { s.Ethernets.GetItem(1)->Media = 3; }, true},
        {"Ethernet keeps VLANs", [](TInterfaces& s) { s.Ethernets.GetItem(1)->KeepVLan = true; }, true},
        {"DHCP address comment", [](TInterfaces& s) { s.Ethernets.GetItem(0)->SetAddressComment("isp"); }, false},
        {"DHCP host name", [](TInterfaces& s) { s.Ethernets.GetItem(0)->SetDHCPHostName("edge"); }, true},
        {"bridge MAC address", [](TInterfaces& s) { s.Bridges.GetItem(0)->MacAddress = "00:01:02:03:04:05"; }, true},
        {"VLAN tag", [&](TInterfaces& s) { vlan0(s)->Tag = "12"; }, true},
        {"VLAN physical interface", [&](TInterfaces& s) { vlan0(s)->Physical = s.Ethernets.GetItem(1); }, true},
        {"VLAN bridges of different identifiers",
         [](TInterfaces& s) { s.VLans.GetItem(1)->Bridge = s.Bridges.GetItem(1); }, true},
        {"VLAN bridge left", [](TInterfaces& s) { TInterfaces::SetBridgeOf(s.VLans.GetItem(1), nullptr); }, true},
        {"Wi-Fi SSID", [](TInterfaces& s) { s.Wifis.GetItem(0)->SSID = "office"; }, true},
        {"dial-up L2TP secret", [](TInterfaces& s) { s.Dialups.GetItem(0)->L2TPSecret = "s"; }, true},
        {"dial-up LNS router (never sent)", [](TInterfaces& s) { s.Dialups.GetItem(0)->L2TPRouter = "gw"; }, false},
        {"serial peer", [](TInterfaces& s) { s.Serials.GetItem(0)->PeerAddress = "10.0.0.2"; }, true},
        {"loopback protection", [](TInterfaces& s) { s.Loopbacks.GetItem(0)->Protected = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each edit works on its own clone, so a difference found here comes from that edit alone.
        auto copy = set.Clone();
        c.edit(*copy);
        EXPECT_EQ(copy->Differs(set), c.differs);
    }
    // Membership compares identifiers without regard to case, not objects.
    auto copy = set.Clone();
    // Only the case of the identifier changes. The VLAN in this bridge still counts as being in
    // the same one, while the bridge itself differs because its own identifier is compared
    // exactly.
    copy->Bridges.GetItem(0)->Identifier = "BRIDGE0";
    EXPECT_FALSE(copy->VLans.GetItem(1)->Differs(*set.VLans.GetItem(1)));
    EXPECT_TRUE(copy->Bridges.GetItem(0)->Differs(*set.Bridges.GetItem(0)));
}
