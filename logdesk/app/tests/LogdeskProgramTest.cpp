// The log analyser program itself, started as the user starts it.

#include "commonlib/ZelFile.h"
#include "compo/ZelProcess.h"
#include "logdesk/data/tests/LogdeskTestHome.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr char kMutex[] = "MUTEX_MONO_LOGDESK";

const auto* home = ::testing::AddGlobalTestEnvironment(new LogdeskTestHome);
const auto* application = ::testing::AddGlobalTestEnvironment(new LogdeskTestApplication<QCoreApplication>);

class LogdeskProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&first_, &second_}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
    }

    // The program is built beside this test; it shares this test's home.
    static void Start(QProcess& process, const QStringList& arguments = {})
    {
        process.setProgram(QFileInfo("/proc/self/exe").canonicalPath() + "/logdesk");
        process.setArguments(arguments);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Until the running program holds its instance lock and its main window
    // has written the command-line lines of its trace.
    static bool WaitForMainWindow(QProcess& process, int traces)
    {
        for (int wait = 0; wait < 300 && process.state() == QProcess::Running; ++wait) {
            if (IsNamedMutexInUse(kMutex) && CommandLineTraces() == traces)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    // The trace lines of the programs started since the trace was emptied.
    static int CommandLineTraces()
    {
        // The program's data folder is named after it, beside this test's own.
        const QString path = QString::fromStdString(GetUserAppDataPath("logdesk")) + "log/logdesk.tra";
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("Param from linecmd")) : 0;
    }

    QProcess first_;
    QProcess second_;
};

} // namespace

TEST_F(LogdeskProgramTest, HelpTellsHowToGiveSecretsWithoutTheCommandLine)
{
    Start(first_, {"--help"});
    ASSERT_TRUE(first_.waitForFinished(20000));
    EXPECT_EQ(first_.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(first_.readAllStandardOutput());
    EXPECT_TRUE(text.startsWith("Tavrik TALLYRA "));
    for (const char* part : {"-p PASSWORD", "-m PASSWORD", "standard input", "TAVRIK_PASSWORD", "TAVRIK_BOOK_PASSWORD"})
        EXPECT_TRUE(text.contains(part)) << part;
}

TEST_F(LogdeskProgramTest, RunsOnceAndALockLeftByAKilledInstanceBlocksNothing)
{
    ASSERT_FALSE(IsNamedMutexInUse(kMutex));
    QFile::remove(QString::fromStdString(GetUserAppDataPath("logdesk")) + "log/logdesk.tra");
    Start(first_, {"-lang", "ENG"});
    ASSERT_TRUE(WaitForMainWindow(first_, 1));

    // A second start ends at once, before any window.
    Start(second_);
    ASSERT_TRUE(second_.waitForFinished(20000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(CommandLineTraces(), 1);
    EXPECT_EQ(first_.state(), QProcess::Running);

    ::kill(pid_t(first_.processId()), SIGKILL);
    ASSERT_TRUE(first_.waitForFinished(10000));
    EXPECT_FALSE(IsNamedMutexInUse(kMutex));
    Start(second_);
    ASSERT_TRUE(WaitForMainWindow(second_, 2));
}
