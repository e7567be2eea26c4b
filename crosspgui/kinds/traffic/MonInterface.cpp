/*
 * Turns one text line into an interface record and works out speeds, link state and history key
 * from it. The constructor hands its line to decode, which fills the fields; the other methods
 * compute their result from those fields on every call, so no derived value can become stale. The
 * counter groups are read whole or not at all, and both directions share the same speed rule.
 */
#include "crosspgui/kinds/traffic/MonInterface.h"

#include "crosspgui/common/KeyValueLine.h"

#include <QCoreApplication>
#include <QStringList>

const QString MonInterface::NoAddress = QStringLiteral("0.0.0.0/0.0.0.0");

namespace {

// A list of at least as many parts as counters fills them from its first
// parts (an unreadable part reads 0); a shorter one leaves them 0.
template <size_t N>
void readCounters(const KeyValueLine& line, const QString& key, quint64 (&counters)[N])
{
    const QStringList parts = line.getString(key).split(QLatin1Char(','));
    // With N = 4, "1000,200,0" has three parts and is ignored as a whole, while a list of six
    // gives its first four. A missing key gives an empty text, which splits into one part and ends
    // here too.
    if (parts.size() < qsizetype(N))
        return;
    for (size_t i = 0; i < N; ++i) {
        bool ok = false;
        const quint64 value = parts.at(qsizetype(i)).toULongLong(&ok, 10);
        counters[i] = ok ? value : 0;
    }
}

// The override of a direction's group when set, else its link speed.
quint64 speedOf(const quint64 (&group)[4])
{
    return group[3] != 0 ? group[3] : group[0];
}

} // namespace

quint64 MonInterface::VariableData::mediaSpeed() const
{
    return speedOf(throughput);
}

quint64 MonInterface::VariableData::mediaSpeedOut() const
{
    return speedOf(throughputOut);
}

quint64 MonInterface::VariableData::bandwidthPercent() const
{
    const quint64 speed = mediaSpeed();
    // Multiplying before dividing keeps the integer result from dropping to 0: a rate of 250 at
    // speed 1000 gives 25000 / 1000 = 25. With an override of 100 and a rate of 150 the result is
    // 150.
    return speed == 0 ? 0 : throughput[1] * 100 / speed;
}

MonInterface::MonInterface(const QString& line)
{
    decode(line);
}

void MonInterface::decode(const QString& text)
{
    const KeyValueLine line(text);
    const QStringList names = line.getString(QStringLiteral("name")).split(QLatin1Char(','));
    // Without a comma neither name is set, so such a record has an empty historyKey.
    if (names.size() >= 2) {
        name = names.at(0);
        systemName = names.at(1);
    }
    address = line.getString(QStringLiteral("addr"));
    type = line.getString(QStringLiteral("type"));
    const QString colorText = line.getString(QStringLiteral("color"));
    if (!colorText.isEmpty())
        color = QColor::fromString(QLatin1Char('#') + colorText);
    isProtected = line.getBool(QStringLiteral("protected"));
    readCounters(line, QStringLiteral("throughput"), values.throughput);
    readCounters(line, QStringLiteral("throughput_out"), values.throughputOut);
    readCounters(line, QStringLiteral("packet"), values.packets);
    readCounters(line, QStringLiteral("byte"), values.bytesIn);
    readCounters(line, QStringLiteral("byte_out"), values.bytesOut);
    values.tcpConn = line.getULongLong(QStringLiteral("tcpconn"), 0);
    values.udpConn = line.getULongLong(QStringLiteral("udpconn"), 0);
    values.tcpConnCount = line.getULongLong(QStringLiteral("tcpconncount"), 0);
    values.udpConnCount = line.getULongLong(QStringLiteral("udpconncount"), 0);
}

QString MonInterface::typeText() const
{
    if (!isProtected)
        return type;
    return QCoreApplication::translate("MonInterface", "%1 (protected)").arg(type);
}

bool MonInterface::isUp() const
{
    const bool linked = type.compare(QLatin1String("ETHERNET"), Qt::CaseInsensitive) == 0
        || type.compare(QLatin1String("VLAN"), Qt::CaseInsensitive) == 0;
    // This tests the reported link speed, not mediaSpeed(): an override does not make an unlinked
    // port count as up.
    return !linked || values.throughput[0] != 0;
}

QString MonInterface::historyKey() const
{
    return address == NoAddress ? QString() : systemName;
}
