#include "crosspgui/common/SysTrayApplication.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

// Every test of this program runs inside the monitor's application object.
// The same program started again (with ChildEnv set) is a second start.
constexpr char ChildEnv[] = "CROSSPGUI_SECOND_START";

class ApplicationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { application = new SysTrayApplication(argc, argv); }
    void TearDown() override { delete application; }

private:
    int argc = 1;
    char name[16] = "crosspgui_tests";
    char* argv[2] = {name, nullptr};
    SysTrayApplication* application = nullptr;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Runs the named test of this program as a second process while this one
// keeps handling its events (a quit that an earlier case left ends one round
// of the wait only); returns the exit code.
int runSecondStart(const QString& test)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(ChildEnv, "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
    QElapsedTimer waited;
    waited.start();
    while (child.state() != QProcess::NotRunning && waited.elapsed() < 60000) {
        QEventLoop round;
        QObject::connect(&child, &QProcess::finished, &round, &QEventLoop::quit);
        QTimer::singleShot(200, &round, &QEventLoop::quit);
        round.exec();
    }
    return child.state() == QProcess::NotRunning ? child.exitCode() : -1;
}

} // namespace

TEST(SysTrayApplication, SecondStartHandsItsMessageToTheFirst)
{
    if (qEnvironmentVariableIsSet(ChildEnv))
        GTEST_SKIP() << "first start only";
    SysTrayApplication* application = SysTrayApplication::instance();
    ASSERT_NE(application, nullptr);
    EXPECT_FALSE(application->isRunning());
    QWidget window;
    window.showMinimized();
    application->setActivationWindow(&window);
    QSignalSpy received(application, &SysTrayApplication::messageReceived);

    EXPECT_EQ(runSecondStart("SysTrayApplicationSecondStart.SendsRaise"), 0);
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), "raise");
    EXPECT_FALSE(window.isMinimized());
}

TEST(SysTrayApplicationSecondStart, SendsRaise)
{
    if (!qEnvironmentVariableIsSet(ChildEnv))
        GTEST_SKIP() << "second start only";
    SysTrayApplication* application = SysTrayApplication::instance();
    ASSERT_TRUE(application->isRunning());
    EXPECT_TRUE(application->sendMessage("raise"));
}

TEST(SysTrayApplication, TerminationSignalEndsTheEventLoop)
{
    if (qEnvironmentVariableIsSet(ChildEnv))
        GTEST_SKIP() << "first start only";
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    bool timedOut = false;
    QObject watch;   // the time-out goes with the test's locals
    QTimer::singleShot(5000, &watch, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
}

// SIGTERM while a message box runs its own loop before the main loop starts:
// the box ends, and so does the main loop as soon as it starts.
TEST(SysTrayApplication, TerminationBeforeTheMainLoopEndsItOnceStarted)
{
    if (qEnvironmentVariableIsSet(ChildEnv))
        GTEST_SKIP() << "first start only";
    QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
    QEventLoop boxLoop;
    QTimer::singleShot(5000, &boxLoop, [&boxLoop] { boxLoop.exit(1); });
    EXPECT_EQ(boxLoop.exec(), 0);
    bool timedOut = false;
    QObject watch;   // the time-out goes with the test's locals
    QTimer::singleShot(5000, &watch, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(SysTrayApplication::instance()->exec(), 0);
    EXPECT_FALSE(timedOut);
    // Once ended, the next main loop runs as usual.
    QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(SysTrayApplication::instance()->exec(), 3);
}
