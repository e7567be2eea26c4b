/*
 * Takes the packet out of a log line's text and saves it as a capture file. The lengths and the
 * time are read from the same line, and QSaveFile replaces the target only on commit, so a failure
 * on the way leaves an existing file as it was.
 */
#include "logdesk/data/LogPacket.h"

#include "commonlib/AnsiText.h"
#include "commonlib/PacketCapture.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogLine.h"

#include <QDataStream>
#include <QSaveFile>


namespace {

// A missing, negative or larger than 16777215 value yields the fallback.
int NumberOf(std::string_view line, std::string_view key, int fallback)
{
    const std::optional<long long> value = LogInteger(LogLineValue(line, key));
    return value && *value >= 0 && *value <= 0xFFFFFF ? static_cast<int>(*value) : fallback;
}

} // namespace

bool WriteLogLinePacket(std::string_view line, const QString& fileName, std::string& error)
{
    const QString dump = QString::fromLatin1(LogLineValue(line, "pktdump"));
    if (dump.isEmpty()) {
        error = "The line holds no packet";
        return false;
    }
    PacketRecord record;
    // Two hexadecimal digits make a byte, rounded up: 121 digits count as 61 bytes.
    record.capturedLength = NumberOf(line, "pktdumplen", static_cast<int>((dump.size() + 1) / 2));
    record.originalLength = NumberOf(line, "pktlen", record.capturedLength);
    // The line's time is the appliance's clock at its offset "tz" (±hhmm): the capture holds the instant.
    record.captureTime = ParseLogTime(LogLineValue(line, "time"));
    // The offset is subtracted: 14:00 at +0200 becomes 12:00.
    if (const std::optional<long long> zone = LogInteger(LogLineValue(line, "tz")); zone && record.captureTime.isValid())
        record.captureTime = record.captureTime.addSecs(-60 * TimeZoneToMinutes(int(*zone)));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringToAnsi(file.errorString());
        return false;
    }
    QDataStream stream(&file);
    if (!writePacketCapture(stream, dump, &record) || !file.commit()) {
        error = file.errorString().isEmpty() ? "The packet cannot be written" : QStringToAnsi(file.errorString());
        return false;
    }
    return true;
}
