/*
 * Reads one line of space-separated key=value pairs into a connection record and derives its
 * average rates. The base class takes its keys from the same parsed line before the fields here
 * are filled. Both rates go through the setters, which MonConnections also calls later with the
 * rates of descendants added, so the text of the summed rate follows either source.
 */
#include "crosspgui/kinds/traffic/MonConnection.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/KeyValueLine.h"

namespace {

qint64 longOf(const KeyValueLine& line, const QString& key)
{
    // Text that is not a whole 64-bit number, empty text included, counts as 0.
    bool ok = false;
    const qint64 value = line.getString(key).toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

MonConnection::MonConnection(const QString& line)
{
    decode(line);
}

void MonConnection::decode(const QString& text)
{
    const KeyValueLine line(text, QStringLiteral(" "), QStringLiteral("="));
    MonSrcDst::decode(line);
    time = line.getDateTime(QStringLiteral("time"));
    id = line.getLong(QStringLiteral("id"), 0);
    parentId = line.getLong(QStringLiteral("parentid"), 0);
    protocol = line.getString(QStringLiteral("proto"));
    sent = longOf(line, QStringLiteral("sent"));
    received = longOf(line, QStringLiteral("rcvd"));
    duration = line.getLong(QStringLiteral("duration"), 0);
    operation = line.getString(QStringLiteral("op"));
    argument = line.getString(QStringLiteral("arg"));
    sourceInterface = line.getString(QStringLiteral("srcif"));
    destinationInterface = line.getString(QStringLiteral("dstif"));
    // Both rates are zeroed before either setter runs, because each setter formats the sum of the
    // two and would otherwise include a rate from an earlier decode.
    receivedRate = 0;
    sentRate = 0;
    // The division is done in whole bytes before the factor 8: 1000 bytes in 3 seconds give 333 *
    // 8 = 2664, and 5 bytes in 10 seconds give 0.
    if (duration > 0) {
        if (received > 0)
            setReceivedRate(received / duration * 8);
        if (sent > 0)
            setSentRate(sent / duration * 8);
    }
    routerId = line.getInt(QStringLiteral("rtid"), 0);
    routerName = line.getString(QStringLiteral("rtidname"));
    const int level = line.getInt(QStringLiteral("slotlevel"), 0);
    slotLevel = level >= 0 && level <= 5 ? level : -1;
    ruleId = line.getInt(QStringLiteral("ruleid"), 0);
    state = line.getString(QStringLiteral("state"));
}

void MonConnection::setReceivedRate(qint64 bitsPerSecond)
{
    receivedRate = bitsPerSecond;
    if (bitsPerSecond > 0)
        totalRateText = QStringLiteral("%1/s").arg(formatBits(quint64(totalRate())));
}

void MonConnection::setSentRate(qint64 bitsPerSecond)
{
    sentRate = bitsPerSecond;
    if (bitsPerSecond > 0)
        totalRateText = QStringLiteral("%1/s").arg(formatBits(quint64(totalRate())));
}
