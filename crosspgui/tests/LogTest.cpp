/*
 * Runs Log against real files in temporary folders and checks the bytes, permissions and numbered
 * backups it leaves. The tests put a log file or backups in place where they need them, write
 * through a Log and read the folder back. A full file is moved aside during the write itself, so
 * the new line stands alone in a fresh file. The last test shares one Log between threads.
 */
#include "crosspgui/common/Log.h"
#include "crosspgui/tests/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

constexpr qint64 MiB = 1048576;

// Qt sets a file time only on an open file. A failed ASSERT returns from this helper only, not
// from the calling test.
void setModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

class LogTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Fills the log file up to its rotation size.
    void fill(const QString& name) { writeFile(path(name), QByteArray(MiB, 'x')); }

    // Deleted with its contents when the fixture goes, so no test sees another's files.
    QTemporaryDir dir;
};

} // namespace

TEST_F(LogTest, LinesEndWithCrLfAndAppendToEarlierRuns)
{
    writeFile(path("app.log"), "earlier\r\n");
    // After the name come whether to rotate, the file count and the size in bytes that triggers
    // rotation.
    Log log(path("app.log"), true, 100, MiB);
    EXPECT_TRUE(log.write("one"));
    EXPECT_TRUE(log.write(""));
    EXPECT_EQ(readFile(path("app.log")), QByteArray("earlier\r\none\r\n\r\n"));
}

// A line stays Latin-1: letters Latin-1 has are its bytes, the others are
// escaped by their code, and a backslash that would read as an escape is
// doubled, so that every line reads back whole.
TEST_F(LogTest, LettersLatin1LacksAreEscapedNotLost)
{
    struct Case {
        QString text;
        QByteArray written;
    };
    // A backslash is doubled only before u, another backslash or an escape: C:\temp\new stays as
    // it is, while of two backslashes before a space only the first is doubled, giving three. The
    // folder sign, two UTF-16 units in a QString, becomes one \U escape of eight digits.
    const Case cases[] = {
        {QString::fromUtf8("/home/José/a.log"), "/home/Jos\xe9/a.log"},
        {QString::fromUtf8("/homes/Дмитрий Łódź 王/x"),
         "/homes/\\u0414\\u043C\\u0438\\u0442\\u0440\\u0438\\u0439 \\u0141\xf3" "d\\u017A \\u738B/x"},
        {QString::fromUtf8("file 📁 €"), "file \\U0001F4C1 \\u20AC"},
        {"C:\\temp\\new", "C:\\temp\\new"},
        {"\\u0041 \\\\ \\", "\\\\u0041 \\\\\\ \\"},
        {QString::fromUtf8("a\\Д"), "a\\\\\\u0414"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Log appends, so the line of the previous case would otherwise precede this one.
        QFile::remove(path("app.log"));
        Log log(path("app.log"), true, 100, MiB);
        ASSERT_TRUE(log.write(c.text));
        EXPECT_EQ(readFile(path("app.log")), c.written + "\r\n");
    }
}

TEST_F(LogTest, NewFilesAreTheOwnersOnly)
{
    Log log(path("app.log"), true, 100, MiB);
    ASSERT_TRUE(log.write("secret"));
    // Qt reports the rights of the owner and of the current user separately, so read and write for
    // one person make four flags.
    EXPECT_EQ(QFile::permissions(path("app.log")),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

TEST_F(LogTest, WithoutAFileNameNothingIsWritten)
{
    Log log(QString(), true, 100, MiB);
    EXPECT_FALSE(log.write("lost"));
    log.setFileName(dir.filePath("sub/folder/app.log"));
    EXPECT_TRUE(QDir(dir.filePath("sub/folder")).exists()); // the folder is made with the name
    EXPECT_FALSE(log.isOpen());                             // the file at the first write
    EXPECT_TRUE(log.write("kept"));
    // The line refused earlier was not kept for later: only the second one is in the file.
    EXPECT_EQ(readFile(dir.filePath("sub/folder/app.log")), QByteArray("kept\r\n"));
}

TEST_F(LogTest, SameNameKeepsTheFileOpen)
{
    Log log(path("app.log"), true, 100, MiB);
    ASSERT_TRUE(log.write("a"));
    log.setFileName(path("app.log"));
    EXPECT_TRUE(log.isOpen());
    log.setFileName(path("other.log"));
    EXPECT_FALSE(log.isOpen());
}

TEST_F(LogTest, FirstRotationMovesTheFileToBackupOne)
{
    fill("app.log");
    Log log(path("app.log"), true, 100, 1000); // sizes below 1 MiB rotate at 1 MiB
    ASSERT_TRUE(log.write("new"));
    EXPECT_EQ(QFileInfo(path("app_1.log")).size(), MiB);
    EXPECT_EQ(readFile(path("app.log")), QByteArray("new\r\n"));
}

TEST_F(LogTest, BelowTheSizeNothingRotates)
{
    // Ten bytes short of the limit; "a" with its CR LF adds 3, which leaves the file 7 bytes below
    // it.
    writeFile(path("app.log"), QByteArray(MiB - 10, 'x'));
    Log log(path("app.log"), true, 100, MiB);
    ASSERT_TRUE(log.write("a"));
    EXPECT_FALSE(QFileInfo::exists(path("app_1.log")));
    EXPECT_EQ(QFileInfo(path("app.log")).size(), MiB - 10 + 3);
}

TEST_F(LogTest, RotationOffLetsTheFileGrow)
{
    fill("app.log");
    Log log(path("app.log"), false, 100, MiB);
    ASSERT_TRUE(log.write("a"));
    EXPECT_FALSE(QFileInfo::exists(path("app_1.log")));
}

TEST_F(LogTest, NextNumberFollowsTheHighestBackup)
{
    // The base name holds an underscore; a backup number that is no number counts 0.
    writeFile(path("my_app_3.log"), "3");
    writeFile(path("my_app_x.log"), "x");
    fill("my_app.log");
    Log log(path("my_app.log"), true, 100, MiB);
    ASSERT_TRUE(log.write("a"));
    // The highest number is 3, so the next is 4; the free numbers 1 and 2 are not filled.
    EXPECT_EQ(QFileInfo(path("my_app_4.log")).size(), MiB);
}

TEST_F(LogTest, FullSetReusesTheOldestBackup)
{
    struct Case {
        const char* name;
        int fileCount;
        int backups; // present, numbered 1 up
        int oldest;  // the one dated earliest
        qint64 daysAhead; // all backups dated from now plus this many days
    };
    // The set is full at one backup fewer than the count in the first and last rows: 99 for 100, 4
    // for 5. Counts 2 and 0 are tried with two backups present.
    const Case cases[] = {
        {"count 100 keeps 99", 100, 99, 42, -10},
        {"count 2 keeps 2", 2, 2, 2, -10},
        {"count 0 keeps 2", 0, 2, 1, -10},
        {"all dated in the future", 5, 4, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const auto at = [&](const QString& name) { return folder.filePath(name); };
        // Ten days ahead, even the earliest backup is later than now, so a search for the oldest
        // that started from the current time would find none.
        const QDateTime base = QDateTime::currentDateTime().addDays(c.daysAhead);
        for (int i = 1; i <= c.backups; ++i) {
            const QString name = at(QStringLiteral("app_%1.log").arg(i));
            writeFile(name, QByteArray::number(i));
            // The oldest lies an hour before the base and the others i seconds after it, so age
            // does not follow the numbers.
            setModified(name, base.addSecs(i == c.oldest ? -3600 : i));
        }
        writeFile(at("app.log"), QByteArray(MiB, 'x'));
        Log log(at("app.log"), true, c.fileCount, MiB);
        ASSERT_TRUE(log.write("new"));
        EXPECT_EQ(QFileInfo(at(QStringLiteral("app_%1.log").arg(c.oldest))).size(), MiB);
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("app_%1.log").arg(c.backups + 1))));
        EXPECT_EQ(readFile(at("app.log")), QByteArray("new\r\n"));
    }
}

TEST(LogIndex, BackupIndexReadsTheNumberAfterTheLastUnderscore)
{
    struct Case {
        const char* name;
        int index;
    };
    // The base name ends at the first dot: app_3.old.log is read as app_3 and gives 3.
    const Case cases[] = {{"app_7.log", 7}, {"my_app_12.log", 12}, {"app.log", 0}, {"app_x.log", 0},
                          {"app_3.old.log", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Log::backupIndex(QFileInfo(c.name)), c.index);
    }
}

TEST_F(LogTest, LinesFromSeveralThreadsStayWhole)
{
    // 800 lines of 52 bytes are 41600 bytes, far below the limit, so no rotation splits the lines
    // over two files.
    Log log(path("app.log"), true, 10, MiB);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run; log is shared
        // by reference and outlives them, as they are joined below.
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 200; ++i)
                log.write(QString(50, QChar('a' + t)));
        });
    }
    for (auto& thread : threads)
        thread.join();
    const QList<QByteArray> lines = readFile(path("app.log")).split('\n');
    // 800 lines and the empty piece after the last line feed.
    ASSERT_EQ(lines.size(), 801);
    for (int i = 0; i < 800; ++i) {
        // 50 letters and the carriage return; the count of 50 equal letters then shows that no
        // other thread's text got in.
        ASSERT_EQ(lines[i].size(), 51);
        EXPECT_EQ(lines[i].count(lines[i][0]), 50);
    }
}
