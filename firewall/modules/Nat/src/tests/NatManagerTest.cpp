// The translation rules manager through the module's exports, against the
// emulated appliance: the checks of the rules, a slot edited, sent and read
// back, what keeps the window open, the slot manager's entry, the mode kept
// between windows, and the object palette.

#include "firewall/modules/Nat/src/FNatRulesManager.h"
#include "firewall/modules/Nat/src/FrNatRulesEdition.h"
#include "firewall/modules/Nat/src/NatChecks.h"
#include "firewall/modules/Nat/src/tests/NatTestFixture.h"

#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/frames/src/tests/PaletteSteps.h"

#include "commonlib/ZelConfig.h"
#include "compo/tests/MessageBoxAnswers.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Drives the translation rules window through its C exports and checks it from three sides: the
// widgets while it is open, the values handed back to the caller, and the command lines the
// emulated appliance received. The window is modal, so a test first queues its work with
// AnswerNextModal and then calls the export; the work runs while the export waits, and has to
// close the window with bOK or bCancel. The session and the emulator come from the fixture and
// live through the whole test, so a slot that was sent can be loaded again afterwards.
extern "C" bool ManageNatRules(TFirewallSession* session, std::string* slotName, std::string* slotComment,
    uint8_t download, uint8_t send, TNatConfig* rules, int32_t slotNumber);
// These declarations are repeated by hand, and C linkage does not check parameter types when
// linking. A parameter changed in the module would still link here and then receive wrong
// arguments, so both sides have to change together.
extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t scope);
extern "C" bool DeactivationAllowed(int32_t activeSlot);

namespace nattest {
namespace {

using F = TfrmNatRulesEdition;
using T = TNatRuleType;

class NatManagerTest : public NatSessionTest {
protected:
    // The argument is the version of the command set, which NatManagerVersionTest varies. 9 lies
    // above the 3 from which the extra parameters are offered, and Screenshot opens them.
    void SetUp() override { StartNatAppliance(9); }
    // Returns what the export returns: true once the slot was sent, false after a cancel. With
    // download set and rules null the window starts from the slot read from the appliance; with
    // rules given and download unset it starts from those rules.
    bool Manage(bool download, bool send, TNatConfig* rules, int slot, std::function<void(TforNatRulesManager&)> work)
    {
        AnswerNextModal([work](QWidget* modal) {
            // A failed ASSERT returns from this lambda only: the work is skipped, while the test
            // goes on after the export returns.
            auto* window = dynamic_cast<TforNatRulesManager*>(modal);
            ASSERT_NE(window, nullptr);
            // Lets the events still pending from the opening run, so the work sees the window laid
            // out and filled.
            QApplication::processEvents();
            work(*window);
        });
        return ManageNatRules(session.get(), &name, &comment, download, send, rules, slot);
    }
    // Gives the first column of the top-level entries, in the order the diagnostic tree shows
    // them, so a test can compare the whole list at once.
    static std::vector<std::string> Errors(const TforNatRulesManager& window)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < window.frmDiagnostic->TreeErrors->topLevelItemCount(); ++i)
            texts.push_back(window.frmDiagnostic->TreeErrors->topLevelItem(i)->text(0).toStdString());
        return texts;
    }
    // A marker rather than a default: after a cancel a test can tell that the export did not write
    // to the caller's strings.
    std::string name = "unchanged", comment = "unchanged";
};

TEST_F(NatManagerTest, EachCheckNamesItsRuleColumnAndReason)
{
    // One rule per row, with the findings it must give. An empty list means the rule has to pass,
    // which guards against checks that report too much.
    struct Case {
        T type;
        const char *interface, *source, *destination, *destinationPort, *translated, *translatedPort;
        std::vector<std::string> findings; // "column:text"
    };
    // Each row expects at most one finding, even where two things are missing: the map row with
    // neither interface nor translated source reports only column 8, while the same row with "pub"
    // as translated source reports the interface in column 2. "web" against "WEB" shows that equal
    // objects are found without regard to case, and the last row that "IPSec" passes as an
    // interface. A nomap rule may leave its translated columns empty.
    const Case cases[] = {
        { T::Map, "out", "lan", "any", "any", "Firewall_out", "ephemeral_fw", {} },
        { T::Map, "out", "", "any", "any", "pub", "any", { "5:The original source is empty" } },
        { T::Nomap, "in", "ghost", "any", "any", "", "", { "5:The original source object \"ghost\" does not exists" } },
        { T::Rdr, "out", "any", "", "http", "web", "http", { "6:The destination source is empty" } },
        { T::Rdr, "out", "any", "nowhere", "http", "web", "http",
            { "6:The destination source object \"nowhere\" does not exists" } },
        { T::Rdr, "out", "any", "pub", "", "web", "http", { "7:The destination port is empty" } },
        { T::Map, "out", "lan", "any", "nosuch", "pub", "any", { "7:Destination port object \"nosuch\" does not exists" } },
        { T::Map, "", "lan", "any", "any", "", "any", { "8:The translated source is empty" } },
        { T::Bimap, "in", "web", "any", "any", "ghost", "any",
            { "8:The translated source object \"ghost\" does not exists" } },
        { T::Rdr, "out", "any", "pub", "http", "web", "", { "9:Translated port is empty" } },
        { T::Map, "out", "lan", "any", "any", "pub", "nosuch", { "9:Translated port object \"nosuch\" does not exists" } },
        { T::None, "out", "lan", "any", "any", "pub", "any", { "3:No operation selected" } },
        { T::Map, "out", "web", "any", "any", "WEB", "any",
            { "8:Original and translated objects cannot be equals in map or bimap mode" } },
        { T::Map, "eth7", "lan", "any", "any", "pub", "any", { "2:Interface \"eth7\" does not exists" } },
        { T::Rdr, "", "any", "pub", "http", "web", "http", { "2:No interface selected" } },
        { T::Map, "", "lan", "any", "any", "pub", "any", { "2:No interface selected" } },
        { T::Nomap, "", "web", "any", "any", "", "", { "2:No interface selected" } },
        { T::Split, "IPSec", "any", "pub", "http", "servers", "http", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(NatTypeText(c.type) + " " + c.source + " -> " + c.translated);
        TNatConfig rules;
        // The separator takes index 0 of the list and the checked rule index 1. The rule must
        // still be reported as number 1, not 2, because separators are left out of the count.
        rules.Add(Rule("# Color=FF0000 Collapse=0 Comment=\"First\""));
        // Filled field by field instead of through Rule(), since T::None has no rule text: a line
        // without an operation is refused by the parser.
        auto rule = std::make_unique<TNatRule>();
        rule->Type = c.type;
        rule->Interface = c.interface;
        rule->Source = c.source;
        rule->Destination = c.destination;
        rule->DestinationPort = c.destinationPort;
        rule->MappedAddress = c.translated;
        rule->MappedPort = c.translatedPort;
        // The list takes ownership here, so the local pointer is empty from this line on.
        rules.Add(std::move(rule));
        std::vector<std::string> findings;
        for (const TDiagnosticMessage& m :
            CheckNatRules(rules, Objects(), session->GetNetworkConfig().Interfaces())) {
            EXPECT_EQ(m.RuleNumber, 1) << "separators are not numbered";
            findings.push_back(std::to_string(m.Column) + ":" + m.Text);
        }
        // Compares the whole list, so an additional finding fails the row just as a missing one
        // does.
        EXPECT_EQ(findings, c.findings);
    }
}

TEST_F(NatManagerTest, AnEditedSlotIsSentAndReadsBackAsTheSameRules)
{
    // Remembers how many lines the appliance has received, so ReceivedSince leaves out the traffic
    // of the session's start.
    size_t mark = Received().size();
    // Declared outside the work because the window's own rule list cannot be used once the export
    // has returned.
    TNatConfig sent;
    const bool done = Manage(true, true, nullptr, 2, [&](TforNatRulesManager& window) {
        EXPECT_EQ(window.edSlotName->text(), "Outbound");
        EXPECT_EQ(window.edSlotComment->text(), "office");
        // The text after << is evaluated only when the check fails, that is when there are errors,
        // so front() is not called on an empty list.
        EXPECT_FALSE(window.frmDiagnostic->HasErrors()) << Errors(window).front();
        ASSERT_EQ(window.Rules().Count(), 2);
        // One edit goes through the table's cell, the next two straight into the rule, and both
        // must reach the appliance. The comma in the comment has to survive writing and reading.
        window.frmRules->ApplyCellText(*window.Rules().GetRule(1), F::colComment, "web in, from outside");
        // The proxy option has no cell here. It is written as a separate line with "proxy port
        // 2121 ftp/tcp" and has to be folded back into this rule on reading, otherwise the loaded
        // list would not compare equal.
        window.Rules().GetRule(0)->ProxyFlags = NatProxy::Ftp;
        window.Rules().GetRule(0)->FtpProxyPort = 2121;
        // The blanks around both values are deliberate: the upload and the caller's strings are
        // expected without them, so " Outbound web " becomes "Outbound web".
        window.edSlotName->setText(" Outbound web ");
        window.edSlotComment->setText("office hours ");
        // Must exist before the click: the confirmation is raised inside click(), and this object
        // answers it and records its text.
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_EQ(answers.texts[0].toStdString(), "Send this configuration to the Firewall ?");
        // Taken after the click, so it holds the rules as they were sent.
        sent.CopyFrom(window.Rules());
    });
    ASSERT_TRUE(done) << Trace();
    EXPECT_EQ(name, "Outbound web");
    EXPECT_EQ(comment, "office hours");
    std::vector<std::string> uploads;
    for (const std::string& line : ReceivedSince(mark))
        if (line.rfind("CONFIG SLOT UPLOAD", 0) == 0)
            uploads.push_back(line);
    // Comparing the full vector also proves that the slot was uploaded once, not once per edit or
    // per confirmation.
    EXPECT_EQ(uploads, std::vector<std::string> { "CONFIG SLOT UPLOAD type=nat config=2 name=\"Outbound web\" comment=\"office hours\"" });
    // The rule text is not part of the command line, so it is read from the emulator's last stored
    // upload.
    const std::string file = emulator->uploads().back().content;
    EXPECT_NE(file.find("map out lan to any -> Firewall_out proxy port 2121 ftp/tcp"), std::string::npos) << file;
    TNatConfig again;
    std::string readName, readComment;
    // The comment comes before the name in this call. Both are strings, so swapping them would
    // compile and only show up in the two checks below.
    ASSERT_TRUE(again.LoadSlot(session.get(), 2, nullptr, readComment, readName));
    EXPECT_EQ(readName, "Outbound web");
    EXPECT_EQ(readComment, "office hours");
    EXPECT_TRUE(TNatConfig::SameAs(again, sent)) << file;
}

// The slot name and comment go out between double quotes: a hostile value
// keeps the window open with an error naming the field and sends nothing;
// blanks, "=" and "," go out quoted and read back whole.
TEST_F(NatManagerTest, HostileSlotNamesAndCommentsAreRefusedByFieldAndQuotedOnesTravelWhole)
{
    // The last value needs its length of 3: built from the literal alone, the string would end at
    // the null character and be plain "a", which is accepted.
    const std::string refused[] = { "a\tb", "a\"b", "a\rb", "a\nb", std::string("a\0b", 3) };
    const bool done = Manage(true, true, nullptr, 2, [&](TforNatRulesManager& window) {
        TMessageBoxAnswers answers(true, true);
        for (const std::string field : { "Slot name", "Slot comment" })
            for (const std::string& value : refused) {
                SCOPED_TRACE(field + " <" + value + ">");
                // Only one field is spoiled at a time and the other gets a valid value, so the
                // message can only be about the field under test.
                const bool inName = field == "Slot name";
                window.edSlotName->setText(QString::fromStdString(inName ? value : "Outbound"));
                window.edSlotComment->setText(QString::fromStdString(inName ? "office" : value));
                // Empties the record before each click; the count of 1 below then belongs to this
                // value alone.
                answers.texts.clear();
                window.bOK->click();
                EXPECT_TRUE(window.isVisible());
                ASSERT_EQ(answers.texts.size(), 1u);
                // rfind with position 0 looks at the start only, so the message has to begin with
                // the field's name and not merely contain it.
                EXPECT_EQ(answers.texts[0].toStdString().rfind(field + ": ", 0), 0u) << answers.texts[0].toStdString();
            }
        // Checked after all ten refusals, two fields with five values each, and before the
        // accepted values are sent.
        EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty()); // nothing of the slot went out
        // The same window is used again on purpose: ten refusals must not stop a corrected slot
        // from going out.
        window.edSlotName->setText("night, shift=2");
        window.edSlotComment->setText("a b, c=d");
        window.bOK->click();
    });
    ASSERT_TRUE(done) << Trace();
    // The blank, comma and equals sign stay inside the quotes, so the appliance does not split the
    // values into further arguments.
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD"),
        std::vector<std::string> {
            "CONFIG SLOT UPLOAD type=nat config=2 name=\"night, shift=2\" comment=\"a b, c=d\"" });
    TNatConfig again;
    std::string readName, readComment;
    ASSERT_TRUE(again.LoadSlot(session.get(), 2, nullptr, readComment, readName));
    EXPECT_EQ(readName, "night, shift=2");
    EXPECT_EQ(readComment, "a b, c=d");
}

// Walks through four refusals in one window, each time repairing the previous fault so that only
// the next one can stop the sending. The confirmation question is absent from the expected texts,
// which shows that these checks come before it.
TEST_F(NatManagerTest, TheWindowStaysOpenUntilNameCommentAndRulesCanBeSent)
{
    std::vector<std::string> shown;
    const bool done = Manage(true, true, nullptr, 2, [&](TforNatRulesManager& window) {
        TMessageBoxAnswers answers(true, true);
        // A name that is well formed but still refused: it gets its own message instead of the one
        // about characters.
        window.edSlotName->setText("EMPTY");
        window.bOK->click();
        window.edSlotName->setText("Out\"bound");
        window.bOK->click();
        // The name is valid again here; otherwise its refusal would hide the one expected for the
        // comment.
        window.edSlotName->setText("Outbound");
        window.edSlotComment->setText("tab\there");
        window.bOK->click();
        window.edSlotComment->setText("office");
        window.frmRules->ApplyCellText(*window.Rules().GetRule(1), F::colInterface, "eth7");
        // Runs the checks on the edited rule, so that the diagnostic holds the finding when OK is
        // pressed.
        window.ValidateRules();
        window.bOK->click();
        EXPECT_TRUE(window.isVisible());
        // The diagnostic counts from 1 while GetRule counts from 0, so the edit of GetRule(1)
        // appears as [2].
        EXPECT_EQ(Errors(window), std::vector<std::string> { "[2] Interface \"eth7\" does not exists" });
        // Copied before the cancel, so a question raised by the cancel itself does not get into
        // the expected list.
        for (const QString& text : answers.texts)
            shown.push_back(text.toStdString());
        window.bCancel->click();
    });
    EXPECT_FALSE(done);
    // Cancelling leaves the caller's name as it was, although the name field was edited several
    // times.
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(shown,
        (std::vector<std::string> { "Please modify the filename",
            "Slot name: A value of an appliance command may not hold a double quote inside a quoted value.",
            "Slot comment: A value of an appliance command may not hold a tab inside a quoted value.",
            "There is still errors in rules, please correct them before sending your configuration" }));
    EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty());
}

TEST_F(NatManagerTest, ARefusedUploadKeepsTheWindowAndItsEdits)
{
    // The rule is valid and the slot name acceptable, so the window's own checks pass and the
    // refusal has to come from the appliance, on slot number 100.
    TNatConfig rules;
    rules.Add(Rule("map out lan to any -> Firewall_out port ephemeral_fw"));
    const bool done = Manage(false, true, &rules, 100, [&](TforNatRulesManager& window) {
        window.edSlotName->setText("Spare");
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
        EXPECT_TRUE(window.isVisible()) << "the appliance refused the slot";
        EXPECT_EQ(window.edSlotName->text(), "Spare");
        // The caller's list still holds its rule after the failed sending.
        EXPECT_EQ(rules.Count(), 1);
        window.bCancel->click();
    });
    EXPECT_FALSE(done);
    // One command did go out, which tells this case apart from the refusals that the window
    // decides by itself.
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD").size(), 1u);
    // Accepts either way of reporting, a box or a message; the check fails only when both lists
    // are empty.
    EXPECT_FALSE(ui.boxes.empty() && ui.messages.empty()) << "the refusal is shown";
}

TEST_F(NatManagerTest, TheSlotManagersEntryOpensAGivenTextWithoutDownload)
{
    size_t mark = Received().size();
    TStringList text;
    // The section line is not a rule: of these two lines only the bimap counts, hence the single
    // rule expected below.
    text.SetTextStr("[NAT]\nbimap in web -> pub\n");
    // Queued directly because Manage() calls the other export. EditSlot opens the same window
    // class.
    AnswerNextModal([&](QWidget* modal) {
        auto* window = dynamic_cast<TforNatRulesManager*>(modal);
        ASSERT_NE(window, nullptr);
        // The text carries no name, and the "unchanged" held by the caller's string is not shown
        // either.
        EXPECT_EQ(window->edSlotName->text(), "");
        EXPECT_EQ(window->edSlotComment->text(), "");
        ASSERT_EQ(window->Rules().Count(), 1);
        EXPECT_EQ(window->Rules().GetRule(0)->Type, T::Bimap);
        window->edSlotName->setText("Given");
        TMessageBoxAnswers answers(true, true);
        window->bOK->click();
    });
    EXPECT_TRUE(EditSlot(session.get(), &name, &comment, 3, &text, 0)) << Trace();
    const std::vector<std::string> sent = ReceivedSince(mark);
    // A download would replace the given text with the slot stored on the appliance, so none may
    // be requested. The name and comment then come from the fields, and the untouched comment goes
    // out as an empty quoted value.
    EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
        [](const std::string& line) { return line.rfind("CONFIG SLOT DOWNLOAD", 0) == 0; }));
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD"),
        std::vector<std::string> { "CONFIG SLOT UPLOAD type=nat config=3 name=\"Given\" comment=\"\"" });
    EXPECT_TRUE(DeactivationAllowed(2));
    // Slot 0 is refused when either direction is asked for: the first pass only downloads, the
    // second only sends.
    for (bool download : { true, false }) {
        QString shown;
        // Queued before the call, with the text filled in by reference while the export runs. No
        // window is expected, so no modal work is queued.
        AcceptNextMessageBox(shown);
        EXPECT_FALSE(ManageNatRules(session.get(), &name, &comment, download, !download, nullptr, 0));
        EXPECT_EQ(shown, "A Slot number up to 0 must be specified");
    }
}

TEST_F(NatManagerTest, TheExpandedModeIsKeptBetweenWindows)
{
    // Sets the starting mode explicitly, since the setting outlives a window and could hold either
    // value.
    TTavrikConfiguration().SetAdvancedRulesMode(false);
    Manage(true, true, nullptr, 2, [](TforNatRulesManager& window) {
        EXPECT_FALSE(window.frmRules->IsExpandedMode());
        // Only the button leading to the other mode is offered; the one for the current mode is
        // hidden.
        EXPECT_TRUE(window.frmRulesControlPanel->bNormalMode->isHidden());
        window.frmRulesControlPanel->bExpandedMode->click();
        EXPECT_TRUE(window.frmRules->IsExpandedMode());
        EXPECT_TRUE(window.frmRulesControlPanel->bExpandedMode->isHidden());
        // Leaving by cancel is part of the test: the mode is a setting of the user and is kept
        // even though the slot is not sent.
        window.bCancel->click();
    });
    EXPECT_TRUE(TTavrikConfiguration().GetAdvancedRulesMode());
    Manage(true, true, nullptr, 2, [](TforNatRulesManager& window) {
        EXPECT_TRUE(window.frmRules->IsExpandedMode());
        EXPECT_FALSE(window.frmRules->TreeRules->isColumnHidden(F::colInterface));
        // Switching back checks the other direction and leaves the setting at false, the value the
        // test began with.
        window.frmRulesControlPanel->bNormalMode->click();
        window.bCancel->click();
    });
    EXPECT_FALSE(TTavrikConfiguration().GetAdvancedRulesMode());
}

TEST_F(NatManagerTest, ThePaletteNarrowsToWhatTheFocusedCellTakes)
{
    using P = TfrmObjectDragNDrop;
    // The order matters, as the cases below name rules by index: 0 nomap, 1 map, 2 bimap, 3 rdr, 4
    // split.
    TNatConfig rules;
    for (const char* line : { "nomap in web to any -> none", "map out lan to any -> Firewall_out port ephemeral_fw",
             "bimap in mail -> pub", "rdr out pub port http -> web port http",
             "split out pub port http -> servers port http" })
        rules.Add(Rule(line));
    struct Case {
        int rule;
        int column;
        // The category selected before the cell gets the focus, and the one expected after. Equal
        // values mean that the palette must stay where it is.
        P::TCategory from, to;
    };
    // What a cell takes depends on the rule's type as well as on the column. In the source column,
    // networks stay selected for the map rule but give way to hosts for the nomap rule. In the
    // translated column, rdr turns ranges into hosts while split turns hosts into ranges. The
    // destination port of a bimap rule leaves the palette on hosts.
    const Case cases[] = {
        { 0, F::colSource, P::catNetworks, P::catHosts },
        { 0, F::colSource, P::catRanges, P::catRanges },
        { 1, F::colSource, P::catNetworks, P::catNetworks },
        { 1, F::colDestination, P::catServices, P::catHosts },
        { 3, F::colDestinationPort, P::catHosts, P::catServices },
        { 4, F::colTranslatedPort, P::catServiceGroups, P::catServices },
        { 2, F::colDestinationPort, P::catHosts, P::catHosts },
        { 0, F::colTranslated, P::catServices, P::catHosts },
        { 0, F::colTranslated, P::catGroups, P::catGroups },
        { 1, F::colTranslated, P::catGroups, P::catHosts },
        { 2, F::colTranslated, P::catGroups, P::catGroups },
        { 3, F::colTranslated, P::catRanges, P::catHosts },
        { 4, F::colTranslated, P::catHosts, P::catRanges },
    };
    // Slot number 0 is accepted here because nothing is downloaded or sent.
    Manage(false, false, &rules, 0, [&](TforNatRulesManager& window) {
        window.frmRules->SetExpandedMode(true);
        for (const Case& c : cases) {
            SCOPED_TRACE("rule " + std::to_string(c.rule) + ", column " + std::to_string(c.column));
            window.frmRules->SelectRule(window.Rules().GetRule(c.rule));
            // Moves the focus away first. Consecutive rows can name the same cell, as the first
            // two do, and focusing a cell that already has the focus would be no change for the
            // palette to follow.
            window.frmRules->FocusColumn(F::colComment);
            window.frmObjectDragNDrop->SelectCategory(c.from);
            window.frmRules->FocusColumn(c.column);
            EXPECT_EQ(window.frmObjectDragNDrop->SelectedCategory(), c.to);
        }
        // Nothing answers message boxes in this test, so the question before cancelling is
        // switched off.
        window.DisableCancelConfirmation();
        window.bCancel->click();
    });
}

TEST_F(NatManagerTest, ThePaletteShowsTheUsedObjectsAndDropsThroughTheRuleTable)
{
    using P = TfrmObjectDragNDrop;
    const bool done = Manage(true, true, nullptr, 2, [&](TforNatRulesManager& window) {
        P& palette = *window.frmObjectDragNDrop;
        // Narrows the palette to what the slot's two rules use. "lan" is missing from the expected
        // hosts because it is a network.
        palette.cbUsedObjects->click();
        EXPECT_EQ(palettetest::RowNames(palette, P::catHosts),
            (std::vector<std::string> { "<Any>", "Firewall_out", "pub", "web" }));
        EXPECT_EQ(palettetest::RowNames(palette, P::catServices),
            (std::vector<std::string> { "<Any>", "ephemeral_fw", "http" }));
        // Shows all objects again: neither "ftp" nor "mail" is used by the slot, so their rows
        // could not be found in the narrowed list.
        palette.cbUsedObjects->click();

        ASSERT_TRUE(palettetest::FocusRowNamed(palette, P::catServices, "ftp"));
        // A service does not fit an address column. The drop must report failure and also leave
        // "web" in the rule.
        EXPECT_FALSE(palettetest::DragFocusedRowOnto(palette, *window.frmRules, 1, F::colTranslated));
        EXPECT_EQ(window.Rules().GetRule(1)->MappedAddress, "web");
        ASSERT_TRUE(palettetest::FocusRowNamed(palette, P::catHosts, "mail"));
        EXPECT_TRUE(palettetest::DragFocusedRowOnto(palette, *window.frmRules, 1, F::colTranslated));
        EXPECT_EQ(window.Rules().GetRule(1)->MappedAddress, "mail");
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
    });
    ASSERT_TRUE(done) << Trace();
    const std::string file = emulator->uploads().back().content;
    EXPECT_NE(file.find("rdr out any to pub port http -> mail port http"), std::string::npos) << file;
    // Using existing objects in a rule must not cause an activation, which belongs to objects
    // created from the palette.
    EXPECT_TRUE(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").empty()) << "nothing was created from the palette";
}

TEST_F(NatManagerTest, ObjectsCreatedFromThePaletteAreActivatedAtClose)
{
    Manage(true, true, nullptr, 2, [&](TforNatRulesManager& window) {
        TfrmObjectDragNDrop& palette = *window.frmObjectDragNDrop;
        ASSERT_TRUE(palettetest::NewHostFromPalette(palette, "printer.invalid"));
        // The creation is sent at once, but the activation waits for the closing of the window.
        EXPECT_TRUE(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").empty()) << "not before the window closes";
        window.bCancel->click();
    });
    // Cancelling gives up the rules, not the object: the host was created once and is activated
    // once, even though no slot was sent.
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT HOST NEW").size(), 1u);
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").size(), 1u);
}

// Renders the window on a slot of 20 rules into NATMANAGER_SCREENSHOT_DIR when it is set.
TEST_F(NatManagerTest, Screenshot)
{
    const QString folder = qEnvironmentVariable("NATMANAGER_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "NATMANAGER_SCREENSHOT_DIR not set";
    TNatConfig rules;
    // Mixes types, colours, a disabled rule, port numbers and long comments to fill the window.
    // The unknown "ghost" gives the diagnostic something to show.
    const char* const lines[] = { "# Color=FFE8E8 Collapse=0 Comment=\"Outbound\"",
        "map out lan to any -> Firewall_out port ephemeral_fw # office to the internet",
        "map out pool to any -> pub port ephemeral_fw # address pool",
        "map out servers to any -> Firewall_out port ephemeral_fw # servers",
        "off map out lan to pub port http -> Firewall_out port ephemeral_fw # disabled for now",
        "nomap in web to any -> none # no translation to the web server",
        "# Color=E8FFE8 Collapse=0 Comment=\"Published servers\"",
        "rdr out pub port http -> web port http # web site",
        "rdr out pub port ftp -> web port ftp # file transfer",
        "rdr out Firewall_out port http -> mail port http # webmail",
        "rdr out any to pub port high -> web port high # high ports",
        "bimap in mail -> pub # mail server",
        "split out pub port http -> servers port http # load sharing",
        "rdr out pub port 8080 -> web port 80 # port given as number",
        "map out ghost to any -> Firewall_out # unknown source",
        "# Color=E8E8FF Collapse=0 Comment=\"Inside\"",
        "map in lan to mail -> Firewall_out port ephemeral_fw # inside mail",
        "nomap in pool to any -> none # pool stays as is",
        "bimap out web -> pub # published web",
        "map in web to any -> mail # same translated object",
        "rdr in pub port http -> web port http # inside view",
        "map out lan to any -> Firewall_out port ephemeral_fw # fallback" };
    for (const char* line : lines)
        rules.Add(Rule(line));
    Manage(false, true, &rules, 4, [&](TforNatRulesManager& window) {
        window.edSlotName->setText("Head office");
        window.edSlotComment->setText("translation of the office and its published servers");
        window.frmRules->SetExpandedMode(true);
        window.frmDiagnostic->ShowErrors();
        // The mode change and the error list need their events handled before grab(), or the
        // picture would show the earlier layout.
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("nat-manager.png")));
        window.frmRules->SetExpandedMode(false);
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("nat-manager-normal.png")));
        // Separators count in this index: with two of them and five rules before it, GetRule(7) is
        // the rdr rule commented "web site".
        window.frmRules->SelectRule(window.Rules().GetRule(7));
        // Focusing a destination port of an rdr rule turns the palette to services, which is what
        // this picture is meant to show.
        window.frmRules->FocusColumn(F::colDestinationPort);
        window.frmObjectDragNDrop->SetViewStyle(TPaletteViewStyle::Report);
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("nat-manager-services.png")));
        // The extra parameters are a second modal window inside the first. Their answer has to be
        // queued before the click, which returns only after bCancel closes them.
        AnswerNextModal([&](QWidget* modal) {
            EXPECT_TRUE(modal->grab().save(QDir(folder).filePath("nat-extra-parameters.png")));
            modal->findChild<QPushButton*>("bCancel")->click();
        });
        window.bExtraParams->click();
        window.DisableCancelConfirmation();
        window.bCancel->click();
    });
}

// Has no SetUp of its own, because the test starts an appliance for each version in its loop.
class NatManagerVersionTest : public NatSessionTest { };

TEST_F(NatManagerVersionTest, TheExtraParametersAreOfferedFromTheThirdCommandSet)
{
    for (const auto& [version, shown] : { std::pair(2, false), std::pair(3, true) }) {
        SCOPED_TRACE(version);
        // Ends the appliance of the previous pass before the next version starts. The test
        // framework calls TearDown once more after the body, so it has to bear being run
        // repeatedly.
        TearDown();
        StartNatAppliance(version);
        std::string slotName;
        // The init-capture is needed because a lambda cannot capture a structured binding by its
        // plain name in C++17.
        AnswerNextModal([shown = shown](QWidget* modal) {
            auto* window = dynamic_cast<TforNatRulesManager*>(modal);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(!window->bExtraParams->isHidden(), shown);
            window->bCancel->click();
        });
        // The comment pointer is null here, so the export has to open and cancel the window
        // without one.
        EXPECT_FALSE(ManageNatRules(session.get(), &slotName, nullptr, true, true, nullptr, 2));
    }
}

} // namespace
} // namespace nattest
