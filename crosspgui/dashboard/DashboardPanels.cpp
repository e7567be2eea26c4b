// The dashboard's status panels: system information and policies, alarms,
// vulnerabilities, tunnels and hardware, from the data already fetched.

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/system/ClientCryptoCardContainer.h"
#include "crosspgui/kinds/system/ClientHAContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/ClientRaidContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QGroupBox>
#include <QPixmap>

namespace {

// Alarms are counted up to this number; more show as "> 100".
constexpr int AlarmCountLimit = 100;
// The alarm kinds of the log list: fetched alarms (before command set 9)
// and the "alarm" log.
constexpr int AlarmKinds = 3;
// The major and minor priorities go to countMatching in the alarm panel. callAlarmForm passes the
// same 1 and 4 as the last argument of showAlarms, so a change here has to be made there too, or a
// link opens a different selection from the one it counts.
constexpr int MajorPriority = 1;
constexpr int MinorPriority = 4;

const char WarningPicture[] = ":/Resources/16x16/warning.png";

QString red(const QString& text)
{
    return formatColored(text, QColor(Qt::red));
}

QString syncDate(const QDateTime& date)
{
    // TextDate is Qt's fixed text form and does not follow the user's locale. An invalid date
    // gives an empty string.
    return date.toString(Qt::TextDate);
}

} // namespace

// Fills the system and policy boxes from one kind, the appliance's properties. Until that kind has
// been fed, placeholders are written and the method returns. After that the identity values are
// shown to everybody, while the policy names also depend on the command version and on the user's
// rights.
void DashboardWidget::updateSystemPanel()
{
    // The properties feed both boxes, so one failed refresh marks the two of them together.
    markRefresh({form.gbSysInfos, form.groupBox}, {SystemViews::PropertiesRow});
    const int version = ClientIdManager::instance()->commandVersion(client);
    QLabel* const policies[] = {form.labGlobalFilterRuleValue, form.labFilterRuleValue, form.labNatRuleValue,
                                form.labURLRuleValue, form.labVPNRuleValue};
    const auto* properties = kindAt<ClientPropertiesContainer>(SystemViews::PropertiesRow);
    // Both tests are needed: the kind can exist before its first answer has arrived, and its
    // values would then be mere defaults.
    if (!properties || !fed(ClientPropertiesContainer::Kind)) {
        for (QLabel* value : {form.labFwNameValue, form.labActivePartitionFirmwareValue, form.labActivePartitionValue,
                              form.labPassivePartitionFirmwareValue, form.labModelValue, form.labSerialValue,
                              form.labGlobalFilterRuleValue, form.labFilterRuleValue, form.labVPNRuleValue})
            value->setText(tr("Updating..."));
        const bool dependOnFilter = version >= 9;
        form.labNatRuleValue->setText(dependOnFilter ? tr("Nat rules depend on filter") : tr("Updating..."));
        form.labURLRuleValue->setText(dependOnFilter ? tr("Url rules depend on filter") : tr("Updating..."));
        return;
    }
    const SystemProperties system = properties->properties();
    const SystemClone clone = properties->clone();
    form.labFwNameValue->setText(system.name);
    form.labActivePartitionFirmwareValue->setText(system.version);
    form.labActivePartitionValue->setText(clone.activePartitionText());
    // An empty version text stands for a passive partition without firmware and is spelled out, so
    // that the value does not look as if it were still missing.
    const QString passive = clone.passiveVersionText();
    form.labPassivePartitionFirmwareValue->setText(passive.isEmpty() ? tr("<None>") : passive);
    form.labModelValue->setText(system.model);
    form.labSerialValue->setText(system.serialNumber);

    // Three cases: below command set 2 there are no policy values to show; from 2 to 7 the names
    // are shown without asking for a right; from 8 on the user needs LogRead. A version 7 user
    // without that right therefore still sees the names, a version 8 user does not.
    if (version < 2) {
        for (QLabel* value : policies)
            value->setText(tr("<n/a>"));
    } else if (version < 8 || ClientIdManager::instance()->hasLevel(client, ViewRights::LogRead)) {
        const MonitorPolicies active = properties->policies();
        form.labGlobalFilterRuleValue->setText(slotDisplayName(active.globalFilter.name));
        form.labFilterRuleValue->setText(slotDisplayName(active.filter.name));
        form.labVPNRuleValue->setText(slotDisplayName(active.vpn.name));
        form.labNatRuleValue->setText(version >= 8 ? tr("Nat rules depend on filter") : slotDisplayName(active.nat.name));
        form.labURLRuleValue->setText(version >= 8 ? tr("Url rules depend on filter") : slotDisplayName(active.url.name));
    } else {
        for (QLabel* value : policies)
            value->setText(tr("Not enought level"));
    }
}

// Shows how many major and minor alarms fall into the current window. The missing right is tested
// before the data, so a user without it reads the reason instead of waiting for an update.
void DashboardWidget::updateAlarmPanel()
{
    markRefresh({form.gbAlarm}, {SystemViews::MonLogsRow});
    const int version = ClientIdManager::instance()->commandVersion(client);
    const auto* logs = kindAt<ClientMonLogsContainer>(SystemViews::MonLogsRow);
    if (version >= 8 && !ClientIdManager::instance()->hasLevel(client, ViewRights::LogRead)) {
        m_llMajorAlarm->setText(tr("Not enought level"));
        m_llMinorAlarm->setText(tr("Not enought level"));
    } else if (logs && fed(ClientMonLogsContainer::Kind)) {
        // The same instant expressed in UTC; both counts below share it, so they cover the same
        // window.
        const QDateTime since = alarmWindowStart().toUTC();
        // The texts arrive as plain literals that QT_TR_NOOP has marked for the translators, and
        // tr looks them up here at run time. A literal passed without that mark would not be found
        // by the extraction and would stay untranslated.
        const auto countText = [&](int priority, const char* format, const char* beyond) {
            // The limit itself is still an exact figure: a count of 100 is shown as 100, and a
            // count of 101 as "> 100".
            const int count = logs->monLogs().countMatching(AlarmKinds, since, priority, AlarmCountLimit);
            return count <= AlarmCountLimit ? tr(format).arg(count) : tr(beyond).arg(AlarmCountLimit);
        };
        m_llMajorAlarm->setText(countText(MajorPriority, QT_TR_NOOP("Major alarm in last quarter: %1"),
                                          QT_TR_NOOP("Major alarm in last quarter: > %1")));
        m_llMinorAlarm->setText(countText(MinorPriority, QT_TR_NOOP("Minor alarm in last quarter: %1"),
                                          QT_TR_NOOP("Minor alarm in last quarter: > %1")));
    } else {
        m_llMajorAlarm->setText(tr("Updating..."));
        m_llMinorAlarm->setText(tr("Updating..."));
    }
}

// Shows the vulnerability counts by severity. The version is tested first, then the right, then
// the data, and only the last branch can raise the problem flag that the global status reads.
void DashboardWidget::updateVulnerabilityPanel()
{
    markRefresh({form.gbPVM}, {PvmViews::PvmDataRow});
    // Cleared on each run, so that a critical count that has dropped to zero, or a client without
    // this data, does not leave the old warning standing.
    vulnerabilityProblem = false;
    const int version = ClientIdManager::instance()->commandVersion(client);
    // The order from low to critical must match the counts array below, since the two are paired
    // by index. The format is kept beside its label so that the other branches can reuse it, as in
    // "Low: <n/a>".
    const std::pair<LinkLabel*, QString> levels[] = {{m_labLevel1Count, tr("Low: %1")},
                                                     {m_labLevel2Count, tr("Moderate: %1")},
                                                     {m_labLevel3Count, tr("High: %1")},
                                                     {m_labLevel4Count, tr("Critical: %1")}};
    const auto* pvm = kindAt<ClientPvmDataContainer>(PvmViews::PvmDataRow);
    if (version < 6) {
        for (const auto& [label, format] : levels)
            label->setText(format.arg(tr("<n/a>")));
    } else if (!ClientIdManager::instance()->hasLevel(client, ViewRights::Pvm)) {
        for (const auto& [label, format] : levels)
            label->setText(format.arg(tr("Not enough level")));
    } else if (!pvm || !fed(ClientPvmDataContainer::Kind)) {
        for (const auto& level : levels)
            level.first->setText(tr("Updating..."));
    } else {
        const VulnList& vulns = pvm->vulnList();
        // With a highCount of 3, index 2 pairs with the third label and gives "High: 3".
        const int counts[] = {vulns.lowCount, vulns.moderateCount, vulns.highCount, vulns.criticalCount};
        for (int i = 0; i < 4; ++i)
            levels[i].first->setText(levels[i].second.arg(counts[i]));
        // Only critical vulnerabilities raise the global warning; the other severities are shown
        // as plain counts. The red version is made from the label's own text, so this has to come
        // after the loop that sets it.
        if (vulns.criticalCount > 0) {
            m_labLevel4Count->setText(red(m_labLevel4Count->text()));
            vulnerabilityProblem = true;
        }
    }
    // Called again although markRefresh has already done so: the flag may have changed since that
    // call.
    updateGlobalStatus();
}

void DashboardWidget::updateVpnPanel()
{
    // The box depends on two kinds, so a failed refresh of either one marks it.
    markRefresh({form.gbVPN}, {IpsecViews::SARow, IpsecViews::SPDRow});
    const int version = ClientIdManager::instance()->commandVersion(client);
    const auto* tunnels = kindAt<ClientSAContainer>(IpsecViews::SARow);
    // The number itself comes from the SA container alone, but the panel keeps its waiting text
    // until the SPD kind has been fed as well.
    if (version >= 8 && !ClientIdManager::instance()->hasLevel(client, ViewRights::LogRead))
        m_vpnCount->setText(tr("Not enought level"));
    else if (tunnels && fed(ClientSAContainer::Kind) && fed(ClientSPDContainer::Kind))
        m_vpnCount->setText(tr("Tunnel number: %1").arg(tunnels->tunnels().size()));
    else
        m_vpnCount->setText(tr("Updating..."));
}

// Shows one line of the hardware box with its icon. It can raise hardwareProblem but never clears
// it: several rows share the flag, and a healthy row must not wipe out the warning of an earlier
// one. updateHardwarePanel clears it before the first row.
void DashboardWidget::setHardwareRow(QLabel* image, QLabel* text, const QString& message, bool warn)
{
    image->show();
    text->show();
    text->setText(message);
    // Without a warning an empty pixmap replaces whatever icon an earlier update left in the
    // label.
    image->setPixmap(warn ? QPixmap(QLatin1String(WarningPicture)) : QPixmap());
    if (warn)
        hardwareProblem = true;
}

// Rebuilds the hardware box row by row: high availability, RAID, cryptographic card and 3G device.
// Each row shows a waiting text, a state or nothing, and the box itself is visible only if at
// least one row is.
void DashboardWidget::updateHardwarePanel()
{
    markRefresh({form.gbHardware}, {SystemViews::HaRow, SystemViews::RaidRow, SystemViews::CryptoCardRow,
                                     TrafficViews::InterfacesRow});
    // Must precede the rows, because setHardwareRow only ever sets this flag.
    hardwareProblem = false;
    const auto* propertiesKind = kindAt<ClientPropertiesContainer>(SystemViews::PropertiesRow);
    // Without the properties kind a default object stands in, so that the flags below can be read
    // without further null checks.
    const SystemProperties properties = propertiesKind ? propertiesKind->properties() : SystemProperties();
    bool shown = false;
    // All rows start hidden and the branches below show what applies, so a row disappears when the
    // client no longer has that hardware. The casts give the braced list a single element type,
    // which LinkLabel and QLabel pointers mixed would not.
    for (QLabel* part : {static_cast<QLabel*>(m_labHa), m_labHaImg, static_cast<QLabel*>(m_labRaid), m_labRaidImg,
                         static_cast<QLabel*>(m_labCryptoCard), m_labCryptoCardImg, static_cast<QLabel*>(m_labGprs),
                         m_labGprsImg})
        part->hide();

    // High availability is the one row that asks the properties first: it shows its waiting text
    // only if the appliance reports the feature. The other rows wait for their own kind before
    // anything else.
    if (properties.highAvail) {
        if (!fed(ClientHAContainer::Kind)) {
            // Only the text is shown while waiting; the icon stays hidden until setHardwareRow has
            // a state to report.
            m_labHa->show();
            m_labHa->setText(tr("Updating..."));
            shown = true;
        } else if (ClientIdManager::instance()->commandVersion(client) >= 8) {
            // The two methods read different structures, haV2 from command set 8 on and ha before
            // it.
            shown = updateHaRow();
        } else {
            shown = updateHaRowBeforeV8();
        }
    }

    const auto* raid = kindAt<ClientRaidContainer>(SystemViews::RaidRow);
    // The waiting text comes before the test of properties.raid, so an appliance without RAID also
    // shows this row until the RAID kind has been fed. After that the row stays hidden for it.
    if (!raid || !fed(ClientRaidContainer::Kind)) {
        m_labRaid->show();
        m_labRaid->setText(tr("Updating..."));
        shown = true;
    } else if (properties.raid) {
        const RaidItem& root = raid->root();
        const auto count = [&](RaidItem::Status status) { return root.countInStatus(status); };
        // The first match wins, so the order sets which message is seen. With one disk missing and
        // another reconstructing, the row reports the missing disk. Only when none of the listed
        // states occurs does the row say that there is no problem.
        if (count(RaidItem::Missing) > 0)
            setHardwareRow(m_labRaidImg, m_labRaid, red(tr("One disk is missing in raid.")), true);
        else if (count(RaidItem::Reconstructing) > 0)
            setHardwareRow(m_labRaidImg, m_labRaid, red(tr("Raid reconstruction pending...")), true);
        else if (count(RaidItem::Degraded) + count(RaidItem::Replaced) + count(RaidItem::Failed)
                     + count(RaidItem::StatusUnknown)
                 > 0)
            setHardwareRow(m_labRaidImg, m_labRaid, red(tr("Raid is not optimal.")), true);
        else
            setHardwareRow(m_labRaidImg, m_labRaid, tr("No raid disk problem."), false);
        shown = true;
    }

    const auto* card = kindAt<ClientCryptoCardContainer>(SystemViews::CryptoCardRow);
    if (!card || !fed(ClientCryptoCardContainer::Kind)) {
        m_labCryptoCard->show();
        m_labCryptoCard->setText(tr("Updating..."));
        shown = true;
    } else if (properties.cryptoCard) {
        // The card's state is read only if the properties report a card; otherwise the row stays
        // hidden.
        const CryptoCard state = card->card();
        if (state.hasError())
            setHardwareRow(m_labCryptoCardImg, m_labCryptoCard, red(tr("Error occured on cryptographic card")), true);
        else
            setHardwareRow(m_labCryptoCardImg, m_labCryptoCard, tr("No cryptographic card problem."), false);
        shown = true;
    }

    const auto* interfaces = kindAt<ClientInterfacesContainer>(TrafficViews::InterfacesRow);
    if (!interfaces || !fed(ClientInterfacesContainer::Kind)) {
        m_labGprs->show();
        m_labGprs->setText(tr("Updating..."));
        shown = true;
    } else {
        // Two states produce a row, unplugged with a warning and plugged with the signal icon. In
        // any other state the row stays hidden and does not keep the box visible.
        const MonGprs gprs = interfaces->gprs();
        if (gprs.state() == GprsUnplugged) {
            setHardwareRow(m_labGprsImg, m_labGprs, tr("3G device is unplugged"), true);
            shown = true;
        } else if (gprs.state() == GprsPlugged) {
            setHardwareRow(m_labGprsImg, m_labGprs, tr("3G device is connected"), false);
            // Has to follow setHardwareRow, which has just emptied the icon. The quality becomes
            // part of the resource name: 3 selects 3g-signal-3.png.
            m_labGprsImg->setPixmap(
                QPixmap(QStringLiteral(":/Resources/16x16/3g-signal-%1.png").arg(gprs.signalQuality())));
            shown = true;
        }
    }
    // A box without rows is hidden altogether, title included.
    form.gbHardware->setVisible(shown);
    // All rows have been handled by now, so hardwareProblem is final for this run.
    updateGlobalStatus();
}

// Words the high availability row from command set 8 on. The tests run from setup to health, and
// the first one that applies gives the text. Missing initialization, activation or synchronization
// is reported without a warning; poor quality and a missing member raise one.
bool DashboardWidget::updateHaRow()
{
    const auto* kind = kindAt<ClientHAContainer>(SystemViews::HaRow);
    const HAV2 ha = kind ? kind->haV2() : HAV2();
    const QString lastSync = syncDate(ha.settings.lastConfigSync);
    const bool active = ha.property.hasActiveMember();
    const bool passive = ha.property.hasPassiveMember();
    if (!ha.settings.initialized) {
        setHardwareRow(m_labHaImg, m_labHa, tr("High Availability is available but is not initialized."), false);
    } else if (!ha.settings.state) {
        // This and the neighbouring setup states are plain information: they set neither the red
        // text nor the problem flag.
        setHardwareRow(m_labHaImg, m_labHa, tr("High Availability available but not activated."), false);
    } else if (!ha.settings.sync && passive) {
        // Reported only if a passive member exists. With sync off and no passive member the code
        // falls through to the last branch, which reports that the peers cannot communicate.
        setHardwareRow(m_labHaImg, m_labHa,
                       tr("High Availability firewalls are not synchronized (last sync: %1).").arg(lastSync), false);
    } else if (active && passive) {
        // Both members are known to exist here, so both lookups have a member to find. A single
        // quality below 100 is enough: 100 and 99 give the warning.
        if (ha.property.memberWithMode(ModeActive).quality < 100 || ha.property.memberWithMode(ModePassive).quality < 100)
            setHardwareRow(m_labHaImg, m_labHa, red(tr("High Availability has quality problems.")), true);
        else
            setHardwareRow(m_labHaImg, m_labHa, tr("No High Availability problem (last sync: %1).").arg(lastSync),
                           false);
    } else {
        // Reached when the active or the passive member is missing from an initialized and enabled
        // cluster.
        setHardwareRow(m_labHaImg, m_labHa,
                       red(tr("High Availability peers are not able to communicate (last sync: %1).").arg(lastSync)),
                       true);
    }
    // Each branch has filled the row, so the caller can keep the box visible.
    return true;
}

// Words the same row for appliances before command set 8, from the global state and the two
// firewalls' own records. The order matters: the peer's state, quality and heartbeat are read only
// after its presence has been established.
bool DashboardWidget::updateHaRowBeforeV8()
{
    const auto* kind = kindAt<ClientHAContainer>(SystemViews::HaRow);
    const HA ha = kind ? kind->ha() : HA();
    const bool peer = ha.peerInfo.present;
    // The time of the last failed ping is optional; without a valid one the message leaves out the
    // "since" part.
    const auto unreachable = [&] {
        const QDateTime failed = ha.localInfo.lastPingFailed;
        setHardwareRow(m_labHaImg, m_labHa,
                       red(failed.isValid()
                               ? tr("High Availability peer firewall is not reachable since %1.").arg(formatDate(failed))
                               : tr("High Availability peer firewall is not reachable.")),
                       true);
    };
    if (!ha.global.initialized) {
        setHardwareRow(m_labHaImg, m_labHa, tr("High Availability is available but is not initialized."), false);
    } else if (ha.global.rebootNeeded) {
        setHardwareRow(m_labHaImg, m_labHa, red(tr("High Availability is initialized but reboot is needed.")), true);
    } else if (!ha.running && !ha.activated) {
        // Both flags must be off. If either running or activated is set, the tests go on to the
        // peer.
        setHardwareRow(m_labHaImg, m_labHa, tr("High Availability available but not activated."), false);
    } else if (!peer) {
        unreachable();
    } else if (!ha.global.sync) {
        setHardwareRow(m_labHaImg, m_labHa, tr("High Availability firewalls are not synchronized."), false);
    } else if (haStateText(ha.peerInfo) == haStateText(ha.localInfo)) {
        // The comparison is made on the displayed state texts: two firewalls in different roles
        // give different texts, so equal ones mean that both claim the same role.
        setHardwareRow(m_labHaImg, m_labHa, red(tr("High Availability firewalls have the same status.")), true);
    } else if (ha.localInfo.quality < 100 || ha.peerInfo.quality < 100) {
        // One side below 100 is enough, and quality hides a heartbeat problem that exists at the
        // same time, because it is tested first.
        setHardwareRow(m_labHaImg, m_labHa, red(tr("High Availability has quality problems.")), true);
    } else if (ha.localInfo.heartbeat != 0 || ha.peerInfo.heartbeat != 0) {
        // Zero is the healthy value on both sides; anything else is reported.
        setHardwareRow(m_labHaImg, m_labHa, red(tr("High Availability has heartbeat problems.")), true);
    } else {
        setHardwareRow(m_labHaImg, m_labHa, tr("No High Availability problem."), false);
    }
    return true;
}
