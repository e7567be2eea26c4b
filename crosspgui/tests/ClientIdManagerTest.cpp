/*
 * Exercises the registry of appliances and the classes built on it: the ids it hands out, the
 * selections over it and the list model that shows it. A fake directory stands in for the data
 * sources, so a test decides which connection has a name and a login. The registry is a
 * process-wide instance that the fixture destroys after each test, which keeps entries from
 * leaking into the next one. Most behaviour is driven by registering clients and losing
 * connections, then reading back entries, texts and signals.
 */
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientIdModel.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/tests/ModelCheck.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The data sources a test pretends to have, by connection id.
struct FakeDirectory : DataSourceDirectory {
    std::map<int, Source> sources;
    // An id missing from the map gives no source; tests rely on this to have a connected appliance
    // without a data source name.
    std::optional<Source> sourceOfConnection(int connId) const override
    {
        const auto it = sources.find(connId);
        // The second branch names the optional type because std::nullopt and a Source have no
        // common type for the conditional operator.
        return it == sources.end() ? std::nullopt : std::optional<Source>(it->second);
    }
    MonitoringParams monitoringParams() const override { return MonitoringParams(); }
};

class ClientIdManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { DataSourceDirectory::install(&directory); }
    void TearDown() override
    {
        // Withdrawn first, because the directory is a member of the fixture and is destroyed with
        // it, while the installed pointer would outlive it.
        DataSourceDirectory::install(nullptr);
        ClientIdManager::destroyInstance();
        ClientDataManager::destroyInstance();
    }

    // Asks for the instance at each call instead of storing it: the table test destroys the
    // registry between cases, and a stored pointer would dangle.
    ClientIdManager* registry() { return ClientIdManager::instance(); }

    FakeDirectory directory;
};

// One action on the registry. Register uses the three values, Lost reads just connId, and
// AddIdentity reads just the identity and applies it to the client registered last, whatever name
// the step gives.
struct Step {
    enum Op { Register, Lost, AddIdentity } op;
    const char* name;
    const char* identity;
    int connId;
};

// The state expected of one registry entry after the steps; a connId of -1 means disconnected.
struct Entry {
    const char* name;
    QStringList identities;
    int connId;
};

} // namespace

TEST_F(ClientIdManagerTest, RegistersAndFollowsConnections)
{
    struct Case {
        const char* title;
        std::vector<Step> steps;
        std::vector<Entry> expected;
    };
    // Two logins meet in one entry when their names match regardless of letter case and they share
    // an identity. "fw.example" and "FW.Example" both with SN1 become one entry with the newer
    // name and connection; with SN1 and SN2 they stay two. The expected entries are listed in
    // order of registration, which is the order clients() must return.
    const Case cases[] = {
        {"same address, another identity behind it: a second appliance with its own connection",
         {{Step::Register, "10.0.0.1", "SN1", 1}, {Step::Lost, "", "", 1}, {Step::Register, "10.0.0.1", "SN2", 2}},
         {{"10.0.0.1", {"SN1"}, -1}, {"10.0.0.1", {"SN2"}, 2}}},
        {"same address, another identity, both connected: each keeps its connection",
         {{Step::Register, "10.0.0.1", "SN1", 1}, {Step::Register, "10.0.0.1", "SN2", 2}, {Step::Lost, "", "", 2}},
         {{"10.0.0.1", {"SN1"}, 1}, {"10.0.0.1", {"SN2"}, -1}}},
        {"names that differ in case with a shared identity: one appliance, the new name kept",
         {{Step::Register, "fw.example", "SN1", 1}, {Step::Register, "FW.Example", "SN1", 2}},
         {{"FW.Example", {"SN1"}, 2}}},
        {"names that differ in case without a shared identity: two appliances",
         {{Step::Register, "fw.example", "SN1", 1}, {Step::Register, "FW.EXAMPLE", "SN2", 2}},
         {{"fw.example", {"SN1"}, 1}, {"FW.EXAMPLE", {"SN2"}, 2}}},
        {"one appliance at two addresses: two entries",
         {{Step::Register, "10.0.0.1", "SN1", 1}, {Step::Register, "10.0.0.9", "SN1", 2}},
         {{"10.0.0.1", {"SN1"}, 1}, {"10.0.0.9", {"SN1"}, 2}}},
        {"a lost connection shared by two appliances disconnects both, and only them",
         {{Step::Register, "10.0.0.1", "SN1", 3},
          {Step::Register, "10.0.0.2", "SN2", 3},
          {Step::Register, "10.0.0.3", "SN3", 4},
          {Step::Lost, "", "", 3}},
         {{"10.0.0.1", {"SN1"}, -1}, {"10.0.0.2", {"SN2"}, -1}, {"10.0.0.3", {"SN3"}, 4}}},
        {"a second login replaces the identities added in between",
         {{Step::Register, "10.0.0.1", "SN1", 1},
          {Step::AddIdentity, "10.0.0.1", "SN1-PEER", 0},
          {Step::Lost, "", "", 1},
          {Step::Register, "10.0.0.1", "SN1", 5}},
         {{"10.0.0.1", {"SN1"}, 5}}},
        {"a login with an identity added before updates the entry",
         {{Step::Register, "10.0.0.1", "SN1", 1},
          {Step::AddIdentity, "10.0.0.1", "SN1-PEER", 0},
          {Step::Register, "10.0.0.1", "SN1-PEER", 2}},
         {{"10.0.0.1", {"SN1-PEER"}, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts with an empty registry; entries left by the case before would otherwise
        // show up in clients().
        ClientIdManager::destroyInstance();
        QList<ClientId> registered;
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Step::Register:
                // The ids are kept as they were handed out, for the lookup at the end of the case.
                registered.append(registry()->registerClient(step.name, step.identity, step.connId));
                break;
            case Step::Lost:
                registry()->connectionLost(step.connId);
                break;
            case Step::AddIdentity:
                // Needs a Register step before it in the same case, since last() may not be called
                // on an empty list.
                EXPECT_TRUE(registry()->addIdentities(registered.last(), {step.identity}));
                break;
            }
        }
        const QList<ClientId> clients = registry()->clients();
        // Fatal on a mismatch, because the loop below indexes clients by the number of expected
        // entries.
        ASSERT_EQ(clients.size(), int(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(clients.at(i).name(), c.expected[i].name);
            EXPECT_EQ(clients.at(i).identities(), c.expected[i].identities);
            EXPECT_EQ(registry()->connectionId(clients.at(i)), c.expected[i].connId);
        }
        // Every id handed out earlier still finds its appliance's connection,
        // whatever letter case its name has.
        for (const ClientId& client : registered) {
            const int index = registry()->indexOf(client);
            // A login can replace the identities an earlier id was made with, as SN1-PEER replaces
            // SN1 in the last case. Such an id may find no entry, and there is then nothing to
            // compare.
            if (index >= 0) {
                EXPECT_EQ(registry()->connectionId(client), registry()->connectionId(clients.at(index)));
            }
        }
    }
}

TEST_F(ClientIdManagerTest, AnnouncesChangesAndAnswersForUnknownAppliances)
{
    // The spies are tied to the current instance, so they must be created before the first
    // registration and the instance must not be destroyed while they are read.
    QSignalSpy newClients(registry(), &ClientIdManager::newClient);
    QSignalSpy states(registry(), &ClientIdManager::connStateChanged);
    QSignalSpy removing(registry(), &ClientIdManager::clientIdRemoving);
    QSignalSpy removed(registry(), &ClientIdManager::clientIdRemoved);

    const ClientId first = registry()->registerClient("10.0.0.1", "SN1", 7);
    const ClientId second = registry()->registerClient("10.0.0.2", "SN2", 7);
    EXPECT_EQ(newClients.size(), 2);
    registry()->connectionLost(7);
    // Two logins and two losses make four signals. The shared connection 7 is lost once but
    // announced per appliance, in order of registration, at positions 2 and 3.
    ASSERT_EQ(states.size(), 4);
    EXPECT_FALSE(states.at(2).at(1).toBool());
    EXPECT_EQ(states.at(2).at(0).value<ClientId>().name(), "10.0.0.1");
    EXPECT_EQ(states.at(3).at(0).value<ClientId>().name(), "10.0.0.2");

    registry()->removeClient(first);
    EXPECT_EQ(removing.size(), 1);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(registry()->indexOf(first), -1);
    // The entries close up after a removal: the second appliance moves from index 1 to 0, so an
    // index must not be kept across removeClient.
    EXPECT_EQ(registry()->indexOf(second), 0);
    EXPECT_EQ(registry()->indexOf(second, -1), 0);
    EXPECT_EQ(registry()->indexOf(second, 1), -1);

    // Built directly and not registered. Lookups for it answer with -1, false or an empty value,
    // so callers need no check beforehand.
    const ClientId stranger("10.9.9.9", "SN9");
    EXPECT_EQ(registry()->connectionId(stranger), -1);
    EXPECT_EQ(registry()->commandVersion(stranger), -1);
    EXPECT_FALSE(registry()->hasMonWriteLevel(stranger));
    EXPECT_TRUE(registry()->loginOf(stranger).isEmpty());
    EXPECT_FALSE(registry()->addIdentities(stranger, {"SN10"}));
    EXPECT_EQ(stranger.toString(), "10.9.9.9 (disconnected)");
    // Both appliances of connection 7 have lost it, and the answer for a connection without a
    // client is an id with an empty name.
    EXPECT_TRUE(registry()->firstClientWithConnection(7).name().isEmpty());
}

TEST_F(ClientIdManagerTest, NamesAConnectedApplianceAfterItsDataSource)
{
    // Just connection 3 has a source; connection 4 is left out on purpose, for the unnamed
    // appliance below.
    directory.sources[3] = {"Head office", "admin"};
    const ClientId client = registry()->registerClient("10.0.0.1", "SN1", 3);
    const ClientId unnamed = registry()->registerClient("10.0.0.2", "SN2", 4);
    EXPECT_EQ(client.toString(), "Head office");
    EXPECT_EQ(registry()->loginOf(client), "admin");
    // While connected, an appliance without a data source shows an empty text; its address is not
    // used in place of the name.
    EXPECT_EQ(unnamed.toString(), "");
    registry()->connectionLost(3);
    // The directory still lists source 3, yet the text falls back to the address: name and login
    // depend on the appliance's connection, which is now gone.
    EXPECT_EQ(client.toString(), "10.0.0.1 (disconnected)");
    EXPECT_TRUE(registry()->loginOf(client).isEmpty());
}

TEST(ClientId, SameSourceAndIdentities)
{
    struct Case {
        ClientId left;
        ClientId right;
        bool same;
    };
    ClientId noIdentity;
    // A name without an identity matches nothing, not even itself, because a match needs a shared
    // identity.
    noIdentity.setName("a");
    ClientId twoIdentities("fw", "SN1");
    // Adding skips identities that are already there, ignoring letter case: "sn1" is dropped
    // beside "SN1", and the second "SN2" beside the first. Matching two ids is stricter, as the
    // "SN1" and "sn1" case below shows.
    twoIdentities.addIdentities({"sn1", "SN2", "SN2"});
    EXPECT_EQ(twoIdentities.identities(), QStringList({"SN1", "SN2"}));
    const Case cases[] = {
        {ClientId("fw", "SN1"), ClientId("FW", "SN1"), true},
        {ClientId("fw", "SN1"), ClientId("fw", "sn1"), false},
        {ClientId("fw", "SN1"), ClientId("fw2", "SN1"), false},
        {twoIdentities, ClientId("Fw", "SN2"), true},
        {noIdentity, noIdentity, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.left.name() + " / " + c.right.name()).toStdString());
        EXPECT_EQ(c.left.isSameSource(c.right), c.same);
        // Asked in both directions, as the answer must not depend on which side is the left one.
        EXPECT_EQ(c.right.isSameSource(c.left), c.same);
    }
}

TEST_F(ClientIdManagerTest, SelectionsOverTheRegistryOrTheirOwnList)
{
    const ClientId first = registry()->registerClient("10.0.0.1", "SN1", 1);
    // A default selection stands for the whole registry and holds no list of its own, so its count
    // follows registrations made after it was created.
    const ClientSelection all;
    EXPECT_EQ(all.count(), 1);
    const ClientId second = registry()->registerClient("10.0.0.2", "SN2", 2);
    EXPECT_EQ(all.count(), 2);   // read when asked
    EXPECT_EQ(all.text(), "all");
    EXPECT_EQ(all.displayText(), "<All>");
    EXPECT_TRUE(all.isValid());

    ClientSelection one(first);
    // An id built separately with the same name and identity counts as the same appliance and is
    // not added twice.
    one.add(ClientId("10.0.0.1", "SN1"));
    EXPECT_EQ(one.count(), 1);
    one.add(second);
    EXPECT_EQ(one.indexOf(second), 1);
    EXPECT_FALSE(ClientSelection::none().isValid());
    EXPECT_FALSE(ClientSelection(ClientId()).isValid());

    EXPECT_TRUE(all == ClientSelection());
    // Both cover the same two appliances at this point, but a selection of the whole registry is
    // not equal to a list that happens to name everything in it.
    EXPECT_FALSE(all == one);
    ClientSelection same(ClientId("10.0.0.1", "SN1"));
    same.add(second);
    EXPECT_TRUE(same == one);
    // The text takes part in the comparison: with equal clients, a different text is enough to
    // make two selections differ.
    same.setText("named");
    EXPECT_FALSE(same == one);

    EXPECT_TRUE(one.anyConnected());
    // The selection was filled while both appliances were connected. Its answer changes with the
    // registry, so it reads the connection state when asked.
    registry()->connectionLost(1);
    registry()->connectionLost(2);
    EXPECT_FALSE(one.anyConnected());
    EXPECT_EQ(one.countWithLevel(0x2, -1, -1), 0);
}

TEST_F(ClientIdManagerTest, ModelListsTheRegistry)
{
    ClientIdModel model;
    // Attached while the model is still empty, so that it sees the row changes that follow; its
    // findings are read at the end.
    ModelCheck check(&model);
    EXPECT_EQ(model.rowCount(), 0);
    directory.sources[1] = {"Branch", "admin"};
    const ClientId first = registry()->registerClient("10.0.0.1", "SN1", 1);
    registry()->registerClient("10.0.0.2", "SN2", 2);
    model.setShowAll(true);
    // Two appliances plus the row for the whole registry, which comes first. An appliance at
    // registry index 0 is therefore at row 1 while that row is shown.
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.index(0, 0).data().toString(), "<All>");
    EXPECT_EQ(model.index(1, 0).data().toString(), "10.0.0.1 (Branch)");
    registry()->connectionLost(2);
    // The comparison is exact, so the two spaces before the bracket count.
    EXPECT_EQ(model.index(2, 0).data().toString(), "10.0.0.2  (disconnected)");
    EXPECT_TRUE(model.index(1, 0).data(Qt::DecorationRole).isValid());

    EXPECT_EQ(model.rowOf(ClientSelection()), 0);
    EXPECT_EQ(model.rowOf(ClientSelection(first)), 1);
    // An appliance that is not registered has no row.
    EXPECT_EQ(model.rowOf(ClientSelection(ClientId("10.7.7.7", "SN7"))), -1);
    EXPECT_TRUE(model.selectionAt(0).isAll());
    EXPECT_EQ(model.selectionAt(2).at(0).name(), "10.0.0.2");
    // A row outside the list gives an invalid selection instead of an error.
    EXPECT_FALSE(model.selectionAt(-1).isValid());
    model.setShowAll(false);
    // With the first row hidden, the selection of the whole registry has no row, and the
    // appliances move up by one.
    EXPECT_EQ(model.rowOf(ClientSelection()), -1);
    EXPECT_EQ(model.selectionAt(0).at(0).name(), "10.0.0.1");

    registry()->removeClient(first);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}
