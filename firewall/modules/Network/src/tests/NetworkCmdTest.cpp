// The interface and address lines of the network command builder against
// the stateful emulator: the exact lines per command version, what the
// appliance then shows, refused values (named by their field; quoted values
// read back whole), the address synchronisation after an edit and the static
// routes that lead to the LNS of L2TP dial-ups.

#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/src/network/ORouteCmd.h"

#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

namespace {

using sessiontest::ApplianceSessionTest;

// Drives TNetworkCmd through a live session with the emulator and compares the text that reaches
// it. Open loads this fixture into config and then sets first_, so the traffic of loading does not
// count; Sent hands out what came in since, and Shown reads the appliance back through a second
// load. For updates the tests edit config or a clone and pass the earlier state as the reference,
// since the command finds what to send by comparing the two. Open has to run first, as command is
// null until then. The fixture's names, order and addresses are built into the expected lines.
constexpr const char* kNetwork = R"(
[interface Ethernet0]
Name=out
Address=192.168.1.1
Mask=255.255.255.0
[interface Ethernet1]
Name=dmz
Address=10.0.0.1
Mask=255.0.0.0
[interface Ethernet2]
Name=lab
Address=DHCP
DHCPLeaseTime=600
[interface Vlan0]
Name=voice
Physical=Ethernet1
Address=10.42.0.1
Mask=255.255.0.0
[route lns.example]
Interface=out
Gateway=gw-old
Color=000000
[route lns2.example]
Interface=out
Gateway=gw2
Color=000000
)";

class NetworkCmdTest : public ApplianceSessionTest {
protected:
    // Interfaces and routes go into the same config, because the L2TP test compares dial-ups with
    // the routes there. first_ is set last; set earlier, the loading lines would turn up in the
    // first Sent.
    void Open(int version)
    {
        StartApplianceWithAreas(version, {{"network.txt", kNetwork}});
        command = std::make_unique<TNetworkCmd>(session.get());
        ASSERT_TRUE(command->LoadInterfaces(config));
        TRouteCmd routes(session.get());
        ASSERT_TRUE(routes.RouteShow(config));
        first_ = Received().size();
    }
    // Moves the mark as it reads: ReceivedSince advances first_, so each expectation covers just
    // the lines since the one before.
    std::vector<std::string> Sent() { return ReceivedSince(first_); }
    // The interfaces as the appliance now shows them: identifier, name, addresses.
    std::vector<std::string> Shown()
    {
        // A new config filled over the connection, so the result shows the appliance's state and
        // not the edits the test made in config.
        TNetworkConfig shown;
        EXPECT_TRUE(command->LoadInterfaces(shown));
        // The load above sent lines of its own, which are skipped here. Lines sent earlier and not
        // yet read with Sent are skipped with them, so Sent has to be checked before Shown.
        first_ = Received().size();
        std::vector<std::string> out;
        for (int i = 0; i < shown.Interfaces().GetCount(); ++i) {
            const TInterface* item = shown.Interfaces().GetInterface(i);
            std::string text = item->Identifier + " " + item->Name;
            for (int a = 0; a < item->Addresses.Count(); ++a) {
                const TAddress* address = item->Addresses.GetItem(a);
                text += " " + (address->DHCP ? std::string("DHCP") : address->Address + "/" + address->Mask);
                if (!address->Comment.empty())
                    text += "#" + address->Comment;
            }
            if (const TBridge* bridge = TInterfaces::GetBridgeOf(item))
                text += " in " + bridge->Identifier;
            out.push_back(text);
        }
        return out;
    }
    // The name has to be one that config holds now, since the result of FindByName is
    // dereferenced. After dmz is renamed to servers below, dmz finds nothing.
    TInterface& Named(const char* name) { return *config.Interfaces().FindByName(name); }

    TNetworkConfig config;
    std::unique_ptr<TNetworkCmd> command;
    size_t first_ = 0;
};

// One session taken through create, update, remove and activate, so each step works on the state
// the former left behind and Shown checks their sum.
TEST_F(NetworkCmdTest, InterfacesAreCreatedUpdatedAndRemoved)
{
    Open(9);
    TInterfaces& interfaces = config.Interfaces();
    // Ethernet interfaces exist on the appliance: nothing is sent.
    TEthernet extra;
    extra.Identifier = "Ethernet7";
    EXPECT_FALSE(command->CreateInterface(extra));
    EXPECT_TRUE(Sent().empty());

    // The fixture has no bridge, so the next free device is Bridge0, the name the create line
    // expects.
    TBridge* bridge = interfaces.AddBridge(interfaces.NextBridgeDevice());
    bridge->Name = "br";
    bridge->SetAddress("172.16.0.1");
    bridge->SetMask("255.255.0.0");
    // The members' identifiers, not their names, end up in the line: out and lab become
    // Ethernet0,Ethernet2.
    const std::vector<const TInterface*> members{&Named("out"), &Named("lab")};
    ASSERT_TRUE(command->CreateInterface(*bridge, &members));
    // The middle part comes from GetCreateArguments itself, so this fixes the ifname in front and
    // the member list at the end, not the arguments between them.
    EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG NETWORK INTERFACE CREATE ifname=Bridge0 " +
                                               bridge->GetCreateArguments(9) + " Interfaces=Ethernet0,Ethernet2"});

    // The update names the interface as the appliance knows it.
    auto reference = interfaces.Clone();
    TInterface& dmz = Named("dmz");
    // Edited interface and reference are equal here: true means that nothing failed, not that a
    // line went out.
    EXPECT_TRUE(command->UpdateInterface(dmz, *reference->FindByName("dmz")));
    EXPECT_TRUE(Sent().empty());
    dmz.Name = "servers";
    dmz.Comment = "web farm";
    // reference still holds the old name, the one the appliance knows: ifname=dmz addresses the
    // interface and Name="servers" renames it. The new name in ifname would address an interface
    // the appliance does not have yet.
    ASSERT_TRUE(command->UpdateInterface(dmz, *reference->FindByName("dmz")));
    const std::vector<std::string> update = Sent();
    ASSERT_EQ(update.size(), 1u);
    EXPECT_EQ(update[0].rfind("CONFIG NETWORK INTERFACE UPDATE ifname=dmz Name=\"servers\"", 0), 0u) << update[0];
    EXPECT_NE(update[0].find("Comment=\"web farm\""), std::string::npos);

    ASSERT_TRUE(command->RemoveInterface(Named("voice")));
    EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG NETWORK INTERFACE REMOVE ifname=voice"});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Bridge0 br 172.16.0.1/255.255.0.0", "Ethernet0 out in Bridge0",
                                                 "Ethernet1 servers 10.0.0.1/255.0.0.0", "Ethernet2 lab in Bridge0"}));

    ASSERT_TRUE(command->Activate());
    ASSERT_TRUE(command->ActivateCancel());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG NETWORK ACTIVATE", "CONFIG NETWORK ACTIVATE CANCEL"}));
}

// The static lines come out alike in the three versions, the DHCP line does not: version 2 has
// dhcprequestGW without RequestDNS, version 5 has both, version 6 has RequestDNS without
// dhcprequestGW.
TEST_F(NetworkCmdTest, AddressLinesFollowTheCommandVersion)
{
    // Both request flags are set, so a keyword missing from an expected line is missing because of
    // the version and not because of the value.
    TAddress dhcp;
    dhcp.DHCP = true;
    dhcp.DHCPLeaseTime = 900;
    dhcp.DHCPHostName = "edge";
    dhcp.DHCPRequestGW = true;
    dhcp.RequestDNS = true;
    dhcp.Comment = "isp";
    struct Case {
        int version;
        std::string dhcpLine;
    };
    const Case cases[] = {
        {2, "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=out address=DHCP dhcpleasetime=900 dhcphostname=\"edge\" "
            "dhcprequestGW=1 AddressComment=\"isp\""},
        {5, "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=out address=DHCP dhcpleasetime=900 dhcphostname=\"edge\" "
            "dhcprequestGW=1 RequestDNS=1 AddressComment=\"isp\""},
        {6, "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=out address=DHCP dhcpleasetime=900 dhcphostname=\"edge\" "
            "RequestDNS=1 AddressComment=\"isp\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        TAddress alias;
        alias.Address = "192.168.1.2";
        alias.Mask = "255.255.255.0";
        alias.Comment = "printer";
        ASSERT_TRUE(command->AddAddress("out", alias));
        alias.Address = "192.168.1.3";
        ASSERT_TRUE(command->UpdateAddress("out", 1, alias));
        ASSERT_TRUE(command->RemoveAddress("out", *Named("out").Addresses.GetItem(0)));
        EXPECT_EQ(Sent(), (std::vector<std::string>{
                              "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=out address=\"192.168.1.2\" "
                              "mask=\"255.255.255.0\" AddressComment=\"printer\"",
                              "CONFIG NETWORK INTERFACE ADDRESS UPDATE ifname=out addrnb=1 address=\"192.168.1.3\" "
                              "mask=\"255.255.255.0\" AddressComment=\"printer\"",
                              "CONFIG NETWORK INTERFACE ADDRESS REMOVE ifname=out address=192.168.1.1"}));
        EXPECT_EQ(Shown()[0], "Ethernet0 out 192.168.1.3/255.255.255.0#printer");
        ASSERT_TRUE(command->AddAddress("out", dhcp));
        EXPECT_EQ(Sent(), std::vector<std::string>{c.dhcpLine});
        EXPECT_EQ(Shown()[0], "Ethernet0 out DHCP#isp");
        ASSERT_TRUE(command->RemoveAddress("out", dhcp));
        EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG NETWORK INTERFACE ADDRESS REMOVE ifname=out address=DHCP"});
        // Ends this version's session so that Open can start the next one. googletest calls
        // TearDown once more after the test body, so it has to bear a second call.
        TearDown();
    }
}

// The refusal comes before anything is sent: the call returns false and shows one message, and the
// appliance receives no line.
TEST_F(NetworkCmdTest, RefusedValuesSendNothing)
{
    Open(9);
    TAddress address;
    address.Address = "10.0.0.9";
    address.Mask = "255.0.0.0";
    address.Comment = "say \"hi\"";
    TInterface& out = Named("out");
    // Cloned before the edit below. Taken afterwards, it would hold the same comment, and the
    // update would return true without checking a changed value.
    auto reference = config.Interfaces().Clone();
    out.Comment = "line\nbreak";
    TDialup dialup;
    dialup.Identifier = "Dialup0";
    dialup.Name = "two words";
    std::string text;
    // In turn: quotes inside a quoted value, a blank in ifname, a line break in a comment, a blank
    // in a dial-up's name, and "=" with a blank in the name to check.
    const std::vector<std::function<bool()>> refused = {
        [&] { return command->AddAddress("out", address); },
        [&] { return command->AddAddress("out side", TAddress()); },
        [&] { return command->UpdateInterface(out, *reference->FindByName("out")); },
        [&] { return command->RemoveInterface(dialup); },
        [&] { return command->CheckInterface("a=b c", text); },
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        ui.messages.clear();
        EXPECT_FALSE(refused[i]());
        EXPECT_EQ(ui.messages.size(), 1u);
    }
    EXPECT_TRUE(Sent().empty());
}

// The fields fall into two groups with different rules: words are tried with hostile::Words and
// quoted values with hostile::Quoted. A refusal has to mention the keyword in key, so that the
// user can tell which input was meant.
TEST_F(NetworkCmdTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<bool(TNetworkCmd&, const std::string&)> send;
    };
    // The update of an interface edited by edit, which is undone afterwards.
    auto updated = [this](const char* name, const std::function<void(TInterface&)>& edit) {
        // The clone serves twice: as the reference the update compares with and, through Assign,
        // as the state to return to. Without the return, a refused value would stay in config and
        // be part of the next attempt.
        auto reference = config.Interfaces().Clone();
        edit(Named(name));
        const bool sent = command->UpdateInterface(Named(name), *reference->FindByName(name));
        Named(name).Assign(*reference->FindByName(name));
        return sent;
    };
    // The entries are set up before Open, while command is still null. They look it up when they
    // are called, which is after Open.
    const Field words[] = {
        { "ifname", [](TNetworkCmd& c, const std::string& v) { return c.AddAddress(v, TAddress()); } },
        { "DynamicDNS",
            [&](TNetworkCmd&, const std::string& v) {
                return updated("out", [&](TInterface& i) { i.DynamicDNS = v; });
            } },
        { "Tag",
            [&](TNetworkCmd&, const std::string& v) {
                // The cast holds because voice is the fixture's Vlan0.
                return updated("voice", [&](TInterface& i) { static_cast<TVLan&>(i).Tag = v; });
            } },
        { "ifname",
            [](TNetworkCmd& c, const std::string& v) {
                std::string text;
                return c.CheckInterface(v, text);
            } },
        { "ifname",
            [](TNetworkCmd& c, const std::string& v) {
                TDialup dialup;
                dialup.Identifier = "Dialup0";
                dialup.Name = v;
                return c.RemoveInterface(dialup);
            } },
        { "Interfaces",
            [](TNetworkCmd& c, const std::string& v) {
                TBridge bridge;
                bridge.Identifier = "Bridge0";
                bridge.Name = "bridged";
                TEthernet member;
                member.Identifier = v;
                const std::vector<const TInterface*> members = { &member };
                return c.CreateInterface(bridge, &members);
            } },
    };
    const Field quoted[] = {
        { "AddressComment",
            [](TNetworkCmd& c, const std::string& v) {
                TAddress address;
                address.Address = "10.0.0.9";
                address.Mask = "255.0.0.0";
                address.Comment = v;
                return c.AddAddress("dmz", address);
            } },
        { "Comment",
            [&](TNetworkCmd&, const std::string& v) { return updated("dmz", [&](TInterface& i) { i.Comment = v; }); } },
    };
    Open(9);
    // The ASSERT in here returns from this lambda and not from the test, so the values after a
    // failed one are still tried.
    auto refused = [&](const Field& field, const std::string& value) {
        ui.messages.clear();
        EXPECT_FALSE(field.send(*command, value));
        EXPECT_TRUE(Sent().empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(true), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted comment and read back whole.
    ASSERT_TRUE(quoted[0].send(*command, "lab, rack=2")) << Trace();
    EXPECT_EQ(Shown().at(1), "Ethernet1 dmz 10.0.0.1/255.0.0.0 10.0.0.9/255.0.0.0#lab, rack=2");
}

TEST_F(NetworkCmdTest, TheCheckNamesTheModulesThatUseTheInterface)
{
    Open(9);
    std::string text;
    // Both routes of the fixture leave through out, and the answer names the route module.
    ASSERT_TRUE(command->CheckInterface("out", text));
    EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG NETWORK INTERFACE CHECK ifname=out"});
    EXPECT_NE(text.find("[Configuration]"), std::string::npos) << text;
    EXPECT_NE(text.find("Module=route"), std::string::npos) << text;
}

// CommitInterface compares an edited interface with its reference, sends the lines it is in charge
// of and enters the added addresses into the reference. What it sends depends on what the
// interface was and has become: DHCP, static or a member of a bridge.
TEST_F(NetworkCmdTest, CommitInterfaceAddsTheAddressesTheApplianceLacks)
{
    Open(9);
    TInterfaces& interfaces = config.Interfaces();
    TAddress dhcp;
    dhcp.DHCP = true;
    dhcp.DHCPHostName = "edge";
    struct Case {
        const char* name;
        std::function<void(TInterface& edited, TInterface& reference)> change;
        std::vector<std::string> lines;
        bool result;
        int referenceCount;
    };
    // An accepted address is appended to the reference: lab starts with 1 and ends with 2 after
    // one new DHCP entry, or with 3 after two static ones.
    const Case cases[] = {
        {"lab", [](TInterface&, TInterface&) {}, {}, false, 1}, // the same DHCP address
        {"lab", [](TInterface& e, TInterface&) { e.Addresses.GetItem(0)->DHCPHostName = "lab2"; },
         {"CONFIG NETWORK INTERFACE ADDRESS ADD ifname=lab address=DHCP dhcpleasetime=600 dhcphostname=\"lab2\" "
          "RequestDNS=0 AddressComment=\"\""},
         true, 2},
        {"lab", // from DHCP to two static addresses: both are added
         [](TInterface& e, TInterface&) {
             e.Addresses.Clear();
             e.Addresses.Add("10.1.0.1", "255.255.0.0", "");
             e.Addresses.Add("10.2.0.1", "255.255.0.0", "");
         },
         {"CONFIG NETWORK INTERFACE ADDRESS ADD ifname=lab address=\"10.1.0.1\" mask=\"255.255.0.0\" AddressComment=\"\"",
          "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=lab address=\"10.2.0.1\" mask=\"255.255.0.0\" AddressComment=\"\""},
         true, 3},
        {"dmz", // static to static outside a bridge: the window sends the changes itself
         [](TInterface& e, TInterface&) { e.Addresses.Add("10.9.0.1", "255.255.0.0", ""); }, {}, false, 1},
        {"dmz", // a former bridge member with more addresses now
         [&](TInterface& e, TInterface& r) {
             // The bridge is set on the reference alone, so the interface has just left it. The
             // update with the empty Bridge= has to precede the addresses, and the count ends at
             // 2, not at 1 + 2 = 3 as for lab above.
             e.Addresses.GetItem(0)->Address = "10.8.0.1";
             e.Addresses.Add("10.9.0.1", "255.255.0.0", "");
             TInterfaces::SetBridgeOf(&r, interfaces.AddBridge("Bridge5"));
         },
         {"CONFIG NETWORK INTERFACE UPDATE ifname=dmz Bridge=", // the key update goes first
          "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=dmz address=\"10.8.0.1\" mask=\"255.0.0.0\" AddressComment=\"\"",
          "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=dmz address=\"10.9.0.1\" mask=\"255.255.0.0\" AddressComment=\"\""},
         true, 2},
        {"out", // a bridge member sends its key update, no address
         [&](TInterface& e, TInterface&) { TInterfaces::SetBridgeOf(&e, interfaces.AddBridge("Bridge6")); },
         {"CONFIG NETWORK INTERFACE UPDATE ifname=out Bridge=Bridge6"}, true, 1},
    };
    for (const Case& c : cases) {
        // The line count tells cases of one interface apart: lab0, lab1, lab2, dmz0, dmz3, out1.
        SCOPED_TRACE(c.name + std::to_string(c.lines.size()));
        auto copies = interfaces.Clone();
        // Both sides are cloned anew from config, so the addresses a case edits do not reach the
        // next one, whatever the appliance holds by then.
        TInterface& edited = *copies->FindByName(c.name);
        auto references = interfaces.Clone();
        TInterface& reference = *references->FindByName(c.name);
        c.change(edited, reference);
        bool sent = false, error = false;
        EXPECT_TRUE(command->CommitInterface(edited, reference, true, sent, error));
        EXPECT_EQ(sent, c.result);
        EXPECT_FALSE(error);
        EXPECT_EQ(Sent(), c.lines);
        EXPECT_EQ(reference.Addresses.Count(), c.referenceCount);
    }
    // A failed addition sets the error flag; the next one is still tried.
    auto copies = interfaces.Clone();
    TInterface& edited = *copies->FindByName("dmz");
    auto references = interfaces.Clone();
    TInterface& reference = *references->FindByName("dmz");
    // Makes this a change from DHCP to static, where the addresses of the edited interface are
    // added. With a static reference nothing would be sent, as in the first dmz case above.
    reference.Addresses.GetItem(0)->DHCP = true;
    edited.Addresses.Add("10.7.0.1", "255.0.0.0", ""); // the first is already on the appliance: refused
    session->NoMessages = true;
    bool sent = false, error = false;
    EXPECT_TRUE(command->CommitInterface(edited, reference, true, sent, error));
    EXPECT_TRUE(sent);
    EXPECT_TRUE(error);
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(reference.Addresses.Count(), 2);
}

// UpdateL2TPRoutes compares the main and backup LNS of a dial-up with the static routes in config
// and makes them fit, on the appliance and in config alike. RemoveUnusedLnsRoutes takes out the
// routes to servers that the dial-up named before and does not name now.
TEST_F(NetworkCmdTest, RoutesToTheLnsFollowTheL2tpDialups)
{
    Open(9);
    TDialup* dialup = config.Interfaces().AddDialup("Dialup0");
    dialup->Name = "vpn";
    dialup->DialType = dtL2TP;
    dialup->L2TPServer = "lns.example";
    dialup->L2TPRouter = "gw1";
    dialup->L2TPInterface = "out";
    dialup->L2TPBackupServer = "lns2.example";
    dialup->L2TPBackupRouter = "GW2";
    dialup->L2TPBackupInterface = "OUT";
    bool changed = false;
    ASSERT_TRUE(command->UpdateL2TPRoutes(config, *dialup, changed));
    EXPECT_TRUE(changed);
    // The main route went by another gateway; the backup route matches (case aside).
    EXPECT_EQ(Sent(), (std::vector<std::string>{"CONFIG NETWORK ROUTE REMOVE Remote=lns.example",
                                                "CONFIG NETWORK ROUTE ADD Remote=lns.example Interface=out Color=000000 "
                                                "Gateway=gw1"}));
    const TStaticRoute* route = config.Routing.Routes.FindByRemote("lns.example");
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->Comment, "L2TP");
    // The second run finds the route that the first one stored in config and sends nothing.
    // changed is still true at this point, so the false below shows that the call resets it.
    ASSERT_TRUE(command->UpdateL2TPRoutes(config, *dialup, changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(Sent().empty());

    // The dial-up gives up its backup LNS: that route goes before activation.
    TNetworkConfig saved;
    // saved is the state before the edit. dialup points into config, so clearing its backup server
    // changes config and leaves lns2.example in saved; that difference is what marks the route as
    // unused.
    saved.Assign(config);
    dialup->L2TPBackupServer.clear();
    ASSERT_TRUE(command->RemoveUnusedLnsRoutes(saved, config));
    EXPECT_EQ(Sent(), std::vector<std::string>{"CONFIG NETWORK ROUTE REMOVE Remote=lns2.example"});
    EXPECT_EQ(config.Routing.Routes.FindByRemote("lns2.example"), nullptr);
    // The dial-up still names this server, so its route stays.
    EXPECT_NE(config.Routing.Routes.FindByRemote("lns.example"), nullptr);
}

} // namespace
