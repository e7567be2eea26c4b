// A line inserted into a text file: where it goes, what else stays byte for
// byte, and a file that is missing or cannot be written.

#include "logdesk/data/InsertLineInTextFile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(InsertLineInTextFileTest, TheLineGoesAfterLineNMinusOne)
{
    struct Case {
        const char* name;
        std::string content;
        int n;
        std::string expected;
    };
    // The number is the place the new line takes, counted from 1, so 2 puts it right after "head".
    // A number past the end appends. The new line ends in CR LF whatever the file uses, and the
    // other line ends stay as they are. A last line without an end gets one only when the new line
    // has to follow it, as "head" with 16 shows.
    const Case cases[] = {
        {"after the first line", "head\r\nrow 1\r\nrow 2\r\n", 2, "head\r\nNEW\r\nrow 1\r\nrow 2\r\n"},
        {"before the first line", "head\r\nrow 1\r\n", 1, "NEW\r\nhead\r\nrow 1\r\n"},
        {"after the last line", "head\r\nrow 1\r\n", 3, "head\r\nrow 1\r\nNEW\r\n"},
        {"beyond the last line: at the end", "head\r\n", 16, "head\r\nNEW\r\n"},
        {"a last line without its end gets one", "head", 16, "head\r\nNEW\r\n"},
        {"line feeds alone stay", "a\nb\nc\n", 3, "a\nb\nNEW\r\nc\n"},
        {"a carriage return alone ends a line", "a\rb\r\nc", 2, "a\rNEW\r\nb\r\nc"},
        {"an empty line counts", "a\r\n\r\nc\r\n", 3, "a\r\n\r\nNEW\r\nc\r\n"},
        {"an empty file", "", 2, "NEW\r\n"},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath("export.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block closes the file, so its content is on the disk before the function
            // opens it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content.data(), qint64(c.content.size()));
        }
        std::string error;
        ASSERT_TRUE(InsertLineInTextFile(c.n, QStringToPath(path), "NEW", error)) << error;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), c.expected);
    }
    // Checked after all the cases, this would reveal a temporary or backup copy left by any of
    // them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"export.txt"}) << "no file left beside it";
}

TEST(InsertLineInTextFileTest, AMissingFileStaysMissingAndAnUnreadableOneFails)
{
    QTemporaryDir folder;
    std::string error;
    // A missing file counts as success, and it is not created.
    EXPECT_TRUE(InsertLineInTextFile(2, QStringToPath(folder.filePath("none.txt")), "NEW", error));
    EXPECT_FALSE(QFile::exists(folder.filePath("none.txt")));
    // A folder under the file's name exists but cannot be opened as a file, whatever rights the
    // user has.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.txt"));
    EXPECT_FALSE(InsertLineInTextFile(2, QStringToPath(folder.filePath("folder.txt")), "NEW", error));
    EXPECT_FALSE(error.empty());
}

} // namespace
