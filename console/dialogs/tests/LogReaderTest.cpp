// The log reader: the colours of a result file, a file followed while it
// grows, is truncated or rewritten, disappears and comes back, and the find
// bar forwards, backwards and around.

#include "console/dialogs/FLogReader.h"
#include "console/dialogs/FrFile.h"
#include "console/dialogs/FrFind.h"
#include "console/dialogs/OLogReaderSyn.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/dialogs/tests/ScanCases.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "compo/LineNumberMemo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace LogToken;

TEST(LogHighlighting, EachLineGivesItsTokensAndTheRangeItEndsIn)
{
    // A case gives the line, the range the line before it ended in, the tokens as start, length
    // and kind, and the range carried to the next line. In "HA=0</r> x" the closing tag still
    // belongs to the range, so Read covers 0 to 7 and the blank at 8 is already Other. In "a<b"
    // the "<" opens no tag and counts as an Identifier.
    ExpectScans(ScanLogLine, {
        {"09:30: <w>SYSTEM</w>", 0,
         {{0, 1, Other}, {1, 1, Other}, {2, 1, Other}, {3, 1, Other}, {4, 1, Other}, {5, 1, Other}, {6, 1, Other},
          {7, 13, Write}},
         LogRange::None},
        {"<r>[Result]", 0, {{0, 11, Read}}, LogRange::InRead},
        {"Serial=1", LogRange::InRead, {{0, 8, Read}}, LogRange::InRead},
        {"HA=0</r> x", LogRange::InRead, {{0, 8, Read}, {8, 1, Other}, {9, 1, Identifier}}, LogRange::None},
        {"a<b", 0, {{0, 1, Identifier}, {1, 1, Identifier}, {2, 1, Identifier}}, LogRange::None},
        {"SESSION new_log x", 0, {{0, 7, Keyword}, {7, 1, Other}, {8, 7, Keyword}, {15, 1, Other}, {16, 1, Identifier}},
         LogRange::None},
        {"<w>open", 0, {{0, 7, Write}}, LogRange::InWrite},
        {"</w>", LogRange::InWrite, {{0, 4, Write}}, LogRange::None},
    });
}

// Binary mode puts "\r\n" on the disk exactly as given, which the byte counts below rely on. The
// stream closes before the function returns, so the reader finds the whole content.
void Write(const std::string& path, const std::string& content, std::ios::openmode mode = std::ios::trunc)
{
    std::ofstream(path, std::ios::binary | mode) << content;
}

// The members are destroyed in reverse order, so the window goes before the temporary folder is
// removed. reader_ is borrowed from window_ and must not be used without it.
class LogReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        ASSERT_TRUE(folder_.isValid());
        // This only builds the path. The file does not exist until a test writes it, which lets a
        // test start following a file that is not there yet.
        file_ = QStringToPath(folder_.filePath("10.0.0.1-SN1.txt")).Bytes();
        window_ = std::make_unique<TforLogReader>();
        reader_ = window_->Reader();
    }

    // The memo's plain text separates lines with "\n", so the expected texts have no "\r" although
    // the files do.
    QString Shown() const { return reader_->Memo()->toPlainText(); }

    // Serves events until the memo shows text (10 s at most).
    ::testing::AssertionResult Shows(const QString& text)
    {
        QElapsedTimer clock;
        clock.start();
        while (Shown() != text && clock.elapsed() < 10000)
            QTest::qWait(20);
        if (Shown() == text)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "shown: \"" << Shown().toStdString() << "\"";
    }

    QAction* Action(const char* name) { return reader_->findChild<QAction*>(name); }

    QTemporaryDir folder_;
    std::string file_;
    std::unique_ptr<TforLogReader> window_;
    TfraFileSynMemo* reader_ = nullptr;
};

TEST_F(LogReaderTest, TheFileIsFollowedAsItGrowsShrinksIsRewrittenAndDisappears)
{
    reader_->SetFileName(file_);
    EXPECT_TRUE(reader_->IsScanning());
    EXPECT_TRUE(Action("tbScanState")->isChecked());
    EXPECT_EQ(Action("tbScanState")->text(), "Scanning...");
    ASSERT_TRUE(Shows(""));
    struct Step {
        const char* name;
        std::function<void()> change;
        QString shown;
    };
    // The steps build on one another and cannot be reordered: each starts from the file the one
    // before it left. "d1" and then "d2\r\n" must join into the single line "d1d2". The zero byte
    // case passes an explicit length of 7, because a plain literal would end at the zero and never
    // write "z2".
    const Step steps[] = {
        {"created", [&] { Write(file_, "a\r\nb\r\n"); }, "a\nb\n"},
        {"grown", [&] { Write(file_, "c\r\n", std::ios::app); }, "a\nb\nc\n"},
        {"grown inside a line", [&] { Write(file_, "d1", std::ios::app); }, "a\nb\nc\nd1"},
        {"the line goes on", [&] { Write(file_, "d2\r\n", std::ios::app); }, "a\nb\nc\nd1d2\n"},
        {"truncated", [&] { Write(file_, "x\r\n"); }, "x\n"},
        {"rewritten with the same length and a newer date",
         [&] {
             Write(file_, "y\r\n");
             // "x\r\n" and "y\r\n" are both 3 bytes long, so the size does not give the change
             // away. Moving the date 5 seconds on makes it differ even where file times are
             // coarse.
             std::filesystem::last_write_time(file_, std::filesystem::last_write_time(file_) + std::chrono::seconds(5));
         },
         "y\n"},
        {"a zero byte ends the text", [&] { Write(file_, std::string("z1\0z2\r\n", 7), std::ios::app); }, "y\nz1"},
        {"deleted", [&] { std::filesystem::remove(file_); }, ""},
        {"back", [&] { Write(file_, "again\r\n"); }, "again\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_TRUE(Shows(step.shown));
        // The emptied memo does not prove that the panel has been updated too, so its text gets a
        // wait of its own, 5 s at most.
        if (std::string(step.name) == "deleted") {
            QElapsedTimer clock;
            clock.start();
            while (!reader_->Panel(3)->text().contains("does not exist") && clock.elapsed() < 5000)
                QTest::qWait(20);
            EXPECT_EQ(reader_->Panel(3)->text(), QString::fromUtf8(file_ + " (the file does not exist)"));
        }
    }
    EXPECT_EQ(reader_->Panel(3)->text(), QString::fromUtf8(file_));
    // The size is that of the file on the disk: "again\r\n" is 7 bytes, while the memo shows 6
    // characters.
    EXPECT_EQ(reader_->Panel(1)->text(), "7 bytes");
}

TEST_F(LogReaderTest, ClearEmptiesTheViewOnlyAndScanningOffHoldsUntilOn)
{
    Write(file_, "first run\r\n");
    reader_->SetFileName(file_);
    ASSERT_TRUE(Shows("first run\n"));
    Action("tbClear")->trigger();
    EXPECT_EQ(Shown(), "");
    Write(file_, "second run\r\n", std::ios::app);
    // Clearing must not move the reading position back: a reader that started over would show
    // "first run" again.
    ASSERT_TRUE(Shows("second run\n"));
    std::ifstream in(file_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "first run\r\nsecond run\r\n");   // kept

    Action("tbScanState")->trigger();
    EXPECT_FALSE(reader_->IsScanning());
    EXPECT_EQ(Action("tbScanState")->text(), "Ready to scan");
    Write(file_, "third run\r\n", std::ios::app);
    // Waits three scan periods while serving events, so a scan that was still running would have
    // shown the third line by now.
    QTest::qWait(3 * TLogReader::kPeriodMs);
    EXPECT_EQ(Shown(), "second run\n");
    Action("tbScanState")->trigger();
    // The scan resumes where it stopped: the line written meanwhile is added below the text
    // already shown.
    EXPECT_TRUE(Shows("second run\nthird run\n"));
}

TEST_F(LogReaderTest, AnotherFileIsShownFromItsBeginningAlone)
{
    const std::string other = QStringToPath(folder_.filePath("10.0.0.2-SN2.txt")).Bytes();
    Write(file_, "one\r\n");
    Write(other, "two\r\n");
    reader_->SetFileName(file_);
    ASSERT_TRUE(Shows("one\n"));
    reader_->SetFileName(other);
    EXPECT_TRUE(Shows("two\n"));
    EXPECT_EQ(reader_->Panel(3)->text(), QString::fromUtf8(other));
}

TEST_F(LogReaderTest, ALongPathIsShownCutWithTheWholePathInItsTooltipAndTheWindowStaysNarrow)
{
    // A folder of 200 characters under the test's home, which is long already.
    const QString folder = folder_.filePath(QString("r\u00e9sultats des scripts ").repeated(8).left(200));
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string file = QStringToPath(folder + "/10.0.0.1-SN1.txt").Bytes();
    Write(file, "one\r\n");
    reader_->SetFileName(file);
    ASSERT_TRUE(Shows("one\n"));
    EXPECT_EQ(window_->windowTitle(), "LogReader");
    window_->show();
    window_->resize(800, 560);
    // The resize reaches the layout through events, so they are served before any width is
    // measured.
    QApplication::processEvents();
    EXPECT_EQ(window_->width(), 800);
    // A label that claimed the full width of its text would raise this minimum and force the
    // window wider than 800.
    EXPECT_LE(window_->minimumSizeHint().width(), 800);
    QLabel* name = reader_->Panel(3);
    EXPECT_EQ(name->toolTip(), QString::fromUtf8(file));
    EXPECT_EQ(name->text(), QString::fromUtf8(file));
    EXPECT_LT(name->width(), name->fontMetrics().horizontalAdvance(name->text()));   // drawn cut
}

TEST_F(LogReaderTest, TheFindBarFindsForwardAndBackwardAndWrapsAround)
{
    Write(file_, "alpha beta\r\nAlpha gamma\r\n");
    reader_->SetFileName(file_);
    ASSERT_TRUE(Shows("alpha beta\nAlpha gamma\n"));
    TfraSearch* bar = reader_->Search();
    auto* next = bar->findChild<QPushButton*>("butFindNext");
    auto* previous = bar->findChild<QPushButton*>("butFindPrevious");
    auto* matchCase = bar->findChild<QCheckBox*>("cbMatchCase");
    reader_->Memo()->moveCursor(QTextCursor::Start);
    reader_->Memo()->setFocus();
    QTest::keyClicks(reader_->Memo(), "alp");   // typed in the memo, searched as typed
    EXPECT_EQ(bar->Edit()->text(), "alp");
    QTest::keyClick(reader_->Memo(), 'h');
    QTest::keyClick(reader_->Memo(), 'a');
    struct Step {
        QAbstractButton* button;
        int selectionStart;   // -1: not found
    };
    // "alpha beta" and its line end take 11 characters, so the second match starts at 11. A search
    // past the last match reports a miss first, and the next click wraps: 11, miss, 0. Backwards
    // it mirrors that: miss, 11, 0. Step 0 has no button and checks the match found by typing
    // alone.
    const Step steps[] = {
        {nullptr, 0}, {next, 11}, {next, -1}, {next, 0}, {previous, -1}, {previous, 11}, {previous, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        if (steps[i].button)
            steps[i].button->click();
        // textCursor() returns a copy, so it has to be taken again after each click.
        const QTextCursor cursor = reader_->Memo()->textCursor();
        if (steps[i].selectionStart < 0) {
            EXPECT_TRUE(bar->Info()->isVisibleTo(reader_));
            EXPECT_EQ(bar->Edit()->palette().color(QPalette::Base), QColor(Qt::red));
        } else {
            EXPECT_FALSE(bar->Info()->isVisibleTo(reader_));
            EXPECT_EQ(cursor.selectionStart(), steps[i].selectionStart);
            EXPECT_EQ(cursor.selectedText().toLower(), "alpha");
        }
    }
    matchCase->setChecked(true);   // "Alpha" is no longer found
    // The last step left the selection on "alpha" at 0, the one match when case counts. It must
    // stay there both when a click misses and when the next one wraps back to it.
    for (int i = 0; i < 4; ++i) {
        next->click();
        EXPECT_EQ(reader_->Memo()->textCursor().selectedText(), "alpha");
        EXPECT_EQ(reader_->Memo()->textCursor().selectionStart(), 0);
    }
    QTest::keyClick(reader_->Memo(), Qt::Key_Backspace);
    EXPECT_EQ(bar->Edit()->text(), "alph");
}

} // namespace
