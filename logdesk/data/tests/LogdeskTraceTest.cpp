#include "logdesk/data/LogdeskTrace.h"

#include "commonlib/ZelFile.h"
#include "logdesk/data/LogdeskConfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString TraceText()
{
    QFile file(QString::fromStdString(TraceFilePath()));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

TEST(LogdeskTrace, LinesAreAppendedToTheUsersOwnTraceFile)
{
    ASSERT_TRUE(EmptyTraceFile());
    EXPECT_EQ(TraceFilePath(), GetUserAppDataPath("") + "log/logdesk_data_tests.tra");
    EXPECT_TRUE(AppendTraceLine("first"));
    EXPECT_TRUE(AppendTraceLine("second"));
    EXPECT_EQ(TraceText(), "first\r\nsecond\r\n");
    EXPECT_EQ(QFileInfo(QString::fromStdString(TraceFilePath())).permissions() & 0x0077, 0); // nobody else's
    EXPECT_TRUE(EmptyTraceFile());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(TraceFilePath())));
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
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3} written\r\n$")
                    .match(TraceText())
                    .hasMatch())
        << TraceText().toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(QString::fromStdString(TraceDateTime()))
                    .hasMatch());
    EmptyTraceFile();
}
