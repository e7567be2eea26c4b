// The routes window on an emulated appliance at command sets 5, 6 and 9:
// static routes sent at once and activated at OK, cancelled when the window
// is left after an import; the export and import of a route file; gateways
// moved, edited and toggled with the positions the appliance needs, the
// threshold, failover and load balancing; a refused addition answered by
// sending the old entry back, or by reloading when that fails too; rights,
// the "Check group" column and a second action during a pending command.
// With ROUTES_PICTURES set, both pages are saved there (scripts/render.sh routes).

#include "firewall/modules/Route/src/routemod/FRoutesConfiguration.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Three principal gateways give the move tests a first, a middle and a last row. net2 has no
// gateway and no comment, to cover the short forms. Tests search this text for "Comment=branch
// office", "Comment=first" and the three lines of [router] and change them, so those strings must
// stay as they are: a failed find gives npos, and replace or erase then throws.
constexpr const char* kNetwork = R"(
[interface Ethernet0]
State=1
Name=lan
Address=192.168.1.1
Mask=255.255.255.0
Color=40A0FF
[interface Ethernet1]
State=1
Name=dmz
Address=10.0.0.1
Mask=255.255.255.0
Color=FFA040
[route net1]
Interface=lan
Gateway=gw1
Color=FF0000
Comment=branch office
[route net2]
Interface=dmz
Gateway=
Color=00FF00
Comment=
[router]
Gateway=gw1
Comment=main router
[gateways]
State=0
GatewayThreshold=1
[gateway PrincipalGateway gw1]
Comment=first
[gateway PrincipalGateway gw2]
Comment=second
[gateway PrincipalGateway gw3]
Comment=third
[gateway BackupGateway bk1]
Comment=spare
)";

// gw4 and net3 are objects that kNetwork does not use yet, so a test can add them as a new gateway
// and a new route. The comment of gw4 reappears in the command that adds it as a gateway.
constexpr const char* kObjects = R"(
[host gw1]
ip=192.168.1.254
[host gw2]
ip=192.168.1.253
[host gw3]
ip=192.168.1.252
[host gw4]
ip=192.168.1.251
comment=new link
[host bk1]
ip=10.0.0.254
[network net1]
ip=172.16.1.0
mask=24
[network net2]
ip=172.16.2.0
mask=24
[network net3]
ip=172.16.3.0
mask=24
)";

// Both balancing switches start at 0, so that turning one on shows as a command. The two
// Connection groups make one choice by destination give two commands, for Config=00 and Config=01.
// PortScanRate is there to show that writing Hostlb sends the group's other setting back with it.
constexpr const char* kZel = R"(
[profile 00]
name=default
lastMod=2026-11-02 08:15:00
[profile 01]
name=servers
lastMod=2026-12-01 17:40:05
[group * Host]
Hostlb=0
PortScanRate=12
[group 00 Connection]
Connlb=0
[group 01 Connection]
Connlb=0
)";

// Each Open starts an appliance, a connected session and a shown window. A test that needs several
// calls TearDown between them. TearDown drops the window but leaves choice, faults and selections
// as they were, so a later Open in the same test still sees them.
class RoutesWindowTest : public sessiontest::ApplianceSessionTest {
public:
    // refusals: the "refusals" area (commands refused on demand); rights: those
    // the administrator holds (empty: every right).
    void Open(int version, const char* refusals = "", const std::vector<std::string>& rights = {},
              const std::string& firmware = {}, const std::string& network = kNetwork)
    {
        TestApp();
        StartApplianceWithAreas(version,
                                {{"network.txt", network.c_str()}, {"objects.txt", kObjects}, {"zel.txt", kZel},
                                 {"refusals.txt", refusals}},
                                [&](appliance::Config& c) {
                                    c.users = {appliance::User("admin", "admin", rights)};
                                    c.faults = faults;
                                });
        // Every right of the administrator, as the console asks for them.
        session.reset();
        session = NewSession("admin", "admin");
        session->RequestedLevel = ~0u;
        ASSERT_TRUE(session->Connect()) << Trace();
        // The objects are loaded before the window is built, because Object() looks names up in
        // this list and the tests compare its pointers with those the window holds.
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        if (!firmware.empty())
            session->Properties.FirmwareVersion = firmware;
        // The window is built after the firmware version is overridden, so whatever it derives
        // from the version sees the test's value from the start.
        form = std::make_unique<TforRoutesConfiguration>(session.get());
        // Stands in for the selection dialog: the window gets the objects named in choice, and an
        // empty choice counts as a cancelled dialog. The hook during runs before the answer is
        // given, thus while the window is still inside its own action.
        form->SelectObjects = [this](TFWObjectV2Select& request) {
            ++selections;
            if (during)
                during();
            if (choice.empty())
                return false;
            // The request is emptied first, so the answer is exactly what choice lists, whatever
            // the window had put there. The name "none" stands for the special empty object
            // instead of a lookup.
            request.Objects.clear();
            for (const std::string& name : choice)
                request.Objects.push_back(name == "none" ? &ObjectNone() : Object(name));
            return true;
        };
        // The result is kept and not asserted here, so that each test decides whether opening had
        // to succeed.
        opened = form->Open();
        form->show();
        Settle();
        // Taken after the events have settled, so the commands of connecting and opening stay out
        // of ReceivedSince(mark). ReceivedStartingWith still counts them, which is why some tests
        // expect a cancel that opening sent.
        mark = Received().size();
    }
    // The window goes first because it was built on the raw session pointer, which must outlive
    // it. Tests also call this themselves before another Open, and the framework calls it once
    // more at the end, so it has to bear a second call; resetting an empty form does nothing.
    void TearDown() override
    {
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    TFWObjectV2* Object(const std::string& name) const
    {
        return session->GetObjectList().FindObjectOfKinds(name, KindSet({fwoHOST, fwoNETWORK, fwoGROUP}));
    }
    static void Settle() { sessiontest::RunEvents(30); }
    // Does nothing unless ROUTES_PICTURES is set. A failed assertion leaves just this helper,
    // marks the test as failed and lets the caller go on.
    void Picture(const char* name)
    {
        if (const char* folder = std::getenv("ROUTES_PICTURES")) {
            Settle();
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    // The texts of one column from top to bottom, in UTF-8. Comparing the whole vector checks the
    // order and the number of rows together.
    static std::vector<std::string> Column(const QTreeWidget* table, int column)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < table->topLevelItemCount(); ++i)
            texts.push_back(table->topLevelItem(i)->text(column).toStdString());
        return texts;
    }
    void FocusMain(int index)
    {
        form->tlMainGateways->setCurrentItem(form->tlMainGateways->topLevelItem(index));
    }
    // The current row of the main table is cleared first, so that the backup row is the one
    // gateway in focus. FocusMain does not clear the backup table, so a test that needs both
    // focuses the main rows first.
    void FocusBackup(int index)
    {
        form->tlMainGateways->setCurrentItem(nullptr);
        form->tlBackupGateways->setCurrentItem(form->tlBackupGateways->topLevelItem(index));
    }
    // Presses OK, answering every box with yes; the boxes' texts.
    std::vector<QString> PressOk()
    {
        // The answers must be in place before the click, since a box opened by it would wait for a
        // user. A click on a disabled button does nothing, so the list is then empty.
        TMessageBoxAnswers answers;
        form->bOK->click();
        Settle();
        return answers.texts;
    }

    std::unique_ptr<TforRoutesConfiguration> form;
    std::vector<std::string> choice;
    // Run by SelectObjects in the middle of a selection; it lets a test queue a second action
    // while the first is still under way.
    std::function<void()> during;
    std::vector<appliance::Fault> faults;   // of the appliance Open starts
    // Counts the selections the window asked for, cancelled ones included, so a test can tell
    // whether an action got as far as its dialog.
    int selections = 0;
    bool opened = false;
    // Where the next ReceivedSince starts. The call moves it past what it returns, so two calls in
    // a row give separate batches, and a call whose result is dropped just skips commands.
    size_t mark = 0;
};

TEST_F(RoutesWindowTest, StaticRoutesAreSentAtOnceAndActivatedAtOk)
{
    for (int version : {5, 6, 9}) {
        SCOPED_TRACE(version);
        Open(version);
        ASSERT_TRUE(opened) << Trace();
        EXPECT_EQ(Column(form->TreeStaticRoutes, TforRoutesConfiguration::colRemote),
                  (std::vector<std::string>{"net1", "net2"}));
        EXPECT_EQ(form->bDefaultRouter->Object(), Object("gw1"));
        // The tab at index 1 is "Advanced": hidden at command set 5, shown at 6 and 9.
        EXPECT_EQ(form->pcRoutes->isTabVisible(1), version >= 6);
        if (version == 9) {
            Picture("routes-general.png");
            form->pcRoutes->setCurrentWidget(form->tsAdvanced);
            Picture("routes-advanced.png");
        }
        // A new row is sent once it has a remote.
        form->AddRoute();
        // The appliance starts with two routes, so the added row has index 2. It takes the first
        // interface, "lan", by itself, but without a remote there is nothing to send yet.
        QTreeWidgetItem* fresh = form->TreeStaticRoutes->topLevelItem(2);
        EXPECT_EQ(fresh->text(TforRoutesConfiguration::colInterface), "lan");
        EXPECT_TRUE(ReceivedSince(mark).empty());
        choice = {"net3"};
        form->ChooseRemote(fresh);
        // The quotes typed here do not reach the appliance: head "office" is sent as "head
        // office".
        form->SetRouteComment(form->TreeStaticRoutes->topLevelItem(0), "head \"office\"");
        form->TreeStaticRoutes->setCurrentItem(form->TreeStaticRoutes->topLevelItem(1));
        form->RemoveRoute();
        // Three kinds of edit leave three patterns. The new route is a single addition, without
        // Gateway or Comment because both are empty. The changed comment is a removal and an
        // addition that repeats every field of net1. The deleted route is a removal alone.
        EXPECT_EQ(ReceivedSince(mark),
                  (std::vector<std::string>{"CONFIG NETWORK ROUTE ADD Remote=net3 Interface=lan Color=000000",
                                            "CONFIG NETWORK ROUTE REMOVE Remote=net1",
                                            "CONFIG NETWORK ROUTE ADD Remote=net1 Interface=lan Color=FF0000 "
                                            "Gateway=gw1 Comment=\"head office\"",
                                            "CONFIG NETWORK ROUTE REMOVE Remote=net2"}));
        EXPECT_EQ(PressOk(), (std::vector<QString>{"Do you really want to activate the network configuration?"}));
        EXPECT_EQ(form->result(), QDialog::Accepted);
        // Counted from the start of the session: the cancel comes from opening the window, the
        // activation from OK. The gateways were not touched, so they must not be activated.
        EXPECT_EQ(ReceivedStartingWith("CONFIG NETWORK ROUTE ACTIVATE"),
                  (std::vector<std::string>{"CONFIG NETWORK ROUTE ACTIVATE CANCEL", "CONFIG NETWORK ROUTE ACTIVATE"}));
        EXPECT_TRUE(ReceivedStartingWith("CONFIG NETWORK GATEWAY ACTIVATE").empty());
        TearDown();
    }
}

// A row with a gateway but no remote keeps the window open at OK, focused,
// and the window says which row lacks what; nothing is sent.
TEST_F(RoutesWindowTest, AnIncompleteRouteKeepsTheWindowOpenAndSaysWhy)
{
    Open(9);
    ASSERT_TRUE(opened) << Trace();
    form->AddRoute();
    QTreeWidgetItem* fresh = form->TreeStaticRoutes->topLevelItem(2);
    choice = {"gw1"};
    // With a gateway the row is no longer an untouched new one, but it still lacks a remote, so
    // the edit stays in the window. The message counts rows from 1: index 2 is row 3.
    form->ChooseRouteGateway(fresh);
    EXPECT_EQ(PressOk(), (std::vector<QString>{"The static route of row 3 needs a host or network and an interface."}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->TreeStaticRoutes->currentItem(), fresh);
    EXPECT_TRUE(ReceivedSince(mark).empty()) << Trace();
}

// Comments are the appliance's Windows-1252 text: "é" (0xE9) and "€" (0x80)
// show as such in the tables, and a comment typed there goes back in
// Windows-1252 (the command line itself travels in UTF-8); one with letters
// the page lacks is refused as its edit ends.
TEST_F(RoutesWindowTest, CommentsShowAndGoBackInTheAppliancesEightBitText)
{
    std::string network = kNetwork;
    // Puts the raw Windows-1252 bytes into the appliance's text, once in a route and once in a
    // gateway. The space after \xE9 also ends that escape, which would otherwise take in any hex
    // digit that follows.
    for (const char* comment : {"Comment=branch office", "Comment=first"})
        network.replace(network.find(comment), std::strlen(comment), "Comment=Caf\xE9 \x80");
    const struct Case {
        const char* name;
        // A pointer to member, because the table itself does not exist yet when the cases are
        // listed; each case opens a new window and applies the pointer to it.
        QTreeWidget* TforRoutesConfiguration::*table;
        int column;
    } cases[] = {
        {"a static route", &TforRoutesConfiguration::TreeStaticRoutes, TforRoutesConfiguration::colComment},
        {"a gateway", &TforRoutesConfiguration::tlMainGateways, TforRoutesConfiguration::colGatewayComment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9, "", {}, {}, network);
        ASSERT_TRUE(opened) << Trace();
        QTreeWidget* table = form.get()->*c.table;
        QTreeWidgetItem* row = table->topLevelItem(0);
        EXPECT_EQ(row->text(c.column), u"Caf\u00E9 \u20AC"_s);
        table->setCurrentItem(row);
        // Letters the page lacks are refused as the edit ends, naming the column: nothing is sent and the
        // cell shows the comment again.
        {
            TMessageBoxAnswers answers;
            // Cyrillic and Polish letters that Windows-1252 has no code for. Setting the item's
            // text stands in for typing in the cell.
            row->setText(c.column, u"\u0421\u043A\u043B\u0430\u0434 \u0141\u00F3d\u017A"_s);
            Settle();
            ASSERT_EQ(answers.texts.size(), 1u);
            EXPECT_TRUE(answers.texts[0].startsWith("Comment holds letters that the appliances")) << answers.texts[0].toStdString();
        }
        EXPECT_TRUE(ReceivedSince(mark).empty()) << Trace();
        EXPECT_EQ(table->topLevelItem(0)->text(c.column), u"Caf\u00E9 \u20AC"_s);
        // The row is fetched from the table again rather than reused, since the window may have
        // rebuilt its rows when it put the old comment back.
        table->setCurrentItem(table->topLevelItem(0));
        table->topLevelItem(0)->setText(c.column, u"Th\u00E9 \u20AC"_s);
        Settle();
        const std::vector<std::string> sent = ReceivedSince(mark);
        ASSERT_FALSE(sent.empty()) << Trace();
        // The change is sent as a removal and then an addition, so the comment is in the last
        // command. The bytes C3 A9 and E2 82 AC are "é" and "€" in UTF-8.
        EXPECT_NE(sent.back().find("Comment=\"Th\xC3\xA9 \xE2\x82\xAC\""), std::string::npos) << sent.back();
        TearDown();
    }
}

TEST_F(RoutesWindowTest, ARouteFileReadsBackTheSameRoutesAndCancelRestoresTheAppliance)
{
    Open(9);
    // The slash and the control character each become one underscore, so "fw/paris\x01" gives
    // "fw_paris_". The export then adds ".txt" to the proposed name.
    session->Properties.Name = "fw/paris\x01";
    EXPECT_EQ(form->ProposedExportName(), "fw_paris_-StaticRoutes");
    QTemporaryDir folder;
    // The dialogs give the chosen name in Windows-1252, as the shared save dialog does.
    const QString chosen = QDir(folder.path()).filePath(QStringLiteral(u"caf\u00E9 routes.txt"));
    std::string proposed;
    form->ChooseSaveFile = [&](const std::string& name) {
        proposed = name;
        return QStringToPath(chosen);
    };
    ASSERT_TRUE(form->ExportRoutes());
    EXPECT_EQ(proposed, "fw_paris_-StaticRoutes.txt");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line per route: remote, interface, "->" and gateway, colour, then a tab and the comment
    // after "# ". net2 has no gateway and so no arrow, yet it keeps an empty comment mark. The
    // file is opened without text mode, so the CR LF endings are compared as written.
    EXPECT_EQ(file.readAll().toStdString(),
              "[StaticRoutes]\r\nnet1,lan->gw1,FF0000\t# branch office\r\nnet2,dmz,00FF00\t# \r\n");
    file.close();
    TStaticRouteList before;
    // A copy taken before the import, because the import changes the session's own list and there
    // would be nothing left to compare with.
    before.Assign(session->GetNetworkConfig().Routing.Routes);
    form->ChooseOpenFile = [&] { return QStringToPath(file.fileName()); };
    ASSERT_TRUE(form->ImportRoutes()) << Trace();
    EXPECT_FALSE(session->GetNetworkConfig().Routing.Routes.Differs(before));
    EXPECT_EQ(Column(form->TreeStaticRoutes, TforRoutesConfiguration::colComment),
              (std::vector<std::string>{"branch office", ""}));
    // Leaving without OK cancels on the appliance, whose routes are then as before.
    {
        TMessageBoxAnswers leave;
        form->bCancel->click();
        Settle();
        // The routes read back equal those read at opening: nothing to ask.
        EXPECT_TRUE(leave.texts.empty());
    }
    EXPECT_EQ(form->result(), mrCancel);
    // Called by hand because the test shows the window itself instead of going through Launch. It
    // sends the second cancel; the first came from opening.
    form->Abandon();
    EXPECT_EQ(ReceivedStartingWith("CONFIG NETWORK ROUTE ACTIVATE CANCEL").size(), 2u);
    TRouteCmd reader(session.get());
    // Read into a separate configuration, so the check covers what the appliance holds and not the
    // session's restored copy.
    TNetworkConfig read;
    ASSERT_TRUE(reader.RouteShow(read));
    EXPECT_FALSE(read.Routing.Routes.Differs(before)) << Trace();
}

TEST_F(RoutesWindowTest, GatewaysMoveAndChangeAtThePositionsTheApplianceNeeds)
{
    const char* remove2 = "CONFIG NETWORK GATEWAY REMOVE Host=\"gw2\" Type=PrincipalGateway";
    const struct Case {
        const char* name;
        std::function<void(RoutesWindowTest&)> act;
        std::vector<std::string> sent;
        std::vector<std::string> main; // the main table afterwards
    } cases[] = {
        {"second of three up",
         [](RoutesWindowTest& t) {
             // Pos counts from 1 in the list as it stands after the removal. Moving gw2 up leaves
             // gw1, gw3 and puts it at Pos=1.
             t.FocusMain(1);
             t.form->MoveGateway(-1);
         },
         {remove2, "CONFIG NETWORK GATEWAY ADD Host=\"gw2\" Type=PrincipalGateway Pos=1 Comment=\"second\""},
         {"gw2", "gw1", "gw3"}},
        {"first of three down",
         [](RoutesWindowTest& t) {
             // With gw1 removed the list is gw2, gw3, so Pos=2 places it between them.
             t.FocusMain(0);
             t.form->MoveGateway(1);
         },
         {"CONFIG NETWORK GATEWAY REMOVE Host=\"gw1\" Type=PrincipalGateway",
          "CONFIG NETWORK GATEWAY ADD Host=\"gw1\" Type=PrincipalGateway Pos=2 Comment=\"first\""},
         {"gw2", "gw1", "gw3"}},
        {"second of three down",
         [](RoutesWindowTest& t) {
             // With gw2 removed the list is gw1, gw3. Its new place is the end, and an addition at
             // the end carries no Pos.
             t.FocusMain(1);
             t.form->MoveGateway(1);
         },
         {remove2, "CONFIG NETWORK GATEWAY ADD Host=\"gw2\" Type=PrincipalGateway Comment=\"second\""},
         {"gw1", "gw3", "gw2"}},
        {"first up and last down",
         [](RoutesWindowTest& t) {
             // A move beyond either end must change nothing and send nothing, not even a removal.
             t.FocusMain(0);
             t.form->MoveGateway(-1);
             t.FocusMain(2);
             t.form->MoveGateway(1);
         },
         {},
         {"gw1", "gw2", "gw3"}},
        {"comment of the second",
         [](RoutesWindowTest& t) {
             // A comment edit also removes and adds the gateway, so it has to name the old place,
             // Pos=2, or the gateway would land at the end. The third gateway, in the next case,
             // is last already and needs no Pos.
             t.FocusMain(1);
             t.form->SetGatewayComment("backup link");
         },
         {remove2, "CONFIG NETWORK GATEWAY ADD Host=\"gw2\" Type=PrincipalGateway Pos=2 Comment=\"backup link\""},
         {"gw1", "gw2", "gw3"}},
        {"comment of the third",
         [](RoutesWindowTest& t) {
             t.FocusMain(2);
             t.form->SetGatewayComment("last");
         },
         {"CONFIG NETWORK GATEWAY REMOVE Host=\"gw3\" Type=PrincipalGateway",
          "CONFIG NETWORK GATEWAY ADD Host=\"gw3\" Type=PrincipalGateway Comment=\"last\""},
         {"gw1", "gw2", "gw3"}},
        {"the only backup toggled",
         [](RoutesWindowTest& t) {
             // A toggled gateway changes its Type between the two commands, keeps its comment and
             // goes to the end of the other table.
             t.FocusBackup(0);
             t.form->ToggleGateway();
         },
         {"CONFIG NETWORK GATEWAY REMOVE Host=\"bk1\" Type=BackupGateway",
          "CONFIG NETWORK GATEWAY ADD Host=\"bk1\" Type=PrincipalGateway Comment=\"spare\""},
         {"gw1", "gw2", "gw3", "bk1"}},
        {"a main gateway added",
         [](RoutesWindowTest& t) {
             // Four of the five chosen objects are gateways already, bk1 as a backup. They are
             // neither sent nor listed twice; gw4 alone is added, with the comment of its object.
             t.choice = {"gw1", "gw2", "gw3", "bk1", "gw4"};
             t.form->AddGateway(true);
         },
         {"CONFIG NETWORK GATEWAY ADD Host=\"gw4\" Type=PrincipalGateway Comment=\"new link\""},
         {"gw1", "gw2", "gw3", "gw4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(9);
        c.act(*this);
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        EXPECT_EQ(Column(form->tlMainGateways, TforRoutesConfiguration::colGatewayHost), c.main);
        TearDown();
    }
}

TEST_F(RoutesWindowTest, ThresholdFailoverAndLoadBalancingAreSentAndActivated)
{
    Open(9);
    // The new threshold is not sent here: it is missing from the first batch below and goes out at
    // OK.
    form->edThreshold->setValue(2);
    // Failover on with host balancing off switches balancing by source on.
    form->SetFailover(true);
    EXPECT_TRUE(form->rbLoadBalancingSource->isChecked());
    // Balancing by destination adds Connlb=1 for each of the two profiles. Hostlb=1 was sent when
    // failover was switched on and is not sent again.
    form->ChooseLoadBalancing(TforRoutesConfiguration::lbDestination);
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG NETWORK GATEWAY SET state=on", "CONFIG ZEL HOST Hostlb=1 PortScanRate=12",
                                        "CONFIG ZEL CONN Connlb=1 Config=00", "CONFIG ZEL CONN Connlb=1 Config=01"}));
    EXPECT_EQ(PressOk(), (std::vector<QString>{"Do you really want to activate the network configuration?"}));
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Then the object base is read again.
    std::vector<std::string> sent = ReceivedSince(mark);
    sent.erase(std::remove_if(sent.begin(), sent.end(), [](const std::string& l) { return l.rfind("config object", 0) == 0; }),
               sent.end());
    // The threshold has to arrive before the gateways are activated. No route was edited, so there
    // is no route activation.
    EXPECT_EQ(sent, (std::vector<std::string>{"CONFIG NETWORK GATEWAY SET GatewayThreshold=2",
                                                             "CONFIG ZEL ACTIVATE", "CONFIG NETWORK GATEWAY ACTIVATE"}));
}

TEST_F(RoutesWindowTest, ARefusedAdditionSendsTheOldEntryBack)
{
    // The move's addition is refused: the old gateway goes back to its place.
    Open(9, "[refuse move]\nwords=CONFIG NETWORK GATEWAY ADD\nHost=gw2\nPos=1\n");
    // The refusal names Pos=1, so it hits the move but not the gateway's return to Pos=2. That
    // third command leaves both sides as they were, and OK stays enabled.
    FocusMain(1);
    form->MoveGateway(-1);
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{
                  "CONFIG NETWORK GATEWAY REMOVE Host=\"gw2\" Type=PrincipalGateway",
                  "CONFIG NETWORK GATEWAY ADD Host=\"gw2\" Type=PrincipalGateway Pos=1 Comment=\"second\"",
                  "CONFIG NETWORK GATEWAY ADD Host=\"gw2\" Type=PrincipalGateway Pos=2 Comment=\"second\""}));
    EXPECT_EQ(Column(form->tlMainGateways, TforRoutesConfiguration::colGatewayHost),
              (std::vector<std::string>{"gw1", "gw2", "gw3"}));
    EXPECT_FALSE(form->OutOfStep());
    EXPECT_TRUE(form->bOK->isEnabled());
    TearDown();
    // Both refused: the window reads the routing again and shows what the appliance holds.
    Open(9, "[refuse toggle]\nwords=CONFIG NETWORK GATEWAY ADD\nHost=bk1\n");
    // This refusal has no Type and matches each addition of bk1, both as a principal and, when it
    // is sent back, as a backup.
    FocusBackup(0);
    form->ToggleGateway();
    const std::vector<std::string> sent = ReceivedSince(mark);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[2], "CONFIG NETWORK GATEWAY ADD Host=\"bk1\" Type=BackupGateway Comment=\"spare\"");
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 3, sent.end()),
              (std::vector<std::string>{"CONFIG NETWORK ROUTE SHOW", "CONFIG NETWORK GATEWAY SHOW"}));
    // The removal did take effect and neither addition did, so after the reload bk1 is in neither
    // table. The reload succeeded, so the window is in step again.
    EXPECT_EQ(form->tlBackupGateways->topLevelItemCount(), 0);
    EXPECT_EQ(Column(form->tlMainGateways, TforRoutesConfiguration::colGatewayHost),
              (std::vector<std::string>{"gw1", "gw2", "gw3"}));
    EXPECT_FALSE(form->OutOfStep());
    TearDown();
    // The reload fails too: OK stays disabled and does nothing until a reload succeeds.
    Open(9, "[refuse toggle]\nwords=CONFIG NETWORK GATEWAY ADD\nHost=bk1\n"
            "[refuse reread]\nwords=CONFIG NETWORK GATEWAY SHOW\nskip=1\n");
    // skip=1 lets the gateways be read once, at opening, and refuses the read of the reload.
    FocusBackup(0);
    form->ToggleGateway();
    EXPECT_TRUE(form->OutOfStep());
    EXPECT_FALSE(form->bOK->isEnabled());
    EXPECT_TRUE(PressOk().empty());
    EXPECT_TRUE(form->isVisible());
    TearDown();
    // A static route whose new form is refused keeps its old form on the appliance.
    Open(5, "[refuse route]\nwords=CONFIG NETWORK ROUTE ADD\nRemote=net1\nGateway=gw2\n");
    // The refusal matches the route with gw2 as its gateway, so the old form with gw1 is accepted
    // when it is sent back, and the row shows gw1 again.
    choice = {"gw2"};
    form->ChooseRouteGateway(form->TreeStaticRoutes->topLevelItem(0));
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{
                  "CONFIG NETWORK ROUTE REMOVE Remote=net1",
                  "CONFIG NETWORK ROUTE ADD Remote=net1 Interface=lan Color=FF0000 Gateway=gw2 Comment=\"branch office\"",
                  "CONFIG NETWORK ROUTE ADD Remote=net1 Interface=lan Color=FF0000 Gateway=gw1 Comment=\"branch office\""}));
    EXPECT_EQ(form->TreeStaticRoutes->topLevelItem(0)->text(TforRoutesConfiguration::colGateway), "gw1");
}

// Both rights are needed: the second case lacks "route" and the third lacks "modify". The window
// still opens for reading in each case.
TEST_F(RoutesWindowTest, TheWindowNeedsTheModifyAndRoutingRights)
{
    const struct {
        std::vector<std::string> rights;
        bool writable;
    } cases[] = {
        {{}, true},
        {{"modify", "base", "network"}, false},
        {{"base", "network", "route"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writable);
        Open(6, "", c.rights);
        ASSERT_TRUE(opened);
        EXPECT_EQ(form->bOK->isEnabled(), c.writable);
        EXPECT_EQ(form->TreeStaticRoutes->isEnabled(), c.writable);
        EXPECT_EQ(form->bAddRoute->isEnabled(), c.writable);
        EXPECT_EQ(form->bImport->isEnabled(), c.writable);
        // Without the rights, opening must not cancel pending changes on the appliance, so no
        // cancel is sent at all.
        EXPECT_EQ(ReceivedStartingWith("CONFIG NETWORK ROUTE ACTIVATE CANCEL").size(), c.writable ? 1u : 0u);
        TearDown();
    }
}

TEST_F(RoutesWindowTest, TheCheckGroupColumnFollowsTheVersion)
{
    const struct {
        int version;
        const char* firmware;
        // At command set 6 the firmware decides, with 7.0.4 the first of the tested versions to
        // show the column; set 7 shows it too.
        bool shown;
    } cases[] = {{6, "7.0.3", false}, {6, "7.0.4", true}, {7, "8.0.0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        Open(c.version, "", {}, c.firmware);
        EXPECT_EQ(!form->tlMainGateways->isColumnHidden(TforRoutesConfiguration::colGatewayCheck), c.shown);
        EXPECT_EQ(!form->tlBackupGateways->isColumnHidden(TforRoutesConfiguration::colGatewayCheck), c.shown);
        TearDown();
    }
}

TEST_F(RoutesWindowTest, TheDefaultRouter)
{
    // Up to command set 5 it is the "default" route.
    Open(5);
    choice = {"gw2"};
    form->ChooseDefaultRouter();
    // A single addition, with no removal before it, changes the default route. The router's old
    // comment goes along.
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG NETWORK ROUTE ADD Remote=default Gateway=gw2 Comment=\"main router\""}));
    EXPECT_EQ(form->bDefaultRouter->Object(), Object("gw2"));
    EXPECT_TRUE(form->edCommentRouter->isEnabled());
    TearDown();
    // Without a router its comment cannot be typed (OK would drop it) until one is chosen.
    std::string unrouted = kNetwork;
    unrouted.erase(unrouted.find("[router]"), std::strlen("[router]\nGateway=gw1\nComment=main router\n"));
    Open(5, "", {}, {}, unrouted);
    EXPECT_FALSE(form->edCommentRouter->isEnabled());
    choice = {"gw2"};
    form->ChooseDefaultRouter();
    EXPECT_TRUE(form->edCommentRouter->isEnabled());
    // A router that names no host stops OK.
    session->GetNetworkConfig().Routing.Routes.DefaultGateway = "gone";
    // The configuration now names a router for which no object exists, and the button holds none
    // either. OK must find this and keep the window open.
    form->bDefaultRouter->SetObject(nullptr);
    EXPECT_EQ(PressOk(), (std::vector<QString>{"The object used as router does not exist."}));
    EXPECT_TRUE(form->isVisible());
    TearDown();
    // From command set 6, without a principal gateway, a router becomes one.
    Open(9, "", {}, {});
    // After each removal the next gateway moves up to row 0, so focusing row 0 three times empties
    // the table. Each removal asks first, hence the answers in the loop.
    for (int i = 0; i < 3; ++i) {
        FocusMain(0);
        TMessageBoxAnswers yes;
        form->RemoveGateway();
    }
    FocusBackup(0);
    {
        TMessageBoxAnswers yes;
        form->RemoveGateway();
    }
    // Called to move mark past the removals; the result is not needed.
    ReceivedSince(mark);
    choice = {"gw4"};
    form->ChooseDefaultRouter();
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG NETWORK GATEWAY ADD Host=\"gw4\" Type=PrincipalGateway Comment=\"new link\""}));
    EXPECT_EQ(Column(form->tlMainGateways, TforRoutesConfiguration::colGatewayHost), (std::vector<std::string>{"gw4"}));
}

TEST_F(RoutesWindowTest, ASecondActionDuringAPendingCommandDoesNothing)
{
    // The appliance takes its time over the removal, so that the first route
    // change is still waiting for its answer when the second action comes.
    faults = {{"CONFIG NETWORK ROUTE REMOVE *", appliance::FaultKind::Delay, 300}};
    // The delay has to be in faults before this call, which hands them to the appliance it starts.
    Open(9);
    // While the first route change waits for its answer, a double click on the other row.
    choice = {"net3"};
    bool reentered = false;
    during = [&] {
        during = nullptr;
        // The second action is queued, not run at once: it comes up when the window handles events
        // while it waits for the delayed answer to the removal. By then the first selection is
        // over and its command is pending.
        QTimer::singleShot(0, form.get(), [&] {
            const int before = selections;
            form->ChooseRemote(form->TreeStaticRoutes->topLevelItem(1));
            // A changed count means that the second action reached its selection, which the
            // pending command should have prevented.
            reentered = selections != before;
        });
    };
    form->ChooseRemote(form->TreeStaticRoutes->topLevelItem(0));
    Settle();
    EXPECT_FALSE(reentered);
    // Just the two commands of the first change: the removal under the old remote net1 and the
    // addition under net3, with the other fields kept.
    EXPECT_EQ(ReceivedSince(mark),
              (std::vector<std::string>{"CONFIG NETWORK ROUTE REMOVE Remote=net1",
                                        "CONFIG NETWORK ROUTE ADD Remote=net3 Interface=lan Color=FF0000 Gateway=gw1 "
                                        "Comment=\"branch office\""}));
}

} // namespace
