/*
 * Turns one line of the answer into what the list shows: a text, a kind and an expiration time.
 * The constructor picks the range separator from the command set before it decodes, because
 * decode() splits both ranges with it. The kind follows from two questions: whether the source is
 * one address, and whether the destination is everything, one address or a range.
 */
#include "crosspgui/kinds/system/DynamicListItem.h"

#include "crosspgui/common/KeyValueLine.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace {

// From this command-set version on the ends of a range are joined by "-".
constexpr int DashFromVersion = 9;

// Indexed by Kind, so the order and number of the texts must follow that enum.
const char* const kindTexts[] = {
    QT_TRANSLATE_NOOP("DynamicListItem", "Hosts to any"),
    QT_TRANSLATE_NOOP("DynamicListItem", "Host to host"),
    QT_TRANSLATE_NOOP("DynamicListItem", "Host to network"),
    QT_TRANSLATE_NOOP("DynamicListItem", "Network to network"),
    QT_TRANSLATE_NOOP("DynamicListItem", "Network to host"),
    QT_TRANSLATE_NOOP("DynamicListItem", "Network to any"),
};

struct Ends {
    QString from;
    QString to;
};

// A value of one part is a single address: both ends are that part.
Ends endsOf(const QString& value, const QString& separator)
{
    const QStringList parts = value.split(separator, Qt::KeepEmptyParts);
    return {parts.value(0), parts.size() > 1 ? parts.at(1) : parts.value(0)};
}

} // namespace

DynamicListItem::DynamicListItem(int commandVersion, const QString& line)
    : m_commandVersion(commandVersion)
    , m_rangeSeparator(commandVersion >= DashFromVersion ? QStringLiteral("-") : QStringLiteral(":"))
{
    if (!line.isEmpty())
        decode(line);
}

void DynamicListItem::decode(const QString& line)
{
    const KeyValueLine values(line);
    const int timeout = values.getInt(QStringLiteral("Timeout"), 0);
    // The line holds the seconds left, which are made a point in time by this computer's clock:
    // 600 decoded at 12:00:00 expires at 12:10:00. A timeout of 0, or none, gives a null time.
    m_expiration = timeout != 0 ? QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + timeout)
                                : QDateTime();
    const Ends source = endsOf(values.getString(QStringLiteral("Range1")), m_rangeSeparator);
    const Ends destination = endsOf(values.getString(QStringLiteral("Range2")), m_rangeSeparator);
    // The source alone decides the address family for both ranges; a source that is not an IPv4
    // address is compared with the IPv6 limits.
    const bool ipv4 = QHostAddress(source.from).protocol() == QAbstractSocket::IPv4Protocol;
    const Ends any = ipv4 ? Ends {QStringLiteral("0.0.0.0"), QStringLiteral("255.255.255.255")}
                          : Ends {QStringLiteral("::"), QStringLiteral("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff")};
    // Compares texts, not addresses, so the full range is recognized only in exactly this
    // spelling.
    const bool toAny = destination.from == any.from && destination.to == any.to;
    const bool toHost = !toAny && destination.from == destination.to;
    if (source.from == source.to) {
        if (toAny) {
            m_kind = HostToAny;
            m_text = source.from;
        } else if (toHost) {
            m_kind = HostToHost;
            m_text = QStringLiteral("%1<->%2").arg(source.from, destination.from);
        } else {
            m_kind = HostToNetwork;
            m_text = QStringLiteral("%1<->%2/%3").arg(source.from, destination.from, destination.to);
        }
    } else if (toAny) {
        m_kind = NetworkToAny;
        m_text = QStringLiteral("%1/%2").arg(source.from, source.to);
    } else if (toHost) {
        m_kind = NetworkToHost;
        m_text = QStringLiteral("%1/%2<->%3").arg(source.from, source.to, destination.from);
    } else {
        m_kind = NetworkToNetwork;
        m_text = QStringLiteral("%1/%2<->%3/%4").arg(source.from, source.to, destination.from, destination.to);
    }
}

QString DynamicListItem::kindText(int kind)
{
    // Guards the table against an index outside it; such a kind has an empty text.
    if (kind < HostToAny || kind > NetworkToAny)
        return QString();
    return QCoreApplication::translate("DynamicListItem", kindTexts[kind]);
}
