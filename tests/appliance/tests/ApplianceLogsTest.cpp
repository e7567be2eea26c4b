// The emulated appliance's logs: counts and downloads of a period, pages, the
// last lines, and refusals of malformed commands.

#include "tests/appliance/ApplianceLogs.h"

#include <gtest/gtest.h>

namespace appliance {
namespace {

Config logConfig()
{
    Config config;
    config.logLines = 100;
    config.logStart = "2026-12-01 00:00:00";
    config.logStepSeconds = 60;
    return config;
}

// The body lines of an answer with a body (between the opening status line and ".").
std::vector<std::string> bodyOf(const AnswerLines& answer)
{
    // A refusal is a single status line and has no body; the check also keeps the iterators below
    // in range.
    if (answer.size() < 3)
        return {};
    // Drops the opening status in front, and the closing status and "." at the end: five lines
    // leave a body of two.
    return {answer.begin() + 1, answer.end() - 2};
}

TEST(ApplianceLogsTest, CommandsAnswerFromTheGeneratedLog)
{
    struct Case {
        const char* command;
        std::vector<std::string> expectedBody; // empty: a refusal (a single status line)
    };
    // Minutes 10 to 19 hold ten lines. A period wider than the log gives all 100, and one behind
    // its end gives 0, which is still a proper answer. Refused are unknown log names, unreadable
    // times and numbers below 1.
    const Case cases[] = {
        {"log count name=alarm first=\"2026-12-01 00:10:00\" last=\"2026-12-01 00:19:59\"", {"[Result]", "lines=10"}},
        {"log count name=alarm first=\"2025-01-01 00:00:00\" last=\"2030-01-01 00:00:00\"", {"[Result]", "lines=100"}},
        {"log count name=alarm first=\"2026-12-02 00:00:00\" last=\"2026-12-03 00:00:00\"", {"[Result]", "lines=0"}},
        {"log info alarm",
         {"[LogInfo]", "Line=100", "Size=12", "MaxSize=10", "Start=2026-12-01 00:00:00", "End=2026-12-01 01:39:00"}},
        {"log property", {"[Result]", "State=1", "Syslog=0", "name=emulated", "serial=TEST0000000001", "model=Emulated appliance"}},
        {"log count name=nosuch first=\"2026-12-01 00:00:00\" last=\"2026-12-01 00:00:00\"", {}},
        {"log count name=alarm first=\"yesterday\" last=\"2026-12-01 00:00:00\"", {}},
        {"log downlimit name=alarm number=0", {}},
        {"log download name=alarm first=\"2026-12-01 00:00:00\" last=\"2026-12-01 00:00:00\" number=-1", {}},
        {"log info nosuch", {}},
    };
    const Config config = logConfig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::optional<AnswerLines> answer = answerLogCommand(config, c.command);
        // An empty optional would mean that the command is not a log command at all; a refusal is
        // an answer too.
        ASSERT_TRUE(answer);
        if (c.expectedBody.empty())
            EXPECT_EQ(answer->size(), 1u) << answer->front();
        else
            EXPECT_EQ(bodyOf(*answer), c.expectedBody);
    }
}

TEST(ApplianceLogsTest, DownloadsGiveTheLinesOfThePeriodOldestFirstAndAtMostANumber)
{
    const Config config = logConfig();
    // Takes the answer without a check, so it may only be given commands that the log code
    // answers.
    auto download = [&](const std::string& command) { return bodyOf(*answerLogCommand(config, command)); };

    std::vector<std::string> lines =
        download("log download name=alarm first=\"2026-12-01 00:10:00\" last=\"2026-12-01 00:19:59\"");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), generatedLogLine(config, "alarm", 10));
    EXPECT_NE(lines.front().find("time=\"2026-12-01 00:10:00\""), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("logtype=\"alarm\""), std::string::npos);
    EXPECT_EQ(lines.back(), generatedLogLine(config, "alarm", 19));

    lines = download("log download name=alarm first=\"2026-12-01 00:10:00\" last=\"2026-12-01 00:19:59\" number=3");
    // number=3 keeps the oldest three of the ten lines in the period, 10 to 12, and cuts off the
    // later ones.
    EXPECT_EQ(lines, (std::vector<std::string>{generatedLogLine(config, "alarm", 10),
                                               generatedLogLine(config, "alarm", 11),
                                               generatedLogLine(config, "alarm", 12)}));

    lines = download("log downlimit name=system number=2");
    // downlimit counts from the end instead: the newest two of 100 are 98 and 99, again with the
    // older one first.
    EXPECT_EQ(lines, (std::vector<std::string>{generatedLogLine(config, "system", 98),
                                               generatedLogLine(config, "system", 99)}));
}

TEST(ApplianceLogsTest, SeveralLinesShareATimeStep)
{
    Config config = logConfig();
    config.logLinesPerStep = 3;
    std::vector<std::string> lines = bodyOf(*answerLogCommand(
        config, "log download name=alarm first=\"2026-12-01 00:01:00\" last=\"2026-12-01 00:01:59\""));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front(), generatedLogLine(config, "alarm", 3));
    for (const std::string& line : lines)
        EXPECT_NE(line.find("time=\"2026-12-01 00:01:00\""), std::string::npos) << line;
}

// The emulator run by hand dates its lines so that the last one is at its start.
TEST(ApplianceLogsTest, LinesCanEndAtAGivenMomentOnTheAppliancesClock)
{
    struct Case {
        long long lines;
        int perStep;
        int offsetMinutes;
        const char* expectedStart;
        const char* expectedEnd;
        const char* expectedZone;
    };
    const Case cases[] = {
        {100, 1, 60, "2026-12-01 11:21:00", "2026-12-01 13:00:00", "+0100"},
        {100, 3, 0, "2026-12-01 11:27:00", "2026-12-01 12:00:00", "+0000"},
        {1, 1, -570, "2026-12-01 02:30:00", "2026-12-01 02:30:00", "-0930"},
    };
    const long long noon = 1796126400; // 2026-12-01 12:00:00 GMT
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedZone);
        Config config = logConfig();
        config.logLines = c.lines;
        config.logLinesPerStep = c.perStep;
        config.utcOffsetMinutes = c.offsetMinutes;
        // Set last, because the start is worked out from the number of lines, the lines per step
        // and the offset already in config.
        config.logStart = logStartEndingAt(config, noon);
        EXPECT_EQ(config.logStart, c.expectedStart);
        const std::vector<std::string> info = bodyOf(*answerLogCommand(config, "log info alarm"));
        EXPECT_EQ(info.back(), std::string("End=") + c.expectedEnd);
        // The spaces around the zone make sure that the whole field is compared.
        EXPECT_NE(generatedLogLine(config, "alarm", 0).find(std::string(" tz=") + c.expectedZone + " "), std::string::npos)
            << generatedLogLine(config, "alarm", 0);
    }
}

TEST(ApplianceLogsTest, WithoutLogLinesOrForOtherCommandsNothingIsAnswered)
{
    // A default Config has no log lines, so log commands are not handled at all; nothing is
    // returned, not even a refusal. The same holds for commands outside the log group and for log
    // commands without an emulated answer.
    EXPECT_FALSE(answerLogCommand(Config{}, "log info alarm"));
    EXPECT_FALSE(answerLogCommand(logConfig(), "SYSTEM PROPERTY"));
    EXPECT_FALSE(answerLogCommand(logConfig(), "log clear alarm"));
}

} // namespace
} // namespace appliance
