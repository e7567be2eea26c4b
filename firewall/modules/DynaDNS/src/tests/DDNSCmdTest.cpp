// The dynamic DNS commands against the stateful emulator: the clients read,
// a new one created with every value in order, a broken one reset, one
// deleted, and only the changed values sent; a value that cannot travel
// between quotes is refused by its field before anything of the change goes
// out.

#include "firewall/modules/DynaDNS/src/ODDNSCmd.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "platform/ModulePath.h"

#include <dlfcn.h>

#include <functional>

namespace {

// The clients differ on purpose: home has every value set, with an upper-case service and an
// unknown protocol; legacy names a provider that is not in the word table; broken carries a status
// and a code.
constexpr const char* kClients = R"(
[client home]
Provider=DynDNS
State=on
Hostname=gate.example.net
User=alice
Password=Secret1
RenewInterval=86400
WildcardOption=on
OfflineOption=off
Server=updater
Service=STATDNS
Protocol=gopher
DynamicStatus=0
LastKnownIP=198.51.100.7
LastEventGMTDate=2026-12-01 10:20:30
[client legacy]
Provider=OtherDNS
State=off
Hostname=old.example.org
User=bob
Password=pw
[client broken]
Provider=DynDNS
State=on
Hostname=broken.example.net
User=carol
Password=pw2
DynamicStatus=5
BrokenCode=3
Service=dyndns
Protocol=HTTPS
)";

using Lines = std::vector<std::string>;

// Gives each test a running emulator, a command object on its session and a list whose reference
// equals what the appliance holds. The list then differs from the reference by nothing but the
// test's own edits.
class DDNSCmdTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override { Start(); }
    // The emulator with the clients (and the refusals given), and the clients loaded.
    void Start(const char* refusals = "")
    {
        // ddns.txt feeds the emulator its clients, and refusals.txt names the commands it turns
        // down; an empty text refuses nothing.
        StartApplianceWithAreas(9, {{"ddns.txt", kClients}, {"refusals.txt", refusals}});
        command = std::make_unique<TZELDDNSCmd>(session.get());
        // Start can run more than once in a test, so clients of an earlier run are dropped first.
        clients.Clear();
        ASSERT_TRUE(command->LoadConfigList(clients)) << Trace();
        // Without this the loaded clients would count as changes and be sent back.
        clients.SaveState();
        mark = 0;
        // The result is dropped on purpose: the call moves mark past the commands of the login and
        // the loading, so the next one returns just what a test caused.
        ReceivedSince(mark);
    }
    // The name must be in the list: IndexOfName gives -1 for an unknown one, which is no valid
    // index here.
    TDDNSClient& Client(const char* name) { return clients[clients.IndexOfName(name)]; }

    std::unique_ptr<TZELDDNSCmd> command;
    TDDNSConfigList clients{true};
    size_t mark = 0;
};

TEST_F(DDNSCmdTest, LoadReadsEveryClient)
{
    ASSERT_EQ(clients.Count(), 3);
    const auto* home = dynamic_cast<TDynDNSClient*>(&Client("home"));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->State);
    EXPECT_EQ(home->HostName, "gate.example.net");
    EXPECT_EQ(home->Password, "Secret1");
    EXPECT_EQ(home->RenewInterval, 86400u);
    // Compares the whole option set, so this also proves that OfflineOption=off left its bit
    // clear.
    EXPECT_EQ(home->Options, TDDNSClient::kWildcardOption);
    EXPECT_EQ(home->Service, 3);
    // "gopher" is not a known protocol word and falls back to index 0.
    EXPECT_EQ(home->Protocol, 0);
    EXPECT_EQ(home->LastEventGMTDate, "2026-12-01 10:20:30");
    EXPECT_EQ(Client("legacy").Provider, 0);
    // A provider that is not recognised reads as index 0 and yields the base type, without the
    // fields of a TDynDNSClient.
    EXPECT_EQ(dynamic_cast<TDynDNSClient*>(&Client("legacy")), nullptr);
    EXPECT_TRUE(Client("broken").IsBroken());
    EXPECT_EQ(Client("broken").BrokenCode, 3);
    EXPECT_FALSE(clients.HasChanges());
}

TEST_F(DDNSCmdTest, TheExportLoadsTheListAsItsReference)
{
    // The module is looked up in the folder of the test program, so it has to be built there.
    const std::string path = (platform::programPath().Folder() / "ddnsmod.so").Bytes();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using Load = bool (*)(TFirewallSession*, TDDNSConfigList*);
    const auto load = reinterpret_cast<Load>(dlsym(module, "LoadConfigList"));
    ASSERT_NE(load, nullptr);
    TDDNSConfigList loaded(true);
    // Put in before the load to prove that the export replaces the contents instead of adding to
    // them.
    loaded.Add(std::make_unique<TDDNSClient>("stale", 0));
    ASSERT_TRUE(load(session.get(), &loaded)) << Trace();
    EXPECT_EQ(loaded.IndexOfName("stale"), -1);
    EXPECT_EQ(loaded.Dump().back(), "## home legacy broken");
    // The reference must match as well, or the caller would see three new clients right after
    // loading.
    EXPECT_EQ(loaded.Reference()->Dump().back(), "## home legacy broken");
    dlclose(module);
}

TEST_F(DDNSCmdTest, ANewClientIsCreatedWithEveryValueInOrder)
{
    // Service and protocol are not set, so the "dyndns" and "HTTPS" expected below are the
    // defaults of a new TDynDNSClient. The blanks in the name and password show that values travel
    // whole between the quotes.
    auto made = std::make_unique<TDynDNSClient>("branch office");
    made->UserName = "dave";
    made->Password = "p@ss word";
    made->HostName = "branch.example.net";
    made->RenewInterval = 3600;
    made->Options = TDDNSClient::kOfflineOption;
    made->Server = "updater";
    made->State = true;
    clients.Add(std::move(made));
    ASSERT_TRUE(command->SendConfigList(clients)) << Trace();
    const std::string set = "CONFIG DDNSCLIENT SET name=\"branch office\" ";
    EXPECT_EQ(ReceivedSince(mark),
              (Lines{"CONFIG DDNSCLIENT NEW name=\"branch office\" provider=\"DynDNS\"", set + "User=\"dave\"",
                     set + "Password=\"p@ss word\"", set + "Hostname=\"branch.example.net\"",
                     set + "RenewInterval=\"3600\"", set + "OfflineOption=\"on\"", set + "WildcardOption=\"off\"",
                     set + "Server=\"updater\"", set + "Service=\"dyndns\"", set + "Protocol=\"HTTPS\"",
                     set + "State=\"on\""}));
    // A successful send takes the sent values over as the reference.
    EXPECT_FALSE(clients.HasChanges());
    // Read into a second list, so the comparison is with what the appliance stored and not with
    // what the test still holds.
    TDDNSConfigList reread(true);
    ASSERT_TRUE(command->LoadConfigList(reread));
    const auto& back = reread[reread.IndexOfName("branch office")];
    EXPECT_TRUE(back.Equals(clients[clients.IndexOfName("branch office")], false));
}

TEST_F(DDNSCmdTest, ResettingABrokenClientSendsOnlyTheReset)
{
    Client("broken").ResetPending = true;
    ASSERT_TRUE(command->SendConfigList(clients)) << Trace();
    // State, host and the other values are unchanged, so no SET line goes with the reset.
    EXPECT_EQ(ReceivedSince(mark), (Lines{"CONFIG DDNSCLIENT RESETEVENT name=\"broken\""}));
    // The reset is sent once: a later send has nothing left to do.
    EXPECT_FALSE(Client("broken").ResetPending);
    ASSERT_TRUE(command->SendConfigList(clients));
    EXPECT_EQ(ReceivedSince(mark), Lines{});
    TDDNSConfigList reread(true);
    ASSERT_TRUE(command->LoadConfigList(reread));
    // Confirms that the emulator acted on the command: the broken status is gone on a new load.
    EXPECT_FALSE(reread[reread.IndexOfName("broken")].IsBroken());
}

TEST_F(DDNSCmdTest, DeletingAClientRemovesIt)
{
    clients.Remove(Client("legacy"));
    ASSERT_TRUE(command->SendConfigList(clients)) << Trace();
    EXPECT_EQ(ReceivedSince(mark), (Lines{"CONFIG DDNSCLIENT DELETE name=\"legacy\""}));
    TDDNSConfigList reread(true);
    ASSERT_TRUE(command->LoadConfigList(reread));
    EXPECT_EQ(reread.IndexOfName("legacy"), -1);
    EXPECT_FALSE(clients.HasChanges());
}

TEST_F(DDNSCmdTest, OnlyTheChangedValuesAreSent)
{
    const std::string set = "CONFIG DDNSCLIENT SET name=\"home\" ";
    // The cases run in order on one client and each successful send becomes the new reference, so
    // a case expects its own difference only. In the third, the option set goes from wildcard to
    // offline, two bits change and two lines go out. In the last, Protocol is assigned before
    // Service, yet Service is sent first: the order comes from the command, not from the edits.
    const std::pair<std::function<void(TDynDNSClient&)>, Lines> cases[] = {
        {[](TDynDNSClient& c) { c.Password = "secret1"; }, {set + "Password=\"secret1\""}},
        {[](TDynDNSClient& c) { c.HostName = "GATE.EXAMPLE.NET"; }, {}},
        {[](TDynDNSClient& c) { c.Options = TDDNSClient::kOfflineOption; },
         {set + "OfflineOption=\"on\"", set + "WildcardOption=\"off\""}},
        {[](TDynDNSClient& c) { c.RenewInterval = 60, c.State = false; },
         {set + "RenewInterval=\"60\"", set + "State=\"off\""}},
        {[](TDynDNSClient& c) { c.Protocol = 1, c.Service = 2; }, {set + "Service=\"custom\"", set + "Protocol=\"HTTP\""}},
    };
    for (const auto& [change, lines] : cases) {
        auto& home = dynamic_cast<TDynDNSClient&>(Client("home"));
        change(home);
        ASSERT_TRUE(command->SendConfigList(clients)) << Trace();
        // A change of letter case in the host name expects an empty list, in line with Equals,
        // while the same kind of change in the password is sent.
        EXPECT_EQ(ReceivedSince(mark), lines);
    }
}

// An appliance that refuses every deletion.
class DDNSRefusingTest : public DDNSCmdTest {
protected:
    // Overrides the start so that the rule is in place before the first command; the rest of the
    // fixture is unchanged.
    void SetUp() override { Start("[refuse delete]\nwords=CONFIG DDNSCLIENT DELETE\n"); }
};

// One send holds a part that succeeds and a part that is refused. The reference must take in the
// first and not the second, or a retry would repeat the creation or forget the deletion.
TEST_F(DDNSRefusingTest, AFailedSendLeavesOnlyWhatIsStillDifferent)
{
    clients.Add(std::make_unique<TDDNSClient>("spare", 0));
    clients.Remove(Client("legacy"));
    EXPECT_FALSE(command->SendConfigList(clients));
    const std::string set = "CONFIG DDNSCLIENT SET name=\"spare\" ";
    // A plain client has no Server, Service or Protocol, so those lines are absent, while its
    // empty and zero values are still sent because it is new.
    EXPECT_EQ(ReceivedSince(mark),
              (Lines{"CONFIG DDNSCLIENT NEW name=\"spare\" provider=\"\"", set + "User=\"\"", set + "Password=\"\"",
                     set + "Hostname=\"\"", set + "RenewInterval=\"0\"", set + "OfflineOption=\"off\"",
                     set + "WildcardOption=\"off\"", set + "State=\"off\"",
                     "CONFIG DDNSCLIENT DELETE name=\"legacy\""}));
    // The client created is not created again; the deletion is repeated.
    EXPECT_FALSE(command->SendConfigList(clients));
    EXPECT_EQ(ReceivedSince(mark), (Lines{"CONFIG DDNSCLIENT DELETE name=\"legacy\""}));
}

TEST_F(DDNSCmdTest, APasswordThatCannotTravelBetweenQuotesIsNotSent)
{
    // The quote inside the value would end the quoted text after "a".
    Client("home").Password = "a\"b";
    EXPECT_FALSE(command->SendConfigList(clients));
    EXPECT_EQ(ReceivedSince(mark), Lines{});
    // The edit stays pending, so it can be corrected and sent again.
    EXPECT_TRUE(clients.HasChanges());
}

TEST_F(DDNSCmdTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    // One way of putting a bad value into the list, together with the word the refusal must
    // contain.
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TDDNSConfigList&, const std::string&)> edit;
    };
    const auto home = [](TDDNSConfigList& list) -> TDynDNSClient& {
        // The cast to a reference throws if home is not a TDynDNSClient, so a wrong type cannot
        // pass unnoticed.
        return dynamic_cast<TDynDNSClient&>(list[list.IndexOfName("home")]);
    };
    // The name can be tried only through a new client, as home and the others already have theirs.
    // The last entry uses a new client as well, so that the values following a creation are
    // covered.
    const Field fields[] = {
        {"name", [](TDDNSConfigList& l, const std::string& v) { l.Add(std::make_unique<TDynDNSClient>(v)); }},
        {"User", [&](TDDNSConfigList& l, const std::string& v) { home(l).UserName = v; }},
        {"Password", [&](TDDNSConfigList& l, const std::string& v) { home(l).Password = v; }},
        {"Hostname", [&](TDDNSConfigList& l, const std::string& v) { home(l).HostName = v; }},
        {"Server", [&](TDDNSConfigList& l, const std::string& v) { home(l).Server = v; }},
        {"User", // a new client's values are checked with its name
         [](TDDNSConfigList& l, const std::string& v) {
             auto made = std::make_unique<TDDNSClient>("spare", 0);
             made->UserName = v;
             l.Add(std::move(made));
         }},
    };
    hostile::ForEach(fields, hostile::Quoted(), [&](const Field& field, const std::string& value) {
        // Each pair of field and value gets a new appliance and a freshly loaded list, so no
        // pending edit carries over to the next.
        TearDown();
        Start();
        // Earlier parts of the change would go first.
        clients.Remove(Client("legacy"));
        // A valid edit besides the deletion. If values were checked one by one while sending, one
        // of these commands could already be out when the bad value is met; the empty list
        // expected below rules that out.
        Client("broken").State = false;
        field.edit(clients, value);
        ui.messages.clear();
        EXPECT_FALSE(command->SendConfigList(clients));
        EXPECT_EQ(ReceivedSince(mark), Lines{});
        // One refusal gives one message, even with several changes pending.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
        EXPECT_EQ(ui.messages[0].text.find(value), std::string::npos) << "the value stays out of the message";
        EXPECT_TRUE(clients.HasChanges());
    });
    // Blanks, "=" and "," stay inside the quotes and read back whole.
    TearDown();
    Start();
    const std::string travels = "a b=c,d";
    auto made = std::make_unique<TDynDNSClient>("x " + travels);
    made->UserName = "u " + travels;
    made->Password = "p " + travels;
    made->HostName = "h " + travels;
    made->Server = "s " + travels;
    clients.Add(std::move(made));
    ASSERT_TRUE(command->SendConfigList(clients)) << Trace();
    // Index 0 is the NEW line, so index 1 is the first SET, which carries the login. Name and
    // value both hold the blank, the equals sign and the comma.
    EXPECT_EQ(ReceivedSince(mark).at(1), "CONFIG DDNSCLIENT SET name=\"x a b=c,d\" User=\"u a b=c,d\"");
    TDDNSConfigList reread(true);
    ASSERT_TRUE(command->LoadConfigList(reread)) << Trace();
    ASSERT_NE(reread.IndexOfName("x " + travels), -1);
    // The lookup above is asserted first, because a missing client would give -1 here.
    const auto& back = dynamic_cast<const TDynDNSClient&>(reread[reread.IndexOfName("x " + travels)]);
    EXPECT_EQ(back.UserName, "u " + travels);
    EXPECT_EQ(back.Password, "p " + travels);
    EXPECT_EQ(back.HostName, "h " + travels);
    EXPECT_EQ(back.Server, "s " + travels);
}

} // namespace
