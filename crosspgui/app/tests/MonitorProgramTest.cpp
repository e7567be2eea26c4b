// The monitor program itself, run as the user runs it.

#include "crosspgui/common/Paths.h"
#include "crosspgui/tests/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Each run has a home of its own; the monitor's folders go below it.
class MonitorProgramTest : public ::testing::Test
{
protected:
    MonitorProgramTest()
    {
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.path() + "/share");
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        environment.insert("XDG_RUNTIME_DIR", home.path() + "/run");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QDir().mkpath(home.path() + "/run");
        QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        writeSettings("[General]\nSplashScreen=false\n");
        ensureCaFileBesideProgram(QFileInfo("/proc/self/exe").canonicalPath());
    }

    void writeSettings(const QByteArray& text)
    {
        const QString folder = dataFolder();
        QDir().mkpath(folder);
        QFile file(folder + "/monitor.cfg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString dataFolder() const { return home.path() + "/share/Tavrik/Helm/9.1/Monitor"; }

    void start(QProcess& process, const QStringList& arguments = {})
    {
        process.setProcessEnvironment(environment);
        // The program is built beside this test.
        process.start(QFileInfo("/proc/self/exe").canonicalPath() + "/monitor", arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // A second start hands "raise" to the running monitor once its event loop runs.
    int secondStart(const QStringList& arguments = {}, QByteArray* output = nullptr)
    {
        QProcess second;
        start(second, arguments);
        EXPECT_TRUE(second.waitForFinished(20000));
        if (output)
            *output = second.readAllStandardOutput();
        return second.exitCode();
    }

    QTemporaryDir home;
    QProcessEnvironment environment;
};

} // namespace

TEST_F(MonitorProgramTest, VersionOptionPrintsTheBannerAndCreatesNoFolder)
{
    QDir(home.path() + "/share").removeRecursively();
    for (const char* option : {"-v", "-V"}) {
        SCOPED_TRACE(option);
        QProcess monitor;
        start(monitor, {"x", option});
        ASSERT_TRUE(monitor.waitForFinished(20000));
        EXPECT_EQ(monitor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(monitor.exitCode(), 0);
        const QStringList lines = QString::fromLocal8Bit(monitor.readAllStandardOutput()).split('\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[0].startsWith("TAVRIK ORVANE 1.0.0.0 "));
        EXPECT_TRUE(lines[1].startsWith("Copyright"));
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/share"));
    }
}

TEST_F(MonitorProgramTest, HelpTellsHowToPassSecretsWithoutTheCommandLine)
{
    QProcess monitor;
    start(monitor, {"--help"});
    ASSERT_TRUE(monitor.waitForFinished(20000));
    EXPECT_EQ(monitor.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(monitor.readAllStandardOutput());
    for (const char* part : {"-p PASSWORD", "-m PASSWORD", "standard input", "TAVRIK_MONITOR_PASSWORD",
                             "TAVRIK_MONITOR_BOOK_PASSWORD"})
        EXPECT_TRUE(text.contains(part)) << part;
}

TEST_F(MonitorProgramTest, RunsOnceAndEndsThroughTheNormalShutdown)
{
    QProcess monitor;
    start(monitor);
    // The first start listens for later ones once its socket exists.
    const QDir run(home.path() + "/run");
    for (int wait = 0; wait < 100 && run.entryList({"*.socket"}, QDir::System).isEmpty(); ++wait)
        QThread::msleep(100);
    ASSERT_FALSE(run.entryList({"*.socket"}, QDir::System).isEmpty());
    EXPECT_EQ(secondStart(), 0);
    QByteArray output;
    EXPECT_EQ(secondStart({"-v"}, &output), 0); // hands over "raise" before any option
    EXPECT_EQ(output, QByteArray());
    EXPECT_EQ(monitor.state(), QProcess::Running);
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    EXPECT_TRUE(QFileInfo(home.path() + "/share/Temp/Tavrik/Helm/9.1/Monitor").isDir());

    ::kill(static_cast<pid_t>(monitor.processId()), SIGTERM);
    ASSERT_TRUE(monitor.waitForFinished(20000));
    EXPECT_EQ(monitor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(monitor.exitCode(), 0); // also: the sanitizers found nothing on the way out
}
