// "Statistics and services": the statistics of each family computed from an
// emulated appliance's lines and from syslog files, the messages of empty
// and refused families, grouping, the explanation of a counter, printing.

#include "logdesk/views/FGridStatSrv.h"

#include "firewall/modules/src/tests/SessionHarness.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/SyslogReader.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/GridTable.h"
#include "logdesk/views/StatisticsTableModel.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/views/tests/PrintPreviewAnswers.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The cells of the table's row as "a|b|c".
std::string Row(const TStatisticsTableModel& model, size_t row)
{
    std::string text;
    for (const std::string& cell : model.Table().Rows.at(row))
        text += (text.empty() ? "" : "|") + cell;
    return text;
}

class StatisticsWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    // An appliance of 30 lines per family, one a minute from 1 December.
    void Open(bool connect = true)
    {
        StartAppliance([](appliance::Config& c) {
            c.logLines = 30;
            c.logStart = "2026-12-01 00:00:00";
            c.logStepSeconds = 60;
        });
        if (connect)
            ASSERT_TRUE(session->Connect()) << Trace();
        container_ = std::make_unique<TContnrForm>(session.get(), &window_, configuration_);
        container_->Source().Kind = skAppliance;
        container_->Source().Flags = cfApplianceConnected;
        Period("2026-12-01 00:00:00", "2026-12-02 00:00:00");
        statistics_ = new TforStatSrvFiles(&host_, container_->Source());
        statistics_->SetLogDownloadCmd(&container_->DownloadCmd());
        statistics_->SetSelectTime(&container_->SelectTime());
        statistics_->SetOnStatus([this](const std::string& text) { statuses_.push_back(text); });
        statistics_->UpdateGridMode();
    }

    void Period(const char* start, const char* end)
    {
        container_->SelectTime().SetSelection(TforSelectTime::stManual);
        container_->SelectTime().SetPeriod(ParseLogTime(start), ParseLogTime(end));
    }

    void TearDown() override
    {
        delete statistics_;
        container_.reset();
        ApplianceSessionTest::TearDown();
    }

    const TStatisticsTableModel& Model() const { return statistics_->Model(); }

    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    QWidget window_; // the container's views
    QWidget host_;   // the statistics window
    std::unique_ptr<TContnrForm> container_;
    TforStatSrvFiles* statistics_ = nullptr;
    std::vector<std::string> statuses_;
};

TEST_F(StatisticsWindowTest, EachFamilyOfTheApplianceIsComputedFromItsLines)
{
    Open();
    struct Case {
        TLog kind;
        size_t rows;
        std::string first, last;
        bool grouped;
    };
    const Case cases[] = {
        {tlCount, 93, "2026-12-01 00:00:00|RuleFilter1|0 Bytes", "TOTAL|RuleNat1|435 Bytes", true},
        {tlFilterStat, 341, "2026-12-01 00:00:00|Rule|1", "TOTAL|UDPPacket|1740", true},
        {tlServer, 30, "01.0001|2026-12-01 00:00:00|alice|10.0.0.1|01.0001|ok|server line 1",
         "06.0005|2026-12-01 00:29:00|carol|10.0.0.3|06.0005|ok|server line 30", true},
        {tlAuth, 30, "2026-12-01 00:00:00|alice|10.0.0.1|PLAIN|Auth failed|auth line 1",
         "2026-12-01 00:29:00|carol|10.0.29.30|LDAP|ok|auth line 30", false},
        {tlSystem, 30, "2026-12-01 00:00:00|ntp|system line 1|10.0.0.1|192.168.1.1|alice",
         "2026-12-01 00:29:00|update|system line 30|10.0.29.30|192.168.1.30|carol", false},
        {tlVpn, 30,
         "2026-12-01 00:00:00|Info|1|host_0|server_0|vpn line 1|alice|1000|2000|3000|4000|initiator|10.0.0.0/24|"
         "10.1.0.0/24",
         "2026-12-01 00:29:00|Error|2|host_29|server_1|vpn line 30|carol|1029|2029|3029|4029|initiator|10.0.0.0/24|"
         "10.1.0.0/24",
         false},
        {tlX_Vpn, 30, "2026-12-01 00:00:00|Success|80|host_0|server_0|xvpn line 1|alice|/portal",
         "2026-12-01 00:29:00|Authentication failed|443|host_29|server_1|xvpn line 30|carol|/portal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LogKey(c.kind));
        const QStringList boxes = TextsOfBoxesShownBy([&] { statistics_->ButtonOf(c.kind)->click(); });
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        EXPECT_EQ(statistics_->CurrentKind(), c.kind);
        ASSERT_EQ(Model().Table().Rows.size(), c.rows);
        EXPECT_EQ(Row(Model(), 0), c.first);
        EXPECT_EQ(Row(Model(), c.rows - 1), c.last);
        EXPECT_EQ(Model().Grouped(), c.grouped);
        EXPECT_EQ(statistics_->butExpand->isEnabled(), c.grouped) << "only grouped tables expand";
        EXPECT_EQ(statuses_.back().rfind("Showing 30 lines. (Take ", 0), 0u) << statuses_.back();
    }
    const std::vector<std::string> downloads = ReceivedStartingWith("log download name=");
    ASSERT_EQ(downloads.size(), 7u);
    EXPECT_EQ(downloads[0].rfind("log download name=count first=\"2026-12-01 00:00:00\" last=\"2026-12-02 00:00:00\"", 0),
              0u)
        << downloads[0];
}

TEST_F(StatisticsWindowTest, GroupsExpandAndACounterIsExplained)
{
    Open();
    statistics_->ShowStatistics(tlFilterStat);
    QTreeView* tree = statistics_->dxtlLog;
    ASSERT_EQ(tree->model()->rowCount(), 31) << "one group per line's time, and TOTAL";
    EXPECT_EQ(tree->model()->index(30, 0).data().toString().toStdString(), "Date : TOTAL (11)");
    EXPECT_EQ(statistics_->butExpand->text().toStdString(), "Expanding");
    statistics_->butExpand->click();
    EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0)));
    EXPECT_EQ(statistics_->butExpand->text().toStdString(), "Collapsing");
    // The "HostMem" row of the first group.
    tree->setCurrentIndex(tree->model()->index(2, 0, tree->model()->index(0, 0)));
    EXPECT_EQ(statistics_->labExplain->text().toStdString(), "Allocated memory for a computer's address\t");
    statistics_->butExpand->click();
    EXPECT_FALSE(tree->isExpanded(tree->model()->index(0, 0)));
    statistics_->ShowStatistics(tlAuth);
    EXPECT_TRUE(statistics_->labExplain->text().isEmpty());
    EXPECT_FALSE(statistics_->butExpand->isEnabled());
}

TEST_F(StatisticsWindowTest, EmptyFamiliesAndAnApplianceNotConnectedSayWhy)
{
    Open(false);
    struct Case {
        TLog kind;
        QStringList boxes;
    };
    const Case cases[] = {
        {tlCount, {}},
        {tlVpn, {"This logs are generated if a vpn configuration is active."}},
        {tlX_Vpn, {"These logs are generated by the SSL VPN module. If this module is disabled, there will not be any logs."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LogKey(c.kind));
        EXPECT_EQ(TextsOfBoxesShownBy([&] { statistics_->ShowStatistics(c.kind); }), c.boxes);
        EXPECT_TRUE(Model().Table().Rows.empty());
    }
    EXPECT_TRUE(ReceivedStartingWith("log ").empty()) << "nothing asked without a session";

    ASSERT_TRUE(session->Connect()) << Trace();
    Period("2027-01-01 00:00:00", "2027-01-02 00:00:00");
    EXPECT_EQ(TextsOfBoxesShownBy([&] { statistics_->ShowStatistics(tlVpn); }),
              QStringList{"This logs are generated if a vpn configuration is active."});
    EXPECT_TRUE(Model().Table().Rows.empty());
}

// Also renders the window for the eye (scripts/logdesk-statistics-screenshot.sh).
TEST_F(StatisticsWindowTest, ThePrintedTableAndTheWindowAreReadable)
{
    Open();
    auto* layout = new QVBoxLayout(&host_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(statistics_);
    host_.resize(1000, 560);
    host_.show();
    statistics_->ShowStatistics(tlServer);
    statistics_->butExpand->click();
    QCoreApplication::processEvents();
    SaveShot(&host_, "statistics-server.png");
    statistics_->ShowStatistics(tlVpn);
    QCoreApplication::processEvents();
    SaveShot(&host_, "statistics-vpn.png");

    const TGridTable table = statistics_->PrintTable();
    ASSERT_EQ(table.Bands.size(), 1u);
    EXPECT_EQ(table.Bands[0].Columns.size(), 14u);
    EXPECT_EQ(table.Cell(0, 0, 1), "Info");
    auto* wait = dynamic_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    ASSERT_TRUE(wait);
    wait->progress.clear();
    const TPreviewShown preview = AnswerPrintPreview([&] { statistics_->butPrint->click(); });
    EXPECT_EQ(preview.Title, "Logs printing");
    EXPECT_GE(preview.Pages, 1);
    ASSERT_FALSE(wait->progress.empty());
    EXPECT_EQ(wait->progress.back(), 100);
}

class SyslogStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(folder_.filePath(QString::fromStdString(SyslogFileName(tlAuth, QDate(2026, 12, 1)))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("id=firewall time=\"2026-12-01 10:00:00\" user=\"ann\" src=10.0.0.5 method=\"LDAP\" error=2 "
                   "msg=\"Bad password\"\n"
                   "id=firewall time=\"2026-12-01 10:05:00\" datechange=1\n");
        file.close();
        previous_ = configuration_.GetDirSyslog();
        configuration_.SetDirSyslog(folder_.path().toStdString());
        container_ = std::make_unique<TContnrForm>(nullptr, &window_, configuration_);
        container_->OpenSyslog();
        container_->SelectTime().SetSelection(TforSelectTime::stManual);
        container_->SelectTime().SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-01 23:59:59"));
        statistics_ = std::make_unique<TforStatSrvFiles>(&window_, container_->Source());
        statistics_->SetSelectTime(&container_->SelectTime());
    }

    void TearDown() override
    {
        statistics_.reset();
        container_.reset();
        configuration_.SetDirSyslog(previous_);
    }

    QTemporaryDir folder_;
    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    std::string previous_;
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
    std::unique_ptr<TforStatSrvFiles> statistics_;
};

TEST_F(SyslogStatisticsTest, ServiceLogsAreReadFromTheFilesAndStatisticsRefused)
{
    statistics_->ShowStatistics(tlAuth);
    ASSERT_EQ(statistics_->Model().Table().Rows.size(), 2u);
    EXPECT_EQ(Row(statistics_->Model(), 0), "2026-12-01 10:00:00|ann|10.0.0.5|LDAP|Failed|Bad password");
    EXPECT_EQ(statistics_->Model().index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 160))
        << "the clock-reset row is yellow";
    EXPECT_EQ(statistics_->Model().index(0, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(240, 136, 126));
    for (TLog kind : {tlCount, tlFilterStat}) {
        SCOPED_TRACE(LogKey(kind));
        EXPECT_EQ(TextsOfBoxesShownBy([&] { statistics_->ShowStatistics(kind); }),
                  QStringList{"There is no statistic log by syslog."});
        EXPECT_TRUE(statistics_->Model().Table().Rows.empty());
    }
}

} // namespace
