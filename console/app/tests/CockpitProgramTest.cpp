// The program as a user starts it: its refusal to start without the
// certificate authority beside it, and its help.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CockpitProgram, StopsWithoutTheCertificateAuthority)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("cockpit");
    ASSERT_TRUE(QFile::copy(COCKPIT_PROGRAM, copy));
    QProcess process;
    process.start(copy, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError().trimmed(), "File not found: " + dir.filePath("tavrik.ca").toUtf8());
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

} // namespace
