// The interface frames of the network window in an offscreen host, on an
// emulated appliance: the controls each command-set version shows, address
// edits sent at once, names typed, the checks of each page with their
// messages, the dynamic DNS client list and its window, the bridge frame
// and the MAC address dialog, the Ethernet, VLAN and Wi-Fi pages. With
// INTERFACE_PICTURES set, the frames are saved there as pictures
// (scripts/render.sh interface-frames).

#include "firewall/modules/Network/src/FMacAddress.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frBridgeConfiguration.h"
#include "firewall/modules/Network/src/frCheckUsing.h"
#include "firewall/modules/Network/src/frLanConfiguration.h"
#include "firewall/modules/src/network/ODDNS.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZELIPEdit.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>

namespace {

// Each interface carries what some test needs. "out" is static and uses client "home", "lab" uses
// DHCP with "branch", and "br" uses DHCP with "spare", so at the start no client is free. "inside"
// is a member of Bridge0, and the 12345 of "dmz" matches no throughput preset.
constexpr const char* kNetwork = R"(
[interface Ethernet0]
Name=out
Address=192.168.1.1
Mask=255.255.255.0
MaxThroughPut=10240000
Protected=1
Type=2
DynamicDNS=home
[interface Ethernet1]
Name=dmz
Address=10.0.0.1
Mask=255.0.0.0
Protected=0
MaxThroughPut=12345
[interface Ethernet2]
Name=lab
Address=DHCP
DHCPLeaseTime=600
DynamicDNS=branch
[interface Ethernet3]
Name=inside
Bridge=Bridge0
MTU=0
FastRoute=1
[interface Vlan0]
Name=voice
Physical=Ethernet1
Tag=42
Address=10.42.0.1
Mask=255.255.0.0
[interface Bridge0]
Name=br
Address=DHCP
DynamicDNS=spare
MacAddress=02:00:5E:00:00:01
[interface Wifi0]
Name=air
Address=10.9.0.1
Mask=255.255.255.0
WifiSSID=office
WifiChannel=6
)";

// The appliance's own copy of the clients, read by the dynamic DNS window. The frames work on the
// separate list built in Open. The order matters: the window test ticks its second row and expects
// a command for "branch", which is off here so that ticking it is a change.
constexpr const char* kClients = R"(
[client home]
Provider=DynDNS
State=on
Hostname=gate.example.net
User=alice
Password=Secret1
Server=updater
[client branch]
Provider=DynDNS
State=off
Hostname=branch.example.org
User=bob
Password=pw
Server=updater
[client spare]
Provider=DynDNS
State=on
Hostname=spare.example.org
User=carol
Password=pw2
DynamicStatus=5
BrokenCode=2
Server=updater
)";

using Lines = std::vector<std::string>;

// Each test calls Open for a session and an empty host, Show for a frame in that host, then drives
// the widgets and compares the model, the message boxes and the commands the appliance received.
// Tests with a table of cases repeat this for each row and call TearDown themselves between rows.
class InterfaceFramesTest : public sessiontest::ApplianceSessionTest {
protected:
    // Starts a session at the given command-set version and loads the interfaces from the emulated
    // appliance, then builds the client list by hand. May be called several times in one test,
    // provided TearDown ran in between.
    void Open(int version, const std::vector<std::string>& rights = {})
    {
        // The session asks for the modify and the network rights.
        StartApplianceAs(version, {{"network.txt", kNetwork}, {"ddns.txt", kClients}}, rights, 0x1003);
        ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(session->GetNetworkConfig())) << Trace();
        // The fixture object lives through all the passes of a looping test, so the clients of the
        // previous pass have to go first.
        clients.Clear();
        for (const char* name : {"home", "branch", "spare"}) {
            auto client = std::make_unique<TDynDNSClient>(name);
            client->State = std::string(name) == "home";
            // Only this client is broken; the identity test expects it to be offered as "spare
            // (broken)".
            if (std::string(name) == "spare")
                client->DynamicStatus = TDDNSClient::kBrokenStatus;
            clients.Add(std::move(client));
        }
        host = std::make_unique<QWidget>();
        host->resize(640, 440);
        new QVBoxLayout(host.get());
        // Taken last, after the traffic of starting and loading, so that ReceivedSince(mark)
        // returns only what the frame under test caused to be sent.
        mark = Received().size();
    }
    // Looping tests call this at the end of each pass and the test framework calls it once more
    // after the test, so both steps must bear being repeated.
    void TearDown() override
    {
        // The frames hold raw pointers to the session and to the client list, so they are
        // destroyed before the base class ends the session.
        host.reset();
        ApplianceSessionTest::TearDown();
    }
    // The frame in the host, initialised, showing the interface of that name.
    template <class Frame, class Kind>
    Frame* Show(const char* name)
    {
        // The host is the parent and deletes the frame, so the returned pointer is good until
        // TearDown.
        auto* frame = new Frame(host.get());
        host->layout()->addWidget(frame);
        // Init comes before SetInterface, because the frame needs the session and the clients to
        // show an interface. The callback records the name the interface has at the time of the
        // change, which after a rename is the new one.
        frame->Init(session.get(), &clients, [this](TInterface& item) { changes.push_back(item.Name); });
        // The cast is unchecked: Kind must be the real class of the named interface, such as
        // TBridge for "br".
        frame->SetInterface(static_cast<Kind*>(Named(name)));
        host->show();
        Settle();
        return frame;
    }
    TInterface* Named(const char* name) const { return session->GetNetworkConfig().Interfaces().FindByName(name); }
    // Lets the event loop run for a while, so that queued work of the frames and their message
    // boxes is done before a test reads the results.
    static void Settle() { sessiontest::RunEvents(30); }
    // Does nothing unless the environment variable is set. The folder must already exist, since
    // saving does not create it and a failed save fails the test.
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("INTERFACE_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    // Asks the tab bar rather than the page, as a page that is merely not the current one is
    // invisible too. A page that is not in the tab widget has index -1 and counts as not shown.
    static bool TabShown(const TfrmInterfaceConfiguration& f, QWidget* page)
    {
        return f.pcInterface->isTabVisible(f.pcInterface->indexOf(page));
    }
    // The texts in list order, so a comparison checks the order of the entries as well as their
    // presence.
    static QStringList Items(const QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    // Handed to every frame by pointer. Declared before the host so that it is also destroyed
    // after it.
    TDDNSConfigList clients{true};
    std::unique_ptr<QWidget> host;
    // Names reported by the frames' change callback, oldest first. Open does not empty it, so
    // tests look at the last entry.
    std::vector<std::string> changes;
    // Position in the list of received commands from which a test starts reading.
    size_t mark = 0;
};

// "lab" is used because it is on DHCP. From version 5 to 6 the DHCP information appears and the
// default route box goes; version 2 shows the default route box alone of these five.
TEST_F(InterfaceFramesTest, EachVersionShowsItsControls)
{
    const struct {
        int version;
        bool dhcpInfo, requestDns, defaultRoute, status, keepVlans;
    } cases[] = {
        {2, false, false, true, false, false},
        {5, false, true, true, true, true},
        {6, true, true, false, true, true},
        {7, true, true, false, true, true},
        {9, true, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Open(c.version);
        auto* f = Show<TfrmEthernetConfiguration, TEthernet>("lab");
        // isHidden is asked instead of isVisible, here and below: a control on a page that is not
        // current is never visible, but is hidden only if the frame hid it.
        EXPECT_EQ(!f->lblDhcpInfo->isHidden(), c.dhcpInfo);
        EXPECT_EQ(!f->cbRequestDNS->isHidden(), c.requestDns);
        EXPECT_EQ(!f->cbDefaultRoute->isHidden(), c.defaultRoute);
        EXPECT_EQ(TabShown(*f, f->tsStatus), c.status);
        EXPECT_EQ(!f->cbKeepVlans->isHidden(), c.keepVlans);
        // Ends this version's session before the next pass starts another one.
        TearDown();
    }
}

TEST_F(InterfaceFramesTest, TheIdentityPageShowsTheInterface)
{
    Open(9);
    auto* f = Show<TfrmEthernetConfiguration, TEthernet>("out");
    EXPECT_EQ(f->edName->text(), "out");
    // The number shown counts from one, so Ethernet0 is "1".
    EXPECT_EQ(f->lblDeviceNumber->text(), "1");
    // Clients other interfaces use are not offered; a broken one says so.
    EXPECT_EQ(Items(f->cbDynamicDns), (QStringList{"<none>", "home"}));
    EXPECT_EQ(f->cbDynamicDns->currentText(), "home");
    EXPECT_FALSE(f->lblDynamicDnsWarning->isVisible());
    Picture(host.get(), "ethernet-identity.png");
    f->pcInterface->setCurrentWidget(f->tsAddress);
    Picture(host.get(), "ethernet-address.png");
    Named("br")->DynamicDNS.clear();
    f->SetInterface(static_cast<TEthernet*>(Named("dmz")));
    EXPECT_EQ(Items(f->cbDynamicDns), (QStringList{"<none>", "spare (broken)"}));
    EXPECT_EQ(f->cbDynamicDns->currentIndex(), 0);
    // Typed blanks become "_" and quotes are dropped; the model takes the name at once.
    f->edName->clear();
    // Real key events go through the field's own input handling, whereas setText further down
    // bypasses it. Both ways must end in a clean name in the model.
    QTest::keyClicks(f->edName, "my \"lan");
    EXPECT_EQ(f->edName->text(), "my_lan");
    // Looking the new name up gives the very object the frame shows: the interface is renamed in
    // place, not replaced.
    EXPECT_EQ(Named("my_lan"), f->Interface());
    f->edName->setText("my lan");
    EXPECT_EQ(f->Interface()->Name, "my_lan");
    EXPECT_EQ(changes.back(), "my_lan");
    // Renaming stays in the model; unlike an address edit it sends no command.
    EXPECT_EQ(ReceivedSince(mark), Lines{});
}

// Each case edits the address table of "out" and checks three things together: the exact commands,
// the number of change notifications and the addresses left in the model.
TEST_F(InterfaceFramesTest, AddressEditsAreSentAtOnce)
{
    // UPDATE names an existing address by its number, addrnb, counted from 0. ADD carries no
    // number.
    const std::string update = "CONFIG NETWORK INTERFACE ADDRESS UPDATE ifname=out ";
    const std::string add = "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=out ";
    const struct Case {
        const char* name;
        std::function<void(TfrmInterfaceConfiguration&)> edit;
        Lines sent;
        Lines addresses; // the interface's addresses afterwards
    } cases[] = {
        {"a new address",
         [](TfrmInterfaceConfiguration& f) { f.grAddresses->item(0, 0)->setText("192.168.1.5"); },
         {update + "addrnb=0 address=\"192.168.1.5\" mask=\"255.255.255.0\" AddressComment=\"\""},
         {"192.168.1.5/255.255.255.0"}},
        {"a comment", [](TfrmInterfaceConfiguration& f) { f.grAddresses->item(0, 2)->setText(" office "); },
         {update + "addrnb=0 address=\"192.168.1.1\" mask=\"255.255.255.0\" AddressComment=\"office\""},
         {"192.168.1.1/255.255.255.0#office"}},
        {"an invalid address, then a valid one",
         [](TfrmInterfaceConfiguration& f) {
             // Nothing is sent for the incomplete address. The row then counts as unsent, so the
             // valid text that follows goes out as ADD and not as UPDATE, and the model ends with
             // that one address.
             f.grAddresses->item(0, 0)->setText("192.168");
             f.grAddresses->item(0, 0)->setText("192.168.1.9");
         },
         {add + "address=\"192.168.1.9\" mask=\"255.255.255.0\" AddressComment=\"\""},
         {"192.168.1.9/255.255.255.0"}},
        {"a new row, complete once its mask is in",
         [](TfrmInterfaceConfiguration& f) {
             f.bAddAddress->click();
             f.bAddAddress->click(); // one unsent row at a time
             // Leaves the lambda if the row is missing, as item(1, 0) would then be null.
             ASSERT_EQ(f.grAddresses->rowCount(), 2);
             // An address without a mask sends nothing yet; the single ADD expected comes from the
             // next line.
             f.grAddresses->item(1, 0)->setText("192.168.2.1");
             f.grAddresses->item(1, 1)->setText("255.255.255.0");
         },
         {add + "address=\"192.168.2.1\" mask=\"255.255.255.0\" AddressComment=\"\""},
         {"192.168.1.1/255.255.255.0", "192.168.2.1/255.255.255.0"}},
        {"the only address kept", [](TfrmInterfaceConfiguration& f) { f.bRemoveAddress->click(); }, {},
         {"192.168.1.1/255.255.255.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9);
        auto* f = Show<TfrmEthernetConfiguration, TEthernet>("out");
        f->pcInterface->setCurrentWidget(f->tsAddress);
        f->grAddresses->setCurrentCell(0, 0);
        int changed = 0;
        // The lambda holds the counter by reference; TearDown destroys the frame before the
        // counter goes out of scope at the end of the pass.
        f->OnAddressChanged = [&](TInterface&) { ++changed; };
        // In place before the edit, so that a message box opened by it is answered and recorded
        // instead of blocking the test.
        TMessageBoxAnswers boxes;
        c.edit(*f);
        Settle();
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        // One notification for each command: 1 for the edits that send, 0 for the refused removal.
        EXPECT_EQ(changed, int(c.sent.size()));
        Lines addresses;
        for (int i = 0; i < f->Interface()->Addresses.Count(); ++i) {
            const TAddress& a = *f->Interface()->Addresses.GetItem(i);
            // Writes an address as address/mask, with #comment added only when there is one, to
            // match the table above.
            addresses.push_back(a.Address + "/" + a.Mask + (a.Comment.empty() ? "" : "#" + a.Comment));
        }
        EXPECT_EQ(addresses, c.addresses);
        // Only the removal case sends nothing, and it is also the one that must explain itself
        // with a message.
        if (c.sent.empty()) {
            EXPECT_EQ(boxes.texts, std::vector<QString>{"Cannot remove address!"});
        }
        TearDown();
    }
}

TEST_F(InterfaceFramesTest, ARefusedAddressTakesItsValuesBack)
{
    Open(9);
    auto* f = Show<TfrmEthernetConfiguration, TEthernet>("out");
    TMessageBoxAnswers boxes;
    f->grAddresses->item(0, 2)->setText("say \"hi\"");
    // The quote is dropped as a typed one would be; a refused command restores the row.
    EXPECT_EQ(f->Interface()->Addresses.GetItem(0)->Comment, "say hi");
    f->grAddresses->item(0, 0)->setText("10.1.1.1");
    Settle();
    // One command for the comment and one for the address.
    EXPECT_EQ(ReceivedSince(mark).size(), 2u);
    // The cell and the model are compared with each other, since what matters is that the table
    // never shows an address the model does not hold.
    const Lines shown = {f->grAddresses->item(0, 0)->text().toStdString(), f->Interface()->GetAddress()};
    EXPECT_EQ(shown[0], shown[1]);
}

// A rejected value must give its message, bring its page to the front and put the focus on the
// field. Cases with an empty message must pass. The page and focus columns are object names, not
// captions.
TEST_F(InterfaceFramesTest, EachPageChecksItsValues)
{
    const struct Case {
        const char* name;
        const char* interface;
        std::function<void(TfrmBridgeMemberConfiguration&)> edit;
        QString message;
        const char* page;
        const char* focus;
    } cases[] = {
        {"MTU", "out", [](TfrmBridgeMemberConfiguration& f) { f.edMTU->clear(); }, "Incorrect MTU!", "tsParameters",
         "edMTU"},
        {"mask", "out", [](TfrmBridgeMemberConfiguration& f) { f.grAddresses->item(0, 1)->setText("255.0"); },
         "Invalid addresses, please correct it.", "tsAddress", "grAddresses"},
        {"lease time", "lab", [](TfrmBridgeMemberConfiguration& f) { f.edLeaseTime->setText("0"); },
         "Incorrect DHCP leasetime!", "tsDHCP", "edLeaseTime"},
        {"gateway", "out",
         [](TfrmBridgeMemberConfiguration& f) {
             // Only two of the four octets are filled, which makes a gateway that is neither empty
             // nor complete.
             f.edGateway->Octet(0)->setText("10");
             f.edGateway->Octet(1)->setText("1");
         },
         "Invalid gateway!", "tsRouting", "edGateway"},
        {"tag 4095", "voice", [](TfrmBridgeMemberConfiguration& f) { f.edTag->setText("4095"); },
         "Vlan tag is incorrect! (tag must be between 1 and 4094)", "tsParameters", "edTag"},
        {"tag 4094", "voice", [](TfrmBridgeMemberConfiguration& f) { f.edTag->setText("4094"); }, "", "", ""},
        {"no tag", "voice", [](TfrmBridgeMemberConfiguration& f) { f.edTag->clear(); }, "", "", ""},
        {"a bridge member's MTU", "inside", [](TfrmBridgeMemberConfiguration& f) { f.edMTU->setText("0"); }, "", "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9);
        // "voice" needs the VLAN frame and the others the Ethernet one. The cast gives both
        // branches the common base type, which has all the fields the cases edit.
        TfrmBridgeMemberConfiguration* f = std::string(c.interface) == "voice"
                                               ? static_cast<TfrmBridgeMemberConfiguration*>(
                                                     Show<TfrmVLanConfiguration, TVLan>(c.interface))
                                               : Show<TfrmEthernetConfiguration, TEthernet>(c.interface);
        {
            // Catches messages raised by the edit itself, such as for the bad mask, so that the
            // second recorder holds only what Validate says.
            TMessageBoxAnswers boxes;
            c.edit(*f);
            Settle();
        }
        // None of the expected pages is this one, so finding the right page afterwards proves that
        // Validate switched to it.
        f->pcInterface->setCurrentWidget(f->tsIdentity);
        TMessageBoxAnswers boxes;
        const bool valid = f->Validate();
        Settle();
        EXPECT_EQ(valid, c.message.isEmpty());
        EXPECT_EQ(boxes.texts, c.message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.message});
        if (!valid) {
            EXPECT_EQ(f->pcInterface->currentWidget()->objectName(), c.page);
            // The host remembers which child took the focus even when its window is not the active
            // one, which cannot be relied on offscreen.
            QWidget* focus = host->focusWidget();
            ASSERT_NE(focus, nullptr);
            // The focus may sit in an inner widget, such as one octet of the gateway field, so the
            // parents are climbed until the named one is met or none is left.
            while (focus && focus->objectName() != c.focus)
                focus = focus->parentWidget();
            EXPECT_NE(focus, nullptr) << host->focusWidget()->objectName().toStdString();
        }
        TearDown();
    }
}

// The table is written out again here so that a change of order, label or value is noticed. Modem
// and ISDN lines count 1024 to the K, so 56 gives 57344, while the megabit entries count 1024000
// each, so 10 gives 10240000.
TEST_F(InterfaceFramesTest, ThroughputPresetsAndMedia)
{
    const struct {
        int index;
        const char* label;
        int64_t value;
    } presets[] = {{0, "<Customize>", -1},   {1, "<Auto>", 0},          {2, "56Kb/s modem", 57344},
                   {3, "ISDN 1B", 65536},    {4, "ISDN 2B", 131072},    {5, "10Mb/s", 10240000},
                   {6, "100Mb/s", 102400000}, {7, "1Gb/s", 1024000000}, {8, "T1", 1536000},
                   {9, "T2", 6144000},       {10, "T3", 46080000},      {11, "E1", 2048000},
                   {12, "E2", 8192000},      {13, "E3", 34816000},      {14, "E4", 143360000},
                   {15, "ATM 155", 158720000}, {16, "ATM 622", 636928000}, {17, "xDSL 512", 524288},
                   {18, "xDSL 1024", 1048576}};
    // Stops here on a different size, since the loop indexes the presets by this table.
    ASSERT_EQ(ThroughputPresets().size(), std::size(presets));
    for (const auto& p : presets) {
        SCOPED_TRACE(p.label);
        EXPECT_STREQ(ThroughputPresets()[size_t(p.index)].Label, p.label);
        EXPECT_EQ(ThroughputPresets()[size_t(p.index)].Value, p.value);
        EXPECT_EQ(ThroughputPresetIndex(p.value), p.index < 0 ? 0 : p.index);
    }
    // A value that matches no preset falls back to entry 0, "<Customize>".
    EXPECT_EQ(ThroughputPresetIndex(12345), 0);
    Open(9);
    auto* f = Show<TfrmEthernetConfiguration, TEthernet>("out");
    EXPECT_EQ(Items(f->cbMedia), (QStringList{"Autodetect", "10Mb Half duplex", "10Mb Full duplex",
                                              "100Mb Half duplex", "100Mb Full duplex", "1Gb Half duplex",
                                              "1Gb Full duplex"}));
    EXPECT_EQ(f->cbMaxThroughPut->currentText(), "10Mb/s");
    // With a preset chosen the number cannot be typed; 10240000 is the "10Mb/s" preset.
    EXPECT_FALSE(f->edMaxThroughPut->isEnabled());
    f->pcInterface->setCurrentWidget(f->tsParameters);
    Picture(host.get(), "ethernet-parameters.png");
    // Choosing a preset writes its value; "<Customize>" lets the value be typed.
    f->cbMaxThroughPut->setCurrentIndex(7);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so it is emitted by hand.
    emit f->cbMaxThroughPut->activated(7);
    EXPECT_EQ(f->Interface()->MaxThroughPut, 1024000000);
    f->SetInterface(static_cast<TEthernet*>(Named("dmz")));
    EXPECT_EQ(f->cbMaxThroughPut->currentText(), "<Customize>");
    EXPECT_TRUE(f->edMaxThroughPut->isEnabled());
    EXPECT_EQ(f->edMaxThroughPut->text(), "12345");
}

// An external interface can be neither a server nor private. "out" starts protected with Type 2,
// so unprotecting it must shorten the type list and put the type back to 0.
TEST_F(InterfaceFramesTest, ExternalLimitsTypeAndPrivate)
{
    Open(9);
    auto* f = Show<TfrmEthernetConfiguration, TEthernet>("out");
    EXPECT_EQ(Items(f->cbType), (QStringList{"Unknown", "Host", "Server"}));
    EXPECT_EQ(f->cbType->currentText(), "Server");
    // Made private first, so that the click on external has something to clear.
    f->cbPrivate->click();
    ASSERT_TRUE(f->cbPrivate->isChecked());
    f->cbExternal->click();
    auto* out = static_cast<TEthernet*>(f->Interface());
    EXPECT_FALSE(out->Protected);
    EXPECT_EQ(Items(f->cbType), (QStringList{"Unknown", "Host"}));
    EXPECT_EQ(out->Type, 0);
    EXPECT_FALSE(f->cbPrivate->isChecked());
    EXPECT_FALSE(f->cbPrivate->isEnabled());
    EXPECT_FALSE(out->Private);
    EXPECT_EQ(changes.back(), "out");
}

// "inside" has Bridge=Bridge0 and FastRoute=1. Its DHCP box, MTU, address page and MAC page are
// therefore out of use, and the gateway is locked for as long as the routing is kept.
TEST_F(InterfaceFramesTest, ABridgeMemberTakesItsAddressingFromTheBridge)
{
    Open(9);
    auto* f = Show<TfrmEthernetConfiguration, TEthernet>("inside");
    EXPECT_FALSE(f->cbDHCP->isEnabled());
    EXPECT_FALSE(f->edMTU->isEnabled());
    EXPECT_TRUE(f->gbPassthrough->isEnabled());
    EXPECT_TRUE(f->cbFastRoute->isEnabled());
    EXPECT_TRUE(f->cbFastRoute->isChecked());
    EXPECT_FALSE(f->edGateway->isEnabled());
    EXPECT_TRUE(f->cbKeepVlans->isEnabled());
    EXPECT_FALSE(TabShown(*f, f->tsMacAddress));
    EXPECT_FALSE(TabShown(*f, f->tsAddress));
    EXPECT_TRUE(f->gbDynamicDns->isHidden());
    f->pcInterface->setCurrentWidget(f->tsRouting);
    Picture(host.get(), "ethernet-bridge-member-routing.png");
    // Clearing the kept routing frees the gateway and clears "Keep VLans".
    f->cbKeepVlans->click();
    f->cbFastRoute->click();
    EXPECT_TRUE(f->edGateway->isEnabled());
    EXPECT_FALSE(f->cbKeepVlans->isChecked());
    EXPECT_FALSE(static_cast<TEthernet*>(f->Interface())->KeepVLan);
    EXPECT_FALSE(static_cast<TEthernet*>(f->Interface())->FastRoute);
}

// Answering no must leave everything as it was, including the tick the click had already removed.
// Answering yes ends DHCP, empties the client and brings the address page back.
TEST_F(InterfaceFramesTest, ClearingDhcpAsksBeforeDroppingTheClient)
{
    const struct {
        const char* name;
        bool yes;
        bool dhcp;
        const char* client;
    } cases[] = {{"no", false, true, "branch"}, {"yes", true, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9);
        auto* f = Show<TfrmEthernetConfiguration, TEthernet>("lab");
        EXPECT_TRUE(TabShown(*f, f->tsDHCP));
        EXPECT_FALSE(TabShown(*f, f->tsAddress));
        TMessageBoxAnswers boxes(c.yes);
        f->cbDHCP->click();
        Settle();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"If you do that, the current dynamic dns client will be reset. "
                                                    "Do you wish to continue?"});
        EXPECT_EQ(f->Interface()->IsDHCP(), c.dhcp);
        EXPECT_EQ(f->cbDHCP->isChecked(), c.dhcp);
        EXPECT_EQ(f->Interface()->DynamicDNS, c.client);
        EXPECT_EQ(TabShown(*f, f->tsAddress), !c.dhcp);
        EXPECT_EQ(f->cbDynamicDns->isEnabled(), c.dhcp);
        TearDown();
    }
}

TEST_F(InterfaceFramesTest, TheDynamicDnsWindowOpensFromTheFrame)
{
    Open(9);
    auto* f = Show<TfrmEthernetConfiguration, TEthernet>("out");
    // Replaces the frame's reload of the clients after the window closes. It answers with "home"
    // and "new", a list unlike the one in the window, so the box contents checked at the end can
    // only come from here.
    f->LoadDynamicDnsClients = [this](TDDNSConfigList& list) {
        for (const char* name : {"home", "new"})
            list.Add(std::make_unique<TDynDNSClient>(name));
        return true;
    };
    TMessageBoxAnswers boxes(true, true);
    // Set up before the click, because the click does not return while the modal window is open.
    QPointer<QTimer> answer = AnswerNextModal([&](QWidget* modal) {
        EXPECT_FALSE(f->bEditDynamicDns->isEnabled());
        auto* list = modal->findChild<QTreeWidget*>("vtDDNSClients");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->topLevelItemCount(), 3);
        // Row 1 is "branch", the client that is off on the appliance, so ticking it yields the one
        // State="on" command.
        list->topLevelItem(1)->setCheckState(0, Qt::Checked);
        modal->findChild<QPushButton*>("bOK")->click();
    });
    f->bEditDynamicDns->click();
    Settle();
    // The guarded pointer is null if the timer has already deleted itself, and deleting null does
    // nothing.
    delete answer.data();
    const Lines sent = ReceivedSince(mark);
    ASSERT_FALSE(sent.empty());
    // Only the last command is compared, as the window's own loading comes before it. The check
    // above makes back() valid.
    EXPECT_EQ(sent.back(), "CONFIG DDNSCLIENT SET name=\"branch\" State=\"on\"");
    EXPECT_EQ(boxes.texts, std::vector<QString>{"Send this configuration to the Firewall ?"});
    EXPECT_TRUE(f->bEditDynamicDns->isEnabled());
    EXPECT_EQ(Items(f->cbDynamicDns), (QStringList{"<none>", "home", "new"}));
    // "home" is still in the reloaded list, so the interface keeps it.
    EXPECT_EQ(f->cbDynamicDns->currentText(), "home");
    EXPECT_EQ(f->Interface()->DynamicDNS, "home");
}

TEST_F(InterfaceFramesTest, AClientThatWentAwayIsReset)
{
    Open(9);
    auto* f = Show<TfrmEthernetConfiguration, TEthernet>("out");
    // Stands in for the window and reports success, so the test goes straight to the reload, whose
    // list has no "home".
    f->EditDynamicDnsClients = [](QObject*) { return true; };
    f->LoadDynamicDnsClients = [](TDDNSConfigList& list) {
        list.Add(std::make_unique<TDynDNSClient>("other"));
        return true;
    };
    TMessageBoxAnswers boxes;
    f->bEditDynamicDns->click();
    Settle();
    EXPECT_EQ(boxes.texts,
              std::vector<QString>{"The current dynamic dns client doesn't exists anymore, the value is reset."});
    EXPECT_EQ(f->cbDynamicDns->currentIndex(), 0);
    EXPECT_EQ(f->Interface()->DynamicDNS, "");
}

// The bridge shares the DHCP question with the Ethernet frame and adds the MAC address page. Here
// the question is answered no, so "spare" and DHCP must survive.
TEST_F(InterfaceFramesTest, TheBridgeFrame)
{
    Open(9);
    auto* f = Show<TfrmBridgeConfiguration, TBridge>("br");
    EXPECT_TRUE(f->cbDHCP->isChecked());
    EXPECT_EQ(f->tsMacAddress->edMacAddress->text(), "02:00:5E:00:00:01");
    EXPECT_TRUE(f->lblNetworkDevice->isHidden());
    f->pcInterface->setCurrentWidget(f->tsParameters);
    Picture(host.get(), "bridge-parameters.png");
    {
        TMessageBoxAnswers boxes(false);
        f->cbDHCP->click();
        Settle();
        EXPECT_EQ(boxes.texts.size(), 1u);
    }
    EXPECT_TRUE(f->cbDHCP->isChecked());
    EXPECT_TRUE(f->Interface()->IsDHCP());
    EXPECT_EQ(f->Interface()->DynamicDNS, "spare");
    // Takes the place of the MAC address dialog: it is given the current address, and what it
    // returns goes into the model.
    f->tsMacAddress->EditMacAddress = [](const std::string& text) {
        EXPECT_EQ(text, "02:00:5E:00:00:01");
        return std::string("02:00:5E:AB:CD:EF");
    };
    f->tsMacAddress->bEditMac->click();
    EXPECT_EQ(static_cast<TBridge*>(f->Interface())->MacAddress, "02:00:5E:AB:CD:EF");
    f->pcInterface->setCurrentWidget(f->tsMacAddress);
    Picture(host.get(), "bridge-mac-address.png");
    f->tsMacAddress->bReinitMacAddress->click();
    EXPECT_EQ(static_cast<TBridge*>(f->Interface())->MacAddress, "");
    // An emptied MTU stands for 1500 in the model but does not pass.
    f->edMTU->clear();
    EXPECT_EQ(f->Interface()->MTU, 1500);
    TMessageBoxAnswers boxes;
    // The text of the field is checked, not the model, whose 1500 would be accepted.
    EXPECT_FALSE(f->Validate());
    EXPECT_EQ(boxes.texts, std::vector<QString>{"Incorrect MTU!"});
}

// The dialog has one field for each of the six bytes. OK accepts only a complete address and
// otherwise puts the cursor in the first field at fault, such as index 4 when the fifth is empty.
TEST_F(InterfaceFramesTest, TheMacAddressDialog)
{
    // Open is not called in this test, and Qt needs its application object before the first widget
    // is made.
    TestApp();
    const struct {
        const char* name;
        const char* start;     // the text the dialog opens on
        const char* clipboard; // pasted with Ctrl+V into the first field (none: nothing)
        bool accepted;
        int focused; // the field that has the cursor when not accepted
        const char* address;
    } cases[] = {
        {"pasted with dashes", "", "02-00-5E-AB-CD-EF", true, 0, "02:00:5E:AB:CD:EF"},
        {"opened on a lower-case address", "02:00:5e:ab:cd:1", nullptr, true, 0, "02:00:5E:AB:CD:01"},
        {"pasted text that is no address", "02:00:5E:AB:CD:EF", "hello", false, 0, "00:00:00:00:00:00"},
        {"the fifth field empty", "02:00:5E:AB::EF", nullptr, false, 4, "02:00:5E:AB:00:EF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TforMacAddress dialog;
        dialog.SetText(c.start);
        dialog.show();
        Settle();
        if (c.clipboard) {
            QApplication::clipboard()->setText(c.clipboard);
            dialog.edFields[0]->setFocus();
            // The whole text is pasted into the first field and must spread over all six. Text
            // that is no address empties them, even those filled before.
            QTest::keyClick(dialog.edFields[0], Qt::Key_V, Qt::ControlModifier);
        }
        if (std::string(c.name) == "pasted with dashes")
            Picture(&dialog, "mac-address-dialog.png");
        dialog.bOK->click();
        Settle();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(dialog.focusWidget(), dialog.edFields[size_t(c.focused)]);
        }
        // Read after a refusal as well: an empty field counts as 00, and a single digit is padded,
        // so "1" becomes "01".
        EXPECT_EQ(dialog.Address(), c.address);
    }
}

TEST_F(InterfaceFramesTest, TheVLanAndWifiFrames)
{
    Open(9);
    auto* vlan = Show<TfrmVLanConfiguration, TVLan>("voice");
    EXPECT_EQ(vlan->edTag->text(), "42");
    // The configuration names the device, Ethernet1, while the box shows the interface name,
    // "dmz".
    EXPECT_EQ(vlan->cbInterface->currentText(), "dmz");
    EXPECT_FALSE(vlan->cbInterface->isEnabled());
    EXPECT_EQ(Items(vlan->cbInterface), (QStringList{"out", "dmz", "lab", "inside"}));
    vlan->pcInterface->setCurrentWidget(vlan->tsParameters);
    Picture(host.get(), "vlan-parameters.png");
    // An MTU over 1496 warns when the field is left, and still passes.
    vlan->edMTU->setText("1500");
    {
        TMessageBoxAnswers boxes;
        // The event is sent directly, so the warning does not depend on the offscreen window
        // really having the focus. The limit leaves room for the 4 bytes a VLAN tag adds to a
        // frame of 1500.
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(vlan->edMTU, &leave);
        Settle();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"A MTU over than 1496 for a Vlan could be a problem"});
    }
    EXPECT_TRUE(vlan->Validate());
    // Both frames share the host's layout, so the first is hidden to leave the space to the
    // second.
    vlan->hide();
    auto* wifi = Show<TfrmWifiConfiguration, TWifi>("air");
    EXPECT_EQ(wifi->edWifiSSID->text(), "office");
    EXPECT_EQ(wifi->edWifiChannel->value(), 6);
    EXPECT_EQ(wifi->lblDeviceNumber->text(), "1");
    wifi->edWifiChannel->setValue(11);
    // Changing the spin box from code is enough to write the channel to the model.
    EXPECT_EQ(static_cast<TWifi*>(wifi->Interface())->Channel, 11);
    wifi->pcInterface->setCurrentWidget(wifi->tsWifi);
    Picture(host.get(), "wifi-parameters.png");
}

} // namespace
