// The network configuration window on an emulated appliance: what opening
// drops, each interface committed as the user leaves it, the tree, Cancel
// dropping what was committed, OK activating (with the intrusion-prevention
// settings the dial-ups need), the VLAN limit told about pending changes, a
// second click ignored while a command runs, and the nodes dragged in and
// out of bridges. With
// INTERFACE_PICTURES set, the window is saved there as a picture
// (scripts/render.sh interface-frames).

#include "firewall/modules/Network/src/FAdvanced.h"
#include "firewall/modules/Network/src/FInterfaceAddress.h"
#include "firewall/modules/Network/src/FInterfaceWizards.h"
#include "firewall/modules/Network/src/FNetworkConfiguration.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frInterfaceConfiguration.h"
#include "firewall/modules/Network/src/frLanConfiguration.h"
#include "firewall/modules/Network/src/frNetworkConfiguration.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZELIPEdit.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include "commonlib/MessageTable.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs the network configuration window against an emulated appliance and checks it from several
// sides: the command lines the appliance received, the configuration held by the session, the
// widgets, and what a fresh load from the appliance says. Open starts the appliance from the texts
// below, then loads and shows the window; Close undoes both, so one test can go through a table of
// cases, each on a new appliance. The tests find interfaces in the session's configuration and
// often edit them there, then move the selection, because leaving an interface is what commits it.
// The shared mark separates the lines a step caused from the earlier ones, so it has to be set
// just before that step.
constexpr const char* kNetwork = R"(
[interface Ethernet0]
Name=out
Address=127.0.0.1
Mask=255.0.0.0
Comment=uplink
[interface Ethernet1]
Name=dmz
Address=10.0.0.1
Mask=255.0.0.0
[interface Ethernet2]
Name=inside
Bridge=Bridge0
[interface Ethernet3]
Name=lab
Bridge=Bridge0
[interface Bridge0]
Name=br
Address=10.9.0.1
Mask=255.255.255.0
[interface Vlan0]
Name=voice
Physical=Ethernet1
Tag=42
[interface Vlan1]
Name=cams
Physical=Ethernet2
Tag=43
Bridge=Bridge0
[interface Loopback0]
Name=lo
[interface Dialup0]
Name=adsl
dialtype=PPPoE
dialinterface=out
dialstatus=on
State=on
[limits vlan]
ModelLimit=64
CurrentMax=32
NextMax=48
Step=16
)";

// The intrusion-prevention settings: no MSS limit, no load balancing.
constexpr const char* kZel = R"(
[profile 00]
name=default
[profile 01]
name=servers
[group 00 Connection]
MSSLimit=0
Connlb=0
[group 01 Connection]
MSSLimit=0
Connlb=0
[group * Host]
Hostlb=0
PortScanRate=8
)";

// A second active dial-up.
constexpr const char* kSecondDialup = R"(
[interface Dialup1]
Name=cable
dialtype=PPTP
dialstatus=on
State=on
)";

using Lines = std::vector<std::string>;
// The line that makes the appliance drop pending changes. "CONFIG NETWORK ACTIVATE" is a prefix of
// it, so a search for lines starting with the activation finds this one too.
const std::string kCancel = "CONFIG NETWORK ACTIVATE CANCEL";

class NetworkWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    // The level carries the rights: 0x1003 has both, 0x0003 lacks the network right and 0x1002
    // lacks the modify right. The text in more is appended to the network description, so it must
    // start its own section; refusals lists commands the appliance turns down.
    void Open(int version = 9, uint32_t level = 0x1003, const std::vector<appliance::Fault>& faults = {},
              const std::string& more = {}, const std::string& refusals = {})
    {
        StartApplianceAs(version, {{"network.txt", kNetwork + more}, {"zel.txt", kZel}, {"refusals.txt", refusals}}, {},
                         level,
                         [&](appliance::Config& c) { c.faults = faults; });
        window = std::make_unique<TforNetworkConfiguration>(session.get());
        ASSERT_TRUE(window->Load()) << Trace();
        window->show();
        Settle();
        // Set after the window has settled, so the lines sent while opening, the cancel among
        // them, do not count as changes.
        mark = Received().size();
    }
    void Close()
    {
        // The window was built on the session's raw pointer, so it goes before the session is torn
        // down. googletest calls TearDown once more when the test ends, so TearDown has to bear a
        // repeated call.
        window.reset();
        TearDown();
    }
    TfrmNetworkConfiguration& Frame() const { return *window->frmNetworkConfiguration; }
    // Dereferences the search result, so the interface must exist under its present name. Tests
    // that expect an interface to be gone call FindByName and compare with null; those that rename
    // one keep a pointer taken beforehand.
    TInterface& Named(const char* name) const { return *session->GetNetworkConfig().Interfaces().FindByName(name); }
    static void Settle() { sessiontest::RunEvents(30); }
    static void Picture(QWidget* widget, const char* name)
    {
        // Without the variable this does nothing. With it, the folder must already exist, since
        // saving a picture does not create it and the assertion would fail.
        if (const char* folder = std::getenv("INTERFACE_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    // The lines received since mark but the interface checks of a selection.
    Lines Changes()
    {
        Lines lines;
        // rfind with position 0 can only match at the start of the line, which makes it a prefix
        // test. The check lines come from merely selecting an interface and would upset the exact
        // comparisons.
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG NETWORK INTERFACE CHECK", 0) != 0)
                lines.push_back(line);
        return lines;
    }
    // What the appliance's interface show says of the interface: its
    // comment, or the name of its bridge.
    std::string OnAppliance(const char* name, bool bridge = false)
    {
        // Loads into a separate configuration, so the answer shows what the appliance stored and
        // not what the window holds in memory. The load talks to the appliance itself, so read
        // Changes before calling this.
        TNetworkConfig fresh;
        EXPECT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(fresh)) << Trace();
        const TInterface* item = fresh.Interfaces().FindByName(name);
        // A marker of its own keeps an absent interface apart from one with an empty comment or
        // without a bridge, which both give an empty string.
        if (!item)
            return "(missing)";
        const TInterface* of = TInterfaces::GetBridgeOf(item);
        return bridge ? (of ? of->Name : "") : item->Comment;
    }
    std::string CommentOnAppliance(const char* name) { return OnAppliance(name); }
    std::string ParentText(const char* name) const
    {
        // Nodes are matched by the interface pointer kept in their user data, as the visible text
        // can carry a suffix: the node of "out" reads "out [1]". A top-level node gives an empty
        // string, an interface without a node "(no node)".
        for (QTreeWidgetItemIterator it(Frame().TreeInterfaces); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).value<void*>() == &Named(name))
                return (*it)->parent() ? (*it)->parent()->text(0).toStdString() : "";
        return "(no node)";
    }
    // Finds the node by the same pointer match, and gives null when the interface has none. The
    // pointers do not outlive the window, so look them up again after each Open.
    QTreeWidgetItem* NodeNamed(const char* name) const
    {
        for (QTreeWidgetItemIterator it(Frame().TreeInterfaces); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).value<void*>() == &Named(name))
                return *it;
        return nullptr;
    }
    // The address dialog of an interface leaving its bridge answered with DHCP.
    static void AnswerAddressWithDhcp()
    {
        // Must be called before the action that opens the dialog: a modal dialog holds the caller
        // until it is closed, so no later line of the test could answer it.
        AnswerNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TforInterfaceAddress*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->rbDHCP->setChecked(true);
            dialog->bOK->click();
        });
    }

    std::unique_ptr<TforNetworkConfiguration> window;
    // The number of lines received when the observed step began. Tests move it forward after their
    // preparations.
    size_t mark = 0;
};

TEST_F(NetworkWindowTest, OpeningDropsPendingChangesOnlyWithBothRights)
{
    // Both rights are needed to drop pending changes: with either one missing, opening must leave
    // them alone, as the user could not have made or activated them here.
    const struct {
        const char* name;
        uint32_t level;
        bool cancelSent;
        bool okEnabled;
    } cases[] = {
        {"modify and network", 0x1003, true, true},
        {"modify only", 0x0003, false, false},
        {"network only", 0x1002, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9, c.level);
        EXPECT_EQ(ReceivedStartingWith(kCancel), c.cancelSent ? Lines{kCancel} : Lines{});
        // The modify right is the lowest bit of the level. For "network only", 0x1002 & 1 is 0, so
        // OK is expected disabled although the table says true; only the first case has it
        // enabled.
        EXPECT_EQ(window->bOK->isEnabled(), c.okEnabled && (c.level & 1));
        EXPECT_EQ(Frame().bAdd->isEnabled(), c.cancelSent);
        Close();
    }
}

TEST_F(NetworkWindowTest, TheTreeShowsBridgesWithMembersThenPortsVlansAndDialups)
{
    Open();
    Lines shown;
    for (QTreeWidgetItemIterator it(Frame().TreeInterfaces); *it; ++it) {
        std::string indent;
        // Two spaces for each ancestor, so the flat list of strings also proves the nesting.
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            indent += "  ";
        shown.push_back(indent + (*it)->text(0).toStdString());
    }
    // The number in brackets is that of the port, counted from one: Ethernet2 gives "inside [3]".
    // A VLAN shows the number of its physical interface and not its tag, so "voice" with tag 42 on
    // Ethernet1 reads [2]. "cams" stands under its bridge, not under its port, and the loopback
    // has no node.
    EXPECT_EQ(shown, (Lines{"br", "  inside [3]", "  lab [4]", "  cams [3]", "out [1]", "dmz [2]", "  voice [2]",
                            "adsl"}));
    // Nothing has been selected by the test yet, so this is the selection made at opening, the
    // first node of the tree.
    EXPECT_EQ(Frame().lblTitle->text(), " br");
    Frame().Select(&Named("dmz"));
    EXPECT_EQ(Frame().miAddVlan->text(), "vlan on dmz");
    EXPECT_FALSE(Frame().bRemove->isVisible());
    // With a VLAN selected the menu still offers its physical interface, so a new VLAN is never
    // proposed on top of another one.
    Frame().Select(&Named("voice"));
    EXPECT_EQ(Frame().miAddVlan->text(), "vlan on dmz");
    EXPECT_TRUE(Frame().bRemove->isVisible());
    Picture(window.get(), "network-window.png");
    Close();
}

TEST_F(NetworkWindowTest, LeavingAnInterfaceCommitsWhatChanged)
{
    // Covers the three outcomes of leaving: nothing to send, an update sent, and a change put
    // back. An empty name keeps the selection where it is, while a missing right lets the user
    // leave; in both the old values return and nothing is sent.
    const struct Case {
        const char* name;
        uint32_t level;
        std::function<void(TInterface&)> edit;
        std::vector<std::string> sentPrefixes;
        bool leftIt;
        const char* nameAfter;
        const char* commentAfter;
    } cases[] = {
        {"nothing changed", 0x1003, [](TInterface&) {}, {}, true, "out", "uplink"},
        {"the comment", 0x1003, [](TInterface& i) { i.Comment = "fibre"; },
         {"CONFIG NETWORK INTERFACE UPDATE ifname=out "}, true, "out", "fibre"},
        {"the name", 0x1003, [](TInterface& i) { i.Name = "wan"; },
         {"CONFIG NETWORK INTERFACE UPDATE ifname=out "}, true, "wan", "uplink"},
        {"the name emptied", 0x1003, [](TInterface& i) { i.Name.clear(); }, {}, false, "out", "uplink"},
        {"without the network right", 0x0003, [](TInterface& i) { i.Comment = "fibre"; }, {}, true, "out", "uplink"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9, c.level);
        // The pointer is kept because the name may change: after the rename to "wan", a search for
        // "out" would find nothing.
        TInterface* out = &Named("out");
        ASSERT_TRUE(Frame().Select(out));
        mark = Received().size();
        c.edit(*out);
        const bool left = Frame().Select(&Named("dmz"));
        EXPECT_EQ(left, c.leftIt);
        const Lines sent = Changes();
        ASSERT_EQ(sent.size(), c.sentPrefixes.size()) << Trace();
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].rfind(c.sentPrefixes[i], 0), 0u) << sent[i];
        EXPECT_EQ(out->Name, c.nameAfter);
        EXPECT_EQ(out->Comment, c.commentAfter);
        // The window counts as changed only once a commit has reached the appliance. An edit that
        // was put back leaves it unchanged, so Cancel and OK have nothing to deal with.
        EXPECT_EQ(Frame().Changed(), !c.sentPrefixes.empty());
        Close();
    }
}

// The appliance's 8-bit text is Windows-1252: a comment with "é" (0xE9) and
// "€" (0x80) shows as such in the interface frame and is kept as the same
// bytes, and what the user types there is stored in Windows-1252 too (the
// command line itself travels in UTF-8).
TEST_F(NetworkWindowTest, TheAppliancesEightBitTextShowsAndGoesBackUnchanged)
{
    // The bytes are written as escapes so that the encoding of the source file plays no part. The
    // space after \xE9 also ends that escape.
    const std::string cafe = "Caf\xE9 \x80";
    const struct Case {
        const char* name;
        std::function<void(TfrmInterfaceConfiguration&)> edit;
        std::string sent;   // the update's arguments
        const char* nameAfter;
        std::string stored; // the comment the appliance then shows
    } cases[] = {
        {"the comment kept while the name changes", [](TfrmInterfaceConfiguration& f) { f.edName->setText("shop2"); },
         "Name=\"shop2\"", "shop2", cafe},
        {"a comment typed", [](TfrmInterfaceConfiguration& f) { f.edDescription->setText(u"Th\u00E9 \u20AC"_s); },
         "Comment=\"Th\xC3\xA9 \xE2\x82\xAC\"", "shop", "Th\xE9 \x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9, 0x1003, {},
             "[interface Ethernet4]\nName=shop\nAddress=10.1.0.1\nMask=255.255.0.0\nComment=" + cafe + "\n");
        ASSERT_TRUE(Frame().Select(&Named("shop")));
        Settle();
        TfrmInterfaceConfiguration* shown = nullptr;
        // The window may hold several frames of this class, so the one wanted is the visible one
        // that shows this very interface.
        for (auto* frame : Frame().findChildren<TfrmInterfaceConfiguration*>())
            if (frame->isVisible() && frame->Interface() == &Named("shop"))
                shown = frame;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->edDescription->text(), u"Caf\u00E9 \u20AC"_s);
        mark = Received().size();
        c.edit(*shown);
        ASSERT_TRUE(Frame().Select(&Named("dmz")));
        // The whole line is compared, which proves that the update carries just the changed field:
        // renaming does not resend the comment, so its bytes cannot be altered on the way.
        EXPECT_EQ(Changes(), Lines{"CONFIG NETWORK INTERFACE UPDATE ifname=shop " + c.sent}) << Trace();
        EXPECT_EQ(CommentOnAppliance(c.nameAfter), c.stored);
        Close();
    }
}

TEST_F(NetworkWindowTest, TheInterfaceUpdateGoesBeforeItsAddressesAndARefusalStopsThem)
{
    // The order matters because of the rename: the update still addresses "dmz", while the address
    // line already uses "srv", a name the appliance knows only once the update is accepted. After
    // a refusal no address line may follow, and the user stays on the interface.
    const struct Case {
        const char* name;
        const char* comment;
        const char* refusals;
        Lines sentPrefixes;
        bool leftIt;
        const char* nameOnAppliance;
        bool dhcpOnAppliance;
    } cases[] = {
        {"taken", "servers",
         "",
         {"CONFIG NETWORK INTERFACE UPDATE ifname=dmz ", "CONFIG NETWORK INTERFACE ADDRESS ADD ifname=srv address=DHCP "},
         true, "srv", true},
        {"update refused", "servers",
         "[refuse update]\nwords=CONFIG NETWORK INTERFACE UPDATE\n",
         {"CONFIG NETWORK INTERFACE UPDATE ifname=dmz "},
         false, "dmz", false},
        {"a value that cannot travel", "say \"hi\"", "", {}, false, "dmz", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9, 0x1003, {}, {}, c.refusals);
        TInterface* dmz = &Named("dmz");
        ASSERT_TRUE(Frame().Select(dmz));
        mark = Received().size();
        ui.messages.clear();
        dmz->Name = "srv";
        // A double quote cannot be carried inside a quoted argument, so the third case stops
        // before anything is sent, the valid new name included.
        dmz->Comment = c.comment;
        TAddress dhcp;
        dhcp.DHCP = true;
        dhcp.DHCPLeaseTime = 600;
        dmz->Addresses.Clear();
        dmz->Addresses.Add()->Assign(dhcp);
        Frame().frmEthernet->ShowInterface(); // the frame shows what was edited
        EXPECT_EQ(Frame().Select(&Named("out")), c.leftIt);
        const Lines sent = Changes();
        ASSERT_EQ(sent.size(), c.sentPrefixes.size()) << Trace();
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].rfind(c.sentPrefixes[i], 0), 0u) << sent[i];
        // Only the value that cannot travel ends with no line sent. The refusal then comes from
        // the window itself, as one message that starts with the name of the field.
        if (sent.empty()) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text.rfind("Comment: ", 0), 0u) << ui.messages[0].text;
        }
        TNetworkConfig fresh;
        ASSERT_TRUE(TNetworkCmd(session.get()).LoadInterfaces(fresh)) << Trace();
        // Searched by identifier, as the name on the appliance is either "srv" or "dmz" depending
        // on the case.
        const TInterface* onAppliance = fresh.Interfaces().FindByIdentifier("Ethernet1");
        ASSERT_NE(onAppliance, nullptr);
        EXPECT_EQ(onAppliance->Name, c.nameOnAppliance);
        EXPECT_EQ(onAppliance->IsDHCP(), c.dhcpOnAppliance);
        if (!c.leftIt)
            Picture(window.get(), "network-window-kept.png");
        Close();
    }
}

TEST_F(NetworkWindowTest, CancelAfterChangesMakesTheApplianceDropThem)
{
    Open();
    Frame().Select(&Named("out"));
    Named("out").Comment = "fibre";
    // Moving to another interface commits the comment, so the appliance now has a pending change
    // for Cancel to drop.
    Frame().Select(&Named("dmz"));
    ASSERT_EQ(CommentOnAppliance("out"), "fibre") << Trace();
    mark = Received().size();
    // Without this the click would first ask the user to confirm.
    window->DisableCancelConfirmation();
    window->bCancel->click();
    Settle();
    // The search covers the whole session, so the cancel sent at opening is counted as well.
    EXPECT_EQ(ReceivedStartingWith(kCancel).size(), 2u); // at opening and now
    EXPECT_EQ(CommentOnAppliance("out"), "uplink");
    Close();
}

TEST_F(NetworkWindowTest, OkActivatesOnlyWhatWasCommitted)
{
    // With nothing committed, OK closes without a question or an activation. Declining the
    // activation must keep the window open, so that the pending changes are not lost from view.
    const struct Case {
        const char* name;
        std::function<void(TNetworkConfig&)> edit;
        std::vector<bool> answers;
        Lines activation;
        bool closed;
    } cases[] = {
        {"nothing changed", [](TNetworkConfig&) {}, {}, {}, true},
        {"a comment, activation confirmed", [](TNetworkConfig& n) { n.Interfaces().FindByName("dmz")->Comment = "x"; },
         {true}, {"CONFIG NETWORK ACTIVATE"}, true},
        {"a comment, activation refused", [](TNetworkConfig& n) { n.Interfaces().FindByName("dmz")->Comment = "x"; },
         {false}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Frame().Select(&Named("dmz"));
        // The edit is made while "dmz" is still selected, so the click on OK has to commit it
        // before it can ask about the activation.
        c.edit(session->GetNetworkConfig());
        mark = Received().size();
        TMessageBoxAnswers boxes;
        boxes.script = c.answers;
        window->bOK->click();
        Settle();
        Lines activation;
        // The prefix also matches the cancel line, so the empty expectation of the refused case
        // proves that nothing was dropped either.
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG NETWORK ACTIVATE", 0) == 0)
                activation.push_back(line);
        EXPECT_EQ(activation, c.activation);
        EXPECT_EQ(!window->isVisible(), c.closed);
        Close();
    }
}

TEST_F(NetworkWindowTest, MovingTheConnectedAddressAsksAndClosesRightAfterActivation)
{
    Open();
    Frame().Select(&Named("out"));
    Frame().frmEthernet->AcceptCell(0, TfrmInterfaceConfiguration::colAddress, "192.168.50.1");
    ASSERT_EQ(Named("out").GetAddress(), "192.168.50.1") << Trace();
    Frame().Select(&Named("dmz"));
    mark = Received().size();
    TMessageBoxAnswers boxes;
    window->bOK->click();
    Settle();
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.front(), "The connection will be cut, do you want to continue?");
    // The cancel sent at opening starts with the same words, so only the last match is looked at:
    // it must be the bare activation, with no cancel after it.
    EXPECT_EQ(ReceivedStartingWith("CONFIG NETWORK ACTIVATE").back(), "CONFIG NETWORK ACTIVATE") << Trace();
    EXPECT_FALSE(window->isVisible());
    Close();
}

TEST_F(NetworkWindowTest, TheLimitDialogIsToldOfCommittedChanges)
{
    const struct {
        bool changed;
        bool toldDiscarded;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        Open(7);
        if (c.changed) {
            Frame().Select(&Named("out"));
            Named("out").Comment = "fibre";
            Frame().Select(&Named("dmz"));
        }
        TMessageBoxAnswers boxes(false, true);
        // The answer is prepared before the click on the button, which returns only when the limit
        // dialog has closed. Cancel is clicked after OK so that the dialog ends even if OK left it
        // open.
        AnswerNextModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TforAdvanced*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->tbVLAN->setValue(40);
            dialog->bOK->click();
            dialog->bCancel->click();
        });
        window->bAdvanced->click();
        Settle();
        ASSERT_EQ(boxes.texts.size(), 1u);
        // The box appears in both cases; only its text differs. The warning about discarded
        // changes must show up only when something was committed.
        EXPECT_EQ(boxes.texts.front().contains("will be discarded"), c.toldDiscarded);
        EXPECT_TRUE(window->isVisible());
        Close();
    }
}

TEST_F(NetworkWindowTest, ASecondClickWhileTheApplianceAnswersIsIgnored)
{
    // The delayed answer to the removal keeps the first click waiting long enough for a second one
    // to arrive.
    Open(9, 0x1003, {appliance::Fault{"CONFIG NETWORK INTERFACE REMOVE*", appliance::FaultKind::Delay, 400}});
    Frame().Select(&Named("voice"));
    TMessageBoxAnswers boxes;
    // Fires after 150 ms, within the 400 ms delay, from the local event loop in which the first
    // click waits. It must be started first, since the direct click returns only when the removal
    // is over.
    QTimer::singleShot(150, Frame().bRemove, [this] { Frame().bRemove->click(); });
    Frame().bRemove->click();
    Settle();
    EXPECT_EQ(ReceivedStartingWith("CONFIG NETWORK INTERFACE REMOVE"), Lines{"CONFIG NETWORK INTERFACE REMOVE ifname=voice"});
    // One question and one command prove that the second click was ignored altogether, not merely
    // that its command was held back.
    EXPECT_EQ(boxes.texts, std::vector<QString>{"Do you want to delete this vlan?"});
    EXPECT_EQ(session->GetNetworkConfig().Interfaces().FindByName("voice"), nullptr);
    Close();
}

TEST_F(NetworkWindowTest, ANewPrincipalDialupBecomesAGatewayAfterTheActivation)
{
    Open(7);
    AnswerNextModal([](QWidget* modal) {
        auto* wizard = qobject_cast<TforDialupWizard*>(modal);
        ASSERT_NE(wizard, nullptr);
        // Catches the message boxes raised within the wizard. The list must still be empty at the
        // end, which shows that each page accepted its values.
        TMessageBoxAnswers boxes(true, true);
        wizard->Identity->edName->setText("link");
        wizard->edLogin->setText("user1");
        wizard->edPassword->setText("Pass1");
        wizard->edConfirm->setText("Pass1");
        wizard->bNext->click();
        wizard->rbTypes[1]->setChecked(true);
        wizard->edModemIP->SetIpAddress("10.0.0.138");
        wizard->bNext->click();
        wizard->rbGatewayMain->setChecked(true);
        wizard->bNext->click();
        EXPECT_EQ(boxes.texts, std::vector<QString>{});
    });
    Frame().miAddDialup->trigger();
    Settle();
    ASSERT_NE(session->GetNetworkConfig().Interfaces().FindByName("link"), nullptr) << Trace();
    EXPECT_EQ(Frame().Selected()->Name, "link");
    mark = Received().size();
    TMessageBoxAnswers boxes;
    window->bOK->click();
    Settle();
    Lines activation;
    // Keeps the activations and the added gateways, cut before " type=". When a line has no such
    // argument, find gives npos and substr returns the line whole.
    for (const std::string& line : Changes())
        if (line.rfind("CONFIG NETWORK", 0) == 0 &&
            (line.find("ACTIVATE") != std::string::npos || line.find("GATEWAY ADD") != std::string::npos))
            activation.push_back(line.substr(0, line.find(" type=")));
    // The order is the point of the test: the gateway refers to the peer object of the new
    // dial-up, "Firewall_link_peer" for "link", so it is added after the network activation and
    // then activated by a line of its own.
    ASSERT_EQ(activation.size(), 3u) << Trace();
    EXPECT_EQ(activation[0], "CONFIG NETWORK ACTIVATE");
    EXPECT_EQ(activation[1].rfind("CONFIG NETWORK GATEWAY ADD", 0), 0u);
    EXPECT_NE(activation[1].find("Firewall_link_peer"), std::string::npos) << activation[1];
    EXPECT_EQ(activation[2], "CONFIG NETWORK GATEWAY ACTIVATE");
    EXPECT_NE(session->GetNetworkConfig().Routing.Gateways.Principal.FindByHost("Firewall_link_peer"), nullptr);
    EXPECT_FALSE(window->isVisible());
    Close();
}

TEST_F(NetworkWindowTest, RemovingABridgeDetachesItsMembersToDhcpFirst)
{
    Open();
    Frame().Select(&Named("br"));
    mark = Received().size();
    TMessageBoxAnswers boxes;
    Frame().bRemove->click();
    Settle();
    EXPECT_EQ(session->GetNetworkConfig().Interfaces().FindByName("br"), nullptr) << Trace();
    // Two Ethernets and a VLAN, so both kinds of member are covered. Each ends up outside any
    // bridge, switched off and on DHCP with a lease time of 3600, because a member had no address
    // of its own to fall back on.
    for (const char* member : {"inside", "lab", "cams"}) {
        SCOPED_TRACE(member);
        const TInterface& item = Named(member);
        EXPECT_EQ(TInterfaces::GetBridgeOf(&item), nullptr);
        EXPECT_TRUE(item.IsDHCP());
        EXPECT_EQ(item.GetDHCPLeaseTime(), 3600);
        EXPECT_FALSE(item.State);
    }
    const Lines sent = Changes();
    ASSERT_FALSE(sent.empty());
    // The removal must come last, when the members have already been taken out of the bridge.
    EXPECT_EQ(sent.back(), "CONFIG NETWORK INTERFACE REMOVE ifname=br");
    Close();
}

TEST_F(NetworkWindowTest, DroppingANodeMovesItsInterfaceInOrOutOfABridge)
{
    // A drop on a member counts as a drop on its bridge: "voice" put on "cams" joins "br". Leaving
    // a bridge asks for an address, joining one does not. An Ethernet that leaves becomes a
    // top-level node even when dropped beside another, whereas the VLAN "cams" goes under the
    // Ethernet it was dropped on.
    const struct Case {
        const char* name;
        const char* dragged;
        const char* target; // null: outside any node
        TDropPlace place;
        bool asksAddress; // leaving its bridge
        const char* bridgeAfter;
        const char* parentAfter;
    } cases[] = {
        {"a VLAN on a VLAN of another bridge", "voice", "cams", TDropPlace::On, false, "br", "br"},
        {"an Ethernet on a bridge", "dmz", "br", TDropPlace::On, false, "br", "br"},
        {"a member outside any node", "lab", nullptr, TDropPlace::None, true, "", ""},
        {"a member on an Ethernet outside bridges", "inside", "dmz", TDropPlace::Below, true, "", ""},
        {"a bridged VLAN on an Ethernet", "cams", "out", TDropPlace::On, true, "", "out [1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        QTreeWidgetItem* dragged = NodeNamed(c.dragged);
        QTreeWidgetItem* target = c.target ? NodeNamed(c.target) : nullptr;
        ASSERT_TRUE(Frame().CanDrop(dragged, target));
        // Prepared only where a dialog is expected, so that no answer is left waiting for a later
        // one.
        if (c.asksAddress)
            AnswerAddressWithDhcp();
        Frame().Drop(dragged, target, c.place);
        Settle();
        const TInterface* bridge = TInterfaces::GetBridgeOf(&Named(c.dragged));
        EXPECT_EQ(bridge ? bridge->Name : "", c.bridgeAfter);
        EXPECT_EQ(ParentText(c.dragged), c.parentAfter);
        // The session's configuration was checked above; this proves that the move was also sent
        // and stored.
        EXPECT_EQ(OnAppliance(c.dragged, true), c.bridgeAfter) << Trace();
        EXPECT_EQ(Frame().Selected(), &Named(c.dragged));
        EXPECT_TRUE(Frame().Changed());
        Close();
    }
}

TEST_F(NetworkWindowTest, DropsAreRefusedOnTheWrongKindOrWithoutTheRight)
{
    Open(9, 0x0003);
    // The same drop is allowed in the test above with full rights, so the refusal here comes from
    // the missing network right alone.
    EXPECT_FALSE(Frame().CanDrop(NodeNamed("dmz"), NodeNamed("br")));
    Close();
    Open();
    // Refused with full rights: a dial-up on an Ethernet, an Ethernet on a VLAN that is in no
    // bridge, and a node on itself. A bridge may still be dropped outside any node.
    EXPECT_FALSE(Frame().CanDrop(NodeNamed("adsl"), NodeNamed("out")));
    EXPECT_FALSE(Frame().CanDrop(NodeNamed("out"), NodeNamed("voice")));
    EXPECT_FALSE(Frame().CanDrop(NodeNamed("out"), NodeNamed("out")));
    EXPECT_TRUE(Frame().CanDrop(NodeNamed("br"), nullptr));
    Close();
}

TEST_F(NetworkWindowTest, UnlinkTakesTheSelectedMemberOutOfItsBridge)
{
    Open();
    // Unlinking is offered for any member of a bridge, but the detach button only for the
    // Ethernet. Removal is the reverse: a VLAN or a bridge can be deleted, a physical port cannot.
    const struct {
        const char* name;
        bool detach;
        bool unlink;
        bool remove;
    } shown[] = {{"inside", true, true, false}, {"cams", false, true, true}, {"out", false, false, false},
                 {"br", false, false, true}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Frame().Select(&Named(c.name)));
        EXPECT_EQ(Frame().bDetach->isVisible(), c.detach);
        EXPECT_EQ(Frame().miTreeUnlink->isVisible(), c.unlink);
        EXPECT_EQ(Frame().miTreeRemove->isVisible(), c.remove);
    }
    ASSERT_TRUE(Frame().Select(&Named("inside")));
    Picture(window.get(), "network-window-member.png");
    AnswerAddressWithDhcp();
    Frame().miTreeUnlink->trigger();
    Settle();
    EXPECT_EQ(TInterfaces::GetBridgeOf(&Named("inside")), nullptr);
    EXPECT_TRUE(Named("inside").IsDHCP());
    EXPECT_EQ(OnAppliance("inside", true), "") << Trace();
    EXPECT_FALSE(Frame().bDetach->isVisible());
    Close();
}

TEST_F(NetworkWindowTest, DialupsGetTheMssLimitAndTheLoadBalancingBeforeTheActivation)
{
    // Version 5 sends profile 00 twice: first with the MSS limit and Connlb=0, then, once host
    // balancing is on, with Connlb=1 and the limit of 1300 repeated so that it is kept. Version 7
    // asks one question fewer and leaves the balancing out. In both, the intrusion-prevention
    // settings are activated before the network.
    const struct Case {
        const char* name;
        int version;
        std::vector<int> questions;
        Lines sent; // the intrusion-prevention lines and the activation, by their main words
    } cases[] = {
        {"version 5: both", 5, {1864, 83, 74, 1838},
         {"CONFIG ZEL CONN Connlb=0 MSSLimit=1300 Config=00", "CONFIG ZEL CONN Connlb=0 MSSLimit=1300 Config=01",
          "CONFIG ZEL HOST Hostlb=1", "CONFIG ZEL CONN Connlb=1 MSSLimit=1300 Config=00", "CONFIG ZEL ACTIVATE",
          "CONFIG NETWORK ACTIVATE"}},
        {"version 7: no load balancing", 7, {1864, 83, 74},
         {"CONFIG ZEL CONN Connlb=0 MSSLimit=1300 Config=00", "CONFIG ZEL CONN Connlb=0 MSSLimit=1300 Config=01",
          "CONFIG ZEL ACTIVATE", "CONFIG NETWORK ACTIVATE"}},
    };
    // The main words of a line and its balancing, MSS and profile keys.
    const auto brief = [](const std::string& line) {
        // Keeps the first three words and the listed keys, so the comparison does not depend on
        // the other arguments. "CONFIG ZEL HOST Hostlb=1 PortScanRate=8" would give "CONFIG ZEL
        // HOST Hostlb=1".
        std::string out;
        size_t start = 0;
        for (int word = 0; start < line.size(); ++word) {
            // For the last word find returns npos, which min turns into the length of the line;
            // start then moves past the end and the loop stops.
            const size_t end = std::min(line.find(' ', start), line.size());
            const std::string token = line.substr(start, end - start);
            const bool kept = word < 3 || token.rfind("Connlb=", 0) == 0 || token.rfind("Hostlb=", 0) == 0 ||
                              token.rfind("MSSLimit=", 0) == 0 || token.rfind("Config=", 0) == 0;
            if (kept && !token.empty())
                out += (out.empty() ? "" : " ") + token;
            start = end + 1;
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second dial-up is needed for the load balancing, which takes two active links.
        Open(c.version, 0x1003, {}, kSecondDialup);
        Frame().Select(&Named("dmz"));
        // Some change has to be committed, as OK with nothing changed closes without activating,
        // and the dial-up questions would not come.
        Named("dmz").Comment = "x";
        Frame().Select(&Named("out"));
        mark = Received().size();
        TMessageBoxAnswers boxes;
        window->bOK->click();
        Settle();
        Lines asked;
        for (const QString& text : boxes.texts)
            asked.push_back(text.toStdString());
        Lines expected;
        // The texts are fetched from the message table by number, so the test checks which
        // questions are asked and in what order, not their wording.
        for (int number : c.questions)
            expected.push_back(GlobalTranslationContainer().GetMessage(number));
        EXPECT_EQ(asked, expected);
        Lines sent;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG ZEL", 0) == 0 || line.rfind("CONFIG NETWORK ACTIVATE", 0) == 0)
                sent.push_back(brief(line));
        EXPECT_EQ(sent, c.sent) << Trace();
        EXPECT_FALSE(window->isVisible());
        Close();
    }
}

TEST_F(NetworkWindowTest, TheWindowKeepsItsPlace)
{
    Open();
    // Close destroys both the window and the session, so the size can only come back if it was
    // stored outside them and read again by the next window.
    window->resize(700, 500);
    Close();
    Open();
    EXPECT_EQ(window->size(), QSize(700, 500));
    Close();
}

} // namespace
