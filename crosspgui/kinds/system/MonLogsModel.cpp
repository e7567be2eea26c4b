/*
 * Turns the log entries of one appliance into table cells. A static table gives each column its
 * header, key and text function, and the text functions call back into the model for texts that
 * need more than the entry, such as slot names or the details line. recordData() answers the icon,
 * tooltip, background and raw-value roles itself and leaves the others to the base class. The
 * entries and the names around them are read from sibling containers found through container(), so
 * each lookup copes with a container that is not there.
 */
#include "crosspgui/kinds/system/MonLogsModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/MonSrcDst.h"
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

// Answered by recordData() for the priority, source and destination columns only; other columns
// return an invalid value for it.
constexpr int RawValueRole = Qt::UserRole;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;
// The lowest command version for which the sensible flag is shown. Below it the Sensible column
// reads "<n/a>" and the details line leaves the flag out.
constexpr int SensibleSince = 7;
// The background of entries that record a change of the firewall's date.
const QColor DateChangedColour(255, 255, 159);


// Indexed by the priority number of an entry, so the order is fixed: 1 is "Major" and 4 is
// "Minor", the two values that decoration() marks with a red and a yellow flag.
const char* const Priorities[]
    = { QT_TRANSLATE_NOOP("MonLogsModel", "Emergency"), QT_TRANSLATE_NOOP("MonLogsModel", "Major"),
          QT_TRANSLATE_NOOP("MonLogsModel", "Critical"), QT_TRANSLATE_NOOP("MonLogsModel", "Error"),
          QT_TRANSLATE_NOOP("MonLogsModel", "Minor"), QT_TRANSLATE_NOOP("MonLogsModel", "Notice"),
          QT_TRANSLATE_NOOP("MonLogsModel", "Information"), QT_TRANSLATE_NOOP("MonLogsModel", "Debug") };

// Indexed by ICMP type. The empty strings keep the later texts at their positions: they stand at
// 1, 2, 6 and 7, and icmpTypeText() shows the bare number for those.
const char* const IcmpTypes[] = { QT_TRANSLATE_NOOP("MonLogsModel", "Echo reply"), "", "",
    QT_TRANSLATE_NOOP("MonLogsModel", "Dest unreachable"), QT_TRANSLATE_NOOP("MonLogsModel", "Packet lost, slow down"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Shorter route"), "", "", QT_TRANSLATE_NOOP("MonLogsModel", "Echo service"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Router advertisement"), QT_TRANSLATE_NOOP("MonLogsModel", "Router solicitation"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Time exceeded"), QT_TRANSLATE_NOOP("MonLogsModel", "Ip header bad"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Timestamp request"), QT_TRANSLATE_NOOP("MonLogsModel", "Timestamp reply"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Information request"), QT_TRANSLATE_NOOP("MonLogsModel", "Information reply"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Address mask request"),
    QT_TRANSLATE_NOOP("MonLogsModel", "Address mask reply") };

// The texts of the codes of one ICMP type; the position of a text in the list is its code. The
// lists differ in length, so a code must be checked against the size of its own row.
struct IcmpCodes {
    int type;
    std::initializer_list<const char*> codes;
};
// Searched by type, so the rows may stand in any order, but the texts within a row may not: in the
// row of type 3, code 0 is "Bad net" and code 15 is "Prec cutoff". Types without a row have their
// codes shown as numbers.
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

// The text is looked up under the context "QObject" with the disambiguation "MonLogLine", not
// under this class. Changing either one would lose the existing translations. Both the Message
// column and the details line use it.
QString dateChangedText()
{
    return QCoreApplication::translate("QObject", "Firewall date changed", "MonLogLine");
}

// Both alarm categories share one name, and a category that is not listed gives an empty cell. The
// second argument of tr() is part of the translation key and has to stay as it is.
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

// The sensible flag is shown only for entries of this class; the column text, the icon, the
// tooltip and the details line all ask here. Case does not matter in the comparison.
bool isProtocolClass(const MonLog& entry)
{
    return entry.alarmClass().compare(QLatin1String("protocol"), Qt::CaseInsensitive) == 0;
}

// Blanks the one value that means "none" for the field and shows all others. With -1 as none, a
// result of 0 still appears as 0. The blank is an empty string, not an invalid variant.
QVariant numberUnless(qint64 value, qint64 none)
{
    return value == none ? QVariant(QString()) : QVariant(value);
}

// Blanks zero, which ports use for "no port"; any other value is passed on as a number.
QVariant positive(qint64 value)
{
    return value == 0 ? QVariant(QString()) : QVariant(value);
}

// The slot list of the content policy of a category; -1 for none.
int contentPolicyList(int category)
{
    // Mail policies apply to SMTP only: a POP3 entry gets no list, so its content policy stays
    // blank even though its details line asks for one.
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

using M = MonLogsModel;
using R = MonLog;

// The position of an entry is its column number, so the order must agree with the Column enum,
// with ColumnCount and with the address columns 16 and 25 that MonLogsByHostModel filters on. An
// entry holds the translatable title with the stable key, the text function, and optionally an
// alignment and a comparison. Only the four date columns bring a comparison, because their
// formatted texts need not sort by time. QDateTime compares instants, so the local and the UTC
// column of a date sort alike.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Log date", "Column header"), "Date log"},
     [](const M&, const R& e) -> QVariant { return formatDate(e.time().toLocalTime()); },
     RightAligned, [](const R& a, const R& b) { return a.time() < b.time(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Log date UTC", "Column header"), "Date log UTC"},
     [](const M&, const R& e) -> QVariant { return formatDate(e.time().toUTC()); },
     RightAligned, [](const R& a, const R& b) { return a.time().toUTC() < b.time().toUTC(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Start date", "Column header"), "Date start"},
     [](const M&, const R& e) -> QVariant { return formatDate(e.startTime().toLocalTime()); },
     RightAligned, [](const R& a, const R& b) { return a.startTime() < b.startTime(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Start date UTC", "Column header"), "Date start UTC"},
     [](const M&, const R& e) -> QVariant { return formatDate(e.startTime().toUTC()); },
     RightAligned, [](const R& a, const R& b) { return a.startTime().toUTC() < b.startTime().toUTC(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Timezone", "Column header"), "Timezone"},
     [](const M&, const R& e) -> QVariant { return e.timeZone(); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Log", "Column header"), "Log"},
     [](const M&, const R& e) -> QVariant { return categoryText(e.category()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Action", "Column header"), "Action"},
     [](const M&, const R& e) -> QVariant { return e.action(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Priority", "Column header"), "Priority"},
     [](const M&, const R& e) -> QVariant {
         // The number comes from the log entry, so it is checked against the array before it is
         // used as an index; a priority outside 0 to 7 gives a blank cell.
         return e.priority() >= 0 && e.priority() < int(std::size(Priorities)) ? M::tr(Priorities[e.priority()])
                                                                               : QString();
     }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Rule", "Column header"), "Rule"},
     [](const M& m, const R& e) -> QVariant { return m.ruleText(e); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Config", "Column header"), "Configuration"},
     [](const M& m, const R& e) -> QVariant {
         // A negative number means that the entry names no configuration, and slotName() does not
         // check for that itself.
         return e.configId() < 0 ? QString()
                                 : m.slotName(ClientPropertiesContainer::SecurityInspectionSlots, e.configId());
     },
     RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Content policy", "Column header"), "Content policy"},
     [](const M& m, const R& e) -> QVariant { return m.contentPolicyText(e); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "User", "Column header"), "User"},
     [](const M&, const R& e) -> QVariant { return e.user(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Protocol", "Column header"), "Protocol"},
     [](const M&, const R& e) -> QVariant { return e.proto(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Connection group", "Column header"), "Groupid"},
     [](const M&, const R& e) -> QVariant { return e.groupId() >= 0 ? QVariant(e.groupId()) : QVariant(QString()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Source interface", "Column header"), "Source interface"},
     [](const M&, const R& e) -> QVariant { return nameOrAddress(e.srcIfName(), e.srcIf()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Source", "Column header"), "Source"},
     [](const M&, const R& e) -> QVariant { return nameOrAddress(e.srcName(), e.src()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Source address", "Column header"), "Source address"},
     [](const M&, const R& e) -> QVariant { return e.src(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Source port", "Column header"), "Source port"},
     [](const M&, const R& e) -> QVariant { return e.srcPortName().isEmpty() ? positive(e.srcPort()) : QVariant(e.srcPortName()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Source port number", "Column header"), "Source port num"},
     [](const M&, const R& e) -> QVariant { return positive(e.srcPort()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Modified source", "Column header"), "Modified source"},
     [](const M&, const R& e) -> QVariant { return e.modSrc(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Modified source port", "Column header"), "Modified source port"},
     [](const M&, const R& e) -> QVariant { return positive(e.modSrcPort()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Original destination", "Column header"), "Original destination"},
     [](const M&, const R& e) -> QVariant { return e.origDst(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Original destination port", "Column header"), "Original destination port"},
     [](const M&, const R& e) -> QVariant { return positive(e.origDstPort()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Destination interface", "Column header"), "Destination interface"},
     [](const M&, const R& e) -> QVariant { return nameOrAddress(e.dstIfName(), e.dstIf()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Destination", "Column header"), "Destination"},
     [](const M&, const R& e) -> QVariant { return nameOrAddress(e.dstName(), e.dst()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Destination address", "Column header"), "Destination address"},
     [](const M&, const R& e) -> QVariant { return e.dst(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Destination port", "Column header"), "Destination port"},
     [](const M&, const R& e) -> QVariant { return e.dstPortName().isEmpty() ? positive(e.dstPort()) : QVariant(e.dstPortName()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Destination port number", "Column header"), "Destination port num"},
     [](const M&, const R& e) -> QVariant { return positive(e.dstPort()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Details", "Column header"), "Details"},
     [](const M& m, const R& e) -> QVariant { return m.detailsText(e); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Auth method", "Column header"), "Auth method"},
     [](const M&, const R& e) -> QVariant { return e.method(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Sensible", "Column header"), "Sensible"},
     [](const M& m, const R& e) -> QVariant {
         // The version is tested first, so on an older appliance all rows read "<n/a>", whatever
         // their class.
         if (m.commandVersion() < SensibleSince)
             return M::tr("<n/a>");
         // "No" is reserved for protocol alarms without the flag; entries of other classes stay
         // blank because the flag has no meaning for them.
         return isProtocolClass(e) ? (e.sensible() ? M::tr("Yes") : M::tr("No")) : QString();
     }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Copy", "Column header"), "Copy"},
     [](const M&, const R& e) -> QVariant { return e.repeat() >= 1 ? QVariant(e.repeat()) : QVariant(QString()); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Id", "Column header"), "Alarm Id"},
     [](const M&, const R& e) -> QVariant { return numberUnless(e.alarmId(), -1); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Class", "Column header"), "Class"},
     [](const M&, const R& e) -> QVariant { return e.alarmClass(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Alarm classification", "Column header"), "Alarm classification"},
     [](const M& m, const R& e) -> QVariant {
         // -1 means unclassified and stays blank. Any other number is looked up in the appliance's
         // classifications; when the container or the number is missing there, the cell still
         // shows the number, as in "Unknown: 42".
         if (e.classification() == -1)
             return QString();
         const ClientFwContainer* fw = templateOf<const ClientFwContainer>(m.container(), SystemViews::FwRow);
         if (fw && fw->classifications().contains(e.classification()))
             return fw->classifications().value(e.classification());
         return M::tr("Unknown: %1").arg(e.classification());
     }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Caller", "Column header"), "Caller"},
     [](const M&, const R& e) -> QVariant { return e.caller(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Callee", "Column header"), "Callee"},
     [](const M&, const R& e) -> QVariant { return e.callee(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Duration", "Column header"), "Duration"},
     [](const M&, const R& e) -> QVariant { return e.duration() != 0 ? formatDurationPrecise(e.duration(), QString()) : QString(); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Sent", "Column header"), "Sent"},
     [](const M&, const R& e) -> QVariant { return e.sent() != 0 ? formatBytes(e.sent()) : QString(); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Received", "Column header"), "Received"},
     [](const M&, const R& e) -> QVariant { return e.received() != 0 ? formatBytes(e.received()) : QString(); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Operation", "Column header"), "Operation"},
     [](const M&, const R& e) -> QVariant { return e.operation(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Result", "Column header"), "Result"},
     [](const M&, const R& e) -> QVariant { return numberUnless(e.result(), -1); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Argument", "Column header"), "Argument"},
     [](const M&, const R& e) -> QVariant { return e.argument(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Category", "Column header"), "Web site category"},
     [](const M&, const R& e) -> QVariant { return e.webCategory(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Spam level", "Column header"), "Spam level"},
     [](const M&, const R& e) -> QVariant { return numberUnless(e.spamLevel(), -1); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Ads", "Column header"), "Ads"},
     [](const M&, const R& e) -> QVariant { return e.ads() ? M::tr("Yes") : QString(); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Virus msg", "Column header"), "Virus msg"},
     [](const M&, const R& e) -> QVariant { return M::antivirusTokenText(e.virus()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Ip Protocol", "Column header"), "Ip Protocol"},
     [](const M&, const R& e) -> QVariant { return e.ipProto(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Media", "Column header"), "Media"},
     [](const M&, const R& e) -> QVariant { return e.media(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Message", "Column header"), "Message"},
     [](const M&, const R& e) -> QVariant { return e.dateChanged() ? dateChangedText() : e.message(); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "ICMP code", "Column header"), "ICMP code"},
     [](const M&, const R& e) -> QVariant { return M::icmpCodeText(e.icmpType(), e.icmpCode()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "ICMP type", "Column header"), "ICMP type"},
     [](const M&, const R& e) -> QVariant { return M::icmpTypeText(e.icmpType()); }},
    {{QT_TRANSLATE_NOOP3("MonLogsModel", "Packet", "Column header"), "Packet"},
     [](const M&, const R&) -> QVariant { return QString(); }},
};

} // namespace

// The icons are loaded once here and kept, because views ask for decorations again and again while
// painting.
MonLogsModel::MonLogsModel(QObject* parent)
    : ClientListModel(parent)
    , flagRed(QStringLiteral(":/Resources/16x16/flag_red.png"))
    , flagYellow(QStringLiteral(":/Resources/16x16/flag_yellow.png"))
    , pass(QStringLiteral(":/Resources/12x12/pass.png"))
    , block(QStringLiteral(":/Resources/12x12/block.png"))
    , deleg(QStringLiteral(":/Resources/12x12/deleg.png"))
{
}

// These are the stable keys of the column table, the second string of a header, not the translated
// titles: the column titled "Id" is listed as "Alarm Id", and "Category" as "Web site category". A
// renamed key has to be renamed here too, or its column would no longer be hidden by default.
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

// The span refers to the static table, so it stays valid for the life of the program and may be
// kept by callers.
std::span<const MonLogsModel::ColumnEntry> MonLogsModel::columns()
{
    return table;
}

// The list belongs to the alarm container and is only pointed to here. Null means that there is no
// such container, for instance before the model has been given one.
const MonLogs* MonLogsModel::rows() const
{
    const auto* kind = templateOf<const ClientMonLogsContainer>(container(), SystemViews::MonLogsRow);
    return kind ? &kind->monLogs() : nullptr;
}

// This must name the same container row that rows() reads; otherwise the model would follow the
// publications of one container while showing the entries of another.
ClientDataTemplate* MonLogsModel::publisher() const
{
    return templateOf<ClientDataTemplate>(container(), SystemViews::MonLogsRow);
}

int MonLogsModel::incomingRowCount() const
{
    return -1;
}

// The list is tested before the cast because contentPolicyList() passes -1 for "no list", which is
// no valid SlotKind. The number is not tested: the callers in this class rule out negative ones
// first.
QString MonLogsModel::slotName(int list, int number) const
{
    const auto* properties = templateOf<const ClientPropertiesContainer>(container(), SystemViews::PropertiesRow);
    if (!properties || list < 0)
        return QString();
    return properties->slotList(ClientPropertiesContainer::SlotKind(list)).item(number).name();
}

// Blank when the entry carries no policy or when its category has no slot list. Otherwise the
// slot's name and the policy number as text both go to nameOrAddress(), which picks what is shown.
QString MonLogsModel::contentPolicyText(const MonLog& entry) const
{
    const int list = contentPolicyList(entry.category());
    if (entry.contentPolicy() < 0 || list < 0)
        return QString();
    return nameOrAddress(slotName(list, entry.contentPolicy()), QString::number(entry.contentPolicy()));
}

// The slot level tells which rule set matched. The implicit levels 0 and 3 have no rule number
// worth showing. Level 2 with rule 14 gives "Filter: 14"; an unlisted level with rule 14 gives
// just "14", and with a negative rule a blank text. The Rule column and its tooltip both use this.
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

// Only these four exact, lower-case tokens are translated. Any other text, the empty one included,
// is returned unchanged, so a new token from an appliance still shows up.
QString MonLogsModel::antivirusTokenText(const QString& token)
{
    for (const char* known : { "clean", "failed", "infected", "unknown" }) {
        if (token == QLatin1String(known))
            return tr(known, "Antivirus token");
    }
    return token;
}

// Type 3 gives "Dest unreachable". Type 6 is a gap in the table and type 40 lies beyond its end,
// so both are shown as numbers. A negative type means that there is none and gives a blank.
QString MonLogsModel::icmpTypeText(int type)
{
    // The range is tested before the array is read; the last test looks at the first character to
    // skip the empty gap texts.
    if (type >= 0 && type < int(std::size(IcmpTypes)) && *IcmpTypes[type])
        return tr(IcmpTypes[type]);
    return type >= 0 ? QString::number(type) : QString();
}

// A code has a meaning only together with its type: code 1 is "Bad host" for type 3 but "For host"
// for type 5. Type 11 has two texts, so its code 5 falls through to the number "5", as does any
// code of a type without a row. A negative code gives a blank.
QString MonLogsModel::icmpCodeText(int type, int code)
{
    for (const IcmpCodes& row : IcmpCodeTexts) {
        if (row.type == type && code >= 0 && code < int(row.codes.size()))
            return tr(row.codes.begin()[code]);
    }
    return code >= 0 ? QString::number(code) : QString();
}

void MonLogsModel::appendTrafficDetails(const MonLog& entry, QStringList& parts) const
{
    // The count given to tr() only selects the plural form of the translation; the amount the user
    // reads comes from formatBytes(). The narrowing casts are there because tr() takes an int.
    if (entry.sent() != 0)
        parts << tr("%1 sent", nullptr, int(quint32(entry.sent()))).arg(formatBytes(entry.sent()));
    if (entry.received() != 0)
        parts << tr("%1 received", nullptr, int(quint32(entry.received()))).arg(formatBytes(entry.received()));
    // Zero means that no duration is known, and a negative one is left out as well.
    if (entry.duration() > 0)
        parts << tr("duration: %1").arg(formatDurationPrecise(entry.duration(), QString()));
}

// The texts are indexed by slot level in the same order as the cases of ruleText(), so a new level
// has to be added in both. Level and rule number become separate parts here: level 2 with rule 14
// adds "Filter Rule" and "Rule id: 14".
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
    // contentPolicyText() already rules out categories without a policy list, so this method can
    // be called for alarms and filter lines too and adds nothing for them.
    const QString policy = contentPolicyText(entry);
    if (!policy.isEmpty())
        parts << tr("Content policy: %1").arg(policy);
}

// Collects the parts that matter for the entry's category and joins them with "; ". Empty values
// are not added, so no stray separators appear, and the order of the calls is the order on screen.
// An alarm with message "Scan", repeat 3, slot level 2, rule 14 and no configuration gives "Scan;
// Copy 3; Filter Rule; Rule id: 14".
QString MonLogsModel::detailsText(const MonLog& entry) const
{
    // A date change replaces all other details, whatever the category, just as it replaces the
    // text of the Message column.
    if (entry.dateChanged())
        return dateChangedText();
    QStringList parts;
    // Both helpers append to parts by reference, so the place where a case calls them decides
    // where their text appears.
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
        // The same three conditions under which the Sensible column reads "Yes".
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
        // One known party is enough for the phone part; the other then stays empty in the text.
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
        // -1 means that the mail was not rated; a level of 0 is a real rating and is shown.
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
        // Only the rule number is added here. appendRuleDetails() would also add the slot level
        // and the configuration.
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
    // A category not listed above leaves the parts empty, and joining them gives an empty text.
    default:
        break;
    }
    return parts.join(QStringLiteral("; "));
}

// Most columns have no icon and return an invalid variant. The action words are compared exactly,
// so a word in other letters or an unknown action gets no icon.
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
        // The flags mark "Major" and "Minor" in the Priorities array; the other priorities,
        // "Emergency" included, have no flag.
        return e.priority() == 1 ? QVariant(flagRed) : e.priority() == 4 ? QVariant(flagYellow) : QVariant();
    case SourceInterface:
    case DestinationInterface: {
        const auto* interfaces = templateOf<const ClientInterfacesContainer>(container(), TrafficViews::InterfacesRow);
        if (!interfaces)
            return {};
        // The colour is looked up by the interface's name, not by the address text that the cell
        // can also show.
        return interfaces->interfaces().colorIcon(column == SourceInterface ? e.srcIfName() : e.dstIfName());
    }
    // The details cell carries the same classification icon, so it remains visible while the
    // classification column is hidden, as it is by default.
    case Details:
    case AlarmClassification: {
        const auto* fw = templateOf<const ClientFwContainer>(container(), SystemViews::FwRow);
        return fw ? QVariant(fw->classifications().icon(e.classification())) : QVariant();
    }
    case Sensible:
        if (isProtocolClass(e) && e.sensible())
            return QPixmap(QStringLiteral(":/Resources/12x12/warning.png")).scaled(12, 12);
        return {};
    // The cell's text is always empty, so this icon is the only sign in the table that an entry
    // has packet data.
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
        // The tip of the known host is preferred; without a hosts container, or when the host has
        // no tip, the plain address is shown. That still helps when the cell shows a name.
        const QString address = column == Source ? e.src() : e.dst();
        const auto* hosts = templateOf<const ClientHostsContainer>(container(), TrafficViews::HostsRow);
        const QString tip = hosts ? hosts->hosts().toolTip(address) : QString();
        return tip.isEmpty() ? address : tip;
    }
    // Each port column shows in its tooltip what the cell may leave out: for port 443 named
    // "https", the Source port cell reads "https" with the tip 443, and the number column has it
    // the other way round.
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
        // The cell shows a formatted duration, and the tip gives the plain number behind it; zero
        // and negative values give an empty tip.
        return e.duration() > 0 ? QVariant(e.duration()) : QVariant(QString());
    default:
        return {};
    }
}

// The roles answered here depend on the entry and the column; all others, such as the display
// text, go to the base class.
QVariant MonLogsModel::recordData(const QModelIndex& index, const MonLog& e, int role) const
{
    const int column = index.column();
    switch (role) {
    case Qt::DecorationRole:
        return decoration(e, column);
    case Qt::ToolTipRole:
        return toolTip(e, column);
    case Qt::BackgroundRole:
        // The column is not looked at, so the whole row is coloured.
        return e.dateChanged() ? QVariant(DateChangedColour) : QVariant();
    // Gives the value behind a cell whose text is translated or may be a name: the priority as a
    // number, source and destination as addresses. Code that needs these values must ask for this
    // role and not parse the display text.
    case RawValueRole:
        if (column == Priority)
            return e.priority();
        if (column == Source)
            return e.src();
        if (column == Destination)
            return e.dst();
        return {};
    default:
        return ClientListModel::recordData(index, e, role);
    }
}
