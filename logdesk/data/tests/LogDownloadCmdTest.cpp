// The appliance log commands against the emulated appliance: counts, pages,
// the last lines, the log's information and properties.

#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogDownloadCmd.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"

#include "firewall/modules/src/tests/SessionHarness.h"
#include "tests/appliance/ApplianceLogs.h"

namespace {

// Runs the download command against an emulated appliance with pages of 10 lines. A test calls
// Start first, since the source and the command do not exist before it.
class LogDownloadCmdTest : public sessiontest::ApplianceSessionTest {
protected:
    // Makes a log with perStep lines in each minute, beginning at 2026-12-01 00:00:00. With one
    // line a minute, the line of index 9 has the time 00:09:00. The faults delay or disturb chosen
    // commands.
    void Start(long long lines, int perStep = 1, std::vector<appliance::Fault> faults = {})
    {
        StartAppliance([&](appliance::Config& c) {
            c.faults = faults;
            c.logLines = lines;
            c.logStepSeconds = 60;
            c.logLinesPerStep = perStep;
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        // A page of 10 lines makes the 25 lines used below three pages: 10, 10 and 5.
        configuration_.Write(TLogdeskNumber::LimitLinesFw, 10);
        source_ = std::make_unique<TConnectionsConf>(configuration_, std::make_unique<TdmBddFwLogsPgSql>());
        source_->SetSession(session.get());
        command_ = std::make_unique<TLogDownloadCmd>(session.get(), *source_);
    }

    void TearDown() override
    {
        // The command refers to the source, and both hold the session by plain pointer. They are
        // released in that order, before the base class takes down the session. The limit goes
        // back to 10000 so that the short pages do not outlast the test.
        command_.reset();
        source_.reset();
        configuration_.Write(TLogdeskNumber::LimitLinesFw, 10000);
        ApplianceSessionTest::TearDown();
    }

    std::vector<std::string> LogCommands() const { return ReceivedStartingWith("log "); }

    // The text the emulator generates for an index counted from 0, so expected lines come from the
    // same generator as the downloaded ones.
    std::string Line(long long index) const { return appliance::generatedLogLine(emulator->config(), "alarm", index); }

    TLogdeskConfiguration configuration_;
    std::unique_ptr<TConnectionsConf> source_;
    std::unique_ptr<TLogDownloadCmd> command_;
    const QDateTime start_ = ParseLogTime("2026-12-01 00:00:00"), end_ = ParseLogTime("2026-12-02 00:00:00");
};

TEST_F(LogDownloadCmdTest, APeriodLongerThanAPageComesByPagesWithoutLineShownTwiceOrLeftOut)
{
    Start(25);
    std::vector<std::string> lines;
    ASSERT_TRUE(command_->DownloadLogs("alarm", start_, end_, lines, false));
    EXPECT_TRUE(command_->Paged());
    EXPECT_TRUE(command_->HasMore());
    EXPECT_EQ(command_->LineCount(), 25);
    EXPECT_EQ(command_->PageCount(), 3);
    // The command asks for 11 lines and hands out 10. The eleventh only tells that another page
    // follows.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), Line(0));
    EXPECT_EQ(lines.back(), Line(9));

    command_->SetForwardPaging(true);
    ASSERT_TRUE(command_->DownloadLogs("alarm", ParseLogTime("2026-12-01 00:09:01"), end_, lines, false));
    EXPECT_EQ(lines.front(), Line(10));
    EXPECT_EQ(lines.size(), 10u);
    ASSERT_TRUE(command_->DownloadLogs("alarm", ParseLogTime("2026-12-01 00:19:01"), end_, lines, false));
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_FALSE(command_->HasMore());
    // The period is counted once, at the first download. The forward moves send no second count.
    EXPECT_EQ(LogCommands(),
              (std::vector<std::string>{
                  "log count name=alarm first=\"2026-12-01 00:00:00\" last=\"2026-12-02 00:00:00\"",
                  "log download name=alarm first=\"2026-12-01 00:00:00\" last=\"2026-12-02 00:00:00\" number=11",
                  "log download name=alarm first=\"2026-12-01 00:09:01\" last=\"2026-12-02 00:00:00\" number=11",
                  "log download name=alarm first=\"2026-12-01 00:19:01\" last=\"2026-12-02 00:00:00\" number=11",
              }));
}

TEST_F(LogDownloadCmdTest, LinesOfTheSecondWhereTheNextPageStartsGoToTheNextPage)
{
    Start(25, 3); // three lines a minute
    std::vector<std::string> lines;
    ASSERT_TRUE(command_->DownloadLogs("alarm", start_, end_, lines, false));
    // Indexes 9, 10 and 11 share the minute 00:03. The 11 lines received end with index 10, so
    // index 9 is held back with it and 0 to 8 remain. Had index 9 been shown, resuming at 00:03:01
    // would lose 10 and 11.
    ASSERT_EQ(lines.size(), 9u) << "line 10 shares its minute with line 11, which starts the next page";
    EXPECT_EQ(lines.back(), Line(8));
    // The last line shown is of 00:02:00, so the next page starts at 00:02:01 and finds the whole
    // minute 00:03.
    QDateTime resume = ParseLogTime(std::string(LogLineValue(lines.back(), "time"))).addSecs(1);
    command_->SetForwardPaging(true);
    ASSERT_TRUE(command_->DownloadLogs("alarm", resume, end_, lines, false));
    EXPECT_EQ(lines.front(), Line(9));
}

TEST_F(LogDownloadCmdTest, AShortPeriodComesWholeAndLastLinesAreTheLogsEnd)
{
    Start(25);
    std::vector<std::string> lines;
    ASSERT_TRUE(command_->DownloadLogs("alarm", start_, ParseLogTime("2026-12-01 00:04:00"), lines, false));
    EXPECT_FALSE(command_->Paged());
    // The end of the period is included: minutes 0 to 4 are five lines.
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_EQ(command_->PageCount(), 1);
    // With the last argument true the period is not sent. The appliance is asked for its last 10
    // lines, indexes 15 to 24.
    ASSERT_TRUE(command_->DownloadLogs("alarm", start_, end_, lines, true));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), Line(15));
    EXPECT_EQ(lines.back(), Line(24));
    EXPECT_EQ(LogCommands().back(), "log downlimit name=alarm number=10");
}

TEST_F(LogDownloadCmdTest, InformationAndPropertiesOfTheLog)
{
    Start(25);
    ASSERT_TRUE(command_->GetLogInfo("alarm"));
    EXPECT_EQ(command_->LogLines(), 25);
    EXPECT_EQ(LogTimeText(command_->FirstDate()), "2026-12-01 00:00:00");
    // The last of 25 lines has index 24, hence 24 minutes after the first.
    EXPECT_EQ(LogTimeText(command_->LastDate()), "2026-12-01 00:24:00");
    TLogDownloadCmd::TLogProperties properties;
    ASSERT_TRUE(command_->ReadLogProperties(properties));
    EXPECT_FALSE(properties.Syslog);
    EXPECT_EQ(properties.Serial, emulator->config().serial);
    EXPECT_EQ(properties.Model, emulator->config().model);
    EXPECT_TRUE(command_->IsConnected());
}

TEST_F(LogDownloadCmdTest, RefusedValuesAndRefusedCommandsSendNothingOrFail)
{
    Start(25);
    session->DisableErrorMessages();
    const size_t before = LogCommands().size();
    std::vector<std::string> lines{"kept?"};
    // A line break in the name would end the command and start another one. Such a name is refused
    // before anything is sent, which the unchanged number of commands shows.
    EXPECT_FALSE(command_->DownloadLogs("alarm\r\nSYSTEM REBOOT", start_, end_, lines, false));
    EXPECT_FALSE(command_->GetLogInfo("alarm\nx"));
    EXPECT_EQ(LogCommands().size(), before);
    // This name is well formed but no log has it. After the failure the vector no longer holds the
    // line put in it at the start.
    EXPECT_FALSE(command_->DownloadLogs("nosuch", start_, end_, lines, false));
    EXPECT_TRUE(lines.empty());
}

TEST_F(LogDownloadCmdTest, ACancelDuringTheDownloadGivesNoLines)
{
    // The answer to the download takes 400 ms and the cancel comes after 100 ms, so it arrives
    // while the command is still waiting.
    Start(25, 1, {{"log download*", appliance::FaultKind::Delay, 400}});
    source_->BeginProgress(100);
    QTimer::singleShot(100, [this] { source_->Cancel(); });
    std::vector<std::string> lines;
    EXPECT_FALSE(command_->DownloadLogs("alarm", start_, end_, lines, false));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(source_->Cancelled());
}

} // namespace
