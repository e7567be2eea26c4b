// The network file of appliances of command version 1: what decoding makes
// of fixture files, what saving writes back into them, and the download,
// upload and activation against the emulator keeping the file.

#include "firewall/modules/Network/src/ONetworkCmdV5.h"

#include "firewall/modules/src/network/ONetworkV5_0.h"
#include "firewall/modules/Network/src/tests/NetworkFileV5Store.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include "tests/support/Plugin.h"

#include <functional>

namespace {

using namespace OInterfacesV5_0;
using ONetworkCmdV5::TNetworkCmd;
using ONetworkV5_0::TNetworkConfig;
using sessiontest::ApplianceSessionTest;
using TNetworkLoadV5 = bool (*)(TFirewallSession*, TNetworkConfig*, TModuleCallback);
using TFillNetworkConfigV5 = void (*)(TFirewallSession*, TNetworkConfig*);

// Checks the network file in both directions, text to sections to model and back, first on fixture
// strings and then through the session. Open starts the emulator with the file and sets mark;
// Decode and Saved work on text alone, while the later tests call LoadNetworkFile, SaveNetworkFile
// and the two functions the plugin exports. The fixture's config takes up each decode, within the
// limits set before it. The plugin is loaded at its first use and kept for the whole run, so
// function pointers taken from it stay good.
TestPlugin& Module()
{
    static TestPlugin module("networkmod.so");
    return module;
}

TSections SectionsOf(const std::string& text)
{
    TSections sections;
    sections.SetTextStr(text);
    return sections;
}

const TAddressAlias& Alias(const TInterface& item, int index)
{
    return *item.Addresses.GetItem(index);
}

// How many interfaces of each kind are allowed. The tests fill this by position, so {0, 3, 0, 1,
// 0} means 3 VLANs and 1 Ethernet; moving a field would change the cases without a compile error.
struct Limits {
    int dialups = 0, vlans = 0, loopbacks = 0, ethernets = 0, serials = 0;
};

// Besides the keys the model reads, the file has some that the model does not own: Speed,
// dialidle, Metric and the Syslog section with its uneven spacing. Saving must not lose them. Text
// behind a tab and # is a comment, on section headers as well as on values.
constexpr const char* kFile = "[Ethernet0]\t# outside\n"
                              "Name=out\n"
                              "Protected=0\n"
                              "Address=198.51.100.2\t# main\n"
                              "Mask=255.255.255.0\n"
                              "Gateway=198.51.100.1\n"
                              "Color=FF8000\n"
                              "Speed=auto\n"
                              "\n"
                              "[Ethernet1]\n"
                              "Name=lan\n"
                              "Protected=1\n"
                              "Address=192.168.1.1\n"
                              "Mask=255.255.255.0\n"
                              "Address1=192.168.2.1\t# second\n"
                              "Mask1=255.255.255.0\n"
                              "Color=00FF00\n"
                              "\n"
                              "[Vlan1]\n"
                              "Name=voice\n"
                              "Tag=10\n"
                              "Physical=Ethernet1\n"
                              "Address=10.10.0.1\n"
                              "Mask=255.255.0.0\n"
                              "Color=0000FF\n"
                              "\n"
                              "[Dialup0]\n"
                              "Name=adsl\n"
                              "dialmode=ddial\n"
                              "dialtype=PPPoE\n"
                              "dialinterface=out\n"
                              "dialstatus=on\n"
                              "dialidle=300\n"
                              "Color=808080\n"
                              "\n"
                              "[Router]\t# main router\n"
                              "Gateway=gw_host\n"
                              "Metric=5\n"
                              "\n"
                              "[Syslog]\n"
                              "Server=10.0.0.9\t# keep me\n"
                              "  Level = 3\n"
                              "\n"
                              "[StaticRoutes]\n"
                              "srv_net,lan->gw_host,FF8000\t# backup link\n";

class NetworkFileV5Test : public ApplianceSessionTest {
protected:
    // A test that needs further areas has to call TearDown and then Open itself, as the appliance
    // is already running when its body starts.
    void SetUp() override { Open(kFile); }

    void Open(const std::string& file, const std::vector<std::pair<std::string, std::string>>& more = {})
    {
        // The emulator keeps the file as an area of "line" entries, so the plain text is packed
        // before it is handed over.
        std::vector<std::pair<std::string, std::string>> areas = {{"networkfile.txt", StoredNetworkFile(file)}};
        areas.insert(areas.end(), more.begin(), more.end());
        StartApplianceAs(1, areas, {}, 0x3);
        // Decoding goes by this number for dial-ups: a case below with a dial-up limit of 1 still
        // reads two of them.
        session->Properties.Dialup = 2;
        command = std::make_unique<TNetworkCmd>(session.get());
        SetLimits({2, 2, 2, 2, 0});
        mark = Received().size();
    }
    void SetLimits(const Limits& l)
    {
        config.SetInterfaceCounts(l.dialups, l.vlans, l.loopbacks, l.ethernets, l.serials);
    }
    // Decodes without asking the appliance. The limits have to be set before, since they decide
    // which sections are taken and how many free slots are added.
    void Decode(const std::string& text)
    {
        TSections sections = SectionsOf(text);
        command->DecodeNetworkSections(config, sections);
    }
    // The file after decoding text and writing the model back into it.
    TSections Saved(const std::string& text, const std::function<void(TNetworkConfig&)>& edit = {})
    {
        Decode(text);
        if (edit)
            edit(config);
        // A second, untouched parse of the same text. WriteNetworkSections changes it in place, so
        // whatever the model does not know is still there afterwards.
        TSections file = SectionsOf(text);
        command->WriteNetworkSections(config, file);
        return file;
    }
    std::string StoredText() const
    {
        const std::vector<appliance::UploadedFile> uploads = emulator->uploads();
        // Searches from the end, so that the latest of several uploads counts. Without an upload
        // the result is empty.
        for (auto it = uploads.rbegin(); it != uploads.rend(); ++it)
            if (it->name == "CONFIG UPLOAD network")
                return it->content;
        return {};
    }

    TNetworkConfig config;
    std::unique_ptr<TNetworkCmd> command;
    size_t mark = 0;
};

TEST_F(NetworkFileV5Test, DecodingFillsTheModelFromTheFile)
{
    struct Case {
        const char* what;
        Limits limits;
        const char* file;
        std::function<void(const TNetworkConfig&)> check;
    };
    const Case cases[] = {
        {"placeholders fill the free VLAN slots", {0, 3, 0, 1, 0}, "[Ethernet0]\nAddress=1.2.3.4\nMask=255.0.0.0\n[Vlan1]\nPhysical=Ethernet0\nTag=5\n",
         [](const TNetworkConfig& c) {
             // The sections read come first, then free slots for the numbers the file does not
             // use: Vlan1 is taken, so vlan0 and vlan2 follow, in lower case. A missing Physical
             // marks a slot as free.
             const TVlanList& v = c.Interfaces().VLans;
             ASSERT_EQ(v.Count(), 3);
             EXPECT_EQ(v.GetItem(0)->Identifier, "Vlan1");
             EXPECT_EQ(v.GetItem(1)->Identifier, "vlan0");
             EXPECT_EQ(v.GetItem(2)->Identifier, "vlan2");
             EXPECT_TRUE(v.GetItem(0)->Physical);
             EXPECT_FALSE(v.GetItem(1)->Physical || v.GetItem(2)->Physical);
             EXPECT_FALSE(v.GetItem(1)->IsAddressingComplete());
         }},
        {"an Ethernet count of 4 without sections", {0, 0, 0, 4, 0}, "[Router]\nGateway=\n",
         [](const TNetworkConfig& c) {
             // The Ethernet interfaces are there whether or not the file mentions them: a count of
             // 4 gives Ethernet0 to Ethernet3, up and protected, with an MTU of 1500.
             const TRealInterfaceList& e = c.Interfaces().RealInterfaces;
             ASSERT_EQ(e.Count(), 4);
             for (int i = 0; i < 4; ++i) {
                 EXPECT_EQ(e.GetItem(i)->Identifier, "Ethernet" + std::to_string(i));
                 EXPECT_TRUE(e.GetItem(i)->State && e.GetItem(i)->Protected);
                 EXPECT_EQ(e.GetItem(i)->MTU, 1500);
             }
         }},
        {"sections beyond the limits are left out", {1, 1, 0, 2, 0},
         "[Ethernet2]\n[Ethernet+1]\n[Ethernet1]\n[Vlan1]\n[Dialup1]\n[Dialup0]\n[Bridge3]\n[Bridge1]\n",
         [](const TNetworkConfig& c) {
             // With 2 Ethernets the numbers 0 and 1 are allowed. Ethernet2 is too high and
             // Ethernet+1 is not accepted as a number, so Ethernet1 is read and Ethernet0 is added
             // behind it.
             const TInterfaceList& l = c.Interfaces();
             ASSERT_EQ(l.RealInterfaces.Count(), 2);
             EXPECT_EQ(l.RealInterfaces.GetItem(0)->Identifier, "Ethernet1");
             EXPECT_EQ(l.RealInterfaces.GetItem(1)->Identifier, "Ethernet0");
             ASSERT_EQ(l.Dialups.Count(), 2); // the appliance's dial-up count, 2
             EXPECT_EQ(l.Dialups.GetItem(0)->Identifier, "Dialup1");
             ASSERT_EQ(l.Bridges.Count(), 1); // 2 div 2 + 1 VLAN
             // A limit of 2 allows the numbers 0 and 1, so Bridge3 is left out.
             EXPECT_EQ(l.Bridges.GetItem(0)->Identifier, "Bridge1");
             ASSERT_EQ(l.VLans.Count(), 1);
             // Vlan1 is beyond a limit of 1; its place is taken by the free slot.
             EXPECT_EQ(l.VLans.GetItem(0)->Identifier, "vlan0");
         }},
        {"NOCOLOR and bad colours take different free colours", {0, 0, 0, 3, 0},
         "[Ethernet0]\nColor=NOCOLOR\n[Ethernet1]\nColor=NOCOLOR\n[Ethernet2]\nColor=12345G\n",
         [](const TNetworkConfig& c) {
             const TRealInterfaceList& e = c.Interfaces().RealInterfaces;
             // 12345G has the right length, but G is no hexadecimal digit, so it is treated like
             // NOCOLOR. Which colours are picked is left open; they have to differ from one
             // another.
             EXPECT_NE(e.GetItem(0)->Color, 0);
             EXPECT_NE(e.GetItem(0)->Color, e.GetItem(1)->Color);
             EXPECT_NE(e.GetItem(1)->Color, e.GetItem(2)->Color);
             EXPECT_NE(e.GetItem(0)->Color, e.GetItem(2)->Color);
         }},
        {"alias keys", {0, 0, 0, 1, 0},
         "[Ethernet0]\nAddress=10.0.0.1\t# main\nMask=255.0.0.0\nAddress1=10.1.0.1\t# one\nAddress3=10.3.0.1\nMask3=255.255.0.0\nMask2=255.255.255.0\n",
         [](const TNetworkConfig& c) {
             const TRealInterface& e = *c.Interfaces().RealInterfaces.GetItem(0);
             // Gaps in the numbering close up: Address, Address1 and Address3 become items 0, 1
             // and 2. An address without its mask is kept with an empty one, while Mask2 without
             // Address2 makes no entry.
             ASSERT_EQ(e.Addresses.Count(), 3);
             EXPECT_EQ(Alias(e, 0).Comment, "main");
             EXPECT_EQ(Alias(e, 1).Address, "10.1.0.1");
             EXPECT_EQ(Alias(e, 1).Comment, "one");
             EXPECT_EQ(Alias(e, 1).Mask, "");
             EXPECT_EQ(Alias(e, 2).Address, "10.3.0.1");
             EXPECT_EQ(Alias(e, 2).Mask, "255.255.0.0");
         }},
        {"a DHCP interface", {0, 0, 0, 1, 0},
         "[Ethernet0]\nAddress=dhcp\nMask=255.0.0.0\nDHCPLeaseTime=30\nDHCPHostName=fw\nDHCPRequestGW=yes\n",
         [](const TNetworkConfig& c) {
             const TRealInterface& e = *c.Interfaces().RealInterfaces.GetItem(0);
             EXPECT_TRUE(e.DHCP && e.DHCPRequestGW);
             // Kept as read although it is too short; it is saving that raises it to 60.
             EXPECT_EQ(e.DHCPLeaseTime, 30);
             EXPECT_EQ(e.DHCPHostName, "fw");
             // The Mask line in the file is passed over, since a DHCP interface has no fixed
             // addressing.
             EXPECT_EQ(e.GetAddress(), "0.0.0.0");
             EXPECT_EQ(e.GetMask(), "0.0.0.0");
         }},
        {"one dial-up up at a time", {2, 0, 0, 0, 0},
         "[Dialup0]\ndialstatus=on\ndialmode=bogus\n[Dialup1]\ndialstatus=on\ndialtype=PPTP\ndialinterface=lan\n",
         [](const TNetworkConfig& c) {
             const TDialupList& d = c.Interfaces().Dialups;
             // Both sections say "on"; the first keeps it and the second is turned off.
             EXPECT_EQ(d.GetItem(0)->DialStatus, "on");
             EXPECT_EQ(d.GetItem(1)->DialStatus, "off");
             EXPECT_EQ(d.GetItem(0)->DialMode, 0); // a word that is no mode word changes nothing
             EXPECT_EQ(d.GetItem(1)->DialMode, 1); // missing: "auto"
             EXPECT_EQ(d.GetItem(0)->GetAddress(), "0.0.0.0");
             EXPECT_EQ(d.GetItem(1)->PPPoEInterface, ""); // read for PPPoE only
         }},
        {"flags, bridges and physical interfaces", {0, 2, 0, 2, 0},
         "[Bridge0]\nName=br\n[bridge0]\nName=br2\n[Ethernet0]\nProtected=0\nPrivate=1\nBridge=BRIDGE0\n"
         "[Ethernet1]\nProtected=1\nPrivate=1\n[Vlan0]\nPhysical=ethernet1\nBridge=nowhere\nProtected=1\n",
         [](const TNetworkConfig& c) {
             const TInterfaceList& l = c.Interfaces();
             const TRealInterface& e0 = *l.RealInterfaces.GetItem(0);
             // Private needs Protected: Ethernet0 has Protected=0, so its Private=1 is dropped,
             // while Ethernet1 has both and keeps both.
             EXPECT_FALSE(e0.Protected || e0.Private);
             // Bridge0 and bridge0 are the same device, so the second section adds no bridge.
             // References ignore case as well: BRIDGE0 and ethernet1 find their targets, and the
             // unknown name nowhere gives null.
             ASSERT_EQ(l.Bridges.Count(), 1);
             EXPECT_EQ(e0.Bridge, l.Bridges.GetItem(0));
             EXPECT_TRUE(l.RealInterfaces.GetItem(1)->Private);
             EXPECT_EQ(l.VLans.GetItem(0)->Physical, l.RealInterfaces.GetItem(1));
             EXPECT_EQ(l.VLans.GetItem(0)->Bridge, nullptr);
         }},
        {"router and static routes", {}, "[Router]\t# via isp\nGateway=isp\n[StaticRoutes]\n"
         "net1,eth0->gw1,00FF00\t# x\nnet2,eth1\nnet3,eth0->gw->gw2,000000\nnet4\nnet5,eth0,FFFFFF,9\nnet6,eth0->gw6\n",
         [](const TNetworkConfig& c) {
             EXPECT_EQ(c.RouterGateway, "isp");
             EXPECT_EQ(c.RouterComment, "via isp");
             const ONetworkV5_0::TStaticRouteList& r = c.StaticRoutes();
             // Three of the six lines stay: net1, net2 and net6. The colour may be missing and
             // then counts as 0, but net3 with two arrows, net4 without an interface and net5 with
             // a fourth field are dropped.
             ASSERT_EQ(r.Count(), 3);
             EXPECT_EQ(r.GetItem(0)->Remote, "net1");
             EXPECT_EQ(r.GetItem(0)->Interface, "eth0");
             EXPECT_EQ(r.GetItem(0)->Gateway, "gw1");
             EXPECT_EQ(r.GetItem(0)->Color, 0x00FF00);
             EXPECT_EQ(r.GetItem(0)->Comment, "x");
             EXPECT_EQ(r.GetItem(1)->Gateway, "");
             EXPECT_EQ(r.GetItem(1)->Color, 0);
             EXPECT_EQ(r.GetItem(2)->Remote, "net6");
             EXPECT_EQ(r.GetItem(2)->Gateway, "gw6");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // config is the same object for the whole table, so the cases also rely on a decode
        // replacing what the one before it left.
        SetLimits(c.limits);
        Decode(c.file);
        c.check(config);
    }
}

// Three interfaces ask for the default route by DHCP. Of a and b, which count as valid, the first
// keeps the flag, and one message tells the user which it was. An interface that is not valid
// takes no part in the choice and keeps its flag.
TEST_F(NetworkFileV5Test, OnlyOneDhcpInterfaceKeepsTheDefaultRoute)
{
    SetLimits({0, 0, 0, 3, 0});
    Decode("[Ethernet0]\nName=a\nAddress=DHCP\nDHCPRequestGW=1\n[Ethernet1]\nName=b\nAddress=DHCP\nDHCPRequestGW=1\n"
           "[Ethernet2]\nName=c\nAddress=DHCP\nDHCPLeaseTime=10\nDHCPRequestGW=1\n");
    const TRealInterfaceList& e = config.Interfaces().RealInterfaces;
    EXPECT_TRUE(e.GetItem(0)->DHCPRequestGW);
    EXPECT_FALSE(e.GetItem(1)->DHCPRequestGW);
    EXPECT_TRUE(e.GetItem(2)->DHCPRequestGW); // not valid: its lease is too short
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 0);
    EXPECT_NE(ui.messages[0].text.find("the one chosed is a"), std::string::npos) << ui.messages[0].text;
}

// The rules of writing: a key already in a section is changed where it stands, a missing one is
// added at the end, one that no longer applies is removed, and what the model does not know is
// left alone.
TEST_F(NetworkFileV5Test, SavingWritesTheModelsKeysAndKeepsTheRest)
{
    struct Case {
        const char* what;
        Limits limits;
        const char* file;
        std::function<void(TNetworkConfig&)> edit;
        std::vector<std::pair<std::string, std::string>> sectionLines; // section, its lines after saving, joined by "|"
    };
    const Case cases[] = {
        // A lease below 60 makes the interface invalid: its section is written anew.
        {"a short DHCP lease is written as 60", {0, 0, 0, 1, 0}, "[Ethernet0]\nName=lan\nAddress=dhcp\nDHCPLeaseTime=30\n", {},
         {{"Ethernet0", "Name=lan|State=1|Protected=0|Private=0|FastRoute=0|Gateway=|LocalGateway=0|MTU=1500|"
                        "Address=DHCP|DHCPHostName=|DHCPLeaseTime=60|DHCPRequestGW=0|Media=0|Hidden=0|Type=0|Color=808040|"
                        "ForwardIPX=0|ForwardNetBios=0|ForwardAppleTalk=0|ForwardPPPoE=0|ForwardIPv6=0|MaxThroughPut=0"}}},
        {"unknown keys of interface and dial-up sections stay", {1, 0, 0, 1, 0},
         "[Ethernet0]\nSpeed=auto\nName=lan\nAddress=10.0.0.1\nMask=255.0.0.0\nAddress2=10.2.0.1\nMask2=255.255.0.0\n"
         "[Dialup0]\nName=adsl\ndialidle=300\ndialtype=PPP\ndialphone=123\ndialinterface=lan\n",
         [](TNetworkConfig& c) {
             { auto& a = c.Interfaces().RealInterfaces.GetItem(0)->Addresses; a.Extract(a.GetItem(1)); }
             // From PPP to PPTP: dialtype changes in place, dialphone and dialinterface go with
             // the old type, dialmodemip is added and the unknown dialidle stays. The alias taken
             // out above removes Address2 and Mask2 from Ethernet0.
             c.Interfaces().Dialups.GetItem(0)->DialType = "PPTP";
             c.Interfaces().Dialups.GetItem(0)->ModemAddress = "10.0.0.138";
         },
         {{"Ethernet0", "Speed=auto|Name=lan|Address=10.0.0.1|Mask=255.0.0.0|State=1|Protected=0|Private=0|FastRoute=0|"
                        "Gateway=|LocalGateway=0|MTU=1500|Media=0|Hidden=0|Type=0|Color=C0C0C0|ForwardIPX=0|"
                        "ForwardNetBios=0|ForwardAppleTalk=0|ForwardPPPoE=0|ForwardIPv6=0|MaxThroughPut=0"},
          {"Dialup0", "Name=adsl|dialidle=300|dialtype=PPTP|dialmode=auto|dialmodemip=10.0.0.138|dialstatus=off|"
                      "dialdefault=0|MaxThroughPut=0|Color=808040"}}},
        {"a member of a bridge writes no addressing", {0, 0, 0, 2, 0},
         "[Bridge0]\nName=br\nAddress=10.0.0.1\nMask=255.0.0.0\n[Ethernet0]\nName=a\nBridge=Bridge0\nAddress=10.9.0.1\nMask=255.0.0.0\nMTU=1400\n",
         [](TNetworkConfig& c) { c.Interfaces().Bridges.GetItem(0)->Color = 0x0000FF; },
         {{"Bridge0", "Name=br|Address=10.0.0.1|Mask=255.0.0.0|MTU=1500|Color=FF0000"},
          {"Ethernet0", "Name=a|Bridge=Bridge0|State=1|Protected=0|Private=0|FastRoute=0|Gateway=|LocalGateway=0|"
                        "Media=0|Hidden=0|Type=0|Color=C0C0C0|ForwardIPX=0|ForwardNetBios=0|ForwardAppleTalk=0|"
                        "ForwardPPPoE=0|ForwardIPv6=0|MaxThroughPut=0"}}},
        {"free VLAN slots and removed interfaces are not written", {0, 2, 0, 1, 0},
         "[Ethernet0]\nAddress=10.0.0.1\nMask=255.0.0.0\n[Vlan0]\nName=gone\nPhysical=Ethernet0\nTag=4\n[Bridge0]\nName=old\n",
         [](TNetworkConfig& c) {
             // Without Physical a VLAN counts as a free slot, so its lines are dropped although it
             // still has a name. vlan1 was free from the start, made by the limit of 2, and gets
             // no lines either.
             c.Interfaces().VLans.GetItem(0)->Physical = nullptr;
             c.Interfaces().Delete(c.Interfaces().Bridges.GetItem(0));
         },
         {{"Vlan0", ""}, {"vlan1", ""}, {"Bridge0", ""}}},
        {"router and routes", {},
         "[Router]\nGateway=old\nMetric=5\n[StaticRoutes]\nkept,lan,000000\n[Other]\nx=1\n",
         [](TNetworkConfig& c) {
             // An empty gateway removes the Gateway key, while Metric stays because the model does
             // not own it.
             c.RouterGateway.clear();
             c.RouterComment = "none now";
             // The model holds a colour with its bytes in the reverse order of the file: 0x0080FF
             // is written as FF8000, just as 0x0000FF became FF0000 in the bridge case above. The
             // new route goes behind the one already in the file.
             c.StaticRoutes().Add("net1", "lan", "gw1", "backup link", 0x0080FF);
         },
         {{"Router", "Metric=5"}, {"Other", "x=1"},
          {"StaticRoutes", "kept,lan,000000|net1,lan->gw1,FF8000\t# backup link"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLimits(c.limits);
        const TSections file = Saved(c.file, c.edit);
        for (const auto& [section, lines] : c.sectionLines) {
            SCOPED_TRACE(section);
            // The section is compared as one string, so the order of the lines and any extra key
            // count too.
            EXPECT_EQ(JoinStrings("|", file.ReadSectionRaw(section), true), lines) << file.Text();
        }
    }
    // The router's comment belongs to the section header, behind a tab and #. The text comes out
    // with CR LF at the line ends although the input has a bare LF.
    EXPECT_EQ(Saved("[Router]\nGateway=a\n", [](TNetworkConfig& c) { c.RouterComment = "isp"; }).Text(),
              "[Router]\t# isp\r\nGateway=a\r\n");
}

// Whatever is written in a form that decoding reads differently shows up here as a difference,
// even if both halves pass their own tests.
TEST_F(NetworkFileV5Test, ASavedFileDecodesToTheSameModel)
{
    SetLimits({2, 2, 2, 2, 0});
    Decode(kFile);
    // A clone, because the second decode overwrites config.
    const std::unique_ptr<TNetworkConfig> before = config.Clone();
    TSections file = SectionsOf(kFile);
    command->WriteNetworkSections(config, file);
    // Goes through Text and not straight from the sections, so that turning them into text and
    // parsing it again is part of the trip.
    Decode(file.Text());
    EXPECT_FALSE(config.Interfaces().Differs(before->Interfaces()));
    EXPECT_FALSE(config.Interfaces().Dialups.Differs(before->Interfaces().Dialups));
    // Has to hold before the loop, which takes items from both lists by the same index.
    ASSERT_EQ(config.StaticRoutes().Count(), before->StaticRoutes().Count());
    for (int i = 0; i < config.StaticRoutes().Count(); ++i)
        EXPECT_FALSE(config.StaticRoutes().GetItem(i)->Differs(*before->StaticRoutes().GetItem(i)));
    EXPECT_EQ(config.RouterComment, "main router");
}

TEST_F(NetworkFileV5Test, LoadingDownloadsAndDecodesTheFile)
{
    // Without a callback the export does the whole job before it returns: the download is then
    // already decoded into the config passed in, which has its limits from Open.
    ASSERT_TRUE(Module().Get<TNetworkLoadV5>("NetworkLoadV5")(session.get(), &config, nullptr)) << Trace();
    EXPECT_EQ(ReceivedSince(mark), std::vector<std::string>{"CONFIG DOWNLOAD network"});
    const TInterfaceList& l = config.Interfaces();
    ASSERT_EQ(l.RealInterfaces.Count(), 2);
    EXPECT_EQ(l.RealInterfaces.GetItem(0)->Name, "out");
    EXPECT_EQ(l.RealInterfaces.GetItem(0)->Comment, "outside");
    EXPECT_EQ(l.RealInterfaces.GetItem(1)->Addresses.Count(), 2);
    // The name in Physical has been resolved to the interface object of the same config.
    EXPECT_EQ(l.VLans.GetItem(0)->Physical, l.RealInterfaces.GetItem(1));
    EXPECT_EQ(l.Dialups.GetItem(0)->PPPoEInterface, "out");
    EXPECT_EQ(config.StaticRoutes().GetItem(0)->Comment, "backup link");
    EXPECT_EQ(config.RouterGateway, "gw_host");
}

// With a handler the work is split: NetworkLoadV5 queues the download and returns, the handler is
// called once the answer is in, and FillNetworkConfigV5 then decodes it into the model. The caller
// has to make that second call itself.
TEST_F(NetworkFileV5Test, TheQueuedDownloadIsDecodedByTheFillExport)
{
    std::vector<int32_t> tags;
    const TAnswerHandler notify = [&](TTcpClientItem*, void*, int32_t tag, const std::string&, const std::string&,
                                      TResponseCategory) { tags.push_back(tag); };
    ASSERT_TRUE(Module().Get<TNetworkLoadV5>("NetworkLoadV5")(session.get(), &config, &notify));
    ASSERT_TRUE(sessiontest::RunEventsUntil([&] { return !tags.empty(); }));
    EXPECT_EQ(tags, std::vector<int32_t>{40974});
    // The answer has arrived, but nothing is decoded yet.
    EXPECT_EQ(config.Interfaces().Count(), 0);
    Module().Get<TFillNetworkConfigV5>("FillNetworkConfigV5")(session.get(), &config);
    EXPECT_EQ(config.Interfaces().RealInterfaces.GetItem(0)->Name, "out");
    EXPECT_EQ(config.StaticRoutes().Count(), 1);
}

// Saving starts with a download of its own. The model is written into the file as the appliance
// holds it at that moment, which is how keys the model does not know survive.
TEST_F(NetworkFileV5Test, SavingUploadsTheRewrittenFileWhole)
{
    ASSERT_TRUE(command->LoadNetworkFile(config, nullptr));
    config.Interfaces().RealInterfaces.GetItem(1)->Name = "inside";
    // Leaves out the download of the load above; the one expected below comes from saving.
    mark = Received().size();
    ASSERT_TRUE(command->SaveNetworkFile(config)) << Trace();
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DOWNLOAD network", "CONFIG UPLOAD network"}));
    const TSections uploaded = SectionsOf(StoredText());
    EXPECT_EQ(uploaded.ReadRawString("Ethernet1", "Name", ""), "inside");
    // What the model does not own travels byte for byte.
    for (const char* section : {"Syslog"})
        EXPECT_EQ(uploaded.ReadSectionRaw(section), SectionsOf(kFile).ReadSectionRaw(section));
    EXPECT_EQ(uploaded.ReadRawString("Router", "Metric", ""), "5");
    EXPECT_EQ(uploaded.ReadRawString("Ethernet0", "Speed", ""), "auto");
    EXPECT_EQ(uploaded.ReadRawString("Dialup0", "dialidle", ""), "300");
    // And the appliance now serves the new file.
    TNetworkConfig again;
    // Open gave the limits to config alone. A new config needs its own before a load, or the
    // sections would be beyond the limits.
    again.SetInterfaceCounts(2, 2, 2, 2, 0);
    ASSERT_TRUE(command->LoadNetworkFile(again, nullptr));
    EXPECT_EQ(again.Interfaces().RealInterfaces.GetItem(1)->Name, "inside");
    EXPECT_EQ(session->WaitForm()->IsVisible(), false);
}

// Without the downloaded file there is nothing to write the model into, so a save has to stop
// there. An upload made from the model alone would lose Syslog, Metric and the like on the
// appliance.
TEST_F(NetworkFileV5Test, AFailedDownloadUploadsNothing)
{
    // SetUp has already started an appliance that refuses nothing, so it has to go first.
    TearDown();
    // skip=1 lets the first matching download pass, which is the load below. The downloads of the
    // save and of the second load are refused.
    Open(kFile, {{"refusals.txt", "[refuse download]\nwords=CONFIG DOWNLOAD network\nskip=1\n"}});
    ASSERT_TRUE(command->LoadNetworkFile(config, nullptr));
    const std::unique_ptr<TNetworkConfig> loaded = config.Clone();
    EXPECT_FALSE(command->SaveNetworkFile(config));
    EXPECT_FALSE(command->LoadNetworkFile(config, nullptr));
    EXPECT_TRUE(ReceivedStartingWith("CONFIG UPLOAD").empty());
    EXPECT_FALSE(config.Interfaces().Differs(loaded->Interfaces())); // a failed load leaves the model
    // The wait form has to be hidden after a failure as well as after a success.
    EXPECT_EQ(session->WaitForm()->IsVisible(), false);
}

// The exported lines begin with the section header, so they can be parsed like a network file and
// given to the import.
TEST_F(NetworkFileV5Test, StaticRoutesAreActivatedAndExportedAsTheyImport)
{
    ASSERT_TRUE(command->ActivateStaticRoutes());
    EXPECT_EQ(ReceivedSince(mark), std::vector<std::string>{"CONFIG NETWORK ROUTE ACTIVATE"});

    // The three bytes of 0x123456 differ, so a byte order reversed on one side alone would be
    // noticed; the 0 of the second route could not show that. The second route covers an empty
    // gateway and an empty comment.
    config.StaticRoutes().Add("net1", "lan", "gw1", "first", 0x123456);
    config.StaticRoutes().Add("net2", "dmz", "", "", 0);
    TStringList lines;
    TNetworkCmd::StaticRoutesToLines(config, lines);
    EXPECT_EQ(lines[0], "[StaticRoutes]");
    TNetworkConfig imported;
    TNetworkCmd::ImportStaticRoutes(imported, SectionsOf(lines.Text()));
    ASSERT_EQ(imported.StaticRoutes().Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(imported.StaticRoutes().GetItem(i)->Differs(*config.StaticRoutes().GetItem(i)));
    // The import replaces the list: sections without StaticRoutes leave no routes, not the two
    // from before.
    TNetworkCmd::ImportStaticRoutes(imported, SectionsOf("[Other]\na,b\n"));
    EXPECT_EQ(imported.StaticRoutes().Count(), 0);
}

} // namespace
