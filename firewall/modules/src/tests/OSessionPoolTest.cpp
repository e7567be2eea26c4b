/*
 * Checks the pool that keeps one session item for each client object. GetItem finds or creates an
 * item, the item holds the session made from the client's credentials, and opening and closing go
 * through either the item or the pool. The first tests need no connection, while the fixture adds
 * a running appliance for opening, reporting and asking for rights.
 */
#include "firewall/modules/src/OSessionPool.h"

#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"

#include <gtest/gtest.h>

namespace {

using sessiontest::ApplianceSessionTest;

// Its fields are open to change, so a test can alter the password after the pool has made a
// session from it.
struct TestClient : TSessionClient {
    TestClient(std::string address, bool direct = false) : address(std::move(address)), direct(direct) {}
    std::string Name() const override { return name; }
    std::string Address() const override { return address; }
    std::string Login() const override { return login; }
    std::string Password() const override { return password; }
    bool CreatedForDirectConnection() const override { return direct; }
    std::string name = "fw1", address, login = "admin", password = "admin";
    bool direct;
};

TEST(OSessionPool, OneItemPerClientObject)
{
    TSessionList pool(nullptr);
    TestClient a("10.0.0.1"), b("10.0.0.1");
    TSessionItem* item = pool.GetItem(&a, true);
    EXPECT_EQ(pool.GetItem(&a, true), item);
    EXPECT_NE(pool.GetItem(&b, true), item);   // same address, another client
    EXPECT_EQ(pool.Count(), 2);
    TestClient other("10.0.0.9");
    // With false the call just looks up and creates nothing.
    EXPECT_EQ(pool.GetItem(&other, false), nullptr);
    EXPECT_THROW(TSessionItem(&pool, nullptr), std::invalid_argument);
    EXPECT_THROW(TSessionItem(nullptr, &a), std::invalid_argument);

    TestClient c("10.0.0.3");
    std::vector<TSessionItem*> mapped;
    // The result counts the items found, while the vector keeps the order of the clients and holds
    // null for "c", which has none.
    EXPECT_EQ((pool.MapToClients({&c, &b, &a}, mapped, false)), 2);
    EXPECT_EQ(mapped, (std::vector<TSessionItem*>{nullptr, pool.GetItem(&b, false), item}));
    // With the last argument true the item of "a" is not counted, as it was never connected.
    EXPECT_EQ(pool.MapToClients({&a}, mapped, true), 0);
    EXPECT_TRUE(pool.CloseSession(&c, false));   // no item: nothing to close
    // The item goes with its client, so the pointer in item must not be used from here on.
    pool.RemoveClient(&a);
    EXPECT_EQ(pool.GetItem(&a, false), nullptr);
}

TEST(OSessionPool, CleanupRemovesOnlyUnconnectedDirectClients)
{
    TSessionList pool(nullptr);
    TestClient project("10.0.0.1"), direct1("10.0.0.2", true), direct2("10.0.0.3", true);
    pool.GetItem(&project, true);
    pool.GetItem(&direct1, true);
    TSessionItem* kept = pool.GetItem(&direct2, true);
    // "direct1" goes. "direct2" is spared as the exception and "project" because it was not made
    // for a direct connection.
    pool.CleanupExcept(kept);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_NE(pool.GetItem(&project, false), nullptr);
    EXPECT_EQ(pool.GetItem(&direct1, false), nullptr);
    // Without an exception "direct2" goes as well, which leaves "project".
    pool.Cleanup(nullptr);
    EXPECT_EQ(pool.Count(), 1);
}

TEST(OSessionPool, RefreshReplacesTheSessionWhenCredentialsChange)
{
    TSessionList pool(nullptr);
    TestClient client("10.0.0.1");
    TSessionItem* item = pool.GetItem(&client, true);
    TFirewallSession* first = item->GetSession();
    EXPECT_EQ(item->GetSession(), first);
    client.password = "changed";
    // Refresh compares the credentials and may replace the session, so the pointer taken earlier
    // is not used again and the session is fetched anew.
    item->Refresh();
    ASSERT_NE(item->GetSession(), nullptr);
    EXPECT_EQ(item->GetSession()->Password, "changed");
}

class SessionPoolTest : public ApplianceSessionTest {
protected:
    void SetUp() override
    {
        StartAppliance();
        pool = std::make_unique<TSessionList>(list.get());
        // The port is known only once the appliance runs, so the pool is set up after
        // StartAppliance.
        pool->Port = emulator->port();
        pool->ConnectTimeOut = 5;
        pool->ReadTimeOut = 5;
    }
    void TearDown() override
    {
        // The pool goes before the base class takes down the session list it was built on. It also
        // goes before client, which its items refer to and which, as the later member, would be
        // destroyed first.
        pool.reset();
        ApplianceSessionTest::TearDown();
    }
    std::unique_ptr<TSessionList> pool;
    TestClient client{"127.0.0.1"};
};

TEST_F(SessionPoolTest, OpensAndClosesWithoutMessages)
{
    TSessionItem* item = pool->GetItem(&client, true);
    // The handler answers through its reference argument and must be in place before Open, during
    // which the version is settled.
    item->GetSession()->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    ASSERT_TRUE(item->Open(0x3, true));
    EXPECT_TRUE(pool->IsConnected(&client));
    EXPECT_TRUE(item->GetSession()->ErrorMessagesEnabled());
    EXPECT_TRUE(pool->CloseSession(&client, true));
    EXPECT_FALSE(pool->IsConnected(&client));
    EXPECT_TRUE(ui.messages.empty());   // closing reports no disconnection
}

TEST_F(SessionPoolTest, ReportsStatesUnderTheClientHeader)
{
    client.password = "wrong";
    TSessionItem* item = pool->GetItem(&client, true);
    EXPECT_FALSE(item->Open(0x3, false));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].kind, 1);
    // The message begins with name, login and address of the client, then an empty line, then the
    // text from the message table.
    EXPECT_EQ(ui.messages[0].text,
              "fw1 (admin@127.0.0.1) :\r\n\r\n" + GlobalTranslationContainer().GetMessage(1409));

    ui.messages.clear();
    // Returning true tells the item that the status has been dealt with, so no message is shown
    // for the same failed login.
    item->OnStatus = [](TSessionItem*, TTcpClientItem*, const std::string&, TConnectionStatus) { return true; };
    EXPECT_FALSE(item->Open(0x3, false));
    EXPECT_TRUE(ui.messages.empty());   // the view took the reports
}

TEST_F(SessionPoolTest, RequestRightsAddsOnlyTheModifyRight)
{
    TSessionItem* item = pool->GetItem(&client, true);
    item->GetSession()->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    ASSERT_TRUE(item->Open(0x3, false));
    ASSERT_EQ(item->GetSession()->GetSessionLevel() & 0x3, 0x3u);
    uint32_t current = item->GetSession()->GetSessionLevel();
    struct Case {
        uint32_t rights;
        bool granted;
    };
    // Bit 0x1 is the modify right, which current holds. A request is granted without asking when
    // it keeps that right and adds no other.
    const Case cases[] = {
        {current, true},
        {current & ~0x2u, true},       // fewer rights, the modify right kept
        {current & ~0x1u, false},      // dropping the modify right
        {current | 0x4, false},        // another right added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights);
        EXPECT_EQ(item->RequestRights(c.rights, false), c.granted);
    }
    // Gives up the modify right, so that current now asks for exactly one right more than the
    // session has.
    ASSERT_TRUE(item->GetSession()->RequestPrivilege(false, false, false));
    EXPECT_TRUE(item->RequestRights(current, false));   // only the modify right missing: asked for
    EXPECT_EQ(Received().back(), "MODIFY on force");
    // The count covers the whole test: the requests in the table asked the user nothing, and
    // regaining the modify right asked once.
    EXPECT_EQ(ui.questions.size(), 1u);
}

} // namespace
