// The option dialogs of a filter rule (action, QoS, intrusion prevention)
// and the implicit rules dialog with its export against the emulator.

#include "firewall/modules/filter/src/FImplicitRules.h"
#include "firewall/modules/filter/src/FilterOptionDialogs.h"

#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/rules/OQos.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Checks the dialogs by what they write back. The first fixture decodes a rule from its text,
// hands it by reference to a dialog, changes some widgets, clicks OK and compares the rule's new
// text. The second runs the exported EditImplicitRules on an emulated appliance and compares the
// commands that arrive there. A modal dialog blocks its caller until it closes, so an answer has
// to be scheduled before the call or click that opens the dialog. The second group of tests shares
// the session and mark, a position in the log of received commands.
extern "C" bool EditImplicitRules(TFirewallSession* session);

namespace {

std::unique_ptr<TFilterRule> Rule(const char* line)
{
    auto rule = std::make_unique<TFilterRule>();
    // A failed decode is recorded and the rule returned all the same, because ASSERT_TRUE cannot
    // be used in a function that returns a value. Decoding is done at version 9 even for rules
    // that are later edited and written at version 2.
    EXPECT_TRUE(rule->Decode(line, 9)) << line;
    return rule;
}

std::string Line(const TFilterRule& rule, TCommandVersion version = 9)
{
    TStringList lines;
    rule.WriteTo(lines, version);
    // Reads the first line written, so WriteTo must have produced at least one. Callers pass the
    // version their dialog was built with, so the text is compared in the form the dialog edited
    // for.
    return Trim(lines[0]);
}

// Answers the next message box with OK, its text going to text, however
// many other modal windows come up before it.
void AcceptNextBox(QString& text)
{
    auto* timer = new QTimer(&TestApp());
    timer->setInterval(1);
    // The lambda holds a reference to text, so the caller's string must live until the box has
    // been answered. Any other modal window fails the cast and the timer simply polls again a
    // millisecond later.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &text] {
        if (auto* box = dynamic_cast<TForZelMessageDlg*>(QApplication::activeModalWidget())) {
            // Stopped before the click, so that one call answers one box. The timer is still
            // emitting its signal here, hence deleteLater and not delete.
            timer->stop();
            timer->deleteLater();
            text = box->LabMessage->toPlainText();
            box->BitOk->click();
        }
    });
    timer->start();
}

class FilterDialogsTest : public ::testing::Test {
protected:
    // Qt widgets cannot be built before the application object exists.
    void SetUp() override { TestApp(); }
};

TEST_F(FilterDialogsTest, ActionsDialogShowsAndSavesThePassOptions)
{
    struct Case {
        const char* line;
        TCommandVersion version;
        // Runs between the building of the dialog and the click on OK, so it can both check what
        // is shown and change it.
        std::function<void(TforFilterActions&)> edit;
        const char* saved;
    };
    const Case cases[] = {
        // A DSCP value outside the table is offered first and kept.
        { "pass settos 33 from any to any", 9,
            [](TforFilterActions& d) { EXPECT_EQ(d.cbDscpList->itemText(0), "33 (Custom value)"); },
            "pass settos 33 from any to any" },
        { "pass settos 33 from any to any", 9, [](TforFilterActions& d) { d.cbDscpList->setCurrentIndex(2); },
            "pass settos 8 from any to any" },
        // Bandwidths show in the larger unit that holds them whole.
        { "pass bandwidth 2000000 from any to any", 2,
            [](TforFilterActions& d) {
                // 2000000 is a whole number of millions and shows as 2 Mbits. In the next case
                // 1500000 is not, so it falls back to 1500 Kbits.
                EXPECT_EQ(d.edBandwidth->text(), "2");
                EXPECT_EQ(d.cbBandwidthUnit->currentText(), "Mbits");
            },
            "pass bandwidth 2000000 from any to any" },
        { "pass bandwidth 1500000 from any to any", 2,
            [](TforFilterActions& d) {
                EXPECT_EQ(d.edBandwidth->text(), "1500");
                EXPECT_EQ(d.cbBandwidthUnit->currentText(), "Kbits");
                // Unit index 1 is Mbits, so the 3 entered next is saved as 3 x 1000000 = 3000000.
                d.cbBandwidthUnit->setCurrentIndex(1);
                d.edBandwidth->setText("3");
            },
            "pass bandwidth 3000000 from any to any" },
        // Rates of 0 drop the option; only the protocol's own rate edit works.
        { "pass rate 4,5,6 proto udp from any to any", 9,
            [](TforFilterActions& d) {
                EXPECT_FALSE(d.edTcp->isEnabled());
                EXPECT_TRUE(d.edUdp->isEnabled());
                EXPECT_FALSE(d.edIcmp->isEnabled());
                // setText works on a disabled edit too, so all three rates can be zeroed here
                // although the user could reach just the udp one.
                d.edTcp->setText("0");
                d.edUdp->setText("0");
                d.edIcmp->setText("0");
            },
            "pass proto udp from any to any" },
        // Another action than pass clears the options.
        { "pass count rate 1,2,3 from any to any", 9,
            [](TforFilterActions& d) {
                EXPECT_TRUE(d.cbCount->isEnabled());
                // setChecked emits toggled but not clicked, so the option widgets have to follow
                // the button's state for the next check to hold.
                d.rbBlock->setChecked(true);
                EXPECT_FALSE(d.cbCount->isEnabled());
            },
            "block from any to any" },
        { "block proto tcp from any to any", 9, [](TforFilterActions& d) { d.rbReset->setChecked(true); },
            "reset proto tcp from any to any" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto rule = Rule(c.line);
        // The dialog edits the rule it is given, so each case decodes a fresh one. The version
        // decides which panel is offered.
        TforFilterActions dialog(nullptr, *rule, false, c.version);
        // The dialog has not been shown, so isVisible would be false for every child; isVisibleTo
        // tells whether the panel would appear with it. The boundary lies at version 2: 9 gives
        // the DSCP panel, 2 the bandwidth panel.
        EXPECT_EQ(dialog.panDscp->isVisibleTo(&dialog), c.version > 2);
        EXPECT_EQ(dialog.panBandwidth->isVisibleTo(&dialog), c.version <= 2);
        c.edit(dialog);
        dialog.bOK->click();
        EXPECT_EQ(dialog.result(), mrOk);
        EXPECT_EQ(Line(*rule, c.version), c.saved);
    }
}

TEST_F(FilterDialogsTest, ActionsDialogOffersDelegAndResetOnlyWhereAllowed)
{
    const auto icmp = Rule("pass proto icmp from any to any");
    // The third argument is false here and true below, and the Deleg button appears with true.
    // Reset is greyed for icmp and enabled for tcp.
    TforFilterActions local(nullptr, *icmp, false, 9);
    EXPECT_FALSE(local.rbDeleg->isVisibleTo(&local));
    EXPECT_FALSE(local.rbReset->isEnabled());
    const auto tcp = Rule("pass proto tcp from any to any");
    TforFilterActions global(nullptr, *tcp, true, 9);
    EXPECT_TRUE(global.rbDeleg->isVisibleTo(&global));
    EXPECT_TRUE(global.rbReset->isEnabled());
}

TEST_F(FilterDialogsTest, AnOutOfRangeBandwidthIsRefusedAndTheRuleKept)
{
    const auto rule = Rule("pass bandwidth 1000 from any to any");
    TforFilterActions dialog(nullptr, *rule, false, 2);
    dialog.cbBandwidthUnit->setCurrentIndex(1);
    dialog.edBandwidth->setText("5000");
    // Shown first so that isVisible after the click proves the dialog stayed open; unshown, it
    // would be false in any case.
    dialog.show();
    QString shown;
    // Scheduled before the click, which does not return until the message box is closed.
    AcceptNextMessageBox(shown);
    dialog.bOK->click();
    EXPECT_NE(shown.toStdString().find("5000 > 1000 Mbits"), std::string::npos) << shown.toStdString();
    EXPECT_TRUE(dialog.isVisible());
    // The refused value must not reach the rule, not even in part: both the old number and its
    // unit survive.
    EXPECT_EQ(Line(*rule, 2), "pass bandwidth 1000 from any to any");
}

TEST_F(FilterDialogsTest, QosDialogKeepsTheQueueAndTheFairness)
{
    TQosConfig qos;
    qos.AddQId("q1", TQueueType(0))->Comment = "interactive";
    qos.AddQId("bulk", TQueueType(0));
    // The rule spells the queue in capitals while the configuration has "bulk"; the dialog must
    // still select it, so the match ignores case.
    const auto rule = Rule("pass qid BULK from any to any");
    {
        TforFilterRuleQOS dialog(nullptr, *rule, &qos, nullptr);
        EXPECT_EQ(dialog.cbQID->itemText(0), "<none>");
        EXPECT_EQ(dialog.cbQID->itemText(1), "q1 (interactive)");
        EXPECT_EQ(dialog.cbQID->currentText(), "bulk");
        EXPECT_EQ(dialog.cbFairness->currentText(), "<none>");
        // "Connection" is the caption in the list; the rule's text has the keyword state for it.
        dialog.cbFairness->setCurrentText("Connection");
        dialog.cbQID->setCurrentIndex(1);
        dialog.bOK->click();
    }
    EXPECT_EQ(Line(*rule), "pass qid q1 fairness state from any to any");
    TforFilterRuleQOS again(nullptr, *rule, &qos, nullptr);
    EXPECT_EQ(again.cbFairness->currentText(), "Connection");
    again.cbQID->setCurrentIndex(0);
    again.bOK->click();
    EXPECT_EQ(Line(*rule), "pass fairness state from any to any");
}

TEST_F(FilterDialogsTest, ZelOptionsDialogSetsProfileAndFlags)
{
    TProfileList profiles;
    // The index given to GetItem is the profile's number: item 3 is what "conf 3" selects, listed
    // as "03: strict" with two digits.
    profiles.GetItem(1)->Name = "light";
    profiles.GetItem(3)->Name = "strict";
    const auto rule = Rule("pass zel conf 3 nomatch from any to any");
    TforFilterZELOptions dialog(nullptr, *rule, &profiles);
    EXPECT_EQ(dialog.cbProfile->currentText(), "03: strict");
    EXPECT_FALSE(dialog.cbNoPlugin->isChecked());
    EXPECT_TRUE(dialog.cbNoMatch->isChecked());
    // List entry 1 is profile 1, giving "conf 1" below. Swapping the two check boxes turns nomatch
    // into noplugin.
    dialog.cbProfile->setCurrentIndex(1);
    dialog.cbNoPlugin->setChecked(true);
    dialog.cbNoMatch->setChecked(false);
    dialog.bOK->click();
    EXPECT_EQ(Line(*rule), "pass zel conf 1 noplugin from any to any");
}

// Renders the option dialogs for the eye into FILTERDIALOGS_SCREENSHOT_DIR when it is set.
TEST_F(FilterDialogsTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("FILTERDIALOGS_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "FILTERDIALOGS_SCREENSHOT_DIR not set";
    // A failed ASSERT_TRUE leaves just this lambda, so the remaining pictures are still taken.
    // Events are processed before the grab to let the layout and painting finish.
    const auto save = [&folder](QWidget& dialog, const char* name) {
        dialog.show();
        QApplication::processEvents();
        ASSERT_TRUE(dialog.grab().save(QDir(folder).filePath(name)));
        dialog.hide();
    };
    const auto pass = Rule("pass count rate 20,10,5 settos 46 proto tcp from any to any");
    TforFilterActions actions(nullptr, *pass, true, 9);
    save(actions, "filter-actions.png");
    // Needs a dialog at version 2, where the bandwidth panel takes the place of the DSCP one.
    const auto older = Rule("pass bandwidth 2000000 from any to any");
    TforFilterActions olderActions(nullptr, *older, false, 2);
    save(olderActions, "filter-actions-v2.png");
    TQosConfig qos;
    qos.AddQId("interactive", TQueueType(0))->Comment = "ssh and remote desktop";
    qos.AddQId("bulk", TQueueType(0));
    const auto queued = Rule("pass qid bulk fairness host from any to any");
    TforFilterRuleQOS qosDialog(nullptr, *queued, &qos, nullptr);
    save(qosDialog, "filter-qos.png");
    TProfileList profiles;
    profiles.GetItem(0)->Name = "default";
    profiles.GetItem(1)->Name = "web servers";
    profiles.GetItem(2)->Name = "mail relays";
    const auto inspected = Rule("pass zel conf 1 nomatch from any to any");
    TforFilterZELOptions zel(nullptr, *inspected, &profiles);
    save(zel, "filter-zel.png");
}

// The order of the keys is the order of the rows and of the words sent back. fwdefault and
// implicit get no row but are still sent, and Unknownd has no caption of its own and shows its
// key. A key under [locked] makes the appliance refuse a change to it.
constexpr const char* kFilter = R"(
[services]
ssh=1
http=0
[config]
Serverd=1
Dns=0
fwdefault=1
implicit=1
Unknownd=1
Pptp=0
[locked]
Pptp=0
)";

class ImplicitRulesTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override { Start(""); }
    // refusals: commands the appliance refuses ("[refuse ...]" records).
    void Start(const char* refusals)
    {
        TestApp();
        StartApplianceWithAreas(9, { { "filter.txt", kFilter }, { "refusals.txt", refusals } });
        // The refusal tests count the error boxes collected in ui.boxes, so messages must be on.
        session->EnableErrorMessages(true);
        // Taken after the start, so that the commands of connecting are left out of the
        // comparisons.
        mark = Received().size();
    }
    // Runs the export; answer works on the dialog once it is up.
    bool Edit(std::function<void(TforImplicitRules&)> answer)
    {
        // Has to come before EditImplicitRules, which blocks until the dialog closes. answer is
        // copied into the lambda.
        AnswerNextModal([answer](QWidget* modal) {
            auto* dialog = dynamic_cast<TforImplicitRules*>(modal);
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
        return EditImplicitRules(session.get());
    }
    static QTreeWidgetItem* RowOf(TforImplicitRules& dialog, const char* key)
    {
        // Column 2 holds the key and column 1 the caption; service rows carry their name as key.
        // MatchFixedString compares the whole text without regard to case. The callers use the
        // result unchecked, so the key must exist.
        const auto found = dialog.tlCategories->findItems(key, Qt::MatchFixedString, 2);
        return found.isEmpty() ? nullptr : found.front();
    }
    // ReceivedSince moves this forward: a second call returns just what came after the first.
    size_t mark = 0;
};

TEST_F(ImplicitRulesTest, RowsShowServicesThenCategoriesAndOkSendsTheChange)
{
    QString info;
    const bool done = Edit([&info](TforImplicitRules& dialog) {
        QStringList captions;
        for (int i = 0; i < dialog.tlCategories->topLevelItemCount(); ++i)
            captions << dialog.tlCategories->topLevelItem(i)->text(1);
        EXPECT_EQ(captions, (QStringList { "ssh", "http", "Administration server", "DNS Cache/Proxy", "Unknownd",
                                             "PPTP services" }));
        RowOf(dialog, "Dns")->setCheckState(0, Qt::Checked);
        RowOf(dialog, "http")->setCheckState(0, Qt::Checked);
        // The implicit rules dialog is itself the active modal window now, so the answer must be
        // one that waits for a message box.
        AcceptNextBox(info);
        dialog.bOK->click();
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(info, "The active filter slot must be reactivated to take an account of changes");
    // The whole state is sent, not just the difference: Dns goes from 0 to 1, http joins ssh in
    // services, and the other values are repeated as read. Activation follows the accepted change.
    EXPECT_EQ(ReceivedSince(mark),
        (std::vector<std::string> { "CONFIG FILTER SHOW",
            "CONFIG FILTER MANAGE Serverd=1 Dns=1 fwdefault=1 implicit=1 Unknownd=1 Pptp=0 services=ssh,http",
            "CONFIG FILTER ACTIVATE" }));
}

TEST_F(ImplicitRulesTest, OkWithoutChangeSendsNothing)
{
    // OK without a change counts as success although nothing but the first read reaches the
    // appliance.
    EXPECT_TRUE(Edit([](TforImplicitRules& dialog) { dialog.bOK->click(); }));
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string> { "CONFIG FILTER SHOW" }));
}

TEST_F(ImplicitRulesTest, ClearingTheAdministrationServerAsksFirst)
{
    const bool done = Edit([this](TforImplicitRules& dialog) {
        // Clearing the row asks nothing yet; the question comes with OK.
        RowOf(dialog, "Serverd")->setCheckState(0, Qt::Unchecked);
        // No: the dialog stays with the row cleared.
        AnswerNextModal([](QWidget* box) { static_cast<TForZelMessageDlg*>(box)->BitNo->click(); });
        dialog.bOK->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(RowOf(dialog, "Serverd")->checkState(0), Qt::Unchecked);
        // The single command is the read that filled the dialog. This call also moves mark, which
        // is why the list after Cancel is expected to be empty.
        EXPECT_EQ(ReceivedSince(mark).size(), 1u);
        dialog.bCancel->click();
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(ReceivedSince(mark), std::vector<std::string>());
}

TEST_F(ImplicitRulesTest, ARefusedChangeActivatesNothingAndKeepsTheDialogOpen)
{
    const bool done = Edit([this](TforImplicitRules& dialog) {
        // The appliance keeps Pptp as it is.
        RowOf(dialog, "Pptp")->setCheckState(0, Qt::Checked);
        dialog.bOK->click();
        EXPECT_TRUE(dialog.isVisible());
        // The change is sent and refused, and ACTIVATE must not follow it.
        EXPECT_EQ(ReceivedSince(mark),
            (std::vector<std::string> { "CONFIG FILTER SHOW",
                "CONFIG FILTER MANAGE Serverd=1 Dns=0 fwdefault=1 implicit=1 Unknownd=1 Pptp=1 services=ssh" }));
        dialog.bCancel->click();
    });
    EXPECT_FALSE(done);
    ASSERT_EQ(ui.boxes.size(), 1u) << "the refusal is shown";
    EXPECT_NE(ui.boxes[0].text.find("cannot be changed"), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(ReceivedSince(mark), std::vector<std::string>());
}

class ImplicitRulesActivationRefusedTest : public ImplicitRulesTest {
protected:
    // The record refuses the command given in words, so MANAGE still succeeds and just the
    // activation fails.
    void SetUp() override { Start("[refuse activate]\nwords=CONFIG FILTER ACTIVATE\n"); }
};

TEST_F(ImplicitRulesActivationRefusedTest, KeepsTheDialogAndTheExportAnswersFailure)
{
    const std::string manage =
        "CONFIG FILTER MANAGE Serverd=1 Dns=1 fwdefault=1 implicit=1 Unknownd=1 Pptp=0 services=ssh";
    const bool done = Edit([&](TforImplicitRules& dialog) {
        RowOf(dialog, "Dns")->setCheckState(0, Qt::Checked);
        QString info;
        AcceptNextBox(info);
        // The box is answered within this click, so the local info lives long enough.
        dialog.bOK->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ReceivedSince(mark),
            (std::vector<std::string> { "CONFIG FILTER SHOW", manage, "CONFIG FILTER ACTIVATE" }));
        // OK again only activates: the change itself was taken.
        dialog.bOK->click();
        EXPECT_TRUE(dialog.isVisible());
        // The accepted values have become the new base, so a second MANAGE is not sent.
        EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string> { "CONFIG FILTER ACTIVATE" }));
        dialog.bCancel->click();
    });
    // Cancel after a failed activation answers false even though the appliance has taken the
    // change.
    EXPECT_FALSE(done);
    ASSERT_EQ(ui.boxes.size(), 2u) << "each refusal is shown";
    EXPECT_NE(ui.boxes[0].text.find("Refused on demand"), std::string::npos) << ui.boxes[0].text;
}

TEST_F(ImplicitRulesTest, AFailedReadShowsNoDialog)
{
    session->Disconnect();
    // No answer is scheduled: a dialog opened here would block the test.
    EXPECT_FALSE(EditImplicitRules(session.get()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ImplicitRulesTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("FILTERDIALOGS_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "FILTERDIALOGS_SCREENSHOT_DIR not set";
    Edit([&folder](TforImplicitRules& dialog) {
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath("implicit-rules.png")));
        dialog.bCancel->click();
    });
}

} // namespace
