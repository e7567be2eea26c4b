/*
 * Decodes one log line into a typed record: the line is split into key=value pairs once, then each
 * field is fetched by its key with a default for a missing one. The line's time zone is read
 * first, since both of its times are shifted to UTC with it, which makes entries of differing
 * zones comparable. The category comes from the caller, not from the line, and decides whether
 * packetHeader can deliver a packet.
 */
#include "crosspgui/kinds/system/MonLog.h"

#include "crosspgui/common/KeyValueLine.h"
#include "commonlib/PacketCapture.h"

#include <QByteArray>

#include <utility>

namespace {

// A local time of the line shifted to UTC; the shifted wall-clock value is
// declared UTC as it stands.
QDateTime shiftedToUtc(const QDateTime& local, int offset)
{
    // A missing or unreadable time stays invalid instead of being shifted.
    if (!local.isValid())
        return local;
    // Date and time are taken as bare numbers, so the zone of the machine running the program
    // plays no part: 14:30 with offset -3600 becomes 13:30 UTC.
    return QDateTime(local.date(), local.time(), Qt::UTC).addSecs(offset);
}

// A voice-over-IP party: %XX escapes of UTF-8 bytes.
QString percentDecoded(const QString& value)
{
    // Unescaped as bytes before the UTF-8 reading, because one character may span several escapes:
    // %C3%A9 is a single letter.
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value.toUtf8()));
}

} // namespace

QString logCategoryName(int category)
{
    // Matches single bits only, so a mask of several categories, such as 6 for alarm and
    // connection, gives the empty text.
    switch (category) {
    case LogAlarm: return QStringLiteral("alarm");
    case LogConnection: return QStringLiteral("connection");
    case LogPlugin: return QStringLiteral("plugin");
    case LogWeb: return QStringLiteral("web");
    case LogSmtp: return QStringLiteral("smtp");
    case LogFtp: return QStringLiteral("ftp");
    case LogPop3: return QStringLiteral("pop3");
    case LogFilter: return QStringLiteral("filter");
    case LogSsl: return QStringLiteral("ssl");
    case LogAuth: return QStringLiteral("auth");
    case LogXvpn: return QStringLiteral("xvpn");
    default: return QString();
    }
}

int priorityFromInt(int value, int fallback)
{
    // -1 passes as the mark for "no priority"; 8 or -2 gives the fallback.
    return value >= -1 && value <= 7 ? value : fallback;
}

int slotLevelFromInt(int value, int fallback)
{
    return value >= -1 && value <= 5 ? value : fallback;
}

MonLog::MonLog(const QString& line, int category)
{
    decode(line, category);
}

void MonLog::setTimeZone(const QString& text)
{
    // The text is kept as received even when no offset can be read from it.
    m_timeZone = text;
    m_timeZoneOffset = 0;
    if (text.size() != 5)
        return;
    const int hours = text.mid(1, 2).toInt();
    const int minutes = text.mid(3, 2).toInt();
    m_timeZoneOffset = hours * 3600 + minutes * 60;
    // The sign turns round because the offset leads from local time to UTC: "+0230" gives 2 * 3600
    // + 30 * 60 = 9000, stored as -9000, while "-0500" gives 18000.
    if (text.at(0) == QLatin1Char('+'))
        m_timeZoneOffset = -m_timeZoneOffset;
}

void MonLog::swap(MonLog& other) noexcept
{
    // The qualified call picks the standard template, which moves through a temporary, so this
    // method does not call itself.
    std::swap(*this, other);
}

void MonLog::decode(const QString& text, int category)
{
    // Each field is assigned whether or not its key is present, so a record can be decoded again
    // without keeping old values. Where 0 may be a real value, as for a rule or an ICMP type, -1
    // stands for a missing key; ports, lengths and counters fall back to 0.
    m_category = category;
    const KeyValueLine line(text);
    // Has to come before the two times, which use the offset it sets.
    setTimeZone(line.getString(QStringLiteral("tz")));
    m_time = shiftedToUtc(line.getDateTime(QStringLiteral("time")), m_timeZoneOffset);
    m_startTime = shiftedToUtc(line.getDateTime(QStringLiteral("startime")), m_timeZoneOffset);
    m_id = line.getString(QStringLiteral("id"));
    m_firewall = line.getString(QStringLiteral("fw"));
    // A missing and an out-of-range priority end up alike: pri=9 gives -1.
    m_priority = priorityFromInt(line.getInt(QStringLiteral("pri"), -1), -1);
    m_slotLevel = slotLevelFromInt(line.getInt(QStringLiteral("slotlevel"), -1), -1);
    m_ruleId = line.getInt(QStringLiteral("ruleid"), -1);
    m_configId = line.getInt(QStringLiteral("confid"), -1);
    m_contentPolicy = line.getInt(QStringLiteral("contentpolicy"), -1);
    m_srcIf = line.getString(QStringLiteral("srcif"));
    m_srcIfName = line.getString(QStringLiteral("srcifname"));
    m_ipProto = line.getString(QStringLiteral("ipproto"));
    m_proto = line.getString(QStringLiteral("proto"));
    m_src = line.getString(QStringLiteral("src"));
    m_srcPort = line.getInt(QStringLiteral("srcport"), 0);
    m_srcPortName = line.getString(QStringLiteral("srcportname"));
    m_srcName = line.getString(QStringLiteral("srcname"));
    m_dst = line.getString(QStringLiteral("dst"));
    m_dstPort = line.getInt(QStringLiteral("dstport"), 0);
    m_dstPortName = line.getString(QStringLiteral("dstportname"));
    m_dstName = line.getString(QStringLiteral("dstname"));
    m_dstIf = line.getString(QStringLiteral("dstif"));
    m_dstIfName = line.getString(QStringLiteral("dstifname"));
    m_user = line.getString(QStringLiteral("user"));
    m_icmpType = line.getInt(QStringLiteral("icmptype"), -1);
    m_icmpCode = line.getInt(QStringLiteral("icmpcode"), -1);
    m_packetLength = line.getLong(QStringLiteral("pktlen"), 0);
    m_packetDump = line.getString(QStringLiteral("pktdump"));
    m_packetDumpLength = line.getLong(QStringLiteral("pktdumplen"), 0);
    m_alarmId = line.getInt(QStringLiteral("alarmid"), -1);
    m_repeat = line.getInt(QStringLiteral("repeat"), 0);
    m_sent = line.getULongLong(QStringLiteral("sent"), 0);
    m_received = line.getULongLong(QStringLiteral("rcvd"), 0);
    m_duration = line.getDouble(QStringLiteral("duration"), 0.0);
    m_groupId = line.getInt(QStringLiteral("groupid"), -1);
    m_operation = line.getString(QStringLiteral("op"));
    m_classification = line.getInt(QStringLiteral("classification"), -1);
    m_result = line.getInt(QStringLiteral("result"), -1);
    m_argument = line.getString(QStringLiteral("arg"));
    // Unescaped only after the line was split at its blanks, so an escaped blank (%20) cannot cut
    // the value short.
    m_caller = percentDecoded(line.getString(QStringLiteral("caller")));
    m_callee = percentDecoded(line.getString(QStringLiteral("callee")));
    m_media = line.getString(QStringLiteral("media"));
    m_spamLevel = line.getInt(QStringLiteral("spamlevel"), -1);
    m_ruleName = line.getString(QStringLiteral("rulename"));
    m_action = line.getString(QStringLiteral("action"));
    m_message = line.getString(QStringLiteral("msg"));
    m_alarmClass = line.getString(QStringLiteral("class"));
    m_sensible = line.getBool(QStringLiteral("sensible"));
    m_virus = line.getString(QStringLiteral("virus"));
    m_webCategory = line.getString(QStringLiteral("cat_site"));
    m_modSrc = line.getString(QStringLiteral("modsrc"));
    m_modSrcPort = line.getInt(QStringLiteral("modsrcport"), 0);
    m_origDst = line.getString(QStringLiteral("origdst"));
    m_origDstPort = line.getInt(QStringLiteral("origdstport"), 0);
    // Only the presence of a value counts; even datechange=0 sets the flag.
    m_dateChanged = !line.getString(QStringLiteral("datechange")).isEmpty();
    m_ads = line.getBool(QStringLiteral("ads"));
    m_method = line.getString(QStringLiteral("method"));
    m_rank = line.getInt(QStringLiteral("rank"), -1);
}

bool MonLog::packetHeader(PacketRecord& header) const
{
    // Both alarm categories can carry a packet. A length of 0 is also what decode stores when the
    // line has no pktlen, so it means "no packet".
    if ((m_category != LogOldAlarm && m_category != LogAlarm) || m_packetLength == 0)
        return false;
    header.zoneValue = 2;
    // The dump may hold less than the whole packet: pktlen=1500 with pktdumplen=64 gives 64
    // captured of 1500 original bytes.
    header.capturedLength = m_packetDumpLength;
    header.originalLength = m_packetLength;
    // The same instant as the stored UTC time, expressed in the zone of this machine.
    header.captureTime = m_time.toLocalTime();
    return true;
}
