/*
 * Writes real trace files under the user's data folder and reads them back byte for byte. Lines
 * are appended, so each test empties the file before it starts.
 */
#include "logdesk/data/LogdeskTrace.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "tests/support/ScopedVariable.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The trace file on the disk.
QString TraceDiskPath()
{
    return PathToQString(TraceFilePath());
}

QString TraceText()
{
    // Opened without QIODevice::Text, so the line ends stay visible as \r\n. A file that cannot be
    // opened gives the same empty text as an empty file.
    QFile file(TraceDiskPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

TEST(LogdeskTrace, LinesAreAppendedToTheUsersOwnTraceFile)
{
    // The user's folder has an accented name (UTF-8 on the disk).
    const TScopedVariable home("XDG_DATA_HOME", qgetenv("HOME").toStdString() + "/donn\xc3\xa9" "es");
    ASSERT_TRUE(EmptyTraceFile());
    EXPECT_EQ(TraceFilePath(), GetUserAppDataPath("") / "log/logdesk_data_tests.tra");
    // The literal is cut after \xa9 because a hexadecimal escape runs on through every hexadecimal
    // digit, and the e that follows is one.
    EXPECT_NE(TraceFilePath().Bytes().find("/donn\xc3\xa9" "es/"), std::string::npos);
    EXPECT_TRUE(AppendTraceLine("first"));
    EXPECT_TRUE(AppendTraceLine("second"));
    EXPECT_EQ(TraceText(), "first\r\nsecond\r\n");
    // In Qt's permission bits 0x0070 is the group and 0x0007 the others.
    EXPECT_EQ(QFileInfo(TraceDiskPath()).permissions() & 0x0077, 0); // nobody else's
    EXPECT_TRUE(EmptyTraceFile());
    EXPECT_FALSE(QFileInfo::exists(TraceDiskPath()));
}

TEST(LogdeskTrace, WindowLinesAreStampedAndWrittenOnlyWhileTracingIsOn)
{
    ASSERT_TRUE(EmptyTraceFile());
    TLogdeskConfiguration configuration;
    configuration.Write(TLogdeskFlag::TraceActived, false);
    TraceWhenActive(configuration, "not written");
    configuration.Write(TLogdeskFlag::TraceActived, true);
    TraceWhenActive(configuration, "written");
    configuration.Write(TLogdeskFlag::TraceActived, false);
    // Anchored at both ends, the pattern admits one line only, so "not written" cannot stand
    // before it.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3} written\r\n$")
                    .match(TraceText())
                    .hasMatch())
        << TraceText().toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(QString::fromStdString(TraceDateTime()))
                    .hasMatch());
    EmptyTraceFile();
}
