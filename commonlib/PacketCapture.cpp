#include "commonlib/PacketCapture.h"

#include <QByteArray>
#include <QDataStream>

#include <algorithm>

namespace {

constexpr quint32 pcapMagic = 0xa1b2c3d4;
constexpr quint16 pcapMajor = 2;
constexpr quint16 pcapMinor = 4;
constexpr quint32 linkTypeRawIp = 12;
constexpr quint32 minimumSnapLength = 65535;

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Two characters make one byte; a pair that is not hexadecimal gives 0 and a
// last single character gives a byte of its own.
QByteArray bytesOfHexText(const QString &hexText)
{
    QByteArray bytes;
    bytes.reserve((hexText.size() + 1) / 2);
    for (qsizetype i = 0; i < hexText.size(); i += 2) {
        int value = hexDigit(hexText.at(i));
        if (i + 1 < hexText.size()) {
            const int low = hexDigit(hexText.at(i + 1));
            value = (value < 0 || low < 0) ? 0 : value * 16 + low;
        } else if (value < 0) {
            value = 0;
        }
        bytes.append(char(value));
    }
    return bytes;
}

} // namespace

bool writePacketCapture(QDataStream &stream, const QString &hexText, const PacketRecord *record)
{
    if (!record)
        return false;

    const QByteArray bytes = bytesOfHexText(hexText);
    const quint32 written = quint32(bytes.size());
    // The record header tells the bytes that follow it; the file's snapshot
    // length and the original length may never be below them.
    const quint32 snapLength = std::max({minimumSnapLength, written, quint32(std::max(record->capturedLength, 0))});
    const quint32 originalLength = std::max(written, quint32(std::max(record->originalLength, 0)));
    const qint64 msecs = record->captureTime.toMSecsSinceEpoch();

    stream.setByteOrder(QDataStream::BigEndian);
    stream << pcapMagic << pcapMajor << pcapMinor
           << qint32(record->zoneValue)
           << quint32(0) // timestamp accuracy
           << snapLength << linkTypeRawIp;
    stream << quint32(msecs / 1000) << quint32((msecs % 1000) * 1000)
           << written << originalLength;
    if (stream.writeRawData(bytes.constData(), int(bytes.size())) != bytes.size())
        return false;
    return stream.status() == QDataStream::Ok;
}
