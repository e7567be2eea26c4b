/*
 * Tests the decoding of key=value log lines into entries and the list that holds them. Text goes
 * through parse(), or through the decoder thread in the fixture's test, and becomes entries tagged
 * with a category; the list also keeps the highest rank seen for a category, read back with
 * lastRank(). Further tests cover time order, moving entries between lists, trimming to the
 * display limit and counting with filters.
 */
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/data/ThreadDecoder.h"
#include "crosspgui/kinds/system/MonLogs.h"
#include "crosspgui/tests/DecodeInThread.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Without a zone in the text, fromString gives a local time. setTimeSpec keeps the digits and
// relabels them as UTC, so the expected values do not depend on the machine's own zone.
QDateTime utc(const char* text)
{
    QDateTime moment = QDateTime::fromString(QLatin1String(text), Qt::ISODate);
    moment.setTimeSpec(Qt::UTC);
    return moment;
}

// Zone +0000 keeps the time as written, and the rank serves to recognise the entry in assertions
// about order.
QString line(int rank, const char* time = "2024-05-01 10:00:00", int priority = 1)
{
    return QStringLiteral("id=firewall time=\"%1\" tz=+0000 pri=%2 rank=%3").arg(QLatin1String(time)).arg(priority).arg(rank);
}

} // namespace

TEST(MonLog, DecodesTheFieldsOfAnAlarmLine)
{
    const MonLog entry(QStringLiteral("id=firewall time=\"2024-05-01 10:00:00\" fw=\"SN-1\" tz=+0100 "
                                      "startime=\"2024-05-01 09:59:00\" pri=1 slotlevel=5 ruleid=7 confid=2 "
                                      "src=10.0.0.1 srcport=1234 dst=10.0.0.2 dstname=server dstport=80 "
                                      "pktlen=60 pktdump=4500 pktdumplen=2 alarmid=85 repeat=3 "
                                      "sent=8589934592 rcvd=12 duration=1.5 classification=7 "
                                      "msg=\"Port probe\" class=protocol sensible=1 ads=0 rank=42 unknown=x"),
                       LogAlarm);
    EXPECT_EQ(entry.category(), LogAlarm);
    EXPECT_EQ(entry.id(), "firewall");
    EXPECT_EQ(entry.firewall(), "SN-1");
    EXPECT_EQ(entry.timeZone(), "+0100");
    // The offset is what must be added to reach UTC, so its sign is opposite to the zone's: +0100
    // gives -3600, and 10:00 becomes 09:00.
    EXPECT_EQ(entry.timeZoneOffset(), -3600);
    EXPECT_EQ(entry.time(), utc("2024-05-01T09:00:00"));
    EXPECT_EQ(entry.time().timeSpec(), Qt::UTC);
    EXPECT_EQ(entry.startTime(), utc("2024-05-01T08:59:00"));
    EXPECT_EQ(entry.priority(), 1);
    EXPECT_EQ(entry.slotLevel(), 5);
    EXPECT_EQ(entry.ruleId(), 7);
    EXPECT_EQ(entry.configId(), 2);
    // A number missing from the line decodes to -1, as do the ICMP type and group id further down.
    EXPECT_EQ(entry.contentPolicy(), -1);
    EXPECT_EQ(entry.srcPort(), 1234);
    EXPECT_EQ(entry.destinationText(), "server");
    EXPECT_EQ(entry.packetLength(), 60);
    EXPECT_EQ(entry.packetDump(), "4500");
    EXPECT_EQ(entry.alarmId(), 85);
    EXPECT_EQ(entry.repeat(), 3);
    // This is 2^33, which a 32-bit byte counter could not hold.
    EXPECT_EQ(entry.sent(), 8589934592ULL);
    EXPECT_EQ(entry.received(), 12U);
    EXPECT_DOUBLE_EQ(entry.duration(), 1.5);
    EXPECT_EQ(entry.classification(), 7);
    EXPECT_EQ(entry.message(), "Port probe");
    EXPECT_EQ(entry.alarmClass(), "protocol");
    EXPECT_TRUE(entry.sensible());
    EXPECT_FALSE(entry.ads());
    EXPECT_FALSE(entry.dateChanged());
    EXPECT_EQ(entry.rank(), 42);
    EXPECT_EQ(entry.icmpType(), -1);
    EXPECT_EQ(entry.groupId(), -1);
}

TEST(MonLog, DecodeTable)
{
    struct Case {
        const char* line;
        int offset;
        const char* time;   // UTC; nullptr: null
        int priority;
        int slotLevel;
        bool dateChanged;
        const char* caller;
        int rank;
    };
    // Zone -0530 is 5 * 3600 + 30 * 60 = 19800 seconds, so 10:00 becomes 15:30 UTC. Priorities end
    // at 7 and slot levels at 5: 9, 6 and the word high decode to -1. The empty value in
    // "datechange= rank=5" must not swallow the next key. A percent sign without hex digits after
    // it stays as it is.
    const Case cases[] = {
        {"time=\"2024-05-01 10:00:00\" tz=+0100", -3600, "2024-05-01T09:00:00", -1, -1, false, "", -1},
        {"time=\"2024-05-01 10:00:00\" tz=-0530", 19800, "2024-05-01T15:30:00", -1, -1, false, "", -1},
        // A zone of another shape, or none: the times stand as UTC.
        {"time=\"2024-05-01 10:00:00\" tz=+01:00", 0, "2024-05-01T10:00:00", -1, -1, false, "", -1},
        {"time=\"2024-05-01 10:00:00\"", 0, "2024-05-01T10:00:00", -1, -1, false, "", -1},
        {"tz=+0100 pri=9 slotlevel=6", -3600, nullptr, -1, -1, false, "", -1},
        {"pri=high slotlevel=5", 0, nullptr, -1, 5, false, "", -1},
        {"pri=7 slotlevel=0", 0, nullptr, 7, 0, false, "", -1},
        // Any non-empty value marks a clock change, even "no".
        {"datechange=no", 0, nullptr, -1, -1, true, "", -1},
        {"datechange= rank=5", 0, nullptr, -1, -1, false, "", 5},
        {"caller=%41bc", 0, nullptr, -1, -1, false, "Abc", -1},
        // The escapes are the bytes of UTF-8 text.
        {"caller=%C3%A9mile%20%E2%82%AC", 0, nullptr, -1, -1, false, "\xC3\xA9mile \xE2\x82\xAC", -1},
        {"caller=100%", 0, nullptr, -1, -1, false, "100%", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MonLog entry(QString::fromUtf8(c.line), LogAlarm);
        EXPECT_EQ(entry.timeZoneOffset(), c.offset);
        if (c.time)
            EXPECT_EQ(entry.time(), utc(c.time));
        else
            EXPECT_FALSE(entry.time().isValid());
        EXPECT_FALSE(entry.startTime().isValid());
        EXPECT_EQ(entry.priority(), c.priority);
        EXPECT_EQ(entry.slotLevel(), c.slotLevel);
        EXPECT_EQ(entry.dateChanged(), c.dateChanged);
        EXPECT_EQ(entry.caller(), QString::fromUtf8(c.caller));
        EXPECT_EQ(entry.rank(), c.rank);
    }
}

TEST(MonLog, CalleeIsDecodedLikeCaller)
{
    // Six escaped bytes form two characters of three bytes each, so the bytes must be joined
    // before the UTF-8 decoding.
    const MonLog entry(QStringLiteral("callee=%E6%9D%B1%E4%BA%AC media=audio"), LogPlugin);
    EXPECT_EQ(entry.callee(), QString::fromUtf8("\xE6\x9D\xB1\xE4\xBA\xAC"));
    EXPECT_EQ(entry.media(), "audio");
}

TEST(MonLog, DestinationTextFallsBackToTheAddress)
{
    EXPECT_EQ(MonLog(QStringLiteral("dst=10.1.1.1"), LogConnection).destinationText(), "10.1.1.1");
}

TEST(MonLog, CategoryNamesAndRanges)
{
    EXPECT_EQ(logCategoryName(LogOldAlarm), "");
    EXPECT_EQ(logCategoryName(LogAlarm), "alarm");
    EXPECT_EQ(logCategoryName(LogPop3), "pop3");
    EXPECT_EQ(logCategoryName(LogXvpn), "xvpn");
    EXPECT_EQ(logCategoryName(3), "");
    EXPECT_EQ(logCategoryName(4096), "");
    // -1 means unset and is returned as it is, not replaced by the fallback 4. The 8 lies past the
    // range and gives the fallback. Slot levels follow the same pattern.
    EXPECT_EQ(priorityFromInt(-1, 4), -1);
    EXPECT_EQ(priorityFromInt(8, 4), 4);
    EXPECT_EQ(slotLevelFromInt(5, -1), 5);
    EXPECT_EQ(slotLevelFromInt(-2, -1), -1);
}

TEST(MonLog, OrdersByTimeAndSwaps)
{
    MonLog early(line(1, "2024-05-01 10:00:00"), LogAlarm);
    MonLog late(line(2, "2024-05-01 11:00:00"), LogWeb);
    EXPECT_TRUE(early < late);
    EXPECT_FALSE(late < early);
    early.swap(late);
    EXPECT_EQ(early.rank(), 2);
    EXPECT_EQ(early.category(), LogWeb);
    EXPECT_EQ(late.rank(), 1);
}

TEST(MonLogs, ParseDropsOnlyALeadingFileHeader)
{
    MonLogs logs;
    // The first line is dropped as a file header and blank lines are skipped, but the later File=x
    // line counts as an entry. The ranks arrive as 3, 4, 2, so the 4 expected of lastRank() is the
    // highest one and not the last one read.
    logs.parse(QStringLiteral("File=alarm.log\n") + line(3) + "\n\nFile=x rank=4\n" + line(2) + "\n", LogAlarm);
    ASSERT_EQ(logs.size(), 3);
    EXPECT_EQ(logs.at(1).rank(), 4);
    EXPECT_EQ(logs.lastRank(LogAlarm), 4);
    EXPECT_EQ(logs.lastRank(LogWeb), -1);

    // Only empty lines: nothing added, ranks kept.
    logs.parse(QStringLiteral("\n\n"), LogAlarm);
    EXPECT_EQ(logs.size(), 3);
    EXPECT_EQ(logs.lastRank(LogAlarm), 4);

    // Lines without rank store -1 for a new category and lower no rank.
    logs.parse(QStringLiteral("id=firewall msg=a\n"), LogWeb);
    logs.parse(QStringLiteral("id=firewall msg=b\n"), LogAlarm);
    EXPECT_EQ(logs.lastRank(LogWeb), -1);
    EXPECT_EQ(logs.lastRank(LogAlarm), 4);
    EXPECT_EQ(logs.last().category(), LogAlarm);
}

// Decodes through the decoder thread, as the container does.
class MonLogsDecodeTest : public ::testing::Test
{
protected:
    void TearDown() override { ThreadDecoder::destroyInstance(); }
    // A failed assertion in here leaves only decode() and not the calling test, which therefore
    // asserts the list's size before it reads entries.
    void decode(MonLogs& logs, const QString& text, int id)
    {
        ASSERT_TRUE(decodeInThread(logs, text, id));
    }
};

TEST_F(MonLogsDecodeTest, SortsAfterABlockOfTheSortCategoryOnly)
{
    const QString block = line(1, "2024-05-01 12:00:00") + "\n" + line(2, "2024-05-01 10:00:00");
    MonLogs logs;
    // Only a block of this category triggers sorting, so the alarm block below keeps its arrival
    // order although rank 1 is the later entry.
    logs.setSortCategory(LogWeb);
    // The high bits are the container's step: the category is the low 16.
    decode(logs, block, (3 << 16) | LogAlarm);
    ASSERT_EQ(logs.size(), 2);
    EXPECT_EQ(logs.at(0).rank(), 1);
    EXPECT_EQ(logs.at(0).category(), LogAlarm);

    // The web block sorts the whole list, alarms included: 10:00, 11:00 and 12:00 are ranks 2, 7
    // and 1.
    decode(logs, line(7, "2024-05-01 11:00:00"), (4 << 16) | LogWeb);
    ASSERT_EQ(logs.size(), 3);
    EXPECT_EQ(logs.at(0).rank(), 2);
    EXPECT_EQ(logs.at(1).rank(), 7);
    EXPECT_EQ(logs.at(2).rank(), 1);
    EXPECT_EQ(logs.lastRank(LogWeb), 7);
}

TEST(MonLogs, UnsetRanks)
{
    MonLogs logs;
    EXPECT_TRUE(logs.hasUnsetRank());
    EXPECT_EQ(logs.firstUnsetRankCategory(), LogAlarm);
    // Doubling steps from one category to the next, since each is a single bit of a mask.
    for (int category = LogAlarm; category <= LogAuth; category <<= 1)
        logs.setLastRank(category, 10);
    // SSL VPN lines are fetched whole: their rank is not looked at.
    EXPECT_FALSE(logs.hasUnsetRank());
    EXPECT_EQ(logs.firstUnsetRankCategory(), 0);
    logs.setLastRank(LogFtp, -1);
    EXPECT_EQ(logs.firstUnsetRankCategory(), LogFtp);
    logs.clearRanks();
    EXPECT_EQ(logs.lastRank(LogAuth), -1);
}

TEST(MonLogs, TakeAllFromMovesEntriesAndCopiesRanks)
{
    MonLogs shown;
    shown.parse(line(1), LogAlarm);
    MonLogs working;
    working.parse(line(2) + "\n" + line(3), LogWeb);
    working.setLastRank(LogAlarm, 1);
    // The entries go to the end of the list, after its own rank 1, and leave the source empty. The
    // rank table is copied and not moved, so the source still knows its last web rank, 3.
    shown.takeAllFrom(working);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(1).rank(), 2);
    EXPECT_EQ(shown.at(2).rank(), 3);
    EXPECT_TRUE(working.isEmpty());
    EXPECT_EQ(shown.lastRank(LogWeb), 3);
    EXPECT_EQ(working.lastRank(LogWeb), 3);
    // Each keeps its own table from then on.
    working.setLastRank(LogWeb, 9);
    EXPECT_EQ(shown.lastRank(LogWeb), 3);
}

namespace {

// Gives default parameters and no connections, which is enough for trimming: the display limit is
// read through the installed directory.
struct Limits : DataSourceDirectory {
    std::optional<Source> sourceOfConnection(int) const override { return std::nullopt; }
    MonitoringParams monitoringParams() const override { return MonitoringParams(); }
};

} // namespace

TEST(MonLogs, TrimKeepsTheNewestUpToTheDisplayLimit)
{
    Limits limits;
    DataSourceDirectory::install(&limits);
    // The counts below rest on this default, so a changed limit shows up here first.
    ASSERT_EQ(DataSourceDirectory::params().memoryLimits.maxDisplayedMonLog, 20000);
    MonLogs logs;
    for (int rank = 0; rank < 20000; ++rank)
        logs.append(MonLog(QStringLiteral("rank=%1").arg(rank), LogAlarm));
    logs.trimToDisplayLimit();
    EXPECT_EQ(logs.size(), 20000);
    // Three entries over the limit push out the three at the front, ranks 0 to 2, which leaves 3
    // as the first and 20002 as the last.
    for (int rank = 20000; rank < 20003; ++rank)
        logs.append(MonLog(QStringLiteral("rank=%1").arg(rank), LogAlarm));
    logs.trimToDisplayLimit();
    ASSERT_EQ(logs.size(), 20000);
    EXPECT_EQ(logs.first().rank(), 3);
    EXPECT_EQ(logs.last().rank(), 20002);
    DataSourceDirectory::install(nullptr);
}

TEST(MonLogs, CountMatching)
{
    MonLogs logs;
    // Oldest first: 150 major alarms, then a minor web line and minor old-form alarms.
    for (int n = 0; n < 150; ++n)
        logs.parse(line(n, "2024-05-01 10:00:00", 1), LogAlarm);
    logs.parse(line(1, "2024-05-01 10:20:00", 4), LogWeb);
    logs.parse(line(2, "2024-05-01 10:20:00", 4), LogOldAlarm);
    logs.parse(line(3, "2024-05-01 10:21:00", 4), LogOldAlarm);
    logs.append(MonLog(QStringLiteral("pri=4"), 0));

    // A null date sets no lower time limit. In the same way priority -1 accepts any priority and
    // maximum -1 lifts the cap.
    const QDateTime never;
    EXPECT_EQ(logs.countMatching(3, never, 1, 100), 101);   // more than the maximum
    EXPECT_EQ(logs.countMatching(3, never, 1, -1), 150);
    // Mask 3 covers both alarm forms, but only the two old-form entries have priority 4. The web
    // line has the priority and not the category.
    EXPECT_EQ(logs.countMatching(3, never, 4, 100), 2);
    EXPECT_EQ(logs.countMatching(3, never, -1, -1), 152);
    EXPECT_EQ(logs.countMatching(LogWeb, never, -1, -1), 1);
    EXPECT_EQ(logs.countMatching(0, never, -1, -1), 1);      // category 0 only under mask 0
    // 150 alarms, 1 web line and 2 old-form alarms; the entry of category 0 has no bit for the
    // mask to match.
    EXPECT_EQ(logs.countMatching(0xFFFF, never, -1, -1), 153);
    // The walk stops at the first counted entry older than since.
    EXPECT_EQ(logs.countMatching(3, utc("2024-05-01T10:10:00"), -1, 100), 2);
    // The old-form alarms are recent enough but have the wrong priority. The first entry with
    // priority 1 is from 10:00, before the 10:10 limit, so the walk ends with nothing counted.
    EXPECT_EQ(logs.countMatching(3, utc("2024-05-01T10:10:00"), 1, 100), 0);
}
