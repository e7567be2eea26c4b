// The URL filter rules manager through the module's exports, against the
// emulated appliance: a slot edited, sent and read back, the questions and
// findings that keep the window open, a refused upload, the slot manager's
// entry, the object palette, and the window rendered (URL_PICTURES).

#include "firewall/modules/Url/src/FUrlRulesManager.h"
#include "firewall/modules/Url/src/FrUrlFilterRulesEdition.h"
#include "firewall/modules/Url/src/tests/UrlRulesFixture.h"

#include "firewall/modules/Url/src/OUrlCmd.h"

#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/frames/src/tests/PaletteSteps.h"

#include "compo/tests/MessageBoxAnswers.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Runs the rules manager window through the exported functions, on an appliance whose slot 2 holds
// three rules and whose slot 3 holds none. Manage sets up a function for the next modal window and
// then calls ManageUrlRules, which returns once that function has closed the window. Checks inside
// the function see the open window, and those after it see the result, the name and comment handed
// back, and what the appliance received. Boxes that open meanwhile are answered and recorded by a
// TMessageBoxAnswers, which has to exist before the click that causes them.
extern "C" bool ManageUrlRules(TFirewallSession* session, std::string* slotName, std::string* slotComment,
    uint8_t download, uint8_t send, TUrlConfig* rules, int32_t slotNumber);
extern "C" bool EditSlot(TFirewallSession* session, std::string* slotName, std::string* slotComment, int32_t slotNumber,
    TStringList* slotText, uint8_t scope);
extern "C" bool DeactivationAllowed(int32_t activeSlot);

namespace urltest {
namespace {

using F = TfrmUrlFilterRulesEdition;

class UrlManagerTest : public UrlRulesTest {
protected:
    void SetUp() override { StartUrlAppliance(9); }
    // work has to close the window, by an accepted OK or by Cancel, or the export does not return.
    // A failed ASSERT inside work leaves only that function, not the test.
    bool Manage(bool download, bool send, TUrlConfig* rules, int slot, std::function<void(TforUrlRulesManager&)> work)
    {
        AnswerNextModal([work](QWidget* modal) {
            auto* window = dynamic_cast<TforUrlRulesManager*>(modal);
            ASSERT_NE(window, nullptr);
            // Handles the events still pending from the opening before work looks at the window.
            QApplication::processEvents();
            work(*window);
        });
        return ManageUrlRules(session.get(), &name, &comment, download, send, rules, slot);
    }
    // Takes the first column of the top-level rows only, which is where the diagnostic trees show
    // their findings.
    static std::vector<std::string> Texts(const QTreeWidget* tree)
    {
        std::vector<std::string> texts;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts.push_back(tree->topLevelItem(i)->text(0).toStdString());
        return texts;
    }
    static std::vector<std::string> Shown(const TMessageBoxAnswers& answers)
    {
        std::vector<std::string> texts;
        for (const QString& text : answers.texts)
            texts.push_back(text.toStdString());
        return texts;
    }
    // The export gets pointers to both. The starting value shows whether it wrote anything, and
    // after a cancel the name must still be "unchanged".
    std::string name = "unchanged", comment = "unchanged";
};

TEST_F(UrlManagerTest, AnEditedSlotIsSentAndReadsBackAsTheSameRules)
{
    size_t mark = Received().size();
    // Lives outside the function because the window's rules have to be copied while the window
    // still exists, for comparison with what is read back.
    TUrlConfig sent;
    const bool done = Manage(true, true, nullptr, 2, [&](TforUrlRulesManager& window) {
        EXPECT_EQ(window.edSlotName->text(), "Office");
        EXPECT_EQ(window.edSlotComment->text(), "working hours");
        // The text after << is evaluated only when the check fails, that is when there are errors,
        // so front() has an element to return.
        EXPECT_FALSE(window.frmDiagnostic->HasErrors()) << Texts(window.frmDiagnostic->TreeErrors).front();
        ASSERT_EQ(window.Rules().Count(), 3);
        EXPECT_TRUE(window.Rules().Default);
        // Rules are counted from zero here, so this is the slot's third line,
        // "any,blocked=BlockQuick". The cell text "Block page" is stored as the action Block,
        // which the uploaded line below confirms.
        window.frmRules->ApplyCellText(*window.Rules().GetRule(2), F::colAction, "Block page");
        window.frmRules->ApplyCellText(*window.Rules().GetRule(2), F::colComment, "no invalid sites");
        // The options window opens inside the click on bExtraParams, so its answer is set up
        // first. Its box starts checked because the slot says "Default=1".
        AnswerNextModal([](QWidget* modal) {
            auto* options = dynamic_cast<TforUrlFilterOptions*>(modal);
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->windowTitle(), "Url filter rules options");
            EXPECT_TRUE(options->cbDefault->isChecked());
            options->cbDefault->setChecked(false);
            options->bOK->click();
        });
        window.bExtraParams->click();
        // The blanks around the name are cut off on sending: both the command and the returned
        // name read "Office web".
        window.edSlotName->setText(" Office web ");
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
        EXPECT_EQ(Shown(answers), std::vector<std::string> { "Send this configuration to the Firewall ?" });
        sent.CopyFrom(window.Rules());
    });
    ASSERT_TRUE(done) << Trace();
    EXPECT_EQ(name, "Office web");
    EXPECT_EQ(comment, "working hours");
    std::vector<std::string> uploads;
    for (const std::string& line : ReceivedSince(mark))
        if (line.rfind("CONFIG SLOT UPLOAD", 0) == 0)
            uploads.push_back(line);
    EXPECT_EQ(uploads,
        std::vector<std::string> { "CONFIG SLOT UPLOAD type=url config=2 name=\"Office web\" comment=\"working hours\"" });
    // The text the appliance received, checked apart from the reading back, since a writer and a
    // reader that share a mistake would still agree with each other.
    const std::string file = emulator->uploads().back().content;
    EXPECT_NE(file.find("any,blocked=Block # no invalid sites"), std::string::npos) << file;
    TUrlConfig again;
    std::string readName, readComment;
    // The slot is read again from the appliance into fresh rules. The changed default, action and
    // comment must all have made the way there and back.
    ASSERT_TRUE(again.LoadSlot(session.get(), 2, nullptr, readComment, readName));
    EXPECT_EQ(readName, "Office web");
    EXPECT_FALSE(again.Default);
    EXPECT_TRUE(again.SameAs(sent)) << file;
}

TEST_F(UrlManagerTest, FindingsAndAnswersKeepTheWindowOpen)
{
    const bool done = Manage(true, true, nullptr, 2, [&](TforUrlRulesManager& window) {
        // One object records the boxes of all the attempts, so the list at the end also proves
        // that no other box appeared in between.
        TMessageBoxAnswers answers(true, true);
        // The name "empty" is not accepted for a slot and brings up the request to change the file
        // name.
        window.edSlotName->setText("empty");
        window.bOK->click();
        window.edSlotName->setText("Office");
        // A line feed cannot stand in a command's value, so the comment is refused before any
        // upload is sent.
        window.edSlotComment->setText("line\nbreak");
        window.bOK->click();
        window.edSlotComment->setText("working hours");
        // "10.0.0" is neither an object's name nor a complete address. The rule is changed
        // directly and not through a cell, so the test calls ValidateRules itself to bring the
        // findings up to date.
        window.Rules().GetRule(0)->Source = "10.0.0";
        window.ValidateRules();
        window.bOK->click();
        EXPECT_EQ(Texts(window.frmDiagnostic->TreeErrors),
            std::vector<std::string> { "[1] Source object \"10.0.0\" does not exists" });
        // With source and group both "any" the first rule matches everything, so the two after it
        // can never apply. The second one is switched on first, as the slot has it off.
        window.Rules().GetRule(0)->Source = "any";
        window.Rules().GetRule(0)->UrlGroup = "any";
        window.Rules().GetRule(1)->Enabled = true;
        window.ValidateRules();
        EXPECT_EQ(Texts(window.frmDiagnostic->TreeWarnings),
            (std::vector<std::string> { "[2] Rule 2 is useless (inhibited by rule 1)",
                "[3] Rule 3 is useless (inhibited by rule 1)" }));
        // The next question is answered with No. Unlike errors, warnings may be sent if the user
        // agrees, and this No keeps the window open.
        answers.script = { false };
        window.bOK->click();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Shown(answers),
            (std::vector<std::string> { "Please modify the filename",
                "Slot comment: A value of an appliance command may not hold a line feed (LF).",
                "There is still errors in rules, please correct them before sending your configuration",
                "There is still warnings in rules, do you really want to send your configuration?" }));
        // The rules were changed, so Cancel is told not to ask for confirmation, which would add a
        // box to the recorded ones.
        window.DisableCancelConfirmation();
        window.bCancel->click();
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(name, "unchanged");
    EXPECT_TRUE(ReceivedStartingWith("CONFIG SLOT UPLOAD").empty());
}

TEST_F(UrlManagerTest, ARefusedUploadKeepsTheWindowAndItsEdits)
{
    TUrlConfig rules;
    SetRules(rules, { "lan,work=Pass" });
    // Nothing is downloaded: the window starts with the caller's rules. Slot number 100 is what
    // the appliance refuses.
    const bool done = Manage(false, true, &rules, 100, [&](TforUrlRulesManager& window) {
        window.edSlotName->setText("Spare");
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
        EXPECT_TRUE(window.isVisible()) << "the appliance refused the slot";
        EXPECT_EQ(window.edSlotName->text(), "Spare");
        EXPECT_EQ(rules.Count(), 1);
        window.DisableCancelConfirmation();
        window.bCancel->click();
    });
    EXPECT_FALSE(done);
    // The upload was tried once and not repeated, so the window stayed open because of the
    // appliance's answer and not because of a check before sending.
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD").size(), 1u);
}

TEST_F(UrlManagerTest, AnEmptySlotOpensWithADefaultRuleAndCancelsWithoutQuestion)
{
    const bool done = Manage(true, true, nullptr, 3, [&](TforUrlRulesManager& window) {
        EXPECT_EQ(window.edSlotName->text(), "Spare");
        // Slot 3 has an empty [Rules] section, yet the window shows one rule with the source
        // "<Any>". That added rule must not count as a change by the user.
        ASSERT_EQ(window.Rules().Count(), 1);
        EXPECT_EQ(window.frmRules->TreeRules->topLevelItem(0)->text(F::colSource), "<Any>");
        // Starts as true, so the check passes only if IsModified really writes false.
        bool modified = true;
        window.IsModified(modified);
        EXPECT_FALSE(modified);
        TMessageBoxAnswers answers;
        window.bCancel->click();
        EXPECT_TRUE(answers.texts.empty());
    });
    EXPECT_FALSE(done);
}

TEST_F(UrlManagerTest, TheSlotManagersEntryOpensAGivenTextWithoutDownload)
{
    size_t mark = Received().size();
    TStringList text;
    // The slot's text is passed in by the caller. It holds rules but no name, hence the empty name
    // field that the test has to fill before sending.
    text.SetTextStr("[Rules]\nweb,work=Pass\n");
    AnswerNextModal([&](QWidget* modal) {
        auto* window = dynamic_cast<TforUrlRulesManager*>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->edSlotName->text(), "");
        ASSERT_EQ(window->Rules().Count(), 1);
        window->edSlotName->setText("Given");
        TMessageBoxAnswers answers(true, true);
        window->bOK->click();
    });
    EXPECT_TRUE(EditSlot(session.get(), &name, &comment, 4, &text, 0)) << Trace();
    // With the text given, the slot must not be read from the appliance, or its stored content
    // could take the place of the caller's.
    for (const std::string& line : ReceivedSince(mark))
        EXPECT_NE(line.rfind("CONFIG SLOT DOWNLOAD", 0), 0u) << line;
    EXPECT_EQ(ReceivedStartingWith("CONFIG SLOT UPLOAD"),
        std::vector<std::string> { "CONFIG SLOT UPLOAD type=url config=4 name=\"Given\" comment=\"\"" });
    // Slot 2 is the active one in the fixture's slots, and it may still be deactivated.
    EXPECT_TRUE(DeactivationAllowed(2));
    // Downloading and sending each need a slot number. Number 0 with either one brings up the
    // message and returns false without opening the window.
    for (bool download : { true, false }) {
        QString shown;
        AcceptNextMessageBox(shown);
        EXPECT_FALSE(ManageUrlRules(session.get(), &name, &comment, download, !download, nullptr, 0));
        EXPECT_EQ(shown, "A Slot number up to 0 must be specified");
    }
}

TEST_F(UrlManagerTest, ThePaletteFollowsTheColumnsAndItsGroupsDropOnGroupCellsOnly)
{
    using P = TfrmObjectDragNDrop;
    const bool done = Manage(true, true, nullptr, 2, [&](TforUrlRulesManager& window) {
        P& palette = *window.frmObjectDragNDrop;
        EXPECT_EQ(palette.lvObjectCategory->topLevelItemCount(), 5) << "the sources' kinds and the URL groups";
        window.frmRules->FocusColumn(F::colGroup);
        EXPECT_EQ(palette.SelectedCategory(), P::catUrlGroups);
        window.frmRules->FocusColumn(F::colSource);
        EXPECT_EQ(palette.SelectedCategory(), P::catHosts);

        palette.cbUsedObjects->click();
        // Only "web" is used by the rules, through "bob@web", and it counts although that rule is
        // off. The used groups come in the order of the rules, and "news" is missing because no
        // rule names it.
        EXPECT_EQ(palettetest::RowNames(palette, P::catHosts), (std::vector<std::string> { "<Any>", "web" }));
        EXPECT_EQ(palettetest::RowNames(palette, P::catUrlGroups),
            (std::vector<std::string> { "<Any>", "work", "Shops", "blocked" }));
        // The second click lifts the filter again. "news" and "mail" are not used by any rule yet
        // and could not be found in the filtered lists.
        palette.cbUsedObjects->click();

        ASSERT_TRUE(palettetest::FocusRowNamed(palette, P::catUrlGroups, "news"));
        // A URL group is refused on a source cell, and a host further down on a group cell. After
        // each refused drop the cell keeps what it had.
        EXPECT_FALSE(palettetest::DragFocusedRowOnto(palette, *window.frmRules, 0, F::colSource));
        EXPECT_EQ(window.Rules().GetRule(0)->Source, "lan");
        EXPECT_TRUE(palettetest::DragFocusedRowOnto(palette, *window.frmRules, 2, F::colGroup));
        ASSERT_TRUE(palettetest::FocusRowNamed(palette, P::catHosts, "mail"));
        EXPECT_FALSE(palettetest::DragFocusedRowOnto(palette, *window.frmRules, 2, F::colGroup));
        EXPECT_TRUE(palettetest::DragFocusedRowOnto(palette, *window.frmRules, 2, F::colSource));
        EXPECT_EQ(window.Rules().GetRule(2)->UrlGroup, "news");
        EXPECT_EQ(window.Rules().GetRule(2)->Source, "mail");
        TMessageBoxAnswers answers(true, true);
        window.bOK->click();
    });
    ASSERT_TRUE(done) << Trace();
    const std::string file = emulator->uploads().back().content;
    // Both accepted drops went to the third rule, "any,blocked=BlockQuick". Its source and group
    // are replaced and the action stays.
    EXPECT_NE(file.find("mail,news=BlockQuick"), std::string::npos) << file;
    EXPECT_TRUE(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").empty()) << "nothing was created from the palette";
}

TEST_F(UrlManagerTest, GroupsEditedFromACellReachThePalette)
{
    Manage(true, true, nullptr, 2, [&](TforUrlRulesManager& window) {
        // Takes the place of the group choice. It really adds "travel" on the appliance, so the
        // window can learn of the group only by reading the groups again, which edited = true asks
        // for.
        window.frmRules->SelectGroup = [](TFirewallSession* session, std::string& name, bool& edited) {
            TUrlGroupConfig groups;
            OUrlCmd::TUrlCmd command(session);
            EXPECT_TRUE(command.DownloadGroups(groups));
            groups.Add(std::make_unique<TUrlGroup>("travel"))->Add("*.example.travel");
            EXPECT_TRUE(command.UploadGroups(groups));
            edited = true;
            name = "travel";
            return true;
        };
        window.frmRules->EditCellDialog(*window.Rules().GetRule(0), F::colGroup);
        EXPECT_EQ(window.Rules().GetRule(0)->UrlGroup, "travel");
        const std::vector<std::string> names =
            palettetest::RowNames(*window.frmObjectDragNDrop, TfrmObjectDragNDrop::catUrlGroups);
        EXPECT_NE(std::find(names.begin(), names.end(), "travel"), names.end());
        // A group the checks did not know would be reported as an error, so they must use the
        // groups that were just read again.
        EXPECT_FALSE(window.frmDiagnostic->HasErrors()) << "the new group is known to the checks";
        window.DisableCancelConfirmation();
        window.bCancel->click();
    });
}

TEST_F(UrlManagerTest, ObjectsCreatedFromThePaletteAreActivatedAtClose)
{
    Manage(true, true, nullptr, 2, [&](TforUrlRulesManager& window) {
        TfrmObjectDragNDrop& palette = *window.frmObjectDragNDrop;
        ASSERT_TRUE(palettetest::NewHostFromPalette(palette, "printer.invalid"));
        const std::vector<std::string> hosts = palettetest::RowNames(palette, TfrmObjectDragNDrop::catHosts);
        EXPECT_NE(std::find(hosts.begin(), hosts.end(), "printer.invalid"), hosts.end());
        EXPECT_TRUE(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").empty()) << "not before the window closes";
        // The rules themselves are untouched, so Cancel closes without a question. The new host is
        // activated all the same, since it was created on the appliance and not in the slot.
        window.bCancel->click();
    });
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT HOST NEW").size(), 1u);
    // One activation for the whole window, sent at its close, although the host itself was created
    // while it was open.
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").size(), 1u);
}

// Renders the window on a slot of realistic rules into URL_PICTURES when it is set.
TEST_F(UrlManagerTest, Picture)
{
    const QString folder = qEnvironmentVariable("URL_PICTURES");
    if (folder.isEmpty())
        GTEST_SKIP() << "URL_PICTURES not set";
    TUrlConfig rules;
    // "ghost" and "games" do not exist in the fixture, which gives the diagnostic something to
    // show in the picture. The lines beginning with "# Color=" set off the groups of rules, and
    // "off" marks a rule that is disabled.
    SetRules(rules, { "# Color=FFE8E8 Collapse=0 Comment=\"Office\"", "lan,work=Pass # office sites",
        "bob@web,Shops=Block # no shopping on the server", "any@servers,news=Pass # provider news",
        "off pool,any=BlockQuick # guests, not yet", "# Color=E8FFE8 Collapse=0 Comment=\"Everyone else\"",
        "10.0.0.7,blocked=BlockQuick # printer", "ghost,work=Pass # removed host", "any,games=Block # old group",
        "any,any=Pass # the rest" });
    Manage(false, true, &rules, 5, [&](TforUrlRulesManager& window) {
        window.edSlotName->setText("Head office");
        window.edSlotComment->setText("web access of the office");
        window.frmDiagnostic->ShowErrors();
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("url-rules-manager.png")));
        window.frmRules->FocusColumn(F::colGroup);
        window.frmObjectDragNDrop->SetViewStyle(TPaletteViewStyle::Report);
        // The changed palette has to be laid out and painted before the second picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath("url-rules-manager-groups.png")));
        window.DisableCancelConfirmation();
        window.bCancel->click();
    });
}

} // namespace
} // namespace urltest
