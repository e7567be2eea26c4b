/*
 * Checks how the packet dump in an appliance's log line is turned into a capture file, first
 * through WriteLogLinePacket on a bare line, then through the database layer, which picks a loaded
 * row by its line number. The tests write into temporary folders, read the file back as bytes and
 * compare words at fixed offsets of the capture format: a 24-byte file header, a 16-byte record
 * header, then the packet. Failing input is covered as well, where the return value, the error
 * text and the state of the target file matter together.
 */
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogPacket.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// An IPv4 header of 20 bytes, then 4 more, as the appliance dumps it.
const char* const kDump = "4500003c1c4640004006b1e6c0a80001c0a800c70016d431";
// The dump's 48 hex digits are 24 bytes, which pktdumplen has to match, while pktlen=60 is larger
// because the line carries just the start of the packet. The two differ so that a mix-up of the
// record's length fields would show.
const std::string kPacketLine = std::string("id=firewall time=\"2026-12-03 10:00:00\" fw=\"SN-0001\" arg=PCKT "
                                            "pktlen=60 pktdumplen=24 pktdump=") + kDump + " msg=\"packet\"";

// A file that can't be opened reads as empty, so callers check the size or the content before they
// take words from it.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// There is no bounds check: the caller makes sure that at + 4 bytes exist.
quint32 Word(const QByteArray& bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at); // the writer writes big-endian files
}

} // namespace

TEST(LogPacketTest, TheDumpOfALineBecomesOneCaptureRecord)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("packet.dump");
    std::string error;
    ASSERT_TRUE(WriteLogLinePacket(kPacketLine, path, error)) << error;
    const QByteArray file = Read(path);
    // 64 bytes in all. This must stop the test on failure, as the Word calls below read up to
    // offset 40.
    ASSERT_EQ(file.size(), 24 + 16 + 24);
    EXPECT_EQ(Word(file, 0), 0xa1b2c3d4u);
    EXPECT_EQ(Word(file, 20), 12u) << "raw IP packets";
    EXPECT_EQ(Word(file, 24 + 8), 24u) << "captured bytes";
    EXPECT_EQ(Word(file, 24 + 12), 60u) << "length on the wire";
    EXPECT_EQ(file.mid(40).toHex(), QByteArray(kDump));
}

// The line's time is the appliance's clock at its offset "tz"; the capture
// holds the instant, as a packet analyser reads it.
TEST(LogPacketTest, TheRecordsTimeIsTheInstantOfTheLinesTimeAtItsOffset)
{
    struct Case {
        const char* zone;
        const char* utc;
    };
    // The offset is subtracted from the written time: 10:00 at +0100 is 09:00 UTC, and 10:00 at
    // -0530 is 15:30 UTC. The half-hour zone shows that minutes of the offset count and follow its
    // sign.
    const Case cases[] = {
        {"", "2026-12-03T10:00:00Z"},
        {" tz=+0100", "2026-12-03T09:00:00Z"},
        {" tz=-0530", "2026-12-03T15:30:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        QTemporaryDir folder;
        const QString path = folder.filePath("packet.dump");
        std::string error;
        const std::string line = std::string("id=firewall time=\"2026-12-03 10:00:00\"") + c.zone +
                                 " arg=PCKT pktlen=60 pktdumplen=24 pktdump=" + kDump;
        ASSERT_TRUE(WriteLogLinePacket(line, path, error)) << error;
        const QByteArray file = Read(path);
        ASSERT_GE(file.size(), 24 + 16);
        // The record header starts right after the 24-byte file header, and its first word is the
        // time in whole seconds since 1970.
        EXPECT_EQ(QDateTime::fromSecsSinceEpoch(Word(file, 24), Qt::UTC).toString(Qt::ISODate).toStdString(), c.utc);
    }
}

TEST(LogPacketTest, ALineWithoutPacketWritesNothingAndKeepsTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("kept.dump");
    {
        // The inner block closes the file, so its text is on disk before the writer gets the same
        // path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier");
    }
    std::string error;
    EXPECT_FALSE(WriteLogLinePacket("id=firewall arg=PCKT msg=\"no dump\"", path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(path), QByteArray("earlier"));
    // The line does hold a packet here, so the failure comes from the missing folder and not from
    // the text.
    EXPECT_FALSE(WriteLogLinePacket(kPacketLine, folder.filePath("no/such/folder/x.dump"), error));
}

TEST(LogPacketTest, TheDatabaseLayerFindsTheRowByItsLine)
{
    TdmBddFwLogsPgSql layer;
    QDateTime resume;
    ASSERT_EQ(layer.FastLoadInSimpleDataSet(tlAlarm, {"id=firewall msg=\"first\" Packet=x", kPacketLine}, resume), 2);
    EXPECT_EQ(layer.DataSetOf(tlAlarm).Value(0, LogFieldIndex("Packet")), "") << "a link column takes no line value";
    QTemporaryDir folder;
    const QString path = folder.filePath("line2.dump");
    // Line numbers count from 1 and are passed as text: "2" is the row with index 1, the packet
    // line.
    EXPECT_TRUE(layer.SavePacketToFile(tlAlarm, "2", path)) << layer.LastError();
    EXPECT_EQ(Read(path).mid(40).toHex(), QByteArray(kDump));
    EXPECT_FALSE(layer.SavePacketToFile(tlAlarm, "1", folder.filePath("line1.dump")));
    EXPECT_FALSE(layer.SavePacketToFile(tlAlarm, "9", folder.filePath("line9.dump")));
    EXPECT_EQ(layer.LastError(), "No line 9");
    EXPECT_FALSE(QFile::exists(folder.filePath("line1.dump")));
}
