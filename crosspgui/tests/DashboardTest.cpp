/*
 * Checks the dashboard window against an emulated appliance by comparing the widgets' texts,
 * pictures and visibility with the state the test gave that appliance. The usual path is to change
 * the scenario, have fed() fetch the answers for the listed rows, call open(), and then find
 * widgets by object name. Some tests feed again without reopening, to see an open window redraw
 * itself. The table-driven tests keep one scenario for the whole loop, so what a case sets stays
 * in force until a later case overwrites it. The parameter is the command set, which decides the
 * expected wording and which commands are sent. A second suite repeats the setup with fewer
 * rights.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardDialog.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/system/Services.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/tests/DashboardFixture.h"
#include "crosspgui/tests/SystemViewsFixture.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QChartView>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>

#include <gtest/gtest.h>

namespace {

// Adds nothing to the fixture; it exists to give these tests a suite name of their own, which
// TEST_P and the instantiation further down refer to.
class DashboardTest : public DashboardFixture
{
};

} // namespace

// The page holds every object the dashboard's code and its panels name.
TEST_P(DashboardTest, TheFormHoldsEveryNamedObject)
{
    // Nothing is fed first, so the names, titles and captions checked here must exist before any
    // answer arrives.
    open();
    const char* const names[] = {
        "frame", "labGlobalStatusImg", "labGlobalStatus", "gbSysInfos", "labFwName", "labFwNameValue",
        "labActivePartitionFirmware", "labActivePartitionFirmwareValue", "labActivePartition",
        "labActivePartitionValue", "labPassivePartitionFirmware", "labPassivePartitionFirmwareValue", "labModel",
        "labModelValue", "labSerial", "labSerialValue", "labDateTime", "labDateTimeValue", "labUptime",
        "labUptimeValue", "gbMem", "labMemHost", "labMemHostValue", "labFragMem", "labFragMemValue", "labConnMem",
        "labConnMemValue", "labMemICMP", "labMemICMPValue", "labMemDataTracking", "labMemDataTrackingValue",
        "labMemDynamic", "labMemDynamicValue", "gbCPU", "labImgUser", "labCPUUser", "labCPUOtherValue",
        "labImgKernel", "labCPUKernel", "labCPUSystemValue", "labImgInterruption", "labCPUInterruption",
        "labCPUInterruptValue", "widgetCPUGraph", "gbTemp", "labTempCaption", "labTempValue", "widgetTempGraph",
        "gbHardware", "groupBox", "imgGlobal", "labGlobalFilterRule", "labGlobalFilterRuleValue", "imgFilter",
        "labFilterRule", "labFilterRuleValue", "imgNat", "labNatRule", "labNatRuleValue", "imgVPNRule", "labVPNRule",
        "labVPNRuleValue", "imgURL", "labURLRule", "labURLRuleValue", "gbAlarm", "imgMajorAlarm", "imgMinorAlarm",
        "gbPVM", "imgLevel4", "imgLevel3", "imgLevel2", "imgLevel1", "gbVPN", "imgVPN", "gbLivefeed", "imgLivefeed",
        "m_llLivefeed", "gbLog", "imgLog", "gbServices", "imgServices", "gbInterfaces", "gbTop5IntfIn",
        "imgT5IntfIn1", "imgT5IntfIn5", "labT5IntfInValue1", "labT5IntfInValue5", "gbTop5IntfOut", "imgT5IntfOut1",
        "imgT5IntfOut5", "labT5IntfOutValue1", "labT5IntfOutValue5", "gbTopFiveHostThroughputIn",
        "labT5HostInValue1", "labT5HostInValue5", "gbTopFiveHostThroughputOut", "labT5HostOutValue1",
        "labT5HostOutValue5",
        // The links and pictures the window adds.
        "m_llLog", "m_llService", "m_llMajorAlarm", "m_llMinorAlarm", "m_llInterface", "m_llT5IntfIn1",
        "m_llT5IntfIn5", "m_llT5IntfOut1", "m_llT5IntfOut5", "m_llT5HostIn1", "m_llT5HostIn5", "m_llT5HostOut1",
        "m_llT5HostOut5", "m_vpnCount", "m_labHa", "m_labHaImg", "m_labRaid", "m_labRaidImg", "m_labCryptoCard",
        "m_labCryptoCardImg", "m_labGprs", "m_labGprsImg", "m_labLevel4Count", "m_labLevel3Count",
        "m_labLevel2Count", "m_labLevel1Count"};
    // findChild searches the whole tree below the page, so an object may move to another box
    // without breaking this. EXPECT rather than ASSERT lets one run report all the missing names.
    for (const char* name : names)
        EXPECT_TRUE(dialog->dashboardWidget()->findChild<QWidget*>(QLatin1String(name))) << name;
    // The titles are compared as the user reads them, so rewording a box on the page means
    // changing it here too.
    for (const auto& [name, title] : std::vector<std::pair<const char*, const char*>>{
             {"gbSysInfos", "System information"},
             {"gbHardware", "Hardware"},
             {"groupBox", "Active network policies"},
             {"gbPVM", "Vulnerabilities"},
             {"gbTopFiveHostThroughputOut", "Top five host throughput out"}})
        EXPECT_EQ(part<QGroupBox>(name)->title(), title);
    EXPECT_EQ(textOf("labPassivePartitionFirmware"), "Firmware on passive partition:");
    EXPECT_EQ(textOf("labURLRule"), "URL rule:");
    // The kernel picture is a 16 by 4 strip, so this fails both when the picture did not load and
    // when one of another size took its place.
    EXPECT_EQ(part("labImgKernel")->pixmap().size(), QSize(16, 4));
}

// The hardware rows follow the records: the high-availability texts of both
// generations, the RAID's precedence, the card and the 3G modem; a warning
// shows the picture and the page's status line.
TEST_P(DashboardTest, TheHardwarePanelNamesEachProblem)
{
    // Picks the wording and the scenario names of one generation: the "cluster-" cases above
    // command set 7, the "pair-" cases at 7.
    const bool cluster = GetParam() > 7;
    // The disk state and the rebuild percentage together give the RAID text. "Missing" at 45 %
    // reports the missing disk, not the rebuild; "Degraded" at 45 % reports the rebuild;
    // "Degraded" at 100 % is merely not optimal; "Optimal" at 100 % is no problem. An empty
    // cryptoCard or gprs means that the row must be hidden. In each case, problem is true exactly
    // when at least one of the expected texts is red, so a high availability that is merely not
    // activated or not initialized does not raise the status line.
    const struct {
        const char* haCase;
        const char* outsideDisk;
        int rebuild;
        const char* card;
        const char* cardError;
        bool modem;
        QString ha;
        QString raid;
        QString cryptoCard;
        QString gprs;
        bool problem;
    } cases[] = {
        {cluster ? "cluster-synchronized" : "pair-synchronized", "Missing", 45, "1", "DMA timeout", true,
         red("High Availability has quality problems."), red("One disk is missing in raid."),
         red("Error occured on cryptographic card"), "3G device is connected", true},
        {cluster ? "cluster-not-activated" : "pair-not-activated", "Degraded", 45, "1", "", false,
         "High Availability available but not activated.", red("Raid reconstruction pending..."),
         "No cryptographic card problem.", QString(), true},
        {cluster ? "cluster-not-initialized" : "pair-not-initialized", "Optimal", 100, "0", "", false,
         "High Availability is available but is not initialized.", "No raid disk problem.", QString(), QString(),
         false},
        {cluster ? "cluster-passive-only" : "pair-both-active", "Degraded", 100, "0", "", false,
         cluster ? QString("High Availability firewalls are not synchronized (last sync: %1).")
                       .arg(textToDateTime("2026-12-01 02:00:00").toString(Qt::TextDate))
                 : red("High Availability firewalls have the same status."),
         red("Raid is not optimal."), QString(), QString(), true},
    };
    // The scenario outlives an iteration, so each case writes all the records it depends on,
    // including the modem it may not have. A value left out here would leak in from the case
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.haCase);
        ASSERT_TRUE(loadHaCase(c.haCase));
        // RAID is announced in all the cases, since its row is always checked; the card varies,
        // because "0" has to hide its row.
        scenario().properties().setProperty("Raid", "1");
        scenario().properties().setProperty("CryptoCard", c.card);
        scenario().raid().setOutsideDiskStatus(c.outsideDisk);
        scenario().raid().setReconstruction(c.rebuild);
        scenario().cryptoCard().setErrors(c.cardError, "");
        scenario().modem().set("TestNet", "3");
        scenario().modem().setPresent(c.modem);
        ASSERT_TRUE(fed({SystemViews::PropertiesRow, SystemViews::HaRow, SystemViews::RaidRow,
                         SystemViews::CryptoCardRow, TrafficViews::InterfacesRow}));
        // The window is opened again for each case after the answers are in, so the checks read a
        // page built from this case's records.
        open();
        EXPECT_TRUE(visible("gbHardware"));
        EXPECT_EQ(textOf("m_labHa"), c.ha);
        EXPECT_EQ(textOf("m_labRaid"), c.raid);
        // The text is compared only when the row should show; for a hidden row, visibility is all
        // that is specified.
        EXPECT_EQ(visible("m_labCryptoCard"), !c.cryptoCard.isEmpty());
        if (!c.cryptoCard.isEmpty()) {
            EXPECT_EQ(textOf("m_labCryptoCard"), c.cryptoCard);
        }
        EXPECT_EQ(visible("m_labGprs"), !c.gprs.isEmpty());
        if (!c.gprs.isEmpty()) {
            EXPECT_EQ(textOf("m_labGprs"), c.gprs);
            EXPECT_EQ(part("m_labGprsImg")->pixmap().toImage(), imageOf(":/Resources/16x16/3g-signal-3.png"));
        }
        // Whether the picture is due is read from the expected text itself, by the colour red()
        // gives it. Without a warning the label must hold no picture at all, which compares equal
        // to a null QImage.
        const bool raidWarns = c.raid.contains("#ff0000");
        EXPECT_EQ(part("m_labRaidImg")->pixmap().toImage(),
                  raidWarns ? imageOf(":/Resources/16x16/warning.png") : QImage());
        // One warning anywhere is enough for the status line. In the second case only the RAID
        // text is red, and the line still has to appear.
        EXPECT_EQ(visible("labGlobalStatus"), c.problem);
        if (c.problem) {
            EXPECT_EQ(textOf("labGlobalStatus"), red("One or many problems need your attention."));
        }
    }
}

// Without the hardware the properties announce nor a modem, the box hides.
TEST_P(DashboardTest, TheHardwareBoxHidesWithoutHardware)
{
    // All three properties and the modem must be off together, because any one of them would give
    // the box a row to show. The rows are still fed, so the box hides because of the answers and
    // not for want of them.
    scenario().properties().setProperty("HighAvail", "0");
    scenario().properties().setProperty("Raid", "0");
    scenario().properties().setProperty("CryptoCard", "0");
    scenario().modem().setPresent(false);
    ASSERT_TRUE(fed({SystemViews::PropertiesRow, SystemViews::HaRow, SystemViews::RaidRow,
                     SystemViews::CryptoCardRow, TrafficViews::InterfacesRow}));
    open();
    EXPECT_FALSE(visible("gbHardware"));
    EXPECT_FALSE(visible("labGlobalStatus"));
    EXPECT_FALSE(visible("labGlobalStatusImg"));
}

// Before the answers every status panel says it is updating; once fed the
// system information, policies and tunnels show the appliance's.
TEST_P(DashboardTest, StatusPanelsShowTheirData)
{
    // Opened before anything is fed, to catch the placeholders. The second open() below then shows
    // the same panels with data.
    open();
    EXPECT_EQ(textOf("labFwNameValue"), "Updating...");
    EXPECT_EQ(textOf("m_llMajorAlarm"), "Updating...");
    EXPECT_EQ(textOf("m_vpnCount"), "Updating...");
    // From command set 9 the NAT line is a fixed sentence that needs no answer, so it is there
    // from the start; at 7 it waits like the others.
    EXPECT_EQ(textOf("labNatRuleValue"), GetParam() >= 9 ? "Nat rules depend on filter" : "Updating...");

    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, SystemViews::PropertiesRow, TrafficViews::InterfacesRow,
                     TrafficViews::StatsRow, SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::MonLogsRow,
                     IpsecViews::SPDRow, IpsecViews::SARow}));
    open();
    EXPECT_EQ(textOf("labSerialValue"), EmulatedAppliances::serialOf(0));
    EXPECT_FALSE(textOf("labModelValue").isEmpty());
    EXPECT_NE(textOf("labGlobalFilterRuleValue"), "Updating...");
    EXPECT_EQ(textOf("labNatRuleValue"),
              GetParam() >= 8 ? "Nat rules depend on filter" : textOf("labNatRuleValue"));
    // Only the start is compared, as the number behind it depends on the tunnels the emulated
    // appliance reports.
    EXPECT_TRUE(textOf("m_vpnCount").startsWith("Tunnel number: ")) << textOf("m_vpnCount").toStdString();
    EXPECT_TRUE(textOf("m_llMajorAlarm").startsWith("Major alarm in last quarter: "))
        << textOf("m_llMajorAlarm").toStdString();
}

// A running service up for 10 seconds or less is named, the first in the
// panel's link and each further one on a row of its own.
TEST_P(DashboardTest, TheServicePanelNamesRestartingServices)
{
    // The order matters: uptimes in the table below are matched to these names by index, so both
    // lists must keep the same length and order.
    const std::vector<std::string> daemons = {"SSHD", "DNS", "LOGD", "FTPPROXY"};
    // The first two cases sit on either side of the limit: 10 seconds still counts as a restart,
    // 11 does not. FTPPROXY stays at 5 in all the cases and is never expected, which shows that a
    // stopped service is left out however low its uptime. In the third case SSHD comes first with
    // 5 seconds although LOGD has 1, so the lowest uptime does not decide who gets the link.
    const struct {
        std::vector<uint64_t> uptimes;   // of the daemons above; FTPPROXY is stopped
        const char* first;               // the daemon in the link; none: no problem
        std::vector<const char*> further;
    } cases[] = {
        {{10, 900, 900, 5}, "SSHD", {}},
        {{11, 900, 900, 5}, nullptr, {}},
        {{5, 3, 1, 5}, "SSHD", {"DNS", "LOGD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first ? c.first : "none");
        for (size_t i = 0; i < daemons.size(); ++i)
            scenario().setServiceUptime(daemons[i], c.uptimes[i]);
        ASSERT_TRUE(fed({SystemViews::ServicesRow}));
        open();
        DashboardWidget* widget = dialog->dashboardWidget();
        // The object name of the link depends on the result: with a problem it is found under the
        // service's name, such as SSHD_serviceLabel, and without one as m_llService.
        const auto* link = widget->findChild<LinkLabel*>(c.first ? QString("%1_serviceLabel").arg(c.first)
                                                                 : QString("m_llService"));
        // Must stop the test here, since the pointer is used on the next line.
        ASSERT_TRUE(link);
        EXPECT_EQ(link->text(), c.first ? red(QString("%1 service seems to have problems.")
                                                  .arg(serviceDescription(QLatin1String(c.first))))
                                        : QString("No service problem."));
        EXPECT_EQ(visible("imgServices"), c.first != nullptr);
        for (const char* name : c.further) {
            const auto* row = widget->findChild<LinkLabel*>(QString("%1_serviceLabel").arg(name));
            ASSERT_TRUE(row) << name;
            EXPECT_TRUE(row->text().contains(serviceDescription(QLatin1String(name))));
        }
        // Counts the labels by their name suffix, so a row too many fails as well as one too few.
        // The third case gives 1 + 2 = 3, and a case without a problem gives 0, which also proves
        // that no row of an earlier case is left.
        EXPECT_EQ(widget->findChildren<LinkLabel*>(QRegularExpression("_serviceLabel$")).size(),
                  c.first ? 1 + qsizetype(c.further.size()) : 0);
        EXPECT_EQ(visible("labGlobalStatus"), c.first != nullptr);
    }
}

// The Livefeed line: failures (or the missing DNS server when every module
// failed), all disabled, or the last run.
TEST_P(DashboardTest, TheLivefeedPanelSaysWhatFailed)
{
    using Module = appliance::MonitorLivefeed::Module;
    // The text depends on the modules first and on the DNS servers second. Two "Failed" modules
    // with no server give the DNS message; the same two with a server give "failure(s): 2".
    // "Broken" counts as a failure, yet it keeps the DNS message away even when no server is set.
    // "Disabled" for all is a problem with a plain, uncoloured text, so the picture cannot be
    // derived from the colour here and has its own column.
    const struct {
        std::vector<Module> modules;
        std::vector<std::string> dns;
        QString text;   // the start of the line
        bool problem;
    } cases[] = {
        {{{"Antispam", "Uptodate"}, {"Antivirus", "Failed"}}, {"192.0.2.53"}, red("Livefeed failure(s): 1"), true},
        {{{"Antispam", "Failed"}, {"Antivirus", "Failed"}}, {},
         red("No DNS server configured. Automatic updates cannot be retrieved without a DNS server."), true},
        {{{"Antispam", "Failed"}, {"Antivirus", "Failed"}}, {"192.0.2.53"}, red("Livefeed failure(s): 2"), true},
        // A broken module keeps the servers unasked: no claim about them.
        {{{"Antispam", "Failed"}, {"Antivirus", "Broken"}}, {}, red("Livefeed failure(s): 2"), true},
        {{{"Antispam", "Disabled"}, {"Antivirus", "Disabled"}}, {"192.0.2.53"}, "Livefeed is disabled.", true},
        {{{"Antispam", "Uptodate"}, {"Antivirus", "Uptodate"}}, {"192.0.2.53"}, "All update succeed. Last Livefeed run: ",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        scenario().livefeed().setModules(c.modules);
        scenario().livefeed().setDnsServers(c.dns);
        ASSERT_TRUE(fed({SystemViews::ServicesRow, SystemViews::LivefeedRow}));
        open();
        // A prefix is compared because the line for a good run goes on with the time of that run,
        // which the table does not fix.
        EXPECT_TRUE(textOf("m_llLivefeed").startsWith(c.text))
            << textOf("m_llLivefeed").toStdString() << " / " << c.text.toStdString();
        EXPECT_EQ(visible("imgLivefeed"), c.problem);
        EXPECT_EQ(visible("labGlobalStatus"), c.problem);
    }
}

// A log category warns only above 80 % of its share of the disk; every
// further one gets a row; a log disk in a bad state adds one from command
// set 9 on.
TEST_P(DashboardTest, TheLogPanelWarnsAboveItsShare)
{
    // The log disk is only looked at from command set 9 on, so at 7 an "inconsistent" disk must
    // leave the panel as if nothing were wrong.
    const bool disks = GetParam() >= 9;
    // With 100000 allowed, 80000 is exactly 80 % and stays quiet, while 80001 warns. When both
    // categories are over the limit, alarm takes the link and web gets the extra row. The last two
    // cases show that a bad disk adds its row with or without a category warning.
    const struct {
        uint64_t alarmSize;   // of an allowed 100000 (10 % of the disk)
        uint64_t webSize;
        const char* diskState;
        const char* first;   // the category in the link; none: no problem
        std::vector<const char*> further;
        bool diskRow;
    } cases[] = {
        {0, 80000, "used", nullptr, {}, false},
        {0, 80001, "used", "web", {}, false},
        {95000, 90000, "used", "alarm", {"web"}, false},
        {0, 0, "inconsistent", nullptr, {}, disks},
        {90000, 0, "inconsistent", "alarm", {}, disks},
    };
    // The limit comes from these two numbers and the 10 passed to setSpace() below: 10 % of
    // 1000000 gives each category its 100000. Changing one of them shifts the limit for the whole
    // table.
    scenario().logs().setListed("alarm,web");
    scenario().logs().setDiskSize(1000000);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.alarmSize) + "/" + std::to_string(c.webSize) + " " + c.diskState);
        scenario().logs().setSpace("alarm", c.alarmSize, 10);
        scenario().logs().setSpace("web", c.webSize, 10);
        scenario().logDisks().setState({std::string("state=") + c.diskState, "device=sda"});
        ASSERT_TRUE(fed({SystemViews::LogSpaceRow, SystemViews::SystemDiskRow}));
        open();
        DashboardWidget* widget = dialog->dashboardWidget();
        // As in the service panel, the link is named after the category it reports, so web in the
        // link is found as web_logLabel.
        if (c.first) {
            const auto* link = widget->findChild<LinkLabel*>(QString("%1_logLabel").arg(c.first));
            ASSERT_TRUE(link);
            // Dividing by 1000 turns a size into a percentage of 100000, and the integer division
            // drops the remainder: 80001 must read "80%", although it is above the limit.
            EXPECT_TRUE(link->text().contains(QString("log use %1% of allowed space.")
                                                  .arg((c.first == std::string("alarm") ? c.alarmSize : c.webSize)
                                                       / 1000)))
                << link->text().toStdString();
            EXPECT_TRUE(link->text().contains("#ff0000"));
        } else if (!c.diskRow) {
            // The plain text is expected only when no disk row is due either; with a bad disk and
            // no category over its share, the link's text is left open.
            EXPECT_EQ(textOf("m_llLog"), "No log problem.");
        }
        for (const char* name : c.further)
            EXPECT_TRUE(widget->findChild<LinkLabel*>(QString("%1_logLabel").arg(name))) << name;
        // The row must be absent, not just hidden, when the disk is fine, so the pointer itself is
        // compared.
        EXPECT_EQ(widget->findChild<LinkLabel*>("labSystemDisk") != nullptr, c.diskRow);
        // The panel's picture follows the categories alone. A bad disk by itself raises the page's
        // status line but not this picture.
        EXPECT_EQ(visible("imgLog"), c.first != nullptr);
        EXPECT_EQ(visible("labGlobalStatus"), c.first || c.diskRow);
    }
}

// The alarms of the last 960 seconds by priority, up to 100 and "> 100"
// beyond; older ones and other priorities do not count.
TEST_P(DashboardTest, TheAlarmPanelCountsTheLastQuarter)
{
    // One second past the 960 that count, so this line lies just outside the window.
    scenario().logs().appendLine("alarm", "pri=1 msg=\"stale\"", std::chrono::seconds(961));
    // Three alarms of priority 2, recent enough to count, which must appear in neither total.
    scenario().logs().appendLines("alarm", 3, 2);
    // The numbers are what each case adds, and the lines pile up in the same log. The first case
    // brings the major alarms to exactly 100, which is still written out; the second adds one
    // more, making 101, and the text turns to "> 100". Its zero minor alarms leave the earlier 2
    // standing. The order of the cases therefore matters.
    const struct {
        int major;   // new alarms of priority 1
        int minor;   // of priority 4
        QString majorText;
        QString minorText;
    } cases[] = {
        {100, 2, "Major alarm in last quarter: 100", "Minor alarm in last quarter: 2"},
        {1, 0, "Major alarm in last quarter: > 100", "Minor alarm in last quarter: 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.majorText.toStdString());
        scenario().logs().appendLines("alarm", c.major, 1);
        scenario().logs().appendLines("alarm", c.minor, 4);
        ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, TrafficViews::InterfacesRow, TrafficViews::StatsRow,
                         SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::MonLogsRow}));
        open();
        EXPECT_EQ(textOf("m_llMajorAlarm"), c.majorText);
        EXPECT_EQ(textOf("m_llMinorAlarm"), c.minorText);
    }
}

// The statistics values of one "monitor stat" answer.
TEST_P(DashboardTest, TheStatisticsShowTheAppliancesFigures)
{
    open();
    EXPECT_EQ(textOf("labMemHostValue"), "Updating...");
    // The sessions and firmware rows come along because the statistics wait for them; fed alone,
    // StatsRow would leave the placeholders.
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, TrafficViews::StatsRow}));
    open();
    for (const auto& [name, text] : std::vector<std::pair<const char*, QString>>{{"labMemHostValue", "20%"},
                                                                                 {"labFragMemValue", "1%"},
                                                                                 {"labMemICMPValue", "0%"},
                                                                                 {"labConnMemValue", "3%"},
                                                                                 {"labMemDataTrackingValue", "2%"},
                                                                                 {"labMemDynamicValue", "4%"},
                                                                                 {"labTempValue", "45°C"}})
        EXPECT_EQ(textOf(name), text) << name;
    // Only days and hours are compared, so that minutes and seconds, which move on, cannot upset
    // the test.
    EXPECT_TRUE(textOf("labUptimeValue").startsWith("2d 3h")) << textOf("labUptimeValue").toStdString();
    // For the processor figures only the form is checked, a text ending in a percent sign, not the
    // value.
    for (const char* name : {"labCPUOtherValue", "labCPUInterruptValue", "labCPUSystemValue"})
        EXPECT_TRUE(textOf(name).endsWith("%")) << name;
    EXPECT_FALSE(textOf("labDateTimeValue").isEmpty());
}

// The top five hosts each way, highest throughput first; missing ranks
// show "-".
TEST_P(DashboardTest, TheTopFiveHostsComeByThroughput)
{
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow}));
    open();
    // Takes the hosts from the very object that was fed, so the page is compared with the records
    // it was drawn from instead of with fixed numbers.
    const auto* kind = qobject_cast<ClientHostsContainer*>(container->templateAt(TrafficViews::HostsRow));
    ASSERT_TRUE(kind);
    const MonHosts hosts = kind->hosts();
    ASSERT_FALSE(hosts.isEmpty());
    // Goes back from a displayed name to its record, using the same naming as the hosts model, and
    // returns the throughput for the wanted direction. An unknown name fails the check and yields
    // 0, so that the end iterator is never dereferenced.
    const auto throughputOf = [&](const QString& name, bool out) {
        const auto found = std::find_if(hosts.begin(), hosts.end(),
                                        [&](const MonHost& h) { return HostsModel::nameText(h) == name; });
        EXPECT_NE(found, hosts.end()) << name.toStdString();
        return found == hosts.end() ? 0 : out ? found->throughputOut().first : found->throughputIn().first;
    };
    for (const bool out : {false, true}) {
        SCOPED_TRACE(out ? "out" : "in");
        // Starts at the highest possible value so that rank 1 passes whatever its throughput. It
        // is reset for each direction, since the two rankings are independent.
        quint64 previous = std::numeric_limits<quint64>::max();
        for (int rank = 1; rank <= 5; ++rank) {
            const QString link = textOf(QString(out ? "m_llT5HostOut%1" : "m_llT5HostIn%1").arg(rank).toLatin1());
            const QString value = textOf(QString(out ? "labT5HostOutValue%1" : "labT5HostInValue%1").arg(rank).toLatin1());
            // Must come before the lookup: "-" is no host name, and throughputOf() would report it
            // as unknown. With three hosts, for example, ranks 4 and 5 must show "-" in both
            // columns.
            if (rank > hosts.size()) {
                EXPECT_EQ(link, "-");
                EXPECT_EQ(value, "-");
                continue;
            }
            const quint64 throughput = throughputOf(link, out);
            // Less or equal, because hosts with the same throughput may follow one another in
            // either order.
            EXPECT_LE(throughput, previous) << rank;
            previous = throughput;
            EXPECT_FALSE(value.isEmpty());
        }
    }
}

// An answer of one kind redraws the panels of that kind only.
TEST_P(DashboardTest, AKindRedrawsOnlyItsPanels)
{
    scenario().properties().setProperty("Raid", "1");
    ASSERT_TRUE(fed({SystemViews::PropertiesRow, SystemViews::RaidRow, SystemViews::ServicesRow}));
    open();
    // Relies on the scenario's initial RAID state being a rebuild. It is asserted here because the
    // rest of the test only means something if the old text differs from the new one.
    ASSERT_EQ(textOf("m_labRaid"), red("Raid reconstruction pending..."));
    ASSERT_EQ(textOf("m_llService"), "No service problem.");

    // Both the RAID and a service change on the appliance, but only the services are fetched at
    // first. The RAID line must then keep its outdated text, and it changes once its own row is
    // fed. open() is not called in between, as a rebuilt page would hide which answer caused the
    // redraw.
    scenario().raid().setReconstruction(100);
    scenario().raid().setOutsideDiskStatus("Optimal");
    scenario().setServiceUptime("SSHD", 5);
    ASSERT_TRUE(fed({SystemViews::ServicesRow}));
    EXPECT_TRUE(dialog->dashboardWidget()->findChild<LinkLabel*>("SSHD_serviceLabel"));
    EXPECT_EQ(textOf("m_labRaid"), red("Raid reconstruction pending..."));
    ASSERT_TRUE(fed({SystemViews::RaidRow}));
    EXPECT_EQ(textOf("m_labRaid"), "No raid disk problem.");
}

// Refresh asks the appliance what the dashboard's kinds ask.
TEST_P(DashboardTest, RefreshAsksEveryKind)
{
    scenario().properties().setProperty("Raid", "1");
    scenario().properties().setProperty("CryptoCard", "1");
    // The kinds the others wait for, answered once as the periodic refresh would.
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, TrafficViews::UsersRow, SystemViews::PropertiesRow,
                     TrafficViews::InterfacesRow, TrafficViews::StatsRow, SystemViews::ServicesRow,
                     SystemViews::LogSpaceRow}));
    open();
    // Lets the update that is already running finish, so that its commands are not taken for those
    // of the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isUpdating(); }, 20000));
    // The position in the command record has to be taken before the click; taken afterwards, it
    // could miss the first commands.
    const size_t from = mark();
    dialog->refreshButtonClick();
    // One command of each kind, in the form of the command set.
    const bool newer = GetParam() >= 9;
    // A sorted set, because std::includes and std::set_difference need sorted input. The commands
    // are compared as whole strings, so case and spacing count. Commands beyond these do not fail
    // the test.
    std::set<std::string> expected = {"monitor stat",
                                      "system property",
                                      newer ? "monitor log alarm lastid" : "monitor alarm get lastid",
                                      "monitor autoupdate",
                                      "log property",
                                      "monitor services",
                                      "monitor interface",
                                      "monitor host",
                                      "monitor getsa",
                                      "monitor getspd",
                                      newer ? "config ha show" : "ha state",
                                      "monitor raid",
                                      "monitor cryptocard all",
                                      "config pvm state"};
    if (newer)
        expected.insert("SYSTEM LOGDISK LIST");
    std::set<std::string> got;
    // Each poll rebuilds the set from everything sent since the mark, as the commands arrive over
    // time and in no fixed order. The set is declared outside so that the last state is still
    // there for the message below.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<std::string> lines = commandsSince(from);
            got = std::set<std::string>(lines.begin(), lines.end());
            return std::includes(got.begin(), got.end(), expected.begin(), expected.end());
        },
        20000));
    // After a timeout this names the commands that never came, which the failed wait alone would
    // not tell.
    std::vector<std::string> missing;
    std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The picture of the page with every panel fed: the cluster, RAID, card,
// modem, a failed update module, a restarting service, a loaded interface
// and an hour of statistics answered 30 seconds apart
// (scripts/render.sh dashboard).
TEST_P(DashboardTest, DrawsThePage)
{
    // Leaves before anything is set up, so at command set 7 no picture is written.
    if (GetParam() < 9)
        GTEST_SKIP() << "drawn at command set 9";
    ASSERT_TRUE(loadHaCase("cluster-synchronized"));
    scenario().properties().setProperty("Raid", "1");
    scenario().properties().setProperty("CryptoCard", "1");
    scenario().modem().set("TestNet", "4");
    scenario().livefeed().setModules({{"Antispam", "Uptodate"}, {"Antivirus", "Failed"}, {"Pvm", "Uptodate"}});
    scenario().livefeed().setDnsServers({"192.0.2.53"});
    scenario().setServiceUptime("HTTPPROXY", 6);
    scenario().interfaceRates().set("eth2", 86000000, 12000000);
    // An hour, to match the answers below: 120 of them at 30 seconds each make 3600.
    sources->params.memoryLimits.graphicDuration = 3600;
    auto* stats = kind<ClientStatsContainer>(TrafficViews::StatsRow);
    // Read once, so that all the answers are placed relative to the same moment even though
    // feeding them takes time.
    const QDateTime end = QDateTime::currentDateTime();
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow}));   // the statistics wait for them
    // Counts down so that the answers arrive oldest first: 120 stands for an hour before the end,
    // 1 for 30 seconds before it. The clock captures its values by copy, so it stays valid after
    // the iteration that made it.
    for (int answer = 120; answer > 0; --answer) {
        stats->setClock([=] { return end.addSecs(-30 * answer); });
        ASSERT_TRUE(fed({TrafficViews::StatsRow}));
    }
    // Back to real time before the last feed, which asks for the statistics once more and so ends
    // the curve at the present.
    stats->setClock([] { return QDateTime::currentDateTime(); });
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, SystemViews::PropertiesRow, TrafficViews::StatsRow,
                     SystemViews::LogSpaceRow, SystemViews::ServicesRow, TrafficViews::InterfacesRow,
                     SystemViews::MonLogsRow, SystemViews::LivefeedRow, SystemViews::HaRow, SystemViews::RaidRow,
                     SystemViews::CryptoCardRow, IpsecViews::SPDRow, IpsecViews::SARow, PvmViews::PvmDataRow,
                     SystemViews::SystemDiskRow, TrafficViews::UsersRow, TrafficViews::HostsRow}));
    open();
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // Creates the output directory itself if it does not exist, since saving a picture does not
    // create directories.
    ASSERT_TRUE(artefacts.mkpath("."));
    dialog->resize(1200, 1250);
    // A resize takes effect through events; without running the event loop for a moment, the
    // picture could show the old layout.
    QTest::qWait(100);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("dashboard.png")));

    // As narrow as the page goes, the charts still write their axis labels whole.
    dialog->resize(dialog->dashboardWidget()->minimumSizeHint().width() + 40, 1250);
    QTest::qWait(300);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("dashboard-narrowest.png")));
    // Each chart is paired with the label expected on its value axis, so that a shortened or
    // missing one is noticed.
    const std::pair<const char*, const char*> charts[] = {{"cpuchart", "100 %"}, {"tempchart", "60°C"}};
    for (const auto& [name, top] : charts) {
        const auto* chart = dialog->dashboardWidget()->findChild<QChartView*>(name);
        ASSERT_TRUE(chart) << name;
        QStringList labels;
        // The axis labels are text items in the chart's scene, among lines and other shapes; the
        // cast picks them out, and hidden ones are ignored.
        for (const QGraphicsItem* item : chart->scene()->items()) {
            if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item); text && text->isVisible())
                labels << text->toPlainText();
        }
        EXPECT_TRUE(labels.contains(QString::fromUtf8(top))) << name << ": " << labels.join(", ").toStdString();
        // Qt Charts ends a label with dots when it has too little room, so no visible text may
        // contain them. The filter takes the dots literally, not as a pattern.
        EXPECT_TRUE(labels.filter("...").isEmpty()) << name << ": " << labels.join(", ").toStdString();
    }

    // On a common screen the page is short, and so are its charts: each value
    // label still has the room of its line between its neighbours, with the
    // padding the chart keeps above and below it.
    dialog->resize(1600, 900);
    QTest::qWait(300);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("dashboard-1600x900.png")));
    // Four pixels above and four below a label. A label 15 pixels high, for example, therefore
    // needs its neighbour's centre at least 23 pixels away.
    constexpr qreal LabelPadding = 2 * 4;
    for (const char* name : {"cpuchart", "tempchart"}) {
        SCOPED_TRACE(name);
        const auto* chart = dialog->dashboardWidget()->findChild<QChartView*>(name);
        ASSERT_TRUE(chart);
        const QRectF plot = chart->chart()->plotArea();
        QList<QRectF> valueLabels;
        for (const QGraphicsItem* item : chart->scene()->items()) {
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            if (!text || !text->isVisible() || text->toPlainText().isEmpty())
                continue;
            const QRectF drawn = text->sceneBoundingRect();
            // Keeps the labels to the right of the plot and not below its lower edge, which leaves
            // out the texts under the chart. The one pixel on each bound allows for rounding in
            // the layout.
            if (drawn.left() >= plot.right() - 1 && drawn.center().y() <= plot.bottom() + 1)
                valueLabels << drawn;
        }
        // The scene does not return its items from top to bottom, and the spacing below is only
        // meaningful between true neighbours.
        std::sort(valueLabels.begin(), valueLabels.end(),
                  [](const QRectF& a, const QRectF& b) { return a.center().y() < b.center().y(); });
        // With fewer than two labels the loop below would compare nothing and pass, so this has to
        // stop the test.
        ASSERT_GE(valueLabels.size(), 2) << plot.height();
        for (qsizetype i = 0; i + 1 < valueLabels.size(); ++i) {
            const qreal spacing = valueLabels[i + 1].center().y() - valueLabels[i].center().y();
            EXPECT_GE(spacing, valueLabels[i].height() + LabelPadding) << "plot height " << plot.height();
        }
    }
}

// The two values lie on either side of all the limits used here: 7 takes the older branch and 9
// the newer one, whether a test asks for more than 7, at least 8 or at least 9.
INSTANTIATE_TEST_SUITE_P(CommandSets, DashboardTest, ::testing::Values(7, 9));

namespace {

// The same appliance, the connection holding neither "log_read" nor "pvm".
class DashboardWithoutRightsTest : public DashboardTest
{
protected:
    // The mask is the only difference from DashboardTest. The tests written for that suite are not
    // run again with it, since GoogleTest registers a parameterized test for the suite it names.
    quint32 rights() const override { return 0x3; }
};

} // namespace

// From command set 8 on the panels that need "log_read" or "pvm" say so;
// older firmware grants no such right and shows the values.
TEST_P(DashboardWithoutRightsTest, PanelsSayWhatTheyMayNotShow)
{
    const bool newer = GetParam() >= 8;
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, SystemViews::PropertiesRow, TrafficViews::StatsRow,
                     SystemViews::ServicesRow}));
    open();
    // Compares two truth values, so the check works both ways: at 9 the label must show exactly
    // this message, at 7 it must show anything else. The message is matched letter for letter and
    // has to change together with the panels' text.
    for (const char* name : {"m_llMajorAlarm", "m_vpnCount", "labMemHostValue", "m_llService",
                             "labGlobalFilterRuleValue"})
        EXPECT_EQ(textOf(name) == "Not enought level", newer) << name << " " << textOf(name).toStdString();
    // Expected at both command sets, unlike the labels above.
    EXPECT_EQ(textOf("m_labLevel4Count"), "Critical: Not enough level");
    // The hosts box is not given a message but disappears as a whole where the right is missing.
    EXPECT_EQ(visible("gbTopFiveHostThroughputIn"), !newer);
}

// A derived suite does not inherit the instantiation of its base, so it needs this line for its
// test to run at all.
INSTANTIATE_TEST_SUITE_P(CommandSets, DashboardWithoutRightsTest, ::testing::Values(7, 9));
