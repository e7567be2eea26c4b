// The antispam configuration window on an emulated appliance: the settings
// shown per command version with what a version cannot send disabled, one
// edit sent with the activation, nothing sent without a change, all frame
// errors in one box with the first page selected, and the zone grid's
// check boxes and factory zones. With ANTISPAM_PICTURES set, the pages are
// saved there as pictures (scripts/render.sh antispam).

#include "firewall/modules/Antispam/src/fAntispamConfig.h"
#include "firewall/modules/Antispam/src/tests/AntispamArea.h"

#include "compo/tests/MessageBoxAnswers.h"
#include "firewall/modules/frames/src/MFEdit.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>

namespace {

using Lines = std::vector<std::string>;

// The prefix ends with a blank, which separates it from the subject in the preview. The delete
// threshold of 2 is what the options page must show as the second level, index 1.
const std::string kAntispam = R"(
[antispam]
headers=1
MaxFile=131072
DeleteThreshold=2
warning=[SPAM *] 
blacklist=spam.example,*.junk.example
whitelist=partner.example,mail.supplier.example
)" + kAntispamMethods;

// Open starts the appliance and shows the window, PressOK ends the editing, and Sent gives the
// antispam lines received since Open.
class AntispamWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    // The application must exist before the first widget is built. A failed ASSERT leaves only
    // this function, and the calling test goes on.
    void Open(int version, const std::string& area = kAntispam)
    {
        TestApp();
        StartApplianceWithAreas(version, {{"antispam.txt", area.c_str()}});
        form = std::make_unique<TforAntispamConfigurator>();
        ASSERT_TRUE(form->Initialize(session.get())) << Trace();
        form->show();
        sessiontest::RunEvents(30);
        // Set after the window has read its settings, so those reads do not appear in Sent.
        mark = Received().size();
    }
    void TearDown() override
    {
        // The window holds a plain pointer to the session, so it has to go before the base class
        // takes the session down.
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    // Leaves the mark where Open put it, so repeated calls return the lines from the start again.
    Lines Sent()
    {
        Lines lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG ANTISPAM", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    // Returns the texts of the message boxes that came up, in order. An empty result means the
    // window asked nothing.
    std::vector<QString> PressOK(bool yes = true)
    {
        // Has to exist before the click, because the boxes open and are answered while click() is
        // still running.
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        sessiontest::RunEvents(30);
        return answers.texts;
    }
    // Does nothing unless the environment variable names a folder. When it does, a picture that
    // cannot be saved fails the test.
    void Picture(const char* name)
    {
        if (const char* folder = std::getenv("ANTISPAM_PICTURES")) {
            sessiontest::RunEvents(30);
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(name), "PNG"));
        }
    }
    std::unique_ptr<TforAntispamConfigurator> form;
    size_t mark = 0;
};

TEST(AntispamTexts, TheRepositoryKnowsTheModulesTextsFromTheWindowsCreation)
{
    TestApp();
    TTranslatorRepository repository;
    repository.SaveIfModified = false;
    // Neither a session nor show() is needed: building the window is enough for its texts to be
    // known.
    const TforAntispamConfigurator form;
    const TStringList& pairs = *repository.GetTranslations()->List;
    for (const char* text : {"Blocked domains", "Do you want to empty the black list ?", "zone name is empty",
                             "Invalid subject prefix, missing joker character `%s`"}) {
        SCOPED_TRACE(text);
        EXPECT_GE(FindTranslationLine(pairs, std::string("Application::ResourceString::Message=") + text), 0);
    }
}

// The page numbers given to SelectRubric count from 0: 1 is the options page, 3 the zones and 8
// the white list, the last of the nine.
TEST_F(AntispamWindowTest, ShowsTheSettingsOnEveryPage)
{
    Open(7);
    EXPECT_EQ(form->pcDetails->count(), 9);
    EXPECT_TRUE(form->frmDnsblMain->cbEnabled->isChecked());
    // The preview puts a sample level in place of the joker: "[SPAM *] " becomes "[SPAM 3] ".
    EXPECT_EQ(form->frmOptions->labPreview->text(), "Preview : [SPAM 3] Great Offers !");
    EXPECT_TRUE(form->frmOptions->gbeSmtpSpamFilter->isChecked());
    EXPECT_EQ(form->frmOptions->cbDeleteLevel->currentIndex(), 1);
    EXPECT_EQ(form->frmDnsblOptions->edTrustedServer->text(), "mx.example.net");
    EXPECT_EQ(form->frmWhitelist->lboList->count(), 2);
    EXPECT_EQ(form->frmDnsblList->vtZoneList->topLevelItemCount(), 3);
    EXPECT_TRUE(form->bOK->isEnabled());
    Picture("antispam-general.png");
    form->SelectRubric(1);
    Picture("antispam-options.png");
    form->SelectRubric(3);
    Picture("antispam-zones.png");
    form->SelectRubric(8);
    Picture("antispam-whitelist.png");
}

// The white list and the trusted server stay editable at the three versions. The delete group
// needs version 7, the other parts checked here version 4.
TEST_F(AntispamWindowTest, WhatAVersionCannotSendIsDisabledWithAHint)
{
    struct Case {
        int version;
        bool general;   // options, black list, heuristic engine
        bool deleteGroup;
    };
    for (const Case& c : {Case{3, false, false}, Case{4, true, false}, Case{7, true, true}}) {
        SCOPED_TRACE(c.version);
        // The window goes first because it points to the session, then the rest in the order
        // session, list, emulator, so that Open starts anew for each version.
        form.reset();
        session.reset();
        list.reset();
        emulator.reset();
        Open(c.version);
        EXPECT_EQ(form->frmOptions->edTagSubject->isEnabled(), c.general);
        EXPECT_EQ(form->frmBlacklist->edAppend->isEnabled(), c.general);
        EXPECT_EQ(form->frmVaderetroOptions->edThreshold->isEnabled(), c.general);
        // isHidden is used because isVisible would also be false for a label on a page that is not
        // the current one.
        EXPECT_EQ(!form->frmOptions->labHint->isHidden(), !c.general);
        EXPECT_EQ(form->frmOptions->gbeSmtpSpamFilter->isEnabled(), c.deleteGroup && c.general);
        EXPECT_TRUE(form->frmWhitelist->edAppend->isEnabled());
        EXPECT_TRUE(form->frmDnsblOptions->edTrustedServer->isEnabled());
        if (c.version == 3) {
            form->SelectRubric(1);
            Picture("antispam-options-v3.png");
        }
    }
}

// The settings are still read and shown, only OK is disabled.
TEST_F(AntispamWindowTest, AReadOnlySessionCannotSend)
{
    TestApp();
    StartApplianceAs(7, {{"antispam.txt", kAntispam}}, {}, 0x2);
    form = std::make_unique<TforAntispamConfigurator>();
    ASSERT_TRUE(form->Initialize(session.get())) << Trace();
    EXPECT_FALSE(form->CanModify);
    EXPECT_FALSE(form->bOK->isEnabled());
    EXPECT_EQ(form->frmDnsblOptions->edTrustedServer->text(), "mx.example.net");
}

// Windows-1252 texts from the appliance show as their characters.
TEST_F(AntispamWindowTest, EightBitTextsShowAsTheirCharacters)
{
    std::string area = kAntispam;
    // 16 is the length of the replaced text, which stops at the bracket, so the blank behind it
    // stays and ends the expected prefix. Byte 0x80 is the euro sign in Windows-1252 but a control
    // character in Latin-1, so this value tells the two apart.
    area.replace(area.find("warning=[SPAM *]"), 16, "warning=[Caf\xE9 \x80 *]");
    area.replace(area.find("whitelist=partner.example"), 25, "whitelist=caf\xE9.example");
    Open(7, area);
    struct Case {
        const char* field;
        QString shown, expected;
    };
    const Case cases[] = {
        { "subject prefix", form->frmOptions->edTagSubject->text(), QString::fromUtf8("[Caf\u00e9 \u20ac *] ") },
        { "white list entry", form->frmWhitelist->lboList->item(0)->text(), QString::fromUtf8("caf\u00e9.example") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.shown, c.expected);
    }
}

// No question is asked, and the window closes with mrAbort instead of mrOk.
TEST_F(AntispamWindowTest, NothingChangedSendsNothing)
{
    Open(7);
    EXPECT_TRUE(PressOK().empty());
    EXPECT_EQ(form->result(), mrAbort);
    EXPECT_TRUE(Sent().empty());
}

// The server's text is set in its field and reaches the configuration when OK is pressed. The
// white list is sent whole with the new entry at its end, and the DNSBL line carries the unchanged
// state too.
TEST_F(AntispamWindowTest, AnEditIsSentWithTheActivation)
{
    Open(7);
    form->frmDnsblOptions->edTrustedServer->setText("relay.example.net");
    form->frmWhitelist->edAppend->setText("*.trusted.example");
    form->frmWhitelist->btAppend->click();
    const std::vector<QString> boxes = PressOK();
    ASSERT_EQ(boxes, std::vector<QString>{"Send this configuration to the Firewall ?"});
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(Sent(), (Lines{"CONFIG ANTISPAM SET whitelist=\"partner.example,mail.supplier.example,*.trusted.example\"",
                          "CONFIG ANTISPAM DNSBL SET state=1 trusted=\"relay.example.net\"",
                          "CONFIG ANTISPAM ACTIVATE"}));
}

TEST_F(AntispamWindowTest, AllErrorsInOneBoxAndTheFirstPageSelected)
{
    Open(7);
    form->frmDnsblOptions->edTrustedServer->setText("-bad-");
    form->frmOptions->edTagSubject->setText("");
    const std::vector<QString> boxes = PressOK();
    ASSERT_EQ(boxes.size(), 1u);
    // The errors come in the order in which the frames are validated, not in the order of the
    // pages: the server on page 4 is named before the prefix on page 1.
    EXPECT_EQ(boxes[0], "Error(s) encountered, please correct\n - Trusted server `-bad-` is not a valid domain name\n"
                        " - Mail subject prefix is not set");
    // The page of the first error listed is selected, so 4 and not 1.
    EXPECT_EQ(form->pcDetails->currentIndex(), 4);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AntispamWindowTest, ZoneCheckBoxesActivateAndFactoryZonesStayFixed)
{
    Open(7);
    QTreeWidget* grid = form->frmDnsblList->vtZoneList;
    // Column 1 holds the zone name. value(0) gives a null pointer when nothing is found, which the
    // next line catches.
    QTreeWidgetItem* bl = grid->findItems("bl", Qt::MatchExactly, 1).value(0);
    ASSERT_NE(bl, nullptr);
    grid->setCurrentItem(bl);
    EXPECT_FALSE(form->frmDnsblList->btModify->isEnabled());
    EXPECT_FALSE(form->frmDnsblList->btDelete->isEnabled());
    // Checking the box from code has the same effect on the zone as a click of the user.
    bl->setCheckState(0, Qt::Checked);
    EXPECT_EQ(PressOK(), std::vector<QString>{"Send this configuration to the Firewall ?"});
    const Lines sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent.front().find("bl"), std::string::npos) << sent.front();
    EXPECT_EQ(sent.back(), "CONFIG ANTISPAM ACTIVATE");
}

// Gives the names from top to bottom as the grid shows them, so the result reflects the current
// sorting.
Lines ZoneNames(const QTreeWidget* grid)
{
    Lines names;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        names.push_back(grid->topLevelItem(i)->text(1).toStdString());
    return names;
}

TEST_F(AntispamWindowTest, HeaderClicksSortTheZonesByTheirColumn)
{
    Open(7);
    QTreeWidget* grid = form->frmDnsblList->vtZoneList;
    // The zones page must be on screen, since the clicks below need the header's real positions.
    form->SelectRubric(3);
    sessiontest::RunEvents(10);
    // Before any click the zones are sorted by name, ascending.
    EXPECT_EQ(ZoneNames(grid), (Lines{"bl", "custom_00", "zen"}));
    struct Case {
        int column;
        Lines names;
    };
    // The cases build on each other: a click on another column sorts ascending, a second click on
    // the same one reverses the order. The levels are bl 1, custom_00 2 and zen 3. In the reversed
    // target order the user zone moves to the end as well.
    const Case cases[] = {
        {1, {"zen", "custom_00", "bl"}},      // the sorted column again: reversed
        {2, {"custom_00", "bl", "zen"}},      // user zones first, then by target
        {2, {"zen", "bl", "custom_00"}},
        {3, {"bl", "custom_00", "zen"}},      // by level
        {4, {"bl", "custom_00", "zen"}},      // descriptions, case ignored
        {4, {"zen", "custom_00", "bl"}},
    };
    QHeaderView* header = grid->header();
    // The position is taken in the header's viewport, 6 pixels inside the section, so the click
    // does not land on the edge where a column is resized.
    const auto click = [header](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 6, header->height() / 2));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        click(c.column);
        EXPECT_EQ(ZoneNames(grid), c.names);
    }
    click(0); // the only inactive zone first, then last
    // Only the place of bl is checked, because the two active zones are equal in this column.
    EXPECT_EQ(ZoneNames(grid).front(), "bl");
    click(0);
    EXPECT_EQ(ZoneNames(grid).back(), "bl");
}

TEST_F(AntispamWindowTest, TheLevelIsChosenInTheCellOfAUserZoneOnly)
{
    Open(7);
    form->SelectRubric(3);
    sessiontest::RunEvents(10);
    QTreeWidget* grid = form->frmDnsblList->vtZoneList;
    // Clicks into the level cell of the named zone and returns the editor that opened in the grid,
    // or null when none did.
    const auto clickLevel = [grid](const char* name) {
        QTreeWidgetItem* node = grid->findItems(name, Qt::MatchExactly, 1).value(0);
        EXPECT_NE(node, nullptr);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(node).topLeft()
                              + QPoint(grid->header()->sectionViewportPosition(3) + 10, 4));
        sessiontest::RunEvents(5);
        return grid->findChild<TMFComboEdit*>();
    };
    // The factory zone is tried first, while no editor is open that the search could find by
    // mistake.
    EXPECT_EQ(clickLevel("zen"), nullptr); // a factory zone keeps its level
    TMFComboEdit* combo = clickLevel("custom_00");
    ASSERT_NE(combo, nullptr);
    // The list starts at level 1, so the zone's level 2 has index 1, and index 2 chosen below is
    // level 3.
    EXPECT_EQ(combo->currentIndex(), 1);
    Picture("antispam-zone-level.png");
    combo->setCurrentIndex(2);
    // Return closes the editor and takes over the choice.
    QTest::keyClick(combo, Qt::Key_Return);
    sessiontest::RunEvents(5);
    QTreeWidgetItem* custom = grid->findItems("custom_00", Qt::MatchExactly, 1).value(0);
    // Compares the first character only, since the cell may show a caption behind the number.
    EXPECT_EQ(custom->text(3).left(1), "3");
    EXPECT_EQ(PressOK(), std::vector<QString>{"Send this configuration to the Firewall ?"});
    const Lines sent = Sent();
    // The active set is unchanged, so the EDIT line and the activation are the only two lines.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "CONFIG ANTISPAM DNSBL EDIT Name=\"custom_00\" DNSTarget=\"lists.example.org\" SpamLevel=3 "
                       "Desc=\"Our own list\"");
    EXPECT_EQ(sent[1], "CONFIG ANTISPAM ACTIVATE");
}

TEST(AntispamDomainPattern, AcceptsDomainsAndPatterns)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // A joker may stand for a whole label or inside one. It does not excuse the rest of the text:
    // a leading hyphen, an underscore and empty labels are refused with it.
    for (const Case& c : {Case{"*.example.com", true}, Case{"ex?mple.com", true}, Case{"mail.example.com", true},
             Case{"ab", false}, Case{"-spam.*", false}, Case{"*example", false}, Case{"*.bad_domain.com", false},
             Case{"*..", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidDomainPattern(c.text), c.valid);
    }
}

// An entry must be new to both lists: the white list refuses a domain of the black list, ignoring
// letter case, so SPAM.example meets spam.example.
TEST_F(AntispamWindowTest, DomainListsRefuseDuplicatesAndStopAtFifty)
{
    Open(7);
    TDomainListFrame* white = form->frmWhitelist;
    {
        // Each block has its own answers object, so its texts hold only the boxes of that one
        // click.
        TMessageBoxAnswers answers;
        white->edAppend->setText("SPAM.example");
        white->btAppend->click();
        EXPECT_EQ(answers.texts, std::vector<QString>{"Domain name \"SPAM.example\" is already present in black list."});
    }
    EXPECT_EQ(white->lboList->count(), 2);
    white->lboList->setCurrentRow(0);
    {
        TMessageBoxAnswers answers;
        white->btDelete->click();
        EXPECT_EQ(answers.texts, std::vector<QString>{"Do you want to remove domain partner.example from white list ?"});
    }
    // The removed domain is put back into the input field, so one click on Append restores it and
    // the count is 2 again.
    EXPECT_EQ(white->edAppend->text(), "partner.example");
    white->btAppend->click();
    EXPECT_EQ(white->lboList->count(), 2);
    // Starts at the present count of 2 and adds host2 to host49, which makes 48 new entries and 50
    // in all.
    for (int i = white->lboList->count(); i < 50; ++i) {
        white->edAppend->setText(QString("host%1.example").arg(i));
        white->btAppend->click();
    }
    EXPECT_EQ(white->lboList->count(), 50);
    white->edAppend->setText("one-more.example");
    // At 50 entries the button is disabled even though the text is a valid new domain.
    EXPECT_FALSE(white->btAppend->isEnabled());
    // The configuration must hold the same number as the list shown.
    EXPECT_EQ(form->FConfig->Whitelist.Count(), 50);
}

TEST_F(AntispamWindowTest, AZoneAddedInTheDialogIsSent)
{
    Open(7);
    bool shown = false;
    // Registered before the click on Append, because that click does not return until the dialog
    // is closed.
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TdlgDnsblZoneEdit*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Tells the test that the dialog really came up. Without it the checks in this lambda
        // could be skipped unnoticed.
        shown = true;
        // The proposed name is the first one free after the appliance's custom_00.
        EXPECT_EQ(dialog->edName->text(), "custom_01");
        dialog->edDnsTarget->setText("rbl.example.org");
        dialog->edDescription->setText("Partner list");
        dialog->bOK->click();
    });
    form->frmDnsblList->btAppend->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(form->frmDnsblList->vtZoneList->topLevelItemCount(), 4);
    EXPECT_EQ(PressOK(), std::vector<QString>{"Send this configuration to the Firewall ?"});
    const Lines sent = Sent();
    // The new zone is not activated, so no line with the active list is sent, only the ADD line
    // and the activation.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rfind("CONFIG ANTISPAM DNSBL ADD", 0), 0u) << sent[0];
    EXPECT_NE(sent[0].find("custom_01"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("rbl.example.org"), std::string::npos) << sent[0];
    EXPECT_EQ(sent[1], "CONFIG ANTISPAM ACTIVATE");
}

TEST_F(AntispamWindowTest, ARefusedLineCancelsAndKeepsTheWindowOpen)
{
    TestApp();
    // The refused words match the line that carries the trusted server, the one setting edited
    // below.
    const std::string area = kAntispam + "[refuse]\nwords=CONFIG ANTISPAM DNSBL SET\n";
    StartApplianceWithAreas(7, {{"antispam.txt", area.c_str()}});
    form = std::make_unique<TforAntispamConfigurator>();
    ASSERT_TRUE(form->Initialize(session.get())) << Trace();
    form->show();
    mark = Received().size();
    form->frmDnsblOptions->edTrustedServer->setText("relay.example.net");
    const std::vector<QString> boxes = PressOK();
    // Only the first box is compared, since others may follow once the appliance has refused the
    // line.
    EXPECT_EQ(boxes.front(), "Send this configuration to the Firewall ?");
    EXPECT_TRUE(form->isVisible()) << "the edits stay for another try";
    const Lines sent = Sent();
    ASSERT_FALSE(sent.empty());
    // The last line withdraws the sending instead of activating it.
    EXPECT_EQ(sent.back(), "CONFIG ANTISPAM ACTIVATE cancel");
}

} // namespace
