// The rules manager window through the module's exports, against the
// emulated appliance: a slot downloaded, edited by a drop and uploaded; the
// checks before the upload; a refused upload that keeps the window.

#include "firewall/modules/filter/src/FFilterRulesManager.h"
#include "firewall/modules/filter/src/FrFilterRulesEdition.h"

#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/frames/src/tests/PaletteSteps.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/TestApp.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Opens the rules window through the exports declared here and works it from inside its own modal
// loop. A test arms a callback for the next modal widget and calls the export, which returns once
// the callback has closed the window with bOK or bCancel. What is left to check afterwards is the
// returned flag, the name and comment strings that the window may have rewritten, and the command
// lines and files the emulator received. Values seen inside the callback are copied into locals of
// the test, because the objects that gather them end with the callback.
extern "C" bool ManageFilterRules(TFirewallSession* session, std::string* slotName, std::string* slotComment,
    uint8_t download, uint8_t upload, TFilterConfig* rules, int32_t slotNumber, uint8_t scope);
extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t scope);
extern "C" bool DeactivationAllowed();

namespace {

// No object here is called nowhere, which is what makes the fourth rule of slot 3 an error. An
// object of that name would take away the error that several tests count on.
constexpr const char* kObjects = R"(
[host web]
ip=10.0.0.1
[host mail]
ip=10.0.0.2
[network lan]
ip=10.0.0.0
mask=24
[service http]
port=80
proto=tcp
)";

// The order of the rules in slot 3 matters: "pass from any to any" stands second, so the two rules
// after it can't be reached and give two warnings. Slot 5 is written in ordinary literals because
// a raw literal would keep \xE9 as four characters. The space after \xE9 ends the escape, which
// would otherwise take in any hex digit that follows.
constexpr const char* kSlots = R"(
[filter]
active=1
[filter 3]
name=Office
comment=weekdays
line=[Filter]
line=pass from lan to any port http # web
line=pass from any to any
line=pass from lan to mail
line=block from any to nowhere
[filter 4]
name=Routed
line=[Filter]
line=pass route web from lan to any # through the web host
)"
    // Windows-1252 texts: e acute and the euro sign.
    "[filter 5]\n"
    "name=Caf\xE9 \x80\n"
    "comment=Caf\xE9 \x80\n"
    "line=[Filter]\n"
    "line=pass from lan to any # Caf\xE9 \x80\n";

// The profile number ties this to rules: "zel conf 2" in a rule is shown as "02 (Strict)" through
// this entry.
constexpr const char* kZel = R"(
[profile 02]
name=Strict
)";

// Makes q1 a known queue, so that a rule with "qid q1" isn't counted as an error.
constexpr const char* kQos = R"(
[qos]
bandwidth=100000
[qid q1]
type=PRIQ
pri=3
)";

// Answers every message box that comes up with the given button, keeping
// their texts, until it is deleted.
class TBoxAnswers {
public:
    // The answers come from a timer because the click that raises a box doesn't return until the
    // box is closed, and timers still fire in the box's own event loop. An instance must therefore
    // exist before the click. The timer is also the context of the connection, so the lambda with
    // its captured this ends together with the object.
    explicit TBoxAnswers(bool yes)
    {
        QObject::connect(&timer, &QTimer::timeout, &timer, [this, yes] {
            auto* box = dynamic_cast<TForZelMessageDlg*>(QApplication::activeModalWidget());
            // While no box is up, the active modal widget is the rules window itself or nothing;
            // the cast then gives null and the tick does nothing.
            if (!box || !box->isVisible())
                return;
            // The text is taken before the click, since the click closes the box.
            texts.push_back(box->LabMessage->toPlainText().toStdString());
            // A visible BitYes marks a question, which gets the chosen answer. A box without it is
            // a plain message and is closed with BitOk, whatever yes says.
            QPushButton* button = box->BitYes->isVisible() ? (yes ? box->BitYes : box->BitNo) : box->BitOk;
            button->click();
        });
        timer.start(1);
    }
    QTimer timer;
    // Kept in the order the boxes came up. Copy it out before the instance goes out of scope.
    std::vector<std::string> texts;
};

class FilterManagerTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        TestApp();
        StartApplianceWithAreas(
            9, { { "objects.txt", kObjects }, { "slots.txt", kSlots }, { "zel.txt", kZel }, { "qos.txt", kQos } });
        session->EnableErrorMessages(true);
    }
    // Runs the export; work acts on the window once it is up.
    bool Manage(bool download, bool upload, TFilterConfig* rules, int slot, std::function<void(TforFilterRulesManager&)> work)
    {
        AnswerNextModal([work](QWidget* modal) {
            auto* window = dynamic_cast<TforFilterRulesManager*>(modal);
            // A fatal assertion leaves this lambda alone, not the test: with another kind of modal
            // widget work isn't run and the export goes on waiting.
            ASSERT_NE(window, nullptr);
            work(*window);
        });
        return ManageFilterRules(session.get(), &name, &comment, download, upload, rules, slot, 0);
    }
    // Drags a host of the palette onto a cell, which must take it.
    static void DragFromPalette(TforFilterRulesManager& window, const std::string& host, int row, int column)
    {
        const QTreeWidget& grid = *window.frmRules->TreeRules;
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        // visualRect gives viewport coordinates, so a cell that is scrolled out of sight or not
        // laid out yet shows up here instead of as a puzzling refusal of the drop. Callers run the
        // pending events first for this reason.
        EXPECT_TRUE(grid.viewport()->rect().contains(cell)) << cell.x() << "," << cell.y();
        // The focused row is what gets dragged, so the host has to be found before the drag
        // starts. Failing here leaves the helper only; the caller goes on.
        ASSERT_TRUE(palettetest::FocusRowNamed(*window.frmObjectDragNDrop, TfrmObjectDragNDrop::catHosts, host));
        EXPECT_TRUE(palettetest::DragFocusedRowOnto(*window.frmObjectDragNDrop, *window.frmRules, row, column));
        EXPECT_FALSE(window.frmRules->IsDropMode());
    }
    // Waits for the analysis of the window to hand over its findings.
    static bool Analysed(TforFilterRulesManager& window)
    {
        // The result is returned, not asserted, so that the caller can wrap it in ASSERT_TRUE and
        // stop its own lambda. The captions of the diagnostic tabs carry their counts after this
        // wait.
        return sessiontest::RunEventsUntil([&] { return !window.frmDiagnostic->Analysing(); });
    }
    // The starting text lets a test tell a window that left the caller's strings alone from one
    // that wrote them back.
    std::string name = "unchanged", comment = "unchanged";
};

TEST_F(FilterManagerTest, ADropAndOkUploadTheSlotAndGiveBackItsNameAndComment)
{
    // Marks the end of the commands sent so far, so that the setup's traffic stays out of the
    // later comparison.
    size_t mark = Received().size();
    std::vector<std::string> asked;
    const bool done = Manage(true, true, nullptr, 3, [&](TforFilterRulesManager& window) {
        EXPECT_EQ(window.edSlotName->text(), "Office");
        ASSERT_TRUE(Analysed(window));
        // Rule 4 names a destination the appliance does not have; rules 3 and 4 are covered by rule 2.
        EXPECT_EQ(window.frmDiagnostic->TabCaption(0).toStdString(), "Errors (1)");
        EXPECT_EQ(window.frmDiagnostic->TabCaption(1).toStdString(), "Warnings (2)");
        QApplication::processEvents();
        // Grid rows count from 0, so row 3 is the rule "block from any to nowhere". The drop turns
        // it into "block from any to web" and thereby mends the slot's one error.
        DragFromPalette(window, "web", 3, TfrmFilterRulesEdition::colDestination);
        EXPECT_EQ(window.Rules().GetRule(3)->DestinationObject, "web");
        // Read before the new analysis has been waited for: the drop alone already takes the old
        // count off the caption.
        EXPECT_EQ(window.frmDiagnostic->TabCaption(0).toStdString(), "Errors");
        ASSERT_TRUE(Analysed(window));
        // The outer spaces here and in the comment must be gone from both the returned strings and
        // the upload command, while the space inside "Office hours" stays.
        window.edSlotName->setText("  Office hours ");
        window.edSlotComment->setText(" weekdays only  ");
        // The drop mends the error but not the two warnings, so bOK asks one question, and the yes
        // lets the upload go ahead.
        TBoxAnswers answers(true);
        window.bOK->click();
        asked = answers.texts;
    });
    ASSERT_TRUE(done) << Trace();
    EXPECT_EQ(name, "Office hours");
    EXPECT_EQ(comment, "weekdays only");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "There is still warnings in rules, do you really want to send your configuration?");
    const std::vector<std::string> sent = ReceivedSince(mark);
    ASSERT_FALSE(sent.empty());
    // Comparing the last line also proves that nothing was sent after the upload.
    EXPECT_EQ(sent.back(), "CONFIG SLOT UPLOAD type=filter config=3 name=\"Office hours\" comment=\"weekdays only\"");
    ASSERT_FALSE(emulator->uploads().empty());
    const std::string file = emulator->uploads().back().content;
    EXPECT_NE(file.find("block from any to web"), std::string::npos) << file;
    EXPECT_TRUE(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").empty()) << "nothing was created from the palette";
}

// The slot's name and comment and a rule's comment hold Windows-1252 bytes:
// each shows as its characters and goes back to the appliance as the same bytes.
TEST_F(FilterManagerTest, EightBitTextsShowAsTheirCharactersAndGoBackAsTheSameBytes)
{
    // Byte 0x80 is the telling one: Windows-1252 makes it the euro sign U+20AC, Latin-1 a control
    // character. A Latin-1 decoding would get the e acute right and fail on this character alone.
    const QString shown = QString::fromUtf8("Caf\u00e9 \u20ac");
    struct Case {
        const char* field;
        QString text;
    };
    std::vector<Case> cases;
    const bool done = Manage(true, true, nullptr, 5, [&](TforFilterRulesManager& window) {
        cases = {
            { "slot name", window.edSlotName->text() },
            { "slot comment", window.edSlotComment->text() },
            { "rule comment", window.frmRules->TreeRules->topLevelItem(0)->text(TfrmFilterRulesEdition::colComment) },
        };
        ASSERT_TRUE(Analysed(window));
        QApplication::processEvents();
        // Only a changed slot is sent: the texts themselves stay as they came.
        DragFromPalette(window, "web", 0, TfrmFilterRulesEdition::colDestination);
        ASSERT_TRUE(Analysed(window));
        TBoxAnswers answers(true);
        window.bOK->click();
    });
    ASSERT_TRUE(done) << Trace();
    // Guards the loop below: had the callback stopped before filling cases, an empty list would
    // pass without comparing anything.
    ASSERT_EQ(cases.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.text, shown);
    }
    EXPECT_EQ(name, "Caf\xE9 \x80");
    EXPECT_EQ(comment, "Caf\xE9 \x80");
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD type=filter config=5").size(), 1u);
    ASSERT_FALSE(emulator->uploads().empty());
    const std::string file = emulator->uploads().back().content;
    EXPECT_NE(file.find("to web"), std::string::npos) << file;
    // The newline in the searched text shows that the comment ends right after the 0x80 byte, with
    // nothing added.
    EXPECT_NE(file.find("# Caf\xE9 \x80\n"), std::string::npos) << file;
}

TEST_F(FilterManagerTest, ChecksBeforeTheUploadKeepTheWindowOpen)
{
    std::vector<std::string> shown;
    const bool done = Manage(true, true, nullptr, 3, [&](TforFilterRulesManager& window) {
        ASSERT_TRUE(Analysed(window));
        TBoxAnswers answers(false);
        window.edSlotName->setText("EMPTY");
        window.bOK->click();
        // The upload command puts the name between double quotes, as in name="Office hours", so a
        // quote inside the name would end the value early. The window refuses it before sending.
        window.edSlotName->setText("Off\"ice");
        window.bOK->click();
        window.edSlotName->setText("Office");
        window.bOK->click(); // an error is left in rule 4
        EXPECT_TRUE(window.isVisible());
        // The refusal because of errors also brings the errors tab, index 0, to the front.
        EXPECT_EQ(window.frmDiagnostic->tsMain->currentIndex(), 0);
        shown = answers.texts;
        window.bCancel->click();
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(name, "unchanged");
    // The error in rule 4 is there from the start, yet the first two clicks report the name alone.
    // The name is thus checked before the rules, and a failed check stops the ones after it.
    EXPECT_EQ(shown, (std::vector<std::string> { "Please modify the filename",
                         "Slot name: A value of an appliance command may not hold a double quote inside a quoted value.",
                         "There is still errors in rules, please correct them before sending your configuration" }));
    EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty());
}

// A slot that routes warns, without stopping, when the appliance has no
// default route to activate it with.
TEST_F(FilterManagerTest, ARoutingSlotWithoutADefaultRouteIsWarnedOf)
{
    struct Case {
        const char* defaultGateway;
        bool routeRuleOn;
        bool warned;
    };
    // The warning needs both conditions: no default route and an enabled rule that routes. The
    // second case takes away the first condition, the third case the second one.
    const Case cases[] = { { "", true, true }, { "10.0.0.254", true, false }, { "", false, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "default route \"" << c.defaultGateway << "\", rule on " << c.routeRuleOn);
        // Set before the window opens, and set again for each case because the session is shared
        // by all three.
        session->GetNetworkConfig().Routing.Routes.DefaultGateway = c.defaultGateway;
        std::vector<std::string> shown;
        const bool done = Manage(true, true, nullptr, 4, [&](TforFilterRulesManager& window) {
            ASSERT_TRUE(Analysed(window));
            window.Rules().GetRule(0)->Enabled = c.routeRuleOn;
            TBoxAnswers answers(true);
            window.bOK->click();
            if (window.isVisible())   // not expected: leave rather than wait
                window.bCancel->click();
            shown = answers.texts;
        });
        EXPECT_TRUE(done) << Trace();
        // Looks for a part of the text among all boxes, since bOK may also ask its usual question
        // before sending. That done is true shows the warning doesn't stop the upload.
        const bool warned = std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
            return text.find("there is no default route defined in your network policy") != std::string::npos;
        });
        EXPECT_EQ(warned, c.warned) << testing::PrintToString(shown);
    }
}

TEST_F(FilterManagerTest, ARefusedUploadKeepsTheWindowAndItsEdits)
{
    TFilterConfig rules;
    auto rule = std::make_unique<TFilterRule>();
    rule->Decode("pass from lan to web", 9);
    rules.Add(std::move(rule));
    // Without download the window works on the rules passed in; they belong to the test and must
    // outlive the call.
    const bool done = Manage(false, true, &rules, 100, [&](TforFilterRulesManager& window) {
        ASSERT_TRUE(Analysed(window));
        window.edSlotName->setText("Spare");
        TBoxAnswers answers(true);
        window.bOK->click();
        EXPECT_TRUE(window.isVisible()) << "the appliance refused the slot";
        EXPECT_EQ(window.edSlotName->text(), "Spare");
        EXPECT_EQ(rules.Count(), 1);
        window.bCancel->click();
    });
    EXPECT_FALSE(done);
    // One upload command did go out, so the refusal came from the appliance and not from a check
    // in the window.
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD").size(), 1u);
    ASSERT_FALSE(ui.boxes.empty()) << "the refusal is shown";
}

TEST_F(FilterManagerTest, WithoutDownloadOrUploadAnEmptyGridClosesWithoutSending)
{
    size_t mark = Received().size();
    const bool done = Manage(false, false, nullptr, 0, [](TforFilterRulesManager& window) {
        // With no rules given and nothing downloaded, the grid still starts with one row, not with
        // none.
        EXPECT_EQ(window.frmRules->TreeRules->topLevelItemCount(), 1);
        window.edSlotName->setText("Draft");
        window.bOK->click();
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(name, "Draft");
    // rfind with position 0 tries the start of the line and nothing else, which makes it a test
    // for a prefix.
    for (const std::string& line : ReceivedSince(mark))
        EXPECT_EQ(line.rfind("CONFIG SLOT", 0), std::string::npos) << line;
}

TEST_F(FilterManagerTest, ASlotNumberIsNeededToDownloadOrUpload)
{
    struct Case {
        bool download, upload;
    };
    for (const Case& c : { Case { true, false }, Case { false, true } }) {
        QString text;
        // Here a message box is expected in place of the window, so the export is called directly;
        // Manage would arm a callback that wants the window.
        AcceptNextMessageBox(text);
        // Slot 0 is refused as soon as either flag is set. With both flags off the same number is
        // accepted, as the test before this one relies on.
        EXPECT_FALSE(ManageFilterRules(session.get(), &name, &comment, c.download, c.upload, nullptr, 0, 0));
        EXPECT_EQ(text, "A Slot number up to 0 must be specified");
    }
    EXPECT_FALSE(DeactivationAllowed());
}

TEST_F(FilterManagerTest, EditSlotWithAGivenTextUploadsWithoutDownload)
{
    size_t mark = Received().size();
    TStringList text;
    text.SetTextStr("[Filter]\npass from any to any\n");
    std::vector<std::string> asked;
    AnswerNextModal([&](QWidget* modal) {
        auto* window = dynamic_cast<TforFilterRulesManager*>(modal);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Analysed(*window));
        window->edSlotName->setText("Given");
        TBoxAnswers answers(true);
        window->bOK->click();
        asked = answers.texts;
    });
    EXPECT_TRUE(EditSlot(session.get(), &name, &comment, 3, &text, 0));
    // The single rule leaves no errors or warnings, so the plain question is asked instead of the
    // one about remaining warnings.
    EXPECT_EQ(asked, std::vector<std::string> { "Send this configuration to the Firewall ?" });
    const std::vector<std::string> sent = ReceivedSince(mark);
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
        [](const std::string& line) { return line.rfind("CONFIG SLOT DOWNLOAD", 0) == 0; }));
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD").size(), 1u);
}

TEST_F(FilterManagerTest, TheExpandedModeIsKeptBetweenWindows)
{
    // The mode lives in the configuration, outside any window, so it's set before the first window
    // reads it.
    TTavrikConfiguration().SetAdvancedRulesMode(true);
    Manage(true, true, nullptr, 3, [](TforFilterRulesManager& window) {
        EXPECT_TRUE(window.frmRules->IsExpandedMode());
        EXPECT_FALSE(window.frmRulesControlPanel->bNormalMode->isHidden());
        // The panel offers the button of the mode that isn't active. The window is then cancelled,
        // which drops edits to the slot but still keeps the new mode.
        window.frmRulesControlPanel->bNormalMode->click();
        window.bCancel->click();
    });
    EXPECT_FALSE(TTavrikConfiguration().GetAdvancedRulesMode());
    Manage(true, true, nullptr, 3, [](TforFilterRulesManager& window) {
        EXPECT_FALSE(window.frmRules->IsExpandedMode());
        // Focusing a column of the expanded mode switches the grid, and the panel follows.
        window.frmRules->FocusColumn(TfrmFilterRulesEdition::colRoute);
        EXPECT_TRUE(window.frmRulesControlPanel->bExpandedMode->isHidden());
        window.bCancel->click();
    });
    EXPECT_TRUE(TTavrikConfiguration().GetAdvancedRulesMode());
}

TEST_F(FilterManagerTest, ThePaletteFollowsTheFocusedColumnAndShowsTheUsedObjects)
{
    Manage(true, true, nullptr, 3, [](TforFilterRulesManager& window) {
        TfrmObjectDragNDrop& palette = *window.frmObjectDragNDrop;
        window.frmRules->FocusColumn(TfrmFilterRulesEdition::colDestinationPort);
        EXPECT_EQ(palette.SelectedCategory(), TfrmObjectDragNDrop::catServices);
        window.frmRules->FocusColumn(TfrmFilterRulesEdition::colSource);
        EXPECT_EQ(palette.SelectedCategory(), TfrmObjectDragNDrop::catHosts);
        palette.cbUsedObjects->click();
        std::vector<std::string> hosts;
        for (int i = 0; i < palette.RowCount(TfrmObjectDragNDrop::catHosts); ++i)
            hosts.push_back(palette.RowTexts(TfrmObjectDragNDrop::catHosts, i).front());
        // Slot 3 uses lan, http, mail and nowhere. Of these mail alone is a host: lan is a
        // network, http a service, and nowhere no object at all. "<Any>" stays in the list beside
        // it.
        EXPECT_EQ(hosts, (std::vector<std::string> { "<Any>", "mail" })) << "web is used by no rule";
        window.bCancel->click();
    });
}

TEST_F(FilterManagerTest, ObjectsCreatedFromThePaletteAreActivatedAtClose)
{
    Manage(true, true, nullptr, 3, [this](TforFilterRulesManager& window) {
        TfrmObjectDragNDrop& palette = *window.frmObjectDragNDrop;
        EXPECT_TRUE(palettetest::NewHostFromPalette(palette, "printer.invalid"));
        std::vector<std::string> hosts;
        for (int i = 0; i < palette.RowCount(TfrmObjectDragNDrop::catHosts); ++i)
            hosts.push_back(palette.RowTexts(TfrmObjectDragNDrop::catHosts, i).front());
        EXPECT_NE(std::find(hosts.begin(), hosts.end(), "printer.invalid"), hosts.end());
        EXPECT_TRUE(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").empty()) << "not before the window closes";
        // Cancelling gives up the slot's changes, yet the activation of the new host is still
        // expected, and exactly once.
        window.bCancel->click();
    });
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT HOST NEW").size(), 1u);
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").size(), 1u);
}

TEST_F(FilterManagerTest, TheIntrusionPreventionProfilesAndTheQueuesComeFromTheirModules)
{
    TFilterConfig rules;
    auto rule = std::make_unique<TFilterRule>();
    rule->Decode("pass qid q1 zel conf 2 from lan to web", 9);
    rules.Add(std::move(rule));
    Manage(false, false, &rules, 0, [](TforFilterRulesManager& window) {
        std::string text;
        window.frmRules->GetCellText(*window.Rules().GetRule(0), TfrmFilterRulesEdition::colZel, text);
        // Joins two sources: the rule gives the number 2, shown with two digits, and the
        // appliance's profile list gives the name.
        EXPECT_EQ(text, "02 (Strict)");
        EXPECT_EQ(window.frmDiagnostic->TabCaption(0).toStdString(), "Errors") << "the queue q1 is known";
        window.bCancel->click();
    });
}

// Renders the window for the eye into FILTERMANAGER_SCREENSHOT_DIR when it is set.
TEST_F(FilterManagerTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("FILTERMANAGER_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "FILTERMANAGER_SCREENSHOT_DIR not set";
    Manage(true, true, nullptr, 3, [&](TforFilterRulesManager& window) {
        ASSERT_TRUE(Analysed(window));
        window.frmDiagnostic->ShowWarnings();
        // Lets the tab change be laid out and painted before the window is grabbed; the same goes
        // for the second picture.
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("filter-manager.png")));
        window.frmRules->FocusColumn(TfrmFilterRulesEdition::colDestinationPort);
        window.frmObjectDragNDrop->SetViewStyle(TPaletteViewStyle::Report);
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("filter-manager-report.png")));
        window.bCancel->click();
    });
}

} // namespace
