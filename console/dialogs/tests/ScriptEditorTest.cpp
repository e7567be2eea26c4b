// The script editor: the colours of the language line by line, saving (in
// place and to another file, never half-written), the save question when
// another file opens, and read-only mode.

#include "console/dialogs/FScriptEditor.h"
#include "console/dialogs/OScriptReaderSyn.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/dialogs/tests/ScanCases.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/LineNumberMemo.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ScriptToken;

// Reads in binary mode, so that line ends and single-byte characters can be compared exactly as
// stored. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScriptHighlighting, EachLineGivesItsTokensAndTheRangeItEndsIn)
{
    // A token is start, length and kind, and the tokens cover the line without gaps. In "X # rest"
    // the identifier takes 0 to 1, the blank 1 to 2 and the comment the 6 characters from 2. An
    // unclosed placeholder or file function hands its range to the next line: "%open" ends in
    // InPlaceholder, and "rest% X" started in that range closes it after 5 characters. An empty
    // line inside a function still gives one token of length 0 and keeps the range.
    ExpectScans(ScanScriptLine, {
        {"SYSTEM PROPERTY", 0, {{0, 6, Identifier}, {6, 1, Other}, {7, 8, Identifier}}, ScriptRange::None},
        {"# all of it", 0, {{0, 11, Comment}}, ScriptRange::None},
        {"X # rest", 0, {{0, 1, Identifier}, {1, 1, Other}, {2, 6, Comment}}, ScriptRange::None},
        {"now fw_name Now1", 0, {{0, 3, Keyword}, {3, 1, Other}, {4, 7, Keyword}, {11, 1, Other}, {12, 3, Keyword}, {15, 1, Other}},
         ScriptRange::None},
        {"ADMIN_EMAIL", 0, {{0, 11, Identifier}}, ScriptRange::None},
        {"a=%FW_SERIAL%.", 0, {{0, 1, Identifier}, {1, 1, Other}, {2, 11, Placeholder}, {13, 1, Other}},
         ScriptRange::None},
        {"%open", 0, {{0, 5, Placeholder}}, ScriptRange::InPlaceholder},
        {"rest% X", ScriptRange::InPlaceholder, {{0, 5, Placeholder}, {5, 1, Other}, {6, 1, Identifier}},
         ScriptRange::None},
        {"C $FROM_DATA_FILE(\"a\") D", 0,
         {{0, 1, Identifier}, {1, 1, Other}, {2, 20, Function}, {22, 1, Other}, {23, 1, Identifier}},
         ScriptRange::None},
        {"C $SAVE_TO_DATA_FILE(\"a", 0, {{0, 1, Identifier}, {1, 1, Other}, {2, 21, Function}},
         ScriptRange::InFunction},
        {"still \"b\"", ScriptRange::InFunction, {{0, 9, Function}}, ScriptRange::InFunction},
        {"b\") # c", ScriptRange::InFunction, {{0, 3, Function}, {3, 1, Other}, {4, 3, Comment}}, ScriptRange::None},
        {"", ScriptRange::InFunction, {{0, 0, Function}}, ScriptRange::InFunction},
    });
}

// Opens a small script in a new editor for each test. The hooks record what the editor would ask
// or report; the save question is answered with answer_, which is yes unless a test changes it.
class ScriptEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        ASSERT_TRUE(folder_.isValid());
        file_ = QStringToPath(folder_.filePath("daily.tsc")).Bytes();
        // Written in binary with CRLF line ends and é as the single byte E9, so the tests notice
        // when a save changes either.
        std::ofstream(file_, std::ios::binary) << "SYSTEM PROPERTY\r\n# caf\xe9\r\n";
        editor_ = std::make_unique<TfraScripEdit>();
        // The hooks are set before Open, so that a question or an error from opening would be
        // recorded too.
        editor_->OnSaveQuestion = [this](bool& answer, const TPath& name) {
            asked_.push_back(name.Bytes());
            answer = answer_;
        };
        editor_->OnError = [this](const std::string& text) { errors_.push_back(text); };
        editor_->Open(file_);
    }

    // Inserts through the memo's own method, which read-only mode does not stop in Qt. The
    // read-only test therefore sends real key presses instead.
    void Type(const char* text)
    {
        editor_->Memo()->moveCursor(QTextCursor::End);
        editor_->Memo()->insertPlainText(text);
    }

    QAction* Action(const char* name) { return editor_->findChild<QAction*>(name); }

    QTemporaryDir folder_;
    std::string file_;
    std::unique_ptr<TfraScripEdit> editor_;
    std::vector<std::string> asked_, errors_;
    bool answer_ = true;
};

TEST_F(ScriptEditorTest, OpeningShowsTheFileAndAnEditMarksItModified)
{
    // In the memo lines end in a plain line feed and é is a Unicode character; the byte form
    // exists only on disk.
    EXPECT_EQ(editor_->Memo()->toPlainText(), QString::fromUtf8("SYSTEM PROPERTY\n# café\n"));
    EXPECT_EQ(editor_->StatusText(), PathToQString(TPath(file_)));
    EXPECT_FALSE(Action("tbSave")->isEnabled());
    editor_->Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor_->Memo(), "QUIT");
    EXPECT_TRUE(editor_->IsModified());
    EXPECT_EQ(editor_->StatusText(), PathToQString(TPath(file_ + "*")));
    EXPECT_TRUE(Action("tbSave")->isEnabled());
}

TEST_F(ScriptEditorTest, SaveWritesTheFileInPlaceAndSaveAsLeavesTheEditorOnItsFile)
{
    editor_->Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor_->Memo(), "QUIT");
    const std::string other = QStringToPath(folder_.filePath("copy.tsc")).Bytes();
    ASSERT_TRUE(editor_->SaveAs(other));
    // The copy has the original line ends and encoding back, and the last line, typed without an
    // end, gets a CRLF.
    EXPECT_EQ(ReadAll(other), "SYSTEM PROPERTY\r\n# caf\xe9\r\nQUIT\r\n");
    // SaveAs writes a copy only: the editor keeps its first file and still counts as modified,
    // which is also what keeps the Save action enabled for the trigger below.
    EXPECT_EQ(editor_->FileName(), file_);
    EXPECT_TRUE(editor_->IsModified());
    Action("tbSave")->trigger();
    EXPECT_EQ(ReadAll(file_), "SYSTEM PROPERTY\r\n# caf\xe9\r\nQUIT\r\n");
    EXPECT_FALSE(editor_->IsModified());
    EXPECT_EQ(asked_, std::vector<std::string>{});   // "Save" does not ask
}

TEST_F(ScriptEditorTest, AFailedSaveSaysWhyAndKeepsTheEdit)
{
    Type("QUIT");
    const std::string folder = QStringToPath(folder_.filePath("folder.tsc")).Bytes();
    ASSERT_TRUE(QDir().mkdir(PathToQString(TPath(folder))));
    // A folder already has this name, so the file cannot be put there. This is the first of the
    // two errors.
    EXPECT_FALSE(editor_->SaveAs(folder));   // a folder of that name
    const std::string gone = QStringToPath(folder_.filePath("gone")).Bytes();
    ASSERT_TRUE(QDir().mkdir(PathToQString(TPath(gone))));
    std::ofstream(gone + "/x.tsc", std::ios::binary) << "SYSTEM PROPERTY\r\n";
    editor_->Open(gone + "/x.tsc");   // saves the edit of the first file (asked, yes)
    Type("QUIT");
    // The folder disappears under the open file, so SaveNow has nowhere to write: the second
    // error.
    QDir(PathToQString(TPath(gone))).removeRecursively();
    editor_->SaveNow();
    ASSERT_EQ(errors_.size(), 2u);
    // Each error names the file whole, as the disk holds it.
    EXPECT_TRUE(AnsiToQString(errors_[0]).contains(folder_.filePath("folder.tsc"))) << errors_[0];
    EXPECT_TRUE(AnsiToQString(errors_[1]).contains(folder_.filePath("gone/x.tsc"))) << errors_[1];
    EXPECT_TRUE(editor_->IsModified());
    // The edit of the first file was saved when the other file was opened, and the later failure
    // does not touch it.
    EXPECT_EQ(ReadAll(file_), "SYSTEM PROPERTY\r\n# caf\xe9\r\nQUIT\r\n");
}

TEST_F(ScriptEditorTest, OpeningAnotherFileAsksForTheOldOneAndANoDropsTheEdit)
{
    const std::string second = QStringToPath(folder_.filePath("second.tsc")).Bytes();
    std::ofstream(second, std::ios::binary) << "MONITOR STAT\r\n";
    Type("QUIT");
    // With the answer no, Open asks once for the old file, drops its edit and loads the new one.
    // CheckSave then finds nothing modified and does not ask.
    answer_ = false;
    editor_->Open(second);
    EXPECT_EQ(asked_, std::vector<std::string>{file_});
    EXPECT_EQ(editor_->Memo()->toPlainText(), "MONITOR STAT\n");
    EXPECT_EQ(ReadAll(file_), "SYSTEM PROPERTY\r\n# caf\xe9\r\n");
    editor_->CheckSave();
    EXPECT_EQ(asked_.size(), 1u);   // not asked again
    Type("QUIT");
    answer_ = true;
    editor_->CheckSave();
    // After a new edit the question names the second file, and yes writes it.
    EXPECT_EQ(asked_, (std::vector<std::string>{file_, second}));
    EXPECT_EQ(ReadAll(second), "MONITOR STAT\r\nQUIT\r\n");
}

TEST_F(ScriptEditorTest, ReadOnlyRefusesEditsAndSaving)
{
    editor_->SetReadOnly(true);
    QTest::keyClicks(editor_->Memo(), "QUIT");
    EXPECT_EQ(editor_->Memo()->toPlainText(), QString::fromUtf8("SYSTEM PROPERTY\n# café\n"));
    EXPECT_EQ(editor_->StatusText(), PathToQString(TPath(file_ + " (Read only)")));
    // Both actions are off, Save As included, so a read-only script cannot be copied from here
    // either.
    EXPECT_FALSE(Action("tbSave")->isEnabled());
    EXPECT_FALSE(Action("tbSaveAs")->isEnabled());
}

TEST_F(ScriptEditorTest, AnUnclosedFileFunctionColoursTheNextLinesUntilItsParenthesis)
{
    // The first line leaves the function open. The second starts inside it, and the four
    // characters up to and including the parenthesis get the function colour.
    editor_->Memo()->setPlainText("C $SAVE_TO_DATA_FILE(\"a\n\"b\") D\nE");
    QTextBlock block = editor_->Memo()->document()->findBlockByNumber(1);
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    ASSERT_FALSE(formats.isEmpty());
    EXPECT_EQ(formats[0].start, 0);
    EXPECT_EQ(formats[0].length, 4);
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(Qt::blue));
    // The state of the third line shows that the open range ended with the parenthesis and was not
    // carried on.
    EXPECT_EQ(block.next().userState(), ScriptRange::None);
}

} // namespace
