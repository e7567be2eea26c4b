#include "crosspgui/report/ReportMaker.h"

#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/ReportSettings.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/MonLogs.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/AllViewKindsFixture.h"
#include "crosspgui/tests/TestFiles.h"
#include "tests/support/StandInOpener.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "crosspgui/data/ViewRights.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Reports of one emulated appliance, written into a temporary export folder.
class ReportFixture : public AllViewKindsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        ASSERT_TRUE(exportFolder.isValid());
        settings()->setFilePath(exportFolder.path());
    }
    static ReportSettings* settings() { return MonitorConfig::instance()->reportSettings(); }
    // The folders of the reports written so far, by name.
    QStringList reportFolders() const
    {
        return QDir(exportFolder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Writes a report and reads its HTML file back.
    QByteArray report(QString* file = nullptr)
    {
        ReportMaker maker(client());
        EXPECT_TRUE(maker.generate());
        if (file)
            *file = maker.reportFile();
        return readFile(maker.reportFile());
    }
    // The lines of one section, from its anchor to its end.
    static QStringList section(const QByteArray& html, const QString& anchor)
    {
        const QString text = QString::fromUtf8(html);
        const qsizetype from = text.indexOf(QStringLiteral("<a name=\"%1\">").arg(anchor));
        const qsizetype to = text.indexOf(QStringLiteral("</div></div>"), from);
        return from < 0 || to < 0 ? QStringList() : text.mid(from, to - from).split(QLatin1Char('\n'));
    }
    // The data rows of a section's tables.
    static int rowCount(const QStringList& lines)
    {
        return int(lines.filter(QRegularExpression(QStringLiteral("^\\s*<tr>$"))).size())
            - int(lines.filter(QStringLiteral("<thead>")).size());
    }

    // The report folder copied under artefacts/report, and the page to the
    // charts as Qt's rich text draws it (a part of the style sheets) in
    // artefacts/report.png; TAVRIK_ARTEFACTS names another artefacts folder
    // (the browser check of tests/browser reads the report there).
    static void keepForReview(const QDir& folder, const QString& page)
    {
        const QString artefacts = qEnvironmentVariable("TAVRIK_ARTEFACTS", QStringLiteral(CROSSPGUI_ARTEFACTS));
        QDir review(artefacts + QStringLiteral("/report"));
        review.removeRecursively();
        ASSERT_TRUE(review.mkpath("."));
        for (const QString& name : folder.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(folder.filePath(name), review.filePath(name))) << name.toStdString();
        QTextDocument document;
        document.setDefaultStyleSheet(QString::fromUtf8(readFile(folder.filePath("global.css"))
                                                        + readFile(folder.filePath("Monitor.css"))));
        document.setBaseUrl(QUrl::fromLocalFile(folder.filePath(page)));
        // Up to the long lists, which Qt's rich text lays out slowly.
        const QString html = QString::fromUtf8(readFile(folder.filePath(page)));
        document.setHtml(html.left(html.indexOf(QStringLiteral("<a name=\"Veyrac_Vulnerabilities\">"))));
        document.setTextWidth(1000);
        QImage image(1000, int(document.size().height()), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        document.drawContents(&painter, QRectF(QPointF(0, 0), image.size()));
        painter.end();
        EXPECT_TRUE(image.save(artefacts + QStringLiteral("/report.png")));
    }

    QTemporaryDir exportFolder;
};

class ReportTest : public ReportFixture
{
};

class ReportMemoryTest : public ReportFixture
{
};

} // namespace

// A fed appliance gives the whole document: its exact frame, the sections in
// order, escaped and filled cells, both charts and the style files, each
// report in a folder of its own; it is opened in the browser unless the
// settings say no.
TEST_P(ReportTest, WritesTheDocumentWithItsChartsAndStyles)
{
    scenario().hosts().setName(1, "<b>x</b>");
    scenario().ipsec().generate(3);
    scenario().livefeed().setModules({{"Antispam", "Uptodate"}, {"Antivirus", "Failed"}});
    scenario().livefeed().setDnsServers({"10.0.0.53"});
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, SystemViews::PropertiesRow, TrafficViews::StatsRow,
                     TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow,
                     SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::LivefeedRow,
                     SystemViews::MonLogsRow, IpsecViews::SARow, IpsecViews::SPDRow, SystemViews::HaRow,
                     TrafficViews::FilteringRow, SystemViews::RaidRow, PvmViews::PvmDataRow,
                     SystemViews::DynamicListRow}));
    ASSERT_TRUE(container->templates().allFedKinds(ReportMaker::requiredDataKinds()));

    // A page a reviewer can read to its end (the limits have a test of their own).
    settings()->setEventLimit(20);
    const TStandInOpener browser(0);
    const ReportMaker::Outcome outcome = ReportMaker::makeReport(client(), nullptr);
    EXPECT_TRUE(outcome.handed);
    ASSERT_EQ(reportFolders().size(), 1);
    const QDir folder(QDir(exportFolder.path()).filePath(reportFolders().first()));
    const QStringList pages = folder.entryList({"*.html"});
    ASSERT_EQ(pages.size(), 1);
    const QString stamp = pages.first().left(19);
    EXPECT_EQ(pages.first(), QStringLiteral("%1 - %2.html").arg(stamp, EmulatedAppliances::serialOf(0)));
    EXPECT_EQ(reportFolders().first() + ".html", pages.first());
    EXPECT_EQ(outcome.page, folder.filePath(pages.first()));
    EXPECT_EQ(browser.Opened(1), std::vector<std::string>{folder.filePath(pages.first()).toStdString()});

    const QByteArray html = readFile(folder.filePath(pages.first()));
    EXPECT_TRUE(html.startsWith(
        "<html>\n"
        "  <head>\n"
        "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
        "    <link rel=\"stylesheet\" href=\"./global.css\" type=\"text/css\" media=\"screen\" /> \n"
        "    <link rel=\"stylesheet\" href=\"./Monitor.css\" type=\"text/css\" media=\"screen\" /> \n"
        "    <link rel=\"stylesheet\" href=\"./Monitor_print.css\" type=\"text/css\" media=\"print\" /> \n"
        "    <title>\n"
        "      Synthesis Report\n"
        "    </title>\n"
        "  </head>\n"
        "<body>\n"
        "<a name=\"top\"></a>\n"))
        << html.left(700).toStdString();
    EXPECT_FALSE(html.contains('\r'));
    EXPECT_TRUE(html.endsWith("</body>\n</html>\n"));

    QStringList anchors;
    const QRegularExpression anchor(QStringLiteral("^      <a name=\"(\\w+)\"></a><a class=\"top-link\" href=\"#top\">Top</a>$"),
                                    QRegularExpression::MultilineOption);
    for (auto match = anchor.globalMatch(QString::fromUtf8(html)); match.hasNext();)
        anchors << match.next().captured(1);
    EXPECT_EQ(anchors, QStringList({"000", "System", "Memory", "CPU", "Connected_users", "Running_services",
                                    "Livefeed_status", "Statistics_bandwidth", "Statistics_connections",
                                    "Veyrac_Vulnerabilities", "Veyrac_Softwares", "Veyrac_Events", "Hosts", "Users",
                                    "Alarms", "BlackList", "WhiteList", "VPN_tunnels", "Filtering", "Vpn_policy"}));
    const QStringList summary = section(html, "000");
    EXPECT_TRUE(summary.contains("      <a href=\"#VPN_tunnels\">3 VPN Tunnels</a><br>")) << summary.join('\n').toStdString();
    EXPECT_EQ(rowCount(section(html, "VPN_tunnels")), 3);
    // The most severe vulnerabilities first: the severity is the cell after
    // the data source.
    const QStringList severities{"Information", "Low", "Moderate", "High", "Critical"};
    const QStringList vulnerabilities = section(html, "Veyrac_Vulnerabilities");
    QList<int> ranks;
    for (qsizetype i = 0; i + 2 < vulnerabilities.size(); ++i) {
        if (vulnerabilities.at(i).endsWith("  <tr>") && vulnerabilities.at(i + 1).contains("<td"))
            ranks << int(severities.indexOf(vulnerabilities.at(i + 2).section('>', 1).section('<', 0, 0)));
    }
    ASSERT_GT(ranks.size(), 1);
    EXPECT_FALSE(ranks.contains(-1));
    EXPECT_TRUE(std::is_sorted(ranks.rbegin(), ranks.rend()));
    EXPECT_NE(ranks.first(), ranks.last());

    // A host name is text, never markup; an empty cell stays a cell.
    EXPECT_TRUE(html.contains("<td class=\"col-shortname\">&lt;b&gt;x&lt;/b&gt;</td>"));
    EXPECT_FALSE(html.contains("<b>x</b>"));
    EXPECT_TRUE(html.contains("<td class=\"col-shortname\">&nbsp;</td>"));
    EXPECT_FALSE(QString::fromUtf8(html).contains(QRegularExpression(QStringLiteral("&nbsp(?!;)"))));
    // The appliance's own clock, which the emulator keeps two minutes
    // behind the workstation's.
    const QStringList system = section(html, "System");
    EXPECT_EQ(rowCount(system), 4);
    const qsizetype clockRow = system.indexOf("    <td class=\"col-shortname\">Firewall date and time</td>");
    ASSERT_GE(clockRow, 0);
    const QDateTime clock = QDateTime::fromString(system.value(clockRow + 1).section('>', 1).section('<', 0, 0), Qt::TextDate);
    ASSERT_TRUE(clock.isValid()) << system.value(clockRow + 1).toStdString();
    EXPECT_GE(clock.secsTo(QDateTime::currentDateTime()), 100);

    const QString bandwidth = QStringLiteral("%1-chbandwidth.png").arg(stamp);
    const QString connections = QStringLiteral("%1-chconns.png").arg(stamp);
    EXPECT_TRUE(section(html, "Statistics_bandwidth").contains(QStringLiteral("      <img src=\"./%1\" alt=\"\">").arg(bandwidth)));
    for (const QString& chart : {bandwidth, connections})
        EXPECT_EQ(QImage(folder.filePath(chart)).size(), QSize(568, 481)) << chart.toStdString();
    for (const QString& style : QDir(ReportMaker::styleFolder()).entryList(QDir::Files))
        EXPECT_EQ(readFile(folder.filePath(style)), readFile(QDir(ReportMaker::styleFolder()).filePath(style)))
            << style.toStdString();
    EXPECT_TRUE(folder.exists("global.css") && folder.exists("Monitor.css") && folder.exists("Monitor_print.css"));

    keepForReview(folder, pages.first());

    // A second report of the same moment goes beside the first; with the
    // opening turned off the browser is not asked.
    settings()->setOpenReport(false);
    const ReportMaker::Outcome unopened = ReportMaker::makeReport(client(), nullptr);
    EXPECT_FALSE(unopened.page.isEmpty());
    EXPECT_FALSE(unopened.handed);
    EXPECT_EQ(reportFolders().size(), 2);
    EXPECT_EQ(browser.Opened(2, 1000).size(), 1);
}

// The Activity section holds the newest entries, as many as the limit says.
TEST_P(ReportTest, ActivityHoldsTheNewestEntriesUpToTheLimit)
{
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, TrafficViews::InterfacesRow, TrafficViews::StatsRow,
                     SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::MonLogsRow}));
    const auto* logs = kind<ClientMonLogsContainer>(SystemViews::MonLogsRow);
    const int total = int(logs->monLogs().size());
    ASSERT_GT(total, 3);
    const struct {
        int limit;
        int rows;
    } cases[] = {{0, 0}, {3, 3}, {500, std::min(500, total)}, {-1, total}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        settings()->setEventLimit(c.limit);
        const QStringList activity = section(report(), "Alarms");
        EXPECT_EQ(rowCount(activity), c.rows);
        // Newest first: the log dates follow the data-source cells.
        QStringList dates;
        for (qsizetype i = 0; i + 2 < activity.size(); ++i) {
            if (activity.at(i).endsWith("<tr>") && !activity.at(i + 1).contains("<th"))
                dates << activity.at(i + 2).section('>', 1).section('<', 0, 0);
        }
        EXPECT_TRUE(std::is_sorted(dates.rbegin(), dates.rend())) << dates.join(", ").toStdString();
    }
}

// A kind the appliance refused reads "not answered" in the summary's link
// and in its sections, never as counts or an empty table; the kinds it
// answered keep their tables.
TEST_P(ReportTest, AKindTheApplianceRefusedReadsNotAnswered)
{
    const struct {
        const char* command;
        int row;
        std::vector<const char*> anchors;
        std::vector<const char*> links;
        const char* said;
        const char* count;
    } cases[] = {
        {"monitor user", TrafficViews::UsersRow, {"Users"},
         {"<a href=\"#Users\">Authenticated users: not answered</a><br>"},
         "Not answered by the appliance: Users (Refused)", "authenticated users</a>"},
        {"monitor getsa", IpsecViews::SARow, {"VPN_tunnels"},
         {"<a href=\"#VPN_tunnels\">VPN Tunnels: not answered</a><br>"},
         "Not answered by the appliance: VPN tunnels (Refused)", " VPN Tunnels</a>"},
        {"monitor addresslist show type=blacklist", SystemViews::DynamicListRow, {"BlackList", "WhiteList"},
         {"<a href=\"#BlackList\">Black List: not answered</a><br>",
          "<a href=\"#WhiteList\">White List: not answered</a><br>"},
         "Not answered by the appliance: Black and white lists (Refused)", "List ("},
        {"monitor stat", TrafficViews::StatsRow, {"Memory", "CPU"},
         {"<a href=\"#Memory\">Memory: not answered</a><br>", "<a href=\"#CPU\">CPU: not answered</a><br>"},
         "Not answered by the appliance: Statistics (memory, CPU, uptime) (Refused)", "%</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        scenario().refuse(c.command, true);
        ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, SystemViews::PropertiesRow, TrafficViews::StatsRow,
                         TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow,
                         IpsecViews::SARow, SystemViews::DynamicListRow}));
        ASSERT_TRUE(container->templateAt(c.row)->lastRefreshFailed());
        const QByteArray html = report();
        const QStringList summary = section(html, "000");
        for (const char* link : c.links)
            EXPECT_TRUE(summary.contains(QStringLiteral("      ") + QLatin1String(link))) << summary.join('\n').toStdString();
        EXPECT_FALSE(summary.join('\n').contains(QLatin1String(c.count))) << summary.join('\n').toStdString();
        for (const char* anchor : c.anchors) {
            SCOPED_TRACE(anchor);
            const QString shown = section(html, anchor).join('\n');
            EXPECT_TRUE(shown.contains(QLatin1String(c.said))) << shown.toStdString();
            EXPECT_FALSE(shown.contains("<table")) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QLatin1String(c.count))) << shown.toStdString();
        }
        EXPECT_TRUE(section(html, "System").join('\n').contains("<table"));
        scenario().refuse(c.command, false);
        ASSERT_TRUE(fed({c.row}));
        ASSERT_FALSE(container->templateAt(c.row)->lastRefreshFailed());
    }
}

// An export folder that cannot be made gives no report, and says why.
TEST_P(ReportTest, AnExportFolderThatCannotBeMadeFails)
{
    writeFile(exportFolder.filePath("taken"), "a file, not a folder");
    settings()->setFilePath(exportFolder.filePath("taken/reports"));
    const TStandInOpener browser(0);
    const ReportMaker::Outcome outcome = ReportMaker::makeReport(client(), nullptr);
    EXPECT_TRUE(outcome.page.isEmpty());
    EXPECT_TRUE(outcome.failure.startsWith("The folder " + QDir::toNativeSeparators(exportFolder.filePath("taken/reports"))))
        << outcome.failure.toStdString();
    EXPECT_TRUE(browser.Opened(1, 1000).empty());
    EXPECT_EQ(readFile(exportFolder.filePath("taken")), "a file, not a folder");
}

INSTANTIATE_TEST_SUITE_P(CommandSet9, ReportTest, ::testing::Values(9));

// The data-tracking and dynamic memory rows come from command set 6 on.
TEST_P(ReportMemoryTest, MemoryRowsFollowTheCommandSet)
{
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, TrafficViews::StatsRow}));
    const QStringList memory = section(report(), "Memory");
    EXPECT_EQ(rowCount(memory), GetParam() > 5 ? 6 : 4);
    EXPECT_EQ(memory.filter("Dynamic").isEmpty(), GetParam() <= 5);
}

INSTANTIATE_TEST_SUITE_P(CommandSets, ReportMemoryTest, ::testing::Values(5, 9));
