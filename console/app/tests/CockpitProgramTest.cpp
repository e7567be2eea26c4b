// The program as a user starts it: its refusal to start without the
// certificate authority beside it, its help, its core modules, and manager
// mode connecting to an emulated appliance.

#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CockpitProgram, StopsWithoutAReadableCertificateAuthority)
{
    struct Case {
        const char* what;
        const char* bytes;   // none: no file
        const char* message;   // before the path
        const char* after;     // after the path
    };
    const Case cases[] = {
        {"missing", nullptr, "File not found: ", ""},
        {"empty", "", "The security library refused ", ": it holds no certificate it can read"},
        {"garbage", "\x01\x02 not a certificate", "The security library refused ",
         ": it holds no certificate it can read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString copy = dir.filePath("cockpit");
        ASSERT_TRUE(QFile::copy(COCKPIT_PROGRAM, copy));
        if (c.bytes != nullptr) {
            QFile authority(dir.filePath("tavrik.ca"));
            ASSERT_TRUE(authority.open(QIODevice::WriteOnly));
            authority.write(c.bytes);
        }
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(copy, {});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_NE(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardError().trimmed(),
                  c.message + dir.filePath("tavrik.ca").toUtf8() + c.after);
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
    appliance::Config config;
    config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
    config.commandVersion = 7;
    config.workFolder = dir.filePath("appliance").toStdString();   // its tavrik.ca lies there
    config.port = 1300;   // the administration port; the test runs in a network of its own
    QDir().mkpath(dir.filePath("appliance"));
    appliance::ApplianceEmulator emulator(config);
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
        settings.beginGroup("Trust");
        settings.setValue("CaSha1", QString::fromStdString(emulator.ca().caSha1()));
        settings.setValue("RootNameHash", QString::number(emulator.ca().rootNameHash(), 16).rightJustified(8, QChar(0x30)));
        settings.setValue("SignerCn", appliance::TestCa::signerCn());
        settings.setValue("SignerOu", appliance::TestCa::signerOu());
    }
    // The book already knows the appliance, so its serial is not asked about.
    const std::string book = dir.filePath("Manager.ckp").toStdString();
    {
        TProject project;
        auto client = std::make_unique<TClient>("lab");
        client->SetAddress(emulator.address());
        client->SetSerial(config.serial);
        project.AddClient(std::move(client));
        ASSERT_TRUE(project.Save(book, std::string()));
    }

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    process.setProcessEnvironment(environment);
    process.start(program, {"-MANAGER", "-B", QString::fromStdString(book), "-A",
                            QString::fromStdString(emulator.address()), "-L", "admin", "-P", "-"});
    ASSERT_TRUE(process.waitForStarted());
    process.write("admin\n");   // the password on standard input
    process.closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    auto readProperties = [&emulator] {
        for (const appliance::ReceivedCommand& command : emulator.commands())
            if (command.line.rfind("SYSTEM PROPERTY", 0) == 0)
                return true;
        return false;
    };
    while (timer.elapsed() < 30000 && !readProperties() && process.state() != QProcess::NotRunning)
        process.waitForFinished(200);
    const bool connected = readProperties();
    process.kill();
    process.waitForFinished(5000);
    std::string received;
    for (const appliance::ReceivedCommand& command : emulator.commands())
        received += command.masked + "\n";
    EXPECT_TRUE(connected) << received << process.readAllStandardError().replace("This plugin does not support setting window opacity\n", "").toStdString();
    for (const appliance::ReceivedCommand& command : emulator.commands())
        EXPECT_EQ(command.line.find("admin admin"), std::string::npos);   // the password never in clear
}

} // namespace
