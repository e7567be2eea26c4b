// The dynamic DNS window on an emulated appliance: the clients listed with
// their interfaces, the buttons' rule, activation, reset and deletion from
// the table, the wizard's pages, checks and results, and what OK sends. With
// DDNS_PICTURES set, the window and the wizard's pages are saved there as
// pictures (scripts/render.sh ddns).

#include "firewall/modules/DynaDNS/src/FDDNSConfig.h"
#include "firewall/modules/DynaDNS/src/FDDNSWizard.h"
#include "firewall/modules/DynaDNS/src/frDDNSList.h"
#include "firewall/modules/src/network/OInterface.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/ZelConfig.h"
#include "platform/ModulePath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>

namespace {

// The clients cover three states: home active and dated, branch inactive with a date that cannot
// be read, and broken with a status and a code. The interval of home is 28 days in seconds: 28 x
// 86400 = 2419200.
constexpr const char* kClients = R"(
[client home]
Provider=DynDNS
State=on
Hostname=gate.example.net
User=alice
Password=Secret1
RenewInterval=2419200
WildcardOption=on
OfflineOption=off
Server=updater
Service=dyndns
Protocol=HTTPS
DynamicStatus=0
LastKnownIP=198.51.100.7
LastEventGMTDate=2026-12-01 10:20:30
[client branch]
Provider=DynDNS
State=off
Hostname=branch.example.org
User=bob
Password=pw-branch
RenewInterval=0
Server=updater
Service=statdns
Protocol=HTTP
LastEventGMTDate=not a date
[client broken]
Provider=DynDNS
State=on
Hostname=broken.example.net
User=carol
Password=pw2
DynamicStatus=5
BrokenCode=3
Server=updater
Service=dyndns
Protocol=HTTPS
)";

// updater is the server that all three clients name; updater2 is there to be picked in its place.
constexpr const char* kObjects = R"(
[host updater]
ip=203.0.113.10
[host updater2]
ip=203.0.113.11
[host lan_gw]
ip=192.168.1.1
)";

using Lines = std::vector<std::string>;

// Opens the real window on an emulated appliance and offers short ways to select rows, press OK
// and walk through the wizard. Open has to be called first, since the frame, the rows and the
// hosts are reached through the form and the session.
class DDNSWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        // No default update server unless a test sets one up.
        TTavrikConfiguration().WriteString("DynDNSDefaultServer", "");
        ApplianceSessionTest::SetUp();
    }
    // rights: those the administrator holds (empty: every right).
    void Open(const std::vector<std::string>& rights = {})
    {
        // Comes before any window is built, as Qt allows no widget without an application object.
        TestApp();
        StartApplianceWithAreas(9, {{"ddns.txt", kClients}, {"objects.txt", kObjects}},
                                [&](appliance::Config& c) { c.users = {appliance::User("admin", "admin", rights)}; });
        // Needed before the form opens: Host and the wizard's server field look for hosts in this
        // list.
        ASSERT_TRUE(session->GetObjectList().LoadAll(true)) << Trace();
        // The interfaces the session already holds name the clients they publish.
        TInterfaces& interfaces = session->GetNetworkConfig().Interfaces();
        // Covers the three possible matches: home is named by one interface, broken by two and
        // branch by none.
        const std::pair<const char*, const char*> named[] = {{"out", "broken"}, {"in", "home"}, {"dmz", "broken"}};
        for (const auto& [name, client] : named) {
            TInterface* interface = interfaces.AddEthernet(std::string("eth_") + name);
            interface->Name = name;
            interface->DynamicDNS = client;
        }
        form = std::make_unique<TforDDNSConfig>(session.get());
        // Kept rather than asserted here, so that a test can print the trace with its own check.
        loaded = form->Load();
        form->show();
        Settle();
        // Taken after the loading, so ReceivedSince(mark) leaves out the commands that filled the
        // window.
        mark = Received().size();
    }
    void TearDown() override
    {
        // The form was built on the session, so it is destroyed before the base class takes the
        // session down.
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    // Lets pending Qt events run, so that a check sees the widgets after their signals and
    // repaints.
    static void Settle() { sessiontest::RunEvents(30); }
    static void Picture(QWidget* widget, const char* name)
    {
        // Does nothing unless the variable is set, so ordinary runs write no files.
        if (const char* folder = std::getenv("DDNS_PICTURES")) {
            Settle();
            ASSERT_TRUE(widget->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    TfraDDNSList& Frame() const { return *form->fraDDNSList; }
    QTreeWidgetItem* Row(int i) const { return Frame().vtDDNSClients->topLevelItem(i); }
    void Select(std::initializer_list<int> rows) const
    {
        // Earlier rows are cleared first, so the selection is exactly the one asked for; an empty
        // list leaves none selected.
        Frame().vtDDNSClients->clearSelection();
        for (int i : rows)
            Row(i)->setSelected(true);
        Settle();
    }
    TFWObjectV2* Host(const char* name) const
    {
        // Limited to hosts, so an object of another kind with the same name is not returned.
        return session->GetObjectList().FindObjectOfKinds(name, KindSet({fwoHOST}));
    }
    // Presses OK, answering the questions as told; the questions asked.
    std::vector<QString> PressOk(std::vector<bool> answers = {true})
    {
        // Catches the message boxes while it lives, which is why it is created before the click.
        TMessageBoxAnswers boxes;
        boxes.script = std::move(answers);
        form->bOK->click();
        Settle();
        return boxes.texts;
    }
    // The wizard is shown without its own loop: drive runs it and tells whether it ended with OK.
    void DriveWizard(std::function<void(TforDDNSWizard&)> drive)
    {
        // Takes the place of the modal run. drive is captured by copy, because the function is
        // called later, when Add or Modify opens a wizard.
        Frame().RunWizard = [this, drive](TforDDNSWizard& wizard) {
            // Stands in for the object selection window and picks updater2 whatever is asked.
            wizard.SelectObjects = [this](TFWObjectV2Select& request) {
                request.Objects = {Host("updater2")};
                return true;
            };
            wizard.show();
            Settle();
            drive(wizard);
            Settle();
            // Returns the same condition as the default RunWizard, so Add and Modify go on to
            // Commit just as they would after a modal run.
            return wizard.result() == QDialog::Accepted;
        };
    }
    // Next, with the message boxes it shows answered; their texts.
    static std::vector<QString> Next(TforDDNSWizard& wizard, std::vector<bool> answers = {})
    {
        TMessageBoxAnswers boxes;
        boxes.script = std::move(answers);
        // May change the page, show a message and stay, or end the wizard; callers tell which from
        // the texts, PageIndex and the result.
        wizard.bNext->click();
        Settle();
        return boxes.texts;
    }

    std::unique_ptr<TforDDNSConfig> form;
    bool loaded = false;
    // The number of commands already looked at; ReceivedSince moves it on.
    size_t mark = 0;
};

TEST_F(DDNSWindowTest, ListsTheClientsWithTheirInterfaces)
{
    Open();
    ASSERT_TRUE(loaded) << Trace();
    EXPECT_EQ(form->windowTitle(), "Dynamic DNS Configuration");
    EXPECT_TRUE(form->bOK->isEnabled());
    ASSERT_EQ(Frame().vtDDNSClients->topLevelItemCount(), 3);
    // The expected renewal text is produced by DDNSRenewalText itself, because its form depends on
    // the locale of the machine.
    const struct {
        const char* name;
        const char* domain;
        const char* interface;
        QVariant check;
        QString renewal;
    } rows[] = {
        {"home", "gate.example.net", "in", Qt::Checked, DDNSRenewalText("2026-12-01 10:20:30")},
        {"branch", "branch.example.org", "", Qt::Unchecked, ""},
        // A broken client has no check box; of two interfaces naming it the first one counts.
        {"broken", "broken.example.net", "out", QVariant(), ""},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(Row(i)->text(TfraDDNSList::colName), rows[i].name);
        EXPECT_EQ(Row(i)->text(TfraDDNSList::colDomain), rows[i].domain);
        EXPECT_EQ(Row(i)->text(TfraDDNSList::colInterface), rows[i].interface);
        EXPECT_EQ(Row(i)->data(TfraDDNSList::colActive, Qt::CheckStateRole), rows[i].check);
        EXPECT_EQ(Row(i)->text(TfraDDNSList::colLastRenewal), rows[i].renewal);
    }
    // Guards the comparison above: if the date failed to read, both sides would be empty and still
    // match.
    EXPECT_FALSE(rows[0].renewal.isEmpty());
    // The missing check state hides the box; this makes sure that it cannot be toggled either.
    EXPECT_FALSE(Row(2)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(Frame().lblCount->text(), "3 item(s)");
    // Shows that Refresh put the focus on the first row.
    EXPECT_EQ(Frame().vtDDNSClients->currentItem(), Row(0));
    Picture(form.get(), "ddns-window.png");
}

TEST_F(DDNSWindowTest, TheButtonsFollowTheSelection)
{
    Open();
    // Row 0 is sound and row 2 is broken. One sound row allows modify and delete, one broken row
    // allows reset too, and two rows leave delete alone, even though one of them is broken.
    const struct {
        std::initializer_list<int> rows;
        bool modify, remove, reset;
    } cases[] = {
        {{}, false, false, false},
        {{0}, true, true, false},
        {{2}, true, true, true},
        {{0, 2}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.rows)));
        Select(c.rows);
        EXPECT_TRUE(Frame().bAdd->isEnabled());
        EXPECT_EQ(Frame().bModify->isEnabled(), c.modify);
        EXPECT_EQ(Frame().bDelete->isEnabled(), c.remove);
        EXPECT_EQ(Frame().bReset->isEnabled(), c.reset);
    }
    // Once the reset is asked for it cannot be asked again.
    Select({2});
    Frame().bReset->click();
    EXPECT_FALSE(Frame().bReset->isEnabled());
    // The press marks the client in the form's own list; the command goes out later, with OK.
    EXPECT_TRUE(form->List()[2].ResetPending);
}

TEST_F(DDNSWindowTest, WithoutTheModifyRightTheClientsAreOnlyListed)
{
    // The administrator holds one right and not the one to modify. Reading still works, so the
    // table is filled while OK stays off.
    Open({"base"});
    ASSERT_TRUE(loaded) << Trace();
    EXPECT_EQ(Frame().vtDDNSClients->topLevelItemCount(), 3);
    EXPECT_FALSE(form->bOK->isEnabled());
}

TEST_F(DDNSWindowTest, WhatOkSends)
{
    const std::string set = "CONFIG DDNSCLIENT SET name=";
    // One edit in the window, the answers to the question that follows, and what must come of it.
    // When the question is answered no, nothing is sent and the window stays open, so the edit is
    // not lost.
    const struct Case {
        const char* name;
        std::function<void()> edit;
        Lines sent;
        std::vector<bool> answers;
        int questions;
        int result; // -1: the window stays open
    } cases[] = {
        {"nothing changed", [] {}, {}, {}, 0, mrAbort},
        {"a client activated",
         [this] { Row(1)->setCheckState(TfraDDNSList::colActive, Qt::Checked); },
         {set + "\"branch\" State=\"on\""}, {true}, 1, mrOk},
        {"the question answered no",
         [this] { Row(0)->setCheckState(TfraDDNSList::colActive, Qt::Unchecked); }, {}, {false}, 1,
         -1},
        {"a broken client reset",
         [this] {
             Select({2});
             Frame().bReset->click();
         },
         {"CONFIG DDNSCLIENT RESETEVENT name=\"broken\""}, {true}, 1, mrOk},
    };
    // Every case opens a new appliance and window, since a sent change would alter the starting
    // point of the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        c.edit();
        const std::vector<QString> asked = PressOk(c.answers);
        // Asserted before front() is used below, which needs at least one text.
        ASSERT_EQ(int(asked.size()), c.questions);
        if (c.questions) {
            EXPECT_EQ(asked.front(), "Send this configuration to the Firewall ?");
        }
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        // A window still open has no final result, so -1 takes its place.
        EXPECT_EQ(form->isVisible() ? -1 : form->result(), c.result);
        // The same order as in TearDown, form before session, so that the next Open starts clean.
        form.reset();
        ApplianceSessionTest::TearDown();
    }
}

TEST_F(DDNSWindowTest, DeletingAsksOnceAndSendsEachDeletion)
{
    Open();
    Select({1});
    {
        // Answers no, so the row must stay. The block ends the life of this object before the next
        // one is created.
        TMessageBoxAnswers boxes(false);
        Frame().bDelete->click();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"Do you want to remove configuration branch from list ?"});
    }
    EXPECT_EQ(Frame().vtDDNSClients->topLevelItemCount(), 3);
    Select({0, 1, 2});
    {
        TMessageBoxAnswers boxes;
        // Goes through the event filter of the table, which clicks bDelete, so the key and the
        // button share one path.
        QTest::keyClick(Frame().vtDDNSClients, Qt::Key_Delete);
        Settle();
        EXPECT_EQ(boxes.texts, std::vector<QString>{"Do you want to remove the selected configurations from list ?"});
    }
    EXPECT_EQ(Frame().vtDDNSClients->topLevelItemCount(), 0);
    // Proves that the label is written after the last client has left the list, not before.
    EXPECT_EQ(Frame().lblCount->text(), "0 item(s)");
    PressOk();
    // The differences are taken from the last client up.
    EXPECT_EQ(ReceivedSince(mark), (Lines{"CONFIG DDNSCLIENT DELETE name=\"broken\"",
                                          "CONFIG DDNSCLIENT DELETE name=\"branch\"",
                                          "CONFIG DDNSCLIENT DELETE name=\"home\""}));
    EXPECT_EQ(form->result(), mrOk);
}

TEST_F(DDNSWindowTest, TheWizardCreatesAClient)
{
    // Written before Open and over the empty value from SetUp, so the wizard finds a default
    // server when it is built.
    TTavrikConfiguration().WriteString("DynDNSDefaultServer", "updater");
    Open();
    // Stored now and run when bAdd is clicked further down. Its checks follow the order of the
    // pages: general, account, provider, summary.
    DriveWizard([](TforDDNSWizard& w) {
        EXPECT_EQ(w.windowTitle(), "Dynamic DNS Wizard");
        EXPECT_FALSE(w.panBroken->isVisible());
        w.edName->setText("office");
        w.edDomain->setText("office.example.net");
        Picture(&w, "ddns-wizard-general.png");
        // No message means that the page passed its checks and the wizard could move on.
        EXPECT_EQ(Next(w), std::vector<QString>{});
        ASSERT_EQ(w.PageIndex(), TforDDNSWizard::pAccount);
        w.edLogin->setText("Dave");
        w.edPassword->setText("Pass Word");
        EXPECT_EQ(w.edPassword->echoMode(), QLineEdit::Password);
        Picture(&w, "ddns-wizard-account.png");
        Next(w);
        ASSERT_EQ(w.PageIndex(), TforDDNSWizard::pProvider);
        // The default update server is a host of the appliance: chosen, no warning.
        EXPECT_EQ(w.bServer->Object(), w.SelectObjects ? w.bServer->Object() : nullptr);
        EXPECT_EQ(w.bServer->Object()->GetName(), "updater");
        EXPECT_FALSE(w.panServerWarning->isVisible());
        EXPECT_EQ(w.cbService->currentText(), "dynamic DNS");
        Picture(&w, "ddns-wizard-provider.png");
        w.bAdvanced->click();
        // A new client starts with a delay of 28 days. It is set to 0 next, which must arrive as
        // RenewInterval "0" and not as a missing value.
        EXPECT_EQ(w.seDelay->value(), 28);
        EXPECT_EQ(w.cbProtocol->currentText(), "HTTPS");
        w.seDelay->setValue(0);
        w.cbOffline->setChecked(true);
        Picture(&w, "ddns-wizard-advanced.png");
        Next(w);
        ASSERT_EQ(w.PageIndex(), TforDDNSWizard::pSummary);
        EXPECT_FALSE(w.panReset->isVisible());
        Picture(&w, "ddns-wizard-summary.png");
        // On the last page this ends the wizard with OK, so Add receives the client from Commit.
        Next(w);
    });
    Frame().bAdd->click();
    // The new row is appended to the three loaded ones, so it has index 3.
    ASSERT_EQ(Frame().vtDDNSClients->topLevelItemCount(), 4);
    EXPECT_EQ(Row(3)->text(TfraDDNSList::colName), "office");
    EXPECT_EQ(Frame().lblCount->text(), "4 item(s)");
    PressOk();
    const std::string set = "CONFIG DDNSCLIENT SET name=\"office\" ";
    // The wizard was not told to activate the client, hence State "off" at the end. Login and
    // password keep their upper-case letters.
    EXPECT_EQ(ReceivedSince(mark),
              (Lines{"CONFIG DDNSCLIENT NEW name=\"office\" provider=\"DynDNS\"", set + "User=\"Dave\"",
                     set + "Password=\"Pass Word\"", set + "Hostname=\"office.example.net\"",
                     set + "RenewInterval=\"0\"", set + "OfflineOption=\"on\"", set + "WildcardOption=\"off\"",
                     set + "Server=\"updater\"", set + "Service=\"dyndns\"", set + "Protocol=\"HTTPS\"",
                     set + "State=\"off\""}));
    EXPECT_EQ(form->result(), mrOk);
}

TEST_F(DDNSWindowTest, TheWizardModifiesAClient)
{
    Open();
    DriveWizard([](TforDDNSWizard& w) {
        EXPECT_EQ(w.edName->text(), "branch");
        // Name and provider are fixed for an existing client. The name is what commands and list
        // differences find it by.
        EXPECT_FALSE(w.edName->isEnabled());
        EXPECT_FALSE(w.cbProvider->isEnabled());
        w.edDomain->setText("branch2.example.org");
        Next(w);
        EXPECT_EQ(w.edPassword->text(), "pw-branch");
        // Only the letter case of the password changes: it is sent.
        w.edPassword->setText("PW-branch");
        Next(w);
        EXPECT_EQ(w.cbService->currentText(), "static DNS");
        EXPECT_EQ(w.bServer->Object()->GetName(), "updater");
        // Opens the selection, which DriveWizard answers with updater2.
        w.bServer->Click();
        EXPECT_EQ(w.bServer->Object()->GetName(), "updater2");
        w.bAdvanced->click();
        EXPECT_EQ(w.seDelay->value(), 0);
        EXPECT_EQ(w.cbProtocol->currentText(), "HTTP");
        // The page counts in days and the appliance in seconds: 7 x 86400 = 604800, the value
        // expected below.
        w.seDelay->setValue(7);
        Next(w);
        Next(w);
    });
    Select({1});
    // F2 reaches bModify through the event filter; Modify then runs the function stored above. Row
    // 1 is branch, the one client selected.
    QTest::keyClick(Frame().vtDDNSClients, Qt::Key_F2);
    Settle();
    // Modify rewrites the same row after Commit, so the new domain shows before anything is sent.
    EXPECT_EQ(Row(1)->text(TfraDDNSList::colDomain), "branch2.example.org");
    PressOk();
    const std::string set = "CONFIG DDNSCLIENT SET name=\"branch\" ";
    // Login, service, protocol and state were left as they are, so four lines are enough.
    EXPECT_EQ(ReceivedSince(mark), (Lines{set + "Password=\"PW-branch\"", set + "Hostname=\"branch2.example.org\"",
                                          set + "RenewInterval=\"604800\"", set + "Server=\"updater2\""}));
}

TEST_F(DDNSWindowTest, TheWizardChecksEachPage)
{
    Open();
    const std::string head = "Error(s) encountered, please correct\n";
    // What is typed, the page at which the wizard must stop and the full text of the messages. Two
    // errors on one page are joined into one message, as with a missing name and domain.
    const struct Case {
        const char* name;
        const char* config, *domain, *login, *password;
        bool server;
        int page; // where the wizard stays (4: finished)
        std::vector<std::string> messages;
    } cases[] = {
        {"no domain", "office", "", "", "", true, 0, {head + " - Empty domain name"}},
        {"a domain with a blank", "office", "my host.example.net", "", "", true, 0,
         {head + " - Domain name invalid"}},
        {"no name, no domain", "", "", "", "", true, 0,
         {head + " - Empty profile name\n - Empty domain name"}},
        {"a name in use in another case", "HOME", "x.example.net", "", "", true, 0,
         {head + " - Profile name already exists"}},
        {"no login, no password", "office", "x.example.net", "", "", true, 1,
         {head + " - Empty login\n - Empty password"}},
        {"no password", "office", "x.example.net", "dave", "", true, 1,
         {head + " - Empty password"}},
        {"no server", "office", "x.example.net", "dave", "pw", false, 2,
         {head + " - No server selected for DynDNS"}},
        {"complete", "office", "x.example.net", "dave", "pw", true, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built directly on the form's list without the frame, so nothing is added to the list and
        // each case sees the same three names. HOME therefore clashes with home in its case.
        TforDDNSWizard w(session.get(), nullptr, form->List(), form.get());
        w.show();
        Settle();
        // SetUp cleared the default server, so without this call the provider page has none.
        if (c.server)
            w.bServer->SetObject(Host("updater"));
        // All fields are filled in advance, including those of later pages; the loop then needs
        // nothing but Next.
        w.edName->setText(c.config);
        w.edDomain->setText(c.domain);
        w.edLogin->setText(c.login);
        w.edPassword->setText(c.password);
        std::vector<std::string> messages;
        // Presses Next until the page stays the same or the wizard closes. With no password it
        // goes from page 0 to 1, then the message holds it at 1 and the loop ends; starting from
        // -1 makes sure that it runs at least once.
        for (int before = -1; w.isVisible() && w.PageIndex() != before;) {
            before = w.PageIndex();
            for (const QString& text : Next(w))
                messages.push_back(text.toStdString());
        }
        EXPECT_EQ(messages, c.messages);
        // A finished wizard has no page to stop at, so 4 takes its place.
        EXPECT_EQ(w.result() == QDialog::Accepted ? 4 : w.PageIndex(), c.page);
    }
}

TEST_F(DDNSWindowTest, ABrokenClientIsResetFromTheWizard)
{
    Open();
    // Pressing reset avoids the question; without it the question is asked once, and the answer
    // decides whether the wizard ends.
    const struct {
        const char* name;
        bool pressReset;
        std::vector<bool> answers; // to "still marked as broken"
        bool accepted;
        int questions;
    } cases[] = {
        {"reset pressed", true, {}, true, 0},
        {"not reset, kept open", false, {false}, false, 1},
        {"not reset, continued", false, {true}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TDDNSClient& broken = form->List()[2];
        // The cases share one appliance and the first one sets this mark through Commit, so it is
        // cleared before each.
        broken.ResetPending = false;
        TforDDNSWizard w(session.get(), &broken, form->List(), form.get());
        w.show();
        Settle();
        EXPECT_TRUE(w.panBroken->isVisible());
        EXPECT_FALSE(w.lblInfo->isVisible());
        EXPECT_EQ(w.lblBrokenReason->text(), "Wrong account settings. Check account login or options.");
        if (c.pressReset)
            Picture(&w, "ddns-wizard-broken.png");
        // The pages are filled from the client, so three presses lead to the summary without any
        // typing.
        for (int i = 0; i < 3; ++i)
            Next(w);
        ASSERT_EQ(w.PageIndex(), TforDDNSWizard::pSummary);
        EXPECT_TRUE(w.panReset->isVisible());
        if (c.pressReset) {
            w.bReset->click();
            // Like the button of the table, this one works once.
            EXPECT_FALSE(w.bReset->isEnabled());
        }
        // On the summary page this tries to finish, and it is here that the question about the
        // broken state appears.
        const std::vector<QString> asked = Next(w, c.answers);
        EXPECT_EQ(int(asked.size()), c.questions);
        if (c.questions) {
            EXPECT_EQ(asked.front(), "Configuration is still marked as broken. Continue anyway ?");
        }
        EXPECT_EQ(w.result() == QDialog::Accepted, c.accepted);
        // Commit is called just for an accepted wizard, as the frame does.
        if (c.accepted)
            w.Commit();
        // Continuing without a reset is allowed but must not mark the client: the third case is
        // accepted and still expects false.
        EXPECT_EQ(broken.ResetPending, c.pressReset);
    }
}

TEST_F(DDNSWindowTest, TheWizardDropsQuotesFromTheAccount)
{
    Open();
    TforDDNSWizard w(session.get(), nullptr, form->List(), form.get());
    w.show();
    Settle();
    // Typed key by key and not set as text, because the field has to drop the quotes from what the
    // user enters.
    QTest::keyClicks(w.edLogin, "da\"ve");
    QTest::keyClicks(w.edPassword, "p\"w\"1");
    EXPECT_EQ(w.edLogin->text(), "dave");
    EXPECT_EQ(w.edPassword->text(), "pw1");
    // The configuration name takes letters, digits, "_", "-" and "." only.
    QTest::keyClicks(w.edName, "my office-1.a_b");
    // The blank of "my office" is dropped, while the dash, dot and underscore stay.
    EXPECT_EQ(w.edName->text(), "myoffice-1.a_b");
}

TEST_F(DDNSWindowTest, TheServerWarningNamesTheDefaultServer)
{
    // No default server gives nothing to warn about, updater is among the hosts, and
    // members.example.net is not, so only the last one warns.
    const struct {
        const char* server; // the default update server set up
        bool warning;
    } cases[] = {{"", false}, {"updater", false}, {"members.example.net", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        TTavrikConfiguration().WriteString("DynDNSDefaultServer", c.server);
        Open();
        {
            // Its parent is the form, which would delete it as a child. The block ends first, so
            // this local object is gone before form.reset().
            TforDDNSWizard w(session.get(), nullptr, form->List(), form.get());
            w.show();
            // Goes straight to the provider page, without filling in the two pages before it.
            w.ShowPage(TforDDNSWizard::pProvider);
            Settle();
            EXPECT_EQ(w.panServerWarning->isVisible(), c.warning);
            if (c.warning) {
                EXPECT_EQ(w.panServerWarning->text(),
                          "DynDNS's server (members.example.net) was not found among firewall's host list.");
                // A default server that is not found leaves the field empty, so the user has to
                // choose one.
                EXPECT_EQ(w.bServer->Object(), nullptr);
                Picture(&w, "ddns-wizard-server-warning.png");
            }
        }
        form.reset();
        ApplianceSessionTest::TearDown();
    }
}

TEST_F(DDNSWindowTest, TheExportOpensTheWindow)
{
    Open();
    // The export opens a window of its own on the same session, so the one from Open is closed
    // first.
    form.reset();
    const std::string path = (platform::programPath().Folder() / "ddnsmod.so").Bytes();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto launch = reinterpret_cast<bool (*)(TFirewallSession*)>(dlsym(module, "LaunchDynaDNSConfig"));
    ASSERT_NE(launch, nullptr);
    // The export returns true only when a change was sent: cancelling an edit and pressing OK
    // without one both give false. The sending case comes last, as it turns branch on at the
    // appliance and a later edit of the same box would change nothing.
    const struct {
        const char* name;
        bool change;
        bool result;
        Lines sent;
    } cases[] = {
        {"cancelled", true, false, {}},
        {"OK without a change", false, false, {}},
        {"OK after a change", true, true, {"CONFIG DDNSCLIENT SET name=\"branch\" State=\"on\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mark = Received().size();
        TMessageBoxAnswers boxes(true, true);
        // Set up before the launch, because that call returns only when the window has closed.
        QPointer<QTimer> answer = AnswerNextModal([&](QWidget* modal) {
            auto* window = dynamic_cast<TforDDNSConfig*>(modal);
            // The check box and buttons are reached through this pointer, so the callback stops
            // here if another window came up.
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->fraDDNSList->vtDDNSClients->topLevelItemCount(), 3);
            if (c.change)
                window->fraDDNSList->vtDDNSClients->topLevelItem(1)->setCheckState(TfraDDNSList::colActive, Qt::Checked);
            (c.result || !c.change ? window->bOK : window->bCancel)->click();
        });
        EXPECT_EQ(launch(session.get()), c.result);
        // Removes the timer if it is still there; after it has deleted itself the pointer is null
        // and this does nothing.
        delete answer.data();
        Lines sent = ReceivedSince(mark);
        ASSERT_GE(sent.size(), 1u);
        // Each launch loads the clients again, so an edit cancelled in an earlier case is not seen
        // by the next.
        EXPECT_EQ(sent.front(), "CONFIG DDNSCLIENT LIST");
        sent.erase(sent.begin(), sent.begin() + 4); // the list and the three SHOW lines
        EXPECT_EQ(sent, c.sent);
    }
    dlclose(module);
}

} // namespace
