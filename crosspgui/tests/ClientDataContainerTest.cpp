/*
 * Runs the containers and templates that fetch monitoring data against emulated appliances, with
 * fake data kinds in place of those of the views. A refresh sends a query and remembers its
 * ticket; the matching answer either ends the refresh at once or goes through the decoder thread,
 * whose result ends it back in the user-interface thread. The fixture switches the manager's own
 * activity off, so refreshes start only when a test asks. Factories are set before a login and
 * removed afterwards. Tests without the fixture register a client themselves and run the teardown
 * steps at their end.
 */
#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/tests/DataFramework.h"
#include "crosspgui/tests/EmulatedAppliances.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSignalSpy>

#include <QSet>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

// The answer lines of a fake data kind, decoded in the decoder thread.
struct FakeRecords : ThreadDecoderObject {
    QStringList lines;
    bool failing = false;
    // Written in the decoder thread and read by the test after the refresh has ended; null means
    // that decode() never ran.
    QThread* decodedIn = nullptr;
    void decode(int) override
    {
        // Noted before the throw, so that a failed decoding leaves its thread behind as well.
        decodedIn = QThread::currentThread();
        if (failing)
            throw std::runtime_error("unreadable record line");
        // Empty parts are skipped, so a line break at the end of the text does not count as a
        // record.
        lines = text().split('\n', Qt::SkipEmptyParts);
    }
};

// Stands in for the data kinds of the views: sends one catalogue query and
// keeps its answer, parsed at once or decoded in the decoder thread.
class FakeTemplate : public ClientDataTemplate
{
public:
    // AtOnce ends the refresh in the answer handler. The other two queue the records, and
    // FailingInDecoder makes decode() throw there.
    enum Decoding { AtOnce, InDecoder, FailingInDecoder };

    FakeTemplate(const ClientId& client, int kind, int mode, std::function<quint32(MonitorCmdMgr&)> query,
                 Decoding decoding = AtOnce)
        : ClientDataTemplate(client, kind, mode)
        , query(std::move(query))
        , decoding(decoding)
    {
        records.failing = decoding == FailingInDecoder;
        // Each template has its own command manager, so it must listen to that one; the ticket
        // check in the handler then sorts out the answers.
        connect(&manager, &CommandManager::commandResponse, this, &FakeTemplate::commandResponse);
    }

    bool isReady() const override { return true; }
    // Long enough that a template does not fall due twice within a test. A second start therefore
    // needs a reset or a forced refresh.
    int period() const override { return 3600; }
    void objectDecoded(ThreadDecoderObject* object, int id) override
    {
        // A result may arrive after the refresh it belongs to has ended, for instance through a
        // reset. Its id then no longer fits, and it must not end a newer refresh.
        if (object != &records || id != decodingId())
            return;
        deliveredIn = QThread::currentThread();
        endRefresh(0, true, QString());
    }

    FakeRecords records;
    QThread* deliveredIn = nullptr;

protected:
    void refresh() override
    {
        // Set at every refresh, because a new login brings another connection id. It has to come
        // before the query, which is sent through this manager.
        manager.setConnId(connectionId());
        // The ticket that the query returns is what takeAnswer() later compares with the answer's.
        sentQuery(query(manager));
    }

private:
    void commandResponse(const TavrikResponse& response, quint32 answered)
    {
        // False means that the answer belongs to another query or reports a failure. In the second
        // case takeAnswer() has already ended the refresh, so nothing is left to do here.
        if (!takeAnswer(response, answered))
            return;
        // Without decoding the refresh ends here. Otherwise it stays busy until objectDecoded()
        // gets the records back.
        if (decoding == AtOnce)
            endRefresh(0, true, QString());
        else
            queueForDecoding(&records, response.text());
    }

    // Sends the query and reports its answer; the query function gets it by reference.
    MonitorCmdMgr manager;
    std::function<quint32(MonitorCmdMgr&)> query;
    Decoding decoding;
};

template <typename Query>
ClientDataContainer::TemplateFactory fake(int kind, int mode, Query query, FakeTemplate::Decoding decoding = FakeTemplate::AtOnce)
{
    // Captures by value, because the factory is called long after fake() has returned.
    return [=](const ClientId& client) { return new FakeTemplate(client, kind, mode, query, decoding); };
}

// Rows of the table of data kinds that the tests fill with fakes.
constexpr int FwRow = 2, StatsRow = 3, HostsRow = 4, HostConnectionsRow = 8, UsersRow = 13;
// TearDown() clears just these rows, so a row that a test fills must be listed here or its fake
// stays for the next test. Rows are not kinds: the tests put kind 12 into row 13 and kind 0 into
// row 2.
const int fakeRows[] = {FwRow, StatsRow, HostsRow, HostConnectionsRow, UsersRow};

// Holds the emulated appliances and records, for each container, which kinds started and how often
// its data was announced as fed.
class ClientDataContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sources = std::make_unique<FakeDataSources>();
        manager()->setActive(false);   // the test ticks
        // The watcher is the context object of both connections, so they end with the fixture
        // although the manager lives on.
        QObject::connect(manager(), &ClientDataManager::dataChanging, &watcher,
                         [this](const ClientDataContainer* c, const ClientDataTemplate* t) {
                             starts[c].append(t->kind());
                         });
        // The signal is overloaded; this picks the one that speaks for a whole container, not for
        // a single template.
        QObject::connect(manager(), qOverload<const ClientDataContainer*>(&ClientDataManager::dataFed), &watcher,
                         [this](const ClientDataContainer* c) { ++fedSignals[c]; });
    }
    void TearDown() override
    {
        sources.reset();
        // The factories are static and outlive the fixture, so each one is taken back by hand.
        for (int row : fakeRows)
            ClientDataContainer::setTemplateFactory(row, nullptr);
    }

    static ClientDataManager* manager() { return ClientDataManager::instance(); }

    // One timer tick, then the answers of what it started.
    void tick()
    {
        manager()->refreshInfos();
        // The wait runs the event loop, without which no answer would be delivered.
        const bool answered = QTest::qWaitFor([&] {
            for (const ClientDataContainer* c : manager()->containers()) {
                // Lists every kind that the fixture's tests start. A new fake of another kind has
                // to be added, or tick() returns before its answer is there.
                if (c->isBusy({0, 1, 2, 4, 5, 12}))
                    return false;
            }
            return true;
        }, 10000);
        // Only an expectation, so after a time-out the test goes on and its later checks show how
        // far the refreshes came.
        EXPECT_TRUE(answered) << "a container is still waiting for its answers";
    }
    static ClientDataContainer* containerOf(int index, const std::string& serial)
    {
        return manager()->container(
            ClientId(EmulatedAppliances::address(index), QString::fromStdString(serial)), false);
    }
    // The commands of the emulator apart from those of the connection layer.
    static std::vector<std::string> monitoring(const appliance::ApplianceEmulator& emulator)
    {
        std::vector<std::string> lines;
        for (const std::string& line : EmulatedAppliances::linesOf(emulator)) {
            // rfind() with position 0 matches only at the start of the line, so every command that
            // begins with AUTH is left out, whatever follows.
            if (line != "VERSION" && line.rfind("AUTH", 0) != 0 && line != "SYSTEM PROPERTY" && line != "NOP"
                && line != "QUIT")
                lines.push_back(line);
        }
        return lines;
    }

    EmulatedAppliances appliances;
    std::unique_ptr<FakeDataSources> sources;
    QObject watcher;
    // The kinds in the order in which they started, so a repeated start shows up as a repeated
    // number.
    std::map<const ClientDataContainer*, QList<int>> starts;
    std::map<const ClientDataContainer*, int> fedSignals;
};

} // namespace

TEST_F(ClientDataContainerTest, KindsStartInOrderAndFailuresWaitForTheNextConnection)
{
    // The five fakes cover all three modes and both ways to fail: the query of kind 0 is refused
    // by the appliance, and the answer of kind 4 breaks in the decoder.
    ClientDataContainer::setTemplateFactory(FwRow, fake(0, ClientDataTemplate::OncePerConnection,
                                                        [](MonitorCmdMgr& m) { return m.pvmForceList(2); }));
    ClientDataContainer::setTemplateFactory(StatsRow, fake(2, ClientDataTemplate::Periodic,
                                                           [](MonitorCmdMgr& m) { return m.monitorStat(); }));
    ClientDataContainer::setTemplateFactory(HostsRow,
                                            fake(4, ClientDataTemplate::Periodic,
                                                 [](MonitorCmdMgr& m) { return m.monitorHost(); },
                                                 FakeTemplate::FailingInDecoder));
    ClientDataContainer::setTemplateFactory(HostConnectionsRow,
                                            fake(5, ClientDataTemplate::OnDemand,
                                                 [](MonitorCmdMgr& m) { return m.monitorConnection(""); }));
    ClientDataContainer::setTemplateFactory(UsersRow, fake(12, ClientDataTemplate::Periodic,
                                                           [](MonitorCmdMgr& m) { return m.monitorUser(); },
                                                           FakeTemplate::InDecoder));
    appliance::ApplianceEmulator* first = appliances.add(0);
    appliance::ApplianceEmulator* second = appliances.add(1);
    ASSERT_TRUE(first && second);
    const int firstId = appliances.login(0);
    ASSERT_GT(firstId, 0);
    ASSERT_GT(appliances.login(1), 0);
    ClientDataContainer* one = containerOf(0, appliance::ApplianceFarm::serialOf(0));
    ClientDataContainer* two = containerOf(1, appliance::ApplianceFarm::serialOf(1));
    ASSERT_TRUE(one && two);
    ASSERT_EQ(manager()->containers().size(), 2);
    // Both hold the monitor write right with command set 9.
    const ClientSelection all;
    // With 9 as the second argument both appliances count, with 9 as the third neither does. The
    // last check uses a right that neither holds.
    EXPECT_EQ(all.countWithLevel(0x2, 9, -1), 2);
    EXPECT_EQ(all.countWithLevel(0x2, -1, 9), 0);
    EXPECT_EQ(all.countWithLevel(0x4000000, -1, -1), 0);
    EXPECT_EQ(ClientIdManager::instance()->commandVersion(one->client()), 9);

    // Called without waiting, to see the state before any answer: the sessions are under way,
    // while the statistics have to wait for other kinds.
    manager()->refreshInfos();
    EXPECT_TRUE(all.isBusy({1}));
    EXPECT_FALSE(all.isBusy({2}));
    // The kinds start in three steps, first 1 and 12, then 0 and 4, then 2. The ticks beyond that
    // show that nothing starts a second time, not even the failed kinds.
    for (int i = 0; i < 5; ++i)
        tick();

    // The sessions and the users first, then the once-only data and the
    // hosts (sessions and users known), the statistics after the once-only
    // data failed; the on-demand kind never. Each template once.
    const QList<int> order = {1, 12, 0, 4, 2};
    EXPECT_EQ(starts[one], order);
    EXPECT_EQ(starts[two], order);
    // The same order as above, seen from the appliance: sessions, users, once-only data, hosts and
    // statistics. The on-demand query is missing.
    const std::vector<std::string> sent = {"list", "monitor user", "monitor pvm force list type=", "monitor host",
                                           "monitor stat"};
    EXPECT_EQ(monitoring(*first), sent);
    EXPECT_EQ(monitoring(*second), sent);

    // Only the kinds whose refresh succeeded are fed: the failed once-only
    // data and hosts keep the appliance's data from being announced as fed.
    for (ClientDataContainer* c : {one, two}) {
        const ClientDataTemplateList& list = c->templates();
        for (int kind : {1, 12, 2})
            EXPECT_TRUE(list.isDataFed(kind)) << kind;
        for (int kind : {0, 4, 5})
            EXPECT_FALSE(list.isDataFed(kind)) << kind;
        EXPECT_FALSE(list.allFed(ClientDataTemplate::Periodic));
        EXPECT_FALSE(list.allFed(ClientDataTemplate::OncePerConnection));
        // Kinds 0 and 4 failed and still count as refreshed, which is what lets the statistics
        // start after them.
        EXPECT_TRUE(list.allRefreshedKinds({0, 1, 2, 4, 12}));
        // An empty list of kinds is neither refreshed nor busy.
        EXPECT_FALSE(list.allRefreshedKinds({}));
        EXPECT_FALSE(c->isBusy({}));
        EXPECT_EQ(fedSignals[c], 0);
    }
    // Decoded in the decoder thread, handed over in the user-interface thread.
    auto* users = static_cast<FakeTemplate*>(one->templateAt(UsersRow));
    EXPECT_EQ(users->records.lines.size(), 2);
    // A null thread would also differ from the user-interface thread and pass the next check, so
    // it is ruled out first.
    ASSERT_NE(users->records.decodedIn, nullptr);
    EXPECT_NE(users->records.decodedIn, QCoreApplication::instance()->thread());
    EXPECT_EQ(users->deliveredIn, QCoreApplication::instance()->thread());
    // The failed decoding ended the hosts' refresh.
    EXPECT_FALSE(one->templateAt(HostsRow)->isBusy());
    // The failure sets the time of the last refresh too, so the hosts wait for their period and
    // are not asked again at the next tick.
    EXPECT_FALSE(one->templateAt(HostsRow)->lastRefresh().isNull());
    EXPECT_EQ(one->sessions()->sessionList().sessions.size(), 2);

    // A disconnection resets every template of that appliance only, and
    // announces no data.
    ASSERT_TRUE(appliances.close(firstId));
    for (int i = 0; i < one->templates().size(); ++i) {
        EXPECT_FALSE(one->templates().at(i)->isFed());
        EXPECT_FALSE(one->templates().at(i)->isBusy());
    }
    EXPECT_TRUE(two->templates().isDataFed(1));
    EXPECT_EQ(fedSignals[one], 0);
    // Counts all commands, those of the connection layer included, so the tick must send nothing
    // whatever to the closed appliance.
    const size_t sentBefore = first->commands().size();
    tick();
    EXPECT_EQ(first->commands().size(), sentBefore);

    // The next login of the same appliance refreshes everything again with
    // the same container, the failed once-only data included.
    ASSERT_GT(appliances.login(0), 0);
    // The second login finds the old container by address and serial number. The pointer in one
    // thus stays valid, and no third container appears.
    EXPECT_EQ(manager()->containers().size(), 2);
    for (int i = 0; i < 5; ++i)
        tick();
    // The whole sequence runs a second time for this appliance, while the other one, still
    // connected and within its periods, starts nothing.
    EXPECT_EQ(starts[one], order + order);
    EXPECT_EQ(starts[two], order);
    EXPECT_TRUE(one->templates().isDataFed(1));
    EXPECT_FALSE(one->templates().isDataFed(0));
    EXPECT_EQ(fedSignals[one], 0);
    EXPECT_EQ(fedSignals[two], 0);
}

TEST_F(ClientDataContainerTest, AConnectionLostDuringTheFirstRefreshAnnouncesNoData)
{
    ClientDataContainer::setTemplateFactory(UsersRow, fake(12, ClientDataTemplate::Periodic,
                                                           [](MonitorCmdMgr& m) { return m.monitorUser(); }));
    // The appliance goes away instead of answering the users.
    ASSERT_TRUE(appliances.add(0, [](appliance::Config& c) {
        // The emulator drops the connection when this query arrives, so the refresh is cut off
        // while it waits.
        c.faults.push_back({"MONITOR USER", appliance::FaultKind::Drop, 0});
    }));
    const int id = appliances.login(0);
    ASSERT_GT(id, 0);
    ClientDataContainer* container = containerOf(0, appliance::ApplianceFarm::serialOf(0));
    ASSERT_TRUE(container);
    // Set up before the refresh, so that a wrong announcement at any point until the end is
    // counted.
    QSignalSpy templateFed(container->templateAt(UsersRow), &ClientDataTemplate::dataFed);
    manager()->refreshInfos();
    // Both kinds are in flight at this moment; otherwise the checks after the disconnection would
    // prove nothing.
    EXPECT_TRUE(container->isBusy({1, 12}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return appliances.sockets[id] == QAbstractSocket::UnconnectedState; }, 20000));

    EXPECT_FALSE(container->isBusy({1, 12}));
    EXPECT_FALSE(container->templateAt(UsersRow)->isFed());
    EXPECT_FALSE(container->sessions()->isFed());
    EXPECT_EQ(templateFed.size(), 0);
    EXPECT_EQ(fedSignals[container], 0);
}

TEST_F(ClientDataContainerTest, ARefreshWithoutAnswerEndsAtTheRefreshTimeOut)
{
    // Set before the refresh starts. The value counts in seconds: the check below expects at least
    // 900 ms, which leaves the timer some slack.
    sources->params.connLimits.refreshTimeout = 1;
    ClientDataContainer::setTemplateFactory(UsersRow, fake(12, ClientDataTemplate::Periodic,
                                                           [](MonitorCmdMgr& m) { return m.monitorUser(); }));
    // The appliance reads the query and never answers it.
    appliance::ApplianceEmulator* emulator = appliances.add(0, [](appliance::Config& c) {
        c.faults.push_back({"MONITOR USER", appliance::FaultKind::NeverAnswer, 0});
    });
    ASSERT_TRUE(emulator);
    const int id = appliances.login(0);
    ASSERT_GT(id, 0);
    ClientDataContainer* container = containerOf(0, appliance::ApplianceFarm::serialOf(0));
    ASSERT_TRUE(container);
    ClientDataTemplate* users = container->templateAt(UsersRow);
    QSignalSpy changed(users, &ClientDataTemplate::dataChanged);
    QElapsedTimer clock;
    clock.start();
    // Started on the template itself and not through the manager, so the users' query is the only
    // monitoring command that the appliance sees.
    ASSERT_TRUE(users->tryRefresh(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !users->isBusy(); }, 10000));
    EXPECT_GE(clock.elapsed(), 900);
    ASSERT_EQ(changed.size(), 1);
    // The first argument of the signal is false because the time-out brought no new data.
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(users->lastRefresh().isNull());
    EXPECT_EQ(monitoring(*emulator), std::vector<std::string>({"monitor user"}));
    // The kind is free again, and the connection is still up.
    EXPECT_EQ(appliances.sockets[id], QAbstractSocket::ConnectedState);
    // Forced, because the time-out also counts as the last refresh and the period of 3600 has only
    // begun.
    EXPECT_TRUE(users->forceRefreshInfos(false));
    EXPECT_TRUE(users->isBusy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !users->isBusy(); }, 10000));

    // Without a time-out the refresh waits for its answer.
    sources->params.connLimits.refreshTimeout = 0;
    EXPECT_TRUE(users->forceRefreshInfos(false));
    // Half as long again as the time-out used before, so a refresh that still followed the old
    // limit would have ended by now.
    QTest::qWait(1500);
    EXPECT_TRUE(users->isBusy());
}

TEST_F(ClientDataContainerTest, RefreshRuleOfOneTemplate)
{
    ClientDataContainer::setTemplateFactory(UsersRow, fake(12, ClientDataTemplate::Periodic,
                                                           [](MonitorCmdMgr& m) { return m.monitorUser(); }));
    ClientDataContainer::setTemplateFactory(HostConnectionsRow,
                                            fake(5, ClientDataTemplate::OnDemand,
                                                 [](MonitorCmdMgr& m) { return m.monitorConnection(""); }));
    ASSERT_TRUE(appliances.add(0));
    ASSERT_GT(appliances.login(0), 0);
    ClientDataContainer* container = containerOf(0, appliance::ApplianceFarm::serialOf(0));
    ASSERT_TRUE(container);
    ClientDataTemplate* users = container->templateAt(UsersRow);
    ClientDataTemplate* onDemand = container->templateAt(HostConnectionsRow);

    // Busy: neither a refresh nor a forced one without retry starts.
    ASSERT_TRUE(users->tryRefresh(false));
    // The argument true overrides the period, as the later tests use it, but not a refresh that is
    // already running.
    EXPECT_FALSE(users->tryRefresh(true));
    EXPECT_FALSE(users->forceRefreshInfos(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !users->isBusy(); }, 10000));
    // Fed and within its period: only a forced refresh starts.
    EXPECT_FALSE(users->tryRefresh(false));
    users->setPaused(true);
    EXPECT_TRUE(users->isPaused());
    // Makes the template due again, so that the pause is the only thing left to hold it back in
    // the next check.
    users->resetLastRefresh();
    EXPECT_FALSE(users->tryRefresh(false));   // paused once fed
    // A forced refresh passes the pause, and it leaves the template busy for the retry that
    // follows.
    EXPECT_TRUE(users->forceRefreshInfos(false));
    // A forced refresh of a busy template with retry starts it once idle.
    EXPECT_TRUE(users->forceRefreshInfos(true));
    // Set up after the running refresh has started, so the signal it waits for can only be that of
    // the retry.
    QSignalSpy changing(users, &ClientDataTemplate::dataChanging);
    ASSERT_TRUE(changing.wait(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !users->isBusy(); }, 10000));

    // On demand: the timer leaves it alone, a view's forced refresh runs it.
    manager()->refreshInfos();
    EXPECT_FALSE(onDemand->isBusy());
    // Pausing has no effect on an on-demand template, which the timer does not start anyway.
    onDemand->setPaused(true);
    EXPECT_FALSE(onDemand->isPaused());
    EXPECT_TRUE(onDemand->forceRefreshInfos(false));
    EXPECT_TRUE(container->isBusy({5}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !onDemand->isBusy(); }, 10000));
}

TEST(ClientDataTemplate, DecodingIdsAreNeverNegativeAndNeverRepeatSoon)
{
    QSet<int> seen;
    // Ids tell a late decoding result from the current one, so a quick repeat would let an old
    // result end a new refresh.
    for (int i = 0; i < 1000; ++i) {
        const int id = ClientDataTemplate::makeDecodingId();
        ASSERT_GE(id, 0);
        ASSERT_FALSE(seen.contains(id)) << id;
        seen.insert(id);
    }
}

namespace {

// Queues its object at every refresh; the decoding waits for the test.
class BlockingTemplate : public ClientDataTemplate
{
public:
    struct Blocked : ThreadDecoderObject {
        // Starts without permits, so decode() holds the decoder thread until the test releases
        // one. Each queued object needs its own release.
        QSemaphore release;
        void decode(int) override { release.acquire(); }
    };

    explicit BlockingTemplate(const ClientId& client)
        : ClientDataTemplate(client, 12, Periodic)
    {
    }
    bool isReady() const override { return true; }
    // Always due, so a refused refresh cannot be put down to the period.
    int period() const override { return 0; }
    void objectDecoded(ThreadDecoderObject* object, int id) override
    {
        // After a reset the id of the old decoding no longer fits, and its result is ignored.
        if (object == &blocked && id == decodingId())
            endRefresh(0, true, QString());
    }

    Blocked blocked;
    // Counts the refreshes that really ran, and with them how often the object was handed to the
    // decoder.
    int queued = 0;

protected:
    void refresh() override
    {
        ++queued;
        // The text does not matter, since decode() never reads it.
        queueForDecoding(&blocked, "x=1");
    }
};

} // namespace

TEST(ClientDataTemplate, AnObjectInTheDecoderIsNotQueuedAgainAfterAReset)
{
    // There is no fixture here, so the test registers the client and its connection 1 itself
    // before it makes the template.
    ClientIdManager::instance()->registerClient("10.0.0.1", "SN1", 1);
    {
        // The block destroys the template before the teardown steps below stop the decoder thread
        // and the managers.
        BlockingTemplate dataTemplate(ClientId("10.0.0.1", "SN1"));
        ASSERT_TRUE(dataTemplate.tryRefresh(false));
        EXPECT_TRUE(dataTemplate.isDecoding());
        // The connection went away while the answer was being decoded.
        dataTemplate.reset();
        // The reset ends the refresh but cannot call the object back: the template is idle while
        // its object is still with the decoder.
        EXPECT_FALSE(dataTemplate.isBusy());
        // Refused even when the period is overridden, because queueing the same object twice would
        // have it decoded for two refreshes.
        EXPECT_FALSE(dataTemplate.tryRefresh(true));
        EXPECT_EQ(dataTemplate.queued, 1);

        // Lets the first decoding finish. The template stays unfed by it, and only then is the
        // object free for the next refresh.
        dataTemplate.blocked.release.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dataTemplate.isDecoding(); }, 5000));
        EXPECT_TRUE(dataTemplate.tryRefresh(false));
        EXPECT_EQ(dataTemplate.queued, 2);
        dataTemplate.blocked.release.release();
        // Waits for both, since the end of the refresh and the return of the object are two
        // separate states.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dataTemplate.isBusy() && !dataTemplate.isDecoding(); }, 5000));
        EXPECT_TRUE(dataTemplate.isFed());
    }
    runTeardownStep(TeardownStep::ThreadDecoder);
    runTeardownStep(TeardownStep::ClientIdManager);
    runTeardownStep(TeardownStep::ClientDataManager);
}

namespace {

// A template whose refresh ends at once with the error code it is given.
class EndingTemplate : public ClientDataTemplate
{
public:
    explicit EndingTemplate(const ClientId& client)
        : ClientDataTemplate(client, 12, Periodic)
    {
    }
    bool isReady() const override { return true; }
    int period() const override { return 0; }
    void objectDecoded(ThreadDecoderObject*, int) override {}

    // Set by the test before each refresh; 0 stands for success.
    int error = 0;

protected:
    // Ends the refresh inside the call that starts it, so the template is idle again when
    // tryRefresh() returns and the test needs no event loop.
    void refresh() override { endRefresh(error, true, error ? QStringLiteral("refused") : QString()); }
};

} // namespace

TEST(ClientDataTemplate, OnlyARefreshWithoutErrorFeedsTheTemplate)
{
    ClientIdManager::instance()->registerClient("10.0.0.1", "SN1", 1);
    {
        EndingTemplate dataTemplate(ClientId("10.0.0.1", "SN1"));
        QSignalSpy fed(&dataTemplate, &ClientDataTemplate::dataFed);
        const struct {
            int error;
            bool fedAfter;
        } refreshes[] = {{1, false}, {2, false}, {0, true}, {1, true}};
        for (const auto& r : refreshes) {
            SCOPED_TRACE(r.error);
            dataTemplate.error = r.error;
            ASSERT_TRUE(dataTemplate.tryRefresh(true));
            EXPECT_FALSE(dataTemplate.isBusy());
            EXPECT_EQ(dataTemplate.isFed(), r.fedAfter);
            // The spy counts over all rounds, so 1 in the last round means that the late failure
            // announced nothing new.
            EXPECT_EQ(fed.count(), r.fedAfter ? 1 : 0);
        }
    }
    runTeardownStep(TeardownStep::ClientIdManager);
    runTeardownStep(TeardownStep::ClientDataManager);
}

namespace {

// A template that awaits the ticket the test gives it and hands the test's
// answers to the answer check.
class AnsweredTemplate : public ClientDataTemplate
{
public:
    using ClientDataTemplate::FailedAnswer;

    explicit AnsweredTemplate(const ClientId& client)
        : ClientDataTemplate(client, 12, Periodic)
    {
    }
    bool isReady() const override { return true; }
    int period() const override { return 0; }
    void objectDecoded(ThreadDecoderObject*, int) override {}
    // True when the check lets the handler go on with the answer.
    bool answer(const TavrikResponse& response, quint32 answered, FailedAnswer failed)
    {
        // Opens the protected check to the test, which can then play any answer without a
        // connection.
        return takeAnswer(response, answered, failed);
    }

    // Stands for the ticket a query would return. With 0 the query counts as refused, and the
    // refresh ends at once.
    quint32 ticket = 0;

protected:
    void refresh() override { sentQuery(ticket); }
};

TavrikResponse statusLine(const char* line)
{
    TavrikResponse response;
    // A single status line makes the response, and its leading number decides between success and
    // failure: 100 succeeds and 200 fails in the cases below.
    response.appendLine(TavrikProtoResponse(line));
    return response;
}

} // namespace

TEST(ClientDataTemplate, OnlyTheAwaitedAnswerGoesOnAndAFailedOneEndsTheRefresh)
{
    using Failed = AnsweredTemplate::FailedAnswer;
    const TavrikResponse ok = statusLine("100 code=00100100 msg=ok");
    const TavrikResponse refused = statusLine("200 code=03800500 msg=\"no such host\"");
    const struct Case {
        const char* what;
        quint32 sent;
        quint32 answered;
        const TavrikResponse* response;
        Failed failed;
        bool goesOn;
        bool busyAfter;
        // Empty when the answer itself must not end the refresh, otherwise the argument that
        // dataChanged must carry.
        std::optional<bool> changed;   // of the ended refresh
    } cases[] = {
        {"the awaited success", 7, 7, &ok, Failed::Unchanged, true, true, {}},
        {"another query's answer", 7, 8, &ok, Failed::Unchanged, false, true, {}},
        {"another query's failure", 7, 8, &refused, Failed::Unchanged, false, true, {}},
        {"the awaited failure, data kept", 7, 7, &refused, Failed::Unchanged, false, false, false},
        {"the awaited failure, views re-read", 7, 7, &refused, Failed::Changed, false, false, true},
        {"a refused query awaits nothing", 0, 0, &ok, Failed::Unchanged, false, false, false},
    };
    ClientIdManager::instance()->registerClient("10.0.0.1", "SN1", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredTemplate dataTemplate(ClientId("10.0.0.1", "SN1"));
        QSignalSpy changed(&dataTemplate, &ClientDataTemplate::dataChanged);
        dataTemplate.ticket = c.sent;
        ASSERT_TRUE(dataTemplate.tryRefresh(true));
        // Taken after the start, because a refused query has already ended its refresh there and
        // announced it.
        const int endsBefore = int(changed.size());
        EXPECT_EQ(dataTemplate.answer(*c.response, c.answered, c.failed), c.goesOn);
        EXPECT_EQ(dataTemplate.isBusy(), c.busyAfter);
        // Even the awaited success feeds nothing yet: takeAnswer() only lets the handler go on,
        // and feeding is left to endRefresh().
        EXPECT_FALSE(dataTemplate.isFed());
        if (c.changed) {
            // Counted from the start of the refresh, so the refused query shows exactly one end:
            // the answer that follows adds no second one.
            ASSERT_EQ(changed.size(), 1);
            EXPECT_EQ(changed.at(0).at(0).toBool(), *c.changed);
        } else {
            EXPECT_EQ(changed.size(), endsBefore);
        }
    }

    // The awaited answer is taken once; an answer that comes after a
    // disconnection ended the refresh is dropped, even in the next refresh.
    AnsweredTemplate dataTemplate(ClientId("10.0.0.1", "SN1"));
    dataTemplate.ticket = 7;
    ASSERT_TRUE(dataTemplate.tryRefresh(true));
    EXPECT_TRUE(dataTemplate.answer(ok, 7, Failed::Unchanged));
    // The first call used the ticket up, so the same answer cannot be handled twice while the
    // refresh is still busy.
    EXPECT_FALSE(dataTemplate.answer(ok, 7, Failed::Unchanged));
    dataTemplate.reset();
    // The next refresh awaits ticket 9. The late answer to 7 is turned away without ending it,
    // which is why the answer to 9 is still taken.
    dataTemplate.ticket = 9;
    ASSERT_TRUE(dataTemplate.tryRefresh(true));
    EXPECT_FALSE(dataTemplate.answer(ok, 7, Failed::Unchanged));
    EXPECT_TRUE(dataTemplate.answer(ok, 9, Failed::Unchanged));
    runTeardownStep(TeardownStep::ClientIdManager);
    runTeardownStep(TeardownStep::ClientDataManager);
}
