/*
 * Reads one queue line into a record: plain counters by key, throughputs as pairs, and a colour
 * that is valid after every decode. The constructor passes its line to decode, which sets every
 * field, so decoding again leaves nothing of the earlier line.
 */
#include "crosspgui/kinds/traffic/MonQid.h"

#include "crosspgui/common/KeyValueLine.h"

#include <QStringList>

namespace {

// "first,second"; fewer than two parts give 0 and 0, an unreadable part 0.
void readPair(const QString& text, quint64& first, quint64& second)
{
    const QStringList parts = text.split(QLatin1Char(','));
    first = 0;
    second = 0;
    // Both results are already 0 here, so a lone number such as "500" is dropped rather than taken
    // as the first value.
    if (parts.size() < 2)
        return;
    first = parts.at(0).trimmed().toULongLong();
    second = parts.at(1).trimmed().toULongLong();
}

} // namespace

MonQid::MonQid(const QString& line)
{
    decode(line);
}

void MonQid::decode(const QString& text)
{
    const KeyValueLine line(text);
    name = line.getString(QStringLiteral("qid"));
    bool ok = false;
    const uint rgb = line.getString(QStringLiteral("color")).toUInt(&ok, 16);
    // The top byte is replaced to make the colour opaque: "ff8000" becomes 0xffff8000.
    color = QColor::fromRgb(ok ? (rgb & 0xffffffu) | 0xff000000u : 0xff000000u);
    values.packetsIn = line.getULongLong(QStringLiteral("packet"), 0);
    values.packetsOut = line.getULongLong(QStringLiteral("packet_out"), 0);
    values.dropsIn = line.getULongLong(QStringLiteral("drops"), 0);
    values.dropsOut = line.getULongLong(QStringLiteral("drops_out"), 0);
    values.bytesIn = line.getULongLong(QStringLiteral("byte"), 0);
    values.bytesOut = line.getULongLong(QStringLiteral("byte_out"), 0);
    readPair(line.getString(QStringLiteral("throughput")), values.throughputIn, values.throughputInSecond);
    readPair(line.getString(QStringLiteral("throughput_out")), values.throughputOut, values.throughputOutSecond);
}
