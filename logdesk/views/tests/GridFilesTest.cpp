// The log grid of an analysis window and its container: pages of an
// appliance's log, the last lines, the local cache, Cancel, the syslog files
// and the log database.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/views/BandedHeader.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/GridFooter.h"
#include "logdesk/views/GroupPanel.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/views/tests/PeriodPanelGeometry.h"
#include "logdesk/views/tests/PrintPreviewAnswers.h"
#include "logdesk/views/tests/SeededDatabase.h"
#include "tests/support/StandInOpener.h"
#include "logdesk/views/tests/ViewShots.h"

#include "commonlib/HelpManager.h"
#include "commonlib/ZelFile.h"
#include "commonlib/OAddressBookV2.h"
#include "crosspgui/tests/LaunchRecord.h"
#include "firewall/modules/src/tests/SessionHarness.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/LogGroupModel.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogTableModel.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/SyslogReader.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "tests/pgserver/TestPgServer.h"
#include "tests/support/RefusedPort.h"

#include <QClipboard>
#include <QFileDialog>
#include <QComboBox>
#include <QMenu>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QLineEdit>
#include <QFile>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <atomic>

namespace {


// The line number of the row of the grid's data set that holds the message; empty when none.
std::string LineOfMessage(const TSimpleDataSet* rows, const std::string& msg)
{
    // Without a data set the answer is the empty text, the same as for a message that is not
    // found. An expectation that a message is absent therefore also holds when nothing was loaded,
    // which is why the tests assert the data set itself before they look for absent lines in it.
    if (!rows)
        return {};
    for (int row = 0; row < rows->RowCount(); ++row)
        if (rows->ValueText(row, LogFieldIndex("msg")) == msg)
            return rows->ValueText(row, LogFieldIndex("line"));
    return {};
}

// A row counts as held when its line field has a text. A row that carried the message but an empty
// line number would count as absent, because LineOfMessage gives the empty text in both cases.
bool HoldsMessage(const TSimpleDataSet* rows, const std::string& msg)
{
    return !LineOfMessage(rows, msg).empty();
}

class ApplianceGridTest : public sessiontest::ApplianceSessionTest {
protected:
    static constexpr const char* kStart = "2026-12-01 00:00:00";

    // Starts the appliance, connects, and builds the container on a manual period of three days.
    // Line n of the log lies (n - 1) * 10 seconds after kStart: the last of 25000 lines comes at
    // 249990 seconds, still inside the period's 259200, so the period holds the whole log. The
    // faults have to be given here because they are part of the configuration the appliance starts
    // with.
    void Open(long long lines, bool keepLocal, std::vector<appliance::Fault> faults = {})
    {
        StartAppliance([&](appliance::Config& c) {
            c.logLines = lines;
            c.logStart = kStart;
            c.logStepSeconds = 10;
            c.faults = faults;
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        configuration_.Write(TLogdeskFlag::KeepLogXMLLocal, keepLocal);
        container_ = std::make_unique<TContnrForm>(session.get(), &window_, configuration_);
        container_->SetOnStatus([this](const std::string& text) { statuses_.push_back(text); });
        // The test sets the kind of source and the connected flag itself, on a session that
        // Connect() has already opened. They and the period are in place before RefreshViews at
        // the end, so the views are brought up to date once, with the final state.
        container_->Source().Kind = skAppliance;
        container_->Source().Flags = cfApplianceConnected;
        TforSelectTime& period = container_->SelectTime();
        period.SetSelection(TforSelectTime::stManual);
        period.SetPeriod(ParseLogTime(kStart), ParseLogTime("2026-12-04 00:00:00"));
        container_->RefreshViews();
    }

    void TearDown() override
    {
        // The container goes first, while the session it points to and the status list its
        // callback fills still exist; the base class takes its own things down last. The local
        // cache flag is then set to true whatever keepLocal a test passed to Open.
        container_.reset();
        configuration_.Write(TLogdeskFlag::KeepLogXMLLocal, true);
        ApplianceSessionTest::TearDown();
    }

    TforSimpleFiles& Grid() const { return container_->Grid(); }
    // The data set belongs to the container's database and can be null, so tests assert it before
    // the first use. It is asked for anew at each call, which keeps the checks on the current rows
    // after another page or family was loaded.
    const TSimpleDataSet* Rows() const { return container_->Source().Database().DataSource(); }
    std::string PageText() const { return Grid().labPage->text().toStdString(); }
    // Most tests never show window_, and isVisible() is false for every child of a window that is
    // not shown. isVisibleTo() tells whether the panel would be seen if the window were, so it
    // answers for the panel's own state.
    bool PagePanelShown() const { return Grid().panPage->isVisibleTo(&window_); }

    std::vector<std::string> LogCommands() const { return ReceivedStartingWith("log "); }

    // "first=... last=... number=10001" of a page download from the period's second.
    static std::string Download(long long fromSecond)
    {
        // The start moves with the page while the end stays the end of the period. Download(99991)
        // starts at 2026-12-02 03:46:31, that is 27 h 46 min 31 s after kStart. The number asked
        // for is one more than the 10000 rows a page shows.
        return "log download name=alarm first=\"" + LogTimeText(ParseLogTime(kStart).addSecs(fromSecond))
               + "\" last=\"2026-12-04 00:00:00\" number=10001";
    }

    TdmLogdeskTraduction translation_; // the message texts (English: no translation file)
    TLogdeskConfiguration configuration_;
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
    std::vector<std::string> statuses_;
};

// Follows the pages of 25000 lines: 10000, 10000 and 5000 rows, hence three pages. A step forward
// continues after the last line shown, while a step back begins the whole sequence again, so the
// result of a move depends on the page it starts from.
TEST_F(ApplianceGridTest, ALongPeriodIsShownByPagesForwardAndBackToTheFirst)
{
    Open(25000, false);
    Grid().ShowLogType(tlAlarm);
    EXPECT_EQ(PageText(), "Page 1 / 3");
    EXPECT_TRUE(PagePanelShown());
    ASSERT_TRUE(Rows());
    EXPECT_EQ(Rows()->RowCount(), 10000);
    EXPECT_TRUE(HoldsMessage(Rows(), "alarm line 1"));
    // With no filter and no groups the view has one row for each row of the data set. A difference
    // here would mean that the model was not told of the loaded page.
    EXPECT_EQ(Grid().dbgAnalyse->model()->rowCount(), 10000);

    Grid().sePage->setValue(2);
    EXPECT_EQ(PageText(), "Page 2 / 3");
    EXPECT_EQ(Rows()->RowCount(), 10000);
    EXPECT_EQ(LineOfMessage(Rows(), "alarm line 10001"), "10001") << "the numbering goes on from page 1";
    EXPECT_FALSE(HoldsMessage(Rows(), "alarm line 10000"));

    Grid().sePage->setValue(3);
    EXPECT_EQ(PageText(), "Page 3 / 3");
    EXPECT_EQ(Rows()->RowCount(), 5000);
    EXPECT_EQ(LineOfMessage(Rows(), "alarm line 25000"), "25000");

    // The page shown is 3 and page 2 is asked for, yet page 1 appears. The grid does not go back
    // to the start of page 2, so the text and the rows are checked instead of the number in the
    // spin box.
    Grid().sePage->setValue(2);
    EXPECT_EQ(PageText(), "Page 1 / 3") << "a move back starts again from the period's start";
    EXPECT_EQ(LineOfMessage(Rows(), "alarm line 1"), "1");

    const std::string count = "log count name=alarm first=\"2026-12-01 00:00:00\" last=\"2026-12-04 00:00:00\"";
    EXPECT_EQ(LogCommands(), (std::vector<std::string>{count, Download(0), Download(99991), Download(199991), count,
                                                       Download(0)}));
}

TEST_F(ApplianceGridTest, LastLinesAreTheLogsLastLinesWithoutPages)
{
    Open(25000, false);
    container_->SelectTime().SetSelection(TforSelectTime::stLastLines);
    Grid().ShowLogType(tlAlarm);
    ASSERT_TRUE(Rows());
    EXPECT_EQ(Rows()->RowCount(), 10000);
    // Of 25000 lines the last 10000 are 15001 to 25000. Checking both edges and the line just
    // before them catches a result that is shifted by one, which the row count alone would not
    // show.
    EXPECT_TRUE(HoldsMessage(Rows(), "alarm line 25000"));
    EXPECT_TRUE(HoldsMessage(Rows(), "alarm line 15001"));
    EXPECT_FALSE(HoldsMessage(Rows(), "alarm line 15000"));
    EXPECT_FALSE(PagePanelShown());
    // One command replaces the count and the download by period. The list holds nothing else, so
    // asking for a count in this mode would already fail the test.
    EXPECT_EQ(LogCommands(), std::vector<std::string>{"log downlimit name=alarm number=10000"});
}

// Four views are asked for: page 1 twice, page 2, then page 1 again. The first view fills the
// local file, the second and the fourth read it, and the period selector tells through IsCached()
// where the shown rows came from.
TEST_F(ApplianceGridTest, APageFetchedOnceComesBackFromTheLocalCache)
{
    Open(25000, true);
    Grid().ShowLogType(tlAlarm);
    EXPECT_FALSE(container_->SelectTime().IsCached());
    Grid().ShowLogType(tlAlarm);
    EXPECT_TRUE(container_->SelectTime().IsCached());
    EXPECT_EQ(Rows()->RowCount(), 10000);
    EXPECT_EQ(PageText(), "Page 1 / 3");
    // Page 2 was not fetched before, so this step does download. The step back to page 1 then
    // finds its rows in the cache, which also spares the new count that a move back needs without
    // the cache.
    Grid().sePage->setValue(2);
    Grid().sePage->setValue(1);
    EXPECT_EQ(PageText(), "Page 1 / 3");
    EXPECT_TRUE(HoldsMessage(Rows(), "alarm line 1"));
    const std::string count = "log count name=alarm first=\"2026-12-01 00:00:00\" last=\"2026-12-04 00:00:00\"";
    EXPECT_EQ(LogCommands(), (std::vector<std::string>{count, Download(0), Download(99991)}))
        << "page 1 is never downloaded twice";
    // Other status texts may come before or after this one, so the text is searched for in the
    // whole list rather than expected at its end.
    EXPECT_NE(std::find(statuses_.begin(), statuses_.end(), "Loaded in a local file"), statuses_.end());

    // The mark makes the next ShowLogType pass over the cached page, although the period and the
    // family are unchanged. The expectation looks at the last command alone and leaves open
    // whether a count came before it.
    Grid().MarkForRefresh();
    Grid().ShowLogType(tlAlarm);
    EXPECT_EQ(LogCommands().back(), Download(0)) << "a refresh asked for downloads again";
}

TEST_F(ApplianceGridTest, CancelStopsADownloadAndKeepsThePageShownBefore)
{
    // The pattern picks the download of page 2, whose first second falls on 2026-12-02 at
    // 03:46:31. Page 1 starts on 2026-12-01 and does not match, so it loads without the delay and
    // gives the test a page to fall back on.
    Open(25000, false, {{"log download name=alarm first=\"2026-12-02*", appliance::FaultKind::Delay, 1500}});
    Grid().ShowLogType(tlAlarm);
    ASSERT_EQ(PageText(), "Page 1 / 3");
    auto* wait = dynamic_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    ASSERT_TRUE(wait);
    bool pressed = false;
    // The timer has to be set before the page is changed, because setValue comes back only once
    // the download has ended. It fires while the grid waits and handles events, and the delay of
    // the answer outlasts its 300 ms, so the press falls within the download.
    QTimer::singleShot(300, [&] {
        // The wait form holds a callable only while Cancel is offered. If it is empty when the
        // timer fires, pressed stays false and the expectation after the page change reports it.
        if (wait->cancel) {
            wait->cancel();
            pressed = true;
        }
    });
    Grid().sePage->setValue(2);
    EXPECT_TRUE(pressed) << "the wait window offered Cancel during the download";
    EXPECT_EQ(PageText(), "Page 1 / 3");
    EXPECT_EQ(Rows()->RowCount(), 10000);
    EXPECT_TRUE(HoldsMessage(Rows(), "alarm line 1"));
    EXPECT_FALSE(wait->cancel) << "no Cancel once the download ended";
}

TEST_F(ApplianceGridTest, AnEmptyPeriodGivesAnEmptyGrid)
{
    Open(25000, false);
    // The log's last line lies at 2026-12-03 21:26:30, so this period starts weeks after it and no
    // line can match.
    container_->SelectTime().SetPeriod(ParseLogTime("2027-01-01 00:00:00"), ParseLogTime("2027-01-02 00:00:00"));
    // SMTP is chosen because an empty log of a proxy family brings up an information box when the
    // source is the database. With an appliance as the source the same empty result has to stay
    // silent.
    const QStringList boxes = TextsOfBoxesAnswered([&] { Grid().ShowLogType(tlSMTP); });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    ASSERT_TRUE(Rows());
    EXPECT_EQ(Rows()->RowCount(), 0);
    EXPECT_FALSE(PagePanelShown());
    // Both commands work on the loaded rows, so they are off when there are none. The next test
    // checks that the same two buttons are on with 30 rows.
    EXPECT_FALSE(Grid().butExport->isEnabled());
    EXPECT_FALSE(Grid().butPrint->isEnabled());
}

// The loaded rows as the export and the printing read them: the grid's
// bands and shown columns, its filter, the preview with the session's
// progress; the preview is also rendered for the eye
// (scripts/render.sh logdesk-export).
TEST_F(ApplianceGridTest, ThePrintPreviewAndTheExportOfTheLoadedRows)
{
    // Few enough rows for one printed page whatever the fonts' sizes.
    Open(30, false);
    window_.resize(1100, 640);
    Grid().ShowLogType(tlAlarm);
    ASSERT_EQ(Rows()->RowCount(), 30);
    EXPECT_TRUE(Grid().butExport->isEnabled());
    EXPECT_TRUE(Grid().butPrint->isEnabled());

    const TGridTable table = Grid().GridTable();
    ASSERT_EQ(table.Bands.size(), size_t(kLogBandCount));
    EXPECT_EQ(table.Bands[0].Caption, "Lines - date");
    EXPECT_EQ(table.RowCount, 30);
    std::vector<std::string> shown;
    // A shown band names its place in table.Bands, and its columns are places within that band.
    // Both numbers have to be resolved together, since the same column number means another column
    // in another band.
    for (const TGridTable::TShownBand& band : table.ShownBands())
        for (int column : band.Columns)
            shown.push_back(table.Bands[size_t(band.Band)].Columns[size_t(column)].Caption);
    QHeaderView* header = Grid().dbgAnalyse->horizontalHeader();
    std::vector<std::string> visible;
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column))
            visible.push_back(Grid().dbgAnalyse->model()->headerData(column, Qt::Horizontal).toString().toStdString());
    // The table lists its columns band by band and the header by logical section, so the two
    // orders may differ; sorting compares them as sets. The list named shown stays unsorted,
    // because the first line of the CSV file is later compared in the table's order.
    std::sort(visible.begin(), visible.end());
    std::vector<std::string> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, visible) << "the export's columns are the grid's shown ones";
    EXPECT_EQ(Grid().ExportHeader().Filter, "None");
    EXPECT_EQ(Grid().ExportHeader().Groups, "Groups Columns => None");

    // The grid's filter: its text in the header, its rows only in the export.
    Grid().butFilter->click();
    Grid().edFilter->setText("alarm line 3");
    EXPECT_EQ(Grid().ExportHeader().Filter, "Filter => alarm line 3");
    QTemporaryDir folder;
    {
        // The table is taken while the filter is on, after the unfiltered one above. It is
        // declared before the wizard that is built on it, so it is still there until the wizard is
        // gone.
        const TGridTable filtered = Grid().GridTable();
        TforExportWizard wizard(filtered);
        ASSERT_TRUE(wizard.ExportTo(QStringToPath(folder.filePath("alarm.csv")), "Alarm", Grid().ExportHeader()));
    }
    QFile csv(folder.filePath("alarm.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file ends its lines with a carriage return and a line feed. Skipping empty parts drops
    // the piece after the last line end, which would otherwise count as a sixth line.
    const QStringList lines = QString::fromLatin1(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    std::string captions;
    for (const std::string& caption : shown)
        captions += (captions.empty() ? "" : ",") + caption;
    ASSERT_EQ(lines.size(), 3 + 2) << "the captions, the filter and groups lines, lines 3 and 30";
    EXPECT_EQ(lines[0].toStdString(), captions);
    EXPECT_EQ(lines[1].toStdString(), "Filter => alarm line 3");
    // The first three lines are the captions, the filter and the groups. They are left out, so the
    // check looks at data rows alone.
    for (const QString& line : lines.mid(3))
        EXPECT_TRUE(line.contains("alarm line 3")) << line.toStdString();
    Grid().butFilter->click();

    auto* wait = dynamic_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    ASSERT_TRUE(wait);
    // The wait form is shared by the whole session, and earlier steps may have left values in its
    // list. Emptying it makes 0 the first and 100 the last value of the printing itself.
    wait->progress.clear();
    const TPreviewShown preview = AnswerPrintPreview([&] { Grid().butPrint->click(); }, "log-grid-print-preview.png");
    EXPECT_EQ(preview.Title, "Logs printing");
    EXPECT_EQ(preview.Pages, 1);
    ASSERT_FALSE(wait->progress.empty());
    EXPECT_EQ(wait->progress.front(), 0);
    EXPECT_EQ(wait->progress.back(), 100);
}

// Also renders the grid and its period selector for the eye into the folder
// LOGDESK_SCREENSHOT_DIR (scripts/render.sh logdesk-grid).
TEST_F(ApplianceGridTest, TheGridItsPagesAndThePeriodAreReadable)
{
    // The limit has to be in place before the log is shown, since it sets the size of a page: 250
    // lines at 100 a page give pages of 100, 100 and 50 rows, hence "Page 2 / 3" below.
    configuration_.Write(TLogdeskNumber::LimitLinesFw, 100);
    Open(250, false);
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&container_->SelectTime());
    layout->addWidget(&Grid(), 1);
    window_.resize(1100, 640);
    window_.show();
    Grid().ShowLogType(tlAlarm);
    Grid().sePage->setValue(2);
    // The limit is put back as soon as page 2 is loaded. TearDown restores the local cache flag
    // but not this number, and it comes before the checks so that none of them can leave the test
    // with the low limit.
    configuration_.Write(TLogdeskNumber::LimitLinesFw, 10000);
    EXPECT_EQ(PageText(), "Page 2 / 3");
    QCoreApplication::processEvents();

    // Every shown column's caption fits its column; every button its text.
    QHeaderView* header = Grid().dbgAnalyse->horizontalHeader();
    int shown = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        ++shown;
        const QString caption = Grid().dbgAnalyse->model()->headerData(column, Qt::Horizontal).toString();
        // The caption's own width plus 8 pixels of room is the least a column may have. The width
        // is measured with the header's font, so the check follows whatever fonts the machine has.
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(caption) + 8)
            << caption.toStdString();
    }
    // Without this count the loop above would pass just as well on a grid that shows no column at
    // all.
    EXPECT_GT(shown, 10);
    for (QPushButton* button : Grid().panBottom->findChildren<QPushButton*>())
        if (button->isVisible()) {
            // A button narrower than its size hint cuts off its text. Hidden buttons are left out,
            // as the layout gives them no width that means anything; this works with isVisible()
            // because the window was really shown.
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
        }
    EXPECT_GE(container_->SelectTime().cbSelection->width(), container_->SelectTime().cbSelection->sizeHint().width());
    EXPECT_TRUE(container_->SelectTime().labFilter->isVisible());
    {
        SCOPED_TRACE("1100x640");
        ExpectPeriodPanelReadable(window_, container_->SelectTime());
    }

    const QString folder = qEnvironmentVariable("LOGDESK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(window_.grab().save(folder + "/log-grid.png"));
        EXPECT_TRUE(container_->SelectTime().grab().save(folder + "/period-selector.png"));
    }
    window_.resize(800, 600);
    // The new size reaches the children when their layout events are handled. Measuring before
    // that could still read the geometry of the 1100 pixel window.
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("800x600");
        ExpectPeriodPanelReadable(window_, container_->SelectTime());
    }
    SaveShot(&window_, "log-grid-800x600.png");
}

// Reads syslog files from a temporary folder with one alarm file a day: "one" and "two" on the
// first day, "three" on the second. There is no session, so the container gets a null one. The
// syslog folder is a setting, and for that reason the former one is kept and put back.
class SyslogGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each file gets the name the reader looks for, made by the same SyslogFileName from the
        // family and the day. The file closes at the end of the lambda, so its content is on the
        // disk before the container reads it.
        auto write = [&](const QDate& day, const QByteArray& content) {
            QFile file(folder_.filePath(QString::fromStdString(SyslogFileName(tlAlarm, day))));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        write(QDate(2026, 12, 1), "id=firewall time=\"2026-12-01 10:00:00\" msg=\"one\"\n"
                                  "id=firewall time=\"2026-12-01 11:00:00\" msg=\"two\"\n");
        write(QDate(2026, 12, 2), "id=firewall time=\"2026-12-02 10:00:00\" msg=\"three\"\n");
        // The former folder must be read before the setting is overwritten, otherwise TearDown
        // would put back the temporary folder, which is deleted with the fixture.
        previous_ = configuration_.GetDirSyslog();
        configuration_.SetDirSyslog(QStringToPath(folder_.path()));
        container_ = std::make_unique<TContnrForm>(nullptr, &window_, configuration_);
    }

    void TearDown() override
    {
        container_.reset();
        configuration_.SetDirSyslog(previous_);
    }

    QTemporaryDir folder_;
    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    TPath previous_;
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
};

// The same files are read in two ways: by a period that covers one day, and by a number of last
// lines that reaches across two files.
TEST_F(SyslogGridTest, TheFilesGiveTheLinesOfThePeriodAndTheLastLines)
{
    // The status line shows the folder whole, as the file system names it.
    EXPECT_EQ(AnsiToQString(container_->OpenSyslog()), "Watch on Syslog files : " + folder_.path());
    EXPECT_TRUE(container_->Grid().isEnabled());
    TforSelectTime& period = container_->SelectTime();
    period.SetSelection(TforSelectTime::stManual);
    period.SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-01 23:59:59"));
    container_->Grid().ShowLogType(tlAlarm);
    const TSimpleDataSet* rows = container_->Source().Database().DataSource();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RowCount(), 2);
    EXPECT_TRUE(HoldsMessage(rows, "two"));
    EXPECT_FALSE(HoldsMessage(rows, "three"));

    // With a limit of 2 the last lines are "two" from the first day's file and "three" from the
    // second's. Reading just the newest file would give a single row. The limit returns to 10000
    // right after the load, since TearDown does not reset it.
    configuration_.Write(TLogdeskNumber::LimitLinesFw, 2);
    period.SetSelection(TforSelectTime::stLastLines);
    container_->Grid().ShowLogType(tlAlarm);
    configuration_.Write(TLogdeskNumber::LimitLinesFw, 10000);
    // The data set is asked for again after the second load instead of using the earlier pointer,
    // so the checks do not rest on the database keeping the same object.
    rows = container_->Source().Database().DataSource();
    ASSERT_EQ(rows->RowCount(), 2);
    EXPECT_TRUE(HoldsMessage(rows, "two"));
    EXPECT_TRUE(HoldsMessage(rows, "three"));
    EXPECT_FALSE(container_->Grid().panPage->isVisibleTo(&window_));
}

// The first part checks which buttons each toolbar mode shows, in both modes for every listed
// button. The second part checks that pressing the button of the family already shown loads it
// again, with a line added to the file in between.
TEST_F(SyslogGridTest, ToolbarButtonsFollowTheModeAndAClickAgainReloads)
{
    container_->OpenSyslog();
    TforSimpleFiles& grid = container_->Grid();
    struct Case {
        const char* button;
        bool shownInFirewallMode;
        bool shownInProxyMode;
    };
    const Case cases[] = {
        {"tbAlarme", true, false},   {"tbConnexion", true, false}, {"tbFiltrage", true, false},
        {"tbImportedWelfFile", true, false}, {"tbSmtp", false, true}, {"tbPop3", false, true},
        {"tbWeb", false, true},      {"tbPlugin", false, true},    {"tbPvm", true, true},
        {"tbFTP", true, true},       {"tbSSL", true, true},        {"tbWebClipp", true, true},
        {"tbPluginClipp", true, true},
    };
    for (bool firewallMode : {true, false}) {
        grid.SetToolbarMode(firewallMode);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (firewallMode ? " firewall" : " proxy"));
            QAction* action = nullptr;
            // The object names stand on the tool buttons, while a toolbar shows or hides a button
            // through its action. The loop therefore goes from the action to its widget to find
            // the name, and then keeps the action for the visibility check.
            for (QAction* candidate : grid.tbarFiles->actions())
                if (grid.tbarFiles->widgetForAction(candidate)->objectName() == c.button)
                    action = candidate;
            ASSERT_TRUE(action);
            EXPECT_EQ(action->isVisible(), firewallMode ? c.shownInFirewallMode : c.shownInProxyMode);
        }
    }

    // The loop above ended in proxy mode, where tbAlarme is hidden. The mode is set back before
    // that button is used.
    grid.SetToolbarMode(true);
    TforSelectTime& period = container_->SelectTime();
    period.SetSelection(TforSelectTime::stManual);
    period.SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-02 23:59:59"));
    auto* alarms = grid.tbarFiles->findChild<QToolButton*>("tbAlarme");
    alarms->click();
    EXPECT_EQ(grid.CurrentLogType(), tlAlarm);
    EXPECT_EQ(grid.LineCount(), 3);
    EXPECT_FALSE(grid.ReloadNeeded());
    {
        // The inner block closes the file before the reload. Without it the appended line could
        // still sit in the buffer of the QFile and the reader would find three lines, not four.
        QFile file(folder_.filePath(QString::fromStdString(SyslogFileName(tlAlarm, QDate(2026, 12, 2)))));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("id=firewall time=\"2026-12-02 11:00:00\" msg=\"four\"\n");
    }
    grid.MarkForRefresh();
    EXPECT_TRUE(grid.ReloadNeeded());
    alarms->click();
    EXPECT_EQ(grid.LineCount(), 4) << "a second click on the pressed button reloads";
    EXPECT_TRUE(HoldsMessage(container_->Source().Database().DataSource(), "four"));
}

using pgserver::TestPgServer;

// Shows logs from a PostgreSQL server shared by the tests, each test with a seeded database of its
// own. SetUp prepares the database and an address book entry; the test then calls OpenDatabase,
// which builds the container. Nothing is opened before that call, so container_ is empty until
// then.
class DatabaseGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is static because a new fixture object is made for each test. It gives
        // "grid1", "grid2" and so on, so no test meets the rows or the database of another one on
        // the shared server.
        static std::atomic<int> number{0};
        database_ = "grid" + std::to_string(++number);
        auto& server = TestPgServer::Shared();
        // CreateSeededDatabase fills end_, from which the periods of the tests are counted. The
        // macro stops SetUp when the helper fails fatally; an ordinary call would let SetUp go on
        // after the failure.
        ASSERT_NO_FATAL_FAILURE(CreateSeededDatabase(database_, end_));
        configuration_.SetLastBDDFirewallSelection({"fw-a"});
        AddEntry("Archive", server.Password());
    }

    void TearDown() override
    {
        container_.reset();
        configuration_.Write(TLogdeskNumber::LimitLinesDb, 100000);
    }

    // The port is left out here, as it belongs to the case being tested: OpenDatabase writes it
    // into the entries just before it connects.
    void AddEntry(const std::string& name, const std::string& password)
    {
        TABItem* entry = book_.AddItem(acDatabase);
        entry->SetText(abfName, name);
        entry->SetText(abfAddress, TestPgServer::Host);
        entry->SetText(abfPassword, password);
    }

    // A container on the database; true when it opened.
    bool OpenDatabase(int port, const std::string& database, QStringList& boxes, const std::string& name = {})
    {
        // Each call builds a new container, so the flags and the enabled state left by a failed
        // attempt do not reach the next one. The address book, the port and the database name all
        // have to be set before the container connects.
        container_ = std::make_unique<TContnrForm>(nullptr, &window_, configuration_);
        // The port goes into every database entry, so it holds whichever entry the name picks.
        // With an empty name the test relies on "Archive", the sole entry that SetUp adds.
        for (int i = 0; i < book_.CountOfType(acDatabase); ++i)
            book_.GetItemOfType(acDatabase, i)->SetInteger(abfPort, port);
        container_->SetAddressBook(&book_);
        // The cast is not checked at run time. It holds as long as the container's source works
        // with the PostgreSQL class; a container with another kind of database must not come
        // through here.
        static_cast<TdmBddFwLogsPgSql&>(container_->Source().Database()).SetDatabaseName(database);
        bool opened = false;
        boxes = TextsOfBoxesAnswered([&] { opened = container_->OpenDatabase(status_, false, name); });
        if (opened) {
            // The period is set after a successful opening and covers the day that ends with the
            // seeded data. After a failure the container stays as the attempt left it, so a test
            // can look at its flags.
            TforSelectTime& period = container_->SelectTime();
            period.SetSelection(TforSelectTime::stManual);
            period.SetPeriod(end_.addDays(-1), end_);
        }
        return opened;
    }

    const TSimpleDataSet* Rows() const { return container_->Source().Database().DataSource(); }

    std::string database_;
    QDateTime end_;
    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    TAddressBookV2 book_{false};
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
    std::string status_;
};

TEST_F(DatabaseGridTest, AboveTheLimitTheLineCountIsAskedAndNoFetchesNothing)
{
    QStringList boxes;
    ASSERT_TRUE(OpenDatabase(TestPgServer::Shared().Port(), database_, boxes)) << boxes.join("|").toStdString();
    EXPECT_EQ(status_, "DB data from the firewall fw-a");
    EXPECT_EQ(configuration_.Read(TLogdeskText::LastDatabaseName), "Archive");
    // The limit is lowered once the database is open and applies to the next ShowLogType. The 30
    // lines of the period are above 10, so the count is asked about; TearDown puts the limit back
    // to 100000.
    configuration_.Write(TLogdeskNumber::LimitLinesDb, 10);

    // The last argument is the answer given to the box, here No. The grid then has an empty data
    // set rather than none, and the box that explains an empty proxy log must not follow, since
    // the log is empty by the user's own choice.
    boxes = TextsOfBoxesAnswered([&] { container_->Grid().ShowLogType(tlSMTP); }, false);
    EXPECT_EQ(boxes, QStringList{"There are 30 lines, do you want to load ?"}) << "no proxy box after a No";
    ASSERT_TRUE(Rows());
    EXPECT_EQ(Rows()->RowCount(), 0);

    boxes = TextsOfBoxesAnswered([&] { container_->Grid().ShowLogType(tlSMTP); }, true);
    EXPECT_EQ(boxes, QStringList{"There are 30 lines, do you want to load ?"});
    EXPECT_EQ(Rows()->RowCount(), 30);
    EXPECT_EQ(container_->Grid().LineCount(), 30);
    EXPECT_FALSE(container_->Grid().butFilter->isVisibleTo(&window_)) << "the database's filter applies";

    // With 30 lines far below the limit the rows come without a question, so any box at all fails
    // the check.
    configuration_.Write(TLogdeskNumber::LimitLinesDb, 100000);
    boxes = TextsOfBoxesAnswered([&] { container_->Grid().ShowLogType(tlAlarm); });
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    EXPECT_EQ(Rows()->RowCount(), 30);
}

TEST_F(DatabaseGridTest, NoApplianceChosenShowsTheInformationBoxAndAnEmptyProxyLogItsOwn)
{
    QStringList boxes;
    ASSERT_TRUE(OpenDatabase(TestPgServer::Shared().Port(), database_, boxes));
    // An empty choice of appliances is told apart from a choice without lines: the first asks for
    // a firewall, the second, tried below with fw-a and a later period, explains the proxy logs.
    container_->Source().Database().SetSelectedAppliances({});
    boxes = TextsOfBoxesAnswered([&] { container_->Grid().ShowLogType(tlAlarm); });
    EXPECT_EQ(boxes, QStringList{"Please, choose a firewall in the Collector list."});
    container_->Source().Database().SetSelectedAppliances({"fw-a"});
    // The period starts ten days after the end of the seeded data, so FTP, a proxy family, has no
    // line in it and the box about the proxy has its cause.
    container_->SelectTime().SetPeriod(end_.addDays(10), end_.addDays(11));
    boxes = TextsOfBoxesAnswered([&] { container_->Grid().ShowLogType(tlFTP); });
    EXPECT_EQ(boxes, QStringList{"These logs are generated by a proxy. If proxy is disabled, there will not be any logs."});
}

// The query arrives as separate lines, each beginning with its clause. The family is taken from
// the FROM line and the period from FIRST and LAST; here the last 600 seconds hold 10 of the SMTP
// lines.
TEST_F(DatabaseGridTest, AStoredQueryOfTheProgramsOwnFormShowsItsFamily)
{
    QStringList boxes;
    ASSERT_TRUE(OpenDatabase(TestPgServer::Shared().Port(), database_, boxes));
    TforSimpleFiles& grid = container_->Grid();
    grid.SelectStoredQueryLog({"FROM Log_Smtp", "FIRST " + LogTimeText(end_.addSecs(-600)), "LAST " + LogTimeText(end_),
                               "ORDER BY Log_Time"});
    EXPECT_EQ(grid.CurrentLogType(), tlSMTP);
    EXPECT_EQ(grid.LineCount(), 10);
    // This request and the next give no family the grid knows: one does not begin with FROM, the
    // other names an unknown table. In both cases the family shown before has to stay.
    grid.SelectStoredQueryLog({"SELECT * FROM Log_Alarm"});
    EXPECT_EQ(grid.CurrentLogType(), tlSMTP) << "a whole request on one line names no table";
    grid.SelectStoredQueryLog({"FROM nosuch"});
    EXPECT_EQ(grid.CurrentLogType(), tlSMTP);
}

// Also rendered for the eye (scripts/render.sh logdesk-grid): the
// database's lines of a family through its active filter.
TEST_F(DatabaseGridTest, TheFilteredDatabaseLinesAndTheFilterAreReadable)
{
    QStringList boxes;
    ASSERT_TRUE(OpenDatabase(TestPgServer::Shared().Port(), database_, boxes));
    TforSelectTime& period = container_->SelectTime();
    // The two conditions must both hold, as the AND in the label shows. Assigning the list
    // replaces whatever filters were there, and SetActive then picks this one by its name for the
    // SMTP family.
    period.Filters().Filters() = {{"Mail relay", tlSMTP, {{"dstport", "=", "25"}, {"action", "=", "block"}}}};
    period.Filters().SetActive(tlSMTP, "Mail relay");
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&period);
    layout->addWidget(&container_->Grid(), 1);
    window_.resize(1100, 480);
    window_.show();
    boxes = TextsOfBoxesAnswered([&] { container_->Grid().ShowLogType(tlSMTP); });
    EXPECT_EQ(boxes, QStringList{"These logs are generated by a proxy. If proxy is disabled, there will not be any logs."});
    EXPECT_EQ(Rows()->RowCount(), 0) << "port 25 lines all pass";
    // The condition is changed in place and the filter stays active, so the next ShowLogType takes
    // up the new value without another SetActive. This time 8 rows come back, and no box is
    // awaited because the log is not empty.
    period.Filters().Filters().front().Conditions.back().Value = "pass";
    container_->Grid().ShowLogType(tlSMTP);
    ASSERT_EQ(Rows()->RowCount(), 8);
    for (int row = 0; row < Rows()->RowCount(); ++row)
        EXPECT_EQ(Rows()->ValueText(row, LogFieldIndex("dstport")), "25");
    EXPECT_EQ(period.labFilter->text(), "Mail relay: dstport = 25 AND action = pass");
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("LOGDESK_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(window_.grab().save(folder + "/log-grid-database.png"));
    }
}

TEST_F(DatabaseGridTest, EachConnectionErrorGivesItsMessage)
{
    auto& server = TestPgServer::Shared();
    // The added letter makes the password wrong while the address stays right, so the server
    // itself turns the login down. The entry must exist before the loop, where the first case
    // chooses it by name.
    AddEntry("Wrong", server.Password() + "x");
    // The object lives through the whole loop, so its port keeps refusing connections until the
    // case that uses it has run.
    const testsupport::RefusedPort refused;
    struct Case {
        const char* what;
        int port;
        std::string database;
        std::string entry;
        const char* message;
    };
    // Each case changes one thing against a working connection. "archive" is a database the server
    // does not have, whereas "Archive" is the address book entry. template0 does exist, but
    // PostgreSQL by default accepts no connections to it, so it reaches the general message and
    // not the one for a missing database.
    const Case cases[] = {
        {"wrong password", server.Port(), database_, "Wrong", "Invalid user or password."},
        {"unknown database", server.Port(), "archive", "Archive",
         "Go on \"Manage Collector\" menu and configure the archive location."},
        {"no server", refused.Port(), database_, "Archive", "Database unreachable."},
        {"refused connections", server.Port(), "template0", "Archive", "Connection error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList boxes;
        EXPECT_FALSE(OpenDatabase(c.port, c.database, boxes, c.entry));
        EXPECT_EQ(boxes, QStringList{c.message});
        EXPECT_TRUE(container_->Source().Flags & cfDatabaseFailure);
        EXPECT_FALSE(container_->Grid().isEnabled());
    }
}

} // namespace

namespace {

// The field values of the shown rows, in the order the grid shows them.
std::vector<std::string> ShownValues(const TforSimpleFiles& grid, const char* field)
{
    // The values come from the view's model, so they follow its sorting and its filter, unlike
    // those read from the data set. LogFieldIndex serves both as the model's column and as the
    // field's place in a row.
    std::vector<std::string> values;
    QAbstractItemModel* model = grid.dbgAnalyse->model();
    for (int row = 0; row < model->rowCount(); ++row)
        values.push_back(model->index(row, LogFieldIndex(field)).data().toString().toStdString());
    return values;
}

// A mouse click on the caption of the field's column (the lower row of the
// header), or on the band row above it.
void ClickCaption(TforSimpleFiles& grid, const char* field, Qt::KeyboardModifiers modifiers = {}, bool onBand = false)
{
    // A real mouse click passes through the header's own handling of bands, captions and
    // modifiers, which an emitted sectionClicked would skip. The window has to be shown and laid
    // out, because the click is placed by the header's geometry.
    TBandedHeader* header = grid.hdrAnalyse;
    const int logical = LogFieldIndex(field);
    // A column beyond the edge has a position outside the viewport, and a click there would miss
    // it. Scrolling first brings it in sight; it needs at least one row, since the index of row 0
    // is the target.
    grid.dbgAnalyse->scrollTo(grid.dbgAnalyse->model()->index(0, logical));
    const int x = header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2;
    const int band = header->BandRowHeight();
    // The upper part of the header is the band row, the rest holds the captions, and the click
    // goes to the middle of either. With a height of 40 and a band row of 18 that is 9 for the
    // band and 18 + 22 / 2 = 29 for the caption.
    const int y = onBand ? band / 2 : band + (header->height() - band) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, QPoint(x, y));
}

// "<field> up|down" of each sorted column, in their order.
std::string SortedFields(const TforSimpleFiles& grid)
{
    // Gives for example "date down, msg up", with the column that sorts first in front, and the
    // empty text when nothing is sorted.
    std::string text;
    for (const TSortColumn& column : grid.Sorting())
        text += (text.empty() ? "" : ", ") + column.Field + (column.Descending ? " down" : " up");
    return text;
}

} // namespace

TEST_F(SyslogGridTest, AHeaderClickSortsTheRowsTheOtherWayFromTheLastClick)
{
    container_->OpenSyslog();
    TforSelectTime& period = container_->SelectTime();
    period.SetSelection(TforSelectTime::stManual);
    period.SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-02 23:59:59"));
    TforSimpleFiles& grid = container_->Grid();
    grid.ShowLogType(tlAlarm);
    QHeaderView* header = grid.dbgAnalyse->horizontalHeader();
    // The first click after the rows are shown sorts up, and by text: "three" comes before "two".
    emit header->sectionClicked(LogFieldIndex("msg"));
    EXPECT_EQ(ShownValues(grid, "msg"), (std::vector<std::string>{"one", "three", "two"}));
    EXPECT_EQ(SortedFields(grid), "msg up");
    // The direction turns from one click to the next, not for each column on its own. This is the
    // first click on the line column, yet it sorts down because the click on the message column
    // sorted up.
    emit header->sectionClicked(LogFieldIndex("line"));
    EXPECT_EQ(ShownValues(grid, "msg"), (std::vector<std::string>{"three", "two", "one"})) << "descending now";
    EXPECT_EQ(SortedFields(grid), "line down");

    // The flag is set by hand to bring about the state after a page change. A header click then
    // clears the sorting and leaves the rows in the order they had.
    container_->Source().PageChanged = true;
    emit header->sectionClicked(LogFieldIndex("line"));
    EXPECT_EQ(SortedFields(grid), "") << "after a page change: no sorting until shown again";
    EXPECT_EQ(ShownValues(grid, "msg"), (std::vector<std::string>{"three", "two", "one"}));
}

TEST_F(SyslogGridTest, BandsStandOverTheirColumnsAndShiftAddsAColumnToTheSort)
{
    container_->OpenSyslog();
    TforSelectTime& period = container_->SelectTime();
    period.SetSelection(TforSelectTime::stManual);
    period.SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-02 23:59:59"));
    TforSimpleFiles& grid = container_->Grid();
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&container_->SelectTime());
    layout->addWidget(&grid, 1);
    window_.resize(1100, 330);
    window_.show();
    grid.ShowLogType(tlAlarm);
    QCoreApplication::processEvents();
    SaveShot(&window_, "log-grid-bands.png");

    std::vector<std::string> bands;
    // The runs are read from the header as it is drawn, so a band split in two by a moved column
    // would appear twice in this list.
    for (const TBandedHeader::TBandRun& run : grid.hdrAnalyse->BandRuns())
        bands.push_back(LogBandCaptions()[size_t(run.Band)]);
    EXPECT_EQ(bands, (std::vector<std::string>{"Lines - date", "Interface", "Protocol", "Source", "Destination",
                                               "Action", "Context"}));

    ClickCaption(grid, "msg", {}, true);
    EXPECT_EQ(SortedFields(grid), "line down") << "the band row sorts nothing";
    // "one" and "two" share their date, so the click orders the days and leaves these two as they
    // stood before, with the later line first. The time of day does not count in this column;
    // otherwise "one" would come before "two".
    ClickCaption(grid, "date");
    EXPECT_EQ(ShownValues(grid, "msg"), (std::vector<std::string>{"two", "one", "three"}));
    ClickCaption(grid, "date");
    EXPECT_EQ(ShownValues(grid, "msg"), (std::vector<std::string>{"three", "two", "one"}));
    // Shift keeps the date as the first column and adds the message after it. The added column
    // goes up because the click before it sorted down. Within the first day "one" now precedes
    // "two", while "three" stays in front by its later date.
    ClickCaption(grid, "msg", Qt::ShiftModifier);
    EXPECT_EQ(SortedFields(grid), "date down, msg up");
    EXPECT_EQ(ShownValues(grid, "msg"), (std::vector<std::string>{"three", "one", "two"})) << "by date, then message";
    ClickCaption(grid, "msg");
    EXPECT_EQ(SortedFields(grid), "msg down") << "without Shift the other columns leave the sort";
    EXPECT_EQ(ShownValues(grid, "msg"), (std::vector<std::string>{"two", "three", "one"}));
}

TEST_F(SyslogGridTest, TheFooterSumsTheShownRowsUnderTotalization)
{
    {
        QFile file(folder_.filePath(QString::fromStdString(SyslogFileName(tlConnection, QDate(2026, 12, 1)))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The values are chosen so that each sum crosses a unit: 1000 + 536 = 1536 bytes shown as
        // "1 KB", 3145728 + 1 bytes as "3 MB", and 3600 + 61.5 seconds as "1h 1m 1s". The units
        // are whole and the remainder is cut off, not rounded up.
        file.write("id=firewall time=\"2026-12-01 10:00:00\" srcname=alpha sent=1000 rcvd=3145728 duration=3600\n"
                   "id=firewall time=\"2026-12-01 10:05:00\" srcname=beta sent=536 rcvd=1 duration=61.5\n");
    }
    container_->OpenSyslog();
    TforSelectTime& period = container_->SelectTime();
    period.SetSelection(TforSelectTime::stManual);
    period.SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-02 23:59:59"));
    TforSimpleFiles& grid = container_->Grid();
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&container_->SelectTime());
    layout->addWidget(&grid, 1);
    window_.resize(1100, 270);
    window_.show();
    grid.ShowLogType(tlConnection);
    EXPECT_FALSE(grid.footAnalyse->isVisibleTo(&window_)) << "totals are off at first";
    EXPECT_FALSE(grid.miTotalization->isChecked());

    grid.miTotalization->trigger();
    EXPECT_TRUE(configuration_.Read(TLogdeskFlag::ShowTotals));
    EXPECT_TRUE(grid.miTotalization->isChecked());
    ASSERT_TRUE(grid.footAnalyse->isVisibleTo(&window_));
    // The text is read anew at each call, so the same lambda serves before and after the filter
    // changes the sums.
    auto footer = [&](const char* field) { return grid.footAnalyse->Text(LogFieldIndex(field)).toStdString(); };
    EXPECT_EQ(footer("sent"), "1 KB");
    EXPECT_EQ(footer("rcvd"), "3 MB");
    EXPECT_EQ(footer("duration"), "1h 1m 1s");
    EXPECT_EQ(footer("msg"), "");
    const QRect sentCell = grid.footAnalyse->CellRect(LogFieldIndex("sent"));
    EXPECT_EQ(sentCell.width(), grid.hdrAnalyse->sectionSize(LogFieldIndex("sent"))) << "under its column";
    QCoreApplication::processEvents();
    SaveShot(&window_, "log-grid-totals.png");

    // The grid's filter: the sums of the rows left.
    grid.butFilter->click();
    // One row is left, so the sums are its own values. Below one kilobyte the number has a blank
    // and no unit after it, hence the blank at the end of "536 ".
    grid.edFilter->setText("beta");
    EXPECT_EQ(footer("sent"), "536 ");
    EXPECT_EQ(footer("duration"), "1m 1s");
    grid.butFilter->click();

    // A family without volumes has no footer.
    grid.ShowLogType(tlAlarm);
    // Totals are still switched on here; the footer is hidden by the family alone. It returns with
    // the connections without another use of the command.
    EXPECT_FALSE(grid.footAnalyse->isVisibleTo(&window_));
    grid.ShowLogType(tlConnection);
    EXPECT_TRUE(grid.footAnalyse->isVisibleTo(&window_));
    // The command turns the setting off again. That is checked as behaviour, and it also leaves
    // the stored flag as the test found it.
    grid.miTotalization->trigger();
    EXPECT_FALSE(configuration_.Read(TLogdeskFlag::ShowTotals));
    EXPECT_FALSE(grid.footAnalyse->isVisibleTo(&window_));
}

TEST_F(DatabaseGridTest, AHeaderClickOrdersTheDatabaseRowsByTheAllowedFields)
{
    QStringList boxes;
    ASSERT_TRUE(OpenDatabase(TestPgServer::Shared().Port(), database_, boxes));
    std::vector<std::string> statuses;
    container_->SetOnStatus([&](const std::string& text) { statuses.push_back(text); });
    TforSimpleFiles& grid = container_->Grid();
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&grid, 1);
    window_.resize(1100, 300);
    window_.show();
    TextsOfBoxesAnswered([&] { grid.ShowLogType(tlAlarm); });
    ASSERT_GT(Rows()->RowCount(), 3);
    QHeaderView* header = grid.dbgAnalyse->horizontalHeader();

    // The first click sorts up, the next one down.
    emit header->sectionClicked(LogFieldIndex("srcname"));
    const std::vector<std::string> names = ShownValues(grid, "srcname");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << ::testing::PrintToString(names);
    // Rows with the same name are compared with the row before by their address, which must not
    // rise, as texts. The names come from the view and the addresses from the data set; this fits
    // because the database has put the data set itself in order.
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == names[i - 1]) {
            EXPECT_GE(Rows()->ValueText(int(i - 1), LogFieldIndex("src")), Rows()->ValueText(int(i), LogFieldIndex("src")))
                << "then the address the other way";
        }

    emit header->sectionClicked(LogFieldIndex("date"));
    // Date and time are joined into one text, which sorts like the moment it stands for. Sorting
    // by the date column brings the time along, although the sort names the date alone.
    std::vector<std::string> stamps;
    for (int row = 0; row < Rows()->RowCount(); ++row)
        stamps.push_back(Rows()->ValueText(row, LogFieldIndex("date")) + " " + Rows()->ValueText(row, LogFieldIndex("time")));
    EXPECT_TRUE(std::is_sorted(stamps.rbegin(), stamps.rend())) << "date and time descending";
    EXPECT_EQ(SortedFields(grid), "date down");

    // "Sent" is not a field the alarm table is sorted by: the order stays, the reason is told.
    const std::vector<std::string> before = ShownValues(grid, "line");
    // The request is turned down before anything changes: rows, sort and direction stay. The
    // direction shows further on, where the next accepted click sorts up after "date down", as if
    // this one had not happened.
    emit header->sectionClicked(LogFieldIndex("sent"));
    EXPECT_EQ(ShownValues(grid, "line"), before);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), "ApplyOrderBy: No sortable column");
    EXPECT_EQ(SortedFields(grid), "date down") << "the order before";

    // Shift adds a column: the rows come by date and time down, then by source name up.
    ClickCaption(grid, "srcname", Qt::ShiftModifier);
    EXPECT_EQ(SortedFields(grid), "date down, srcname up");
    const int date = LogFieldIndex("date"), time = LogFieldIndex("time"), name = LogFieldIndex("srcname");
    for (int row = 1; row < Rows()->RowCount(); ++row) {
        // One key falls while the other rises, so two pairs cannot be compared with a single
        // operator. The rule is written out below: a later stamp before an earlier one, and for
        // equal stamps the names in rising order.
        const auto key = [&](int r) {
            return std::make_pair(Rows()->ValueText(r, date) + " " + Rows()->ValueText(r, time), Rows()->ValueText(r, name));
        };
        const auto [stamp, source] = key(row);
        const auto [stampBefore, sourceBefore] = key(row - 1);
        EXPECT_TRUE(stampBefore > stamp || (stampBefore == stamp && sourceBefore <= source)) << "row " << row;
    }
}

TEST_F(SyslogGridTest, RowCommandsCopyTheRowAndOpenOnlyWebAddresses)
{
    container_->OpenSyslog();
    TforSelectTime& period = container_->SelectTime();
    period.SetSelection(TforSelectTime::stManual);
    period.SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-01 23:59:59"));
    TforSimpleFiles& grid = container_->Grid();
    grid.ShowLogType(tlAlarm);
    QAbstractItemModel* model = grid.dbgAnalyse->model();
    ASSERT_EQ(model->rowCount(), 2);
    // The row commands work on the current cell, so it has to be set before the command is
    // triggered. The message is read from the model first, since the default order decides which
    // of the two lines stands in row 0.
    grid.dbgAnalyse->setCurrentIndex(model->index(0, LogFieldIndex("msg")));
    const QString shown = model->index(0, LogFieldIndex("msg")).data().toString();
    grid.miCopyWelf->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("msg = " + shown + "\r\n")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("time = ")) << copied.toStdString();
    EXPECT_FALSE(copied.contains("dst = ")) << "no empty values";

    emit grid.dbgAnalyse->customContextMenuRequested(QPoint(1, 1));
    // The request opens the menu, and opening it decides which commands are offered. An action
    // keeps its visible state after the menu is hidden, so the checks can follow once the menu is
    // out of the way.
    grid.pmWeb->hide();
    EXPECT_FALSE(grid.miGotoWeb->isVisible()) << "only on the destination name";
    EXPECT_FALSE(grid.miSubmitCategory->isVisible());
}

namespace {

// A QFileDialog of the action gets the path and is accepted; the name it
// proposed is kept.
QString SaveAnswered(const QString& path, const std::function<void()>& action)
{
    QString proposed;
    Answering(
        [&](QWidget* modal) {
            // Any other window means that the action did something unexpected. It is reported and
            // closed, since a modal window left open would keep the action from ever returning.
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "unexpected window " << modal->objectName().toStdString();
                modal->close();
                return;
            }
            // The proposed name must be read before selectFile replaces it. Only the part after
            // the last slash is kept, because the folder depends on the machine; with nothing
            // proposed the result is empty.
            proposed = dialog->selectedFiles().value(0).section('/', -1);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps accept() protected
        },
        action);
    return proposed;
}

} // namespace

TEST_F(SyslogGridTest, ThePacketOfARowIsSavedAndShownInTheConfiguredAnalyser)
{
    {
        QFile file(folder_.filePath(QString::fromStdString(SyslogFileName(tlAlarm, QDate(2026, 12, 3)))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first line carries a packet of four bytes, written as eight hexadecimal digits, and
        // the second has none. Having one row of each kind lets every check on the packet also be
        // made the other way round.
        file.write("id=firewall time=\"2026-12-03 10:04:05\" fw=\"SN-0001\" arg=PCKT alarmid=85 pktlen=60 "
                   "pktdumplen=4 pktdump=45000028 msg=\"packet\"\n"
                   "id=firewall time=\"2026-12-03 11:00:00\" fw=\"SN-0001\" msg=\"none\"\n");
    }
    container_->OpenSyslog();
    TforSelectTime& period = container_->SelectTime();
    period.SetSelection(TforSelectTime::stManual);
    period.SetPeriod(ParseLogTime("2026-12-03 00:00:00"), ParseLogTime("2026-12-03 23:59:59"));
    TforSimpleFiles& grid = container_->Grid();
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&grid, 1);
    window_.resize(1100, 220);
    window_.show();
    grid.ShowLogType(tlAlarm);
    QCoreApplication::processEvents();
    QAbstractItemModel* model = grid.dbgAnalyse->model();
    ASSERT_EQ(model->rowCount(), 2);
    // Which row comes first depends on the grid's order, so the row is looked up by its message.
    // With two rows, 1 - packetRow is then the other one.
    const int packetRow = model->index(0, LogFieldIndex("msg")).data().toString() == "packet" ? 0 : 1;
    const QModelIndex packetCell = model->index(packetRow, LogFieldIndex("Packet"));
    // The link column shows its state by an icon number; -1 stands for a row without a packet.
    EXPECT_EQ(packetCell.data(TLogTableModel::IconRole).toInt(), 43);
    EXPECT_EQ(model->index(1 - packetRow, LogFieldIndex("Packet")).data(TLogTableModel::IconRole).toInt(), -1);
    grid.dbgAnalyse->scrollTo(model->index(0, LogFieldIndex("Packet")));
    SaveShot(&window_, "log-grid-links.png");

    // The menu offers the packet of a row that kept one only.
    grid.dbgAnalyse->setCurrentIndex(model->index(1 - packetRow, LogFieldIndex("msg")));
    emit grid.dbgAnalyse->customContextMenuRequested(QPoint(1, 1));
    grid.pmWeb->hide();
    EXPECT_FALSE(grid.miSavePacket->isVisible());
    // The command is hidden for this row, yet triggering it still runs its code, which has to
    // answer with a message instead of opening a save dialog.
    EXPECT_EQ(TextsOfBoxesShownBy([&] { grid.miSavePacket->trigger(); }),
              QStringList{"Show packets only available in a direct connection to the firewall"});

    grid.dbgAnalyse->setCurrentIndex(model->index(packetRow, LogFieldIndex("msg")));
    emit grid.dbgAnalyse->customContextMenuRequested(QPoint(1, 1));
    grid.pmWeb->hide();
    EXPECT_TRUE(grid.miSavePacket->isVisible());
    QTemporaryDir saved;
    const QString path = saved.filePath("mine.dump");
    // The proposed name is built from the row's own fw, date and time, with hyphens in place of
    // the colons. The test then saves under another name to see that the chosen path is used.
    EXPECT_EQ(SaveAnswered(path, [&] { grid.miSavePacket->trigger(); }), "SN-0001_2026-12-03_10-04-05_.dump");
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The packet's bytes follow the first 40 bytes of the file. Comparing everything from there to
    // the end also shows that the four dumped bytes are written and nothing after them, although
    // the line gives a packet length of 60.
    EXPECT_EQ(written.readAll().mid(40).toHex(), QByteArray("45000028"));

    // A double click on the link column starts the analyser with the file as its one argument.
    TTavrikConfiguration& suite = configuration_.Suite();
    const TPath previous = suite.GetPacketyzerPath();
    // An empty path stands for an analyser that is not configured. The double click then has to
    // explain what to do and start nothing.
    suite.SetPacketyzerPath("");
    grid.dbgAnalyse->setCurrentIndex(packetCell);
    EXPECT_EQ(TextsOfBoxesShownBy([&] { emit grid.dbgAnalyse->doubleClicked(packetCell); }),
              QStringList{"Please configure your packets analyser program with the Monitor"});
    const QString record = saved.filePath("launch.txt");
    // The launched program inherits the environment and learns from this variable where to write
    // its arguments, so it must be set before the double click. The variable and the analyser path
    // are restored before the next assertion that could leave the test.
    qputenv("LAUNCH_RECORD_FILE", record.toLocal8Bit());
    suite.SetPacketyzerPath(LAUNCH_RECORDER_PROGRAM);
    EXPECT_TRUE(TextsOfBoxesShownBy([&] { emit grid.dbgAnalyse->doubleClicked(packetCell); }).isEmpty());
    const QString dump = PathToQString(GetUserAppDataPath("") / "Packet.dump");
    EXPECT_EQ(launchRecord(record), QStringList{"arg:" + dump});
    qunsetenv("LAUNCH_RECORD_FILE");
    suite.SetPacketyzerPath(previous);
    QFile shown(dump);
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    EXPECT_EQ(shown.readAll().mid(40).toHex(), QByteArray("45000028"));

    // The help link of the alarm opens the page of the alarm's digest.
    const TStandInOpener browser(0);
    const std::string previousHelp = configuration_.Read(TLogdeskText::UrlOnlineHelp);
    configuration_.Write(TLogdeskText::UrlOnlineHelp, "https://kb.example/zel");
    const QModelIndex help = model->index(packetRow, LogFieldIndex("AlarmHelp"));
    EXPECT_EQ(help.data(TLogTableModel::IconRole).toInt(), 35);
    grid.dbgAnalyse->setCurrentIndex(help);
    emit grid.dbgAnalyse->doubleClicked(help);
    configuration_.Write(TLogdeskText::UrlOnlineHelp, previousHelp);
    // The address is expected to be the one that THelpManager makes for alarm 85, the alarmid of
    // the packet's line, under the help setting written just above. The setting is already back at
    // its former value when this is compared.
    EXPECT_EQ(browser.Opened(1),
              std::vector<std::string>{THelpManager("", "https://kb.example/zel", "ENG").GetProtocolAlarmUrl(85)});
}

namespace {

// The layouts the grouping tests change go back to the defaults, totals off.
struct TDefaultLayoutsAfter {
    // Restores in its destructor, so the defaults return even when a failed assertion leaves the
    // test early. Declared as the first local of a test, it is destroyed after the other locals
    // and before TearDown, while the fixture's configuration still exists.
    TLogdeskConfiguration& Configuration;
    ~TDefaultLayoutsAfter()
    {
        ApplyDefaultLayouts(true);
        Configuration.Write(TLogdeskFlag::ShowTotals, false);
    }
};

// Each row of the grid: "+caption" / "-caption" for a closed / open group
// row (two blanks a level in front), "=<sent>|<received>|<duration>" for a
// group's footer, else the value of the field.
std::vector<std::string> GroupedRows(const TforSimpleFiles& grid, const char* field)
{
    std::vector<std::string> rows;
    const QAbstractItemModel* model = grid.dbgAnalyse->model();
    auto text = [&](int row, const char* name) {
        return model->index(row, LogFieldIndex(name)).data().toString().toStdString();
    };
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // The kind of a row is asked of column 0 and stands for the whole row. Rows of a closed
        // group are not in the model at all, so they do not appear in the result.
        switch (index.data(TLogGroupModel::RowKindRole).toInt()) {
        case TLogGroupModel::rkGroup:
            rows.push_back(std::string(size_t(2 * index.data(TLogGroupModel::GroupLevelRole).toInt()), ' ')
                           + (index.data(TLogGroupModel::ExpandedRole).toBool() ? "-" : "+")
                           + index.data().toString().toStdString());
            break;
        case TLogGroupModel::rkFooter:
            // The sums stand in the columns they belong to, so they are read like ordinary cells.
            // "=1024 |2 KB|1h" is the footer of a group with 1024 bytes sent, 2048 received and
            // 3600 seconds.
            rows.push_back("=" + text(row, "sent") + "|" + text(row, "rcvd") + "|" + text(row, "duration"));
            break;
        default:
            rows.push_back(text(row, field));
        }
    }
    return rows;
}

// A column header dropped on the group panel at a point.
void DropOnGroupPanel(TforSimpleFiles& grid, const char* field, QPoint at = {4, 4})
{
    // The events borrow the data and do not own it, so the pointer must outlive both of them. The
    // enter event goes first, as in a real drag, where the panel decides there whether it takes
    // the column.
    std::unique_ptr<QMimeData> data(TGroupPanel::ColumnMimeData(field));
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(grid.panGroup, &enter);
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(grid.panGroup, &drop);
}

void ClickRow(TforSimpleFiles& grid, int row)
{
    QTableView* table = grid.dbgAnalyse;
    // The place is counted in the viewport, so the row has to be in sight. The middle of its
    // height keeps the click away from the borders to its neighbours.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(30, table->rowViewportPosition(row) + table->rowHeight(row) / 2));
}

} // namespace

TEST(BandedHeaderTest, ACaptionDraggedUpOutOfTheHeaderLeavesItUnmovedAndUnclicked)
{
    QStandardItemModel model(2, 3);
    QTableView table;
    auto* header = new TBandedHeader(&table);
    table.setHorizontalHeader(header);
    table.setModel(&model);
    table.resize(400, 200);
    table.show();
    std::vector<int> draggedOut, clicked;
    QObject::connect(header, &TBandedHeader::ColumnDraggedOut, [&](int logical) { draggedOut.push_back(logical); });
    QObject::connect(header, &QHeaderView::sectionClicked, [&](int logical) { clicked.push_back(logical); });
    // The events are built by hand because the drag leaves the header: positions above it have a
    // negative y. The global position is derived from the same point so that the two agree.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), button, buttons, {});
        QApplication::sendEvent(header->viewport(), &event);
    };
    const int y = header->BandRowHeight() + 4;
    const QPoint caption(header->sectionViewportPosition(1) + 10, y);
    send(QEvent::MouseButtonPress, caption, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, caption + QPoint(40, 0), Qt::NoButton, Qt::LeftButton); // the header moves the column
    send(QEvent::MouseMove, QPoint(caption.x() + 40, -12), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(caption.x() + 40, -12), Qt::LeftButton, Qt::NoButton);
    // Section 1 is reported once, although the header had already begun to move it sideways. That
    // move must be given up when the pointer leaves upwards, which the check of the visual index
    // confirms.
    EXPECT_EQ(draggedOut, std::vector<int>{1});
    EXPECT_TRUE(clicked.empty()) << "a drag sorts nothing";
    EXPECT_EQ(header->visualIndex(1), 1) << "the column stays where it was";

    // A plain click still clicks.
    send(QEvent::MouseButtonPress, caption, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, caption, Qt::LeftButton, Qt::NoButton);
    // This click also shows that the drag left no state behind: the header reports the click and
    // no second drag out.
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_EQ(draggedOut.size(), 1u);
}

TEST_F(SyslogGridTest, AColumnDroppedOnTheGroupPanelGroupsTheRowsAtItsLevel)
{
    TDefaultLayoutsAfter restore{configuration_};
    {
        QFile file(folder_.filePath(QString::fromStdString(SyslogFileName(tlConnection, QDate(2026, 12, 1)))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Three rows have the source alpha and one beta; among the alpha rows the user ann stands
        // twice and bob once. The four messages a to d tell the rows apart in the expected lists.
        file.write("id=firewall time=\"2026-12-01 10:00:00\" srcname=beta user=bob sent=7 rcvd=1 duration=2 msg=a\n"
                   "id=firewall time=\"2026-12-01 10:01:00\" srcname=alpha user=ann sent=1000 rcvd=2048 "
                   "duration=3600 msg=b\n"
                   "id=firewall time=\"2026-12-01 10:02:00\" srcname=alpha user=bob sent=536 rcvd=0 duration=61 "
                   "msg=c\n"
                   "id=firewall time=\"2026-12-01 10:03:00\" srcname=alpha user=ann sent=24 rcvd=0 duration=0 "
                   "msg=d\n");
    }
    container_->OpenSyslog();
    TforSelectTime& period = container_->SelectTime();
    period.SetSelection(TforSelectTime::stManual);
    period.SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-02 23:59:59"));
    TforSimpleFiles& grid = container_->Grid();
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&grid, 1);
    window_.resize(1100, 330);
    window_.show();
    grid.ShowLogType(tlConnection);
    EXPECT_TRUE(grid.findChild<QLabel*>("labGroupHint")->isVisibleTo(&window_));
    EXPECT_EQ(grid.findChild<QLabel*>("labGroupHint")->text(), "Drag a column header here to group by that column");
    EXPECT_EQ(grid.ExportHeader().Groups, "Groups Columns => None");

    DropOnGroupPanel(grid, "srcname");
    EXPECT_EQ(grid.GroupedFields(), std::vector<std::string>{"srcname"});
    EXPECT_FALSE(grid.findChild<QLabel*>("labGroupHint")->isVisibleTo(&window_));
    // New groups start closed, so the view has two rows for four lines. The number in brackets
    // counts the lines inside.
    EXPECT_EQ(GroupedRows(grid, "msg"),
              (std::vector<std::string>{"+Source Name : alpha (3)", "+Source Name : beta (1)"}));
    EXPECT_EQ(SortedFields(grid), "srcname up, line down") << "the grouped column sorts first";
    ClickRow(grid, 0);
    // Opening alpha shows its rows with the latest line first, because the sort by line still
    // applies behind the grouped column.
    EXPECT_EQ(GroupedRows(grid, "msg"),
              (std::vector<std::string>{"-Source Name : alpha (3)", "d", "c", "b", "+Source Name : beta (1)"}));

    // A second level, dropped right of the first; the export names both.
    const QWidget* first = grid.panGroup->findChild<QWidget*>("grp_srcname");
    ASSERT_TRUE(first);
    // The place of the drop decides the level: right of the first column's field, the user becomes
    // the second level. The field's geometry is read just before, as its width depends on the
    // caption and the font.
    DropOnGroupPanel(grid, "user", first->geometry().topRight() + QPoint(20, 2));
    EXPECT_EQ(grid.GroupedFields(), (std::vector<std::string>{"srcname", "user"}));
    EXPECT_EQ(SortedFields(grid), "srcname up, user up, line down");
    EXPECT_EQ(grid.ExportHeader().Groups, "Groups Columns => Source Name;  User; ");
    // Alpha stays open when the second level is added, while the new groups inside it are closed.
    // Beta is still closed, so its user group does not show.
    EXPECT_EQ(GroupedRows(grid, "msg"), (std::vector<std::string>{"-Source Name : alpha (3)", "  +User : ann (2)",
                                                                  "  +User : bob (1)", "+Source Name : beta (1)"}));

    // A header click on another column sorts inside the groups; on a grouped one it turns the groups round.
    ClickRow(grid, 1);
    emit grid.hdrAnalyse->sectionClicked(LogFieldIndex("msg"));
    EXPECT_EQ(SortedFields(grid), "srcname up, user up, msg up");
    EXPECT_EQ(GroupedRows(grid, "msg"), (std::vector<std::string>{"-Source Name : alpha (3)", "  -User : ann (2)", "b",
                                                                  "d", "  +User : bob (1)", "+Source Name : beta (1)"}));
    // The click turns the order of the groups, and the message column, which was not grouped,
    // leaves the sort. Groups stay open as they were, as the list with the totals below shows.
    emit grid.hdrAnalyse->sectionClicked(LogFieldIndex("srcname"));
    EXPECT_EQ(SortedFields(grid), "srcname down, user up") << "without Shift only the grouped columns keep their sort";
    EXPECT_EQ(GroupedRows(grid, "msg").front(), "+Source Name : beta (1)");

    // The totals: a footer closes each open group.
    grid.miTotalization->trigger();
    const std::vector<std::string> totals = GroupedRows(grid, "msg");
    // A closed group has no footer, so beta and bob show none. For ann 1000 + 24 gives "1024 ",
    // still without a unit, and for alpha 1000 + 536 + 24 = 1560 gives "1 KB". The outer footer
    // comes last because it closes alpha after both of its user groups.
    EXPECT_EQ(totals, (std::vector<std::string>{"+Source Name : beta (1)", "-Source Name : alpha (3)",
                                                "  -User : ann (2)", "b", "d", "=1024 |2 KB|1h", "  +User : bob (1)",
                                                "=1 KB|2 KB|1h 1m 1s"}));
    // Row 6 of the list above is the closed group of bob, which is opened for the picture.
    ClickRow(grid, 6);
    // In sight: the grid alone, scrolled to its volumes.
    container_->SelectTime().hide();
    window_.findChild<QWidget*>("forStatSrvFiles")->hide();
    QCoreApplication::processEvents();
    // Handling the first round of events can post new ones, such as those of the layout after the
    // two panels were hidden. The scroll bar's maximum is read after the second round.
    QCoreApplication::processEvents();
    QScrollBar* across = grid.dbgAnalyse->horizontalScrollBar();
    across->setValue(across->maximum());
    const int duration = LogFieldIndex("duration");
    EXPECT_GE(grid.hdrAnalyse->sectionViewportPosition(duration), 0) << "the last columns come in sight";
    EXPECT_LE(grid.hdrAnalyse->sectionViewportPosition(duration) + grid.hdrAnalyse->sectionSize(duration),
              grid.dbgAnalyse->viewport()->width());
    SaveShot(&window_, "log-grid-groups.png");

    // The keyboard opens and closes the current group; a group row copies nothing.
    grid.dbgAnalyse->setFocus();
    // Row 1 is alpha's group row, below the closed beta. The keys act on the current cell, so the
    // row must be made current first.
    grid.dbgAnalyse->setCurrentIndex(grid.dbgAnalyse->model()->index(1, LogFieldIndex("msg")));
    QTest::keyClick(grid.dbgAnalyse, Qt::Key_Minus);
    EXPECT_EQ(GroupedRows(grid, "msg")[1], "+Source Name : alpha (3)");
    QTest::keyClick(grid.dbgAnalyse, Qt::Key_Plus);
    EXPECT_EQ(GroupedRows(grid, "msg")[1], "-Source Name : alpha (3)");
    // A known text is put on the clipboard, so that its being unchanged shows that the double
    // click on a group row copied nothing.
    QGuiApplication::clipboard()->setText("before");
    emit grid.dbgAnalyse->doubleClicked(grid.dbgAnalyse->model()->index(1, LogFieldIndex("msg")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    grid.miTotalization->trigger();

    // The family's layout keeps its groups.
    grid.ShowLogType(tlAlarm);
    EXPECT_TRUE(grid.GroupedFields().empty());
    EXPECT_TRUE(grid.findChild<QLabel*>("labGroupHint")->isVisibleTo(&window_));
    grid.ShowLogType(tlConnection);
    // The groups come back with the family, but their directions do not: the source name was
    // sorted down before the change and is up again, with the default sort by line behind it.
    EXPECT_EQ(grid.GroupedFields(), (std::vector<std::string>{"srcname", "user"}));
    EXPECT_EQ(SortedFields(grid), "srcname up, user up, line down");

    // A level removed; a column without data groups nothing.
    grid.panGroup->findChild<QWidget*>("grp_srcname")->findChild<QToolButton*>("butUngroup")->click();
    EXPECT_EQ(grid.GroupedFields(), std::vector<std::string>{"user"});
    // With one level left the lines are grouped afresh across both sources: bob now has c from
    // alpha and a from beta, so both counts are 2.
    EXPECT_EQ(GroupedRows(grid, "msg"), (std::vector<std::string>{"+User : ann (2)", "+User : bob (2)"}));
    grid.butFilter->click();
    grid.edFilter->setText("beta");
    EXPECT_EQ(GroupedRows(grid, "msg"), std::vector<std::string>{"+User : bob (1)"}) << "the groups of the rows left";
    grid.butFilter->click();
    EXPECT_EQ(GroupedRows(grid, "msg"), (std::vector<std::string>{"+User : ann (2)", "+User : bob (2)"}));
    DropOnGroupPanel(grid, "Packet");
    // The Packet column shows a link and has no value to group by, so the drop leaves the levels
    // as they were.
    EXPECT_EQ(grid.GroupedFields(), std::vector<std::string>{"user"});
    grid.UngroupColumn("user");
    // The order is what the grouping left: ann's d and b, then bob's c and a, each with the later
    // line first. Ungrouping takes the group rows away and does not sort again.
    EXPECT_EQ(GroupedRows(grid, "msg"), (std::vector<std::string>{"d", "b", "c", "a"})) << "the rows keep their order";
}

TEST_F(DatabaseGridTest, AGroupedColumnOrdersTheDatabaseRowsFirst)
{
    TDefaultLayoutsAfter restore{configuration_};
    QStringList boxes;
    ASSERT_TRUE(OpenDatabase(TestPgServer::Shared().Port(), database_, boxes));
    std::vector<std::string> statuses;
    container_->SetOnStatus([&](const std::string& text) { statuses.push_back(text); });
    TforSimpleFiles& grid = container_->Grid();
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&grid, 1);
    window_.resize(1100, 300);
    window_.show();
    // Grouped with the syslog files by a column the database does not sort the alarms by.
    TLogGridLayout saved = DefaultLayout(tlAlarm);
    // The layout is stored before the log is shown, since ShowLogType loads it. It stands for
    // groups made with another source, where any column with data may be grouped.
    saved.Grouped = {"sent"};
    SaveLogLayout(tlAlarm, saved);
    TextsOfBoxesAnswered([&] { grid.ShowLogType(tlAlarm); });
    ASSERT_EQ(Rows()->RowCount(), 30);
    EXPECT_TRUE(grid.GroupedFields().empty());
    EXPECT_NE(std::find(statuses.begin(), statuses.end(),
                        "GroupByColumn: the log database does not sort this log by Sent"),
              statuses.end());
    ASSERT_TRUE(LoadLogLayout(tlAlarm));
    // The refused group is taken out of the stored layout too, so the next showing does not try it
    // again. The assertion before this makes sure that there is a layout to look into.
    EXPECT_TRUE(LoadLogLayout(tlAlarm)->Grouped.empty());
    statuses.clear();

    grid.GroupByColumn("dstname", 0);
    EXPECT_EQ(SortedFields(grid), "dstname up, date up");
    // The counts 7 + 8 + 7 + 8 add up to the 30 loaded rows, so no row is lost or counted twice.
    EXPECT_EQ(GroupedRows(grid, "msg"),
              (std::vector<std::string>{"+Destination Name : dns_cache (7)", "+Destination Name : mail_relay (8)",
                                        "+Destination Name : web_server (7)", "+Destination Name : web_server_tls (8)"}));
    const int name = LogFieldIndex("dstname"), destination = LogFieldIndex("dst");
    // The data set is read here, not the view, because all groups are closed and the view has
    // group rows alone. The order inside the data set shows that the database did the sorting.
    for (int row = 1; row < Rows()->RowCount(); ++row) {
        const std::string before = Rows()->ValueText(row - 1, name), here = Rows()->ValueText(row, name);
        EXPECT_TRUE(before < here || (before == here && Rows()->ValueText(row - 1, destination)
                                                            >= Rows()->ValueText(row, destination)))
            << "row " << row << ": by name, then by address the other way";
    }

    // "Sent" is no field the alarm table is sorted by: it groups nothing, the reason is told.
    grid.GroupByColumn("sent", 1);
    // The refused second level leaves the first one in place, along with its rows.
    EXPECT_EQ(grid.GroupedFields(), std::vector<std::string>{"dstname"});
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), "GroupByColumn: the log database does not sort this log by Sent");

    // Shown again, the rows come grouped from the database.
    TextsOfBoxesAnswered([&] { grid.ShowLogType(tlAlarm); });
    EXPECT_EQ(grid.GroupedFields(), std::vector<std::string>{"dstname"});
    // Rows 0 and 29 are the first and the last of the 30, so they must belong to the first and the
    // last group in the order of the names.
    EXPECT_EQ(Rows()->ValueText(0, name), "dns_cache");
    EXPECT_EQ(Rows()->ValueText(29, name), "web_server_tls");
    // Row 3 is the last of the four closed groups; it is opened so that the picture shows rows
    // inside a group.
    ClickRow(grid, 3);
    container_->SelectTime().hide();
    window_.findChild<QWidget*>("forStatSrvFiles")->hide();
    QCoreApplication::processEvents();
    SaveShot(&window_, "log-grid-database-groups.png");
}
