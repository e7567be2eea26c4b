// The network window of appliances of command version 1, offscreen against
// the emulator keeping the network file: the tree, the name and tag edits,
// the pages of a member of a high-availability pair, the tree's actions (its
// menu and keys, unlinking, dragging), the questions and lists of the pages,
// the router and route objects chosen in the objects module's host choice,
// and OK refusing a conflict or sending. With NETWORK_V5_PICTURES set to a folder, the window
// is saved there as a picture.

#include "firewall/modules/Network/src/FNetworkConfigV5.h"
#include "firewall/modules/Network/src/FBridgeWizardV5.h"
#include "firewall/modules/Network/src/FDialupWizardV5.h"
#include "firewall/modules/Network/src/frTransfer.h"
#include "firewall/modules/Network/src/FVlanWizardV5.h"
#include "firewall/modules/Network/src/ONetworkCmdV5.h"
#include "firewall/modules/Network/src/tests/NetworkFileV5Store.h"
#include "firewall/modules/Network/src/tests/ReactivationAnswer.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/rules/OFilterV5_0.h"
#include "firewall/modules/src/rules/ONatV5_0.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/BasicForm.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QCheckBox>
#include <QLabel>

#include <cstdlib>
#include <functional>

namespace {

using namespace OInterfacesV5_0;
using FNetworkConfigV5::TforNetworkConfigV5;
using sessiontest::ApplianceSessionTest;

// The sections refer to each other in two ways. Bridge members and the VLAN name their carrier by
// identifier (Bridge=Bridge0, Physical=Ethernet1), while the dial-up and the routes use the
// interface name (dialinterface=out, "inside->"). Expectations throughout the tests rest on the
// names, the order and the number of addresses and routes here, so a change to this text reaches
// many of them.
constexpr const char* kFile = "[Bridge0]\t# the lab\nName=lab\nAddress=10.20.0.1\nMask=255.255.0.0\nColor=A040FF\n"
                              "[Ethernet0]\nName=out\nProtected=0\nAddress=198.51.100.2\nMask=255.255.255.0\n"
                              "Gateway=198.51.100.1\nColor=FF8000\n"
                              "[Ethernet1]\nName=inside\nProtected=1\nAddress=192.168.1.1\t# office\nMask=255.255.255.0\n"
                              "Address1=192.168.5.1\nMask1=255.255.255.0\nColor=40A0FF\n"
                              "[Ethernet2]\nName=lab_a\nProtected=1\nBridge=Bridge0\n"
                              "[Ethernet3]\nName=lab_b\nProtected=1\nBridge=Bridge0\n"
                              "[Vlan0]\nName=voice\nTag=10\nPhysical=Ethernet1\nProtected=1\nMTU=1496\nAddress=10.10.0.1\nMask=255.255.0.0\n"
                              "[Dialup0]\nName=adsl\ndialtype=PPPoE\ndialinterface=out\ndialauthname=isp-user\n"
                              "dialauthkey=secret\ndialstatus=on\n"
                              "[Router]\nGateway=gw_host\n"
                              "[StaticRoutes]\nbranch_net,inside->gw_branch,00FF00\t# branch office\n"
                              "lab_net,lab,FF8000\n";

// Runs a test against one emulated appliance, one session and one window. Open starts the
// appliance, loads kFile into the session and builds the window on that configuration. The tests
// then act on the widgets and check the session's model or the commands the appliance received. A
// test with several cases calls Open and TearDown around each one, so that no case sees the edits
// of another. The refusals and ruleSlots members are read by Open and have to be set before it.
class NetworkWindowV5Test : public ApplianceSessionTest {
protected:
    // more: sections added to the file.
    void Open(bool haMember = false, const std::string& more = {})
    {
        std::vector<std::pair<std::string, std::string>> areas = {{"networkfile.txt", StoredNetworkFile(kFile + more)},
                                                                  {"refusals.txt", refusals}};
        // With ruleSlots empty no slots area is passed at all, whereas the refusals area is passed
        // even when empty.
        if (!ruleSlots.empty())
            areas.emplace_back("slots.txt", ruleSlots);
        StartApplianceAs(1, areas, {}, 0x403);
        // Two dial-ups are allowed and kFile holds one. The dial-up test adds one more and then
        // meets the limit.
        session->Properties.Dialup = 2;
        session->Properties.HAMember = haMember;
        session->GetNetworkConfigV5().SetInterfaceCounts(2, 4, 0, 4, 0);
        // The window is built on the configuration in the session, so the file has to be loaded
        // before the form is created.
        ASSERT_TRUE(ONetworkCmdV5::TNetworkCmd(session.get()).LoadNetworkFile(session->GetNetworkConfigV5(), nullptr));
        form = std::make_unique<TforNetworkConfigV5>(session.get());
        form->show();
        sessiontest::RunEvents(20);
        // The commands of the start and of the load are already counted here, so a later
        // ReceivedSince(mark) starts with what the test itself causes.
        mark = Received().size();
    }
    // The window goes first because it was built on the session that the base class then takes
    // down. Tests with a loop call this by hand after each case and GoogleTest calls it once more
    // at the end, so two runs in a row must work; resetting an empty form does nothing.
    void TearDown() override
    {
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    using TNetworkConfig = ONetworkV5_0::TNetworkConfig;
    // The lookup goes by current name, so after a rename the new name has to be given, and a name
    // that is not there must not be asked for, since the result is dereferenced. The reference
    // leads into the session's own model: setting a field through it changes the configuration
    // without passing through the pages.
    TInterface& Interface(const char* name) { return *session->GetNetworkConfigV5().Interfaces().FindByName(name); }
    QLineEdit* Edit(QTabWidget* page, const char* name) { return page->findChild<QLineEdit*>(name); }
    // Looks the page up by its object name. A name that matches no page gives index -1, which
    // reads as hidden, so an expectation of false depends on the name being spelled right.
    bool TabShown(QTabWidget* page, const char* tab)
    {
        return page->isTabVisible(page->indexOf(page->findChild<QWidget*>(tab)));
    }
    // Each character as a key press carrying its text (accented ones too).
    static void Type(QLineEdit* edit, const QString& text)
    {
        for (const QChar c : text) {
            // A QLineEdit inserts the text of the event, so the key code can stay unknown.
            // sendEvent delivers at once, which lets the caller check the edit right after Type
            // returns.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }
    void Picture(const char* name, QWidget* window = nullptr)
    {
        // Without the variable nothing is drawn or saved. With it, the folder has to exist
        // already, because a failed save fails the test.
        if (const char* folder = std::getenv("NETWORK_V5_PICTURES")) {
            sessiontest::RunEvents(30);
            ASSERT_TRUE((window ? window : form.get())->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }

    // Nodes are matched by the interface address stored in their user data, since the labels carry
    // a suffix such as "lab_a [3]". The iterator visits children too. Null means that the
    // interface has no node in the tree.
    QTreeWidgetItem* NodeOf(const char* name)
    {
        for (QTreeWidgetItemIterator it(form->tvNetwork); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).value<void*>() == &Interface(name))
                return *it;
        return nullptr;
    }
    // The top-level nodes, each with its children after " / ".
    std::vector<std::string> Shape() const
    {
        // Two levels are read, which covers bridge members and VLANs under their carrier. A bridge
        // with two members gives "lab / lab_a [3] / lab_b [4]", a node without children just its
        // own label.
        std::vector<std::string> shape;
        for (int i = 0; i < form->tvNetwork->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = form->tvNetwork->topLevelItem(i);
            std::string text = top->text(0).toStdString();
            for (int c = 0; c < top->childCount(); ++c)
                text += " / " + top->child(c)->text(0).toStdString();
            shape.push_back(text);
        }
        return shape;
    }
    // findChild filters by class as well as by name, so T has to be the control's class or a base
    // of it. A control not found is reported under its name.
    template <class T>
    T* Control(QTabWidget* page, const char* name)
    {
        T* control = page->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    std::unique_ptr<TforNetworkConfigV5> form;
    // A position in the list of commands received by the appliance, handed to ReceivedSince.
    size_t mark = 0;
    // Commands the appliance refuses ("[refuse ...]" records).
    std::string refusals;
    std::string ruleSlots; // the rule slots of the appliance, when not the shipped ones
};

TEST_F(NetworkWindowV5Test, TheTreeShowsTheInterfacesAsTheyNest)
{
    Open();
    // The number in brackets is the Ethernet position counted from one: out is Ethernet0 and shows
    // [1]. A VLAN shows the number of its carrier, so voice on Ethernet1 shows [2] like inside.
    // Bridge members leave the top level, and bridges and dial-ups carry no number.
    EXPECT_EQ(Shape(), (std::vector<std::string>{"lab / lab_a [3] / lab_b [4]", "out [1]", "inside [2] / voice [2]", "adsl"}));
    Picture("network-v5-interfaces.png");
    form->SelectInterface(&Interface("inside"));
    form->tsRInterface->setCurrentWidget(form->tsRInterface->findChild<QWidget*>("tsAddress"));
    // The section of inside has Address and Address1, hence two rows.
    EXPECT_EQ(form->tsRInterface->findChild<QTableWidget*>("grAddress")->rowCount(), 2);
    Picture("network-v5-addresses.png");
    form->pcNetwork->setCurrentWidget(form->tsRouting);
    Picture("network-v5-routing.png");
    EXPECT_EQ(form->bRoutingAddr->text(), "gw_host");
    EXPECT_EQ(form->grStaticRoute->rowCount(), 2);
}

TEST_F(NetworkWindowV5Test, NameAndTagEditsKeepOnlyWhatIsAllowed)
{
    Open();
    form->SelectInterface(&Interface("inside"));
    QLineEdit* name = Edit(form->tsRInterface, "edName");
    // Selecting and deleting by key sends the change through the edit's own handling, as when a
    // user clears the field.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    Type(name, QString::fromUtf8("aé-b.c"));
    // The model is searched by the new name while the edit still has the focus, so each accepted
    // key must have reached the interface already. The accented letter loses its accent, and the
    // dash and the dot become underscores: "aé-b.c" gives "ae_b_c". The identifier stays
    // Ethernet1, as renaming touches the name alone.
    EXPECT_EQ(Interface("ae_b_c").Identifier, "Ethernet1");
    EXPECT_EQ(name->text(), "ae_b_c");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, "9");
    EXPECT_EQ(name->text(), ""); // a name starts with a letter

    form->SelectInterface(&Interface("voice"));
    QLineEdit* tag = Edit(form->tsVLan, "edTag");
    tag->selectAll();
    QTest::keyClick(tag, Qt::Key_Delete);
    // The digits are judged one by one against the limit of 4094. 4, 40 and 409 pass, and the last
    // 5 would make 4095, so it is dropped and 409 stays.
    QTest::keyClicks(tag, "4095");
    EXPECT_EQ(static_cast<TVLan&>(Interface("voice")).Tag, "409");
    QTest::keyClick(tag, Qt::Key_Backspace);
    // Backspace left 40; typing 9 and 4 gives 409 and then 4094, the highest tag accepted.
    QTest::keyClicks(tag, "94");
    EXPECT_EQ(static_cast<TVLan&>(Interface("voice")).Tag, "4094");
}

TEST_F(NetworkWindowV5Test, AMemberOfAHighAvailabilityPairShowsNoMacAddress)
{
    // HAMember is set by Open before the window is built, so each value needs a window of its own.
    // TearDown at the end of the pass clears the way for the next Open.
    for (bool ha : {false, true}) {
        SCOPED_TRACE(ha);
        Open(ha);
        form->SelectInterface(&Interface("out"));
        EXPECT_EQ(TabShown(form->tsRInterface, "tsMacAddress"), !ha);
        form->SelectInterface(&Interface("lab"));
        EXPECT_EQ(TabShown(form->tsBridge, "tsMacAddress"), !ha);
        form->SelectInterface(&Interface("lab_a"));
        EXPECT_FALSE(TabShown(form->tsRInterface, "tsMacAddress")); // a member of a bridge
        EXPECT_FALSE(TabShown(form->tsRInterface, "tsAddress"));
        TearDown();
    }
}

TEST_F(NetworkWindowV5Test, OkRefusesASubnetConflictThenSendsTheFile)
{
    Open();
    Interface("out").SetAddress("192.168.1.2");
    Interface("out").SetMask("255.255.0.0");
    {
        // The block ends the life of answers before the second OK, so the texts checked are those
        // of the refused click alone.
        TMessageBoxAnswers answers;
        form->bOK->click();
        sessiontest::RunEvents(30);
        EXPECT_EQ(answers.texts, std::vector<QString>{"subnetwork conflict!"});
    }
    EXPECT_TRUE(form->isVisible());
    // The refusal also leads the user to the place to correct: the page of the Ethernet
    // interfaces, opened at its address tab.
    EXPECT_EQ(form->pcInterfaces->currentWidget(), form->tsRInterface);
    EXPECT_EQ(form->tsRInterface->currentWidget()->objectName(), "tsAddress");
    // The conflict is found before anything is sent, so not even the download that precedes an
    // upload has reached the appliance.
    EXPECT_TRUE(ReceivedSince(mark).empty());

    // The values of kFile are put back, so the interface is no longer changed when OK is clicked
    // again.
    Interface("out").SetAddress("198.51.100.2");
    Interface("out").SetMask("255.255.255.0");
    form->edCommentRouter->setText("via the provider");
    // Only the router part now differs from the loaded file. That is why the expected list ends
    // with the route activation and has neither "CONFIG ACTIVATE network" nor a dial-up
    // activation.
    form->bRoutingAddr->setText("gw2");
    form->bOK->click();
    sessiontest::RunEvents(30);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 1);
    // The active dial-up gets the MSS limit; the appliance's load balancing
    // is switched off, one dial-up being on.
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG ZEL TCP Reload=0 SeqRewrite=1 HalfOpen=1 MSSLimit=1300",
                                        "CONFIG DOWNLOAD network", "CONFIG UPLOAD network",
                                        "CONFIG ZEL MISC ConnExpire=1800 NatExpire=600 AutoIcmp=1 hostlb=0 connlb=0",
                                        "CONFIG NETWORK ROUTE ACTIVATE"}));
}

TEST_F(NetworkWindowV5Test, ARefusedActivationIsShownTheWindowStaysAndOkSendsOnlyWhatIsPending)
{
    struct Case {
        const char* refused; // the activation's words
        std::function<void()> edit;
        std::vector<std::string> activations; // sent after the upload
    };
    // Each kind of change calls for its own activations: an address needs network, dns and routes,
    // a dial-up setting needs dialup and routes, and a new gateway needs routes alone. In the
    // first two cases a further activation follows the refused one, which shows that the refusal
    // does not stop the rest. Every case also sets gw2, checked after Cancel. The edits run after
    // Open, so the interface and the form they look up are those of the current window.
    const Case cases[] = {
        {"CONFIG ACTIVATE dns",
         [this] {
             Interface("inside").Addresses.Add("192.168.7.1", "255.255.255.0", "");
             form->bRoutingAddr->setText("gw2");
         },
         {"CONFIG ACTIVATE network", "CONFIG ACTIVATE dns", "CONFIG NETWORK ROUTE ACTIVATE"}},
        {"CONFIG ACTIVATE dialup",
         [this] {
             static_cast<TDialup&>(Interface("adsl")).AuthName = "other";
             form->bRoutingAddr->setText("gw2");
         },
         {"CONFIG ACTIVATE dialup", "CONFIG NETWORK ROUTE ACTIVATE"}},
        {"CONFIG NETWORK ROUTE ACTIVATE", [this] { form->bRoutingAddr->setText("gw2"); },
         {"CONFIG NETWORK ROUTE ACTIVATE"}},
    };
    // Keeps the uploads and activations and drops the other commands of an OK, such as the
    // download and the CONFIG ZEL lines, which are not the subject here. The second reading below
    // expects just the commands of the second click.
    const auto activationsSince = [this] {
        std::vector<std::string> activations;
        for (const std::string& line : ReceivedSince(mark))
            if (line.find("ACTIVATE") != std::string::npos || line.find("UPLOAD") != std::string::npos)
                activations.push_back(line);
        return activations;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // The refusal is part of what the appliance is started with, so it has to be written
        // before Open.
        refusals = std::string("[refuse activation]\nwords=") + c.refused + "\n";
        // A fatal failure inside Open returns from Open alone. The wrapper makes the test stop as
        // well, before it uses a form that may not exist.
        ASSERT_NO_FATAL_FAILURE(Open());
        session->EnableErrorMessages(true); // as the session pool leaves a session
        c.edit();
        // Boxes recorded while the session started are dropped, so that the single box counted
        // below comes from OK.
        ui.boxes.clear();
        form->bOK->click();
        sessiontest::RunEvents(30);
        EXPECT_TRUE(form->isVisible());
        EXPECT_NE(form->result(), 1);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find("Refused on demand"), std::string::npos) << ui.boxes[0].text;
        // The refused command is part of the expected list too: it was sent, and it was the
        // appliance that turned it down.
        std::vector<std::string> expected = {"CONFIG UPLOAD network"};
        expected.insert(expected.end(), c.activations.begin(), c.activations.end());
        EXPECT_EQ(activationsSince(), expected) << "the other activations go on";

        // OK again: neither the file nor what was activated goes a second time.
        form->bOK->click();
        sessiontest::RunEvents(30);
        EXPECT_TRUE(form->isVisible());
        // The appliance still refuses, so the command stays pending and the window stays open.
        // With "CONFIG ACTIVATE dns" refused, the second OK sends that one line, without the
        // upload, the network activation or the route activation.
        EXPECT_EQ(activationsSince(), std::vector<std::string>{c.refused});

        // Cancel says that the appliance runs the configuration sent, and the
        // session keeps it.
        const std::string gateway = session->GetNetworkConfigV5().RouterGateway;
        // The session holds the new gateway already before Cancel. The check after the click then
        // shows that Cancel does not bring back gw_host.
        EXPECT_EQ(gateway, "gw2");
        {
            TMessageBoxAnswers answers(true, true);
            form->bCancel->click();
            sessiontest::RunEvents(30);
            ASSERT_FALSE(answers.texts.empty());
            EXPECT_TRUE(answers.texts[0].startsWith("The network configuration was sent to the appliance"))
                << answers.texts[0].toStdString();
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(session->GetNetworkConfigV5().RouterGateway, "gw2");
        TearDown();
    }
}

TEST_F(NetworkWindowV5Test, TheVlanWizardFillsTheFirstFreeSlot)
{
    Open();
    form->SelectInterface(&Interface("inside"));
    ASSERT_TRUE(form->miAddVlan->isEnabled());
    // The handler has to be set up before the action is triggered, because the trigger does not
    // return until the wizard is closed. Checks that fail inside the handler leave the handler,
    // not the test.
    AnswerNextModal([](QWidget* modal) {
        auto* wizard = dynamic_cast<FVlanWizardV5::TforVlanWizardV5*>(modal);
        ASSERT_NE(wizard, nullptr);
        EXPECT_FALSE(wizard->cbInterface->isEnabled()); // the reference interface is taken
        wizard->edName->setText("phones");
        wizard->seTag->setValue(20);
        wizard->Address.edAddress->setText("10.30.0.1");
        // Three clicks on Next go through the three pages, the last one finishing the wizard. Each
        // picture is taken before the click, while its page is still shown.
        for (int page = 0; page < 3; ++page) {
            if (const char* folder = std::getenv("NETWORK_V5_PICTURES"))
                wizard->grab().save(QDir(folder).filePath(QString("network-v5-vlan-wizard-%1.png").arg(page)), "PNG");
            wizard->bNext->click();
        }
    });
    form->miAddVlan->trigger();
    // Item 0 is voice, read from the file, so item 1 is the first slot without a carrier.
    const TVLan& slot = *session->GetNetworkConfigV5().Interfaces().VLans.GetItem(1);
    EXPECT_EQ(slot.Identifier, "vlan1");
    EXPECT_EQ(slot.Name, "phones");
    EXPECT_EQ(slot.Tag, "20");
    EXPECT_EQ(slot.GetMask(), "255.0.0.0");
    EXPECT_EQ(slot.Physical, &Interface("inside"));
    // The new VLAN becomes the current node and takes the number of inside, [2], not that of its
    // own slot.
    EXPECT_EQ(form->tvNetwork->currentItem()->text(0), "phones [2]");
    EXPECT_EQ(form->tvNetwork->currentItem()->parent()->text(0), "inside [2]");
    Picture("network-v5-new-vlan.png");
}

TEST_F(NetworkWindowV5Test, RemovingTakesTheInterfaceOutOfTheTreeOnceConfirmed)
{
    struct Case {
        const char* name;
        bool yes;
        std::vector<std::string> tree; // the top-level nodes afterwards
    };
    // Voice is a child of inside, so its removal leaves the top-level list as it was and is
    // checked in the model further down. Removing the bridge brings its two members up to the top
    // level in its place, ahead of out.
    const Case cases[] = {
        {"voice", false, {"lab", "out [1]", "inside [2]", "adsl"}},
        {"voice", true, {"lab", "out [1]", "inside [2]", "adsl"}},
        {"adsl", true, {"lab", "out [1]", "inside [2]"}},
        {"lab", true, {"lab_a [3]", "lab_b [4]", "out [1]", "inside [2]", "adsl"}}, // where the bridge stood
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.yes ? " yes" : " no"));
        Open();
        TNetworkConfig& config = session->GetNetworkConfigV5();
        form->SelectInterface(&Interface(c.name));
        {
            TMessageBoxAnswers answers(c.yes);
            form->bRemove->click();
            EXPECT_EQ(answers.texts.size(), 1u);
        }
        std::vector<std::string> tree;
        for (int i = 0; i < form->tvNetwork->topLevelItemCount(); ++i)
            tree.push_back(form->tvNetwork->topLevelItem(i)->text(0).toStdString());
        EXPECT_EQ(tree, c.tree);
        // VLANs are slots that stay in the list. Removing one clears its carrier and leaves the
        // entry, which is why voice can still be found by name afterwards.
        if (c.yes && std::string(c.name) == "voice") {
            EXPECT_EQ(Interface("voice").Identifier, "Vlan0"); // a free slot again
            EXPECT_EQ(static_cast<TVLan&>(Interface("voice")).Physical, nullptr);
                    }
        // A bridge, unlike a VLAN slot, does leave its list. Its former members stay but come out
        // disabled, set to DHCP and without a bridge.
        if (std::string(c.name) == "lab") {
            const auto& member = static_cast<TRealInterface&>(Interface("lab_a"));
            EXPECT_TRUE(member.DHCP && !member.State && !member.Bridge);
            EXPECT_EQ(config.Interfaces().Bridges.Count(), 0);
        }
        TearDown();
    }
}

TEST_F(NetworkWindowV5Test, WithoutAFreeSlotNoVlanIsAdded)
{
    Open();
    TVlanList& vlans = session->GetNetworkConfigV5().Interfaces().VLans;
    // A slot counts as taken once it has a carrier, so giving every slot a Physical leaves none
    // for a new VLAN.
    for (int i = 0; i < vlans.Count(); ++i)
        vlans.GetItem(i)->Physical = static_cast<TRealInterface*>(&Interface("out"));
    form->SelectInterface(&Interface("out"));
    TMessageBoxAnswers answers;
    form->AddVlanClick();
    EXPECT_EQ(answers.texts, std::vector<QString>{"You cannot create more VLANs!"});
}

TEST_F(NetworkWindowV5Test, ADialupIsAddedThroughItsWizardWhileTheApplianceTakesMore)
{
    Open();
    AnswerNextModal([](QWidget* modal) {
        auto* wizard = dynamic_cast<FDialupWizardV5::TforDialupWizardV5*>(modal);
        ASSERT_NE(wizard, nullptr);
        EXPECT_EQ(wizard->edPassword->echoMode(), QLineEdit::Password);
        wizard->edName->setText("backup");
        wizard->edLogin->setText("user2");
        wizard->edPassword->setText("s3cret");
        // The password is set and the confirmation is still empty, which keeps Next disabled. Once
        // both match, the click on Next can take effect.
        EXPECT_FALSE(wizard->bNext->isEnabled()); // the confirmation differs
        wizard->edConfirm->setText("s3cret");
        wizard->bNext->click();
        // The type chosen on the second page decides which settings count: with PPP it is the
        // phone number. The next click finishes the wizard.
        wizard->rbPPP->setChecked(true);
        wizard->edPhone->setText("0123456789");
        wizard->bNext->click();
    });
    form->miAddDialup->trigger();
    const TDialupList& dialups = session->GetNetworkConfigV5().Interfaces().Dialups;
    ASSERT_EQ(dialups.Count(), 2);
    // Item 0 is adsl from the file; a new dial-up is appended after it.
    const TDialup& added = *dialups.GetItem(1);
    EXPECT_EQ(added.Identifier, "Dialup1");
    EXPECT_EQ(added.Name, "backup");
    EXPECT_EQ(added.DialType, "PPP");
    EXPECT_EQ(added.Phone, "0123456789");
    EXPECT_EQ(added.DialMode, 1);
    EXPECT_EQ(added.DialStatus, "on");
    EXPECT_EQ(form->tvNetwork->currentItem()->text(0), "backup");
    EXPECT_FALSE(form->miAddDialup->isEnabled()); // two of two
    TMessageBoxAnswers answers;
    // A disabled QAction emits nothing when triggered, so the handler is called directly to reach
    // its own check of the limit.
    form->AddDialupClick();
    EXPECT_EQ(answers.texts, std::vector<QString>{"You cannot create more dialups!"});
}

TEST_F(NetworkWindowV5Test, ABridgeIsAddedWithTheMembersMovedToTheRight)
{
    Open();
    AnswerNextModal([this](QWidget* modal) {
        auto* wizard = dynamic_cast<FBridgeWizardV5::TforBridgeWizardV5*>(modal);
        ASSERT_NE(wizard, nullptr);
        wizard->edName->setText("dmz");
        wizard->bNext->click();
        wizard->Address.edAddress->setText("172.20.0.1");
        wizard->bNext->click();
        QListWidget* left = wizard->frmTransfer->lvLeft;
        for (const char* member : {"out", "voice"}) {
            // The list shows plain names without the bracketed number, so an exact match on "out"
            // finds the entry. VLANs are offered next to Ethernet interfaces.
            left->setCurrentItem(left->findItems(member, Qt::MatchExactly).value(0));
            wizard->frmTransfer->bToTheRight->click();
        }
        EXPECT_EQ(wizard->frmTransfer->lvRight->count(), 2);
        // The picture has to be taken inside the handler, before the last Next closes the wizard.
        Picture("network-v5-bridge-wizard.png", wizard);
        wizard->bNext->click();
    });
    form->miAddBridge->trigger();
    const TBridgeList& bridges = session->GetNetworkConfigV5().Interfaces().Bridges;
    ASSERT_EQ(bridges.Count(), 2);
    const TBridge& added = *bridges.GetItem(1);
    EXPECT_EQ(added.Identifier, "Bridge1");
    EXPECT_EQ(added.Name, "dmz");
    EXPECT_EQ(added.GetMask(), "255.255.0.0");
    // Membership is a pointer from the member to the bridge, so the comparison is by address with
    // the object in the list, not by name.
    EXPECT_EQ(static_cast<TRealInterface&>(Interface("out")).Bridge, &added);
    EXPECT_EQ(static_cast<TVLan&>(Interface("voice")).Bridge, &added);
    EXPECT_EQ(form->tvNetwork->currentItem()->text(0), "dmz");
    EXPECT_EQ(form->tvNetwork->currentItem()->childCount(), 2);
}

TEST_F(NetworkWindowV5Test, ACancelledBridgeWizardLeavesNoBridge)
{
    Open();
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    form->miAddBridge->trigger();
    // The one bridge left is lab from the file.
    EXPECT_EQ(session->GetNetworkConfigV5().Interfaces().Bridges.Count(), 1);
}

TEST_F(NetworkWindowV5Test, TheDialupWizardRefusesAQuoteOrATabInThePassword)
{
    Open();
    TDialup dialup;
    // The character to be refused stands at index 1 in both passwords, which is how password[1]
    // gives the one named in the expected message.
    for (const char* password : {"a\tb", "a\"b"}) {
        SCOPED_TRACE(password);
        // The wizard is shown without a modal loop, so the test can go on using it directly. The
        // dial-up it fills is a local one that belongs to no list.
        FDialupWizardV5::TforDialupWizardV5 wizard(session->GetNetworkConfigV5(), dialup);
        wizard.show();
        wizard.edName->setText("isp2");
        wizard.edPassword->setText(password);
        // Both fields get the same text, so that Next is enabled and the refusal can only come
        // from the character itself.
        wizard.edConfirm->setText(password);
        TMessageBoxAnswers answers;
        wizard.bNext->click();
        sessiontest::RunEvents(20);
        EXPECT_EQ(answers.texts, std::vector<QString>{QString("Char %1 is not allowed in password!").arg(QChar(password[1]))});
        EXPECT_EQ(wizard.PageIndex(), 0);
    }
}

TEST_F(NetworkWindowV5Test, TheVlanWizardRefusesABadTagOrAUsedOne)
{
    Open();
    TNetworkConfig& config = session->GetNetworkConfigV5();
    TVLan& slot = *config.Interfaces().VLans.GetItem(1);
    // Voice has tag 10. Put on the bridge, it makes that tag taken there, which the second case
    // runs into.
    static_cast<TVLan&>(Interface("voice")).Bridge = config.Interfaces().Bridges.GetItem(0);
    struct Case {
        int tag;
        const char* message; // null: the wizard goes on
    };
    // 0 passes the spin box and is caught on Next. A tag above the range cannot be entered at all,
    // as the box ends at 4094. 11 is in range and free on the bridge, so the wizard goes on.
    const Case cases[] = {
        {0, "Vlan tag is incorrect! (tag must be between 1 and 4094)"},
        {10, "Vlan tag is already used in the bridge!"},
        {11, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The last argument is the bridge the VLAN is created on, so both the check for a used tag
        // and the page that follows are those for a bridge.
        FVlanWizardV5::TforVlanWizardV5 wizard(config, slot, config.Interfaces().Bridges.GetItem(0));
        wizard.show();
        EXPECT_EQ(wizard.seTag->maximum(), 4094);
        wizard.edName->setText("v");
        wizard.seTag->setValue(c.tag);
        TMessageBoxAnswers answers;
        wizard.bNext->click();
        sessiontest::RunEvents(20);
        if (c.message) {
            EXPECT_EQ(answers.texts, std::vector<QString>{c.message});
            EXPECT_EQ(wizard.PageIndex(), 0);
        } else {
            EXPECT_TRUE(answers.texts.empty());
            EXPECT_EQ(wizard.pcWizard->currentWidget()->objectName(), "tsInterface"); // no address in a bridge
        }
    }
}

TEST_F(NetworkWindowV5Test, DroppingANodeReshapesTheTreeAndTheModel)
{
    struct Case {
        const char* name;
        const char* dragged;
        const char* target; // null: outside any node
        std::vector<std::string> shape;
        // The lambdas of the table capture nothing, so the way to find an interface in the model
        // is passed to them. It is empty for cases where the shape of the tree says enough.
        std::function<void(const std::function<TInterface&(const char*)>& named)> check;
    };
    // A node dropped on a bridge becomes its last child. Voice keeps [2] on the bridge but changes
    // to [1] under out, since the number is that of its Ethernet carrier. A member dropped outside
    // any node returns to the top level after the other Ethernet interfaces and before the
    // dial-ups. A bridge dropped on a top-level interface only changes the order, moving behind
    // the target, and a dial-up stays where it is.
    const Case cases[] = {
        {"an Ethernet interface on a bridge", "out", "lab",
         {"lab / lab_a [3] / lab_b [4] / out [1]", "inside [2] / voice [2]", "adsl"},
         [](const auto& named) {
             EXPECT_EQ(static_cast<TRealInterface&>(named("out")).Bridge, &named("lab"));
         }},
        {"a member outside any node", "lab_a", nullptr,
         {"lab / lab_b [4]", "out [1]", "inside [2] / voice [2]", "lab_a [3]", "adsl"},
         [](const auto& named) {
             // Lab_a is Ethernet2, the identifier given to the MAC object added below. On leaving
             // the bridge it takes that object's address.
             const auto& member = static_cast<TRealInterface&>(named("lab_a"));
             EXPECT_EQ(member.Bridge, nullptr);
             EXPECT_EQ(member.MacAddress, "00:11:22:33:44:55");
         }},
        {"a VLAN on a bridge", "voice", "lab", {"lab / lab_a [3] / lab_b [4] / voice [2]", "out [1]", "inside [2]", "adsl"},
         [](const auto& named) {
             EXPECT_EQ(static_cast<TVLan&>(named("voice")).Bridge, &named("lab"));
         }},
        {"a VLAN on another Ethernet interface", "voice", "out",
         {"lab / lab_a [3] / lab_b [4]", "out [1] / voice [1]", "inside [2]", "adsl"},
         [](const auto& named) {
             EXPECT_EQ(static_cast<TVLan&>(named("voice")).Physical, &named("out"));
         }},
        {"a bridge on a top-level Ethernet interface", "lab", "inside",
         {"out [1]", "inside [2] / voice [2]", "lab / lab_a [3] / lab_b [4]", "adsl"}, {}},
        {"a dial-up does not move", "adsl", "out",
         {"lab / lab_a [3] / lab_b [4]", "out [1]", "inside [2] / voice [2]", "adsl"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        auto& mac = *session->GetNetworkConfigV5().StaticNetwork().MacObjects.Add();
        mac.MacAddress = "00:11:22:33:44:55";
        // The MAC object refers to the interface by its identifier, not by its name lab_a.
        mac.InterfaceId = "Ethernet2";
        QTreeWidgetItem* dragged = NodeOf(c.dragged);
        form->tvNetwork->setCurrentItem(dragged);
        // The drop is called directly with the two nodes, without simulating mouse events. A null
        // target stands for a drop outside any node.
        form->DropNode(dragged, c.target ? NodeOf(c.target) : nullptr);
        EXPECT_EQ(Shape(), c.shape);
        // Comparing pointers shows that the node itself was moved and is still the current one,
        // not replaced by a new node with the same label.
        EXPECT_EQ(form->tvNetwork->currentItem(), dragged);
        // The lambda states its return type as a reference because the checks compare addresses.
        // Without it an interface would be returned by value, and Bridge or Physical would be
        // compared with a copy.
        if (c.check)
            c.check([this](const char* name) -> TInterface& { return Interface(name); });
        TearDown();
    }
}

TEST_F(NetworkWindowV5Test, TheTreeMenuUnlinksAndRemoves)
{
    Open();
    EXPECT_EQ(form->miTreeNewBridge->shortcut(), QKeySequence("Ctrl+N"));
    form->SelectInterface(&Interface("out"));
    // Out is on no bridge, so there is nothing to unlink, and an Ethernet interface cannot be
    // removed. The VLAN action takes its text from the node selected.
    EXPECT_FALSE(form->miTreeUnlinkFromBridge->isEnabled());
    EXPECT_FALSE(form->miTreeRemove->isEnabled());
    EXPECT_EQ(form->miAddVlan->text(), "vlan on out");

    form->SelectInterface(&Interface("lab_b"));
    ASSERT_TRUE(form->miTreeUnlinkFromBridge->isEnabled());
    form->miTreeUnlinkFromBridge->trigger();
    EXPECT_EQ(static_cast<TRealInterface&>(Interface("lab_b")).Bridge, nullptr);
    EXPECT_EQ(Shape(), (std::vector<std::string>{"lab / lab_a [3]", "out [1]", "inside [2] / voice [2]", "lab_b [4]",
                                                 "adsl"}));

    // A VLAN unlinked from its bridge becomes a free slot.
    auto& voice = static_cast<TVLan&>(Interface("voice"));
    // The bridge is set in the model alone, while Physical still points to inside. Unlinking has
    // to clear both, since a slot with a carrier left would not count as free.
    voice.Bridge = static_cast<TBridge*>(&Interface("lab"));
    form->SelectInterface(&voice);
    form->miTreeUnlinkFromBridge->trigger();
    EXPECT_EQ(voice.Physical, nullptr);
    EXPECT_EQ(voice.Bridge, nullptr);
    EXPECT_EQ(Shape(), (std::vector<std::string>{"lab / lab_a [3]", "out [1]", "inside [2]", "lab_b [4]", "adsl"}));

    // Del on the tree removes, once confirmed.
    form->SelectInterface(&Interface("adsl"));
    // The key is meant for the tree, so the tree gets the focus first. The question that follows
    // shows that Del takes the same path as the remove button, with a confirmation.
    form->tvNetwork->setFocus();
    TMessageBoxAnswers answers;
    QTest::keyClick(form->tvNetwork, Qt::Key_Delete);
    EXPECT_EQ(answers.texts, std::vector<QString>{"Do you want to delete this dialup?"});
    EXPECT_EQ(Shape(), (std::vector<std::string>{"lab / lab_a [3]", "out [1]", "inside [2]", "lab_b [4]"}));
}

TEST_F(NetworkWindowV5Test, ThePagesAskBeforeAChangeThatReachesOtherInterfaces)
{
    Open(false, "[Dialup1]\nName=spare\ndialstatus=off\n");
    // Disabling an Ethernet interface that carries a VLAN.
    form->SelectInterface(&Interface("inside"));
    QCheckBox* enabled = Control<QCheckBox>(form->tsRInterface, "cbEnabled");
    {
        TMessageBoxAnswers answers(false);
        // The click has already unticked the box when the question appears. Answering no therefore
        // has to tick it again, besides leaving State as it was.
        enabled->click();
        EXPECT_EQ(answers.texts,
                  std::vector<QString>{"If you shutdown this interface, the following vlans will not work anymore:\n\nvoice"});
    }
    EXPECT_TRUE(enabled->isChecked());
    EXPECT_TRUE(Interface("inside").State);

    // A second dial-up switched on while the appliance takes one at a time.
    form->SelectInterface(&Interface("spare"));
    QComboBox* state = Control<QComboBox>(form->tsDialup, "cbState");
    {
        TMessageBoxAnswers answers(true);
        state->setCurrentIndex(0);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal
        // is emitted by hand. Index 0 is the entry that switches the dial-up on.
        emit state->activated(0);
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_TRUE(answers.texts[0].startsWith("If you want to enable this dialup, it will disable all other enabled "
                                                "dialup (as adsl)"));
    }
    EXPECT_EQ(static_cast<TDialup&>(Interface("spare")).DialStatus, "on");
    EXPECT_EQ(static_cast<TDialup&>(Interface("adsl")).DialStatus, "off");

    // A second DHCP default route.
    for (const char* name : {"out", "inside"})
        Interface(name).DHCP = true;
    // Inside holds the default route first. Confirming the question for out moves it there: the
    // flag is set on out and cleared on inside, so that one DHCP interface has it.
    Interface("inside").DHCPRequestGW = true;
    form->SelectInterface(&Interface("out"));
    {
        TMessageBoxAnswers answers(true);
        Control<QCheckBox>(form->tsRInterface, "cbDefaultRoute")->click();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_TRUE(answers.texts[0].startsWith("Another DHCP interface has already a default route"));
    }
    EXPECT_TRUE(Interface("out").DHCPRequestGW);
    EXPECT_FALSE(Interface("inside").DHCPRequestGW);
}

TEST_F(NetworkWindowV5Test, ThePagesEditListsAddressesAndColours)
{
    Open();
    form->SelectInterface(&Interface("inside"));
    auto& inside = static_cast<TRealInterface&>(Interface("inside"));
    // The address grid: a new row takes the class mask of its address; the
    // first row of an enabled interface stays.
    QTableWidget* grid = Control<QTableWidget>(form->tsRInterface, "grAddress");
    Control<QPushButton>(form->tsRInterface, "bAddressAdd")->click();
    ASSERT_EQ(grid->rowCount(), 3);
    grid->item(2, 0)->setText("172.16.4.1");
    EXPECT_EQ(inside.Addresses.GetItem(2)->Mask, "255.255.0.0");
    {
        TMessageBoxAnswers answers;
        grid->setCurrentCell(0, 0);
        Control<QPushButton>(form->tsRInterface, "bAddressRemove")->click();
        EXPECT_EQ(answers.texts, std::vector<QString>{"Cannot remove address!"});
    }
    grid->setCurrentCell(1, 0);
    Control<QPushButton>(form->tsRInterface, "bAddressRemove")->click();
    ASSERT_EQ(inside.Addresses.Count(), 2);
    EXPECT_EQ(inside.Addresses.GetItem(1)->Address, "172.16.4.1");

    // Media, throughput and colour.
    QComboBox* media = Control<QComboBox>(form->tsRInterface, "cbMedia");
    EXPECT_EQ(media->count(), 7);
    // The model takes the index carried by the signal, so emitting it is enough here.
    emit media->activated(4);
    EXPECT_EQ(inside.Media, 4);
    QComboBox* throughput = Control<QComboBox>(form->tsRInterface, "cbThroughput");
    const int t1 = throughput->findText("T1");
    throughput->setCurrentIndex(t1);
    emit throughput->activated(t1);
    // A T1 line carries 24 channels of 64000 bits per second, which makes 1536000. For such a
    // fixed rate the field for typing a value is disabled.
    EXPECT_EQ(inside.MaxThroughPut, 1536000);
    EXPECT_FALSE(Control<QLineEdit>(form->tsRInterface, "edThroughput")->isEnabled());
    // Stands in for the colour dialog, which would otherwise wait for a user. Returning true means
    // that the colour was confirmed.
    form->ChooseColor = [](QColor& colour) {
        colour = QColor(0x10, 0x20, 0x30);
        return true;
    };
    Control<QPushButton>(form->tsRInterface, "bColor")->click();
    // Red is in the lowest byte: 0x10 + (0x20 << 8) + (0x30 << 16) = 0x302010. The route grid
    // further down writes its colours the other way round, red first.
    EXPECT_EQ(inside.Color, 0x302010u);
    form->tsRInterface->setCurrentWidget(form->tsRInterface->findChild<QWidget*>("tsParameters"));
    Picture("network-v5-parameters.png");

    // The dial-up page shows the parameters of its type only.
    form->SelectInterface(&Interface("adsl"));
    EXPECT_TRUE(TabShown(form->tsDialup, "tsPPPoE"));
    EXPECT_FALSE(TabShown(form->tsDialup, "tsPPTP"));
    QComboBox* type = Control<QComboBox>(form->tsDialup, "cbType");
    type->setCurrentIndex(1);
    emit type->activated(1);
    EXPECT_EQ(static_cast<TDialup&>(Interface("adsl")).DialType, "PPTP");
    EXPECT_TRUE(TabShown(form->tsDialup, "tsPPTP"));
    EXPECT_FALSE(TabShown(form->tsDialup, "tsPPPoE"));
    form->tsDialup->setCurrentWidget(form->tsDialup->findChild<QWidget*>("tsGeneralParameters"));
    Picture("network-v5-dialup.png");
}

TEST_F(NetworkWindowV5Test, TheRouteGridPicksInterfacesAndColours)
{
    Open();
    QTableWidget* grid = form->grStaticRoute;
    ASSERT_EQ(grid->rowCount(), 2);
    // The interface cell offers the valid Ethernet interfaces and VLANs.
    grid->setCurrentCell(0, 2);
    // The combo box exists only while the cell is being edited, so the editor has to be opened
    // before it can be looked up.
    grid->editItem(grid->item(0, 2));
    auto* pick = grid->findChild<QComboBox*>();
    ASSERT_NE(pick, nullptr);
    QStringList names;
    for (int i = 0; i < pick->count(); ++i)
        names << pick->itemText(i);
    // The bridge lab and the dial-up adsl are left out, while bridge members are offered. Of the
    // VLANs only voice appears, as the other slots are free.
    EXPECT_EQ(names, (QStringList{"out", "inside", "lab_a", "lab_b", "voice"}));
    EXPECT_EQ(pick->currentText(), "inside");
    // The colour cell takes the colour chosen, and no typing.
    EXPECT_FALSE(grid->item(0, 3)->flags() & Qt::ItemIsEditable);
    form->ChooseColor = [](QColor& colour) {
        colour = QColor(0xFF, 0x00, 0x80);
        return true;
    };
    emit grid->cellDoubleClicked(0, 3);
    // The text is written red, green, blue: FF, 00, 80.
    EXPECT_EQ(grid->item(0, 3)->text(), "FF0080");
    // Rows being added are kept until OK; removing the last one leaves a default row.
    QPushButton* add = form->tsRouting->findChild<QPushButton*>("bRouteAdd");
    add->click();
    add->click();
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(3, 2)->text(), "out");
    QPushButton* remove = form->tsRouting->findChild<QPushButton*>("bRouteRemove");
    // The grid keeps at least one row, so the loop cannot wait for zero. It ends when a single row
    // without a destination is left, which by default leaves by out and has the colour 000000.
    while (grid->rowCount() > 1 || !grid->item(0, 0)->text().isEmpty()) {
        grid->setCurrentCell(0, 0);
        remove->click();
    }
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 2)->text(), "out");
    EXPECT_EQ(grid->item(0, 3)->text(), "000000");
}

TEST_F(NetworkWindowV5Test, RenamingAnInterfaceCarriesItsNameWhereItIsUsed)
{
    Open();
    // The objects derived from the interfaces, such as Firewall_inside, have to exist before the
    // rename can carry them along.
    session->GetObjectConfigV5().RebuildImplicitAddressObjects();
    form->bRoutingAddr->setText("Firewall_inside");
    form->SelectInterface(&Interface("inside"));
    QLineEdit* name = Edit(form->tsRInterface, "edName");
    name->selectAll();
    QTest::keyClicks(name, "lan");
    EXPECT_EQ(form->grStaticRoute->item(0, 2)->text(), "lan") << "the route leaving by it";
    // Typing alone does not emit editingFinished, which comes with Enter or the loss of focus, so
    // it is emitted here before the objects and the router are checked.
    emit name->editingFinished();
    EXPECT_TRUE(session->GetObjectConfigV5().FindHost("Firewall_lan"));
    EXPECT_FALSE(session->GetObjectConfigV5().FindHost("Firewall_inside"));
    EXPECT_EQ(form->bRoutingAddr->text(), "Firewall_lan");

    // The dial-up carried by an Ethernet interface follows its new name.
    form->SelectInterface(&Interface("out"));
    // One name edit serves the Ethernet interfaces in turn. Selecting out has refilled it, so the
    // pointer found earlier now edits out.
    name->selectAll();
    QTest::keyClicks(name, "wan");
    // The dial-up keeps the name of its carrier, not its identifier, so it would point to nothing
    // if the rename did not reach it.
    EXPECT_EQ(static_cast<TDialup&>(Interface("adsl")).PPPoEInterface, "wan");
    form->SelectInterface(&Interface("adsl"));
    EXPECT_EQ(form->tsDialup->findChild<QComboBox*>("cbPPPoEInterface")->currentText(), "wan");
}

TEST_F(NetworkWindowV5Test, OkCarriesARenamedInterfaceIntoTheRulesAndReactivatesTheChosenSlots)
{
    // The filter rule uses inside as an interface and in two objects, the translation rule uses it
    // next to Firewall_out, which must not change. Both slots are marked active, so both are
    // candidates for a new activation.
    ruleSlots = "[filter 1]\nname=Office\nline=[Filter]\n"
            "line=pass on inside from Network_inside to Firewall_inside port ssh\n[filter]\nactive=1\n"
            "[nat 1]\nname=Out\nline=[NAT]\nline=map out Network_inside -> Firewall_out\n[nat]\nactive=1\n";
    Open();
    session->EnableErrorMessages(true); // as the session pool leaves a session
    form->SelectInterface(&Interface("inside"));
    QLineEdit* name = Edit(form->tsRInterface, "edName");
    name->selectAll();
    QTest::keyClicks(name, "lan2");
    emit name->editingFinished();
    QStringList offered;
    // The answer to the reactivation question is prepared before OK, and offered is filled once
    // the question is shown.
    TickEveryKind(offered);
    TMessageBoxAnswers answers(true, true);
    mark = Received().size();
    form->bOK->click();
    sessiontest::RunEvents(30);
    EXPECT_FALSE(offered.isEmpty()) << "the kinds of rules to reactivate were offered";
    EXPECT_EQ(form->result(), 1) << QStringList(answers.texts.begin(), answers.texts.end()).join('\n').toStdString();
    // The rules are loaded through a new object from slot 1, so what is checked is what was stored
    // on the appliance.
    OFilterV5_0::TFilterConfig filter(session.get());
    std::string slotName;
    ASSERT_TRUE(filter.LoadSlot(1, nullptr, slotName));
    ASSERT_EQ(filter.Count(), 1);
    EXPECT_EQ(filter.GetRule(0)->SourceObject, "Network_lan2");
    EXPECT_EQ(filter.GetRule(0)->DestinationObject, "Firewall_lan2");
    ONatV5_0::TNatConfig translation(session.get());
    ASSERT_TRUE(translation.LoadSlot(1, nullptr, slotName));
    ASSERT_EQ(translation.Count(), 1);
    EXPECT_EQ(translation.GetRule(0)->Source, "Network_lan2");
    // Out was not renamed, so its object keeps its name in the very rule where the source was
    // changed.
    EXPECT_EQ(translation.GetRule(0)->MappedAddress, "Firewall_out");
    std::vector<std::string> activations;
    for (const std::string& line : ReceivedSince(mark))
        if (line.find("SLOT ACTIVATE") != std::string::npos)
            activations.push_back(line);
    EXPECT_EQ(activations, (std::vector<std::string>{"CONFIG SLOT ACTIVATE \"filter\" 1", "CONFIG SLOT ACTIVATE \"nat\" 1"}));
}

// The host choice answered on the page of gridName: the row named so
// chosen and confirmed (cancelled when row is empty); offered gets the names
// of the pages shown, then "<none>" when the grid offers it.
void AnswerObjectChoice(const char* gridName, const QString& row, QStringList* offered)
{
    // The handler runs later, when the choice opens, so the grid name and the row are captured by
    // value. The list is held by pointer and has to live until then. The call must come before the
    // click that opens the choice.
    AnswerModalNamed("dlgHostObjectSelect", [=](QWidget* picker) {
        auto* pages = picker->findChild<QTabWidget*>("pcMain");
        for (int i = 0; i < pages->count(); ++i)
            if (pages->isTabVisible(i))
                *offered << pages->widget(i)->objectName();
        // The page name is derived from the grid name by changing its first two letters: "grHost"
        // gives "tsHost".
        pages->setCurrentWidget(picker->findChild<QWidget*>("ts" + QString(gridName).mid(2)));
        auto* grid = picker->findChild<QTreeWidget*>(gridName);
        for (int i = 0; i < grid->topLevelItemCount(); ++i) {
            const QString text = grid->topLevelItem(i)->text(0);
            if (text == "<none>")
                *offered << text;
            if (text == row)
                grid->setCurrentItem(grid->topLevelItem(i));
        }
        auto* form = static_cast<TforBasic*>(picker);
        (row.isEmpty() ? form->bCancel : form->bOK)->click();
    });
}

TEST_F(NetworkWindowV5Test, TheRouterAndTheRouteEndsAreChosenAmongTheObjects)
{
    Open();
    // The appliance's object file: hosts web and mail, network office.
    ASSERT_TRUE(IObjectsDB::ObjectsDBLoadV5(session.get(), &session->GetObjectConfigV5(), true)) << Trace();
    form->pcNetwork->setCurrentWidget(form->tsRouting);
    QTableWidget* grid = form->grStaticRoute;
    // A destination or gateway cell shows its text without taking typing,
    // and its button opens the choice of the column's kinds.
    const auto chooseInCell = [&](int column, const char* gridName, const QString& row) {
        QStringList offered;
        // A closed cell editor is deleted only when its deferred deletion is processed. Without
        // this step the lookups below could find the editor of the previous cell instead of the
        // new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last cell's editor
        grid->setCurrentCell(0, column);
        grid->editItem(grid->item(0, column));
        auto* text = grid->viewport()->findChild<QLineEdit*>();
        EXPECT_TRUE(text && text->isReadOnly());
        auto* button = grid->findChild<QToolButton*>("bCellButton");
        EXPECT_TRUE(button);
        // A fatal assertion cannot be used in a lambda that returns a value, so a missing button
        // is recorded and the empty list returned.
        if (!button)
            return offered;
        AnswerObjectChoice(gridName, row, &offered);
        button->click();
        sessiontest::RunEvents(20);
        return offered;
    };
    struct Case {
        int column;
        const char* grid;
        QString row;
        QStringList offered;
        QString cell;
    };
    // A destination may be a host or a network, a gateway only a host, which shows in the pages
    // offered. The cancelled case runs on the cell filled by the first one and must leave "office"
    // in it.
    const Case cases[] = {
        {0, "grNetwork", "office", {"tsHost", "tsNetwork"}, "office"},
        {0, "grHost", "", {"tsHost", "tsNetwork"}, "office"}, // cancelled: unchanged
        {1, "grHost", "mail", {"tsHost"}, "mail"},
    };
    for (const Case& c : cases) {
        // Gives each case a number of its own: 0 + 6 = 6 for office, 0 for the cancelled one, 10 +
        // 4 = 14 for mail.
        SCOPED_TRACE(c.column * 10 + c.row.size());
        EXPECT_EQ(chooseInCell(c.column, c.grid, c.row), c.offered);
        EXPECT_EQ(grid->item(0, c.column)->text(), c.cell);
    }

    // The router takes a host or "<none>".
    QStringList offered;
    AnswerObjectChoice("grHost", "web", &offered);
    form->bRoutingAddr->click();
    EXPECT_EQ(offered, (QStringList{"tsHost", "<none>"}));
    EXPECT_EQ(form->bRoutingAddr->text(), "web");
    // The handler appends to the list, so it is emptied before it is used again.
    offered.clear();
    AnswerObjectChoice("grHost", "<none>", &offered);
    form->bRoutingAddr->click();
    EXPECT_EQ(form->bRoutingAddr->text(), "<none>");
    AnswerObjectChoice("grHost", "web", &offered);
    form->bRoutingAddr->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->setCurrentCell(1, 1);
    grid->editItem(grid->item(1, 1));
    Picture("network-v5-route-objects.png");

    form->bOK->click();
    sessiontest::RunEvents(30);
    ASSERT_FALSE(form->isVisible()) << Trace();
    const TNetworkConfig& config = session->GetNetworkConfigV5();
    EXPECT_EQ(config.RouterGateway, "web");
    // Route 0 is the former branch_net route. Both of its ends now hold the names of the chosen
    // objects, so the choices made in the cells reach the configuration on OK.
    const ONetworkV5_0::TStaticRoute& route = *config.StaticRoutes().GetItem(0);
    EXPECT_EQ(route.Remote, "office");
    EXPECT_EQ(route.Gateway, "mail");
}

} // namespace
