// "Statistics and services": the statistics of each family computed from an
// emulated appliance's lines and from syslog files, the messages of empty
// and refused families, grouping, the explanation of a counter, printing;
// the rows of a seeded log database in each kind's column layout.

#include "logdesk/views/FGridStatSrv.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "firewall/modules/src/tests/SessionHarness.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/LogGridLayout.h"
#include "logdesk/data/StatisticsGridLayout.h"
#include "logdesk/data/SyslogReader.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/data/tests/StationTimeZone.h"
#include "commonlib/OAddressBookV2.h"
#include "commonlib/ZelConfig.h"
#include "tests/pgserver/TestPgServer.h"
#include "logdesk/views/BandedHeader.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FCustomizeColumns.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/GridTable.h"
#include "logdesk/views/StatisticsDbModel.h"
#include "logdesk/views/StatisticsTableModel.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/views/tests/PrintPreviewAnswers.h"
#include "logdesk/views/tests/SeededDatabase.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

namespace {

// The cells of the table's row as "a|b|c".
std::string Row(const TStatisticsTableModel& model, size_t row)
{
    std::string text;
    for (const std::string& cell : model.Table().Rows.at(row))
        text += (text.empty() ? "" : "|") + cell;
    return text;
}

// Fixture for the statistics window over an emulated appliance. A test calls Open first, as
// container_ and statistics_ are null until then. The window borrows the container's source,
// download command and time selector, and its status texts are collected in statuses_.
class StatisticsWindowTest : public sessiontest::ApplianceSessionTest {
protected:
    // An appliance of 30 lines per family, one a minute from 1 December.
    void Open(bool connect = true)
    {
        // Thirty lines one minute apart run from 00:00 to 00:29, which is where the last times
        // expected by the tests come from.
        StartAppliance([](appliance::Config& c) {
            c.logLines = 30;
            c.logStart = "2026-12-01 00:00:00";
            c.logStepSeconds = 60;
        });
        // Without the connection the rest is still built, so a test can show a family first and
        // connect the same session later.
        if (connect) {
            ASSERT_TRUE(session->Connect()) << Trace();
        }
        container_ = std::make_unique<TContnrForm>(session.get(), &window_, configuration_);
        container_->Source().Kind = skAppliance;
        // Set even when the session is not connected, so it is the state of the session that keeps
        // the window from asking for lines.
        container_->Source().Flags = cfApplianceConnected;
        Period("2026-12-01 00:00:00", "2026-12-02 00:00:00");
        // The window is a child of host_ but is deleted by TearDown, well before host_ is
        // destroyed; a deleted child leaves its parent's list, so it is not deleted twice.
        statistics_ = new TforStatSrvFiles(&host_, container_->Source());
        statistics_->SetLogDownloadCmd(&container_->DownloadCmd());
        statistics_->SetSelectTime(&container_->SelectTime());
        statistics_->SetOnStatus([this](const std::string& text) { statuses_.push_back(text); });
        statistics_->UpdateGridMode();
    }

    void Period(const char* start, const char* end)
    {
        // Manual comes first because the other choices compute their bounds from the clock, while
        // a manual period keeps the ones given here.
        container_->SelectTime().SetSelection(TforSelectTime::stManual);
        container_->SelectTime().SetPeriod(ParseLogTime(start), ParseLogTime(end));
    }

    void TearDown() override
    {
        // The window goes first because it points into the container, and the container goes
        // before the base TearDown because it was built on the session. Deleting a null
        // statistics_ does nothing, so a test that stops early in Open can still be torn down.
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
    EXPECT_FALSE(statistics_->miCustomize->isEnabled()) << "the table of fetched lines has no column form";
    struct Case {
        TLog kind;
        size_t rows;
        std::string first, last;
        bool grouped;
    };
    // The grouped counters have one group per line plus TOTAL, hence 31 groups: 31 x 3 counters
    // make 93 rows for tlCount and 31 x 11 make 341 for tlFilterStat. The other families give one
    // row per line. A total adds up the lines: 435 is 0 + 1 + ... + 29.
    const Case cases[] = {
        {tlCount, 93, "2026-12-01 00:00:00|RuleFilter1|0", "TOTAL|RuleNat1|435", true},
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
        // Goes through the family's button, so the link from button to kind is checked too; other
        // tests call ShowStatistics directly.
        const QStringList boxes = TextsOfBoxesShownBy([&] { statistics_->ButtonOf(c.kind)->click(); });
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        EXPECT_EQ(statistics_->CurrentKind(), c.kind);
        ASSERT_EQ(Model().Table().Rows.size(), c.rows);
        EXPECT_EQ(Row(Model(), 0), c.first);
        EXPECT_EQ(Row(Model(), c.rows - 1), c.last);
        EXPECT_EQ(Model().Grouped(), c.grouped);
        EXPECT_EQ(statistics_->butExpand->isEnabled(), c.grouped) << "only grouped tables expand";
        // rfind from position 0 tests for a prefix, as the seconds that follow vary. The number is
        // that of the lines fetched, so it stays 30 even where the table has 341 rows.
        EXPECT_EQ(statuses_.back().rfind("Showing 30 lines. (Take ", 0), 0u) << statuses_.back();
    }
    const std::vector<std::string> downloads = ReceivedStartingWith("log download name=");
    // Seven families shown give seven downloads, in the order of the cases, so the first one is
    // that of tlCount and carries the bounds set in Open.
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
    // Thirty line times and TOTAL. TOTAL comes last, at index 30, and the number in its caption
    // counts the rows under it.
    ASSERT_EQ(tree->model()->rowCount(), 31) << "one group per line's time, and TOTAL";
    EXPECT_EQ(tree->model()->index(30, 0).data().toString().toStdString(), "Date : TOTAL (11)");
    EXPECT_EQ(statistics_->butExpand->text().toStdString(), "Expanding");
    // The button is a toggle whose text names what the next click will do, so it reads
    // "Collapsing" once the groups are open.
    statistics_->butExpand->click();
    EXPECT_TRUE(tree->isExpanded(tree->model()->index(0, 0)));
    EXPECT_EQ(statistics_->butExpand->text().toStdString(), "Collapsing");
    // The "HostMem" row of the first group.
    tree->setCurrentIndex(tree->model()->index(2, 0, tree->model()->index(0, 0)));
    // The explanation follows the current row, without a click. The tab at its end belongs to the
    // expected text.
    EXPECT_EQ(statistics_->labExplain->text().toStdString(), "Allocated memory for a computer's address\t");
    statistics_->butExpand->click();
    EXPECT_FALSE(tree->isExpanded(tree->model()->index(0, 0)));
    // A family without groups has to clear the explanation left by the former one and disable the
    // button.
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
    // An empty count table needs no box, while the two VPN families explain why they may have no
    // lines.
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
    // The lines end in December 2026, so a connected session finds nothing in this period and
    // gives the same explanation as an unconnected one.
    Period("2027-01-01 00:00:00", "2027-01-02 00:00:00");
    EXPECT_EQ(TextsOfBoxesShownBy([&] { statistics_->ShowStatistics(tlVpn); }),
              QStringList{"This logs are generated if a vpn configuration is active."});
    EXPECT_TRUE(Model().Table().Rows.empty());
}

// Also renders the window for the eye (scripts/render.sh logdesk-statistics).
TEST_F(StatisticsWindowTest, ThePrintedTableAndTheWindowAreReadable)
{
    Open();
    auto* layout = new QVBoxLayout(&host_);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout gives the window the size of host_, so the pictures show it as a user would see
    // it.
    layout->addWidget(statistics_);
    host_.resize(1000, 560);
    host_.show();
    statistics_->ShowStatistics(tlServer);
    statistics_->butExpand->click();
    // Lets the pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    SaveShot(&host_, "statistics-server.png");
    statistics_->ShowStatistics(tlVpn);
    QCoreApplication::processEvents();
    SaveShot(&host_, "statistics-vpn.png");

    const TGridTable table = statistics_->PrintTable();
    // A table of fetched lines has no bands of its own, so it is printed as a single one. Cell
    // takes the row, the band and the column in it: (0, 0, 1) is the second column of the first
    // line.
    ASSERT_EQ(table.Bands.size(), 1u);
    EXPECT_EQ(table.Bands[0].Columns.size(), 14u);
    EXPECT_EQ(table.Cell(0, 0, 1), "Info");
    auto* wait = dynamic_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    ASSERT_TRUE(wait);
    // Empties the progress kept so far, so the last value, 100, can come only from the printing.
    wait->progress.clear();
    const TPreviewShown preview = AnswerPrintPreview([&] { statistics_->butPrint->click(); });
    EXPECT_EQ(preview.Title, "Logs printing");
    EXPECT_GE(preview.Pages, 1);
    ASSERT_FALSE(wait->progress.empty());
    EXPECT_EQ(wait->progress.back(), 100);
}

// Fixture for the statistics read from syslog files: the container gets no session, and the lines
// come from a file written to a temporary folder before the window is created.
class SyslogStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name is made from the family and the day, so the file has to carry the day that the
        // period below covers.
        QFile file(folder_.filePath(QString::fromStdString(SyslogFileName(tlAuth, QDate(2026, 12, 1)))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first line has the fields of a refused login; the second has just a time and
        // datechange, which makes it a clock-reset row.
        file.write("id=firewall time=\"2026-12-01 10:00:00\" user=\"ann\" src=10.0.0.5 method=\"LDAP\" error=2 "
                   "msg=\"Bad password\"\n"
                   "id=firewall time=\"2026-12-01 10:05:00\" datechange=1\n");
        file.close();
        // The former folder is kept for TearDown, so the configuration does not go on naming a
        // temporary folder that is removed with the fixture.
        previous_ = configuration_.GetDirSyslog();
        configuration_.SetDirSyslog(QStringToPath(folder_.path()));
        container_ = std::make_unique<TContnrForm>(nullptr, &window_, configuration_);
        container_->OpenSyslog();
        container_->SelectTime().SetSelection(TforSelectTime::stManual);
        container_->SelectTime().SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-01 23:59:59"));
        statistics_ = std::make_unique<TforStatSrvFiles>(&window_, container_->Source());
        statistics_->SetSelectTime(&container_->SelectTime());
    }

    void TearDown() override
    {
        // The window holds the container's source and selector, so it has to go first.
        statistics_.reset();
        container_.reset();
        configuration_.SetDirSyslog(previous_);
    }

    QTemporaryDir folder_;
    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    TPath previous_;
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
    std::unique_ptr<TforStatSrvFiles> statistics_;
};

TEST_F(SyslogStatisticsTest, ServiceLogsAreReadFromTheFilesAndStatisticsRefused)
{
    statistics_->ShowStatistics(tlAuth);
    ASSERT_EQ(statistics_->Model().Table().Rows.size(), 2u);
    // The cells follow the columns of the family, not the order of the fields in the file, and
    // error=2 is shown as "Failed".
    EXPECT_EQ(Row(statistics_->Model(), 0), "2026-12-01 10:00:00|ann|10.0.0.5|LDAP|Failed|Bad password");
    EXPECT_EQ(statistics_->Model().index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 160))
        << "the clock-reset row is yellow";
    // Column 4 is the result. A failed login has this cell in red, whereas the clock-reset row is
    // yellow in a column that holds no result.
    EXPECT_EQ(statistics_->Model().index(0, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(240, 136, 126));
    for (TLog kind : {tlCount, tlFilterStat}) {
        SCOPED_TRACE(LogKey(kind));
        EXPECT_EQ(TextsOfBoxesShownBy([&] { statistics_->ShowStatistics(kind); }),
                  QStringList{"There is no statistic log by syslog."});
        // The rows of tlAuth shown before must be gone; a refusal does not leave the former table
        // standing.
        EXPECT_TRUE(statistics_->Model().Table().Rows.empty());
    }
}

// Cancel pressed while 100,000 lines are turned into rows: the build stops
// and the table shows the rows made until then.
TEST_F(SyslogStatisticsTest, CancelStopsTheBuildAndKeepsTheRowsMadeSoFar)
{
    constexpr int lines = 100000;
    {
        // The braces end the QFile, which closes and flushes it before the window reads it. The
        // name is that of the file written by SetUp, and WriteOnly replaces its contents.
        QFile file(folder_.filePath(QString::fromStdString(SyslogFileName(tlAuth, QDate(2026, 12, 1)))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text;
        for (int line = 0; line < lines; ++line)
            text += "id=firewall time=\"2026-12-01 10:" + QByteArray::number(10 + line % 50) + ":00\" user=\"u" +
                    QByteArray::number(line) + "\" src=10.0.0.5 method=\"LDAP\" error=0 msg=\"ok\"\n";
        file.write(text);
    }
    // The limit is raised to the size of the file, so that a shorter table can be put down to the
    // cancel and not to the limit. It is put back right after the build, ahead of the checks.
    const int64_t limit = configuration_.Read(TLogdeskNumber::LimitLinesFw);
    configuration_.Write(TLogdeskNumber::LimitLinesFw, lines);
    // Pressed as soon as the build lets the window run.
    QTimer::singleShot(0, [this] { container_->Source().Cancel(); });
    statistics_->ShowStatistics(tlAuth);
    configuration_.Write(TLogdeskNumber::LimitLinesFw, limit);
    const size_t rows = statistics_->Model().Table().Rows.size();
    // How many rows are made before the cancel depends on the speed of the machine, so only the
    // two bounds are checked.
    EXPECT_GE(rows, 1u);
    EXPECT_LT(rows, size_t(lines));
    // Twenty-two characters cover the 19 of the date and time, the separator and "u0": the rows
    // kept begin with the first line of the file.
    EXPECT_EQ(Row(statistics_->Model(), 0).substr(0, 22), "2026-12-01 10:10:00|u0");
    EXPECT_TRUE(statistics_->dxtlLog->isVisibleTo(&window_)) << "the table is shown all the same";
}

using pgserver::TestPgServer;


// Fixture for the statistics of a log database. Each test gets its own database on the shared
// server, since a test may alter its tables, and starts without saved column layouts, since those
// live in the registry and would carry over from one test to the next.
class DatabaseStatisticsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Also done at the start, in case an earlier run ended before its TearDown.
        EraseLayouts();
        // The counter is static, so it goes on over the fixtures of one run and the names become
        // stats1, stats2 and so on.
        static std::atomic<int> number{0};
        database_ = "stats" + std::to_string(++number);
        const std::string& database = database_;
        // Authentication lines of their own, of an appliance an hour ahead of
        // GMT (their date and time on its clock), 2008-01-01 10:00 GMT onwards.
        ASSERT_NO_FATAL_FAILURE(CreateSeededDatabase(
            database, end_,
            {"DELETE FROM Log_Auth",
             "INSERT INTO Log_Auth (fw, Log_Time, \"date\", \"time\", timezone, \"user\", src, method, error, msg) VALUES "
             "('fw-a', '2008-01-01 10:00:00', '2008-01-01', '11:00:00', 100, 'ann', '10.0.0.5', 'LDAP', '2', 'Bad password'),"
             "('fw-a', '2008-01-01 10:05:00', '2008-01-01', '11:05:00', 100, 'b\xc3\xa9' || 'a', '10.0.0.6', 'RADIUS', '4', NULL),"
             "('fw-a', '2008-01-01 10:10:00', '2008-01-01', '11:10:00', 100, 'carl', '10.0.0.7', 'LDAP', '0', 'Welcome')"}));
        // Chooses the appliance of the lines inserted above before the database is opened; with
        // none chosen, the statistics ask the user to pick one.
        configuration_.SetLastBDDFirewallSelection({"fw-a"});
        container_ = std::make_unique<TContnrForm>(nullptr, &window_, configuration_);
        ASSERT_NO_FATAL_FAILURE(OpenSeededDatabase(*container_, book_, database));
        // end_ is filled in by CreateSeededDatabase, so the period can be set only now. It covers
        // the last day of the seeded lines and leaves out the authentication lines of 2008.
        Period(end_.addDays(-1), end_);
        statistics_ = std::make_unique<TforStatSrvFiles>(&window_, container_->Source());
        statistics_->SetSelectTime(&container_->SelectTime());
        statistics_->SetOnStatus([this](const std::string& text) { statuses_.push_back(text); });
        // Comes after the source is open, as its kind decides whether the database grid or the
        // tree is shown.
        statistics_->UpdateGridMode();
    }

    void TearDown() override
    {
        // The window refers to the container's source, so it is destroyed first; the layouts are
        // erased last, when no window is left that could save one.
        statistics_.reset();
        container_.reset();
        EraseLayouts();
    }

    static void EraseLayouts()
    {
        // Goes through all the log types, as switching kinds can save the layout of any of them.
        for (int type = 0; type < kLogTypeCount; ++type)
            TRegistry(LogLayoutKey(TLog(type)), HKEY_CURRENT_USER).EraseKey();
    }

    void Period(const QDateTime& start, const QDateTime& end)
    {
        container_->SelectTime().SetSelection(TforSelectTime::stManual);
        container_->SelectTime().SetPeriod(start, end);
    }

    const TStatisticsDbModel& Rows() const { return statistics_->DbModel(); }
    // The shown texts of a column of the layout, top to bottom.
    std::vector<std::string> Column(const std::string& name) const
    {
        // Columns are found by their layout name, not by the caption shown. An unknown name gives
        // an empty list, which the comparisons in the tests then report.
        const auto& columns = Rows().Layout().Columns;
        const auto it = std::find_if(columns.begin(), columns.end(), [&](const TStatColumn& c) { return c.Name == name; });
        std::vector<std::string> texts;
        if (it == columns.end())
            return texts;
        // Takes the text as displayed, so a code such as 2 comes out as "Failed", and converts it
        // to ANSI: an accented letter is one byte here.
        for (int row = 0; row < Rows().rowCount(); ++row)
            texts.push_back(QStringToAnsi(Rows().Look(row, int(it - columns.begin())).Text));
        return texts;
    }
    using Marks = std::vector<std::pair<int, Qt::SortOrder>>;
    // The sort marks of the grid's header: the columns and their order.
    const Marks& SortMarks() const { return statistics_->hdrStat->Sorting(); }
    // Gives the place in the layout, which is the header's logical section. It does not follow a
    // column the user has just dragged; header->visualIndex does. A missing name gives -1.
    int ColumnIndex(const std::string& name) const
    {
        const auto& columns = Rows().Layout().Columns;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].Name == name)
                return int(i);
        return -1;
    }

    QDateTime end_;
    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    TAddressBookV2 book_{false};
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
    std::unique_ptr<TforStatSrvFiles> statistics_;
    std::vector<std::string> statuses_;
    std::string database_; // of this test alone on the test server
};

TEST_F(DatabaseStatisticsTest, EachKindShowsTheSeededRowsInItsLayout)
{
    // With a database as source, the grid takes the place of the tree, and the expand button goes
    // since the grid has no groups.
    EXPECT_TRUE(statistics_->dxdbStat->isVisibleTo(&window_));
    EXPECT_FALSE(statistics_->dxtlLog->isVisibleTo(&window_));
    EXPECT_FALSE(statistics_->butExpand->isVisibleTo(&window_));
    struct Case {
        TLog kind;
        const char* column;
        const char* caption;
        const char* lastValue;
    };
    const Case cases[] = {
        {tlCount, "ColRule", "Rule id", "2"},
        {tlCount, "ColCounted", "Counted", "7"},
        {tlCount, "ColSlot", "Slot", "2"},
        {tlFilterStat, "ColByteI", "In", "1000"},
        {tlFilterStat, "ColFiltered", "Filtered", "5"},
        {tlFilterStat, "ColPvmFacts", "Facts", "1"},
        {tlServer, "msg", "Message", "generated line 1"},
        {tlSystem, "ColUser", "User", "bob"},
        {tlVpn, "Colsrc", "Source", "10.0.1.2"},
        {tlX_Vpn, "Coldstport", "Port", "443"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LogKey(c.kind));
        // Emptied per case, so that the last status is the one of this kind.
        statuses_.clear();
        EXPECT_TRUE(TextsOfBoxesAnswered([&] { statistics_->ShowStatistics(c.kind); }).isEmpty());
        EXPECT_EQ(statistics_->LayoutKind(), c.kind);
        ASSERT_EQ(Rows().rowCount(), 30);
        const int column = ColumnIndex(c.column);
        // A missing column stops the test here; further down, back() would be called on an empty
        // list.
        ASSERT_GE(column, 0);
        EXPECT_EQ(Rows().headerData(column, Qt::Horizontal).toString().toStdString(), c.caption);
        EXPECT_EQ(Column(c.column).back(), c.lastValue) << "oldest first: the last row is the newest line";
        // The complete time stamp is part of the layout but hidden by default; the user sees the
        // separate date and time columns.
        EXPECT_TRUE(statistics_->dxdbStat->horizontalHeader()->isSectionHidden(ColumnIndex("ColLog_Time")));
        ASSERT_FALSE(statuses_.empty());
        EXPECT_EQ(statuses_.back(), "Showing 30 lines. (Take 0 seconds)");
        const auto& sorted = statistics_->SortedColumns();
        ASSERT_EQ(sorted.size(), 2u);
        EXPECT_FALSE(sorted[0].Descending || sorted[1].Descending) << "date and time carry the ascending mark";
    }
}

TEST_F(DatabaseStatisticsTest, TheFirstKindSavesNoLayoutAndSwitchingSavesTheFormerOne)
{
    // Looks for the value in the registry itself, so a layout counts as saved only when it was
    // written there.
    const auto saved = [](TLog kind) {
        return TRegistry(LogLayoutKey(kind), HKEY_CURRENT_USER).ValueExists("StatColumns");
    };
    statistics_->ShowStatistics(tlServer);
    // No kind was shown before this one, so there was no former layout to save.
    EXPECT_FALSE(saved(tlServer));
    QHeaderView* header = statistics_->dxdbStat->horizontalHeader();
    header->setSectionHidden(ColumnIndex("Colsessionid"), true);
    // moveSection works on visual positions, hence the conversion from the logical index. Hiding a
    // column and moving another gives the saved layout two changes to bring back.
    header->moveSection(header->visualIndex(ColumnIndex("msg")), 0);
    // Leaving a kind is what saves its layout: the one of tlServer is written now, while tlAuth
    // has to wait until it is left in turn.
    statistics_->ShowStatistics(tlAuth);
    EXPECT_TRUE(saved(tlServer));
    EXPECT_FALSE(saved(tlAuth));
    statistics_->ShowStatistics(tlServer);
    // The loaded layout is itself in the saved order, so "msg" is now logical column 0 as well as
    // the first one shown. Indexes taken before the switch no longer hold, which is why they are
    // looked up again.
    EXPECT_EQ(Rows().Layout().Columns.front().Name, "msg");
    EXPECT_TRUE(header->isSectionHidden(ColumnIndex("Colsessionid")));
    EXPECT_EQ(header->visualIndex(ColumnIndex("msg")), 0);
}

TEST_F(DatabaseStatisticsTest, TheColumnFormShowsTheKindsBandsAndKeepsEachChange)
{
    statistics_->ShowStatistics(tlFilterStat);
    ASSERT_TRUE(statistics_->miCustomize->isEnabled());
    statistics_->miCustomize->trigger();
    TforCustomizeColumns* form = statistics_->CustomizeForm();
    ASSERT_TRUE(form);
    EXPECT_TRUE(statistics_->miCustomize->isChecked());
    // Searches again at each call instead of keeping the item: the form rebuilds its tree after a
    // change, and an item held from before would dangle.
    const auto band = [&](const QString& caption) -> QTreeWidgetItem* {
        for (int i = 0; i < form->tvColumns->topLevelItemCount(); ++i)
            if (form->tvColumns->topLevelItem(i)->text(0) == caption)
                return form->tvColumns->topLevelItem(i);
        return nullptr;
    };
    // Looks inside one band, so a caption has to be unique only there. A band that is not found
    // gives null, like a column that is not found.
    const auto column = [&](const QString& bandCaption, const QString& caption) -> QTreeWidgetItem* {
        QTreeWidgetItem* parent = band(bandCaption);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == caption)
                return parent->child(i);
        return nullptr;
    };
    QStringList bands;
    for (int i = 0; i < form->tvColumns->topLevelItemCount(); ++i)
        bands << form->tvColumns->topLevelItem(i)->text(0);
    EXPECT_EQ(bands, (QStringList{"Filter stats", "Memory", "Rules", "Bytes", "Packets", "Connections", "Filtered",
                                  "Pvm"}));
    // The same bands stand over their columns in the grid's header.
    QStringList overColumns;
    // A run is a stretch of neighbouring columns of one band. Equality with the form's list also
    // means that no band is split into two runs.
    for (const TBandedHeader::TBandRun& run : statistics_->hdrStat->BandRuns())
        overColumns << QString::fromStdString(Rows().Layout().Bands[size_t(run.Band)]);
    EXPECT_EQ(overColumns, bands);
    ASSERT_TRUE(column("Bytes", "Out"));
    EXPECT_EQ(column("Bytes", "Out")->checkState(0), Qt::Checked);
    QHeaderView* header = statistics_->dxdbStat->horizontalHeader();
    // Reads the layout back from where it is saved, so it tells whether a change was stored, not
    // just whether the grid shows it.
    const auto shown = [&](TLog kind, const std::string& name) {
        return LoadStatLayout(kind)->Column(name)->Shown;
    };

    // A column and then a whole band, each kept at once.
    column("Bytes", "Out")->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(header->isSectionHidden(ColumnIndex("ColByteO")));
    EXPECT_FALSE(shown(tlFilterStat, "ColByteO"));
    // Unchecking a band has to reach its columns: the children are unchecked in the rebuilt tree,
    // and the saved layout hides them.
    band("Memory")->setCheckState(0, Qt::Unchecked);
    ASSERT_TRUE(band("Memory")) << "rebuilt after the change";
    EXPECT_EQ(band("Memory")->checkState(0), Qt::Unchecked);
    for (int i = 0; i < band("Memory")->childCount(); ++i) {
        SCOPED_TRACE(band("Memory")->child(i)->text(0).toStdString());
        EXPECT_EQ(band("Memory")->child(i)->checkState(0), Qt::Unchecked);
    }
    EXPECT_FALSE(shown(tlFilterStat, "ColHostMem"));
    // A hidden column of the layout is offered and can be shown.
    ASSERT_TRUE(header->isSectionHidden(ColumnIndex("ColLog_Time")));
    QTreeWidgetItem* logTime = nullptr;
    const QString logTimeCaption = Rows().headerData(ColumnIndex("ColLog_Time"), Qt::Horizontal).toString();
    // Walks the whole tree, as the band of this column does not matter here. Bands have no parent
    // item, so the first condition passes over them.
    for (QTreeWidgetItemIterator it(form->tvColumns); *it; ++it)
        if ((*it)->parent() && (*it)->text(0) == logTimeCaption)
            logTime = *it;
    ASSERT_TRUE(logTime);
    logTime->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(header->isSectionHidden(ColumnIndex("ColLog_Time")));

    // Another kind brings its own bands; the former kind's changes stay.
    statistics_->ShowStatistics(tlAuth);
    // The form stays open over a change of kind and is filled again, so "Memory" disappears with
    // tlAuth and returns with tlFilterStat.
    ASSERT_EQ(statistics_->CustomizeForm(), form);
    EXPECT_FALSE(band("Memory"));
    statistics_->ShowStatistics(tlFilterStat);
    EXPECT_TRUE(header->isSectionHidden(ColumnIndex("ColByteO")));
    EXPECT_EQ(column("Bytes", "Out")->checkState(0), Qt::Unchecked);

    statistics_->miCustomize->trigger();
    // The form is deleted through a posted event, which needs an explicit push here because no
    // event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(statistics_->CustomizeForm());
    EXPECT_FALSE(statistics_->miCustomize->isChecked());
}

TEST_F(DatabaseStatisticsTest, AuthenticationRowsShowTheirStatusTimeAndTexts)
{
    // The period is expressed on the station's clock, so the bounds of the GMT day are converted
    // first. Left unconverted, they could miss the lines on a station far from GMT.
    Period(OnTheStationsClock(ParseLogTime("2008-01-01 00:00:00")), OnTheStationsClock(ParseLogTime("2008-01-02 00:00:00")));
    statistics_->ShowStatistics(tlAuth);
    ASSERT_EQ(Rows().rowCount(), 3);
    // The stored codes 2, 4 and 0 are shown as words. Colours follow them: red for the failure,
    // yellow for the denied level and none for "ok".
    EXPECT_EQ(Column("error"), (std::vector<std::string>{"Failed", "Level denied", "ok"}));
    EXPECT_EQ(Rows().headerData(ColumnIndex("error"), Qt::Horizontal).toString(), "Result");
    const int error = ColumnIndex("error");
    EXPECT_EQ(Rows().index(0, error).data(Qt::BackgroundRole).value<QColor>(), QColor(240, 136, 126));
    EXPECT_EQ(Rows().index(1, error).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 160));
    EXPECT_FALSE(Rows().index(2, error).data(Qt::BackgroundRole).isValid());
    // The accented letter is stored as two bytes of UTF-8 and shown as the single byte e9. The
    // literal is split because "a" is also a hexadecimal digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(Column("luser"), (std::vector<std::string>{"ann", "b\xe9" "a", "carl"}));

    // The grid's own filter: the shown texts, case counts.
    statistics_->butFilter->click();
    EXPECT_TRUE(statistics_->butFilter->font().bold());
    struct Filter {
        const char* text;
        int rows;
    };
    // "LDAP" matches ann and carl. "Failed" finds a row although the database holds '2' there,
    // since the filter looks at the shown text, and an empty filter lets the three rows through.
    for (const Filter& f : {Filter{"LDAP", 2}, Filter{"Failed", 1}, Filter{"ldap", 0}, Filter{"", 3}}) {
        statistics_->edFilter->setText(f.text);
        EXPECT_EQ(statistics_->dxdbStat->model()->rowCount(), f.rows) << f.text;
    }
    statistics_->edFilter->setText("carl");
    EXPECT_EQ(statistics_->PrintTable().RowCount, 1);
    EXPECT_EQ(statistics_->PrintTable().Cell(0, 0, 2), "carl") << "the printout holds the shown rows";
    // The button is a toggle: turning it off drops the filter even though "carl" is still in the
    // edit.
    statistics_->butFilter->click();
    EXPECT_FALSE(statistics_->butFilter->font().bold());
    EXPECT_EQ(statistics_->dxdbStat->model()->rowCount(), 3) << "the filter ends with the button";

    EXPECT_EQ(Column("Coltime").front(), "11:00:00") << "appliance time: an hour ahead of GMT";
    // The first line is at 10:00 GMT and its appliance is an hour ahead, so the column moves from
    // 11:00 to 10:00 and back. The two menu items exclude each other.
    statistics_->miGmtTime->trigger();
    EXPECT_EQ(Column("Coltime").front(), "10:00:00");
    EXPECT_TRUE(statistics_->miGmtTime->isChecked());
    EXPECT_FALSE(statistics_->miFirewallTime->isChecked());
    statistics_->miFirewallTime->trigger();
    EXPECT_EQ(Column("Coltime").front(), "11:00:00");

    // The text values of the row as shown (decoded); the line number and the time stamps are no texts.
    QGuiApplication::clipboard()->clear();
    // The clipboard is emptied before each copy, so text left from earlier cannot satisfy the
    // check. The copy gives the stored values: the error is 2 here, not "Failed".
    statistics_->CopyNodeAsText(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "user = ann\r\nsrc = 10.0.0.5\r\nmethod = LDAP\r\nerror = 2\r\nmsg = Bad password\r\nfw = fw-a\r\n");
    QGuiApplication::clipboard()->clear();
    statistics_->CopyNodeAsText(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "user = b\xc3\xa9" "a\r\nsrc = 10.0.0.6\r\nmethod = RADIUS\r\nerror = 4\r\nfw = fw-a\r\n")
        << "a null message is left out";
}

// The dates and times a grid shows (its export's and printout's cells),
// each "date time", oldest first.
std::vector<std::string> DatesAndTimes(const TGridTable& table)
{
    // -1 marks a column not found yet; it also makes the first column with each caption win,
    // wherever its band stands.
    int dateBand = -1, dateColumn = -1, timeBand = -1, timeColumn = -1;
    for (int band = 0; band < int(table.Bands.size()); ++band)
        for (int column = 0; column < int(table.Bands[size_t(band)].Columns.size()); ++column) {
            const std::string& caption = table.Bands[size_t(band)].Columns[size_t(column)].Caption;
            if (caption == "Date" && dateBand < 0)
                std::tie(dateBand, dateColumn) = std::pair(band, column);
            if (caption == "Time" && timeBand < 0)
                std::tie(timeBand, timeColumn) = std::pair(band, column);
        }
    std::vector<std::string> shown;
    // Without both columns there is nothing to pair, and the empty list fails the caller's check
    // on the number of lines.
    if (dateBand < 0 || timeBand < 0)
        return shown;
    for (int row = 0; row < table.RowCount; ++row)
        shown.push_back(QStringToAnsi(table.Cell(row, dateBand, dateColumn)) + " "
                        + QStringToAnsi(table.Cell(row, timeBand, timeColumn)));
    // Dates written year first sort as text in the order of time, so the result does not depend on
    // how the grid sorts its rows.
    std::sort(shown.begin(), shown.end());
    return shown;
}

// A database seeded at a station fourteen hours ahead of GMT (its lines on
// that clock, with that time zone), looked at from there and from Paris: the
// alarm grid and the count statistics show each line at the same date and
// time in each time display.
TEST(SeededTimesTest, TheAlarmAndCountGridsShowALineAtTheSameDateAndTime)
{
    static std::atomic<int> number{0};
    const std::string database = "seededtimes" + std::to_string(++number);
    QDateTime dayStart;
    {
        // The zone object lives inside these braces, so the seeding is done under that zone and
        // the cases below set their own. dayStart is declared outside because the expected times
        // are derived from it.
        const TStationTimeZone seeding("Pacific/Kiritimati");
        ASSERT_NO_FATAL_FAILURE(CreateSeededDatabase(database, dayStart));
    }
    // The newest line: a minute before the seeding day on its clock.
    const QDateTime newestGmt = dayStart.addSecs(-14 * 3600 - 60);
    const std::string day = QStringToAnsi(dayStart.addSecs(-60).toString("yyyy-MM-dd"));
    struct Case {
        const char* station;
        const char* item; // of both grids' time menus
        std::string newest;
    };
    // If the seeding day begins on the 15th at 00:00, the newest line is at 23:59 on the 14th on
    // the appliance's clock, which is 09:59 GMT and 10:59 in Paris. Appliance time and GMT are the
    // same from both stations; station time is the display that changes.
    const Case cases[] = {
        {"Pacific/Kiritimati", "miFirewallTime", day + " 23:59:00"},
        {"Pacific/Kiritimati", "miStationTime", day + " 23:59:00"},
        {"Pacific/Kiritimati", "miGmtTime", LogTimeText(newestGmt)},
        {"Europe/Paris", "miFirewallTime", day + " 23:59:00"},
        {"Europe/Paris", "miStationTime", LogTimeText(newestGmt.addSecs(3600))},
        {"Europe/Paris", "miGmtTime", LogTimeText(newestGmt)},
    };
    TdmLogdeskTraduction translation;
    TLogdeskConfiguration configuration;
    configuration.SetLastBDDFirewallSelection({"fw-a"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " " + c.item);
        // Set before the window and the container are built, and destroyed after them, so their
        // whole life is spent in this time zone.
        const TStationTimeZone station(c.station);
        QWidget window;
        TAddressBookV2 book(false);
        TContnrForm container(nullptr, &window, configuration);
        ASSERT_NO_FATAL_FAILURE(OpenSeededDatabase(container, book, database));
        container.SelectTime().SetSelection(TforSelectTime::stManual);
        // The period ends exactly on the newest line, so the end bound has to be inclusive for the
        // 30 lines to appear.
        container.SelectTime().SetPeriod(OnTheStationsClock(newestGmt.addDays(-1)), OnTheStationsClock(newestGmt));
        TforStatSrvFiles statistics(&window, container.Source());
        statistics.SetSelectTime(&container.SelectTime());
        statistics.UpdateGridMode();
        // Both grids are filled before the display is switched, so the menu items have to convert
        // rows that are already shown.
        EXPECT_TRUE(TextsOfBoxesAnswered([&] {
                        container.Grid().ShowLogType(tlAlarm);
                        statistics.ShowStatistics(tlCount);
                    }).isEmpty());
        container.Grid().pmTime->findChild<QAction*>(c.item)->trigger();
        statistics.pmTimezone->findChild<QAction*>(c.item)->trigger();
        const std::vector<std::string> alarm = DatesAndTimes(container.Grid().GridTable());
        // Stops here on an empty list, on which back() would be undefined.
        ASSERT_EQ(alarm.size(), 30u);
        EXPECT_EQ(alarm.back(), c.newest);
        // Compares the two lists whole, so each of the 30 lines has to agree, not just the newest.
        EXPECT_EQ(DatesAndTimes(statistics.PrintTable()), alarm);
    }
}

TEST_F(DatabaseStatisticsTest, AHeaderClickOrdersTheRowsInTheDatabase)
{
    statistics_->ShowStatistics(tlServer);
    QHeaderView* header = statistics_->dxdbStat->horizontalHeader();
    // The rows come oldest first, and the oldest seeded line has the highest number, 30.
    const std::vector<std::string> ascending = Column("msg");
    ASSERT_EQ(ascending.size(), 30u);
    EXPECT_EQ(ascending.front(), "generated line 30");

    // The date and the time were sorted up: the first click on the date turns
    // it down, alone, the next one up again.
    EXPECT_EQ(SortMarks(), (Marks{{ColumnIndex("Coldate"), Qt::AscendingOrder},
                                  {ColumnIndex("Coltime"), Qt::AscendingOrder}}));
    // The signal is emitted directly, which stands for a click without needing the pixel position
    // of the section.
    emit header->sectionClicked(ColumnIndex("Coldate"));
    EXPECT_EQ(statistics_->SortedColumns().size(), 1u);
    EXPECT_TRUE(statistics_->SortedColumns().front().Descending);
    EXPECT_EQ(SortMarks(), (Marks{{ColumnIndex("Coldate"), Qt::DescendingOrder}}));
    emit header->sectionClicked(ColumnIndex("Coldate"));
    EXPECT_FALSE(statistics_->SortedColumns().front().Descending);

    // A column that was not sorted starts upwards and replaces the former sort; the second click
    // on it turns the order down.
    emit header->sectionClicked(ColumnIndex("Coltime"));
    const std::vector<std::string> times = Column("Coltime");
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << ::testing::PrintToString(times);
    emit header->sectionClicked(ColumnIndex("Coltime"));
    const std::vector<std::string> down = Column("Coltime");
    // Reading the list from its end turns the check for ascending order into one for descending
    // order, with equal times allowed.
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend())) << ::testing::PrintToString(down);

    // A page change holds the order until the kind is shown again.
    container_->Source().PageChanged = true;
    // The column was sorted down, so this click turns its mark up, while the rows keep the order
    // they had before the page change.
    emit header->sectionClicked(ColumnIndex("Coltime"));
    EXPECT_EQ(Column("Coltime"), down);
    EXPECT_EQ(SortMarks(), (Marks{{ColumnIndex("Coltime"), Qt::AscendingOrder}})) << "only the mark changes";
}

TEST_F(DatabaseStatisticsTest, AColumnTheTableLacksIsNotSortedAndTheReasonIsTold)
{
    // A database of an older collector, whose count lines have no "Counted".
    pgserver::TestPgServer::Shared().AdminExec("ALTER TABLE Log_Count DROP COLUMN Counted", database_);
    statistics_->ShowStatistics(tlCount);
    ASSERT_EQ(Rows().rowCount(), 30);
    // Line numbers identify the rows, so an unchanged list shows that the refused sort moved none
    // of them.
    const std::vector<std::string> before = Column("Colline");
    emit statistics_->dxdbStat->horizontalHeader()->sectionClicked(ColumnIndex("ColCounted"));
    EXPECT_EQ(Column("Colline"), before);
    ASSERT_FALSE(statuses_.empty());
    // The refusal is told through the status callback, with no box for the user to close.
    EXPECT_EQ(statuses_.back(), "ApplyOrderBy: No sortable column");
}

TEST_F(DatabaseStatisticsTest, NoApplianceLastLinesAndResetTellTheUser)
{
    container_->Source().Database().SetSelectedAppliances({});
    EXPECT_EQ(TextsOfBoxesAnswered([&] { statistics_->ShowStatistics(tlServer); }),
              QStringList{"Please, choose a firewall in the Collector list."});
    EXPECT_EQ(Rows().rowCount(), 0);
    // Two boxes in this order: the missing appliance first, then the explanation that an empty VPN
    // table gives for any source.
    EXPECT_EQ(TextsOfBoxesAnswered([&] { statistics_->ShowStatistics(tlVpn); }),
              (QStringList{"Please, choose a firewall in the Collector list.",
                           "This logs are generated if a vpn configuration is active."}));

    container_->Source().Database().SetSelectedAppliances({"fw-a"});
    container_->SelectTime().SetSelection(TforSelectTime::stLastLines);
    EXPECT_EQ(TextsOfBoxesAnswered([&] { statistics_->ShowStatistics(tlCount); }),
              QStringList{"Last lines feature is only available on Firewall connection and Syslog."});
    // The refusal moves the selector to the last hour, so the manual period has to be set again
    // before the seeded lines can be expected.
    EXPECT_EQ(container_->SelectTime().Selection(), TforSelectTime::stLastHour);

    // Reset while the count statistics are shown gives the built-in count layout back.
    Period(end_.addDays(-1), end_);
    statistics_->ShowStatistics(tlCount);
    QHeaderView* header = statistics_->dxdbStat->horizontalHeader();
    header->moveSection(header->visualIndex(ColumnIndex("ColSlot")), 0);
    // Going to another kind and back saves the moved column and loads it again, so the reset has a
    // stored order to discard and not just a dragged header.
    statistics_->ShowStatistics(tlServer);
    statistics_->ShowStatistics(tlCount);
    ASSERT_EQ(Rows().Layout().Columns.front().Name, "ColSlot");
    EXPECT_EQ(TextsOfBoxesAnswered([&] { statistics_->miReset->trigger(); }),
              QStringList{"Are you sure to reset columns configuration ?"});
    EXPECT_EQ(statistics_->CurrentKind(), tlCount);
    // The built-in order begins with the date. The rows are back as well, so the reset shows the
    // kind again.
    EXPECT_EQ(Rows().Layout().Columns.front().Name, "Coldate");
    EXPECT_EQ(Rows().rowCount(), 30);
}

TEST_F(DatabaseStatisticsTest, TheDatabaseGridAndItsPrintoutAreReadable)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the window to the layout makes it a child of host, although statistics_ still owns
    // it.
    layout->addWidget(statistics_.get());
    host.resize(1000, 560);
    host.show();
    statistics_->ShowStatistics(tlFilterStat);
    QCoreApplication::processEvents();
    SaveShot(&host, "statistics-database-filterstat.png");
    statistics_->miCustomize->trigger();
    ASSERT_TRUE(statistics_->CustomizeForm());
    QCoreApplication::processEvents();
    SaveShot(statistics_->CustomizeForm(), "statistics-database-customize.png");
    // The same action closes the form again, so the grid is printed without it.
    statistics_->miCustomize->trigger();

    const TGridTable table = statistics_->PrintTable();
    std::vector<std::string> bands;
    for (const TGridBand& band : table.Bands)
        bands.push_back(band.Caption);
    EXPECT_EQ(bands, (std::vector<std::string>{"Filter stats", "Memory", "Rules", "Bytes", "Packets", "Connections",
                                               "Filtered", "Pvm"}));
    ASSERT_EQ(table.RowCount, 30);
    // Band 3 is "Bytes" in the list above, and its column 1 is "Out". Row 29 is the last one, so
    // the cell read below belongs to the newest line.
    ASSERT_EQ(table.Bands[3].Columns.size(), 8u);
    EXPECT_EQ(table.Bands[3].Columns[1].Caption, "Out");
    EXPECT_EQ(table.Cell(29, 3, 1), "500");
    // A hidden column stays in the table with Shown set to false, so the column indexes in a band
    // are the same whether or not it is displayed.
    EXPECT_FALSE(table.Bands[0].Columns[5].Shown) << "the hidden appliance column stays hidden";
    const TPreviewShown preview = AnswerPrintPreview([&] { statistics_->butPrint->click(); });
    EXPECT_EQ(preview.Title, "Logs printing");
    EXPECT_GE(preview.Pages, 1);

    Period(OnTheStationsClock(ParseLogTime("2008-01-01 00:00:00")), OnTheStationsClock(ParseLogTime("2008-01-02 00:00:00")));
    statistics_->ShowStatistics(tlAuth);
    statistics_->dxdbStat->selectRow(0);
    QCoreApplication::processEvents();
    SaveShot(&host, "statistics-database-auth.png");
    // host is a local and now the parent of the window, so it would delete it at the end of the
    // scope and leave statistics_ pointing at freed memory. Releasing the window first takes it
    // off host's list of children.
    statistics_.reset();
}

} // namespace
