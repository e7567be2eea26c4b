// "Miscellaneous": the inventory of every log family on an emulated
// appliance and in syslog files, the lag colours and the database's cells,
// and clearing a log on the appliance, taking the modification right over
// first when asked.

#include "logdesk/views/FMisc.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/tests/SessionHarness.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/data/tests/StationTimeZone.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FGridStatSrv.h"
#include "logdesk/views/FNewGraph.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/UrlThread.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/views/tests/SeededDatabase.h"
#include "logdesk/views/tests/ViewShots.h"
#include "tests/appliance/ApplianceLogs.h"
#include "commonlib/OAddressBookV2.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTest>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <utime.h>

#include <atomic>

namespace {

// A gap of exactly one, six or twelve hours already takes the green, blue or red colour, while
// half an hour takes none. The sign does not matter: thirteen hours ahead is red as well. The 1979
// date gives no colour although it is decades away, so a date that old counts as no date rather
// than as a huge lag.
TEST(InventoryTest, TheLagColourFollowsTheDistanceOfTheLastLines)
{
    const QDateTime appliance = ParseLogTime("2026-12-01 12:00:00");
    struct Case {
        const char* database;
        std::optional<QColor> colour;
    };
    const Case cases[] = {
        {"2026-12-01 11:30:00", std::nullopt},
        {"2026-12-01 11:00:00", QColor(160, 240, 160)},
        {"2026-12-01 06:00:00", QColor(166, 202, 240)},
        {"2026-12-01 00:00:00", QColor(240, 136, 126)},
        {"2026-12-02 01:00:00", QColor(240, 136, 126)}, // the database ahead counts the same
        {"1979-12-31 00:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        EXPECT_EQ(LagColour(appliance, ParseLogTime(c.database)), c.colour);
    }
    // An invalid date, as for a table without a last line, must give no colour instead of being
    // compared.
    EXPECT_EQ(LagColour(appliance, QDateTime()), std::nullopt);
}

// The rate per day appears only when the lines span more than one day: 1000 lines over ten days
// give 100, and 40 lines over about seven days give 5.7, shown rounded as 6. Forty lines within a
// single day show the bare count.
TEST(InventoryTest, TheDatabaseCellsSayWhatTheTableHolds)
{
    TdmLogdeskTraduction translation; // the message lists
    // The current day is passed in, so the "Today" cell does not depend on when the test runs.
    // Only the last case ends on this date, and only its end cell changes its form.
    const QDate today(2026, 12, 27);
    struct Case {
        long long lines;
        const char* first;
        const char* last;
        TDatabaseInventoryCells cells;
    };
    // With zero lines the end date decides the text: no date at all means there never was data,
    // while a remaining end date means the log was cleared at that time.
    const Case cases[] = {
        {1000, "2008-01-01 00:00:00", "2008-01-11 00:00:00",
         {"1000 (100 /Day)", "2008-01-01 00:00:00", "2008-01-11 00:00:00"}},
        {40, "2026-12-26 10:00:00", "2026-12-26 23:00:00", {"40", "2026-12-26 10:00:00", "2026-12-26 23:00:00"}},
        {40, "2026-12-20 10:00:00", "2026-12-27 08:15:30", {"40 (6 /Day)", "2026-12-20 10:00:00", "Today 08:15:30"}},
        {0, "", "", {"No data", "", ""}},
        {0, "", "2026-12-01 10:00:00", {"The log has been cleared.", "", "2026-12-01 10:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " " + c.last);
        // An empty string stands for a missing date and becomes a null QDateTime, so it is never
        // handed to the parser.
        const auto date = [](const char* text) { return *text ? ParseLogTime(text) : QDateTime(); };
        const TDatabaseInventoryCells cells = DatabaseInventoryCells(c.lines, date(c.first), date(c.last), today);
        EXPECT_EQ(cells.Lines, c.cells.Lines);
        EXPECT_EQ(cells.Start, c.cells.Start);
        EXPECT_EQ(cells.End, c.cells.End);
    }
}

// The start comes from the first line of the older file and the end from the last line of the
// newer one, so the inventory has to join the files of one family. The filter file lies in the
// same folder to show that other families are not counted.
TEST(InventoryTest, SyslogFilesGiveTheirNumberAndTheirFirstAndLastTimes)
{
    QTemporaryDir folder;
    // Each file gets a chosen modification time, because files written within the same second
    // could not be told apart by age. The assertions inside return from this lambda only, not from
    // the test.
    const auto write = [&](const QString& name, const QByteArray& text, long modified) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        utimbuf times{modified, modified};
        // The time is set after the file is closed, since a later write would replace it with the
        // current time.
        ASSERT_EQ(utime(QFile::encodeName(file.fileName()).constData(), &times), 0);
    };
    write("alarm_2026_330.log", "id=firewall time=\"2026-11-26 00:00:01\" msg=a\nid=firewall time=\"2026-11-26 23:59:00\"\n",
          1000);
    // This file ends with an empty line. The end time must still be 22:00:00, taken from the last
    // line that has text.
    write("alarm_2026_331.log", "id=firewall time=\"2026-11-27 00:00:02\"\nid=firewall time=\"2026-11-27 22:00:00\"\n\n",
          2000);
    write("filter_2026_331.log", "id=firewall time=\"2026-11-27 00:00:03\"\n", 1500);
    const TPath path = QStringToPath(folder.path() + "/");
    const TSyslogInventory alarm = SyslogInventory(path, "alarm");
    EXPECT_EQ(alarm.Files, 2);
    EXPECT_EQ(alarm.Start, "2026-11-26 00:00:01");
    EXPECT_EQ(alarm.End, "2026-11-27 22:00:00");
    // A family without files is a normal result: the count is zero and both times are a dash, not
    // an empty text.
    const TSyslogInventory none = SyslogInventory(path, "vpn");
    EXPECT_EQ(none.Files, 0);
    EXPECT_EQ(none.Start, "-");
    EXPECT_EQ(none.End, "-");
}

// Fixture for the panel without a database. Nothing is started in a SetUp of its own: each test
// calls Open first, because the kind of source, the rival administrator and the appliance's
// settings differ from test to test.
class MiscPanelTest : public sessiontest::ApplianceSessionTest {
protected:
    // holderFirst: another administrator holds the modification right.
    // more: further settings of the emulated appliance.
    // haArea: the appliance's high-availability settings, at that command version.
    void Open(TSourceKind kind, bool holderFirst = false, int version = 9, const char* haArea = "",
              const std::function<void(appliance::Config&)>& more = {})
    {
        // Thirty lines one minute apart from midnight put the last line at 00:29:00, the end time
        // the inventory test expects. The caller's own settings run last, so they can override
        // these.
        const auto settings = [&](appliance::Config& c) {
            c.logLines = 30;
            c.logStart = "2026-12-01 00:00:00";
            c.logStepSeconds = 60;
            c.logSyslog = true;
            if (more)
                more(c);
        };
        // The version reaches the emulator only together with a high-availability area; with an
        // empty area the argument has no effect.
        if (*haArea)
            StartApplianceWithAreas(version, {{"ha.txt", haArea}}, settings);
        else
            StartAppliance(settings);
        // The other administrator must connect before the tested session does. The modification
        // right then belongs to the holder, and the tested session starts without it.
        if (holderFirst) {
            holder_ = NewSession("admin", "admin");
            ASSERT_TRUE(holder_->Connect()) << Trace();
        }
        ASSERT_TRUE(session->Connect()) << Trace();
        container_ = std::make_unique<TContnrForm>(session.get(), &window_, configuration_);
        container_->Source().Kind = kind;
        container_->Source().Flags = kind == skAppliance ? uint32_t(cfApplianceConnected) : 0;
        // The container reads the appliance's identity (and takes the
        // modification right over when asked): the holder keeps it here.
        if (kind == skAppliance && !holderFirst) {
            ASSERT_TRUE(container_->ReadApplianceInfo());
        }
        // The panel works on the container's source and is given its download command by address,
        // so the container has to be built first and must outlive the panel.
        misc_ = new TforMisc(&host_, container_->Source());
        misc_->SetLogDownloadCmd(&container_->DownloadCmd());
        misc_->SetOnStatus([this](const std::string& text) { statuses_.push_back(text); });
    }
    void TearDown() override
    {
        // The panel goes first, before the container whose download command it points to. Leaving
        // it to its parent widget would be too late: host_ is declared before container_ and is
        // therefore destroyed after it.
        delete misc_;
        container_.reset();
        holder_.reset();
        // The base fixture is taken down last, because the container holds a plain pointer to its
        // session.
        ApplianceSessionTest::TearDown();
    }
    // Finds the first row whose text in the given column matches, or null if there is none. Syslog
    // rows are looked up by their own name column. Call it again after the inventory has been read
    // anew instead of keeping the pointer.
    QTreeWidgetItem* Row(const QString& name, int column = TforMisc::ciName) const
    {
        for (int i = 0; i < misc_->dxtlInfoLog->topLevelItemCount(); ++i)
            if (misc_->dxtlInfoLog->topLevelItem(i)->text(column) == name)
                return misc_->dxtlInfoLog->topLevelItem(i);
        return nullptr;
    }
    // Flattens the information list to "name=value" texts, so that a test can look for one row
    // without knowing its position.
    QStringList Information() const
    {
        QStringList information;
        for (int i = 0; i < misc_->tlInfo->topLevelItemCount(); ++i)
            information << misc_->tlInfo->topLevelItem(i)->text(0) + "=" + misc_->tlInfo->topLevelItem(i)->text(1);
        return information;
    }
    // Gives the indexes in the order of the column constants, whatever the order on screen, so the
    // expected lists must be written in that order too.
    std::vector<int> ShownColumns() const
    {
        std::vector<int> shown;
        for (int column = 0; column < TforMisc::ciCount; ++column)
            if (!misc_->dxtlInfoLog->isColumnHidden(column))
                shown.push_back(column);
        return shown;
    }

    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    QWidget window_;
    QWidget host_;
    std::unique_ptr<TContnrForm> container_;
    TforMisc* misc_ = nullptr;
    std::vector<std::string> statuses_;
    std::unique_ptr<TFirewallSession> holder_;
};

// Version 9 is asked with one command and version 7 with another. With the option off, nothing is
// asked and the row says no, even though the area has the state on.
TEST_F(MiscPanelTest, TheHighAvailabilityRowAsksAsTheVersionKnowsIt)
{
    struct Case {
        int version;
        int option;        // the appliance's high-availability option
        const char* state; // high availability on or off
        const char* shown;
        const char* asked; // none: nothing asked
    };
    const Case cases[] = {
        {9, 1, "1", "HA=yes", "CONFIG HA SHOW"}, {9, 1, "0", "HA=no", "CONFIG HA SHOW"},
        {7, 1, "1", "HA=yes", "HA INFO"},        {7, 1, "0", "HA=no", "HA INFO"},
        {9, 0, "1", "HA=no", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " option " + std::to_string(c.option) + " state " + c.state);
        // Every case needs an appliance with other settings, so the whole set is taken down by
        // hand inside the loop, in the same order as in TearDown. On the first pass the pointers
        // are empty and these steps do nothing.
        delete misc_;
        // Cleared at once, so that TearDown does not delete the panel a second time if Open stops
        // on a failed assertion.
        misc_ = nullptr;
        container_.reset();
        ApplianceSessionTest::TearDown();
        session.reset();
        list.reset();
        emulator.reset();
        // For a state of 1 the area reads "[ha]", then "State=1", each on its own line.
        const std::string area = std::string("[ha]\nState=") + c.state + "\n";
        Open(skAppliance, false, c.version, area.c_str(), [&](appliance::Config& config) {
            config.options.haState = c.option;
        });
        // The system data is read before the mark is taken, so the commands it sends are not
        // mistaken for those of the information list.
        ASSERT_TRUE(session->ReadSystemData()) << Trace();
        size_t mark = Received().size();
        misc_->ShowSessionInformation();
        EXPECT_TRUE(Information().contains(c.shown)) << Information().join("\n").toStdString();
        const std::vector<std::string> sent = ReceivedSince(mark);
        // Either command counts as asking, whatever the version. The case without the option thus
        // fails on both of them, and the exact command is checked separately below.
        const bool asked = std::find_if(sent.begin(), sent.end(), [](const std::string& line) {
                               return line.rfind("CONFIG HA", 0) == 0 || line.rfind("HA INFO", 0) == 0;
                           }) != sent.end();
        EXPECT_EQ(asked, c.asked != nullptr);
        if (c.asked) {
            EXPECT_NE(std::find(sent.begin(), sent.end(), c.asked), sent.end());
        }
    }
}

TEST_F(MiscPanelTest, TheTimeZoneRowComparesTheApplianceWithThisComputer)
{
    Open(skAppliance);
    misc_->ShowSessionInformation();
    // The label is taken from the message list with its "=" added, so the filter picks the row by
    // its translated name; exactly one row may match.
    const QStringList zone = Information().filter(AnsiToQString(GlobalTranslationContainer().GetMessage(2334)) + "=");
    ASSERT_EQ(zone.size(), 1) << Information().join("\n").toStdString();
    EXPECT_TRUE(zone[0].contains("=Europe/Paris +0100 (This computer: ")) << zone[0].toStdString();
    // The computer's part is compared with its own current offset rather than a fixed text, so the
    // test passes in whatever zone it runs.
    EXPECT_TRUE(zone[0].endsWith(" GMT " + AnsiToQString(TimeZoneOffsetStr()) + ")")) << zone[0].toStdString();
}

// Reading an appliance an hour ahead of GMT whose clock is some seconds off
// (none: right), from a station in a zone: a clock that names another instant
// than the station's, on the appliance's zone, is said to be wrong; the offset
// of its time zone is kept in the source.
struct TApplianceClockCase {
    const char* name;
    const char* station;
    // Seconds added to the present instant; without a value the emulated clock is left alone.
    std::optional<long long> off;
    bool warned;
};

class ApplianceDateTest : public MiscPanelTest, public testing::WithParamInterface<TApplianceClockCase> {
};

// What counts is the instant and not the wall clock: a station thirteen hours away from the
// appliance's zone must raise no warning as long as both clocks name the same moment.
TEST_P(ApplianceDateTest, ReadingTheApplianceWarnsOfAWrongClockAndKeepsItsOffset)
{
    const TApplianceClockCase& c = GetParam();
    const TStationTimeZone station(c.station);
    std::string date;
    // Opened as a syslog source because Open would otherwise read the appliance itself, and the
    // warning would appear before anything collects the boxes. The kind is switched afterwards for
    // the one reading under test.
    Open(skSyslog, false, 9, "", [&](appliance::Config& config) {
        config.utcOffsetMinutes = 60;
        // The text given to the appliance is kept as well, since the warning must quote that very
        // date.
        if (c.off)
            date = config.date = appliance::applianceClock(config, std::time(nullptr) + *c.off);
    });
    container_->Source().Kind = skAppliance;
    EXPECT_EQ(TextsOfBoxesAnswered([&] { EXPECT_TRUE(container_->ReadApplianceInfo()); }),
              c.warned ? QStringList{QString::fromStdString("Firewall date is not correct !!! (" + date + ")")}
                       : QStringList());
    EXPECT_EQ(container_->Source().TimeZoneOffset(), "+0100");
}

// Three minutes off (180 seconds) is tolerated, while a day in either direction is not. The last
// case is the subtle one: Kiritimati is at +14 and the appliance at +1, so the station's wall
// clock read on the appliance's zone is 13 * 3600 seconds ahead.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ApplianceDateTest,
    testing::Values(TApplianceClockCase{"RightFromFourteenHoursAhead", "Pacific/Kiritimati", std::nullopt, false},
                    TApplianceClockCase{"RightFromParis", "Europe/Paris", std::nullopt, false},
                    TApplianceClockCase{"MinutesOff", "Pacific/Kiritimati", 180, false},
                    TApplianceClockCase{"ADayBehind", "Pacific/Kiritimati", -86400, true},
                    TApplianceClockCase{"ADayAhead", "Europe/Paris", 86400, true},
                    // The station's wall clock told as the appliance's: thirteen hours off.
                    TApplianceClockCase{"OnTheStationsClock", "Pacific/Kiritimati", 13 * 3600, true}),
    [](const testing::TestParamInfo<TApplianceClockCase>& info) { return std::string(info.param.name); });

TEST_F(MiscPanelTest, TheApplianceInventoryHasEveryFamilyWithItsLinesAndDates)
{
    Open(skAppliance);
    misc_->butgetInfoClick();
    using M = TforMisc;
    // Without a database the table columns stay hidden, as do those of the syslog band; the column
    // for choosing logs to clear is shown.
    EXPECT_EQ(ShownColumns(), (std::vector<int>{M::ciDelete, M::ciName, M::ciLines, M::ciStart, M::ciEnd}));
    ASSERT_EQ(misc_->dxtlInfoLog->topLevelItemCount(), int(InventoryFamilies().size()));
    for (const char* name : {"alarm", "monitor", "plugin"}) {
        SCOPED_TRACE(name);
        QTreeWidgetItem* row = Row(name);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(M::ciLines), "30");
        EXPECT_EQ(row->text(M::ciStart), "2026-12-01 00:00:00");
        EXPECT_EQ(row->text(M::ciEnd), "2026-12-01 00:29:00");
    }
    EXPECT_TRUE(misc_->butClear->isEnabled());
    EXPECT_FALSE(misc_->panLegend->isVisibleTo(misc_)) << "the legend needs the database too";
    const QStringList information = Information();
    EXPECT_TRUE(information.contains("log send by syslog=yes")) << information.join("\n").toStdString();
    EXPECT_TRUE(information.filter("Levels [Session]->").size() == 1) << information.join("\n").toStdString();
    host_.resize(900, 640);
    misc_->resize(900, 640);
    misc_->show();
    // Lets the pending layout and paint events run, so that the picture shows the panel at its new
    // size.
    QCoreApplication::processEvents();
    SaveShot(misc_, "misc-appliance.png");
}

// One click can do two things in turn: take the right over, then go on with the command. On the
// first click nothing is checked, so it ends with a request to check a row, yet the right has
// already changed hands.
TEST_F(MiscPanelTest, ClearingALogTakesTheModificationRightOverAndEmptiesIt)
{
    Open(skAppliance, true);
    misc_->butgetInfoClick();
    // The lowest bit of the session level is the modification right.
    ASSERT_FALSE(session->GetSessionLevel() & 1u) << "the other administrator holds the right";
    // The question as the box shows it (one line break per line).
    const QString takeOver = QString::fromStdString(GlobalTranslationContainer().GetMessage(1779)).replace("\r\n", "\n");
    EXPECT_EQ(TextsOfBoxesAnswered([&] { misc_->butClearClick(); }),
              (QStringList{takeOver, "Please check a column in the grid."}));
    EXPECT_TRUE(session->GetSessionLevel() & 1u) << "taken over";
    ASSERT_TRUE(Row("alarm"));
    // Now that the right is held, the second click skips the take-over question and goes straight
    // to the confirmation for the checked log.
    Row("alarm")->setCheckState(TforMisc::ciDelete, Qt::Checked);
    EXPECT_EQ(TextsOfBoxesAnswered([&] { misc_->butClearClick(); }),
              (QStringList{"Are you sure to erase log alarm ?", "The log has been cleared."}));
    const std::vector<std::string> clears = ReceivedStartingWith("log clear alarm ");
    ASSERT_EQ(clears.size(), 1u);
    // Only the length is compared: the command must carry a quoted date and time of 19 characters,
    // whose value depends on when the test runs.
    EXPECT_EQ(clears.front().size(), std::string("log clear alarm \"2026-12-01 00:00:00\"").size());
    ASSERT_TRUE(Row("alarm")) << "the inventory was read again";
    // The checked log is empty while the filter log keeps its 30 lines, so the command touched one
    // family only.
    EXPECT_EQ(Row("alarm")->text(TforMisc::ciLines), "0");
    EXPECT_EQ(Row("filter")->text(TforMisc::ciLines), "30");
}

TEST_F(MiscPanelTest, EscapeOnTheTakeOverQuestionLeavesTheRightToItsHolder)
{
    Open(skAppliance, true);
    misc_->butgetInfoClick();
    ASSERT_TRUE(Row("alarm"));
    // The log is checked beforehand, so that a refused take-over is the only thing left that can
    // stop the clearing.
    Row("alarm")->setCheckState(TforMisc::ciDelete, Qt::Checked);
    QStringList shown;
    Answering(
        [&](QWidget* box) {
            if (auto* text = box->findChild<QTextEdit*>("LabMessage"))
                shown << text->toPlainText();
            // The key goes to the widget that has the focus, as a real key press would, or to the
            // box itself when none has it.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
        },
        [&] { misc_->butClear->click(); });
    // Comparing the whole list also proves that no second box followed: after the refusal there is
    // neither a confirmation nor a request to check a row.
    EXPECT_EQ(shown, QStringList{QString::fromStdString(GlobalTranslationContainer().GetMessage(1779)).replace("\r\n", "\n")})
        << "No ends the command";
    EXPECT_FALSE(session->GetSessionLevel() & 1u) << "the other administrator keeps the right";
    EXPECT_TRUE(ReceivedStartingWith("log clear").empty());
}

// The address is built from the host and the path. The host name wins over the numeric address
// when a line has both, so the second and third lines are one address seen twice. The last line
// has no path and is left out.
TEST(UrlListTest, DistinctUrlsComeMostSeenFirstAndTheirHtmlIsEscaped)
{
    const std::vector<std::string> lines = {
        "time=\"2026-12-01 00:00:00\" dst=10.0.0.1 arg=\"/a\"",
        "time=\"2026-12-01 00:00:01\" dstname=www dst=10.0.0.2 arg=\"/q?x=<b>&y=1\"",
        "time=\"2026-12-01 00:00:02\" dstname=www arg=\"/q?x=<b>&y=1\"",
        "time=\"2026-12-01 00:00:03\" dst=10.0.0.1 msg=\"no path\"",
    };
    const auto urls = DistinctUrls(UrlsOfLines(lines));
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], (std::pair<std::string, int>{"www/q?x=<b>&y=1", 2}));
    EXPECT_EQ(urls[1], (std::pair<std::string, int>{"10.0.0.1/a", 1}));
    const std::string html = UrlListHtml(urls);
    EXPECT_NE(html.find("<td>www/q?x=&lt;b&gt;&amp;y=1</td>"), std::string::npos) << html;
    // No raw tag from a logged address may reach the page, where a browser would act on it.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    // The text list keeps the characters as logged, since escaping belongs to HTML only, and ends
    // every line with a carriage return and a line feed.
    EXPECT_EQ(UrlListText(urls), "2 www/q?x=<b>&y=1\r\n1 10.0.0.1/a\r\n");
}

TEST_F(MiscPanelTest, GenerateWritesTheUrlsOfThePeriodOrSaysItCouldNot)
{
    Open(skAppliance);
    misc_->SetSelectTime(&container_->SelectTime());
    container_->SelectTime().SetSelection(TforSelectTime::stManual);
    // The appliance's first hour of lines (on its own clock) as the station's clock names it.
    const int offset = emulator->config().utcOffsetMinutes * 60;
    container_->SelectTime().SetPeriod(OnTheStationsClock(ParseLogTime("2026-12-01 00:00:00").addSecs(-offset)),
                                       OnTheStationsClock(ParseLogTime("2026-12-01 01:00:00").addSecs(-offset)));
    QTemporaryDir folder;
    struct Case {
        QString file;
        int format;
        bool written;
    };
    // The last path lies in a folder that does not exist, which makes the writing fail without
    // relying on file permissions.
    const Case cases[] = {
        {folder.filePath("urls.html"), 1, true},
        {folder.filePath("urls.txt"), 2, true},
        {folder.filePath("missing/urls.html"), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QStringList asked = TextsOfBoxesAnswered(
            [&] {
                misc_->GenerateUrls(QStringToPath(c.file), c.format);
                EXPECT_FALSE(misc_->butGenerate->isEnabled()) << "while the worker runs";
                // Waiting this way keeps the event loop running, so the worker's end can reach the
                // panel. The button being enabled again is the sign that the result labels are
                // final.
                ASSERT_TRUE(QTest::qWaitFor([&] { return misc_->butGenerate->isEnabled(); }));
            },
            false);
        EXPECT_EQ(misc_->labGenerated->isVisibleTo(misc_), c.written);
        EXPECT_EQ(misc_->labNotGenerated->isVisibleTo(misc_), !c.written);
        EXPECT_EQ(asked.size(), c.written && c.format == 1 ? 1 : 0) << "only the HTML list offers to open it";
        QFile file(c.file);
        // The failed case must leave no file behind, so opening it is expected to fail as well.
        ASSERT_EQ(file.open(QIODevice::ReadOnly), c.written);
        if (!c.written)
            continue;
        const QString text = QString::fromLatin1(file.readAll());
        EXPECT_TRUE(text.contains("/search?q=") && text.contains("/index.html")) << text.toStdString();
        if (c.format == 1) {
            // The same logged address is expected in both lists, escaped in the HTML one and
            // unchanged in the text one.
            EXPECT_TRUE(text.contains("&lt;b&gt;fw&lt;/b&gt;&amp;page=2")) << text.toStdString();
            EXPECT_FALSE(text.contains("<b>fw"));
        } else {
            EXPECT_TRUE(text.contains("<b>fw</b>&page=2"));
        }
    }
}

TEST_F(MiscPanelTest, TheDatabaseSourceOffersOnlyHtml)
{
    Open(skDatabase);
    QStringList filters;
    Answering(
        [&](QWidget* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                filters = files->nameFilters();
                // Cancelling the dialog after reading its filters ends the command, so no worker
                // may exist afterwards.
                files->reject();
            }
        },
        [&] { misc_->butGenerateClick(); });
    EXPECT_EQ(filters, QStringList{"html (*.html)"});
    EXPECT_FALSE(misc_->UrlWorker());
}

TEST_F(MiscPanelTest, TheSyslogSourceShowsItsOwnBandOnly)
{
    Open(skSyslog);
    QTemporaryDir folder;
    QFile file(folder.filePath("vpn_2026_335.log"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("id=firewall time=\"2026-12-01 08:00:00\"\nid=firewall time=\"2026-12-01 09:00:00\"\n");
    file.close();
    // The configured folder is swapped only for the one reading and put back right after it.
    const TPath kept = configuration_.GetDirSyslog();
    configuration_.SetDirSyslog(QStringToPath(folder.path()));
    misc_->butgetInfoClick();
    configuration_.SetDirSyslog(kept);
    using M = TforMisc;
    EXPECT_EQ(ShownColumns(), (std::vector<int>{M::ciSyslog, M::ciFiles, M::ciSyslogStart, M::ciSyslogEnd}));
    EXPECT_FALSE(misc_->grpInfo->isVisibleTo(misc_));
    EXPECT_FALSE(misc_->butClear->isEnabled());
    ASSERT_TRUE(Row("vpn", M::ciSyslog));
    EXPECT_EQ(Row("vpn", M::ciSyslog)->text(M::ciFiles), "1");
    EXPECT_EQ(Row("vpn", M::ciSyslog)->text(M::ciSyslogEnd), "2026-12-01 09:00:00");
    // Families without a file still have a row, filled with a dash, so the syslog band lists more
    // than what the folder holds.
    EXPECT_EQ(Row("alarm", M::ciSyslog)->text(M::ciSyslogStart), "-");
}

// An appliance whose logs the database keeps up to different points.
class MiscDatabaseTest : public sessiontest::ApplianceSessionTest {
protected:
    // The work is in SetUpAt so that a derived fixture can run the same steps with another offset.
    void SetUp() override { SetUpAt(60); }
    // The appliance's clock offsetMinutes ahead of GMT; its last line at
    // 2026-12-01 00:29:00 on that clock. The database keeps (in GMT) the
    // alarms up to the same instant, the filter logs up to an hour and a half
    // and the connections up to six and a half hours before it.
    void SetUpAt(int offsetMinutes)
    {
        ApplianceSessionTest::SetUp();
        // Each test gets a database name of its own within the process, misc1, misc2 and so on, so
        // the changes of one test cannot show in another.
        static std::atomic<int> number{0};
        const std::string database = "misc" + std::to_string(++number);
        // At 60 minutes ahead, 00:29:00 on the appliance becomes 23:29:00 GMT on 2026-11-30, the
        // form in which the database keeps it.
        const QDateTime lastLine = ParseLogTime("2026-12-01 00:29:00").addSecs(-offsetMinutes * 60LL);
        // The distance is in seconds: 5400 is an hour and a half and 23400 six and a half hours.
        // At an offset of 60 the filter logs therefore end at 21:59:00 GMT.
        const auto lastDate = [&](const char* family, qint64 behind) {
            return "UPDATE InfoFW SET last_date = '" + LogTimeText(lastLine.addSecs(-behind)) + "' WHERE family = '"
                + family + "'";
        };
        QDateTime dayStart;
        ASSERT_NO_FATAL_FAILURE(CreateSeededDatabase(
            database, dayStart,
            {lastDate("Log_Alarm", 0), lastDate("Log_Filter", 5400), lastDate("Log_CONN", 23400),
             "UPDATE InfoFW SET lines = 1000, first_date = '2008-01-01 00:00:00', last_date = '2008-01-11 00:00:00' "
             "WHERE family = 'Log_Vpn'",
             "UPDATE InfoFW SET lines = 0, first_date = NULL, last_date = NULL WHERE family = 'Log_Pop3'",
             // Web lines of the first hour of 2026-12-01: two visits of one page, one by address with
             // characters HTML must escape, one without a path, one of the appliance not selected.
             "INSERT INTO Log_WEB (fw, Log_Time, dstname, dst, arg) VALUES "
             "('fw-a', '2026-12-01 00:05:00', 'www.example.org', '10.1.1.1', '/index.html'), "
             "('fw-a', '2026-12-01 00:06:00', 'www.example.org', '10.1.1.1', '/index.html'), "
             "('fw-a', '2026-12-01 00:07:00', NULL, '10.1.1.2', '/q?a=<b>&p=2'), "
             "('fw-a', '2026-12-01 00:08:00', 'www.example.org', '10.1.1.1', NULL), "
             "('fw-a', '2026-12-01 02:00:00', 'late.example.org', '10.1.1.4', '/after-the-period'), "
             "('fw-b', '2026-12-01 00:09:00', 'other.example', '10.1.1.3', '/not-selected')"}));
        StartAppliance([offsetMinutes](appliance::Config& c) {
            c.logLines = 30;
            c.logStart = "2026-12-01 00:00:00";
            c.logStepSeconds = 60;
            // The serial must equal the name in the seeded web lines and in the selection below,
            // which is how the rows are tied to this appliance.
            c.serial = "fw-a";
            c.utcOffsetMinutes = offsetMinutes;
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        configuration_.SetLastBDDFirewallSelection({"fw-a"});
        container_ = std::make_unique<TContnrForm>(session.get(), &window_, configuration_);
        ASSERT_NO_FATAL_FAILURE(OpenSeededDatabase(*container_, book_, database));
        container_->Source().Kind = skAppliance;
        // Reading the appliance gives the source its time zone offset, which the lag comparison
        // and the column headings need.
        ASSERT_TRUE(container_->ReadApplianceInfo());
        misc_ = new TforMisc(&host_, container_->Source());
        misc_->SetLogDownloadCmd(&container_->DownloadCmd());
    }
    void TearDown() override
    {
        delete misc_;
        container_.reset();
        ApplianceSessionTest::TearDown();
    }
    QTreeWidgetItem* Row(const QString& name) const
    {
        for (int i = 0; i < misc_->dxtlInfoLog->topLevelItemCount(); ++i)
            if (misc_->dxtlInfoLog->topLevelItem(i)->text(TforMisc::ciName) == name)
                return misc_->dxtlInfoLog->topLevelItem(i);
        return nullptr;
    }

    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    TAddressBookV2 book_{false};
    QWidget window_;
    QWidget host_;
    std::unique_ptr<TContnrForm> container_;
    TforMisc* misc_ = nullptr;
};

TEST_F(MiscDatabaseTest, TheUrlListOfTheDatabaseComesFromItsWebTable)
{
    container_->Source().Kind = skDatabase;
    misc_->SetSelectTime(&container_->SelectTime());
    container_->SelectTime().SetSelection(TforSelectTime::stManual);
    // The database keeps GMT, so the bounds are converted to the station's clock without the
    // appliance's offset that the appliance source needs.
    container_->SelectTime().SetPeriod(OnTheStationsClock(ParseLogTime("2026-12-01 00:00:00")),
                                       OnTheStationsClock(ParseLogTime("2026-12-01 01:00:00")));
    QTemporaryDir folder;
    const QString file = folder.filePath("urls.html");
    TextsOfBoxesAnswered(
        [&] {
            misc_->GenerateUrls(QStringToPath(file), 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return misc_->butGenerate->isEnabled(); }));
        },
        false);
    EXPECT_TRUE(misc_->labGenerated->isVisibleTo(misc_));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const std::string html = written.readAll().toStdString();
    const size_t page = html.find("<tr><td>2</td><td>www.example.org/index.html</td></tr>");
    const size_t escaped = html.find("<tr><td>1</td><td>10.1.1.2/q?a=&lt;b&gt;&amp;p=2</td></tr>");
    EXPECT_NE(page, std::string::npos) << html;
    EXPECT_NE(escaped, std::string::npos) << html;
    EXPECT_LT(page, escaped) << "most seen first";
    // Each text stands for one excluded line: one at 02:00, past the period; one of the appliance
    // not selected; and one without a path, which would otherwise show as a bare host name.
    for (const char* absent : {"/after-the-period", "/not-selected", "<td>www.example.org</td>"})
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
}

// The two ends of a row compare as instants, the appliance's clock moved by
// the offset it told at the connection: an appliance ahead of GMT, one behind
// and one half an hour off, each beside a database in step with it.
class MiscDatabaseLagTest : public MiscDatabaseTest, public testing::WithParamInterface<int> {
protected:
    // Replaces the setup at 60 minutes instead of adding to it, so the appliance is started once,
    // at the offset of the parameter.
    void SetUp() override { SetUpAt(GetParam()); }
};

TEST_P(MiscDatabaseLagTest, RowsWhereTheDatabaseLagsAreColouredAndTheLegendShows)
{
    misc_->butgetInfoClick();
    EXPECT_TRUE(misc_->panLegend->isVisibleTo(misc_));
    EXPECT_FALSE(misc_->dxtlInfoLog->isColumnHidden(TforMisc::ciTable));
    // The heading's offset is read from the source, so the same check holds for every parameter;
    // the database column says plain GMT.
    const QString offset = AnsiToQString(container_->Source().TimeZoneOffset());
    EXPECT_EQ(misc_->dxtlInfoLog->headerItem()->text(TforMisc::ciEnd), "end (GMT " + offset + ")");
    EXPECT_EQ(misc_->dxtlInfoLog->headerItem()->text(TforMisc::ciTableEnd), "end (GMT)");
    struct Case {
        const char* name;
        const char* table;
        const char* lines;
        QColor colour; // of an even row: white when there is no lag to show
        const char* lag; // the label while the row is hovered
    };
    // The label gives whole hours, cut and not rounded: an hour and a half shows as 1 and six and
    // a half hours as 6. The vpn row is years behind, so its label is left unchecked and only its
    // colour is compared.
    const Case cases[] = {
        {"alarm", "Log_Alarm", "30", Qt::white, ""},                                 // in step
        {"filter", "Log_Filter", "30", QColor(160, 240, 160), "(1 h)"},           // an hour and a half
        {"connection", "Log_CONN", "30", QColor(166, 202, 240), "(6 h)"},        // six and a half hours
        {"vpn", "Log_Vpn", "1000 (100 /Day)", QColor(240, 136, 126), nullptr},
        {"pop3", "Log_Pop3", "No data", Qt::white, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidgetItem* row = Row(c.name);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(TforMisc::ciTable), c.table);
        EXPECT_EQ(row->text(TforMisc::ciTableLines), c.lines);
        EXPECT_EQ(row->text(TforMisc::ciEnd), "2026-12-01 00:29:00"); // as the appliance tells it
        const int index = misc_->dxtlInfoLog->indexOfTopLevelItem(row);
        // Rows without a lag keep the striping of the list, grey on odd rows and white on even
        // ones, so the expected background depends on where the row stands.
        const QColor plain = index % 2 ? QColor(240, 240, 240) : QColor(Qt::white);
        EXPECT_EQ(row->background(TforMisc::ciName).color(), c.colour == Qt::white ? plain : c.colour);
        // The signal is sent by hand in place of a mouse moving over the row, which is what fills
        // the lag label.
        emit misc_->dxtlInfoLog->itemEntered(row, TforMisc::ciName);
        if (c.lag) {
            EXPECT_EQ(misc_->labLag->text().toStdString(), c.lag);
        }
    }
    // The picture is taken for one offset only, as the other runs would write over the same file.
    if (GetParam() != 60)
        return;
    host_.resize(1100, 640);
    misc_->resize(1100, 640);
    misc_->show();
    QCoreApplication::processEvents();
    SaveShot(misc_, "misc-database.png");
}

// Test names may hold only letters, digits and underscores, so the sign is spelt out. The offset
// is split after its sign is dropped: -300 gives Minus0500 and 330 gives Plus0530.
INSTANTIATE_TEST_SUITE_P(ApplianceClocks, MiscDatabaseLagTest, testing::Values(60, -300, 330),
                         [](const testing::TestParamInfo<int>& info) {
                             const int hours = std::abs(info.param) / 60;
                             const int minutes = std::abs(info.param) % 60;
                             return std::string(info.param < 0 ? "Minus" : "Plus") + (hours < 10 ? "0" : "")
                                 + std::to_string(hours) + (minutes < 10 ? "0" : "") + std::to_string(minutes);
                         });

} // namespace
