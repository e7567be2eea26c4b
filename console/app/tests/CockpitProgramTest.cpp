// The program as a user starts it: its refusal to start without the
// certificate authority beside it, and its help.

#include <QFile>
#include <QProcess>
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

} // namespace
