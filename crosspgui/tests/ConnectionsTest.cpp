/*
 * Tests of the connection lists and of the containers that fetch them. The first tests decode
 * answers given as text, and check the tree built from the parent ids, the rates summed up to the
 * top level and the cut to a display limit. The others run against an emulated appliance with
 * command sets 8 and 9: they select a host, rule, interface or queue, wait until the kind is idle,
 * and compare the commands sent and the lists kept. Lists are shared pointers to constant data, so
 * a new answer makes a new list and the old one stays as it was.
 */
#include "crosspgui/kinds/traffic/ClientHostConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientIntfConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientQosConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientRuleConnectionsContainer.h"
#include "crosspgui/kinds/traffic/MonConnections.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include "crosspgui/tests/SystemViewsFixture.h"

#include "crosspgui/common/Formatters.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(MonConnections, RollsTheDescendantsUpToTheTopLevel)
{
    MonConnections list;
    // The text also has a padded line and a blank one: the padding must not spoil the record, and
    // the blank line must not become one. Five records remain, and the limit of 20000 cuts none.
    list.decodeWithLimit("id=1 parentid=0 rcvd=1000 duration=10\n"
                         "id=2 parentid=1 rcvd=500 duration=10\n"
                         "  id=3 parentid=1 rcvd=500 duration=10  \n"
                         "\n"
                         "id=4 parentid=2 rcvd=250 sent=125 duration=10\n"
                         "id=5 sent=900 rcvd=900 duration=0 slotlevel=7\n",
                         20000);
    ASSERT_EQ(list.size(), 5);
    // Connections 1 and 5: a missing parentid counts as 0.
    EXPECT_EQ(list.topLevelCount(), 2);
    EXPECT_EQ(list.childCountOf(1), 2);
    EXPECT_EQ(list.childIdsOf(1), QList<qint32>({2, 3}));
    // The first argument is the position among the children and the second the parent's id.
    // Positions past the end or below zero give -1.
    EXPECT_EQ(list.childId(1, 1), 3);
    EXPECT_EQ(list.childId(2, 1), -1);
    EXPECT_EQ(list.childId(-1, 1), -1);
    EXPECT_EQ(list.parentOf(4), 2);
    // The position counts within the parent: connection 4 is the sole child of 2, so it is at 0
    // although it stands further down in the list.
    EXPECT_EQ(list.positionInParent(4), 0);
    EXPECT_EQ(list.rowOf(99), -1);
    // 800 of its own, 400 + 400 of its children, 200 of the grandchild.
    EXPECT_EQ(list.byId(1)->receivedRate, 1800);
    // The division comes first and drops the rest: 125 / 10 is 12, and 12 * 8 is 96. Multiplying
    // first would give 100.
    EXPECT_EQ(list.byId(1)->sentRate, 96);   // 125 / 10, then times 8
    // The text is made from the summed rates, 1800 received and 96 sent, and not from the
    // connection's own 800.
    EXPECT_EQ(list.byId(1)->totalRateText, QStringLiteral("%1/s").arg(formatBits(1896)));
    EXPECT_EQ(list.byId(2)->receivedRate, 400);   // a child keeps its own
    // No duration: no rate and no text, whatever went through.
    EXPECT_EQ(list.byId(5)->totalRate(), 0);
    EXPECT_TRUE(list.byId(5)->totalRateText.isEmpty());
    // The answer said slotlevel=7, which is turned into -1.
    EXPECT_EQ(list.byId(5)->slotLevel, -1);
}

TEST(MonConnections, CountsPastTwoGigabytesStayExact)
{
    // The counters pass the 32-bit range and the rates even more so: 3000000000 / 2 * 8 is
    // 12000000000, and 8589934592 / 2 * 8 is 34359738368.
    const MonConnection record("id=1 sent=3000000000 rcvd=8589934592 duration=2");
    EXPECT_EQ(record.sent, 3000000000LL);
    EXPECT_EQ(record.received, 8589934592LL);
    EXPECT_EQ(record.sentRate, 12000000000LL);
    EXPECT_EQ(record.receivedRate, 34359738368LL);
}

TEST(MonConnections, TheDisplayLimitKeepsTheBusiest)
{
    MonConnections list;
    // With a duration of 1 a rate is 8 times the bytes: 800, 4000, 400, 2400 and 80 for
    // connections 1 to 5, and 8000 for 6, which is added to its parent 3.
    list.decodeWithLimit("id=1 rcvd=100 duration=1\n"
                         "id=2 rcvd=500 duration=1\n"
                         "id=3 rcvd=50 duration=1\n"
                         "id=4 rcvd=300 duration=1\n"
                         "id=5 rcvd=10 duration=1\n"
                         "id=6 parentid=3 rcvd=1000 duration=1\n",
                         3);
    ASSERT_EQ(list.size(), 3);
    // Connection 3 carries its child's rate; both stay, by decreasing total.
    EXPECT_EQ(list.at(0).id, 3);
    // 400 of its own and 8000 of connection 6. The sums must be made before the cut, or connection
    // 3 would be dropped and its busy child would lose its parent.
    EXPECT_EQ(list.at(0).totalRate(), 8400);
    EXPECT_EQ(list.at(1).id, 6);
    // Third with 4000, ahead of connection 4 with 2400, which is the first to fall outside the
    // limit of 3.
    EXPECT_EQ(list.at(2).id, 2);
    EXPECT_EQ(list.topLevelCount(), 2);
    EXPECT_EQ(list.childCountOf(3), 1);
    // A connection that was cut off is unknown to the list, like an id that never came.
    EXPECT_EQ(list.rowOf(4), -1);
}

// Id 0 is the top level's own parent id; parents may name each other.
TEST(MonConnections, LoopsAndIdZeroEndAtTheTopLevel)
{
    struct Case {
        const char* name;
        const char* answer;
        int topLevel;
    };
    // In the loop of two, one member is lifted to the top level and the other stays below it, so
    // with connection 1 the count is 2. In the last case the connection whose parent 9 is absent
    // is not counted as top level, which leaves 1.
    const Case cases[] = {
        {"a line without id", "rcvd=80 duration=1\nid=1 rcvd=8 duration=1", 2},
        {"its own parent", "id=7 parentid=7 rcvd=80 duration=1\nid=1", 2},
        {"a loop of two beside a top-level one",
         "id=1 rcvd=8 duration=1\nid=2 parentid=3 rcvd=8 duration=1\nid=3 parentid=2 rcvd=8 duration=1", 2},
        {"a loop through a repeated top-level id",
         "id=1 parentid=0\nid=2 parentid=1 rcvd=8 duration=1\nid=1 parentid=2", 1},
        {"a parent that is not in the answer", "id=1\nid=2 parentid=9", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonConnections list;
        list.decodeWithLimit(c.answer, 20000);
        EXPECT_EQ(list.topLevelCount(), c.topLevel);
        // Walking the tree from the top ends, each connection seen once.
        QSet<qint32> seen;
        // Asking for the children of 0 gives the top-level ids, where the walk starts.
        QList<qint32> pending = list.childIdsOf(0);
        while (!pending.isEmpty()) {
            const qint32 id = pending.takeFirst();
            ASSERT_FALSE(seen.contains(id)) << id;
            seen.insert(id);
            // The ids are cut to the child count because of id 0. Its id list is the top level,
            // which holds 0 itself, while its count is 0; without the cut the walk would meet 0
            // again.
            pending.append(list.childIdsOf(id).mid(0, list.childCountOf(id)));
            for (qint32 child : list.childIdsOf(id).mid(0, list.childCountOf(id)))
                EXPECT_EQ(list.parentOf(child), id);
        }
        // This also holds for a record lifted out of a loop: its parent is then 0, not the
        // parentid that was sent.
        for (qint32 top : list.childIdsOf(0))
            EXPECT_EQ(list.parentOf(top), 0);
    }
    MonConnections zero;
    zero.decodeWithLimit("rcvd=80 duration=1\nid=1 rcvd=8 duration=1", 20000);
    EXPECT_EQ(zero.childCountOf(0), 0);   // shown flat
    // 80 / 1 * 8 is 640. The 64 of connection 1 is not added, although that connection's parent id
    // is 0 as well.
    EXPECT_EQ(zero.byId(0)->receivedRate, 640);
}

namespace {

// An appliance with the traffic views' kinds, as both a version 8 and a
// version 9 appliance.
class ConnectionContainersTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        // Set before the first selection, so that the answers are built from 200 connections.
        scenario().traffic().setConnectionCount(200);
    }
    void installKinds() override { TrafficViews::installTemplates(); }
    template <typename Container>
    Container* connections(int row) const
    {
        return kind<Container>(row);
    }
    static bool settled(ClientDataTemplate* kind)
    {
        // An answer is decoded after it has arrived, so a kind that is no longer busy may still
        // lack its new list. Both flags are awaited, for up to 20 seconds.
        return QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    // Every connection of the list passes the test.
    template <typename Test>
    static bool all(const std::shared_ptr<const MonConnections>& list, Test test)
    {
        // A missing or empty list fails, as all_of is true for an empty range and the test would
        // then pass without having seen a connection.
        return list && !list->isEmpty() && std::all_of(list->cbegin(), list->cend(), test);
    }
};

} // namespace

TEST_P(ConnectionContainersTest, EachSelectionSendsTheFormOfTheCommandSet)
{
    // Command set 9 can filter by rule, interface and queue. Before it there is a host form alone,
    // written without "host=".
    const bool filtered = GetParam() >= 9;
    auto* host = connections<ClientHostConnectionsContainer>(TrafficViews::HostConnectionsRow);
    auto* rule = connections<ClientRuleConnectionsContainer>(TrafficViews::RuleConnectionsRow);
    auto* incoming = connections<ClientIntfConnectionsContainer>(TrafficViews::IncomingConnectionsRow);
    auto* outgoing = connections<ClientIntfConnectionsContainer>(TrafficViews::OutgoingConnectionsRow);
    auto* queue = connections<ClientQosConnectionsContainer>(TrafficViews::QosConnectionsRow);
    ASSERT_TRUE(host && rule && incoming && outgoing && queue);
    // Both directions use the same class, so the kind number is what tells the two objects apart.
    EXPECT_EQ(incoming->kind(), 7);
    EXPECT_EQ(outgoing->kind(), 8);

    const std::string address = appliance::MonitorHosts::address(2);
    // Of "dmz1,eth2" the commands below carry just the part before the comma.
    MonInterface dmz(QStringLiteral("name=dmz1,eth2"));
    MonQid web(QStringLiteral("qid=web"));
    struct Case {
        const char* name;
        std::function<bool()> select;
        ClientDataTemplate* container;
        std::string command;   // empty: none sent
    };
    // The selections are wrapped in lambdas so that nothing is sent while the table is built; each
    // runs in the loop, after the spy and the mark are in place.
    const Case cases[] = {
        {"host", [&] { return host->setHost(QString::fromStdString(address)); }, host,
         filtered ? "monitor connection host=\"" + address + "\"" : "monitor connection " + address},
        {"rule", [&] { return rule->setRule(2, "3"); }, rule, filtered ? "monitor connection slotlevel=2 ruleid=3" : ""},
        {"incoming", [&] { return incoming->setInterface(dmz); }, incoming,
         filtered ? "monitor connection srcifname=\"dmz1\"" : ""},
        {"outgoing", [&] { return outgoing->setInterface(dmz); }, outgoing,
         filtered ? "monitor connection dstifname=\"dmz1\"" : ""},
        {"queue", [&] { return queue->setQid(web); }, queue, filtered ? "monitor connection qidname=\"web\"" : ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spy is created before the selection, because a selection without a command may
        // announce its result before the call returns.
        QSignalSpy changed(c.container, &ClientDataTemplate::dataChanged);
        const size_t before = mark();
        ASSERT_TRUE(c.select());
        ASSERT_TRUE(settled(c.container));
        const std::vector<std::string> sent = commandsSince(before);
        // A selection the command set cannot express still succeeds and still signals once, with
        // false, so that whoever waits for it is told. An answer that came signals with true.
        if (c.command.empty()) {
            EXPECT_TRUE(sent.empty());
            ASSERT_EQ(changed.size(), 1);
            EXPECT_FALSE(changed.at(0).at(0).toBool());
        } else {
            // The whole list of commands is compared, so an extra command fails as well as a wrong
            // one.
            EXPECT_EQ(sent, std::vector<std::string>({c.command}));
            ASSERT_EQ(changed.size(), 1);
            EXPECT_TRUE(changed.at(0).at(0).toBool());
        }
    }
    const QString hostText = QString::fromStdString(address);
    EXPECT_TRUE(all(host->connectionsOf(hostText), [&](const MonConnection& c) { return c.src == hostText; }));
    if (!filtered) {
        // The selection was accepted before command set 9 too, but it left no list behind.
        EXPECT_FALSE(rule->connectionsOf(2, "3"));
        return;
    }
    EXPECT_TRUE(all(rule->connectionsOf(2, "3"),
                    [](const MonConnection& c) { return c.slotLevel == 2 && c.ruleId == 3; }));
    EXPECT_TRUE(all(incoming->connectionsOf(dmz), [](const MonConnection& c) { return c.sourceInterface == "dmz1"; }));
    EXPECT_TRUE(queue->connectionsOf(web) && !queue->connectionsOf(web)->isEmpty());
    // The two directions keep lists of their own for one interface.
    EXPECT_TRUE(all(outgoing->connectionsOf(dmz),
                    [](const MonConnection& c) { return c.destinationInterface == "dmz1"; }));
}

TEST_P(ConnectionContainersTest, KeepsTheListsOfTheLastSelections)
{
    auto* host = connections<ClientHostConnectionsContainer>(TrafficViews::HostConnectionsRow);
    ASSERT_TRUE(host);
    const QString first = QString::fromStdString(appliance::MonitorHosts::address(1));
    const QString second = QString::fromStdString(appliance::MonitorHosts::address(4));
    // A look-up of what was never fetched adds nothing.
    EXPECT_FALSE(host->connectionsOf(first));
    EXPECT_FALSE(host->connectionsOf(QStringLiteral("not an address")));

    // The second selection comes while the first is on its way: each answer
    // is kept under the host it was asked for.
    ASSERT_TRUE(host->setHost(first));
    ASSERT_TRUE(host->setHost(second));
    // Waiting for the second list comes first: settled() alone would end at the first idle moment,
    // which could fall between the two answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->connectionsOf(second) != nullptr; }, 20000));
    ASSERT_TRUE(settled(host));
    EXPECT_TRUE(all(host->connectionsOf(first), [&](const MonConnection& c) { return c.src == first; }));
    EXPECT_TRUE(all(host->connectionsOf(second), [&](const MonConnection& c) { return c.src == second; }));

    // Going back shows the kept list at once; the new answer replaces it.
    const std::shared_ptr<const MonConnections> kept = host->connectionsOf(first);
    // The variable kept still owns the old list. It therefore stays alive after being replaced,
    // and its address cannot be reused by the new list, which makes the pointer comparisons below
    // reliable.
    ASSERT_TRUE(host->setHost(first));
    EXPECT_EQ(host->connectionsOf(first), kept);
    ASSERT_TRUE(settled(host));
    EXPECT_NE(host->connectionsOf(first), kept);
    EXPECT_EQ(kept->size(), host->connectionsOf(first)->size());   // the list shown is never changed

    // Only the last few selections are kept.
    for (int i = 0; i < ClientConnectionsContainer::CachedLists; ++i) {
        // As many new hosts as there are places push out the two earlier ones. Host 20, the oldest
        // of the new ones, must just still be there.
        ASSERT_TRUE(host->setHost(QString::fromStdString(appliance::MonitorHosts::address(20 + i))));
        ASSERT_TRUE(settled(host));
    }
    EXPECT_FALSE(host->connectionsOf(first));
    EXPECT_TRUE(host->connectionsOf(QString::fromStdString(appliance::MonitorHosts::address(20))));

    // A refused answer keeps the list; a disconnection forgets them all.
    scenario().refuse(("monitor connection " + std::string(GetParam() >= 9 ? "host=\"10.0.0.20\"" : "10.0.0.20")),
                      true);
    // Pointers are compared, not contents: an equal list that was fetched again would fail. The
    // refused command must match the form of the command set exactly, hence the two spellings
    // above.
    const std::shared_ptr<const MonConnections> before =
        host->connectionsOf(QString::fromStdString(appliance::MonitorHosts::address(20)));
    ASSERT_TRUE(host->setHost(QString::fromStdString(appliance::MonitorHosts::address(20))));
    ASSERT_TRUE(settled(host));
    EXPECT_EQ(host->connectionsOf(QString::fromStdString(appliance::MonitorHosts::address(20))), before);
    container->resetAll();
    EXPECT_FALSE(host->connectionsOf(QString::fromStdString(appliance::MonitorHosts::address(20))));
}

TEST_P(ConnectionContainersTest, ARuleLevelKeepsTheLastRuleFetched)
{
    // The skip leaves the test body, so nothing below runs with command set 8, where a rule
    // selection sends no command.
    if (GetParam() < 9)
        GTEST_SKIP() << "no rule connections before command set 9";
    auto* rule = connections<ClientRuleConnectionsContainer>(TrafficViews::RuleConnectionsRow);
    ASSERT_TRUE(rule->setRule(2, "3"));
    ASSERT_TRUE(settled(rule));
    ASSERT_TRUE(rule->setRule(1, "2"));
    ASSERT_TRUE(settled(rule));
    ASSERT_TRUE(rule->setRule(2, "4"));
    ASSERT_TRUE(settled(rule));
    // A level has one place: rule 4 of level 2 replaced rule 3 there, while rule 2 of level 1 was
    // left alone.
    EXPECT_FALSE(rule->connectionsOf(2, "3"));
    EXPECT_TRUE(rule->connectionsOf(2, "4"));
    EXPECT_TRUE(rule->connectionsOf(1, "2"));
    // A level of -1 or an empty rule means no selection, and the look-up gives no list.
    EXPECT_FALSE(rule->connectionsOf(-1, "2"));
    EXPECT_FALSE(rule->connectionsOf(1, ""));
}

TEST_P(ConnectionContainersTest, NoListsWithoutTheirMemory)
{
    // Set before the selection: with a limit of 0 the request is turned down with false and no
    // command goes out.
    sources->params.memoryLimits.maxDisplayedMonConn = 0;
    auto* host = connections<ClientHostConnectionsContainer>(TrafficViews::HostConnectionsRow);
    const size_t before = mark();
    EXPECT_FALSE(host->setHost(QStringLiteral("10.0.0.1")));
    EXPECT_TRUE(commandsSince(before).empty());
}

// Each container test runs once per command set, and GetParam() tells it which one.
INSTANTIATE_TEST_SUITE_P(CommandSets, ConnectionContainersTest, ::testing::Values(8, 9));
