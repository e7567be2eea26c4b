// The URL group editor and the group choice on an emulated appliance: the
// groups as read with the provider's static ones, what Send sends for a
// table of edits (and when it offers to reactivate the active URL slot), the
// typing and naming rules, import and export of group files, and the
// choice's filters, order and "<Any>". With URL_PICTURES set, the windows
// are saved there (scripts/render.sh url-groups).

#include "firewall/modules/Url/src/FUrlGroups.h"
#include "firewall/modules/Url/src/tests/UrlGroupStore.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// Drives the URL group editor and the group choice on an appliance emulated from text files. Start
// opens a session on such an appliance, and Open also loads and shows the editor, then sets mark
// so that Sent leaves out what loading itself sent. A test then changes the tree, lets a
// TMessageBoxAnswers answer the boxes, and compares the rows, the box texts and the commands
// received. What the appliance is to refuse goes into refusals before Start or Open, because the
// text is handed over there. Tests on the older editor or the choice call Start and build their
// own window.
extern "C" bool UrlGroupSelect(TFirewallSession* session, std::string* groupName, bool* edited, bool addAny,
                               bool showStatic, int32_t minPatterns, int32_t maxPatterns);

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;



// Slot 2 is active, which gives Send a slot to reactivate: the successful cases at command set 9
// expect question 2086 and CONFIG SLOT ACTIVATE because of it.
constexpr const char* kActiveUrlSlot = "[url]\nactive=2\n[url 2]\nname=office\n";

// The words of a command line before its first argument.
std::string Words(const std::string& line)
{
    // "CONFIG SLOT UPLOAD type=url config=2" gives "CONFIG SLOT UPLOAD". The loop stops at the
    // first word with "=", so a quoted value with blanks further on cannot add words either.
    std::string words;
    for (size_t at = 0; at < line.size();) {
        // Without a further blank find gives npos, which min turns into the line's length. The
        // last word then ends there, and at moves past the end and stops the loop.
        const size_t end = std::min(line.find(' ', at), line.size());
        const std::string word = line.substr(at, end - at);
        if (word.find('=') != std::string::npos)
            break;
        words += (words.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return words;
}

// A message as its box shows it.
std::string Msg(int number)
{
    std::string text = GlobalTranslationContainer().GetMessage(number);
    // The expected text is compared with the box's whole text, so a carriage return left over from
    // the message table would make equal messages differ.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The editor is built from the session's raw pointer, so it must not outlive the session. A test
// that wants a second appliance calls TearDown itself and then Open again, and the TearDown that
// gtest runs at the end closes the last one.
class UrlGroupWindowsTest : public sessiontest::ApplianceSessionTest {
protected:
    void Start(int version, const std::string& extra = {}, const char* slotArea = kActiveUrlSlot,
               const std::vector<std::string>& rights = {})
    {
        TestApp();
        // extra is appended to kGroups, whose last section is [urlfiltering]. Lines without a
        // section header of their own therefore land in that section, and a new group needs its
        // "[group ...]" line.
        StartApplianceAs(version,
                         {{"urlgroups.txt", std::string(kGroups) + extra}, {"slots.txt", slotArea},
                          {"refusals.txt", refusals}},
                         rights, 0x1);
        session->EnableErrorMessages(true);
    }
    void Open(int version, const std::string& extra = {}, const char* slotArea = kActiveUrlSlot)
    {
        Start(version, extra, slotArea);
        form = std::make_unique<TdlgUrlGroupsEdit>(session.get());
        ASSERT_TRUE(form->Load()) << Trace();
        form->show();
        // Load has already talked to the appliance. Counting from here leaves in Sent only what
        // the test's own steps cause.
        mark = Received().size();
    }
    void TearDown() override
    {
        // The window goes before the session it points to. Tests that only call Start have no
        // form, and the reset does nothing for them.
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    QTreeWidgetItem* Row(const char* name) const
    {
        // The search covers group rows and the pattern rows below them, by the text of the first
        // column. With the same text in several rows the first one is taken, and without a match
        // the result is null, which a caller has to check.
        const auto found = form->grURLGroups->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    Lines Rows() const
    {
        Lines rows;
        for (int i = 0; i < form->grURLGroups->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = form->grURLGroups->topLevelItem(i);
            std::string line = row->text(0).toStdString() + " [" + row->text(1).toStdString() + "]";
            for (int u = 0; u < row->childCount(); ++u)
                line += " " + row->child(u)->text(0).toStdString();
            rows.push_back(line);
        }
        return rows;
    }
    // Types text into the cell and commits it.
    void Type(QTreeWidgetItem* row, int column, const char* text)
    {
        form->grURLGroups->setCurrentItem(row, column);
        form->grURLGroups->editItem(row, column);
        // findChild takes the first line edit it meets below the tree. An editor left over from an
        // earlier call could be found in place of the new one, which is why the closed one is
        // deleted at the end.
        auto* editor = form->grURLGroups->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->clear();
        editor->insert(QString::fromLatin1(text));   // as typed or pasted
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();   // the commit is queued
        // The closed editor goes now, so that the next one is the only one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Lines Sent()
    {
        // Keeps the four kinds of commands that Send is tested for, in the order received, and
        // cuts off their arguments. Other traffic, such as downloads, does not disturb the
        // comparison.
        Lines lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG UPLOAD", 0) == 0 || line.rfind("CONFIG ACTIVATE", 0) == 0
                || line.rfind("CONFIG OBJECT URL SETBASE", 0) == 0 || line.rfind("CONFIG SLOT ACTIVATE", 0) == 0)
                lines.push_back(Words(line));
        return lines;
    }
    // The boxes open inside click(), so the caller's answers object must already exist, or a box
    // would wait for a user. The texts come back in the order in which the boxes were shown.
    std::vector<std::string> Press(TMessageBoxAnswers& answers)
    {
        form->bOK->click();
        QApplication::processEvents();
        std::vector<std::string> texts;
        for (const QString& text : answers.texts)
            texts.push_back(text.toStdString());
        return texts;
    }

    // The content of refusals.txt, empty unless a test fills it. A change after Start has no
    // effect on the appliance that is already running.
    std::string refusals;
    std::unique_ptr<TdlgUrlGroupsEdit> form;
    // The number of commands received before the part under test. Open sets it, and a test that
    // builds its own window sets it just before pressing OK.
    size_t mark = 0;
};

TEST_F(UrlGroupWindowsTest, TheEditorShowsTheGroupsAndTheProvider)
{
    Open(9);
    EXPECT_EQ(form->windowTitle(), "URL groups edition");
    EXPECT_THAT(Rows(), ElementsAre("news [provider category]", "work [office sites] *.example.com intranet.example.org/*",
                                    "Shops [] shop[0-9].example.net", "blocked [] *.invalid"));
    EXPECT_EQ(form->cbUrlList->currentText(), "VENDOR");
    // isVisible is true only when the parents are shown too, so this check relies on Open having
    // shown the window.
    EXPECT_TRUE(form->panProvider->isVisible());
    EXPECT_FALSE(form->labProviderChange->isVisible());
    // The stored provider is "vendor". The notice appears once the choice differs from it, before
    // anything is sent.
    form->cbUrlList->setCurrentText("TAVRIK");
    EXPECT_TRUE(form->labProviderChange->isVisible());
    // A static group is shown, never edited; its rows offer neither Remove nor New URL.
    form->grURLGroups->setCurrentItem(Row("news"));
    EXPECT_FALSE(form->bRemove->isEnabled());
    EXPECT_FALSE(form->bNewUrl->isEnabled());
    // editItem opens no editor on a row that is not editable, so finding no line edit in the tree
    // shows that the static group is locked.
    form->grURLGroups->editItem(Row("news"), 0);
    EXPECT_EQ(form->grURLGroups->findChild<QLineEdit*>(), nullptr);
    // The current row is now a pattern of "blocked", a modifiable group, so Remove applies to a
    // single pattern as well.
    form->grURLGroups->setCurrentItem(Row("*.invalid"));
    EXPECT_TRUE(form->bRemove->isEnabled());
    if (const char* folder = std::getenv("URL_PICTURES")) {
        Row("work")->setExpanded(true);
        QApplication::processEvents();
        EXPECT_TRUE(form->grab().save(QDir(folder).filePath("url-groups-edit.png"), "PNG"));
    }

    // The first appliance and its editor must go before Open starts another one with an older
    // command set.
    TearDown();
    refusals.clear();
    Open(3);
    EXPECT_FALSE(form->panProvider->isVisible()) << "no provider before command set 4";
    EXPECT_FALSE(form->aizProvider->isVisible());
}

// One press of OK after one edit. The edit runs on a freshly loaded editor, a null refused means
// that the appliance accepts everything, and closed tells whether the window is gone afterwards.
struct TSendCase {
    const char* name;
    std::function<void(TdlgUrlGroupsEdit&)> edit;
    const char* refused;     // a command the appliance refuses
    Lines questions;         // message numbers as texts, in order
    Lines sent;
    bool closed;
};

TEST_F(UrlGroupWindowsTest, SendSendsWhatChangedAndOffersTheSlotReactivationAfterASuccess)
{
    // The edits get only the editor and not the fixture, so they cannot use Row. The name must
    // exist, since first() may not be called on an empty list.
    const auto findRow = [](TdlgUrlGroupsEdit& f, const char* name) {
        return f.grURLGroups->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).first();
    };
    // The question before sending is 2201 for the provider and 650 for the groups, and 2086
    // follows once the sending has succeeded. A refused upload therefore ends after 650, with no
    // activation and the window still open. A new group without patterns counts as no change: no
    // question and no command.
    const TSendCase cases[] = {
        {"nothing changed", [](TdlgUrlGroupsEdit&) {}, nullptr, {}, {}, true},
        {"a new group without patterns", [](TdlgUrlGroupsEdit& f) { f.bNewGroupClick(); }, nullptr, {}, {}, true},
        {"the provider only", [](TdlgUrlGroupsEdit& f) { f.cbUrlList->setCurrentText("TAVRIK"); }, nullptr,
         {Msg(2201), Msg(2086)}, {"CONFIG OBJECT URL SETBASE", "CONFIG SLOT ACTIVATE"}, true},
        {"a pattern", [&](TdlgUrlGroupsEdit& f) {
             f.grURLGroups->setCurrentItem(findRow(f, "work"));
             // The new pattern row becomes the current one, so the next line can name it through
             // currentItem without opening a cell editor.
             f.bNewUrlClick();
             f.grURLGroups->currentItem()->setText(0, "wiki.example.org");
         }, nullptr, {Msg(650), Msg(2086)}, {"CONFIG UPLOAD urlgroup", "CONFIG ACTIVATE urlgroup", "CONFIG SLOT ACTIVATE"},
         true},
        {"a refused upload", [&](TdlgUrlGroupsEdit& f) { findRow(f, "blocked")->setText(1, "kept"); },
         "CONFIG UPLOAD urlgroup", {Msg(650)}, {"CONFIG UPLOAD urlgroup"}, false},
    };
    for (const TSendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The address comparison picks out the first case, before which no appliance has been
        // started in this test.
        if (&c != cases)
            TearDown();
        // For the last case this gives "[refuse upload]", then "words=CONFIG UPLOAD urlgroup". The
        // text is set anew for each case, before Open reads it, so that a refusal does not carry
        // over into the next one.
        refusals = c.refused ? std::string("[refuse upload]\nwords=") + c.refused + "\n" : std::string();
        Open(9);
        c.edit(*form);
        TMessageBoxAnswers answers(true);
        const std::vector<std::string> asked = Press(answers);
        // The refusal's own message comes between the questions.
        std::vector<std::string> questions;
        for (const std::string& text : asked)
            if (text == Msg(650) || text == Msg(2201) || text == Msg(2086))
                questions.push_back(text);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(form->isVisible(), !c.closed);
    }
}

TEST_F(UrlGroupWindowsTest, ARunningUpdateRefusesTheNewProviderAndKeepsTheWindowOpen)
{
    // "busy=1" follows "base=vendor" and so becomes a key of [urlfiltering], where it stands for a
    // running update.
    Open(9, "busy=1\n");
    form->cbUrlList->setCurrentText("TAVRIK");
    TMessageBoxAnswers answers(true);
    // The command does go out after question 2201. The appliance's answer leads to message 2215 in
    // place of the reactivation question, so no slot is activated.
    EXPECT_THAT(Press(answers), ElementsAre(Msg(2201), Msg(2215)));
    EXPECT_THAT(Sent(), ElementsAre("CONFIG OBJECT URL SETBASE"));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(UrlGroupWindowsTest, TypedTextAndNamesFollowTheirRules)
{
    Open(9);
    struct Case {
        const char* row;
        int column;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"blocked", 1, "a#b c", "a_b c"},
        {"blocked", 1, "say \"hi\"\tthere", "say _hi_there"},
        {"*.invalid", 0, "http://x[1]/?:*", "x_1_/?:*"},
        {"Shops", 0, "1st", "obj_1st"},
        {"obj_1st", 0, "_my group", "my_group"},
        {"my_group", 0, "WORK", "my_group"},   // taken: refused, the name stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTreeWidgetItem* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        TMessageBoxAnswers answers(true);
        Type(row, c.column, c.typed);
        EXPECT_EQ(row->text(c.column).toStdString(), c.stored);
        // Corrected text is stored without a word to the user. Only the name that is already taken
        // brings up a box.
        EXPECT_EQ(answers.texts.empty(), std::string(c.typed) != "WORK");
    }
}

TEST_F(UrlGroupWindowsTest, AnExportedFileImportsBackToTheSameBytes)
{
    Open(9);
    QTemporaryDir folder;
    const TPath first = QStringToPath(folder.filePath("groups.txt"));
    const TPath second = QStringToPath(folder.filePath("again.txt"));
    // The editor asks this function for the path, so no file dialog opens during the test.
    form->ChooseExportFile = [&] { return first; };
    form->bExportClick();
    QFile written(PathToQString(first));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The static group "news" is left out. A comment follows the name after " # " and is omitted
    // when empty, as for "blocked". Lines end in CR LF, with an empty line between groups but none
    // after the last.
    EXPECT_EQ(bytes.toStdString(), "[work] # office sites\r\n*.example.com\r\nintranet.example.org/*\r\n\r\n"
                                   "[Shops]\r\nshop[0-9].example.net\r\n\r\n[blocked]\r\n*.invalid\r\n");

    // Yes: the modifiable groups are replaced by the file's; the static one stays.
    {
        TMessageBoxAnswers answers(true);
        form->bRemoveAllClick();
    }
    // Only the static group is left, so the groups that are exported again below can only come
    // from the file.
    EXPECT_THAT(Rows(), ElementsAre("news [provider category]"));
    form->ChooseImportFile = [&] { return first; };
    {
        TMessageBoxAnswers answers(true);
        form->bImportClick();
        EXPECT_THAT(answers.texts, ElementsAre(AnsiToQString(Msg(1918))));
    }
    form->ChooseExportFile = [&] { return second; };
    form->bExportClick();
    QFile again(PathToQString(second));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Equal bytes show that names, comments, patterns and their order all survive the way through
    // the file.
    EXPECT_EQ(again.readAll(), bytes);
    EXPECT_EQ(Rows().front(), "news [provider category]");

    struct Case {
        const char* name;
        const char* text;
        bool imported;
    };
    // Both files leave the rows as they were, for different reasons. The first is read, but its
    // only group is static. The second fails at its third line, and the group and the good pattern
    // before that line are not taken over either.
    const Case cases[] = {
        {"a static group's name is skipped", "[news]\r\nnews.example\r\n", true},
        {"a control character is refused", "[more]\r\nok.example\r\nbad\x01.example\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines before = Rows();
        QFile file(folder.filePath("case.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        // Closing writes the buffered bytes to disk, which must happen before the import opens the
        // file by its name.
        file.close();
        form->ChooseImportFile = [&] { return QStringToPath(file.fileName()); };
        TMessageBoxAnswers answers(false);
        form->bImportClick();
        EXPECT_EQ(Rows(), before);
        if (!c.imported) {
            EXPECT_THAT(answers.texts.front().toStdString(), HasSubstr("line 3"));
        }
    }
}

// min and max bound the number of patterns a group may have to be listed, and a max of -1 sets no
// upper bound.
struct TSelectCase {
    const char* name;
    bool addAny, showStatic;
    int32_t min, max;
    Lines rows;
};

TEST_F(UrlGroupWindowsTest, TheChoiceFiltersSortsAndAnswersAny)
{
    Start(9);
    // The store has "news" with no pattern, "Shops" and "blocked" with one each and "work" with
    // two. The range 1 to 1 leaves "blocked" and "Shops", and 2 upwards leaves "work". "<Any>" has
    // no patterns but is not filtered out. The order ignores case, as otherwise "Shops" would come
    // before "blocked".
    const TSelectCase cases[] = {
        {"everything", true, true, 0, -1, {"<Any>", "blocked", "news", "Shops", "work"}},
        {"modifiable with exactly one pattern", false, false, 1, 1, {"blocked", "Shops"}},
        {"two patterns at least", true, false, 2, -1, {"<Any>", "work"}},
    };
    for (const TSelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        TforUrlGroupSelect select(session.get(), {c.addAny, c.showStatic, c.min, c.max});
        ASSERT_TRUE(select.Load());
        Lines rows;
        for (int i = 0; i < select.grUrlGroup->topLevelItemCount(); ++i)
            rows.push_back(select.grUrlGroup->topLevelItem(i)->text(0).toStdString());
        EXPECT_EQ(rows, c.rows);
    }
    TforUrlGroupSelect select(session.get(), {true, true, 0, -1});
    ASSERT_TRUE(select.Load());
    select.grUrlGroup->sortItems(0, Qt::DescendingOrder);
    EXPECT_EQ(select.grUrlGroup->topLevelItem(0)->text(0), "<Any>") << "first either way";
    // Focus finds a row whatever the case, and Chosen returns the name as the group has it. For
    // the row "<Any>" the answer is "Any", without the brackets.
    select.Focus("SHOPS");
    EXPECT_EQ(select.Chosen(), "Shops");
    select.Focus("<any>");
    EXPECT_EQ(select.Chosen(), "Any");
    if (const char* folder = std::getenv("URL_PICTURES")) {
        select.show();
        QApplication::processEvents();
        EXPECT_TRUE(select.grab().save(QDir(folder).filePath("url-group-select.png"), "PNG"));
    }

    // "Edit" reads the groups again when the editor answers true.
    int edits = 0;
    select.EditGroups = [&](TFirewallSession*) { return ++edits == 1; };
    select.bEditClick();
    EXPECT_TRUE(select.Edited);
    select.Edited = false;
    select.bEditClick();
    EXPECT_FALSE(select.Edited);
}

TEST_F(UrlGroupWindowsTest, TheChoiceExportGivesTheChosenName)
{
    Start(9);
    std::string group = "work";
    // Starts as true so that the final check proves that the export itself writes false when
    // nothing was edited.
    bool edited = true;
    // Must be set up before UrlGroupSelect, which does not return until its modal window is
    // closed.
    AnswerNextModal([](QWidget* modal) {
        auto* select = dynamic_cast<TforUrlGroupSelect*>(modal);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->Chosen(), "work");
        // With addAny set the first row is "<Any>", so the caller's "work" is replaced by "Any".
        select->grUrlGroup->setCurrentItem(select->grUrlGroup->topLevelItem(0));
        select->bOK->click();
    });
    EXPECT_TRUE(UrlGroupSelect(session.get(), &group, &edited, true, false, 0, -1));
    EXPECT_EQ(group, "Any");
    EXPECT_FALSE(edited);
}

} // namespace

TEST_F(UrlGroupWindowsTest, TheOlderFirmwaresEditorImportsAndExportsTheFocusedGroupsPatterns)
{
    Start(1);
    // The last argument selects the older editor. As a local variable it is destroyed at the end
    // of the test body, before TearDown ends the session it uses.
    TdlgUrlGroupsEdit older(session.get(), nullptr, true);
    ASSERT_TRUE(older.Load()) << Trace();
    older.show();
    EXPECT_FALSE(older.panProvider->isVisible());
    EXPECT_FALSE(older.bRemoveAll->isVisible());
    QTemporaryDir dir;
    const QString source = dir.filePath("work.txt");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The older format is a bare list of patterns without a "[group]" line, which is why the
    // group's name has to come from the file's name.
    file.write("a.example/*\r\nb.example\r\n");
    file.close();
    older.ChooseImportFile = [&] { return QStringToPath(source); };
    // A new group takes the file's name, made unique among the others.
    for (const char* name : { "work_2", "work_3" }) {
        // Without a current row the import creates a group. "work" exists in the store, so the
        // first import gives "work_2" and the second, which finds that name taken too, "work_3".
        older.grURLGroups->setCurrentItem(nullptr);
        older.bImportClick();
        QTreeWidgetItem* group = older.grURLGroups->currentItem();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->text(0), name);
        ASSERT_EQ(group->childCount(), 2);
        EXPECT_EQ(group->child(0)->text(0), "a.example/*");
    }
    const QString target = dir.filePath("out.txt");
    older.ChooseExportFile = [&] { return QStringToPath(target); };
    // The group imported last is still the current one, so its two patterns are written and the
    // file equals the source.
    older.bExportClick();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), "a.example/*\r\nb.example\r\n");
    mark = Received().size();
    TMessageBoxAnswers answers(true);
    older.bOK->click();
    QApplication::processEvents();
    // The slot area has an active slot here too, but at this command set no slot activation
    // follows the upload.
    EXPECT_THAT(Sent(), ElementsAre("CONFIG UPLOAD urlgroup", "CONFIG ACTIVATE urlgroup"));
    EXPECT_FALSE(older.isVisible());
    EXPECT_THAT(emulator->uploads().back().content, HasSubstr("[work_3]"));
}

// A new group is named after its file as the appliance's 8-bit text holds the
// name: "é" goes as before; a name with letters the page lacks is refused with
// a box naming the file, and nothing of it is imported or sent. The editor is
// the one the group choice opens, its file chosen in its own file dialog.
TEST_F(UrlGroupWindowsTest, TheOlderFirmwaresGroupNamedAfterItsFileTakesOnlyANameThePageHolds)
{
    Start(1);
    QTemporaryDir dir;
    struct Case {
        std::string file;   // the file system's name
        const char* group;  // UTF-8; nullptr: refused
    };
    // The last name is written as two adjacent literals because "d" is a hexadecimal digit and
    // would otherwise be read as part of the escape before it.
    const Case cases[] = {
        {"caf\xc3\xa9.txt", "caf\xc3\xa9"},
        {"\xd0\xa1\xd0\xbf\xd0\xb8\xd1\x81\xd0\xbe\xd0\xba.txt", nullptr},
        {"\xc5\x81\xc3\xb3" "d\xc5\xba \xe7\x8e\x8b.txt", nullptr},
    };
    // Shows that the function below really ran with the editor. Without it, checks that were never
    // reached would go unnoticed.
    bool opened = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* editor = dynamic_cast<TdlgUrlGroupsEdit*>(modal);
        ASSERT_NE(editor, nullptr);
        opened = true;
        const auto groups = [&] {
            Lines names;
            for (int i = 0; i < editor->grURLGroups->topLevelItemCount(); ++i)
                names.push_back(editor->grURLGroups->topLevelItem(i)->text(0).toStdString());
            return names;
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            const TPath path = QStringToPath(dir.path()) / c.file;
            QFile file(PathToQString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("a.example/*\r\n");
            file.close();
            editor->grURLGroups->setCurrentItem(nullptr);
            const Lines before = groups();
            // The file dialog is a second modal window inside the editor's own loop, so its answer
            // has to be waiting before Import is clicked.
            AnswerNextModal([&](QWidget* chooser) {
                auto* dialog = qobject_cast<QFileDialog*>(chooser);
                ASSERT_NE(dialog, nullptr);
                dialog->selectFile(PathToQString(path));
                // accept is protected in QFileDialog but public in QDialog. The cast makes the
                // call possible, and being virtual it still runs the file dialog's version.
                static_cast<QDialog*>(dialog)->accept();
            });
            TMessageBoxAnswers answers(true, true);
            editor->bImport->click();
            if (c.group) {
                EXPECT_THAT(answers.texts, IsEmpty());
                ASSERT_NE(editor->grURLGroups->currentItem(), nullptr);
                EXPECT_EQ(editor->grURLGroups->currentItem()->text(0), QString::fromUtf8(c.group));
                // Exactly one group is added. The count is taken anew for each file, since
                // accepted groups stay in the editor.
                EXPECT_EQ(editor->grURLGroups->topLevelItemCount(), static_cast<int>(before.size()) + 1);
                continue;
            }
            EXPECT_THAT(answers.texts, ElementsAre(AnsiToQString("The name " + PathToAnsi(path)
                + " holds letters that the appliance cannot take (Windows-1252 only).")));
            EXPECT_EQ(groups(), before);
        }
        // Set while the editor is still open, so that Sent covers only what this last OK sends.
        mark = Received().size();
        TMessageBoxAnswers answers(true, true);
        editor->bOK->click();
    });
    EXPECT_TRUE(TdlgUrlGroupsEdit::Execute(session.get(), true)) << Trace();
    EXPECT_TRUE(opened);
    EXPECT_THAT(Sent(), ElementsAre("CONFIG UPLOAD urlgroup", "CONFIG ACTIVATE urlgroup"));
    EXPECT_THAT(emulator->uploads().back().content, HasSubstr("[caf\xc3\xa9]"));   // the upload's UTF-8
}

// Renders the older firmware's group editor into URL_PICTURES when it is set.
TEST_F(UrlGroupWindowsTest, OlderFirmwareEditorPicture)
{
    const QString folder = qEnvironmentVariable("URL_PICTURES");
    if (folder.isEmpty())
        GTEST_SKIP() << "URL_PICTURES not set";
    Start(1);
    TdlgUrlGroupsEdit older(session.get(), nullptr, true);
    ASSERT_TRUE(older.Load()) << Trace();
    older.show();
    older.grURLGroups->expandAll();
    // Lets the expanded tree be laid out and painted before the window is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(older.grab().save(QDir(folder).filePath("url-groups-edit-v5.png")));
}
