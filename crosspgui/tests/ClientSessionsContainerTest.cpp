/*
 * Follows administrator sessions from the answer text to the merged table. Lines are parsed into a
 * session list, a list model shows one list in five columns, and an aggregate model joins several
 * list models under a leading label column, with a sorting model on top. The container tests log
 * in to emulated appliances, force a refresh and wait for it to finish. They also cover the cases
 * where the stored list must survive: a refused answer and a connection without a data source.
 */
#include "crosspgui/data/AdminSession.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/data/SessionListAggregateModel.h"
#include "crosspgui/data/SessionListModel.h"
#include "crosspgui/data/SessionListSortAggregateModel.h"
#include "crosspgui/tests/DataFramework.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModelCheck.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Bits of the rights masks: "modify,mon_write" reads as 0x1 | 0x2 = 0x3.
constexpr quint32 Modify = 0x1, MonWrite = 0x2, Base = 0x4;
// Under this role headerData gives the column's title whatever the orientation; the model test
// asks for it with Qt::Vertical.
constexpr int columnIdRole = Qt::UserRole + 1;

} // namespace

TEST(AdminSession, ReadsAnswerLines)
{
    struct Case {
        const char* line;
        const char* user;
        const char* address;
        quint32 userRights;
        quint32 sessionRights;
        int sessionId;
    };
    // Missing keys leave empty text or 0. An empty entry in a rights list is skipped, so
    // "modify,,base" gives 0x1 | 0x4 = 0x5. Keys match in any case, and unknown ones are ignored.
    const Case cases[] = {
        {"User=admin Address=10.0.0.1 Level=modify,mon_write SessionLevel=mon_write SessionID=4", "admin", "10.0.0.1",
         Modify | MonWrite, MonWrite, 4},
        {"User=audit", "audit", "", 0, 0, 0},
        {"User=x Level= SessionLevel=modify,,base", "x", "", 0, Modify | Base, 0},
        {"user=x level=base sessionid=9 unknown=1", "x", "", Base, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const AdminSession session = AdminSession::fromLine(c.line);
        EXPECT_EQ(session.user, c.user);
        EXPECT_EQ(session.address, c.address);
        EXPECT_EQ(session.userRights, c.userRights);
        EXPECT_EQ(session.sessionRights, c.sessionRights);
        EXPECT_EQ(session.sessionId, c.sessionId);
    }
    AdminSessionList list;
    // Both line endings are accepted, and the blank line between them must not become a session
    // without a user.
    list.parse("User=a\r\n\nUser=b\n");
    ASSERT_EQ(list.sessions.size(), 2);
    EXPECT_EQ(list.sessions.at(1).user, "b");
    // Each parse replaces the former content, so an empty answer clears the list.
    list.parse("");
    EXPECT_TRUE(list.sessions.isEmpty());
}

TEST(SessionListModel, ShowsFiveColumns)
{
    // The model is handed a pointer to this list, so the list is declared first and outlives it.
    AdminSessionList list;
    list.parse("User=admin Address=10.0.0.1 Level=modify,mon_write SessionLevel=mon_write SessionID=4");
    SessionListModel model(&list);
    ASSERT_EQ(model.rowCount(), 1);
    ASSERT_EQ(model.columnCount(), 5);
    const char* const headers[] = {"User", "Address", "Session rights", "User rights", "Session Id"};
    // Session rights stand before user rights, the reverse of the answer line, and the names are
    // joined with a comma and a blank.
    const char* const cells[] = {"admin", "10.0.0.1", "mon_write", "modify, mon_write", "4"};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), headers[c]);
        EXPECT_EQ(model.headerData(c, Qt::Vertical, columnIdRole).toString(), headers[c]);
        EXPECT_EQ(model.index(0, c).data().toString(), cells[c]);
        EXPECT_FALSE(model.index(0, c).data(Qt::ToolTipRole).isValid());
    }
    EXPECT_FALSE(model.index(1, 0).isValid());
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
}

namespace {

class ClientSessionsContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sources = std::make_unique<FakeDataSources>();
        ClientDataManager::instance()->setActive(false);
    }
    // Drops the fake sources while the emulated appliances still exist; the fixture's members are
    // destroyed only after TearDown.
    void TearDown() override { sources.reset(); }

    // Logs in to the appliance with this index and finds its container by address and serial
    // number. A negative id means the login failed and gives nullptr; connId receives the id in
    // either case.
    ClientDataContainer* loggedIn(int index, int* connId = nullptr)
    {
        const int id = appliances.login(index);
        if (connId)
            *connId = id;
        return id < 0 ? nullptr
                      : ClientDataManager::instance()->container(
                            ClientId(EmulatedAppliances::address(index), EmulatedAppliances::serialOf(index)), false);
    }
    // Returns false if the refresh could not be started or is still busy after 10 seconds.
    // qWaitFor keeps the event loop running meanwhile, which a plain sleep would not. A refused
    // answer also ends the wait with true, so callers check the outcome through dataChanged.
    static bool refreshed(ClientSessionsContainer* sessions)
    {
        if (!sessions->forceRefreshInfos(false))
            return false;
        return QTest::qWaitFor([&] { return !sessions->isBusy(); }, 10000);
    }

    EmulatedAppliances appliances;
    std::unique_ptr<FakeDataSources> sources;
};

} // namespace

TEST_F(ClientSessionsContainerTest, PollsTheSessionsOfTheAppliance)
{
    ASSERT_TRUE(appliances.add(0));
    int id = -1;
    ClientDataContainer* container = loggedIn(0, &id);
    ASSERT_TRUE(container);
    ClientSessionsContainer* sessions = container->sessions();
    ASSERT_TRUE(sessions);
    EXPECT_EQ(sessions->kind(), 1);
    EXPECT_EQ(sessions->mode(), ClientDataTemplate::Periodic);
    EXPECT_EQ(sessions->period(), 180);
    // The period is looked up at each call: the changed parameter shows at once, without a new
    // container or a refresh.
    sources->params.periods.system = 0;
    EXPECT_EQ(sessions->period(), 0);
    EXPECT_EQ(sessions->sessionList().name, QStringLiteral("source %1").arg(id));

    QSignalSpy changed(sessions, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(sessions));
    // A reference to the container's own list, so the checks further down see what later refreshes
    // do to it.
    const AdminSessionList& list = sessions->sessionList();
    ASSERT_EQ(list.sessions.size(), 2);
    EXPECT_EQ(list.sessions.at(0).user, "admin");
    EXPECT_EQ(list.sessions.at(0).userRights, Modify | MonWrite | Base);
    EXPECT_EQ(list.sessions.at(1).sessionRights, 0u);
    EXPECT_EQ(list.sessions.at(1).sessionId, 13);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    // Without a data source for the connection the answer is not taken.
    sources->sources.clear();
    AdminSessionList* editable = const_cast<AdminSessionList*>(&list);
    // The appliance reports two sessions. With one taken out by hand, an accepted answer would
    // bring the size back to 2, so a size of 1 proves that it was dropped.
    editable->sessions.removeLast();
    ASSERT_TRUE(refreshed(sessions));
    EXPECT_EQ(list.sessions.size(), 1);
}

TEST_F(ClientSessionsContainerTest, AFailedAnswerKeepsTheList)
{
    // The shipped fixtures, with a refusal of "list".
    QTemporaryDir fixtures;
    ASSERT_TRUE(fixtures.isValid());
    const QDir shipped(QString::fromStdString(appliance::ApplianceEmulator::defaultFixtures()));
    for (const QString& name : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(name), QDir(fixtures.path()).filePath(name)));
    // Removed rather than overwritten, because QFile::copy carries over the permissions and a
    // read-only copy could not be opened for writing.
    QFile::remove(QDir(fixtures.path()).filePath("list.txt"));
    QFile refusal(QDir(fixtures.path()).filePath("list.txt"));
    ASSERT_TRUE(refusal.open(QIODevice::WriteOnly));
    refusal.write("command: LIST\n200 code=00C00200 msg=\"Not allowed\"\n");
    refusal.close();
    // The callback changes the configuration of this one appliance, so that it answers from the
    // temporary directory.
    ASSERT_TRUE(appliances.add(0, [&](appliance::Config& c) { c.fixtures = fixtures.path().toStdString(); }));
    ClientDataContainer* container = loggedIn(0);
    ASSERT_TRUE(container);
    ClientSessionsContainer* sessions = container->sessions();
    QSignalSpy changed(sessions, &ClientDataTemplate::dataChanged);
    AdminSessionList& list = const_cast<AdminSessionList&>(sessions->sessionList());
    // A planted entry that the appliance does not know tells an untouched list from one that was
    // cleared or filled again.
    list.parse("User=kept");
    ASSERT_TRUE(refreshed(sessions));
    ASSERT_EQ(list.sessions.size(), 1);
    EXPECT_EQ(list.sessions.at(0).user, "kept");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(sessions->isFed());   // a failed answer brings no data
    // The time of the refresh is recorded even though it failed, so it says nothing about whether
    // data arrived.
    EXPECT_FALSE(sessions->lastRefresh().isNull());
}

TEST_F(ClientSessionsContainerTest, MergesTheSessionsOfSeveralAppliances)
{
    ASSERT_TRUE(appliances.add(0));
    ASSERT_TRUE(appliances.add(1));
    ClientDataContainer* one = loggedIn(0);
    ClientDataContainer* two = loggedIn(1);
    ASSERT_TRUE(one && two);

    SessionListAggregateModel aggregate;
    SessionListSortAggregateModel sorted;
    sorted.setSourceModel(&aggregate);
    // Column 1 is the user here, since the aggregate puts the label of the appliance in column 0.
    sorted.sort(1);
    // Both checks are attached while the models are empty, so that they witness the insertions as
    // well as the removal.
    ModelCheck aggregateCheck(&aggregate);
    ModelCheck sortedCheck(&sorted);
    // The aggregate is the QObject parent and would delete the list models with itself; adding
    // them to the table is a separate step.
    auto* first = new SessionListModel(one->sessions(), &aggregate);
    auto* second = new SessionListModel(two->sessions(), &aggregate);
    aggregate.addSessionListModel(first, "one");
    aggregate.addSessionListModel(second, "two");
    EXPECT_EQ(aggregate.rowCount(), 0);

    for (ClientDataContainer* c : {one, two})
        ASSERT_TRUE(refreshed(c->sessions()));
    // Two sessions from each appliance. Blocks follow the order of adding, so rows 0 and 1 belong
    // to "one" and row 2 is the first of "two".
    ASSERT_EQ(aggregate.rowCount(), 4);
    EXPECT_EQ(aggregate.columnCount(), 6);
    EXPECT_EQ(aggregate.headerData(5, Qt::Horizontal).toString(), "Session Id");
    EXPECT_EQ(aggregate.index(2, 0).data().toString(), "two");
    EXPECT_EQ(sorted.rowCount(), 4);
    EXPECT_EQ(sorted.index(0, 1).data().toString(), "admin");

    // Taken out of the table before it is deleted, so the aggregate drops the rows while their
    // source still exists. Deleting a child also detaches it from its QObject parent, so it is not
    // deleted twice.
    aggregate.removeSessionListModel(first);
    EXPECT_EQ(aggregate.rowCount(), 2);
    EXPECT_EQ(sorted.rowCount(), 2);
    delete first;
    // Read last, so that the removal and the deletion are covered too.
    EXPECT_TRUE(aggregateCheck.failures().isEmpty()) << aggregateCheck.failures().join('\n').toStdString();
    EXPECT_TRUE(sortedCheck.failures().isEmpty()) << sortedCheck.failures().join('\n').toStdString();
}
