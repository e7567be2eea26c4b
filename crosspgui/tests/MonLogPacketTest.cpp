/*
 * Checks how the packet of an alarm line becomes a capture file and is handed to the configured
 * analyser. The analyser is a link to a program that records its arguments, so a test can follow
 * the path from MonLog through openPacketInAnalyser() to the started process and then read the
 * file it was given. boxOf() runs the operation and returns the text of any box shown; started()
 * gives the recorded arguments. The environment variable and the MonitorConfig singleton are
 * process-wide, so TearDown() drops both.
 */
#include "commonlib/PacketCapture.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/data/PacketAnalyser.h"
#include "crosspgui/kinds/system/MonLog.h"
#include "crosspgui/tests/LaunchRecord.h"
#include "crosspgui/tests/ModalHelper.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An ICMP echo request from 10.0.0.1 to 10.0.0.2, as an alarm line dumps it.
const char* const Dump = "450000540000400040012660"
                         "0a0000010a000002"
                         "0800f7ff00000000";

// The length is that of the whole packet, while the line holds only its first 28 bytes: 20 of IP
// header and 8 of ICMP, written as 56 hex digits. The default of 84 agrees with the length field
// 0054 in the dumped IP header.
MonLog alarm(int category = LogAlarm, int length = 84)
{
    return MonLog(QStringLiteral("id=firewall time=\"2024-05-01 10:00:00\" tz=+0000 pri=1 rank=1 "
                                 "pktlen=%1 pktdumplen=28 pktdump=%2")
                      .arg(length)
                      .arg(QLatin1String(Dump)),
                  category);
}

// The analyser is the recorder of the arguments it was started with.
class MonLogPacketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        tool = folder.filePath("analyser");
        ASSERT_TRUE(QFile::link(LAUNCH_RECORDER_PROGRAM, tool));
        record = folder.filePath("record");
        // The started process inherits the environment, which is how the recorder learns where to
        // write.
        qputenv("LAUNCH_RECORD_FILE", record.toLocal8Bit());
        setTool(tool, "-r $PACKET_FILE$ -n");
    }
    void TearDown() override
    {
        qunsetenv("LAUNCH_RECORD_FILE");
        MonitorConfig::destroyInstance();
    }
    static void setTool(const QString& path, const QString& parameters)
    {
        GeneralSettings* settings = MonitorConfig::instance()->generalSettings();
        // An empty path stands for "no tool configured" and is stored as an empty list, not as a
        // list with one empty string.
        settings->setToolsPath(path.isEmpty() ? QStringList() : QStringList {path});
        settings->setToolsParameters({parameters});
    }
    // The arguments the analyser was started with; empty when it was not.
    QStringList started() const { return launchRecord(record, 5000); }
    // The text of the box the operation shows; empty when it shows none.
    static QString boxOf(const MonLog& entry)
    {
        QString text;
        // When no box appears, the helper is destroyed without having acted and the text stays
        // empty.
        WhenModalShown box([&](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), "Packet analyzer tool");
            if (auto* message = qobject_cast<QMessageBox*>(modal))
                text = message->text();
            // Ends the box's event loop, so that the operation can return.
            modal->close();
        });
        PacketRecord header;
        // An entry without a usable packet is passed on with a null header, which the operation
        // has to report as a failure.
        const bool carriesPacket = entry.packetHeader(header);
        openPacketInAnalyser(nullptr, entry.packetDump(), carriesPacket ? &header : nullptr);
        return text;
    }

    QTemporaryDir folder;
    QString tool;
    QString record;
};

} // namespace

TEST_F(MonLogPacketTest, WritesACaptureAndStartsTheAnalyserOnIt)
{
    EXPECT_TRUE(boxOf(alarm()).isEmpty());
    const QStringList arguments = started();
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments.at(0), "arg:-r");
    EXPECT_EQ(arguments.at(2), "arg:-n");
    // Each recorded argument starts with "arg:", so dropping four characters leaves the path.
    const QString path = arguments.at(1).mid(4);
    // A file of its own, in a folder only this user may read.
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("npd"));
    // The inner call yields the file's folder, so it is the folder's permissions that are tested.
    EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDataStream in(&file);
    in.setByteOrder(QDataStream::BigEndian);
    // All header fields are read, also those not compared, to bring the stream to the packet's
    // data: 24 bytes of file header, then 16 of record header.
    quint32 magic = 0, zone = 0, accuracy = 0, snap = 0, link = 0, seconds = 0, micros = 0, captured = 0, length = 0;
    quint16 major = 0, minor = 0;
    in >> magic >> major >> minor >> zone >> accuracy >> snap >> link >> seconds >> micros >> captured >> length;
    EXPECT_EQ(magic, 0xa1b2c3d4u);
    EXPECT_EQ(link, 12u);
    EXPECT_EQ(captured, 28u);
    EXPECT_EQ(length, 84u);
    // The line gives 10:00 with tz=+0000, hence UTC here.
    EXPECT_EQ(seconds, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC).toSecsSinceEpoch());
    // The rest of the file must be exactly the dumped bytes, with nothing after them.
    EXPECT_EQ(file.readAll(), QByteArray::fromHex(Dump));

    // The capture reader of the system accepts it.
    QProcess reader;
    reader.start("tcpdump", {"-n", "-r", path});
    // Also fails when tcpdump cannot be started, so the test needs it installed.
    ASSERT_TRUE(reader.waitForFinished(10000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    EXPECT_TRUE(reader.readAllStandardOutput().contains("10.0.0.1 > 10.0.0.2: ICMP echo request"));
}

TEST_F(MonLogPacketTest, WithoutPlaceholderThePathIsTheOnlyArgument)
{
    // Without the placeholder the configured parameters are not passed at all: "-k" must not show
    // up.
    setTool(tool, "-k");
    EXPECT_TRUE(boxOf(alarm()).isEmpty());
    const QStringList arguments = started();
    ASSERT_EQ(arguments.size(), 1);
    EXPECT_TRUE(QFile::exists(arguments.at(0).mid(4)));
}

TEST_F(MonLogPacketTest, EachFailureSaysWhy)
{
    const QString setIt = "\rSet it in \"Application Settings\">\"External Tools\".";
    struct Case {
        const char* name;
        QString tool;
        MonLog entry;
        QString text;
    };
    // The first three cases fail on the tool's path. Code 2 means there is no packet to write,
    // because its length is 0 or the line is not an alarm; code 4 means the tool exists but cannot
    // be started.
    const Case cases[] = {
        {"no tool", QString(), alarm(), "Packet analyzer tool not defined." + setIt},
        {"missing tool", folder.filePath("none"), alarm(), "Packet analyzer tool not found." + setIt},
        {"a folder", folder.path(), alarm(), "Packet analyzer tool not found." + setIt},
        {"no packet", tool, alarm(LogAlarm, 0), "Packet analyzer tool execution failed(2)"},
        {"a log line", tool, alarm(LogWeb), "Packet analyzer tool execution failed(2)"},
        {"not runnable", folder.filePath("plain"), alarm(), "Packet analyzer tool execution failed(4)"},
    };
    // Created without execute permission, so "plain" is found but not runnable. The table above
    // holds only its path, so it is enough to create it before the loop.
    QFile plain(folder.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTool(c.tool, "-r $packet_file$");
        EXPECT_EQ(boxOf(c.entry), c.text);
    }
    // One check covers all cases: none of them may have started the recorder.
    EXPECT_FALSE(QFile::exists(record));
}

TEST_F(MonLogPacketTest, AFileThatCannotBeCreatedIsReported)
{
    // The first packet shows where this run's files go.
    EXPECT_TRUE(boxOf(alarm()).isEmpty());
    const QStringList arguments = started();
    ASSERT_EQ(arguments.size(), 3);
    const QString packets = QFileInfo(arguments.at(1).mid(4)).path();
    // Removed so that the last check speaks of the second attempt alone.
    QFile::remove(record);

    // A plain file stands where the folder was: no file can be made there,
    // whoever the user is.
    const QString aside = packets + "-aside";
    ASSERT_TRUE(QDir().rename(packets, aside));
    QFile blocker(packets);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString text = boxOf(alarm());
    // The folder is put back before the text is compared, so a wrong text does not leave the
    // blocker in its place.
    ASSERT_TRUE(QFile::remove(packets));
    ASSERT_TRUE(QDir().rename(aside, packets));
    EXPECT_EQ(text, "Packet analyzer tool execution failed(1)");
    EXPECT_FALSE(QFile::exists(record));
}
