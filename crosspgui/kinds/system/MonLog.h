#pragma once

#include <QDateTime>
#include <QString>

struct PacketRecord;

// The log category of an alarm or log line: exactly one bit.
enum LogCategory {
    LogOldAlarm = 1,       // alarms of the older alarm command
    LogAlarm = 2,
    LogConnection = 4,
    LogPlugin = 8,         // protocol analysers, voice over IP among them
    LogWeb = 16,
    LogSmtp = 32,
    LogFtp = 64,
    LogPop3 = 128,
    LogFilter = 256,
    LogSsl = 512,
    LogAuth = 1024,
    LogXvpn = 2048,        // SSL VPN
};

// The command word of a category ("alarm", "connection", ...); empty for
// LogOldAlarm and for a value that is no category.
QString logCategoryName(int category);
// The value when it is a priority (0 emergency to 7 debug) or -1, else fallback.
int priorityFromInt(int value, int fallback);
// The value when it is a slot level (0 implicit filter rule to 5 local NAT
// rule) or -1, else fallback.
int slotLevelFromInt(int value, int fallback);

// One alarm or activity-log line of an appliance, decoded from its
// blank-separated key=value tokens. Entries order by their log time.
class MonLog
{
public:
    MonLog() = default;
    MonLog(const QString& line, int category);

    // Every field from one answer line; keys the record does not know are ignored.
    void decode(const QString& line, int category);
    // The appliance's time-zone text: "+HHMM" or "-HHMM" sets the seconds
    // that turn the line's local times into UTC (+0100 gives -3600); any
    // other text gives 0.
    void setTimeZone(const QString& text);
    void swap(MonLog& other) noexcept;
    // The record of the packet an alarm carries; false (header untouched)
    // for another entry or an alarm without packet.
    bool packetHeader(PacketRecord& header) const;
    bool operator<(const MonLog& other) const { return m_time < other.m_time; }

    // The destination's name when the line has one, else its address.
    const QString& destinationText() const { return m_dstName.isEmpty() ? m_dst : m_dstName; }

    int category() const { return m_category; }
    const QString& id() const { return m_id; }
    const QString& firewall() const { return m_firewall; }
    const QDateTime& time() const { return m_time; }
    const QDateTime& startTime() const { return m_startTime; }
    const QString& timeZone() const { return m_timeZone; }
    int timeZoneOffset() const { return m_timeZoneOffset; }
    int priority() const { return m_priority; }
    int slotLevel() const { return m_slotLevel; }
    int ruleId() const { return m_ruleId; }
    int configId() const { return m_configId; }
    int contentPolicy() const { return m_contentPolicy; }
    const QString& srcIf() const { return m_srcIf; }
    const QString& srcIfName() const { return m_srcIfName; }
    const QString& ipProto() const { return m_ipProto; }
    const QString& proto() const { return m_proto; }
    const QString& src() const { return m_src; }
    int srcPort() const { return m_srcPort; }
    const QString& srcPortName() const { return m_srcPortName; }
    const QString& srcName() const { return m_srcName; }
    const QString& dst() const { return m_dst; }
    int dstPort() const { return m_dstPort; }
    const QString& dstPortName() const { return m_dstPortName; }
    const QString& dstName() const { return m_dstName; }
    const QString& dstIf() const { return m_dstIf; }
    const QString& dstIfName() const { return m_dstIfName; }
    const QString& user() const { return m_user; }
    int icmpType() const { return m_icmpType; }
    int icmpCode() const { return m_icmpCode; }
    qint32 packetLength() const { return m_packetLength; }
    const QString& packetDump() const { return m_packetDump; }
    qint32 packetDumpLength() const { return m_packetDumpLength; }
    int alarmId() const { return m_alarmId; }
    int repeat() const { return m_repeat; }
    quint64 sent() const { return m_sent; }
    quint64 received() const { return m_received; }
    double duration() const { return m_duration; }
    int groupId() const { return m_groupId; }
    const QString& operation() const { return m_operation; }
    int classification() const { return m_classification; }
    int result() const { return m_result; }
    const QString& argument() const { return m_argument; }
    const QString& caller() const { return m_caller; }
    const QString& callee() const { return m_callee; }
    const QString& media() const { return m_media; }
    int spamLevel() const { return m_spamLevel; }
    const QString& ruleName() const { return m_ruleName; }
    const QString& action() const { return m_action; }
    const QString& message() const { return m_message; }
    const QString& alarmClass() const { return m_alarmClass; }
    bool sensible() const { return m_sensible; }
    const QString& virus() const { return m_virus; }
    const QString& webCategory() const { return m_webCategory; }
    const QString& modSrc() const { return m_modSrc; }
    int modSrcPort() const { return m_modSrcPort; }
    const QString& origDst() const { return m_origDst; }
    int origDstPort() const { return m_origDstPort; }
    bool dateChanged() const { return m_dateChanged; }
    bool ads() const { return m_ads; }
    const QString& method() const { return m_method; }
    int rank() const { return m_rank; }

private:
    int m_category = 0;
    QString m_id;
    QString m_firewall;
    QDateTime m_time;
    QDateTime m_startTime;
    QString m_timeZone;
    int m_timeZoneOffset = 0;
    int m_priority = -1;
    int m_slotLevel = -1;
    int m_ruleId = -1;
    int m_configId = -1;
    int m_contentPolicy = -1;
    QString m_srcIf;
    QString m_srcIfName;
    QString m_ipProto;
    QString m_proto;
    QString m_src;
    int m_srcPort = 0;
    QString m_srcPortName;
    QString m_srcName;
    QString m_dst;
    int m_dstPort = 0;
    QString m_dstPortName;
    QString m_dstName;
    QString m_dstIf;
    QString m_dstIfName;
    QString m_user;
    int m_icmpType = -1;
    int m_icmpCode = -1;
    qint32 m_packetLength = 0;
    QString m_packetDump;
    qint32 m_packetDumpLength = 0;
    int m_alarmId = -1;
    int m_repeat = 0;
    quint64 m_sent = 0;
    quint64 m_received = 0;
    double m_duration = 0.0;
    int m_groupId = -1;
    QString m_operation;
    int m_classification = -1;
    int m_result = -1;
    QString m_argument;
    QString m_caller;
    QString m_callee;
    QString m_media;
    int m_spamLevel = -1;
    QString m_ruleName;
    QString m_action;
    QString m_message;
    QString m_alarmClass;
    bool m_sensible = false;
    QString m_virus;
    QString m_webCategory;
    QString m_modSrc;
    int m_modSrcPort = 0;
    QString m_origDst;
    int m_origDstPort = 0;
    bool m_dateChanged = false;
    bool m_ads = false;
    QString m_method;
    int m_rank = -1;
};
