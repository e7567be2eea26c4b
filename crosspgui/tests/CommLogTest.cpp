/*
 * Checks that the communication log writes only while it is open and its flag file exists, and
 * that secrets are masked on the way to the file.
 */
#include "crosspgui/common/CommLog.h"

#include "crosspgui/common/ApplicationDebug.h"
#include "crosspgui/tests/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

class CommLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CommLog::openCommLog(1, "9.9.0");
        // An empty path would make the file operations below, and the tests, meaningless, so the
        // setup stops here.
        ASSERT_FALSE(CommLog::flagFile().isEmpty());
        QDir().mkpath(QFileInfo(CommLog::flagFile()).path());
        // A flag file left over from an interrupted run would switch logging on before the first
        // check.
        QFile::remove(CommLog::flagFile());
        logFile = ApplicationDebug::fileName();
    }
    void TearDown() override
    {
        QFile::remove(CommLog::flagFile());
        CommLog::closeCommLog();
        QFile::remove(logFile);
    }
    QString logFile;
};

TEST_F(CommLogTest, WritesOnlyWhileTheFlagFileExists)
{
    EXPECT_FALSE(CommLog::logWrite("1", "LIST", "admin", "127.0.0.2"));
    writeFile(CommLog::flagFile(), "");
    EXPECT_TRUE(CommLog::isCommLogActive());
    EXPECT_TRUE(CommLog::logWrite("1", "AUTH admin nonce123", "admin", "127.0.0.2"));
    EXPECT_TRUE(CommLog::logRead("1", "101 code=1 msg=x\r\nPassword=pw1\r\n.\r\n100 code=1 msg=y\r\n", "admin", "h"));
    EXPECT_TRUE(CommLog::logOther("1", "banner", "admin", "h"));
    const QString text = QString::fromUtf8(readFile(logFile));
    EXPECT_TRUE(text.contains("<w>[1:admin@127.0.0.2] ")) << qPrintable(text);
    EXPECT_TRUE(text.contains(": write AUTH <hidden></w>")) << qPrintable(text);
    EXPECT_FALSE(text.contains("nonce123"));
    EXPECT_TRUE(text.contains("<r>[1:admin@h] "));
    EXPECT_TRUE(text.contains("Password=<hidden>"));
    EXPECT_FALSE(text.contains("pw1"));
    EXPECT_TRUE(text.contains(":  banner"));
    // The flag is examined at each call, so removing the file stops logging without closing the
    // log.
    QFile::remove(CommLog::flagFile());
    EXPECT_FALSE(CommLog::logWrite("1", "LIST", "admin", "h"));
}

// Runs without the fixture, so nothing opens the log; in a shared process it depends on the
// TearDown above having closed it.
TEST(CommLogClosed, WritesNothing)
{
    EXPECT_FALSE(CommLog::logWrite("1", "LIST", "admin", "h"));
    EXPECT_FALSE(CommLog::isCommLogActive());
}
