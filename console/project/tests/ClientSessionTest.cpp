// A project client is what the session pool connects: its address, login and
// password log in to an appliance.

#include "console/project/OObjects.h"

#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <gtest/gtest.h>

namespace {

class ClientSessionTest : public sessiontest::ApplianceSessionTest {};

// Takes one client through a pool entry twice: a login that succeeds and is closed, then a refused
// one whose message must name the client.
TEST_F(ClientSessionTest, APoolEntryOfAProjectClientLogsIn)
{
    StartAppliance();
    TSessionList pool(list.get());
    pool.Port = emulator->port();
    pool.ConnectTimeOut = 5;
    pool.ReadTimeOut = 5;

    TClient client("fw1");
    client.SetAddress(emulator->address());
    client.SetLogin("admin");
    client.SetPassword("admin");
    TSessionItem* item = pool.GetItem(&client, true);
    // Accepts whatever version the appliance announces, so the outcome of Open rests on the login.
    item->GetSession()->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    ASSERT_TRUE(item->Open(0x3, false)) << Trace();
    EXPECT_TRUE(pool.IsConnected(&client));
    EXPECT_TRUE(item->GetSession()->IsAuthenticated());
    EXPECT_TRUE(pool.CloseSession(&client, false));

    client.SetPassword("wrong");
    // The entry already exists for this client, so it is refreshed after the password change and
    // before the next Open.
    item->Refresh();
    EXPECT_FALSE(item->Open(0x3, false));
    ASSERT_FALSE(ui.messages.empty());
    // rfind from position 0 finds the text at the very start or not at all: a "starts with" test.
    EXPECT_EQ(ui.messages.back().text.rfind("fw1 (admin@" + emulator->address() + ")", 0), 0u);

    TClient ghost("direct", true);
    EXPECT_TRUE(static_cast<TSessionClient&>(ghost).CreatedForDirectConnection());
}

} // namespace
