/*
 * Checks how the log kind fetches lines from an emulated appliance, and how the log space kind
 * reads disk and category counters. Newer command sets ask for each category by rank: a last id
 * question first, then blocks that resume from the highest rank held. Older ones ask for alarms by
 * rank and download the other logs by date window. The tests compare the commands sent since a
 * mark with the entries held afterwards, and cover restarts, failures and a missing log disk. The
 * log kind depends on the session, firewall, service and log space kinds, so the fixture refreshes
 * those first.
 */
#include "crosspgui/kinds/system/ClientFwContainer.h"
#include "crosspgui/kinds/system/ClientLogSpaceContainer.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"

#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// In the order the kind asks for them. The tests index into the sent commands by this order, so
// web, the fourth name, is at position 3.
const char* const AllCategories[] = {"alarm", "connection", "plugin", "web",  "smtp", "ftp",
                                     "pop3",  "filter",     "ssl",    "auth", "xvpn"};

// The alarm kind of an appliance with the kinds it waits for fed once.
class MonLogsContainerTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        logs = kind<ClientMonLogsContainer>(SystemViews::MonLogsRow);
        logSpace = kind<ClientLogSpaceContainer>(SystemViews::LogSpaceRow);
        services = kind<ClientServicesContainer>(SystemViews::ServicesRow);
        fw = kind<ClientFwContainer>(SystemViews::FwRow);
        ASSERT_TRUE(logs && logSpace && services && fw);
        // Lines and windows in UTC, as the emulated appliance writes them.
        scenario().reference().setTimeZone("UTC", "UTC", "UTC+00:00");
        // One after the other, each waited for before the next; a failure ends SetUp and the test
        // body does not run.
        for (ClientDataTemplate* prerequisite :
             {static_cast<ClientDataTemplate*>(container->sessions()), static_cast<ClientDataTemplate*>(fw),
              static_cast<ClientDataTemplate*>(services), static_cast<ClientDataTemplate*>(logSpace)})
            ASSERT_TRUE(refreshed(prerequisite));
        // The time the statistics would report.
        FwInfo clock = fw->fwInfo();
        const QDateTime utc = QDateTime::currentDateTimeUtc();
        // The date and time are taken over without their zone, as a wall clock. That fits the
        // UTC+00:00 offset set above; with another offset the date windows of the older command
        // sets would be shifted by the difference.
        clock.setFirewallTime(QDateTime(utc.date(), utc.time()), QString());
        fw->setFwInfo(clock);
    }
    int ranked(int category) const
    {
        int count = 0;
        for (const MonLog& entry : logs->monLogs())
            count += entry.category() == category;
        return count;
    }
    // The ranks of a category's displayed entries, in order.
    std::vector<int> ranksOf(int category) const
    {
        std::vector<int> ranks;
        for (const MonLog& entry : logs->monLogs()) {
            if (entry.category() == category)
                ranks.push_back(entry.rank());
        }
        return ranks;
    }

    ClientMonLogsContainer* logs = nullptr;
    ClientLogSpaceContainer* logSpace = nullptr;
    ClientServicesContainer* services = nullptr;
    ClientFwContainer* fw = nullptr;
};

// Two empty classes, because googletest binds parameter values to a suite: this one runs with the
// newer command sets, the next with the older.
class NewerMonLogsTest : public MonLogsContainerTest {};
class OlderMonLogsTest : public MonLogsContainerTest {};

// Ten questions for eleven categories: xvpn has no last id question, and its first fetch asks for
// "all" instead.
std::vector<std::string> lastIdQuestions()
{
    std::vector<std::string> lines;
    for (const char* name : AllCategories) {
        if (std::string(name) != "xvpn")
            lines.push_back(std::string("monitor log ") + name + " lastid");
    }
    return lines;
}

} // namespace

TEST_P(NewerMonLogsTest, FirstFetchStartsBelowTheLastIds)
{
    // Far more lines than the first fetch goes back for: it starts 20000 below the last id, so
    // 50000 gives 30000. The other categories have 120 lines, and their start stops at 0.
    scenario().logs().setLastId("alarm", 50000);
    QSignalSpy changed(logs, &ClientDataTemplate::dataChanged);
    const size_t before = mark();
    ASSERT_TRUE(refreshed(logs));
    std::vector<std::string> expected = lastIdQuestions();
    expected.push_back("monitor log alarm 30000");
    for (const char* name : AllCategories) {
        if (std::string(name) != "alarm" && std::string(name) != "xvpn")
            expected.push_back(std::string("monitor log ") + name + " 0");
    }
    expected.push_back("monitor log xvpn all");
    EXPECT_EQ(commandsSince(before), expected);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    // One block of each: alarms from 30001, the others whole.
    const std::vector<int> alarms = ranksOf(LogAlarm);
    // One refresh takes a single block of up to 500 lines per category: ranks 30001 to 30500,
    // although the last id is far higher.
    ASSERT_EQ(alarms.size(), 500u);
    EXPECT_EQ(alarms.front(), 30001);
    EXPECT_EQ(ranked(LogWeb), 120);
    EXPECT_EQ(ranksOf(LogWeb).front(), 1);
    EXPECT_EQ(ranked(LogXvpn), 120);
    EXPECT_EQ(logs->monLogs().lastRank(LogAlarm), 30500);

    // The next refresh resumes where each category stopped.
    scenario().logs().appendLines("web", 3);
    const size_t again = mark();
    ASSERT_TRUE(refreshed(logs));
    const std::vector<std::string> next = commandsSince(again);
    // One command per category and no last id questions, since each category now has a rank to
    // resume from.
    ASSERT_EQ(next.size(), 11u);
    EXPECT_EQ(next.front(), "monitor log alarm 30500");
    EXPECT_EQ(next.at(3), "monitor log web 120");
    EXPECT_EQ(next.back(), "monitor log xvpn 120");
    EXPECT_EQ(ranksOf(LogWeb).size(), 123u);
    EXPECT_EQ(ranksOf(LogWeb).back(), 123);
    EXPECT_EQ(ranked(LogXvpn), 120);
}

// Whether the appliance answers the line it was asked to resume from or not,
// no line is taken twice.
TEST_P(NewerMonLogsTest, TheResumeLineIsNeverTakenTwice)
{
    // The appliance now includes the line named in the command in its answer, so the kind has to
    // drop it.
    scenario().logs().setRepeatsResumeLine(true);
    scenario().logs().setLastId("alarm", 20300);
    ASSERT_TRUE(refreshed(logs));
    EXPECT_EQ(ranksOf(LogAlarm).front(), 301);
    scenario().logs().appendLines("alarm", 5);
    ASSERT_TRUE(refreshed(logs));
    const std::vector<int> ranks = ranksOf(LogAlarm);
    // Looks for a neighbour pair that does not rise; finding none means the ranks are strictly
    // ascending, without repeats.
    EXPECT_TRUE(std::adjacent_find(ranks.begin(), ranks.end(), std::greater_equal<int>()) == ranks.end());
    // The first block shows 301 to 799 and the second, resumed from 799, shows 800 to 1298. The
    // five added lines lie beyond 20300 and are not reached yet.
    EXPECT_EQ(ranks.size(), 2 * 499u);   // blocks of 500 with the resume line left out
    EXPECT_EQ(ranked(LogWeb), 120);
}

TEST_P(NewerMonLogsTest, ARefreshWithoutNewLinesChangesNothing)
{
    // Takes the 120 lines of each category at once, as they fit in one block, so the second
    // refresh has nothing left to fetch.
    ASSERT_TRUE(refreshed(logs));
    const qsizetype shown = logs->monLogs().size();
    QSignalSpy changed(logs, &ClientDataTemplate::dataChanged);
    // Every fetch is answered "no new line" (00100200).
    ASSERT_TRUE(refreshed(logs));
    ASSERT_EQ(changed.size(), 1);
    // The signal still comes, with false as its argument, so a listener learns that the refresh
    // has ended.
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(logs->monLogs().size(), shown);
}

TEST_P(NewerMonLogsTest, ALogDaemonRestartEmptiesTheListOnceAndTheKindStaysBusy)
{
    ASSERT_TRUE(refreshed(logs));
    scenario().logs().appendLines("alarm", 2);
    scenario().restartLogDaemon();
    // The log kind learns of the restart through the services kind, which must therefore be
    // refreshed before it.
    ASSERT_TRUE(refreshed(services));
    ASSERT_EQ(services->services()->logServiceUptime(), 0);
    // The uptime 0 is below the one seen before: the list starts afresh.
    QSignalSpy changed(logs, &ClientDataTemplate::dataChanged);
    QSignalSpy published(logs, &ClientDataTemplate::published);
    const size_t before = mark();
    // Started directly, without waiting for the end, because the checks that follow look at the
    // state in between: the list is already empty and the chain still running.
    ASSERT_TRUE(logs->forceRefreshInfos(false));
    EXPECT_TRUE(logs->isBusy());
    EXPECT_TRUE(logs->monLogs().isEmpty());
    // A second refresh cannot start while the chain runs.
    EXPECT_FALSE(logs->forceRefreshInfos(false));
    // Both conditions are needed, as the kind may be done asking while an answer is still being
    // decoded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logs->isBusy() && !logs->isDecoding(); }, 20000));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    // Emptying is a publication of its own, but the change is signalled once, when the chain has
    // ended.
    EXPECT_EQ(published.size(), 2);   // emptied, then filled
    // Emptying also forgets the ranks, so the fetch begins with the last ids again and brings the
    // 120 old alarms and the 2 new ones.
    EXPECT_EQ(commandsSince(before).front(), "monitor log alarm lastid");
    EXPECT_EQ(ranked(LogAlarm), 122);
    // The daemon's uptime grows again: nothing is emptied.
    ASSERT_TRUE(refreshed(services));
    const qsizetype shown = logs->monLogs().size();
    ASSERT_TRUE(refreshed(logs));
    EXPECT_EQ(logs->monLogs().size(), shown);
}

TEST_P(NewerMonLogsTest, AFailedFetchKeepsWhatCameAndResumesFromIt)
{
    // Matches the first web fetch, in the middle of the chain, so there are categories already
    // fetched and others still to come.
    scenario().logs().failCommands("monitor log web 0", true);
    const size_t before = mark();
    QSignalSpy changed(logs, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(logs));
    const std::vector<std::string> sent = commandsSince(before);
    EXPECT_EQ(sent.back(), "monitor log web 0");
    ASSERT_EQ(changed.size(), 1);
    // The categories before web brought lines, so the refresh counts as a change even though it
    // ended early.
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_EQ(ranked(LogPlugin), 120);
    EXPECT_EQ(ranked(LogWeb), 0);
    scenario().logs().failCommands("monitor log web 0", false);
    const size_t again = mark();
    ASSERT_TRUE(refreshed(logs));
    const std::vector<std::string> next = commandsSince(again);
    // Web and the categories after it have no rank: their last ids first.
    EXPECT_EQ(next.front(), "monitor log web lastid");
    EXPECT_NE(std::find(next.begin(), next.end(), "monitor log plugin 120"), next.end());
    EXPECT_EQ(ranked(LogPlugin), 120);
    EXPECT_EQ(ranked(LogWeb), 120);
}

TEST_P(OlderMonLogsTest, AlarmsByRankThenLogsByDateWindow)
{
    const size_t before = mark();
    QSignalSpy changed(logs, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(logs));
    const std::vector<std::string> sent = commandsSince(before);
    // Two alarm commands and seven downloads; ssl, auth and xvpn are not asked with these command
    // sets.
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent.at(0), "monitor alarm get lastid");
    EXPECT_EQ(sent.at(1), "monitor alarm get 0");
    const char* downloaded[] = {"connection", "plugin", "web", "smtp", "ftp", "pop3", "filter"};
    // Tests just the start of each line, up to the opening quote, because the date that follows
    // depends on when the test runs.
    for (size_t i = 0; i < std::size(downloaded); ++i)
        EXPECT_EQ(sent.at(2 + i).rfind(std::string("log download name=") + downloaded[i] + " first=\"", 0), 0u)
            << sent.at(2 + i);
    EXPECT_EQ(ranked(LogOldAlarm), 120);
    // The first window starts at the appliance's time: no old line.
    EXPECT_EQ(ranked(LogWeb), 0);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    // New lines come in the next window, which ends a second or two before
    // now (the appliance's time as estimated); no new alarm is "00100200".
    scenario().logs().appendLines("web", 2);
    // Longer than the second or two by which the window ends before now, so the appended lines
    // fall inside the next window.
    QThread::msleep(2500);
    ASSERT_TRUE(refreshed(logs));
    EXPECT_EQ(ranked(LogWeb), 2);
    EXPECT_EQ(ranked(LogOldAlarm), 120);
}

TEST_P(OlderMonLogsTest, AFailedDownloadKeepsItsWindow)
{
    ASSERT_TRUE(refreshed(logs));
    scenario().logs().appendLines("web", 2);
    QThread::msleep(2500);
    scenario().logs().failCommands("log download name=web", true);
    // The failed download must leave the start of web's window where it was. If it moved on, the
    // two lines would lie before the next window and be lost.
    ASSERT_TRUE(refreshed(logs));
    EXPECT_EQ(ranked(LogWeb), 0);
    scenario().logs().failCommands("log download name=web", false);
    ASSERT_TRUE(refreshed(logs));
    EXPECT_EQ(ranked(LogWeb), 2);
}

// "02200600" (the log is not available) is no failure: the downloads go on.
TEST_P(OlderMonLogsTest, ALogNotAvailableIsSkipped)
{
    scenario().logs().failCommands("log download name=web", true, "02200600");
    const size_t before = mark();
    ASSERT_TRUE(refreshed(logs));
    const std::vector<std::string> sent = commandsSince(before);
    // The same nine commands as without a failure: web is asked and passed over, and filter, the
    // last one, is still sent.
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent.back().rfind("log download name=filter", 0), 0u);
    EXPECT_EQ(ranked(LogOldAlarm), 120);
}

TEST_P(OlderMonLogsTest, WithoutLogDiskOnlyTheAlarmsAreAsked)
{
    scenario().logs().setLogsKept(false);
    // The log kind sees the missing log disk through the log space kind, so that one has to be
    // refreshed first.
    ASSERT_TRUE(refreshed(logSpace));
    const size_t before = mark();
    ASSERT_TRUE(refreshed(logs));
    EXPECT_EQ(commandsSince(before), std::vector<std::string>({"monitor alarm get lastid", "monitor alarm get 0"}));
    scenario().logs().appendLines("alarm", 4, 1);
    const size_t again = mark();
    ASSERT_TRUE(refreshed(logs));
    EXPECT_EQ(commandsSince(again), std::vector<std::string>({"monitor alarm get 120"}));
    EXPECT_EQ(ranksOf(LogOldAlarm).back(), 124);
    EXPECT_EQ(ranked(LogOldAlarm), 124);
}

INSTANTIATE_TEST_SUITE_P(CommandSets, NewerMonLogsTest, ::testing::Values(8, 9));
INSTANTIATE_TEST_SUITE_P(CommandSets, OlderMonLogsTest, ::testing::Values(5, 7));

namespace {

using LogSpaceTest = SystemViewsFixture;

} // namespace

// The suite name is an alias of the shared fixture, as this test needs no set-up of its own.
TEST_P(LogSpaceTest, AsksEachListedCategoryInSortedOrder)
{
    auto* logSpace = kind<ClientLogSpaceContainer>(SystemViews::LogSpaceRow);
    ASSERT_TRUE(logSpace);
    // Capital letters sort first.
    scenario().logs().setListed("web,alarm,Auth");
    QSignalSpy changed(logSpace, &ClientDataTemplate::dataChanged);
    const size_t before = mark();
    ASSERT_TRUE(refreshed(logSpace));
    // The property command supplies the list of categories, and one counter command per listed
    // name follows: three names, four commands.
    EXPECT_EQ(commandsSince(before),
              std::vector<std::string>({"log property", "log info Auth", "log info alarm", "log info web"}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(logSpace->diskInfo().logsAvailable());
    EXPECT_EQ(logSpace->diskInfo().diskSize(), 8000000u);
    EXPECT_EQ(logSpace->categories().keys(), QStringList({"Auth", "alarm", "web"}));
    EXPECT_EQ(logSpace->categories().value("web").lines(), 120u);
    EXPECT_EQ(logSpace->categories().value("web").maxSize(), 10);

    // A failed counter keeps the shown ones.
    scenario().logs().failCommands("log info web", true);
    ASSERT_TRUE(refreshed(logSpace));
    // The spy has been counting since before the first refresh, so the second signal is at
    // position 1.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_FALSE(changed.at(1).at(0).toBool());
    // The categories asked before web were answered again, but the published set stays complete
    // with its three entries.
    EXPECT_EQ(logSpace->categories().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(CommandSets, LogSpaceTest, ::testing::Values(9));
