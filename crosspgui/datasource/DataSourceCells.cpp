// What the data-source model shows in each cell.
#include "crosspgui/datasource/DataSourceModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataTemplateList.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/system/ClientLivefeedContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QCoreApplication>
#include <QIcon>

namespace {

// Kind numbers for Cell::fed(), which tells data that has arrived from a container that is merely
// there. They are separate from the row numbers that templateOf takes.
constexpr int KindSessions = 1;
constexpr int KindServices = 13;
constexpr int KindLivefeed = 14;
constexpr int KindMonLogs = 15;
constexpr int KindProperties = 16;
constexpr int KindPvmFamilies = 0;
constexpr int KindPvm = 25;
// The vulnerability manager answers from this command set on.
constexpr int PvmFromVersion = 6;
// Antivirus engines that ran for less than this many seconds have failed.
constexpr int AntivirusSettleSeconds = 10;
// The recent alarms: the last quarter of an hour, alarms of both commands.
constexpr int RecentAlarmSeconds = 960;
constexpr int AlarmKinds = LogOldAlarm | LogAlarm;
constexpr int MajorPriority = 1;
constexpr int MinorPriority = 4;
// A count of exactly 100 is still printed as it is; 101 becomes "> 100".
constexpr int AlarmCountLimit = 100;

QString notEnoughLevel()
{
    return DataSourceModel::tr("Not enought level");
}

// The data of one appliance that the cells read.
struct Cell {
    // Borrowed and never null: the callers test source.dataContainer before they build a Cell, as
    // every helper below dereferences it.
    const ClientDataContainer* container;

    int version() const { return ClientIdManager::instance()->commandVersion(container->client()); }
    bool right(quint32 bit) const { return ClientIdManager::instance()->hasLevel(container->client(), bit); }
    bool fed(int kind) const { return container->templates().isDataFed(kind); }
    // Gives 0 both for an empty list and for a missing container, so the callers test
    // fed(KindSessions) first to tell "no session" from "not known yet".
    int sessionCount() const
    {
        const ClientSessionsContainer* sessions = container->sessions();
        return sessions ? int(sessions->sessionList().sessions.size()) : 0;
    }
    // Not tied to fed(), unlike properties() and livefeed(): a caller has to test KindServices
    // itself before it trusts the values.
    const Services* services() const
    {
        const auto* kind = templateOf<const ClientServicesContainer>(container, SystemViews::ServicesRow);
        return kind ? kind->services() : nullptr;
    }
    // Null until the appliance's properties came.
    const ClientPropertiesContainer* properties() const
    {
        const auto* kind =
            templateOf<const ClientPropertiesContainer>(container, SystemViews::PropertiesRow);
        // A container that is there but not yet fed counts as absent, which leaves the callers a
        // single null test.
        return kind && fed(KindProperties) ? kind : nullptr;
    }
    // Null until the appliance's update modules came.
    const ClientLivefeedContainer* livefeed() const
    {
        const auto* kind =
            templateOf<const ClientLivefeedContainer>(container, SystemViews::LivefeedRow);
        return kind && fed(KindLivefeed) ? kind : nullptr;
    }
    // Null until the vulnerability manager's data came.
    const ClientPvmDataContainer* pvm() const
    {
        const auto* kind = templateOf<const ClientPvmDataContainer>(container, PvmViews::PvmDataRow);
        return kind && fed(KindPvm) ? kind : nullptr;
    }
    // The callers test KindMonLogs themselves, as with services().
    const MonLogs* alarms() const
    {
        const auto* kind = templateOf<const ClientMonLogsContainer>(container, SystemViews::MonLogsRow);
        return kind ? &kind->monLogs() : nullptr;
    }
};

enum AntivirusState { AntivirusDisabled, AntivirusEnabled, AntivirusFailure };

// The uptime is looked at only for a running engine. At 10 seconds the state is still a failure,
// at 11 it is enabled.
AntivirusState antivirusState(const Services& services)
{
    if (!services.antivirusRunning())
        return AntivirusDisabled;
    return services.antivirusUptime() > AntivirusSettleSeconds ? AntivirusEnabled : AntivirusFailure;
}

enum LivefeedSummary { LivefeedNoDns, LivefeedFailures, LivefeedDisabled, LivefeedEnabled };

// Failed and broken modules count as failures.
int livefeedFailures(const LivefeedList& modules)
{
    return modules.countInState(Livefeed::Failed) + modules.countInState(Livefeed::Broken);
}

// Failures outrank the disabled state: one failed module among three gives LivefeedFailures even
// when the other two are disabled. Three failures out of three give LivefeedNoDns, but only when
// no DNS server is configured.
LivefeedSummary livefeedSummary(const ClientLivefeedContainer& livefeed)
{
    const int failures = livefeedFailures(livefeed.modules());
    // Without the test for failures > 0 an empty module list would match as 0 == 0 and be blamed
    // on the DNS.
    if (failures > 0 && failures == livefeed.modules().size() && livefeed.dnsServers().isEmpty())
        return LivefeedNoDns;
    if (failures > 0)
        return LivefeedFailures;
    return livefeed.modules().allDisabled() ? LivefeedDisabled : LivefeedEnabled;
}

// Takes the marked source strings rather than translated ones, so that only the wording chosen is
// looked up.
QString alarmCountText(const char* exact, const char* beyond, int count)
{
    return count <= AlarmCountLimit ? DataSourceModel::tr(exact).arg(count)
                                    : DataSourceModel::tr(beyond).arg(AlarmCountLimit);
}

// "Major: 3; Minor: 12": the recent alarms of both priorities.
QString alarmSummary(const MonLogs& alarms)
{
    // Both counts share this one moment and so cover the same window. At 12:16:00 it opens at
    // 12:00:00, then is converted to UTC for the comparison.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-RecentAlarmSeconds).toUTC();
    const int major = alarms.countMatching(AlarmKinds, since, MajorPriority, AlarmCountLimit);
    const int minor = alarms.countMatching(AlarmKinds, since, MinorPriority, AlarmCountLimit);
    return alarmCountText(QT_TRANSLATE_NOOP("DataSourceModel", "Major: %1; "), QT_TRANSLATE_NOOP("DataSourceModel", "Major: > %1; "), major)
        + alarmCountText(QT_TRANSLATE_NOOP("DataSourceModel", "Minor: %1"), QT_TRANSLATE_NOOP("DataSourceModel", "Minor: > %1"), minor);
}

// An unknown state gives an empty path, which decorationData turns into an empty icon.
QString ledIcon(int ledState)
{
    switch (ledState) {
    case LedConnecting:
        return QStringLiteral(":/Resources/12x12/led_yellow.png");
    case LedConnected:
        return QStringLiteral(":/Resources/12x12/led_green.png");
    case LedDisconnecting:
        return QStringLiteral(":/Resources/12x12/led_orange.png");
    case LedDisconnected:
        return QStringLiteral(":/Resources/12x12/led_red.png");
    default:
        return {};
    }
}

} // namespace

// Sends each role to its own helper once the index is known to be good; the helpers rely on that
// and do not check the column again. A bad index gives an empty string, an unhandled role an
// invalid value.
QVariant DataSourceModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return QString();
    // An index of a proxy model carries the proxy's row numbers, so it is turned away instead of
    // being read as a row of sources. The row has to be in range before sources.at() below.
    if (index.model() != this || index.row() >= rowCount() || index.column() >= ColumnCount)
        return QString();
    const DataSource& source = *sources.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayData(source, index.column());
    case Qt::DecorationRole:
        return decorationData(source, index.column());
    // Only the comment has a value to edit; the other columns answer with an invalid one.
    case Qt::EditRole:
        return index.column() == CommentColumn ? QVariant(source.comment) : QVariant();
    case Qt::ToolTipRole:
        return tooltipData(source, index.column());
    case Qt::CheckStateRole:
        return checkStateData(source, index.column());
    case Qt::UserRole:
        return sortData(source, index.column());
    default:
        return {};
    }
}

// Works in two halves. The first switch needs nothing but the source, so those cells are filled
// without a connection; the second reads the appliance's data and is reached only with a data
// container.
QVariant DataSourceModel::displayData(const DataSource& source, int column) const
{
    switch (column) {
    case StateColumn:
        switch (source.ledState) {
        case LedConnecting:
            return tr("Connecting...");
        case LedConnected:
            return tr("Connected");
        case LedDisconnecting:
            return tr("Disconnecting...");
        case LedDisconnected:
            return tr("Disconnected");
        default:
            return QString();
        }
    case NameColumn:
        return source.name;
    case AddressColumn:
        return source.address;
    case LoginColumn:
        return source.login;
    case CommentColumn:
        return source.comment;
    default:
        break;
    }
    // Relies on the order of the column enumeration: a column up to LoginColumn that has no case
    // above shows no text here.
    if (column <= LoginColumn || !source.dataContainer)
        return QString();
    const Cell cell { source.dataContainer };
    const int v = cell.version();
    switch (column) {
    case PvmColumn: {
        // The order of the tests decides what the user reads: too old a version first, then blank
        // while the families are missing, then the lacking right, and the state last. Version 5
        // shows "<n/a>", version 6 goes on.
        if (v < PvmFromVersion)
            return tr("<n/a>");
        if (!cell.fed(KindPvmFamilies))
            return QString();
        if (!cell.right(RightPvm))
            return tr("Not enough level");
        const ClientPvmDataContainer* pvm = cell.pvm();
        if (!pvm)
            return QString();
        return pvm->isServiceEnabled() ? tr("Enabled") : tr("Disabled");
    }
    case VulnerabilitiesColumn: {
        const ClientPvmDataContainer* pvm = cell.pvm();
        // Missing data is tested before the version here, so the cell stays blank until the data
        // came, whatever the version.
        if (!pvm)
            return QString();
        if (v < PvmFromVersion)
            return tr("<n/a>");
        // The count is returned as a number and the state as text; both are wrapped because the
        // two branches of a conditional need one type.
        return pvm->isServiceEnabled() ? QVariant(int(pvm->vulnList().size())) : QVariant(tr("Disabled"));
    }
    case LivefeedColumn: {
        const ClientLivefeedContainer* livefeed = cell.livefeed();
        if (!livefeed)
            return QString();
        if (v < 2)
            return tr("<n/a>");
        switch (livefeedSummary(*livefeed)) {
        case LivefeedNoDns:
            return tr("No DNS server configured.");
        case LivefeedFailures:
            // %n takes the count and also selects the plural form of the translation.
            return tr("%n failure(s)", "", livefeedFailures(livefeed->modules()));
        case LivefeedDisabled:
            return tr("Disabled");
        case LivefeedEnabled:
            return tr("Enabled");
        }
        // Reached only by a value outside the enumeration; the switch has no default, so that a
        // compiler can warn of a new enumerator left without a case.
        return QString();
    }
    case AntivirusColumn: {
        const Services* services = cell.services();
        if (!services || !cell.fed(KindServices))
            return QString();
        if (v < 2)
            return tr("<n/a>");
        switch (antivirusState(*services)) {
        case AntivirusDisabled:
            return tr("Disabled");
        case AntivirusEnabled:
            return tr("Enabled");
        case AntivirusFailure:
            return tr("Failure");
        }
        return QString();
    }
    case AlarmsColumn: {
        // Version 8 is tested on RightLogRead, version 7 on RightLog. The right comes before the
        // data, so its lack is shown even when no alarm has arrived.
        if ((v >= 8 && !cell.right(RightLogRead)) || (v < 8 && !cell.right(RightLog)))
            return notEnoughLevel();
        const MonLogs* alarms = cell.alarms();
        return alarms && cell.fed(KindMonLogs) ? alarmSummary(*alarms) : QString();
    }
    case ModelColumn:
    case FirmwareColumn:
    case PassivePartitionColumn: {
        const ClientPropertiesContainer* properties = cell.properties();
        // The three columns share one container and stay blank together until it is fed.
        if (!properties)
            return QString();
        if (column == ModelColumn)
            return properties->properties().model;
        if (column == FirmwareColumn)
            return properties->properties().version;
        return properties->clone().passiveVersionText();
    }
    case GlobalFilterColumn:
    case FilterColumn:
    case VpnColumn:
    case UrlColumn:
    case NatColumn: {
        const quint32 right = column == VpnColumn ? RightVpnRead : RightFilterRead;
        // Below version 8 no right is tested for these columns. From 8 on the VPN column needs
        // RightVpnRead and the other four RightFilterRead.
        if (v >= 8 && !cell.right(right))
            return notEnoughLevel();
        const ClientPropertiesContainer* properties = cell.properties();
        if (!properties)
            return QString();
        if (v < 2)
            return tr("<n/a>");
        const MonitorPolicies& policies = properties->policies();
        // NAT is the last arm and takes whatever the others leave: a column added to the case
        // labels above needs its own arm here, or it would show the NAT slot.
        const PolicySlotRef& slot = column == GlobalFilterColumn ? policies.globalFilter
            : column == FilterColumn                             ? policies.filter
            : column == VpnColumn                                ? policies.vpn
            : column == UrlColumn                                ? policies.url
                                                                 : policies.nat;
        return slotDisplayName(slot.name);
    }
    case UptimeColumn:
        if (v >= 8 && !cell.right(RightLogRead))
            return notEnoughLevel();
        if (source.upSince.isNull())
            return QStringLiteral("-");
        // Computed afresh at each call: up since 10:00:00 and asked at 11:30:00 gives 5400 seconds
        // to format. The text on screen ages until the view asks again.
        return formatDurationLong(qint32(source.upSince.secsTo(QDateTime::currentDateTime())), QStringLiteral("0"));
    case SessionColumn:
        // Zero sessions show as 0, while a list that has not come yet shows as blank.
        return cell.fed(KindSessions) ? QVariant(cell.sessionCount()) : QVariant(QString());
    default:
        return QString();
    }
}

// Gives the icons that go with the texts of displayData. Without a data container no column has
// one, the state column included.
QVariant DataSourceModel::decorationData(const DataSource& source, int column) const
{
    if (!source.dataContainer)
        return {};
    if (column == StateColumn) {
        const QString icon = ledIcon(source.ledState);
        return icon.isEmpty() ? QIcon() : QIcon(icon);
    }
    const Cell cell { source.dataContainer };
    if (column == LivefeedColumn) {
        const ClientLivefeedContainer* livefeed = cell.livefeed();
        if (!livefeed)
            return QString();
        if (cell.version() < 2)
            return {};
        // Uses the same summary as the text, so the colour and the words cannot disagree. Both
        // kinds of failure are red.
        switch (livefeedSummary(*livefeed)) {
        case LivefeedNoDns:
        case LivefeedFailures:
            return QIcon(QStringLiteral(":/Resources/12x12/led_red.png"));
        case LivefeedDisabled:
            return QIcon(QStringLiteral(":/Resources/12x12/led_grey.png"));
        case LivefeedEnabled:
            return QIcon(QStringLiteral(":/Resources/12x12/led_green.png"));
        }
        return {};
    }
    if (column == PvmColumn) {
        const ClientPvmDataContainer* pvm = cell.pvm();
        // These are the conditions under which the text is "Enabled" or "Disabled"; in the other
        // cases the cell has no icon beside its message.
        if (cell.version() < PvmFromVersion || !cell.right(RightPvm) || !cell.fed(KindPvmFamilies) || !pvm)
            return {};
        return QIcon(pvm->isServiceEnabled() ? QStringLiteral(":/Resources/12x12/led_green.png")
                                             : QStringLiteral(":/Resources/12x12/led_red.png"));
    }
    if (column == VulnerabilitiesColumn) {
        const ClientPvmDataContainer* pvm = cell.pvm();
        if (!pvm)
            return QString();
        // An enabled service shows its count without an icon; only "Disabled" gets the grey one.
        if (cell.version() < PvmFromVersion || pvm->isServiceEnabled())
            return {};
        return QIcon(QStringLiteral(":/Resources/12x12/led_grey.png"));
    }
    // From here on the column is the antivirus one. A column that is to have an icon must be
    // handled above this line.
    if (column != AntivirusColumn)
        return {};
    const Services* services = cell.services();
    if (!services || !cell.fed(KindServices))
        return QString();
    if (cell.version() < 2)
        return {};
    switch (antivirusState(*services)) {
    case AntivirusDisabled:
        return QIcon(QStringLiteral(":/Resources/12x12/led_grey.png"));
    case AntivirusEnabled:
        return QIcon(QStringLiteral(":/Resources/12x12/led_green.png"));
    case AntivirusFailure:
        return QIcon(QStringLiteral(":/Resources/12x12/led_red.png"));
    }
    return {};
}

// The first three cases need no connection; the other two fetch the container themselves and give
// no text without it.
QVariant DataSourceModel::tooltipData(const DataSource& source, int column) const
{
    switch (column) {
    case AutoConnectColumn:
        return source.autoConnect ? tr("Startup auto connection enabled") : tr("Startup auto connection disabled");
    case ReadOnlyColumn:
        return source.readOnly ? tr("Read only connection") : tr("Monitor modify connection right");
    case AlarmsColumn:
        return tr("Last quarter alarms");
    case LivefeedColumn: {
        // The Cell is a temporary, but the pointer it returns belongs to the container and stays
        // valid after it.
        const ClientLivefeedContainer* livefeed = source.dataContainer ? Cell { source.dataContainer }.livefeed() : nullptr;
        if (!livefeed)
            return QString();
        const int failures = livefeedFailures(livefeed->modules());
        // Counts the failures without the DNS case, so a cell that names the missing DNS server
        // still has the number of failed modules in its tooltip.
        if (failures > 0)
            return tr("%n failure(s)", "", failures);
        if (livefeed->modules().allDisabled())
            return tr("Livefeed is disabled.");
        return tr("All update succeed. Last livefeed run: %1")
            .arg(livefeed->modules().lastUpdate().toString(Qt::TextDate));
    }
    case VulnerabilitiesColumn: {
        const ClientPvmDataContainer* pvm = source.dataContainer ? Cell { source.dataContainer }.pvm() : nullptr;
        // A null pvm ends the test early, which is what keeps a Cell from being built on a null
        // container.
        if (!pvm || Cell { source.dataContainer }.version() < PvmFromVersion || !pvm->isServiceEnabled())
            return QString();
        const VulnList& vulns = pvm->vulnList();
        // The markers are filled by number, not by place: the first argument goes to %1 on the
        // last line. Counts of 4 low, 3 moderate, 2 high and 1 critical read Critical 1, High 2,
        // Moderate 3, Low 4.
        return tr("Critical: %4\nHigh: %3\nModerate: %2\nLow: %1")
            .arg(vulns.lowCount)
            .arg(vulns.moderateCount)
            .arg(vulns.highCount)
            .arg(vulns.criticalCount);
    }
    default:
        return QString();
    }
}

QVariant DataSourceModel::checkStateData(const DataSource& source, int column) const
{
    if (column == AutoConnectColumn)
        return source.autoConnect ? Qt::Checked : Qt::Unchecked;
    if (column != ReadOnlyColumn)
        return {};
    // While connected the box shows the right the session really holds, not the stored wish: a
    // source saved as writable appears checked when its session lacks RightMonWrite. The stored
    // flag counts again once it is disconnected.
    if (source.isConnected())
        return ConnDispatcher::instance()->hasLevel(source.currentConnectionId, RightMonWrite) ? Qt::Unchecked
                                                                                               : Qt::Checked;
    return source.readOnly ? Qt::Checked : Qt::Unchecked;
}

// Returns raw values for sorting in place of the displayed texts, and an invalid value for a
// column that has no case here.
QVariant DataSourceModel::sortData(const DataSource& source, int column) const
{
    switch (column) {
    case AutoConnectColumn:
        return uint(source.autoConnect);
    case ReadOnlyColumn:
        return uint(source.readOnly);
    case UptimeColumn:
        // The start time itself, not the duration: in ascending order an earlier start, and so a
        // longer uptime, comes first.
        return source.upSince;
    case SessionColumn:
        if (!source.dataContainer)
            return {};
        // Kept as a number so that 9 sorts before 10; as text it would come after.
        return Cell { source.dataContainer }.fed(KindSessions) ? QVariant(Cell { source.dataContainer }.sessionCount())
                                                               : QVariant(QString());
    default:
        return {};
    }
}
