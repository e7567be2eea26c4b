// The VLAN and bridge creation wizards on an emulated appliance: the name
// rule, the address page (the mask proposed from the address), the pages'
// checks with their messages, the VLAN's parent and bridge by the interface
// the wizard started from, the bridge's members chosen in the transfer
// lists, and the interface created on the appliance on the last page. With
// INTERFACE_PICTURES set, the pages are saved there as pictures
// (scripts/render.sh interface-frames).

#include "firewall/modules/Network/src/FInterfaceWizards.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frTransfer.h"
#include "firewall/modules/src/network/OBridge.h"
#include "firewall/modules/src/network/ODialup.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/OVLan.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZELIPEdit.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <cstdlib>
#include <functional>

namespace {

// The tests lean on details of this configuration: dmz is Ethernet1 with its own address, inside
// and voice already sit in Bridge0 (named br), and Dialup0 has dialdefault=1. Interfaces are
// looked up by Name but sent to the appliance by section identifier, so renaming or reordering
// sections changes the expected lists and commands below.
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
Address=172.16.0.1
Mask=255.255.0.0
[interface Ethernet3]
Name=inside
Bridge=Bridge0
[interface Bridge0]
Name=br
Address=10.9.0.1
Mask=255.255.255.0
[interface Vlan0]
Name=voice
Physical=Ethernet3
Tag=42
Bridge=Bridge0
[interface Loopback0]
Name=lo
[interface Dialup0]
Name=adsl
dialtype=PPPoE
dialinterface=out
dialstatus=on
dialdefault=1
)";

constexpr const char* kObjects = R"(
[host lns1]
ip=203.0.113.1
[host gw1]
ip=192.168.1.254
)";

using Lines = std::vector<std::string>;

// Each test opens a session on an emulated appliance, drives a wizard through its widgets, then
// compares both the local interface object and the commands the appliance received after Open.
class InterfaceWizardsTest : public sessiontest::ApplianceSessionTest {
protected:
    // Objects and interfaces are loaded before the mark is taken, so the commands that load them
    // do not count as sent by a wizard. The return type has to stay void because the ASSERT macros
    // return from the function without a value. The version selects the command set the wizard
    // sees.
    void Open(int version = 9)
    {
        StartApplianceAs(version, {{"network.txt", kNetwork}, {"objects.txt", kObjects}}, {}, 0x1003);
        ASSERT_TRUE(session->GetObjectList().LoadAll(true)) << Trace();
        ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(session->GetNetworkConfig())) << Trace();
        mark = Received().size();
    }
    TNetworkConfig& Config() { return session->GetNetworkConfig(); }
    // Searches the session's own configuration, so the pointer can be compared by identity with
    // what a wizard stored, such as vlan.Physical.
    TInterface* Named(const char* name) { return Config().Interfaces().FindByName(name); }
    static void Settle() { sessiontest::RunEvents(30); }
    // Does nothing unless INTERFACE_PICTURES is set, so an ordinary run writes no files. Events
    // are run first so that the grabbed picture shows the finished layout.
    static void Picture(QWidget* widget, const char* name)
    {
        if (const char* folder = std::getenv("INTERFACE_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    // Presses Next and returns the texts of the message boxes raised meanwhile; an empty list
    // means the page raised no complaint. The collector has to exist before the click, since the
    // messages appear while the click is being handled.
    static std::vector<QString> Next(TforCustomWizard& wizard)
    {
        TMessageBoxAnswers boxes;
        wizard.bNext->click();
        Settle();
        return boxes.texts;
    }

    // Number of lines the appliance had received when Open finished. ReceivedSince(mark) therefore
    // yields the wizard's own commands.
    size_t mark = 0;
};

// Walks the whole path of the VLAN wizard from an Ethernet port: name and tag, address, parent
// interface, then creation. The checks cover the local object, the command, and what the appliance
// lists afterwards.
TEST_F(InterfaceWizardsTest, TheVlanWizardCreatesAVlanOnTheChosenPort)
{
    Open();
    // The VLAN object is added to the local configuration first and the wizard fills it in;
    // nothing is sent to the appliance until the last page.
    TVLan& vlan = *Config().Interfaces().AddVLan("Vlan1");
    TforVlanWizard wizard(session.get(), Config(), Named("dmz"), vlan);
    wizard.show();
    Settle();
    EXPECT_EQ(wizard.windowTitle(), "Vlan wizard");
    EXPECT_EQ(wizard.cbInterface->currentText(), "dmz [Ethernet1]");
    // Starting from an Ethernet port fixes the parent, so the choice is preset and locked.
    EXPECT_FALSE(wizard.cbInterface->isEnabled());
    // A name in use is refused before Next; typed blanks become "_".
    QTest::keyClicks(wizard.Identity->edName, "out");
    // "out" is already the name of Ethernet0 in kNetwork.
    EXPECT_TRUE(wizard.Identity->lblExists->isVisible());
    EXPECT_FALSE(wizard.bNext->isEnabled());
    wizard.Identity->edName->clear();
    // Key events go through the field's input handling, whereas setText emits textChanged but not
    // textEdited. The blank is typed here to see it replaced.
    QTest::keyClicks(wizard.Identity->edName, "voice 2");
    EXPECT_EQ(wizard.Identity->edName->text(), "voice_2");
    EXPECT_TRUE(wizard.bNext->isEnabled());
    wizard.seTag->setValue(300);
    Picture(&wizard, "vlan-wizard-identity.png");
    EXPECT_EQ(Next(wizard), std::vector<QString>{});
    ASSERT_EQ(wizard.PageIndex(), 1);
    wizard.AddressPage->edAddress->SetIpAddress("10.5.0.1");
    EXPECT_EQ(wizard.AddressPage->edMask->GetIpAddress(), "255.0.0.0");
    Picture(&wizard, "vlan-wizard-address.png");
    Next(wizard);
    ASSERT_EQ(wizard.PageIndex(), 2);
    // Answering yes to external is what makes vlan.Protected false below.
    wizard.rbExternalYes->setChecked(true);
    Picture(&wizard, "vlan-wizard-interface.png");
    Next(wizard);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const Lines sent = ReceivedSince(mark);
    // The whole wizard may send one command. The rfind with position 0 is a starts-with test, and
    // the blank that ends the prefix keeps a longer identifier such as Vlan10 from matching.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("CONFIG NETWORK INTERFACE CREATE ifname=Vlan1 ", 0), 0u) << sent[0];
    EXPECT_EQ(vlan.Name, "voice_2");
    EXPECT_EQ(vlan.Tag, "300");
    EXPECT_FALSE(vlan.Protected);
    EXPECT_EQ(vlan.Physical, Named("dmz"));
    // dmz belongs to no bridge, so the new VLAN gets none either.
    EXPECT_EQ(vlan.Bridge, nullptr);
    EXPECT_EQ(vlan.GetAddress(), "10.5.0.1");
    // A second, empty configuration is loaded from the appliance, which proves that the VLAN
    // exists there and not merely in the local object.
    TNetworkConfig shown;
    ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(shown));
    ASSERT_NE(shown.Interfaces().FindByName("voice_2"), nullptr);
}

// Covers both ways to inherit a bridge: starting from the bridge itself, and starting from a VLAN
// that is already a member of it. Both must end with the same bridge pointer.
TEST_F(InterfaceWizardsTest, AVlanStartedFromABridgeJoinsIt)
{
    const struct {
        const char* context;
    } cases[] = {{"br"}, {"voice"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.context);
        // Each case gets a fresh appliance and configuration, so that Vlan1 can be added again.
        // TearDown at the end of the loop closes that session, and gtest calls it once more after
        // the test.
        Open();
        TVLan& vlan = *Config().Interfaces().AddVLan("Vlan1");
        TforVlanWizard wizard(session.get(), Config(), Named(c.context), vlan);
        wizard.show();
        Settle();
        wizard.Identity->edName->setText("phones");
        Next(wizard);
        // From the bridge the wizard goes from page 0 straight to page 2; from the VLAN voice it
        // still shows page 1.
        if (std::string(c.context) == "br") {
            EXPECT_EQ(wizard.PageIndex(), 2); // no address for a bridge's VLAN
        } else {
            ASSERT_EQ(wizard.PageIndex(), 1);
            // DHCP lets the page pass without a typed address, which is why the address count is 0
            // in this case as well as in the bridge case.
            wizard.AddressPage->rbDHCP->setChecked(true);
            Picture(&wizard, "vlan-wizard-dhcp.png");
            Next(wizard);
        }
        // Takes the first entry as parent. The test does not check which port that is, only the
        // bridge the VLAN joins.
        wizard.cbInterface->setCurrentIndex(0);
        Next(wizard);
        EXPECT_EQ(wizard.result(), QDialog::Accepted) << Trace();
        EXPECT_EQ(vlan.Bridge, Named("br"));
        EXPECT_EQ(vlan.Addresses.Count(), 0);
        TearDown();
    }
}

// Each case leaves one field wrong and expects one message, the page where the wizard stops, and
// no command sent.
TEST_F(InterfaceWizardsTest, EachPageChecksItsFields)
{
    // The fill function runs before the first Next and may set fields of later pages, because the
    // wizard's page widgets exist from the start.
    const struct Case {
        const char* name;
        std::function<void(TforVlanWizard&)> fill;
        int page; // where the wizard stays
        std::vector<QString> messages;
    } cases[] = {
        {"no name", [](TforVlanWizard&) {}, 0, {"Invalid name !"}},
        {"no address",
         [](TforVlanWizard& w) { w.Identity->edName->setText("phones"); }, 1, {"Invalid address!"}},
        {"no mask",
         [](TforVlanWizard& w) {
             w.Identity->edName->setText("phones");
             w.AddressPage->edAddress->SetIpAddress("10.5.0.1");
             // The mask has to be cleared after the address is set, because setting the address
             // fills in a proposed mask. In the opposite order the page would have a mask and the
             // expected message would not come.
             w.AddressPage->edMask->SetIpAddress("");
         },
         1, {"Invalid netmask!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        TVLan& vlan = *Config().Interfaces().AddVLan("Vlan1");
        TforVlanWizard wizard(session.get(), Config(), Named("dmz"), vlan);
        wizard.show();
        Settle();
        c.fill(wizard);
        std::vector<QString> messages;
        // Presses Next until a click leaves the page unchanged or the wizard closes. For "no
        // address" the first click goes from page 0 to 1, the second is refused and stays on 1,
        // and the loop ends with a single message.
        for (int before = -1; wizard.PageIndex() != before && wizard.isVisible();) {
            before = wizard.PageIndex();
            for (const QString& text : Next(wizard))
                messages.push_back(text);
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(wizard.PageIndex(), c.page);
        // A refused page must not have created anything on the appliance.
        EXPECT_EQ(ReceivedSince(mark), Lines{});
        TearDown();
    }
}

// Moves interfaces between the two lists and tries to finish with one member, then with two.
TEST_F(InterfaceWizardsTest, TheBridgeWizardNeedsTwoMembers)
{
    Open();
    TBridge& bridge = *Config().Interfaces().AddBridge("Bridge1");
    // The wizard reports the chosen members through this vector, so it has to outlive the wizard's
    // use of it. It starts empty, meaning no interface is preselected.
    std::vector<TInterface*> members;
    TforBridgeWizard wizard(session.get(), Config(), members, bridge);
    wizard.show();
    Settle();
    wizard.Identity->edName->setText("lanbridge");
    Next(wizard);
    wizard.AddressPage->edAddress->SetIpAddress("192.168.50.1");
    Next(wizard);
    ASSERT_EQ(wizard.PageIndex(), 2);
    TfrmTransfer& t = *wizard.frmTransfer;
    QStringList offered;
    for (int i = 0; i < t.lvLeft->count(); ++i)
        offered << t.lvLeft->item(i)->text();
    // Loopbacks are never offered; Ethernet ports and named VLANs are.
    EXPECT_EQ(offered, (QStringList{"out", "dmz", "lab", "inside", "voice"}));
    // The first row is current when the page opens, so both the selection and the current row are
    // put on dmz before it is moved.
    EXPECT_EQ(t.lvLeft->currentRow(), 0);
    t.lvLeft->item(1)->setSelected(true);
    t.lvLeft->setCurrentRow(1);
    t.bToTheRight->click();
    // After dmz has left, the item that follows it becomes current. The second click on the same
    // button below relies on this to move lab without a new selection.
    EXPECT_EQ(t.lvLeft->currentItem()->text(), "lab");
    EXPECT_EQ(Next(wizard), std::vector<QString>{"You must choose at least two interfaces to put in the bridge!"});
    // The result is still 0, so the refused click has not accepted the dialog.
    EXPECT_EQ(wizard.result(), 0);
    t.bToTheRight->click();
    Picture(&wizard, "bridge-wizard-interfaces.png");
    Next(wizard);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const Lines sent = ReceivedSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    // The command names members by identifier: dmz is Ethernet1 and lab is Ethernet2.
    EXPECT_NE(sent[0].find("Interfaces=Ethernet1,Ethernet2"), std::string::npos) << sent[0];
    // Members are reported in the order in which they were moved.
    EXPECT_EQ(members, (std::vector<TInterface*>{Named("dmz"), Named("lab")}));
    EXPECT_EQ(bridge.Name, "lanbridge");
    EXPECT_EQ(bridge.GetMask(), "255.255.255.0");
    // Moved back, an item is named after its interface again.
    t.lvRight->setCurrentRow(0);
    t.lvRight->item(0)->setSelected(true);
    t.bToTheLeft->click();
    // An item moved back is appended at the end of the left list and does not return to its former
    // row.
    EXPECT_EQ(t.lvLeft->item(t.lvLeft->count() - 1)->text(), "dmz");
}

// Runs one case per link type and command set, since these decide whether the gateway page appears
// and whether a route must be sent before the interface.
TEST_F(InterfaceWizardsTest, TheDialupWizardCreatesTheLink)
{
    const std::string route = "CONFIG NETWORK ROUTE ADD";
    // The type is an index into rbTypes; the stored DialType is one higher, so PPPoE at index 0
    // becomes 1 and L2TP at index 3 becomes 4.
    const struct Case {
        const char* name;
        int version;
        int type;
        std::function<void(TforDialupWizard&)> fill;
        bool gatewayPage; // the gateway page is shown before the creation
        const char* firstSent; // the first words of the first command sent
    } cases[] = {
        {"PPPoE at command set 5 finishes on the type page", 5, 0,
         [](TforDialupWizard& w) { w.cbPPPoEInterface->setCurrentIndex(1); }, false,
         "CONFIG NETWORK INTERFACE CREATE"},
        {"PPTP at command set 6 shows the gateway page", 6, 1,
         [](TforDialupWizard& w) { w.edModemIP->SetIpAddress("10.0.0.138"); }, true,
         "CONFIG NETWORK INTERFACE CREATE"},
        {"L2TP at command set 7: the route to the server first", 7, 3,
         [this](TforDialupWizard& w) {
             // The objects are looked up when fill runs, after Open has loaded them. The table
             // itself is built before the first Open, so looking them up there would be too early.
             w.bLNS->SetObject(session->GetObjectList().FindObjectOfKinds("lns1", KindSet({fwoHOST})));
             w.bRouter->SetObject(session->GetObjectList().FindObjectOfKinds("gw1", KindSet({fwoHOST})));
             w.edSecret->setText("tunnel-secret");
         },
         true, "CONFIG NETWORK ROUTE ADD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.version);
        TDialup& dialup = *Config().Interfaces().AddDialup("Dialup1");
        TforDialupWizard wizard(session.get(), Config(), dialup);
        wizard.show();
        Settle();
        // isHidden is used because the type page is not showing yet, so isVisible would be false
        // for its buttons in any case. With versions 5 to 7 the button must not be hidden.
        EXPECT_EQ(wizard.rbTypes[3]->isHidden(), c.version < 5);
        QTest::keyClicks(wizard.Identity->edName, "backup link");
        wizard.edLogin->setText("user1");
        wizard.edPassword->setText("Pass1");
        wizard.edConfirm->setText("Pass2");
        EXPECT_FALSE(wizard.bNext->isEnabled()); // the confirmation differs
        wizard.edConfirm->setText("Pass1");
        EXPECT_TRUE(wizard.bNext->isEnabled());
        EXPECT_EQ(Next(wizard), std::vector<QString>{});
        ASSERT_EQ(wizard.PageIndex(), 1);
        wizard.rbTypes[c.type]->setChecked(true);
        c.fill(wizard);
        if (c.type == 3)
            Picture(&wizard, "dialup-wizard-l2tp.png");
        EXPECT_EQ(Next(wizard), std::vector<QString>{});
        // Without a gateway page the second Next creates the link and closes the wizard, so its
        // visibility tells the two flows apart.
        EXPECT_EQ(wizard.isVisible(), c.gatewayPage);
        if (c.gatewayPage) {
            // While the gateway page is pending, nothing may have been sent.
            EXPECT_EQ(ReceivedSince(mark), Lines{});
            wizard.rbGatewayBackup->setChecked(true);
            Next(wizard);
        }
        EXPECT_EQ(wizard.result(), QDialog::Accepted) << Trace();
        const Lines sent = ReceivedSince(mark);
        ASSERT_FALSE(sent.empty());
        // For L2TP the first command is the route and the last is the interface. For the other
        // types the first command already creates the interface.
        EXPECT_EQ(sent.front().rfind(c.firstSent, 0), 0u) << sent.front();
        EXPECT_EQ(sent.back().rfind("CONFIG NETWORK INTERFACE CREATE ifname=Dialup1 ", 0), 0u) << sent.back();
        EXPECT_EQ(dialup.Name, "backup_link");
        EXPECT_EQ(dialup.DialStatus, "on");
        EXPECT_EQ(dialup.DialType, c.type + 1);
        // Another dial-up holds the default route already.
        EXPECT_FALSE(dialup.DialDefault);
        // The backup choice adds the link as a gateway but not as the main one. The PPPoE case had
        // no gateway page, so both answers are false.
        EXPECT_EQ(wizard.AddAsGateway(), c.gatewayPage);
        EXPECT_FALSE(wizard.AsMainGateway());
        TearDown();
    }
}

// The dial-up counterpart of EachPageChecksItsFields. The cases are ordered by how far they get:
// each fills in what earlier checks want, so that the field under test is the first to be refused.
TEST_F(InterfaceWizardsTest, TheDialupWizardChecksItsPages)
{
    const struct Case {
        const char* name;
        std::function<void(TforDialupWizard&)> fill;
        int page;
        std::vector<QString> messages;
    } cases[] = {
        {"no login", [](TforDialupWizard& w) { w.Identity->edName->setText("link"); }, 0, {"Empty login!"}},
        {"no password",
         [](TforDialupWizard& w) {
             w.Identity->edName->setText("link");
             w.edLogin->setText("user1");
         },
         0, {"Empty password"}},
        {"a tab in the password",
         [](TforDialupWizard& w) {
             w.Identity->edName->setText("link");
             w.edLogin->setText("user1");
             // The confirmation repeats the same text, because differing passwords disable Next
             // and the check for the tab would not be reached.
             w.edPassword->setText("a\tb");
             w.edConfirm->setText("a\tb");
         },
         0, {"Char \t is not allowed in password!"}},
        {"L2TP without a server",
         [](TforDialupWizard& w) {
             w.Identity->edName->setText("link");
             w.edLogin->setText("user1");
             w.edPassword->setText("pw");
             w.edConfirm->setText("pw");
             w.rbTypes[3]->setChecked(true);
         },
         1, {"LNS server is empty"}},
        {"a challenge without its secret at command set 6",
         [this](TforDialupWizard& w) {
             w.Identity->edName->setText("link");
             w.edLogin->setText("user1");
             w.edPassword->setText("pw");
             w.edConfirm->setText("pw");
             w.rbTypes[3]->setChecked(true);
             // Server and router are filled in so that their own checks pass and the missing
             // secret is what remains to be reported.
             w.bLNS->SetObject(session->GetObjectList().FindObjectOfKinds("lns1", KindSet({fwoHOST})));
             w.bRouter->SetObject(session->GetObjectList().FindObjectOfKinds("gw1", KindSet({fwoHOST})));
             w.cbChallengeAuth->setChecked(true);
         },
         1, {"Tunnel secret is empty"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(6);
        TDialup& dialup = *Config().Interfaces().AddDialup("Dialup1");
        TforDialupWizard wizard(session.get(), Config(), dialup);
        wizard.show();
        Settle();
        c.fill(wizard);
        std::vector<QString> messages;
        // Stops at the first click that leaves the page unchanged, so a case collects the messages
        // of one refusal and does not repeat them.
        for (int before = -1; wizard.PageIndex() != before && wizard.isVisible();) {
            before = wizard.PageIndex();
            for (const QString& text : Next(wizard))
                messages.push_back(text);
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(wizard.PageIndex(), c.page);
        EXPECT_EQ(ReceivedSince(mark), Lines{});
        TearDown();
    }
}

} // namespace
