// The program as a user starts it: its refusal to start without a
// certificate authority it can read, its help, its core modules, and manager
// mode connecting to an emulated appliance.

#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/views/CockpitStart.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "compo/ZelMessageDlg.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/TestCa.h"
#include "tests/support/ForeignHome.h"
#include "tests/support/NonUtf8Home.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/SettingsTrust.h"
#include "tests/support/VirtualDisplay.h"

#include "commonlib/AnsiText.h"
#include "commonlib/DataFolders.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/SystemErrorText.h"
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

namespace {

using testsupport::StandardErrorUntil;

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a start of the console in this test program said, its boxes answered
// with OK: its exit code, the texts of its boxes and its standard error; ran:
// whether its main window came to run.
struct TStartSaid {
    int exitCode = 0;
    bool ran = false;
    std::vector<std::string> boxes;
    std::string error;
};

// The start on the certificate authority in that folder.
TStartSaid StartAnsweringBoxes(const QString& authorityFolder)
{
    TStartSaid said;
    ModalScript answers({[&said](QWidget* window) {
        auto* box = dynamic_cast<TForZelMessageDlg*>(window);
        said.boxes.push_back(box ? box->LabMessage->toPlainText().toStdString() : "not a box: " + BoxText(window));
        static_cast<QDialog*>(window)->accept();
    }});
    TCockpitStart start;
    start.AuthorityFolder = QStringToPath(authorityFolder);
    start.Run = [&said](TforMain&) {
        said.ran = true;
        return 0;
    };
    testing::internal::CaptureStderr();
    said.exitCode = StartCockpit(start);
    said.error = testing::internal::GetCapturedStderr();
    return said;
}

// An appliance of command version 7 working in dir's "appliance" folder (its
// tavrik.ca lies there; the disk's name), on the administration port of an
// address of this test program's own: other test programs listen beside it
// on the same loopback.
appliance::Config ApplianceIn(const QTemporaryDir& dir)
{
    appliance::Config config;
    config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
    config.commandVersion = 7;
    config.workFolder = dir.filePath("appliance").toStdString();
    config.address = appliance::ApplianceFarm::address(1);
    config.port = 1300;
    QDir().mkpath(dir.filePath("appliance"));
    return config;
}

// The program's start beside a certificate authority that the security
// library refuses: it ends before any window, its message in a box and on
// the standard error.
TEST(CockpitProgram, StopsWithoutAReadableCertificateAuthority)
{
    DialogTestApp();
    const QByteArray authority = Read(COCKPIT_AUTHORITY);
    const QByteArray key = Read(COCKPIT_AUTHORITY_KEY);
    ASSERT_TRUE(authority.startsWith("-----BEGIN CERTIFICATE-----"));
    ASSERT_TRUE(key.contains("PRIVATE KEY-----"));
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes;   // none: no file
        const char* message;   // before the path
        const char* after;     // after the path
    };
    const char* unreadable = ": it holds no certificate it can read";
    const Case cases[] = {
        {"missing", std::nullopt, "File not found: ", ""},
        {"empty", QByteArray(), "The security library refused ", unreadable},
        {"garbage", QByteArray("\x01\x02 not a certificate"), "The security library refused ", unreadable},
        {"cut off", authority.left(authority.size() / 2), "The security library refused ", unreadable},
        {"a private key", key, "The security library refused ", unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("tavrik.ca");
        if (c.bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        // The box names the path whole, as the disk does (the tests' home holds letters the 8-bit page lacks).
        const std::string expected = (AnsiToQString(c.message) + path + AnsiToQString(c.after)
                                      + "\n\nPut your appliances' certificate authority there as "
                                        "tavrik.ca, then start the console again.")
                                         .toStdString();
        const TStartSaid started = StartAnsweringBoxes(dir.path());
        EXPECT_EQ(started.exitCode, 1);
        EXPECT_FALSE(started.ran);
        EXPECT_EQ(started.error, expected + "\n");
        EXPECT_EQ(started.boxes, std::vector<std::string>{expected});

        // The program itself says it on its standard error while its box waits.
        const QString program = dir.filePath("cockpit");
        ASSERT_TRUE(QFile::copy(COCKPIT_PROGRAM, program));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(environment);
        process.start(program, {});
        const QByteArray wanted = QByteArray::fromStdString(expected + "\n");
        const QByteArray said = StandardErrorUntil(process, wanted);
        EXPECT_TRUE(said.contains(wanted)) << said.toStdString();
    }
}

TEST(CockpitProgram, HelpNamesTheSecretsOutsideTheCommandLine)
{
    QProcess process;
    process.start(COCKPIT_PROGRAM, {"--help"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray text = process.readAllStandardOutput();
    EXPECT_TRUE(text.contains("TAVRIK_COCKPIT_PASSWORD")) << text.toStdString();
    EXPECT_TRUE(text.contains("-lang")) << text.toStdString();
}

// The program copied into a folder with the development authority and the named plug-ins,
// started offscreen until its output holds every wanted line (or 20 s passed), then ended.
QByteArray RunUntil(const QStringList& plugins, const QStringList& arguments, const QList<QByteArray>& wanted)
{
    QTemporaryDir dir;
    QFile::copy(COCKPIT_PROGRAM, dir.filePath("cockpit"));
    QFile::copy(COCKPIT_AUTHORITY, dir.filePath("tavrik.ca"));
    for (const QString& plugin : plugins)
        QFile::copy(FAKE_MODULE, dir.filePath(plugin));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    process.setProcessEnvironment(environment);
    process.start(dir.filePath("cockpit"), arguments);
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    auto seen = [&output, &wanted] {
        for (const QByteArray& line : wanted)
            if (!output.contains(line))
                return false;
        return true;
    };
    while (timer.elapsed() < 20000 && !seen() && process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(200);
        output += process.readAllStandardOutput();
    }
    process.kill();
    process.waitForFinished(5000);
    return output + process.readAllStandardOutput();
}

TEST(CockpitProgram, TheCoreModulesGetTheirFlags)
{
    const QByteArray global = RunUntil({"systemmod.so", "hamod.so"}, {"-global"},
                                       {"systemmod.so InitModule", "hamod.so InitModule"});
    EXPECT_EQ(global.count("systemmod.so InitModule"), 1) << global.toStdString();
    EXPECT_EQ(global.count("hamod.so InitModule"), 1) << global.toStdString();
    EXPECT_TRUE(global.contains("flags=11")) << global.toStdString();   // the console, global mode
    const QByteArray manager = RunUntil({"systemmod.so"}, {"-manager"}, {"systemmod.so InitModule"});
    EXPECT_TRUE(manager.contains("flags=10")) << manager.toStdString();
    EXPECT_FALSE(manager.contains("hamod.so")) << manager.toStdString();   // missing: logged, the start goes on
}

TEST(CockpitProgram, ManagerModeConnectsWithTheLoginOfTheCommandLine)
{
    QTemporaryDir dir;
    appliance::ApplianceEmulator emulator(ApplianceIn(dir));
    std::string error;
    ASSERT_TRUE(emulator.start(&error)) << error;

    // The program beside the appliance's authority and the protocol managers.
    const QString program = dir.filePath("cockpit");
    ASSERT_TRUE(QFile::copy(COCKPIT_PROGRAM, program));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(emulator.ca().caPath()), dir.filePath("tavrik.ca")));
    for (const char* plugin : {"protomgr1.so", "protomgr2.so", "protomgr3.so", "protomgr4.so"})
        ASSERT_TRUE(QFile::link(QFileInfo(COCKPIT_PROGRAM).dir().filePath(plugin), dir.filePath(plugin)));
    {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik");
        WriteTrustValues(settings, emulator.ca());
    }
    // The book already knows the appliance, so its serial is not asked about: the
    // book named on the command line, or without one the book the suite's programs share.
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "-B book" : "the shared book");
        const TPath book = named ? QStringToPath(dir.filePath("Manager.ckp")) : DefaultProjectFileName();
        {
            TProject project;
            auto client = std::make_unique<TClient>("lab");
            client->SetAddress(emulator.address());
            client->SetSerial(emulator.config().serial);
            project.AddClient(std::move(client));
            ASSERT_TRUE(project.Save(book, std::string()));
        }
        const size_t before = emulator.commandCount();   // the commands of this run follow
        QStringList arguments{"-MANAGER", "-A", AnsiToQString(emulator.address()), "-L", "admin", "-P", "-"};
        if (named)
            arguments << "-B" << PathToQString(book);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted());
        process.write("admin\n");   // the password on standard input
        process.closeWriteChannel();
        QElapsedTimer timer;
        timer.start();
        auto readProperties = [&emulator, before] {
            const std::vector<appliance::ReceivedCommand> commands = emulator.commands();
            return std::any_of(commands.begin() + long(before), commands.end(), [](const auto& command) {
                return command.line.rfind("SYSTEM PROPERTY", 0) == 0;
            });
        };
        while (timer.elapsed() < 30000 && !readProperties() && process.state() != QProcess::NotRunning)
            process.waitForFinished(200);
        const bool connected = readProperties();
        process.kill();
        process.waitForFinished(5000);
        if (!named)
            QFile::remove(PathToQString(book));
        std::string received;
        for (const appliance::ReceivedCommand& command : emulator.commands())
            received += command.masked + "\n";
        EXPECT_TRUE(connected) << received << process.readAllStandardError().replace("This plugin does not support setting window opacity\n", "").toStdString();
        for (const appliance::ReceivedCommand& command : emulator.commands())
            EXPECT_EQ(command.line.find("admin admin"), std::string::npos);   // the password never in clear
    }
}

// A user whose home is named in letters that Windows-1252 lacks starts the
// console: it runs, its settings and its debug log (switched on by the flag
// file) are in the home. Started again in manager mode on an appliance that
// its book in the home knows without a serial, it asks about the serial and
// records the one the user accepts in that book. Nothing stands beside the
// home.
TEST(CockpitProgram, KeepsItsSettingsDebugLogAndBookInAHomeNamedOutsideTheCodePage)
{
    testsupport::ForeignHome home;
    ASSERT_TRUE(home.PutFlagFile("cockpit"));
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(COCKPIT_PROGRAM, dir.filePath("cockpit")));
    ASSERT_TRUE(QFile::copy(COCKPIT_AUTHORITY, dir.filePath("tavrik.ca")));
    QProcessEnvironment environment = home.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(dir.filePath("cockpit"), {"-manager"});
    ASSERT_TRUE(process.waitForStarted(10000));
    const QString settings = home.Path() + "/.config/Tavrik/Tavrik.conf";
    const QString log = home.DataFolder("cockpit") + "log/cockpit.log";
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000 && process.state() == QProcess::Running
           && !(QFile::exists(settings) && QFileInfo(log).size() > 0))
        process.waitForFinished(200);
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(5000);
    const std::string said = process.readAll().toStdString();
    EXPECT_TRUE(running) << said;
    EXPECT_TRUE(QFile::exists(settings)) << said;
    EXPECT_GT(QFileInfo(log).size(), 0) << said;
    EXPECT_EQ(home.Found("cockpit.log"), QStringList{QDir(home.Path()).relativeFilePath(log)});

    // The appliance, its authority beside the program and its trust values in the settings.
    appliance::ApplianceEmulator emulator(ApplianceIn(dir));
    const std::string serial = emulator.config().serial;
    std::string error;
    ASSERT_TRUE(emulator.start(&error)) << error;
    ASSERT_TRUE(QFile::remove(dir.filePath("tavrik.ca")));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(emulator.ca().caPath()), dir.filePath("tavrik.ca")));
    for (const char* plugin : {"protomgr1.so", "protomgr2.so", "protomgr3.so", "protomgr4.so"})
        ASSERT_TRUE(QFile::link(QFileInfo(COCKPIT_PROGRAM).dir().filePath(plugin), dir.filePath(plugin)));
    {
        QSettings trust(settings, QSettings::IniFormat);
        WriteTrustValues(trust, emulator.ca());
    }
    // The book the suite's programs share, where the console takes it in this home.
    const QString book = QStringLiteral("%1/.local/share/Tavrik/Helm/%2/AddrBook.ckp")
                             .arg(home.Path(), QLatin1String(kSuiteLevelVersion.data(), qsizetype(kSuiteLevelVersion.size())));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(book).path()));
    {
        TProject project;
        auto client = std::make_unique<TClient>("lab");
        client->SetAddress(emulator.address());
        project.AddClient(std::move(client));
        ASSERT_TRUE(project.Save(QStringToPath(book), std::string()));
    }
    const auto recordedSerial = [&book, &emulator] {
        TProject project;
        if (project.Load(QStringToPath(book), std::string()) != psLoaded)
            return std::string();
        const TClient* client = project.Clients().FindByAddress(emulator.address(), true);
        return client ? client->GetSerial() : std::string();
    };
    ASSERT_EQ(recordedSerial(), "");

    VirtualDisplay display;
    ASSERT_FALSE(display.name.isEmpty()) << "Xvfb (scripts/packages.txt) did not start";
    QProcess manager;
    manager.setProcessEnvironment(display.environmentOf(home.Environment()));
    manager.setProcessChannelMode(QProcess::MergedChannels);
    manager.start(dir.filePath("cockpit"),
                  {"-MANAGER", "-A", AnsiToQString(emulator.address()), "-L", "admin", "-P", "-"});
    ASSERT_TRUE(manager.waitForStarted(10000));
    manager.write("admin\n");   // the password on standard input
    manager.closeWriteChannel();
    // The user accepts the serial the console asks about.
    const QString question = "Unknown firewall serial";
    timer.restart();
    while (timer.elapsed() < 60000 && manager.state() == QProcess::Running
           && display.shownWindows(question).isEmpty())
        manager.waitForFinished(200);
    EXPECT_TRUE(display.clickAndType(question, {"alt+y"}, 5, 5)) << display.windowTitles().join(", ").toStdString();
    timer.restart();
    while (timer.elapsed() < 30000 && manager.state() == QProcess::Running && recordedSerial() != serial)
        manager.waitForFinished(200);
    manager.kill();
    manager.waitForFinished(5000);
    const std::string managerSaid = manager.readAll().toStdString();
    EXPECT_EQ(recordedSerial(), serial) << managerSaid;
    EXPECT_EQ(home.Found("*.ckp"), QStringList{QDir(home.Path()).relativeFilePath(book)});
    EXPECT_EQ(home.Beside(), QStringList()) << said << managerSaid;
}

// A home where the user's data folder cannot be made (a file stands where a
// folder of its path should be): the console says why, naming that folder, in
// its box and on its standard error, and ends; nothing of it goes into the
// working folder in the data folder's place.
TEST(CockpitProgram, SaysWhyItCannotMakeItsDataFolderAndWritesNothingInTheWorkingFolder)
{
    DialogTestApp();
    QTemporaryDir dir, working;
    ASSERT_TRUE(QFile::copy(COCKPIT_AUTHORITY, dir.filePath("tavrik.ca")));
    QFile standing(dir.filePath("share"));
    ASSERT_TRUE(standing.open(QIODevice::WriteOnly));
    standing.close();
    const QString dataHome = dir.filePath("share/data");
    TScopedVariable variable("XDG_DATA_HOME", QFile::encodeName(dataHome).toStdString());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const std::string expected
        = ("The folder " + dataHome + " cannot be created: " + AnsiToQString(SystemErrorText(ENOTDIR))).toStdString();
    const TStartSaid said = StartAnsweringBoxes(dir.path());
    QDir::setCurrent(before);
    EXPECT_EQ(said.exitCode, 1);
    EXPECT_FALSE(said.ran);
    EXPECT_EQ(said.error, expected + "\n");
    EXPECT_EQ(said.boxes, std::vector<std::string>{expected});
    EXPECT_EQ(QDir(working.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A home whose name is no UTF-8 (a byte left by an older system): the console
// says which folder it cannot use and ends, in a box and on its standard
// error, having made nothing in the home nor beside it.
TEST(CockpitProgram, SaysWhichFolderItCannotUseInAHomeNamedOutsideUtf8)
{
    testsupport::NonUtf8Home home;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(COCKPIT_PROGRAM, dir.filePath("cockpit")));
    ASSERT_TRUE(QFile::copy(COCKPIT_AUTHORITY, dir.filePath("tavrik.ca")));
    EXPECT_EQ(home.RefusedStartFailure(dir.filePath("cockpit"), "the console"), QString());
}

// A project named on the command line in bytes that are no UTF-8 (the byte
// 0xE9 of "caf\xe9" that an older system left): the console says which file it
// cannot use and ends, in a box and on its standard error. It opens neither
// that file nor the one whose name those bytes read as in UTF-8, and makes
// nothing beside them.
TEST(CockpitProgram, SaysWhichFileItCannotUseWhenTheProjectIsNamedOutsideUtf8)
{
    QTemporaryDir dir, projects;
    ASSERT_TRUE(QFile::copy(COCKPIT_PROGRAM, dir.filePath("cockpit")));
    ASSERT_TRUE(QFile::copy(COCKPIT_AUTHORITY, dir.filePath("tavrik.ca")));
    const std::filesystem::path folder(QFile::encodeName(projects.path()).toStdString());
    const std::vector<std::string> names{"caf\xe9.ckp", "caf\xef\xbf\xbd.ckp"};   // the name, and what it reads as
    for (const std::string& name : names)
        std::ofstream(folder / name, std::ios::binary) << "kept as it is";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");   // it is ended while its box waits
    QProcess process;
    process.setProcessEnvironment(environment);
    // An argument takes a name that is no UTF-8 through the shell alone.
    process.start("/bin/sh", {"-c", "exec \"$1\" \"$2/$(printf 'caf\\351.ckp')\"", "sh", dir.filePath("cockpit"),
                              projects.path()});
    ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    // The byte that is no UTF-8 shows as its value.
    const QByteArray wanted = ("The file " + projects.path() + "/caf\\xE9.ckp"
                               + " cannot be used: its name is not valid UTF-8\n\nRename that file in UTF-8, then "
                                 "start the console again.\n")
                                  .toUtf8();
    bool waitsOnItsBox = false;
    const QByteArray said = testsupport::StandardErrorUntil(process, wanted, &waitsOnItsBox);
    EXPECT_TRUE(said.contains(wanted)) << said.toStdString();
    EXPECT_TRUE(waitsOnItsBox);
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found.push_back(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept as it is") << found.back();
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names);
}

} // namespace
