/*
 * Checks writePacketCapture, which turns a packet's hexadecimal text and its PacketRecord into a
 * pcap file. The tests that look at bytes go through capture(), which writes into memory, and read
 * header fields back at fixed offsets: the file header fills bytes 0 to 23, the record header 24
 * to 39, and the packet starts at 40. The last test writes a real file instead and lets tcpdump
 * read it, so that program must be installed.
 */
#include "commonlib/PacketCapture.h"

#include <QBuffer>
#include <QDataStream>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Does not check the length: assert the file size first, or a short file is read past its end.
quint32 be32(const QByteArray &file, int offset)
{
    return qFromBigEndian<quint32>(file.constData() + offset);
}

QByteArray capture(const QString &hex, const PacketRecord *record, bool *ok = nullptr)
{
    QByteArray file;
    QBuffer buffer(&file);
    // The buffer writes straight into the array, so the bytes are there without closing it.
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    const bool result = writePacketCapture(stream, hex, record);
    if (ok)
        *ok = result;
    return file;
}

// A 28-byte IPv4 packet: UDP from 10.0.0.1:1234 to 10.0.0.2:53, no payload.
const QString udpPacket = QStringLiteral("4500001c00010000401166cd0a0000010a000002"
                                         "04d200350008f1d1");

} // namespace

TEST(PacketCaptureTest, WritesStandardHeaderAndRecord)
{
    PacketRecord record;
    record.zoneValue = 2;
    record.capturedLength = 60;
    record.originalLength = 1500;
    // Local time on purpose: the expected seconds come from this same value, so the test holds in
    // any time zone.
    record.captureTime = QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0, 250));
    bool ok = false;
    const QByteArray file = capture(QString(120, QLatin1Char('a')), &record, &ok);
    ASSERT_TRUE(ok);
    // 24 bytes of file header, 16 of record header and 60 of packet (120 digits, two to a byte).
    ASSERT_EQ(file.size(), 100);
    EXPECT_EQ(be32(file, 0), 0xa1b2c3d4u);
    EXPECT_EQ(qFromBigEndian<quint16>(file.constData() + 4), 2);
    EXPECT_EQ(qFromBigEndian<quint16>(file.constData() + 6), 4);
    EXPECT_EQ(be32(file, 8), 2u);
    EXPECT_EQ(be32(file, 12), 0u);            // sigfigs
    EXPECT_GE(be32(file, 16), 60u);           // snapshot length holds the packet
    EXPECT_EQ(be32(file, 20), 12u);           // raw IP
    EXPECT_EQ(qint64(be32(file, 24)), record.captureTime.toSecsSinceEpoch());
    EXPECT_EQ(be32(file, 28), 250000u);
    EXPECT_EQ(be32(file, 32), 60u);
    EXPECT_EQ(be32(file, 36), 1500u);
    EXPECT_EQ(file.mid(40), QByteArray(60, char(0xaa)));
}

TEST(PacketCaptureTest, CaptureTimeIsWrittenInUtc)
{
    // Paris is two hours ahead of UTC in July, so 12:00 there must be stored as 10:00 UTC.
    const QDateTime local(QDate(2024, 7, 1), QTime(12, 0, 0, 250), QTimeZone("Europe/Paris"));
    PacketRecord record;
    record.captureTime = local;
    const QByteArray file = capture(QString(), &record);
    ASSERT_EQ(file.size(), 40);
    EXPECT_EQ(be32(file, 24), quint32(QDateTime(QDate(2024, 7, 1), QTime(10, 0, 0), Qt::UTC).toSecsSinceEpoch()));
    EXPECT_EQ(be32(file, 28), 250000u);
}

TEST(PacketCaptureTest, RecordLengthFollowsTheBytesWritten)
{
    struct Case {
        const char *hex;
        int captured;
        int original;
        QByteArray bytes;
        quint32 originalWritten;
    };
    // The captured length is the number of bytes decoded, whatever the record announces. The
    // original length stays as announced unless fewer than the bytes written: 2 bytes with 60
    // announced keep 60, but 5 bytes with 3 announced give 5.
    const Case cases[] = {
        {"abc", 60, 60, QByteArray("\xab\x0c", 2), 60},        // last single character
        {"0g1z", 2, 2, QByteArray(2, '\0'), 2},                 // pairs that are not hexadecimal
        {"0102030405", 2, 3, QByteArray("\x01\x02\x03\x04\x05", 5), 5}, // more bytes than announced
        {"", 10, 10, QByteArray(), 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hex);
        PacketRecord record;
        record.capturedLength = c.captured;
        record.originalLength = c.original;
        const QByteArray file = capture(QString::fromLatin1(c.hex), &record);
        ASSERT_EQ(file.size(), 40 + c.bytes.size());
        EXPECT_EQ(be32(file, 32), quint32(c.bytes.size()));
        EXPECT_EQ(be32(file, 36), c.originalWritten);
        EXPECT_GE(be32(file, 16), be32(file, 32));
        EXPECT_EQ(file.mid(40), c.bytes);
    }
}

TEST(PacketCaptureTest, WithoutRecordNothingIsWritten)
{
    // Starts as true, so that false can only come from the call.
    bool ok = true;
    EXPECT_TRUE(capture(udpPacket, nullptr, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(PacketCaptureTest, FailingStreamIsReported)
{
    QBuffer buffer;   // never opened: every write fails
    QDataStream stream(&buffer);
    PacketRecord record;
    EXPECT_FALSE(writePacketCapture(stream, udpPacket, &record));
}

TEST(PacketCaptureTest, PacketAnalyzerReadsTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("packet.pcap"));
    {
        // The inner scope closes the file, which flushes it before tcpdump opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream stream(&file);
        PacketRecord record;
        record.zoneValue = 2;
        // The 56 digits make 28 bytes, the same as the total length 0x1c in the packet's IP
        // header.
        record.capturedLength = 28;
        record.originalLength = 28;
        record.captureTime = QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0, 250), Qt::UTC);
        ASSERT_TRUE(writePacketCapture(stream, udpPacket, &record));
    }
    QProcess tcpdump;
    // Numeric addresses and ports (-nn) and plain epoch seconds (-tt) keep the output free of the
    // machine's name lookup and time zone.
    tcpdump.start(QStringLiteral("tcpdump"), {QStringLiteral("-nn"), QStringLiteral("-tt"), QStringLiteral("-r"), path});
    // Also false when tcpdump cannot be started; errorString() then tells why.
    ASSERT_TRUE(tcpdump.waitForFinished(30000)) << tcpdump.errorString().toStdString();
    const QString out = QString::fromLocal8Bit(tcpdump.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(tcpdump.readAllStandardError());
    EXPECT_EQ(tcpdump.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("1709640000.250000 IP 10.0.0.1.1234 > 10.0.0.2.53"))) << out.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("truncated"))) << err.toStdString();
}
