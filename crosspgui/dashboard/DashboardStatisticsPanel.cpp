// The dashboard's statistics values: the appliance's clock and uptime, its
// memory and processor shares and its temperature.

#include "crosspgui/common/Formatters.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QChartView>

#include <QLabel>
#include <QLocale>

namespace {

// Before this command set the appliance reports four memory figures and no
// processor shares.
constexpr int DetailedStatsFromVersion = 6;

// The second percent sign has no digit after it, so arg leaves it alone: 42 gives "42%".
QString percent(int value)
{
    return QStringLiteral("%1%").arg(value);
}

} // namespace

// Fills the clock, uptime, memory, processor and temperature values and moves the charts to the
// current hour. Missing rights and missing data each end the method early, after writing a
// placeholder into all the values.
void DashboardWidget::updateStatistics()
{
    markRefresh({form.gbMem, form.gbCPU, form.gbTemp}, {TrafficViews::StatsRow});
    // A value label added to the form belongs in this list as well, or it keeps its old text when
    // one of the early returns is taken.
    QLabel* const values[] = {form.labDateTimeValue,         form.labUptimeValue,    form.labMemHostValue,
                              form.labFragMemValue,          form.labConnMemValue,   form.labMemICMPValue,
                              form.labMemDataTrackingValue,  form.labMemDynamicValue, form.labCPUOtherValue,
                              form.labCPUInterruptValue,     form.labCPUSystemValue, form.labTempValue};
    if (!mayReadLogs()) {
        for (QLabel* value : values)
            value->setText(tr("Not enought level"));
        // A user without the right sees no charts either. They come back further down, once the
        // figures may be shown and have arrived.
        cpuChart->hide();
        tempChart->hide();
        return;
    }
    const auto* statsKind = kindAt<ClientStatsContainer>(TrafficViews::StatsRow);
    const auto* clockKind = kindAt<ClientFwContainer>(SystemViews::FwRow);
    if (!statsKind || !fed(ClientStatsContainer::Kind)) {
        for (QLabel* value : values)
            value->setText(tr("Updating..."));
        return;
    }
    const MonitorStats stats = statsKind->stats();
    const int version = ClientIdManager::instance()->commandVersion(client);
    if (clockKind) {
        const FwInfo clock = clockKind->fwInfo();
        // The two-argument arg replaces both markers in one pass, so a percent sign in the date
        // text cannot be mistaken for a marker.
        form.labDateTimeValue->setText(QStringLiteral("%1 %2").arg(
            QLocale::system().toString(clock.firewallTime(), QLocale::ShortFormat), clock.timeZone()));
    }
    // Uptime is the distance from the boot time to this computer's present time. A boot 90 seconds
    // ago passes 90 to the formatter. Without a valid boot time or a live connection a dash is
    // shown, since the figure would otherwise go on growing.
    form.labUptimeValue->setText(
        !stats.bootTime.isValid() || ClientIdManager::instance()->connectionId(client) < 0
            ? QStringLiteral("-")
            : formatDurationInt(int(stats.bootTime.secsTo(QDateTime::currentDateTime())), QStringLiteral("0")));
    form.labMemHostValue->setText(percent(stats.memHost));
    form.labFragMemValue->setText(percent(stats.memFragmented));
    form.labMemICMPValue->setText(percent(stats.memIcmp));
    form.labConnMemValue->setText(percent(stats.memConnections));
    const bool detailed = version >= DetailedStatsFromVersion;
    cpuChart->show();
    tempChart->show();
    // An appliance without processor shares or a valid temperature leaves the matching chart's
    // window where it was.
    setLastHourWindows(detailed, stats.temperature.valid);
    form.labMemDataTrackingValue->setText(detailed ? percent(stats.memDataTracking) : tr("<n/a>"));
    form.labMemDynamicValue->setText(detailed ? percent(stats.memDynamic) : tr("<n/a>"));
    form.labCPUOtherValue->setText(detailed ? percent(stats.cpuUser) : tr("<n/a>"));
    form.labCPUInterruptValue->setText(detailed ? percent(stats.cpuInterrupt) : tr("<n/a>"));
    form.labCPUSystemValue->setText(detailed ? percent(stats.cpuKernel) : tr("<n/a>"));
    form.labTempValue->setText(stats.temperature.valid ? tr("%1°C").arg(stats.temperature.maximum) : tr("<n/a>"));
}
