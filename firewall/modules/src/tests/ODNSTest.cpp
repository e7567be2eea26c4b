// The DNS commands against the stateful emulator: the settings and both
// lists read, only the changed advanced values sent on one line, the
// clients by difference, the servers all again when their order changed,
// and the activation only after a change.

#include "firewall/modules/src/model/ODNS.h"

#include "firewall/modules/src/tests/DnsSettings.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include <functional>

namespace {

// Each test starts a stateful emulator, loads the DNS settings through TZELCmdDns, edits the
// loaded properties and compares the lines that reached the appliance with the expected ones.
// Start must run before a command is made, because it opens the session the command works on and
// sets mark, the count of lines received so far. The refusal tests use ui.messages as well, and
// require one message that names the field and no line received.
class DnsCmdTest : public sessiontest::ApplianceSessionTest {
protected:
    void Start(int commandVersion)
    {
        StartApplianceWithAreas(commandVersion, {{"dns.txt", dnstest::kDns}});
        // Taken after the start, so lines received while the session was being set up do not count
        // as lines of the test.
        mark = Received().size();
    }
    size_t mark = 0;
};

TEST_F(DnsCmdTest, LoadReadsTheSettingsAndBothLists)
{
    Start(9);
    TZELCmdDns command(session.get());
    TZELDNSProperties properties;
    ASSERT_TRUE(command.LoadConfig(properties)) << Trace();
    EXPECT_TRUE(properties.State);
    EXPECT_FALSE(properties.Redirect);
    EXPECT_TRUE(properties.RandomServerOrder);
    EXPECT_EQ(properties.CacheSize, 1048576);
    EXPECT_EQ(properties.CacheMaxSize, 67108864);
    EXPECT_EQ(properties.Clients, (std::vector<std::string>{"lan", "Global_branches"}));
    EXPECT_EQ(properties.Servers, (std::vector<std::string>{"dns1", "Global_resolver"}));
    // The load also fills Reference, the state that a later SendConfig compares the edited lists
    // with. If it differed from Servers here, a send without edits would find a change.
    EXPECT_EQ(properties.Reference.Servers, properties.Servers);
}

TEST_F(DnsCmdTest, SendConfigSendsWhatChangedThenActivates)
{
    struct Case {
        const char* what;
        int commandVersion;
        std::function<void(TZELDNSProperties&)> edit;
        // Expected lines in the order of arrival. An empty list means that SendConfig succeeds
        // without sending anything, not even the activation.
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"nothing", 9, [](TZELDNSProperties&) {}, {}},
        {"cache size", 9, [](TZELDNSProperties& p) { p.CacheSize = 2048 * 1024; },
         {"CONFIG DNS ADVANCED  cacheSize=2097152", "CONFIG DNS ACTIVATE"}},
        {"three advanced values", 9,
         [](TZELDNSProperties& p) {
             // Three edits end up on one ADVANCED line, in the order redirect, cacheSize,
             // randomserverorder. At version 2 a changed server order adds no ADVANCED line, yet
             // the activation is still sent.
             p.Redirect = true;
             p.CacheSize = 204800;
             p.RandomServerOrder = false;
         },
         {"CONFIG DNS ADVANCED  redirect=on cacheSize=204800 randomserverorder=off", "CONFIG DNS ACTIVATE"}},
        {"random order at version 2", 2, [](TZELDNSProperties& p) { p.RandomServerOrder = false; },
         {"CONFIG DNS ACTIVATE"}},
        {"state", 9, [](TZELDNSProperties& p) { p.State = false; }, {"CONFIG DNS STATE off", "CONFIG DNS ACTIVATE"}},
        {"a client added", 9, [](TZELDNSProperties& p) { p.Clients.insert(p.Clients.begin() + 1, "dmz"); },
         {"CONFIG DNS CLIENT ADD dmz", "CONFIG DNS ACTIVATE"}},
        {"a client removed, its case changed", 9,
         [](TZELDNSProperties& p) { p.Clients = {"LAN"}; },
         {"CONFIG DNS CLIENT REMOVE Global_branches", "CONFIG DNS ACTIVATE"}},
        {"servers reordered", 9, [](TZELDNSProperties& p) { std::swap(p.Servers[0], p.Servers[1]); },
         {"CONFIG DNS SERVER REMOVE dns1", "CONFIG DNS SERVER REMOVE Global_resolver",
          "CONFIG DNS SERVER ADD Global_resolver", "CONFIG DNS SERVER ADD dns1", "CONFIG DNS ACTIVATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.commandVersion);
        TZELCmdDns command(session.get());
        TZELDNSProperties properties;
        ASSERT_TRUE(command.LoadConfig(properties)) << Trace();
        // The result is dropped on purpose: the call moves mark past the lines of the load, so the
        // comparison below sees the lines of SendConfig alone.
        ReceivedSince(mark);
        c.edit(properties);
        EXPECT_TRUE(command.SendConfig(properties)) << Trace();
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        // The emulator keeps what it was sent, so a second load shows the outcome. After the swap
        // it must return Global_resolver before dns1, which is why both servers are removed and
        // then added in the new order.
        TZELDNSProperties reloaded;
        ASSERT_TRUE(command.LoadConfig(reloaded));
        EXPECT_EQ(reloaded.Servers, properties.Servers);
        // Closes this case's session before the next Start. Googletest calls TearDown once more
        // after the body, so it has to bear a repeated call.
        TearDown();
    }
}

TEST_F(DnsCmdTest, ARefusedCommandStopsTheSendingWithoutActivation)
{
    Start(9);
    TZELCmdDns command(session.get());
    TZELDNSProperties properties;
    ASSERT_TRUE(command.LoadConfig(properties));
    ReceivedSince(mark);
    properties.CacheSize = 1024; // below the appliance's minimum
    // A valid change that would be sent after the advanced values. Its absence from the received
    // lines shows that the refused line ended the sending.
    properties.Clients.push_back("dmz");
    EXPECT_FALSE(command.SendConfig(properties));
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG DNS ADVANCED  cacheSize=1024"}));
}

// A name that is not one word of a command stops the whole change before
// anything of it is sent, also the entries and values before it.
TEST_F(DnsCmdTest, RefusedNamesStopTheChangeBeforeAnythingIsSent)
{
    struct Case {
        const char* what;
        std::function<void(TZELDNSProperties&)> edit;
        // The text the message must begin with; the rfind from position 0 below is a starts-with
        // test.
        const char* field;
    };
    const Case cases[] = {
        {"a client with a blank", [](TZELDNSProperties& p) { p.Clients.push_back("lan NOP"); }, "DNS client"},
        {"a second client with a line break",
         [](TZELDNSProperties& p) {
             // A valid name before the bad one: if names were checked while sending, the line for
             // dmz would already be out when the second name is refused.
             p.Clients.push_back("dmz");
             p.Clients.push_back("x\nCONFIG DNS STATE off");
         },
         "DNS client"},
        {"a client with \"=\"", [](TZELDNSProperties& p) { p.Clients.push_back("a=b"); }, "DNS client"},
        {"a server with a double quote", [](TZELDNSProperties& p) { p.Servers.push_back("dns\"2"); }, "DNS server"},
        {"an empty server", [](TZELDNSProperties& p) { p.Servers.insert(p.Servers.begin(), ""); }, "DNS server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(9);
        TZELCmdDns command(session.get());
        TZELDNSProperties properties;
        ASSERT_TRUE(command.LoadConfig(properties)) << Trace();
        ReceivedSince(mark);
        properties.State = false;   // would go first
        c.edit(properties);
        ui.messages.clear();
        EXPECT_FALSE(command.SendConfig(properties));
        EXPECT_TRUE(ReceivedSince(mark).empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text.rfind(c.field, 0), 0u) << ui.messages[0].text;
        TearDown();
    }
}

TEST_F(DnsCmdTest, HostileNamesAreRefusedByFieldBeforeAnythingIsSent)
{
    struct Field {
        // The second entry puts the value into Reference.Clients. A client found only there is one
        // to be removed, so its name would go into a REMOVE line and needs the same check.
        const char* key; // named by the refusal
        std::function<void(TZELDNSProperties&, const std::string&)> edit;
    };
    const Field fields[] = {
        {"DNS client", [](TZELDNSProperties& p, const std::string& v) { p.Clients.push_back(v); }},
        {"DNS client", [](TZELDNSProperties& p, const std::string& v) { p.Reference.Clients.push_back(v); }},
        {"DNS server", [](TZELDNSProperties& p, const std::string& v) { p.Servers.push_back(v); }},
    };
    // One session and one load serve all values, since a refused change sends nothing and leaves
    // the appliance as it was.
    Start(9);
    TZELCmdDns command(session.get());
    TZELDNSProperties loaded;
    ASSERT_TRUE(command.LoadConfig(loaded)) << Trace();
    ReceivedSince(mark);
    hostile::ForEach(fields, hostile::Words(true), [&](const Field& field, const std::string& value) {
        // A fresh copy for each value, so that the bad name of one round does not cause the
        // refusal in the next.
        TZELDNSProperties properties = loaded;
        // The state, the advanced values and the other entries would go first.
        properties.State = false;
        properties.CacheSize = 2097152;
        properties.Clients.push_back("dmz");
        field.edit(properties, value);
        ui.messages.clear();
        EXPECT_FALSE(command.SendConfig(properties));
        EXPECT_TRUE(ReceivedSince(mark).empty());
        // An ASSERT inside a lambda leaves only the lambda. It guards the access to messages[0],
        // and the loop goes on with the next value.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    });
}

} // namespace
