// The monitor program itself, run as the user runs it.

#include "crosspgui/addressbook/AddressBook.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/ProductInfo.h"
#include "crosspgui/common/SysTrayApplicationPrivate.h"
#include "crosspgui/tests/ReadmeCommands.h"
#include "crosspgui/tests/TestFiles.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/support/ForeignHome.h"
#include "tests/support/HostileRuntimeFolders.h"
#include "tests/support/NonUtf8Home.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/SettingsTrust.h"
#include "tests/support/VirtualDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

bool waitUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}

bool receivedSince(const appliance::ApplianceEmulator& emulator, size_t index, const std::string& line)
{
    const std::vector<appliance::ReceivedCommand> commands = emulator.commands();
    for (size_t i = index; i < commands.size(); ++i) {
        if (commands[i].line == line)
            return true;
    }
    return false;
}

QStringList readmeCommands()
{
    return readmeMonitorCommands(QStringLiteral(TAVRIK_SOURCE_DIR "/README.md"));
}

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(20000))
        process.kill();
}

// Each run has a home of its own; the monitor's folders go below it. Its
// runtime folder is apart, short as a session's is (the monitor's local
// socket must fit in its path). The rest of the test program's environment
// (locale, time zone, temporary folder) is the monitor's too.
class MonitorProgramTest : public ::testing::Test
{
protected:
    MonitorProgramTest()
    {
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.path() + "/share");
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        environment.insert("XDG_RUNTIME_DIR", runtime());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // Its threads of idle priority run as the test's: no load starves the login a test waits for.
        environment.insert("TAVRIK_IDLE_PRIORITY", "0");
        QDir().mkpath(runtime());
        QFile::setPermissions(runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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

    QString runtime() const { return session.path() + "/run"; }

    QTemporaryDir home;
    QTemporaryDir session{QStringLiteral("/tmp/tavrik-session-XXXXXX")};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

} // namespace

TEST_F(MonitorProgramTest, VersionOptionPrintsTheBannerAndCreatesNoFolder)
{
    QDir(home.path() + "/share").removeRecursively();
    QDir(runtime()).removeRecursively(); // not even the runtime folder is made
    for (const char* option : {"-v", "-V"}) {
        SCOPED_TRACE(option);
        QProcess monitor;
        start(monitor, {"x", option});
        ASSERT_TRUE(monitor.waitForFinished(20000));
        EXPECT_EQ(monitor.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(monitor.exitCode(), 0);
        const QStringList lines = QString::fromLocal8Bit(monitor.readAllStandardOutput()).split('\n');
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[0].startsWith("TAVRIK ORVANE 9.1 (1.0.0.0) "));
        EXPECT_TRUE(lines[1].startsWith("Copyright"));
        EXPECT_FALSE(QFileInfo::exists(home.path() + "/share"));
        EXPECT_FALSE(QFileInfo::exists(runtime()));
    }
}

TEST_F(MonitorProgramTest, HelpTellsHowToPassSecretsWithoutTheCommandLine)
{
    QDir(runtime()).removeRecursively();
    QProcess monitor;
    start(monitor, {"--help"});
    ASSERT_TRUE(monitor.waitForFinished(20000));
    EXPECT_EQ(monitor.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(monitor.readAllStandardOutput());
    for (const char* part : {"-p PASSWORD", "-m PASSWORD", "standard input", "TAVRIK_MONITOR_PASSWORD",
                             "TAVRIK_MONITOR_BOOK_PASSWORD"})
        EXPECT_TRUE(text.contains(part)) << part;
    EXPECT_FALSE(QFileInfo::exists(runtime()));
}

TEST_F(MonitorProgramTest, RunsOnceAndEndsThroughTheNormalShutdown)
{
    // The first start makes the runtime folder; later ones find it there.
    QDir(runtime()).removeRecursively();
    QProcess monitor;
    start(monitor);
    // The first start listens for later ones once its socket exists.
    const QDir run(runtime());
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

// The monitor keeps its single-instance lock and socket only in a folder of
// the user's own; where it is offered another, it says so and uses one that
// is, where a later start finds it. A lock that cannot be made is no other
// monitor: the monitor starts, with a box naming the lock's folder.
TEST_F(MonitorProgramTest, KeepsItsSingleInstanceInAFolderOfTheUsersOwnAndStartsWithoutALock)
{
    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    const QString program = QFileInfo("/proc/self/exe").canonicalPath() + "/monitor";
    const QString key = SysTrayApplicationPrivate::instanceKey(program);
    for (const testsupport::RuntimeCase& c : testsupport::kRuntimeCases) {
        SCOPED_TRACE(c.what);
        if (!testsupport::RuntimeCaseRuns(c))
            continue;
        testsupport::RuntimePlaces places(c, key);
        ASSERT_TRUE(places.made);
        const QProcessEnvironment own = environment;
        places.apply(environment);
        const bool lockIsAFolder = c.hostility == testsupport::RuntimeHostility::LockIsAFolder;
        QProcess monitor;
        monitor.setProcessChannelMode(QProcess::MergedChannels);
        monitor.setProcessEnvironment(lockIsAFolder ? display.environmentOf(environment) : environment);
        monitor.start(program, QStringList());
        ASSERT_TRUE(monitor.waitForStarted(10000));
        const QString socket = places.expected + "/" + key + ".socket";
        if (lockIsAFolder) {
            // Shown, not only made: the click goes to a mapped window.
            EXPECT_TRUE(waitUntil([&] { return !display.shownWindows(productTitle()).isEmpty(); }, 30000));
            EXPECT_TRUE(display.clickAndType(productTitle(), {"Return"}, 5, 5));
            QByteArray said;
            EXPECT_TRUE(testsupport::SaysWithin(monitor, QFile::encodeName(places.expected + "/" + key + ".lock"), 10000, said))
                << said.toStdString();
            EXPECT_FALSE(QFileInfo::exists(socket));
        } else {
            EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(socket); }, 30000));
            EXPECT_EQ(secondStart(), 0);   // found there
        }
        EXPECT_EQ(monitor.state(), QProcess::Running);
        if (places.squatter) {   // the other user's instance was never asked
            EXPECT_FALSE(places.squatter->asked());
        }
        stop(monitor);
        EXPECT_EQ(monitor.exitCode(), 0);
        environment = own;
    }
}

// Where no folder of the user's own can hold its lock, the monitor makes one
// for its start alone, which goes with it at SIGTERM, at Ctrl+C and when its
// terminal closes (SIGHUP) as at any other end.
TEST_F(MonitorProgramTest, TheFolderMadeForThisStartGoesAtSigtermSigintAndSighup)
{
    const QString program = QFileInfo("/proc/self/exe").canonicalPath() + "/monitor";
    environment.remove("XDG_RUNTIME_DIR");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sigabbrev_np(signal));
        EXPECT_EQ(testsupport::EndBySignalInAFolderMadeForThisStart(program, environment,
                                                                    SysTrayApplicationPrivate::instanceKey(program), signal)
                      .toStdString(),
                  "");
    }
}

// monitor.cfg written as a user writes it, against an emulated appliance:
// without trust values or with an empty "tavrik.ca" the monitor says so in a
// box that the user sees; with them, in hex as the emulator prints the hash
// or in decimal, the login goes through.
TEST_F(MonitorProgramTest, TrustValuesAsAUserWritesThemLogInOrSayWhatIsMissing)
{
    appliance::ApplianceFarm farm;
    std::string error;
    appliance::ApplianceEmulator* emulator = farm.add(1, {}, &error);
    ASSERT_TRUE(emulator) << error;
    const appliance::TestCa& ca = emulator->ca();
    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";

    const QByteArray authority = readFile(QString::fromStdString(ca.caPath()));
    const auto trust = [&](const QByteArray& hash) {
        return "[Trust]\nCaSha1=" + QByteArray::fromStdString(ca.caSha1()) + "\nRootNameHash=" + hash
            + "\nSignerCn=" + appliance::TestCa::signerCn() + "\nSignerOu=" + appliance::TestCa::signerOu() + "\n";
    };
    const QByteArray hex = QByteArray::number(ca.rootNameHash(), 16).rightJustified(8, '0');
    struct Case {
        const char* name;
        QByteArray trust;
        bool emptyCaFile;
        bool accepted;
    };
    const Case cases[] = {
        { "absent group", "", false, false },
        { "hex hash", trust(hex), false, true },
        { "decimal hash", trust(QByteArray::number(ca.rootNameHash())), false, true },
        { "empty CA file", trust(hex), true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        const QString program = folder.add("monitor");
        writeFile(folder.path() + "/tavrik.ca", c.emptyCaFile ? QByteArray() : authority);
        writeSettings("[General]\nSplashScreen=false\nBehavior=None\n\n" + c.trust);
        const size_t before = emulator->commands().size();

        QProcess monitor;
        QProcessEnvironment shown = display.environmentOf(environment);
        shown.insert("TAVRIK_MONITOR_PASSWORD", "admin");
        monitor.setProcessEnvironment(shown);
        monitor.start(program, { "-a", QString::fromStdString(appliance::ApplianceFarm::address(1)), "-l", "admin" });
        ASSERT_TRUE(monitor.waitForStarted(10000));
        const auto loggedIn = [&] { return receivedSince(*emulator, before, "SYSTEM PROPERTY"); };
        const auto boxShown = [&] { return display.windowTitles().contains("Trust values"); };
        EXPECT_TRUE(waitUntil([&] { return c.accepted ? loggedIn() : boxShown(); }, 30000));
        EXPECT_EQ(loggedIn(), c.accepted);
        EXPECT_EQ(boxShown(), !c.accepted);
        stop(monitor);
    }
}

// The README's lines run as a user runs them from the top of the checkout
// (the programs of this build stand in for what scripts/run.sh builds): the
// emulator puts its "tavrik.ca" beside the monitor and its trust values into
// monitor.cfg, and the monitor logs in.
TEST_F(MonitorProgramTest, TheReadmesWayToTryTheMonitorLogsIn)
{
    const QStringList commands = readmeCommands();
    ASSERT_EQ(commands.size(), 2) << commands.join('\n').toStdString();
    ASSERT_TRUE(commands[0].contains("scripts/run.sh appliance-emulator "));
    ASSERT_TRUE(commands[1].contains("scripts/run.sh monitor "));
    ProgramFolder folder;
    folder.add("monitor");
    folder.add("appliance-emulator");
    const auto local = [&](QString line) {
        return line.replace("scripts/run.sh ", folder.path() + "/").replace("build/bin/", folder.path() + "/");
    };
    QDir(dataFolder()).removeRecursively(); // a first start

    QProcess emulator;
    emulator.setProcessEnvironment(environment);
    emulator.setWorkingDirectory(TAVRIK_SOURCE_DIR);
    emulator.start("bash", { "-c", local(commands[0]) });
    ASSERT_TRUE(emulator.waitForStarted(10000));
    QByteArray banner;
    ASSERT_TRUE(readEmulatorBanner(emulator, banner)) << banner.toStdString();
    ASSERT_TRUE(banner.contains("trust values written into")) << banner.toStdString();
    EXPECT_TRUE(QFileInfo(folder.path() + "/tavrik.ca").size() > 0);

    QProcess monitor;
    monitor.setProcessEnvironment(environment);
    monitor.setWorkingDirectory(TAVRIK_SOURCE_DIR);
    monitor.start("bash", { "-c", local(commands[1]) });
    ASSERT_TRUE(monitor.waitForStarted(10000));
    QByteArray log;
    EXPECT_TRUE(waitUntil(
        [&] {
            emulator.waitForReadyRead(100);
            log += emulator.readAllStandardOutput();
            return log.contains("SYSTEM PROPERTY");
        },
        30000))
        << log.toStdString();
    stop(monitor);
    stop(emulator);
}

// A user whose home is named in letters that Windows-1252 lacks starts the
// monitor: it runs and its settings are in the home. Started again with the
// password of its book in the home and an appliance that the book knows
// without a serial, it asks about the serial and records the one the user
// accepts in that book. Quit and started once more, it comes back with that
// book, its settings and its window as left. Nothing stands beside the home.
TEST(MonitorForeignHome, KeepsItsSettingsAndBookInAHomeNamedOutsideTheCodePage)
{
    testsupport::ForeignHome home;
    QTemporaryDir session{QStringLiteral("/tmp/tavrik-session-XXXXXX")};
    const QString runtime = session.path() + "/run";
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ensureCaFileBesideProgram(QFileInfo("/proc/self/exe").canonicalPath());
    QProcessEnvironment environment = home.Environment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("TAVRIK_IDLE_PRIORITY", "0");
    QProcess monitor;
    monitor.setProcessEnvironment(environment);
    monitor.setProcessChannelMode(QProcess::MergedChannels);
    monitor.start(QFileInfo("/proc/self/exe").canonicalPath() + "/monitor", {});
    ASSERT_TRUE(monitor.waitForStarted(10000));
    const QString settings = home.Path() + "/.local/share/Tavrik/Helm/9.1/Monitor/monitor.cfg";
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(settings); }, 30000));
    EXPECT_EQ(monitor.state(), QProcess::Running);
    stop(monitor);
    EXPECT_EQ(monitor.exitCode(), 0) << monitor.readAll().toStdString();
    EXPECT_TRUE(QFile::exists(settings));

    // The appliance, its authority beside the program and its trust values in the settings.
    appliance::ApplianceFarm farm;
    std::string error;
    appliance::ApplianceEmulator* emulator = farm.add(1, {}, &error);
    ASSERT_TRUE(emulator) << error;
    const appliance::TestCa& ca = emulator->ca();
    ProgramFolder folder;
    const QString program = folder.add("monitor");
    writeFile(folder.path() + "/tavrik.ca", readFile(QString::fromStdString(ca.caPath())));
    {
        QSettings values(settings, QSettings::IniFormat);
        // Keys of the file's [General] section, which QSettings reads as keys without a group.
        values.setValue("SplashScreen", false);
        values.setValue("Behavior", "None");
        WriteTrustValues(values, ca);
    }
    // The book the suite's programs share, where the monitor takes it in this home, enciphered;
    // written and read here by the monitor's own book, which runs on an application's timers.
    int argc = 1;
    char name[] = "monitor_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const QString address = QString::fromStdString(appliance::ApplianceFarm::address(1));
    const QString bookPassword = QString::fromUtf8("Mot de passe du carnet é€");
    const QString book = home.Path() + "/.local/share/Tavrik/Helm/9.1/AddrBook.ckp";
    {
        AddressBook written(QStringLiteral("9.1"), book);
        ASSERT_EQ(written.load(QString()), AddressBook::LoadDone);
        AddressBookEntry* entry = written.newFirewall();
        entry->setAddress(address);
        entry->setLogin("admin");
        entry->setPassword("admin");
        ASSERT_TRUE(written.saveAs(book, true, bookPassword)) << written.lastError().toStdString();
    }
    const auto recordedSerial = [&] {
        AddressBook read(QStringLiteral("9.1"), book);
        if (read.load(bookPassword) != AddressBook::LoadDone)
            return QString();
        const QList<AddressBookEntry*> entries = read.find(address, "admin", KindFirewall);
        return entries.size() == 1 ? entries.first()->serial() : QString();
    };
    ASSERT_EQ(recordedSerial(), QString());

    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    QProcessEnvironment shown = display.environmentOf(environment);
    shown.insert("TAVRIK_MONITOR_PASSWORD", "admin");
    shown.insert("TAVRIK_MONITOR_BOOK_PASSWORD", bookPassword);
    monitor.setProcessEnvironment(shown);
    monitor.start(program, {"-a", address, "-l", "admin"});
    ASSERT_TRUE(monitor.waitForStarted(10000));
    // The user accepts the serial the monitor asks about (Tab from the default "No").
    const QString question = "Question";
    EXPECT_TRUE(waitUntil([&] { return !display.shownWindows(question).isEmpty(); }, 60000))
        << display.windowTitles().join(", ").toStdString();
    EXPECT_TRUE(display.clickAndType(question, {"Tab", "space"}, 5, 5));
    const QString serial = QString::fromStdString(appliance::ApplianceFarm::serialOf(1));
    EXPECT_TRUE(waitUntil([&] { return recordedSerial() == serial; }, 30000));
    EXPECT_EQ(monitor.state(), QProcess::Running);

    // The user quits through File > Quit and its confirmation (Yes, the default).
    const QStringList shownFirst = display.shownWindows(productTitle());
    ASSERT_EQ(shownFirst.size(), 1) << display.windowTitles().join(", ").toStdString();
    const QString placeFirst = display.xdotool({"getwindowgeometry", "--shell", shownFirst.first()});
    EXPECT_TRUE(display.clickAndType(productTitle(), {"alt+f", "q"}, 700, 5));   // a click on the empty menu bar
    EXPECT_TRUE(waitUntil([&] { return !display.shownWindows("Confirmation").isEmpty(); }, 30000))
        << display.windowTitles().join(", ").toStdString();
    EXPECT_TRUE(display.clickAndType("Confirmation", {"Return"}, 5, 5));
    EXPECT_TRUE(monitor.waitForFinished(30000));
    EXPECT_EQ(monitor.exitCode(), 0);
    std::string said = monitor.readAll().toStdString();
    EXPECT_EQ(recordedSerial().toStdString(), serial.toStdString()) << said;

    // Told to connect at its start to the appliances of the last run, the
    // next start, without an address or a password, takes the appliance from
    // the book, whose password and serial it holds (no question), and shows
    // its window where it was left.
    {
        QSettings values(settings, QSettings::IniFormat);
        EXPECT_FALSE(values.value("MainForm/Geometry").toByteArray().isEmpty());
        values.setValue("Behavior", "ConnectToLastConnected");
    }
    const size_t before = emulator->commands().size();
    QProcessEnvironment again = shown;
    again.remove("TAVRIK_MONITOR_PASSWORD");
    monitor.setProcessEnvironment(again);
    monitor.start(program, {});
    ASSERT_TRUE(monitor.waitForStarted(10000));
    EXPECT_TRUE(waitUntil([&] { return receivedSince(*emulator, before, "SYSTEM PROPERTY"); }, 60000))
        << display.windowTitles().join(", ").toStdString();
    EXPECT_TRUE(display.shownWindows(question).isEmpty());
    const QStringList shownAgain = display.shownWindows(productTitle());
    ASSERT_EQ(shownAgain.size(), 1) << display.windowTitles().join(", ").toStdString();
    EXPECT_EQ(display.xdotool({"getwindowgeometry", "--shell", shownAgain.first()}).section('\n', 1).toStdString(),
              placeFirst.section('\n', 1).toStdString());   // but for the window's number
    stop(monitor);
    said += monitor.readAll().toStdString();
    EXPECT_EQ(recordedSerial().toStdString(), serial.toStdString()) << said;
    EXPECT_EQ(home.Found("*.ckp"), QStringList{QDir(home.Path()).relativeFilePath(book)});
    EXPECT_EQ(home.Beside(), QStringList()) << said;
}

// A home whose name is no UTF-8 (a byte left by an older system): the monitor
// says which folder it cannot use and ends, in a box and on its standard
// error, having made nothing in the home nor beside it.
TEST(MonitorNonUtf8Home, SaysWhichFolderItCannotUse)
{
    testsupport::NonUtf8Home home;
    EXPECT_EQ(home.RefusedStartFailure(QFileInfo("/proc/self/exe").canonicalPath() + "/monitor", productName()),
              QString());
}
