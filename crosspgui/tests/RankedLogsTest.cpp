/*
 * Tests the VPN and system logs, whose lines carry ranks, from decoding a line through the lists
 * and containers to the table models and sorting proxies. Up to command set 7 a refresh asks for
 * the last lines and replaces the list; from 8 on it asks for what follows the last rank held and
 * appends it. The scenario's logs grow as they are read, so the expected ranks depend on the
 * number and order of refreshes in a test.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/ClientSystemLogContainer.h"
#include "crosspgui/kinds/system/ClientVpnLogContainer.h"
#include "crosspgui/systemviews/SystemLogModel.h"
#include "crosspgui/systemviews/VpnLogModel.h"
#include "crosspgui/tests/DecodeInThread.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"
#include "tests/appliance/MonitorRankedLogs.h"

#include <QColor>
#include <QIcon>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

constexpr int ColumnKeyRole = Qt::UserRole + 1;

// Serves both kinds of log, as it needs only lines with a rank. The order is kept as found, so
// comparing the result also checks the sorting.
QList<int> ranksOf(const auto& lines)
{
    QList<int> ranks;
    for (const auto& line : lines)
        ranks.append(line.rank);
    return ranks;
}

// Both ends are included: range(35, 39) gives five ranks. A last below the first gives an empty
// list.
QList<int> range(int first, int last)
{
    QList<int> all;
    for (int rank = first; rank <= last; ++rank)
        all.append(rank);
    return all;
}

} // namespace

TEST(MonVpnLog, ReadsItsLine)
{
    const MonVpnLog log(QString::fromStdString(appliance::MonitorRankedLogs::lineOf("vpn", 7)));
    EXPECT_EQ(log.time, QDateTime(QDate(2026, 1, 1), QTime(0, 7)));
    EXPECT_EQ(log.errorLevel, 1);
    EXPECT_EQ(log.phase, 2);
    EXPECT_EQ(log.src, "192.0.2.7");
    EXPECT_EQ(log.srcName, "peer0");
    EXPECT_EQ(log.message, "tunnel 7 established");
    EXPECT_EQ(log.peerIdentity, "peer@example.test");
    EXPECT_EQ(log.spiIn, "0x1007");
    EXPECT_EQ(log.responderCookie, "cd7");
    EXPECT_EQ(log.localNetwork, "10.0.0.0/24");
    EXPECT_EQ(log.remoteNetwork, "10.1.0.0/24");
    EXPECT_EQ(log.rank, 7);
    EXPECT_FALSE(log.dateChanged);

    const MonVpnLog bare("msg=x");
    // -1 stands for a line without a rank, and likewise for the last rank of a list that holds
    // none.
    EXPECT_EQ(bare.rank, -1);
    EXPECT_FALSE(bare.time.isValid());
    EXPECT_TRUE(MonVpnLog("datechange=1 time=\"2026-01-01T00:00:00\"").dateChanged);
}

TEST(MonSystemLog, ReadsItsLine)
{
    const MonSystemLog log("id=firewall time=\"2026-01-01T10:00:00\" service=sshd msg=\"event 3\"");
    EXPECT_EQ(log.id, "firewall");
    EXPECT_EQ(log.time, QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
    EXPECT_EQ(log.service, "sshd");
    EXPECT_EQ(log.message, "event 3");
    EXPECT_EQ(log.rank, -1);
    EXPECT_FALSE(log.dateChanged);
}

TEST(MonRankedLogs, DecodesSortsAndRanks)
{
    struct Case {
        int commandVersion;
        int rankFloor;
        const char* text;
        QList<int> ranks;   // in time order
        int lastRank;
    };
    // The first and fourth answers give the later line first, so their ranks show the sorting by
    // time; the blank line in the fourth is skipped. In the last one, floor 9 drops rank 4 but
    // keeps the line without a rank, which leaves lastRank at -1.
    const Case cases[] = {
        // Up to 7 the first line is the answer's header.
        {7, -1, "File=vpn\ntime=\"2026-01-01T00:02:00\" rank=2\ntime=\"2026-01-01T00:01:00\" rank=1\n", {1, 2}, 2},
        {7, -1, "File=vpn\n", {}, -1},
        {7, -1, "", {}, -1},
        {8, -1, "time=\"2026-01-01T00:02:00\" rank=5\n\ntime=\"2026-01-01T00:01:00\" rank=4\n", {4, 5}, 5},
        // Lines at or below the floor are dropped: the appliance may repeat the asked one.
        {8, 4, "time=\"2026-01-01T00:01:00\" rank=4\ntime=\"2026-01-01T00:02:00\" rank=5\n", {5}, 5},
        {8, 9, "time=\"2026-01-01T00:01:00\" rank=4\ntime=\"2026-01-01T00:02:00\" msg=x\n", {-1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MonVpnLogs logs(c.commandVersion);
        logs.setRankFloor(c.rankFloor);
        ASSERT_TRUE(decodeInThread(logs, c.text, 0));
        EXPECT_EQ(ranksOf(logs), c.ranks);
        EXPECT_EQ(logs.lastRank, c.lastRank);
    }
}

namespace {

class RankedLogsTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        // The log containers rely on other kinds: the services tell of a restarted log daemon and
        // the log space tells whether logs are kept. These are fed before a test begins.
        ASSERT_TRUE(fed({1, SystemViews::FwRow, SystemViews::ServicesRow, SystemViews::LogSpaceRow}));
        vpn = kind<ClientVpnLogContainer>(SystemViews::VpnLogRow);
        system = kind<ClientSystemLogContainer>(SystemViews::SystemLogRow);
        ASSERT_TRUE(vpn && system);
    }
    appliance::MonitorRankedLogs& logs() const { return scenario().rankedLogs(); }
    // The test parameter is the command set; 7 is the last that replaces the list.
    bool ranked() const { return GetParam() > 7; }

    ClientVpnLogContainer* vpn = nullptr;
    ClientSystemLogContainer* system = nullptr;
};

} // namespace

TEST_P(RankedLogsTest, OlderCommandSetsReplaceTheListByTheLastLines)
{
    if (ranked())
        GTEST_SKIP() << "command sets up to 7 only";
    for (const auto& [kindOf, name] : {std::pair<ClientDataTemplate*, const char*>{vpn, "vpn"}, {system, "system"}}) {
        SCOPED_TRACE(name);
        const size_t before = mark();
        ASSERT_TRUE(refreshed(kindOf));
        ASSERT_TRUE(refreshed(kindOf));
        // Two refreshes send the same text twice, which shows that no rank is remembered between
        // them.
        EXPECT_EQ(commandsSince(before),
                  std::vector<std::string>(2, std::string("log downlimit name=") + name + " number=500"));
    }
    EXPECT_EQ(ranksOf(vpn->vpnLogs()), range(1, 36));
    EXPECT_EQ(ranksOf(system->systemLogs()), range(1, 36));

    // Fewer lines asked: the list is replaced, not added to.
    sources->params.memoryLimits.maxLogLineNumber = 5;
    ASSERT_TRUE(refreshed(vpn));
    // The third refresh finds 39 lines, three more than the second, and the last five of them
    // start at 39 - 5 + 1 = 35.
    EXPECT_EQ(ranksOf(vpn->vpnLogs()), range(35, 39));

    // Without a log disk nothing is asked and the list stays.
    scenario().logs().setLogsKept(false);
    // The client learns that no logs are kept by refreshing the log space. The mark comes after
    // it, so that its command is not counted.
    ASSERT_TRUE(refreshed(kind<ClientDataTemplate>(SystemViews::LogSpaceRow)));
    const size_t before = mark();
    QSignalSpy changed(vpn, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(vpn));
    EXPECT_TRUE(commandsSince(before).empty());
    EXPECT_EQ(vpn->vpnLogs().size(), 5);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_P(RankedLogsTest, NewerCommandSetsAppendFromTheLastRank)
{
    if (!ranked())
        GTEST_SKIP() << "command sets from 8 only";
    for (bool repeats : {false, true}) {
        SCOPED_TRACE(repeats);
        logs().setRepeatsAskedRank(repeats);
        // A restart of the log daemon (its uptime seen going down) starts
        // both lists afresh.
        ASSERT_TRUE(refreshed(kind<ClientDataTemplate>(SystemViews::ServicesRow)));
        ASSERT_TRUE(refreshed(vpn));
        ASSERT_TRUE(refreshed(system));
        scenario().restartLogDaemon();
        ASSERT_TRUE(refreshed(kind<ClientDataTemplate>(SystemViews::ServicesRow)));
        logs().setLastRank("vpn", 25000);
        logs().setLastRank("system", 300);

        size_t before = mark();
        ASSERT_TRUE(refreshed(vpn));
        ASSERT_TRUE(refreshed(system));
        // An emptied list first asks for the last rank, then starts as far back as the display
        // limit of 20000 allows, but not below 0: 25000 - 20000 = 5000, while 300 gives 0. The
        // answer begins after the rank asked.
        EXPECT_EQ(commandsSince(before),
                  std::vector<std::string>({"monitor log vpn lastid", "monitor log vpn 5000", "monitor log system lastid",
                                            "monitor log system 0"}));
        const int block = appliance::MonitorRankedLogs::MaxBlock;
        // A repeated line 5000 is dropped, and takes a place in the block.
        const int lastVpn = 5000 + block - (repeats ? 1 : 0);
        EXPECT_EQ(ranksOf(vpn->vpnLogs()), range(5001, lastVpn));
        EXPECT_EQ(vpn->vpnLogs().lastRank, lastVpn);
        EXPECT_EQ(ranksOf(system->systemLogs()), range(1, block));

        // The next block follows, never repeating the last line held.
        before = mark();
        ASSERT_TRUE(refreshed(system));
        // A list that holds lines asks on from its last rank at once, without lastid.
        EXPECT_EQ(commandsSince(before), std::vector<std::string>({"monitor log system " + std::to_string(block)}));
        // The log stood at 300 and gains three lines with each answer: 303 after the first, 306
        // after this one.
        EXPECT_EQ(ranksOf(system->systemLogs()), range(1, 303 + 3));

        // A lower display limit shortens the list at the next refresh.
        sources->params.memoryLimits.maxDisplayedMonLog = 50;
        ASSERT_TRUE(refreshed(system));
        // One more refresh brings the log to 309, of which the newest 50 lines stay: 260 to 309.
        EXPECT_EQ(ranksOf(system->systemLogs()), range(309 - 49, 309));
        // Put back for the second round, whose VPN request from 5000 depends on this limit.
        sources->params.memoryLimits.maxDisplayedMonLog = 20000;
    }
}

TEST_P(RankedLogsTest, ARefusedAnswerKeepsTheList)
{
    ASSERT_TRUE(refreshed(vpn));
    const QList<int> held = ranksOf(vpn->vpnLogs());
    // An empty list would stay the same without proving anything.
    ASSERT_FALSE(held.isEmpty());
    // Refuses the very command that the next refresh sends: the one from the last rank held, or
    // the fixed request for the last lines.
    scenario().refuse(ranked() ? "monitor log vpn " + std::to_string(vpn->vpnLogs().lastRank)
                               : std::string("log downlimit name=vpn number=500"),
                      true);
    QSignalSpy changed(vpn, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(vpn));
    EXPECT_EQ(ranksOf(vpn->vpnLogs()), held);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

TEST_P(RankedLogsTest, VpnLogTable)
{
    VpnLogModel model;
    ModelCheck check(&model);
    model.setClientId(client());
    ASSERT_TRUE(refreshed(vpn));
    ASSERT_EQ(model.rowCount(), vpn->vpnLogs().size());
    ASSERT_EQ(model.columnCount(), 15);
    const char* const keys[] = {"Date", "Error level", "Phase", "Source", "Source address", "Destination",
                                "Destination address", "Message", "Peer identity", "In SPI", "Out SPI",
                                "Cookie (in/out)", "Side", "Remote network", "Local network"};
    for (int column = 0; column < 15; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), keys[column]);
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, ColumnKeyRole).toString(), keys[column]);
    }
    EXPECT_EQ(model.headerData(-1, Qt::Horizontal), QVariant(QString()));
    EXPECT_EQ(vpnLogDefaultHiddenColumns(), QStringList({"Source address", "Destination address"}));

    int plain = -1;
    int dateChange = -1;
    for (int row = 0; row < model.rowCount(); ++row) {
        const int rank = vpn->vpnLogs().at(row).rank;
        // The rows are picked by rank because the scenario derives its lines from it: multiples of
        // 5 are date changes, and a remainder of 1 by 3 gives error level 1, the "Warning" below.
        // Rank 7 is a plain row; rank 10 also leaves 1 but is a date change.
        if (rank % 5 != 0 && rank % 3 == 1)
            plain = row;
        if (rank % 5 == 0)
            dateChange = row;
    }
    ASSERT_GE(plain, 0);
    ASSERT_GE(dateChange, 0);
    const MonVpnLog& log = vpn->vpnLogs().at(plain);
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) { return model.index(row, column).data(role); };
    EXPECT_EQ(cell(plain, 0).toString(), formatDate(log.time));
    EXPECT_EQ(cell(plain, 1).toString(), "Warning");
    EXPECT_FALSE(cell(plain, 1, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(cell(plain, 3).toString(), log.srcName);
    EXPECT_EQ(cell(plain, 4).toString(), log.src);
    EXPECT_EQ(cell(plain, 5).toString(), "198.51.100.1");   // no name: the address
    EXPECT_EQ(cell(plain, 11).toString(), log.initiatorCookie + "/" + log.responderCookie);
    EXPECT_FALSE(cell(plain, 0, Qt::BackgroundRole).isValid());

    // A date change keeps its time but shows a fixed message, no source and a yellow background.
    EXPECT_EQ(cell(dateChange, 7).toString(), "Firewall date changed");
    EXPECT_EQ(cell(dateChange, 3).toString(), "");
    EXPECT_EQ(cell(dateChange, 0).toString(), formatDate(vpn->vpnLogs().at(dateChange).time));
    EXPECT_EQ(cell(dateChange, 5, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(model.index(model.rowCount(), 0).data(), QVariant());
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

TEST_P(RankedLogsTest, ProxiesSortByTimeAndAlternateTheDateChangeShades)
{
    ASSERT_TRUE(refreshed(vpn));
    ASSERT_TRUE(refreshed(system));
    VpnLogModel vpnModel;
    SystemLogModel systemModel;
    vpnModel.setClientId(client());
    systemModel.setClientId(client());
    VpnLogSortModel vpnProxy;
    SystemLogSortModel systemProxy;
    vpnProxy.setSourceModel(&vpnModel);
    systemProxy.setSourceModel(&systemModel);
    const auto check = [](QSortFilterProxyModel& proxy, const auto& lines) {
        proxy.sort(0, Qt::DescendingOrder);
        bool shadesSeen[2] = {false, false};
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const auto& line = lines.at(proxy.mapToSource(proxy.index(row, 0)).row());
            if (row > 0) {
                const auto& above = lines.at(proxy.mapToSource(proxy.index(row - 1, 0)).row());
                // Newest first: a line may share the time of the one above it but not be later.
                EXPECT_LE(line.time, above.time);
            }
            const QVariant shade = proxy.index(row, 1).data(Qt::BackgroundRole);
            if (!line.dateChanged) {
                EXPECT_FALSE(shade.isValid());
                continue;
            }
            // The shade goes by the row as sorted, not by the source row: odd rows get the paler
            // yellow and even rows the stronger one.
            EXPECT_EQ(shade.value<QColor>(), row % 2 ? QColor(255, 255, 159) : QColor(255, 255, 79));
            shadesSeen[row % 2] = true;
        }
        // Both must occur, or date changes that all fall on rows of one parity would prove no
        // alternation.
        EXPECT_TRUE(shadesSeen[0] && shadesSeen[1]);
    };
    check(vpnProxy, vpn->vpnLogs());
    check(systemProxy, system->systemLogs());

    // The system table: a date change shows no service.
    for (int row = 0; row < systemModel.rowCount(); ++row) {
        const MonSystemLog& line = system->systemLogs().at(row);
        EXPECT_EQ(systemModel.index(row, 1).data().toString(), line.dateChanged ? QString() : line.service);
        EXPECT_EQ(systemModel.index(row, 2).data().toString(),
                  line.dateChanged ? QString("Firewall date changed") : line.message);
    }
    EXPECT_EQ(systemModel.headerData(1, Qt::Horizontal, ColumnKeyRole).toString(), "Service");
}

// The two sets lie on either side of the limit in ranked(), so both ways of refreshing are run and
// the tests meant for one way skip the other.
INSTANTIATE_TEST_SUITE_P(CommandSets, RankedLogsTest, ::testing::Values(7, 9));
