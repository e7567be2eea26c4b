#include "crosspgui/kinds/system/MonLogsModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QColor>
#include <QCoreApplication>
#include <QPixmap>

namespace {

constexpr int ColumnKeyRole = Qt::UserRole + 1;
constexpr int RawValueRole = Qt::UserRole;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;
constexpr int SensibleSince = 7;
const QColor DateChangedColour(255, 255, 159);

struct ColumnTitle {
    struct {
        const char* source;
        const char* comment;
    } header;
    const char* key;
};

const ColumnTitle Columns[MonLogsModel::ColumnCount] = {
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Log date", "Column header"), "Date log" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Log date UTC", "Column header"), "Date log UTC" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Start date", "Column header"), "Date start" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Start date UTC", "Column header"), "Date start UTC" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Timezone", "Column header"), "Timezone" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Log", "Column header"), "Log" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Action", "Column header"), "Action" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Priority", "Column header"), "Priority" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Rule", "Column header"), "Rule" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Config", "Column header"), "Configuration" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Content policy", "Column header"), "Content policy" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "User", "Column header"), "User" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Protocol", "Column header"), "Protocol" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Connection group", "Column header"), "Groupid" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Source interface", "Column header"), "Source interface" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Source", "Column header"), "Source" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Source address", "Column header"), "Source address" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Source port", "Column header"), "Source port" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Source port number", "Column header"), "Source port num" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Modified source", "Column header"), "Modified source" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Modified source port", "Column header"), "Modified source port" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Original destination", "Column header"), "Original destination" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Original destination port", "Column header"), "Original destination port" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Destination interface", "Column header"), "Destination interface" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Destination", "Column header"), "Destination" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Destination address", "Column header"), "Destination address" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Destination port", "Column header"), "Destination port" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Destination port number", "Column header"), "Destination port num" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Details", "Column header"), "Details" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Auth method", "Column header"), "Auth method" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Sensible", "Column header"), "Sensible" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Copy", "Column header"), "Copy" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Id", "Column header"), "Alarm Id" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Class", "Column header"), "Class" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Alarm classification", "Column header"), "Alarm classification" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Caller", "Column header"), "Caller" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Callee", "Column header"), "Callee" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Duration", "Column header"), "Duration" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Sent", "Column header"), "Sent" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Received", "Column header"), "Received" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Operation", "Column header"), "Operation" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Result", "Column header"), "Result" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Argument", "Column header"), "Argument" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Category", "Column header"), "Web site category" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Spam level", "Column header"), "Spam level" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Ads", "Column header"), "Ads" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Virus msg", "Column header"), "Virus msg" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Ip Protocol", "Column header"), "Ip Protocol" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Media", "Column header"), "Media" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Message", "Column header"), "Message" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "ICMP code", "Column header"), "ICMP code" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "ICMP type", "Column header"), "ICMP type" },
    { QT_TRANSLATE_NOOP3("MonLogsModel", "Packet", "Column header"), "Packet" },
};

const char* const Priorities[]
    = { QT_TRANSLATE_NOOP("MonLogsModel", "Emergency"), QT_TRANSLATE_NOOP("MonLogsModel", "Major"),
          QT_TRANSLATE_NOOP("MonLogsModel", "Critical"), QT_TRANSLATE_NOOP("MonLogsModel", "Error"),
          QT_TRANSLATE_NOOP("MonLogsModel", "Minor"), QT_TRANSLATE_NOOP("MonLogsModel", "Notice"),
          QT_TRANSLATE_NOOP("MonLogsModel", "Information"), QT_TRANSLATE_NOOP("MonLogsModel", "Debug") };

const char* const IcmpTypes[] = { QT_TRANSLATE_NOOP("MonLogsModel", "Echo reply"), "", "",
    QT_TRANSLATE_NOOP("MonLogsModel", "Dest unreachable"), QT_TRANSLATE_NOOP("MonLogsModel", "Packet lost, slow down"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Shorter route"), "", "", QT_TRANSLATE_NOOP("MonLogsModel", "Echo service"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Router advertisement"), QT_TRANSLATE_NOOP("MonLogsModel", "Router solicitation"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Time exceeded"), QT_TRANSLATE_NOOP("MonLogsModel", "Ip header bad"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Timestamp request"), QT_TRANSLATE_NOOP("MonLogsModel", "Timestamp reply"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Information request"), QT_TRANSLATE_NOOP("MonLogsModel", "Information reply"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Address mask request"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Address mask reply") };

struct IcmpCodes {
    int type;
    std::initializer_list<const char*> codes;
};
const IcmpCodes IcmpCodeTexts[] = {
    { 3,
        { QT_TRANSLATE_NOOP("MonLogsModel", "Bad net"), QT_TRANSLATE_NOOP("MonLogsModel", "Bad host"),
            QT_TRANSLATE_NOOP("MonLogsModel", "Bad protocol"), QT_TRANSLATE_NOOP("MonLogsModel", "Bad port"),
            QT_TRANSLATE_NOOP("MonLogsModel", "IP_DF caused drop"),
            QT_TRANSLATE_NOOP("MonLogsModel", "Src route failed"), QT_TRANSLATE_NOOP("MonLogsModel", "Unknown net"),
            QT_TRANSLATE_NOOP("MonLogsModel", "Unknown host"), QT_TRANSLATE_NOOP("MonLogsModel", "Src host isolated"),
            QT_TRANSLATE_NOOP("MonLogsModel", "Prohibited access"), QT_TRANSLATE_NOOP("MonLogsModel", "Ditto"),
            QT_TRANSLATE_NOOP("MonLogsModel", "Bad tos for net"), QT_TRANSLATE_NOOP("MonLogsModel", "Bad tos for host"),
            QT_TRANSLATE_NOOP("MonLogsModel", "Admin prohib"), QT_TRANSLATE_NOOP("MonLogsModel", "Host prec vio"),
            QT_TRANSLATE_NOOP("MonLogsModel", "Prec cutoff") } },
    { 5,
        { QT_TRANSLATE_NOOP("MonLogsModel", "For network"), QT_TRANSLATE_NOOP("MonLogsModel", "For host"),
            QT_TRANSLATE_NOOP("MonLogsModel", "For tos and ne"),
            QT_TRANSLATE_NOOP("MonLogsModel", "For tos and host") } },
    { 11,
        { QT_TRANSLATE_NOOP("MonLogsModel", "TTL==0 in transit"),
            QT_TRANSLATE_NOOP("MonLogsModel", "TTL==0 in reass ") } },
    { 12,
        { QT_TRANSLATE_NOOP("MonLogsModel", "Error at param ptr"),
            QT_TRANSLATE_NOOP("MonLogsModel", "Req. opt. absent"), QT_TRANSLATE_NOOP("MonLogsModel", "Bad length") } },
};

QString dateChangedText()
{
    return QCoreApplication::translate("QObject", "Firewall date changed", "MonLogLine");
}

QString categoryText(int category)
{
    switch (category) {
    case LogOldAlarm:
    case LogAlarm:
        return MonLogsModel::tr("Alarm", "Log name");
    case LogConnection:
        return MonLogsModel::tr("Connection", "Log name");
    case LogPlugin:
        return MonLogsModel::tr("Plugin", "Log name");
    case LogWeb:
        return MonLogsModel::tr("Web", "Log name");
    case LogSmtp:
        return MonLogsModel::tr("SMTP", "Log name");
    case LogFtp:
        return MonLogsModel::tr("FTP", "Log name");
    case LogPop3:
        return MonLogsModel::tr("POP3", "Log name");
    case LogFilter:
        return MonLogsModel::tr("Filter", "Log name");
    case LogSsl:
        return MonLogsModel::tr("SSL", "Log name");
    case LogAuth:
        return MonLogsModel::tr("Auth", "Log name");
    case LogXvpn:
        return MonLogsModel::tr("SSL VPN", "Log name");
    default:
        return QString();
    }
}

bool isProtocolClass(const MonLog& entry)
{
    return entry.alarmClass().compare(QLatin1String("protocol"), Qt::CaseInsensitive) == 0;
}

QVariant numberUnless(qint64 value, qint64 none)
{
    return value == none ? QVariant(QString()) : QVariant(value);
}

QVariant positive(qint64 value)
{
    return value == 0 ? QVariant(QString()) : QVariant(value);
}

QString nameOr(const QString& name, const QString& fallback)
{
    return name.isEmpty() ? fallback : name;
}

// The slot list of the content policy of a category; -1 for none.
int contentPolicyList(int category)
{
    switch (category) {
    case LogWeb:
        return ClientPropertiesContainer::UrlFilteringSlots;
    case LogSmtp:
        return ClientPropertiesContainer::MailFilteringSlots;
    case LogSsl:
        return ClientPropertiesContainer::SslFilteringSlots;
    default:
        return -1;
    }
}

} // namespace

MonLogsModel::MonLogsModel(QObject* parent)
    : ClientDataModel(parent)
    , flagRed(QStringLiteral(":/Resources/16x16/flag_red.png"))
    , flagYellow(QStringLiteral(":/Resources/16x16/flag_yellow.png"))
    , pass(QStringLiteral(":/Resources/12x12/pass.png"))
    , block(QStringLiteral(":/Resources/12x12/block.png"))
    , deleg(QStringLiteral(":/Resources/12x12/deleg.png"))
{
}

QStringList MonLogsModel::defaultHiddenColumns()
{
    return { "Rule", "Date log UTC", "Date start", "Date start UTC", "Timezone", "Alarm Id", "Class",
        "Source interface", "Destination interface", "Ip Protocol", "Protocol", "Source address", "Source port",
        "Modified source", "Modified source port", "Original destination", "Original destination port",
        "Destination address", "Message", "Help", "Packet", "Copy", "Sensible", "ICMP type", "ICMP code", "Sent",
        "Received", "Duration", "Groupid", "Operation", "Alarm classification", "Log line", "Result", "Argument",
        "Caller", "Callee", "Media", "Spam level", "Ads", "Virus msg", "Web site category", "Auth method",
        "Data source" };
}

const MonLogs* MonLogsModel::logs() const
{
    const auto* kind = templateOf<const ClientMonLogsContainer>(container(), SystemViews::MonLogsRow);
    return kind ? &kind->monLogs() : nullptr;
}

ClientDataTemplate* MonLogsModel::publisher() const
{
    return templateOf<ClientDataTemplate>(container(), SystemViews::MonLogsRow);
}

int MonLogsModel::incomingRowCount() const
{
    return -1;
}

const MonLog* MonLogsModel::entry(int row) const
{
    const MonLogs* list = logs();
    return list && row >= 0 && row < list->size() ? &list->at(row) : nullptr;
}

int MonLogsModel::rowCount(const QModelIndex& parent) const
{
    const MonLogs* list = logs();
    return parent.isValid() || !list ? 0 : int(list->size());
}

int MonLogsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MonLogsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section >= 0 && section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return tr(Columns[section].header.source, Columns[section].header.comment);
        if (role == ColumnKeyRole)
            return QString::fromLatin1(Columns[section].key);
    }
    return ClientDataModel::headerData(section, orientation, role);
}

QString MonLogsModel::slotName(int list, int number) const
{
    const auto* properties = templateOf<const ClientPropertiesContainer>(container(), SystemViews::PropertiesRow);
    if (!properties || list < 0)
        return QString();
    return properties->slotList(ClientPropertiesContainer::SlotKind(list)).item(number).name();
}

QString MonLogsModel::contentPolicyText(const MonLog& entry) const
{
    const int list = contentPolicyList(entry.category());
    if (entry.contentPolicy() < 0 || list < 0)
        return QString();
    return nameOr(slotName(list, entry.contentPolicy()), QString::number(entry.contentPolicy()));
}

QString MonLogsModel::ruleText(const MonLog& entry) const
{
    const QString id = QString::number(entry.ruleId());
    switch (entry.slotLevel()) {
    case 0:
        return tr("Implicit filter");
    case 1:
        return tr("Global filter: %1").arg(id);
    case 2:
        return tr("Filter: %1").arg(id);
    case 3:
        return tr("Implicit nat");
    case 4:
        return tr("Global nat: %1").arg(id);
    case 5:
        return tr("Nat: %1").arg(id);
    default:
        return entry.ruleId() >= 0 ? id : QString();
    }
}

QString MonLogsModel::antivirusTokenText(const QString& token)
{
    for (const char* known : { "clean", "failed", "infected", "unknown" }) {
        if (token == QLatin1String(known))
            return tr(known, "Antivirus token");
    }
    return token;
}

QString MonLogsModel::icmpTypeText(int type)
{
    if (type >= 0 && type < int(std::size(IcmpTypes)) && *IcmpTypes[type])
        return tr(IcmpTypes[type]);
    return type >= 0 ? QString::number(type) : QString();
}

QString MonLogsModel::icmpCodeText(int type, int code)
{
    for (const IcmpCodes& row : IcmpCodeTexts) {
        if (row.type == type && code >= 0 && code < int(row.codes.size()))
            return tr(row.codes.begin()[code]);
    }
    return code >= 0 ? QString::number(code) : QString();
}

std::optional<bool> MonLogsModel::dateLess(const MonLog& a, const MonLog& b, int column)
{
    switch (column) {
    case 0:
        return a.time() < b.time();
    case 1:
        return a.time().toUTC() < b.time().toUTC();
    case 2:
        return a.startTime() < b.startTime();
    case 3:
        return a.startTime().toUTC() < b.startTime().toUTC();
    default:
        return std::nullopt;
    }
}

void MonLogsModel::appendTrafficDetails(const MonLog& entry, QStringList& parts) const
{
    if (entry.sent() != 0)
        parts << tr("%1 sent", nullptr, int(quint32(entry.sent()))).arg(formatBytes(entry.sent()));
    if (entry.received() != 0)
        parts << tr("%1 received", nullptr, int(quint32(entry.received()))).arg(formatBytes(entry.received()));
    if (entry.duration() > 0)
        parts << tr("duration: %1").arg(formatDurationPrecise(entry.duration(), QString()));
}

void MonLogsModel::appendRuleDetails(const MonLog& entry, QStringList& parts) const
{
    const char* const levels[]
        = { QT_TRANSLATE_NOOP("MonLogsModel", "Implicit filter"), QT_TRANSLATE_NOOP("MonLogsModel", "Global filter"),
              QT_TRANSLATE_NOOP("MonLogsModel", "Filter Rule"), QT_TRANSLATE_NOOP("MonLogsModel", "Implicit nat"),
              QT_TRANSLATE_NOOP("MonLogsModel", "Global nat"), QT_TRANSLATE_NOOP("MonLogsModel", "Nat rule") };
    if (entry.slotLevel() >= 0 && entry.slotLevel() < int(std::size(levels)))
        parts << tr(levels[entry.slotLevel()]);
    if (entry.ruleId() >= 0)
        parts << tr("Rule id: %1").arg(entry.ruleId());
    if (entry.configId() >= 0)
        parts << tr("Config: %1").arg(slotName(ClientPropertiesContainer::SecurityInspectionSlots, entry.configId()));
    const QString policy = contentPolicyText(entry);
    if (!policy.isEmpty())
        parts << tr("Content policy: %1").arg(policy);
}

QString MonLogsModel::detailsText(const MonLog& entry) const
{
    if (entry.dateChanged())
        return dateChangedText();
    QStringList parts;
    const auto message = [&] {
        if (!entry.message().isEmpty())
            parts << entry.message();
    };
    const auto antivirus = [&] {
        if (!entry.virus().isEmpty())
            parts << tr(" Antivirus: %1").arg(antivirusTokenText(entry.virus()));
    };
    switch (entry.category()) {
    case LogOldAlarm:
    case LogAlarm:
        message();
        if (commandVersion() >= SensibleSince && isProtocolClass(entry) && entry.sensible())
            parts << tr("Sensible alarm");
        if (entry.repeat() > 0)
            parts << tr("Copy %1").arg(entry.repeat());
        appendRuleDetails(entry, parts);
        break;
    case LogConnection:
        appendTrafficDetails(entry, parts);
        break;
    case LogPlugin:
        if (!entry.caller().isEmpty() || !entry.callee().isEmpty())
            parts << tr("VOIP: %1 phone %2").arg(entry.caller(), entry.callee());
        appendTrafficDetails(entry, parts);
        break;
    case LogWeb:
    case LogSsl:
        message();
        if (!entry.webCategory().isEmpty())
            parts << tr(" Web site category: %1").arg(entry.webCategory());
        antivirus();
        appendTrafficDetails(entry, parts);
        appendRuleDetails(entry, parts);
        break;
    case LogSmtp:
    case LogPop3:
        message();
        antivirus();
        if (entry.spamLevel() != -1)
            parts << tr(" Spam level: %1").arg(entry.spamLevel());
        appendTrafficDetails(entry, parts);
        appendRuleDetails(entry, parts);
        break;
    case LogFtp:
        message();
        antivirus();
        appendTrafficDetails(entry, parts);
        break;
    case LogFilter:
        message();
        appendRuleDetails(entry, parts);
        break;
    case LogAuth:
        message();
        if (!entry.method().isEmpty())
            parts << tr("Method: %1").arg(entry.method());
        if (entry.ruleId() >= 0)
            parts << tr("Rule id: %1").arg(entry.ruleId());
        break;
    case LogXvpn:
        message();
        if (!entry.destinationText().isEmpty())
            parts << entry.destinationText();
        if (!entry.argument().isEmpty())
            parts << entry.argument();
        break;
    default:
        break;
    }
    return parts.join(QStringLiteral("; "));
}

QVariant MonLogsModel::display(const MonLog& e, int column) const
{
    switch (column) {
    case 0:
        return formatDate(e.time().toLocalTime());
    case 1:
        return formatDate(e.time().toUTC());
    case 2:
        return formatDate(e.startTime().toLocalTime());
    case 3:
        return formatDate(e.startTime().toUTC());
    case 4:
        return e.timeZone();
    case Log:
        return categoryText(e.category());
    case Action:
        return e.action();
    case Priority:
        return e.priority() >= 0 && e.priority() < int(std::size(Priorities)) ? tr(Priorities[e.priority()])
                                                                              : QString();
    case Rule:
        return ruleText(e);
    case Configuration:
        return e.configId() < 0 ? QString()
                                : slotName(ClientPropertiesContainer::SecurityInspectionSlots, e.configId());
    case ContentPolicy:
        return contentPolicyText(e);
    case 11:
        return e.user();
    case 12:
        return e.proto();
    case 13:
        return e.groupId() >= 0 ? QVariant(e.groupId()) : QVariant(QString());
    case SourceInterface:
        return nameOr(e.srcIfName(), e.srcIf());
    case Source:
        return nameOr(e.srcName(), e.src());
    case 16:
        return e.src();
    case SourcePort:
        return e.srcPortName().isEmpty() ? positive(e.srcPort()) : QVariant(e.srcPortName());
    case SourcePortNumber:
        return positive(e.srcPort());
    case 19:
        return e.modSrc();
    case 20:
        return positive(e.modSrcPort());
    case 21:
        return e.origDst();
    case 22:
        return positive(e.origDstPort());
    case DestinationInterface:
        return nameOr(e.dstIfName(), e.dstIf());
    case Destination:
        return nameOr(e.dstName(), e.dst());
    case 25:
        return e.dst();
    case DestinationPort:
        return e.dstPortName().isEmpty() ? positive(e.dstPort()) : QVariant(e.dstPortName());
    case DestinationPortNumber:
        return positive(e.dstPort());
    case Details:
        return detailsText(e);
    case 29:
        return e.method();
    case Sensible:
        if (commandVersion() < SensibleSince)
            return tr("<n/a>");
        return isProtocolClass(e) ? (e.sensible() ? tr("Yes") : tr("No")) : QString();
    case 31:
        return e.repeat() >= 1 ? QVariant(e.repeat()) : QVariant(QString());
    case 32:
        return numberUnless(e.alarmId(), -1);
    case 33:
        return e.alarmClass();
    case AlarmClassification: {
        if (e.classification() == -1)
            return QString();
        const ClientFwContainer* fw = templateOf<const ClientFwContainer>(container(), SystemViews::FwRow);
        if (fw && fw->classifications().contains(e.classification()))
            return fw->classifications().value(e.classification());
        return tr("Unknown: %1").arg(e.classification());
    }
    case 35:
        return e.caller();
    case 36:
        return e.callee();
    case Duration:
        return e.duration() != 0 ? formatDurationPrecise(e.duration(), QString()) : QString();
    case 38:
        return e.sent() != 0 ? formatBytes(e.sent()) : QString();
    case 39:
        return e.received() != 0 ? formatBytes(e.received()) : QString();
    case 40:
        return e.operation();
    case 41:
        return numberUnless(e.result(), -1);
    case 42:
        return e.argument();
    case 43:
        return e.webCategory();
    case 44:
        return numberUnless(e.spamLevel(), -1);
    case 45:
        return e.ads() ? tr("Yes") : QString();
    case 46:
        return antivirusTokenText(e.virus());
    case 47:
        return e.ipProto();
    case 48:
        return e.media();
    case Message:
        return e.dateChanged() ? dateChangedText() : e.message();
    case IcmpCode:
        return icmpCodeText(e.icmpType(), e.icmpCode());
    case IcmpType:
        return icmpTypeText(e.icmpType());
    default:
        return QString();
    }
}

QVariant MonLogsModel::decoration(const MonLog& e, int column) const
{
    switch (column) {
    case Action:
        if (e.action() == QLatin1String("pass"))
            return pass;
        if (e.action() == QLatin1String("block"))
            return block;
        if (e.action() == QLatin1String("deleg"))
            return deleg;
        return {};
    case Priority:
        return e.priority() == 1 ? QVariant(flagRed) : e.priority() == 4 ? QVariant(flagYellow) : QVariant();
    case SourceInterface:
    case DestinationInterface: {
        const auto* interfaces = templateOf<const ClientInterfacesContainer>(container(), TrafficViews::InterfacesRow);
        if (!interfaces)
            return {};
        return interfaces->interfaces().colorIcon(column == SourceInterface ? e.srcIfName() : e.dstIfName());
    }
    case Details:
    case AlarmClassification: {
        const auto* fw = templateOf<const ClientFwContainer>(container(), SystemViews::FwRow);
        return fw ? QVariant(fw->classifications().icon(e.classification())) : QVariant();
    }
    case Sensible:
        if (isProtocolClass(e) && e.sensible())
            return QPixmap(QStringLiteral(":/Resources/12x12/warning.png")).scaled(12, 12);
        return {};
    case Packet:
        return e.packetLength() >= 1 ? QVariant(QIcon(QStringLiteral(":/Resources/12x12/packet.png"))) : QVariant();
    default:
        return {};
    }
}

QVariant MonLogsModel::toolTip(const MonLog& e, int column) const
{
    switch (column) {
    case Rule:
        return ruleText(e);
    case Source:
    case Destination: {
        const QString address = column == Source ? e.src() : e.dst();
        const auto* hosts = templateOf<const ClientHostsContainer>(container(), TrafficViews::HostsRow);
        const QString tip = hosts ? hosts->hosts().toolTip(address) : QString();
        return tip.isEmpty() ? address : tip;
    }
    case SourcePort:
        return e.srcPort();
    case SourcePortNumber:
        return e.srcPortName();
    case DestinationPort:
        return e.dstPort();
    case DestinationPortNumber:
        return e.dstPortName();
    case Sensible:
        if (isProtocolClass(e) && e.sensible())
            return tr("Alarm plugin will be desactivated if action is ''pass''");
        return {};
    case Duration:
        return e.duration() > 0 ? QVariant(e.duration()) : QVariant(QString());
    default:
        return {};
    }
}

QVariant MonLogsModel::data(const QModelIndex& index, int role) const
{
    const MonLog* e = index.isValid() ? entry(index.row()) : nullptr;
    if (!e)
        return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return display(*e, column);
    case Qt::DecorationRole:
        return decoration(*e, column);
    case Qt::ToolTipRole:
        return toolTip(*e, column);
    case Qt::TextAlignmentRole:
        if (column <= 4 || (column >= 8 && column <= 10) || column == 31 || column == 32
            || (column >= 37 && column <= 39) || column == 44 || column == 45)
            return RightAligned;
        return {};
    case Qt::BackgroundRole:
        return e->dateChanged() ? QVariant(DateChangedColour) : QVariant();
    case RawValueRole:
        if (column == Priority)
            return e->priority();
        if (column == Source)
            return e->src();
        if (column == Destination)
            return e->dst();
        if (column == PacketDumpColumn && e->packetLength() >= 1)
            return e->packetDump();
        return {};
    default:
        return ClientDataModel::data(index, role);
    }
}
