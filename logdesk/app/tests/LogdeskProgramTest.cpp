// The log analyser program itself, started as the user starts it: its help,
// its single instance, and its own start of the security library on the
// certificate authority beside it, logging in to an emulated appliance.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "logdesk/data/LogdeskCommandLine.h"
#include "logdesk/data/tests/LogdeskTestHome.h"
#include "logdesk/views/LogdeskMain.h"
#include "platform/session/SingleInstance.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/ApplianceLogs.h"
#include "tests/support/ForeignHome.h"
#include "tests/support/HostileRuntimeFolders.h"
#include "tests/support/NonUtf8Home.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

namespace {

// The start of the main window's title, and the title of the program's boxes.
constexpr char kTitle[] = "Tavrik TALLYRA";

// Whether the emulator received a command line starting so since its command number before.
bool ReceivedSince(const appliance::ApplianceEmulator& emulator, size_t before, const std::string& start)
{
    const std::vector<appliance::ReceivedCommand> commands = emulator.commands();
    for (size_t i = before; i < commands.size(); ++i)
        if (commands[i].line.rfind(start, 0) == 0)
            return true;
    return false;
}

// Within 20 s; also when it ended while another process was waited for.
bool Ended(QProcess& process)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(20000);
}

bool WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QThread::msleep(100);
    return done();
}

// The log analyser's trace file (its data folder is named after it, beside this test's own).
// Found once, before a program runs: finding the folder writes its place into the user's
// settings, which the running program writes too.
QString TraceFile()
{
    static const QString file = PathToQString(GetUserAppDataPath("logdesk")) + "log/logdesk.tra";
    return file;
}

// Whether a log analyser of this user holds its single-instance lock.
bool InstanceRuns()
{
    return platform::SingleInstance::isClaimed(platform::SingleInstance::runtimeFolder(kLogdeskInstanceKey), kLogdeskInstanceKey);
}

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

    // Until the running program's main window has written the command-line
    // lines of its trace, and it holds its instance lock. The lock is looked at
    // only then: a look takes it for a moment, which a start that claims it
    // at that moment would take for another instance.
    static bool WaitForMainWindow(QProcess& process, int traces)
    {
        const auto shown = [&] { return CommandLineTraces() == traces && InstanceRuns(); };
        return WaitFor([&] { return process.state() != QProcess::Running || shown(); }, 60000)
            && process.state() == QProcess::Running && shown();
    }

    // The trace lines of the programs started since the trace was emptied.
    static int CommandLineTraces()
    {
        QFile file(TraceFile());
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
    ASSERT_FALSE(InstanceRuns());
    QFile::remove(TraceFile());
    Start(first_, {"-lang", "ENG"});
    ASSERT_TRUE(WaitForMainWindow(first_, 1));

    // A second start brings the first one's window forward and ends, before
    // any window of its own.
    second_.setProgram(first_.program());
    second_.start();
    const bool ended = second_.waitForFinished(20000);
    const QByteArray told = second_.readAllStandardError();
    ASSERT_TRUE(ended) << told.toStdString();
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_TRUE(told.contains("is already running: its window is brought forward.")) << told.toStdString();
    EXPECT_EQ(CommandLineTraces(), 1);
    EXPECT_EQ(first_.state(), QProcess::Running);

    // A first one that cannot answer: the second says in a box, which the
    // user sees, that it runs.
    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    ::kill(pid_t(first_.processId()), SIGSTOP);
    second_.setProcessEnvironment(display.environmentOf(QProcessEnvironment::systemEnvironment()));
    second_.start();
    EXPECT_TRUE(WaitFor([&] { return !display.shownWindows(kTitle).isEmpty(); }, 30000));
    EXPECT_TRUE(display.clickAndType(kTitle, {"Return"}, 5, 5));
    ASSERT_TRUE(Ended(second_));
    const QByteArray said = second_.readAllStandardError();
    EXPECT_EQ(second_.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains("Tavrik TALLYRA is already running.")) << said.toStdString();
    ::kill(pid_t(first_.processId()), SIGCONT);
    second_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());

    ::kill(pid_t(first_.processId()), SIGKILL);
    ASSERT_TRUE(first_.waitForFinished(10000));
    EXPECT_FALSE(InstanceRuns());
    Start(second_);
    ASSERT_TRUE(WaitForMainWindow(second_, 2));
}

// The log analyser keeps its single-instance lock and socket only in a folder
// of the user's own; where it is offered another, it says so and uses one
// that is, where a later start finds it. A lock that cannot be made is no
// other instance: the program starts, with a box naming the lock's folder.
TEST_F(LogdeskProgramTest, KeepsItsSingleInstanceInAFolderOfTheUsersOwnAndStartsWithoutALock)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    const QString program = QFileInfo("/proc/self/exe").canonicalPath() + "/logdesk";
    for (const testsupport::RuntimeCase& c : testsupport::kRuntimeCases) {
        SCOPED_TRACE(c.what);
        if (!testsupport::RuntimeCaseRuns(c))
            continue;
        testsupport::RuntimePlaces places(c, kLogdeskInstanceKey);
        ASSERT_TRUE(places.made);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        places.apply(environment);
        const bool lockIsAFolder = c.hostility == testsupport::RuntimeHostility::LockIsAFolder;
        QProcess first;
        first.setProcessChannelMode(QProcess::MergedChannels);
        first.setProcessEnvironment(lockIsAFolder ? display.environmentOf(environment) : environment);
        first.start(program, QStringList());
        ASSERT_TRUE(first.waitForStarted(10000));
        const QString socket = places.expected + "/" + kLogdeskInstanceKey + ".socket";
        if (lockIsAFolder) {
            EXPECT_TRUE(WaitFor([&] { return !display.shownWindows(kTitle).isEmpty(); }, 30000));
            EXPECT_TRUE(display.clickAndType(kTitle, {"Return"}, 5, 5));
            QByteArray said;
            EXPECT_TRUE(testsupport::SaysWithin(first, QFile::encodeName(places.expected + "/" + kLogdeskInstanceKey + ".lock"),
                                                10000, said))
                << said.toStdString();
            EXPECT_FALSE(QFileInfo::exists(socket));
        } else {
            EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(socket); }, 30000));
            QProcess second;   // found there
            second.setProcessEnvironment(environment);
            second.start(program, QStringList());
            ASSERT_TRUE(second.waitForFinished(20000));
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_TRUE(second.readAllStandardError().contains("is already running: its window is brought forward."));
        }
        EXPECT_EQ(first.state(), QProcess::Running);
        if (places.squatter) {   // the other user's instance was never asked
            EXPECT_FALSE(places.squatter->asked());
        }
        ::kill(pid_t(first.processId()), SIGTERM);
        ASSERT_TRUE(first.waitForFinished(20000));
        EXPECT_EQ(first.exitCode(), 0);
    }
}

// Where no folder of the user's own can hold its lock, the program makes one
// for its start alone, which goes with it at SIGTERM, at Ctrl+C and when its
// terminal closes (SIGHUP) as at any other end.
TEST_F(LogdeskProgramTest, TheFolderMadeForThisStartGoesAtSigtermSigintAndSighup)
{
    const QString program = QFileInfo("/proc/self/exe").canonicalPath() + "/logdesk";
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        EXPECT_EQ(testsupport::EndBySignalInAFolderMadeForThisStart(program, QProcessEnvironment::systemEnvironment(),
                                                                    kLogdeskInstanceKey, signal)
                      .toStdString(),
                  "");
    }
}

// SIGTERM, as at the end of the desktop session, ends the program through its
// normal shutdown: its STOP trace line, exit code 0 and the lock given back.
TEST_F(LogdeskProgramTest, TerminationEndsTheProgramWithItsStopLine)
{
    const QString trace = TraceFile();
    QFile::remove(trace);
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik").setValue("Logdesk/TraceActived", 1);
    Start(first_, {"-lang", "ENG"});
    ASSERT_TRUE(WaitForMainWindow(first_, 1));

    ::kill(pid_t(first_.processId()), SIGTERM);
    ASSERT_TRUE(first_.waitForFinished(20000));
    EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first_.exitCode(), 0);
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString lines = QString::fromLocal8Bit(file.readAll());
    EXPECT_TRUE(lines.contains(": STOP " + first_.program())) << lines.toStdString();
    EXPECT_FALSE(InstanceRuns());
}

namespace {

// The program in a folder of its own, with the plug-ins it loads there.
QString ProgramIn(ProgramFolder& folder)
{
    for (const char* plugin : {"resmod.so", "protomgr1.so", "protomgr2.so", "protomgr3.so", "protomgr4.so"})
        folder.add(plugin);
    return folder.add("logdesk");
}

// The trust values of the appliances' root in the user's settings, where the
// console reads them too; none when ca is null.
void WriteTrust(const appliance::TestCa* ca)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik");
    settings.remove("Trust");
    settings.setValue("Logdesk/TraceActived", 1);
    if (ca) {
        settings.beginGroup("Trust");
        settings.setValue("CaSha1", QString::fromStdString(ca->caSha1()));
        settings.setValue("RootNameHash", QString("%1").arg(ca->rootNameHash(), 8, 16, QChar('0')));
        settings.setValue("SignerCn", appliance::TestCa::signerCn());
        settings.setValue("SignerOu", appliance::TestCa::signerOu());
    }
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString TraceText()
{
    QFile file(TraceFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// A user whose home is named in letters that Windows-1252 lacks starts the
// program: its settings and its address book are in the home, and nothing
// stands beside the home. The user moves and sizes the window and quits
// (Ctrl+Q); the next start comes back with that book and those settings, its
// window where it was left.
TEST(LogdeskForeignHome, KeepsItsSettingsAndBookInTheHome)
{
    testsupport::ForeignHome home;
    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    const QString settings = home.Path() + "/.config/Tavrik/Tavrik.conf";
    const QString program = QFileInfo("/proc/self/exe").canonicalPath() + "/logdesk";
    QProcess logdesk;
    logdesk.setProcessEnvironment(home.Environment(display.environmentOf(QProcessEnvironment::systemEnvironment())));
    logdesk.setProcessChannelMode(QProcess::MergedChannels);
    logdesk.start(program, {});
    ASSERT_TRUE(logdesk.waitForStarted(10000));
    const bool kept = WaitFor([&] {
        return !home.Found("*.ckp").isEmpty() && QFile::exists(settings) && !display.shownWindows(kTitle).isEmpty();
    }, 60000);
    const QStringList windows = display.shownWindows(kTitle);
    if (kept) {
        display.xdotool({"windowmove", windows.first(), "37", "41"});
        display.xdotool({"windowsize", windows.first(), "901", "643"});
        WaitFor([&] { return display.xdotool({"getwindowgeometry", "--shell", windows.first()}).contains("WIDTH=901"); },
                10000);
    }
    const QString left = kept ? display.xdotool({"getwindowgeometry", "--shell", windows.first()}) : QString();
    EXPECT_TRUE(left.contains("X=37\nY=41\nWIDTH=901\nHEIGHT=643")) << left.toStdString();
    const bool quit = kept && display.clickAndType(kTitle, {"ctrl+q"}, 500, 400);
    if (!quit || !logdesk.waitForFinished(30000)) {
        ::kill(static_cast<pid_t>(logdesk.processId()), SIGTERM);
        if (!logdesk.waitForFinished(20000)) {
            logdesk.kill();
            logdesk.waitForFinished(10000);
        }
    }
    std::string said = logdesk.readAll().toStdString();
    ASSERT_TRUE(kept) << said;
    EXPECT_TRUE(quit);
    EXPECT_EQ(logdesk.exitCode(), 0) << said;
    const QStringList books = home.Found("*.ckp");
    ASSERT_EQ(books.size(), 1) << home.Found("*").join(' ').toStdString();   // the book
    const QString book = QDir(home.Path()).filePath(books.first());
    const QByteArray bookLeft = ReadWholeFile(book);
    EXPECT_TRUE(QFile::exists(settings));
    const QByteArray settingsLeft = ReadWholeFile(settings);

    logdesk.start(program, {});
    ASSERT_TRUE(logdesk.waitForStarted(10000));
    EXPECT_TRUE(WaitFor([&] { return !display.shownWindows(kTitle).isEmpty(); }, 60000));
    const QStringList again = display.shownWindows(kTitle);
    const QString place = again.isEmpty() ? QString() : display.xdotool({"getwindowgeometry", "--shell", again.first()});
    EXPECT_EQ(place.section('\n', 1).toStdString(), left.section('\n', 1).toStdString());   // but for the window's number
    ::kill(static_cast<pid_t>(logdesk.processId()), SIGTERM);
    if (!logdesk.waitForFinished(20000)) {
        logdesk.kill();
        logdesk.waitForFinished(10000);
    }
    said += logdesk.readAll().toStdString();
    EXPECT_EQ(logdesk.exitCode(), 0) << said;
    EXPECT_EQ(home.Found("*.ckp"), books);
    EXPECT_EQ(ReadWholeFile(book), bookLeft);   // read, not written again
    EXPECT_EQ(ReadWholeFile(settings), settingsLeft) << said;
    EXPECT_EQ(home.Beside(), QStringList()) << said;
}

} // namespace

// A home whose name is no UTF-8 (a byte left by an older system): the
// program says which folder it cannot use and ends, in a box and on its
// standard error, having made nothing in the home nor beside it.
TEST(LogdeskNonUtf8Home, SaysWhichFolderItCannotUse)
{
    testsupport::NonUtf8Home home;
    EXPECT_EQ(home.RefusedStartFailure(QFileInfo("/proc/self/exe").canonicalPath() + "/logdesk", kTitle), QString());
}

// A missing authority stops the start with its message; without the trust
// values the login is not tried and says what to set, never a wrong
// password; with the authority and the values, "-a" logs in, the window
// reads the appliance's log families and a family's page of lines comes down.
TEST(LogdeskLogin, TheProgramStartsTheSecurityLibraryOnTheAuthorityBesideIt)
{
    appliance::ApplianceFarm farm;
    std::string error;
    appliance::ApplianceEmulator* emulator = farm.add(1, [](appliance::Config& c) {
        c.logLines = 50;
        c.logStart = appliance::applianceClock(c, QDateTime::currentSecsSinceEpoch() - 600);
        c.logStepSeconds = 10;
    }, &error);
    ASSERT_TRUE(emulator) << error;
    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    struct Case {
        const char* name;
        bool authority;
        bool trust;
        QString wanted; // in the error output or the trace
    };
    const Case cases[] = {
        {"no authority", false, true, "File not found: "},
        {"no trust values", true, false, "The appliances' login signatures cannot be checked: set CaSha1"},
        {"both", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder(QString::fromUtf8("programmes de José Дмитрий Łódź 王"));
        const QString program = ProgramIn(folder);
        // A missing authority is named whole on the terminal, as the disk names it.
        const QString wanted = c.authority ? c.wanted : c.wanted + folder.path() + "/tavrik.ca";
        if (c.authority) {
            ASSERT_TRUE(QFile::copy(QString::fromStdString(emulator->ca().caPath()), folder.path() + "/tavrik.ca"));
        }
        WriteTrust(c.trust ? &emulator->ca() : nullptr);
        QFile::remove(TraceFile());
        const size_t before = emulator->commands().size();
        const auto received = [&](const std::string& start) { return ReceivedSince(*emulator, before, start); };

        QProcess logdesk;
        QProcessEnvironment environment = display.environmentOf(QProcessEnvironment::systemEnvironment());
        environment.insert(TLogdeskCommandLine::PasswordVariable, "admin");
        logdesk.setProcessEnvironment(environment);
        logdesk.start(program, {"-a", QString::fromStdString(emulator->address()), "-l", "admin"});
        ASSERT_TRUE(logdesk.waitForStarted(10000));
        QString output;
        if (wanted.isEmpty()) {
            // Logged in: the window reads the appliance's log families, and a
            // click on "Alarm" brings a page of its lines down.
            EXPECT_TRUE(WaitFor([&] { return received("log property"); }, 60000)) << TraceText().toStdString();
            ASSERT_TRUE(WaitFor([&] { return TraceText().contains("Directly connected to firewall"); }, 60000));
            ASSERT_TRUE(display.clickAndType(kTitle, {}, 63, 164)); // Logs > Network > Alarm
            EXPECT_TRUE(WaitFor([&] { return received("log download name=alarm"); }, 60000))
                << TraceText().toStdString();
        } else {
            EXPECT_TRUE(WaitFor([&] {
                logdesk.waitForReadyRead(50);
                output += QString::fromLocal8Bit(logdesk.readAllStandardError());
                return output.contains(wanted) || (c.authority && TraceText().contains(wanted));
            }, 30000)) << output.toStdString() << TraceText().toStdString();
            EXPECT_FALSE(received("AUTH ")) << "no login is tried";
            EXPECT_FALSE(TraceText().contains("wrong user or password"));
        }
        logdesk.kill();
        ASSERT_TRUE(logdesk.waitForFinished(10000));
    }
}

// Logged in to an appliance, the program ends whichever way the user quits
// it: its session says goodbye to the appliance, the lock is given back with
// exit code 0, and the next start opens its window. (The window's close
// button runs the same close as "&Quit": the main window's test closes it.)
TEST_F(LogdeskProgramTest, QuittingWhileConnectedEndsTheProgram)
{
    appliance::ApplianceFarm farm;
    std::string error;
    appliance::ApplianceEmulator* emulator = farm.add(2, [](appliance::Config& c) { c.logLines = 50; }, &error);
    ASSERT_TRUE(emulator) << error;
    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    ProgramFolder folder;
    const QString program = ProgramIn(folder);
    ASSERT_TRUE(QFile::copy(QString::fromStdString(emulator->ca().caPath()), folder.path() + "/tavrik.ca"));
    WriteTrust(&emulator->ca());
    QProcessEnvironment environment = display.environmentOf(QProcessEnvironment::systemEnvironment());
    environment.insert(TLogdeskCommandLine::PasswordVariable, "admin");
    const auto startOn = [&](QProcess& process, const QStringList& arguments) {
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        return process.waitForStarted(10000)
               && WaitFor([&] { return !display.shownWindows(kTitle).isEmpty() || process.state() != QProcess::Running; },
                          60000)
               && process.state() == QProcess::Running;
    };
    struct Case {
        const char* name;
        int x, y;         // the click in the window before the keys
        QStringList keys; // none: SIGTERM, as at the end of the desktop session
    };
    const Case cases[] = {
        {"Ctrl+Q", 500, 400, {"ctrl+q"}}, // the click on the empty grid
        {"File > Quit", 36, 8, {"q"}},    // the click on "&File" opens the menu
        {"SIGTERM", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = emulator->commands().size();
        const auto received = [&](const std::string& start) { return ReceivedSince(*emulator, before, start); };
        QFile::remove(TraceFile());
        ASSERT_TRUE(startOn(first_, {"-a", QString::fromStdString(emulator->address()), "-l", "admin"}));
        // Connected: the window's status says so (and its trace line).
        ASSERT_TRUE(WaitFor([&] { return TraceText().contains("Directly connected to firewall"); }, 60000))
            << TraceText().toStdString();
        if (c.keys.isEmpty())
            ::kill(pid_t(first_.processId()), SIGTERM);
        else
            ASSERT_TRUE(display.clickAndType(kTitle, c.keys, c.x, c.y));
        ASSERT_TRUE(Ended(first_)) << "still running";
        EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first_.exitCode(), 0);
        EXPECT_TRUE(received("QUIT")) << "the session is closed";
        EXPECT_FALSE(InstanceRuns());

        ASSERT_TRUE(startOn(second_, {"-lang", "ENG"})) << "the next start opens its window";
        ::kill(pid_t(second_.processId()), SIGTERM);
        ASSERT_TRUE(Ended(second_));
    }
}
