// The NTP commands against the stateful emulator: the settings read, every
// read checked, a server without a key read back as "no key", and only the
// differences sent, in order, stopping at the first refusal; a server name or
// key that cannot travel is refused by its field before anything is sent.

#include "firewall/modules/Ntp/src/ONTPCmd.h"
#include "firewall/modules/Ntp/src/tests/NtpFixture.h"
#include "firewall/modules/src/tests/HostileValues.h"

#include <functional>
#include <regex>

namespace {

using ntptest::NtpTest;

// Blanks around a number are passed over (" 15 " gives 15), but the rest of the text must be a
// number: "1x" gives -1, not 1. The 0 and "none" that stand for no key come out as the same -1.
TEST(NtpKeyNumTest, ListedNumbersOtherThanOneToFifteenAreNoKey)
{
    const std::pair<const char*, int32_t> cases[] = {
        {"3", 3}, {" 15 ", 15}, {"none", -1}, {"NONE", -1}, {"", -1}, {"0", -1}, {"-2", -1}, {"x1", -1}, {"1x", -1},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(TNTPCmd::ListedKeyNum(text), number) << text;
}

TEST_F(NtpTest, LoadReadsStateServersAndKeys)
{
    // The expected values are those of kNtp: the pool's keynum=0 comes back as -1, and both keys
    // come with their data unmasked, since the masking is the window's work.
    StartNtpAppliance();
    TNTPCmd command(session.get());
    TNTPProperty property;
    ASSERT_TRUE(command.Load(property)) << Trace();
    EXPECT_TRUE(property.Enabled);
    EXPECT_FALSE(property.AllowUnauth);
    EXPECT_EQ(property.Servers, (TNTPServerList{{"ntp1", 3, "host"}, {"Global_pool", -1, "host"}}));
    EXPECT_EQ(property.Keys, (TNTPKeyList{{3, "s3cr3t"}, {7, "k7data"}}));
}

TEST_F(NtpTest, ALoadWhoseListCannotBeReadFails)
{
    // A list that cannot be read fails the load instead of showing it empty.
    for (const char* list : {"CONFIG NTP SERVER LIST", "CONFIG NTP KEY LIST"}) {
        SCOPED_TRACE(list);
        // The fault is set on one list command at a time, so each pass shows that this list alone
        // is enough to fail the load.
        StartNtpAppliance(ntptest::kNtp, [list](appliance::Config& c) {
            c.faults.push_back({list, appliance::FaultKind::Malformed, 0});
        });
        TNTPCmd command(session.get());
        TNTPProperty property;
        EXPECT_FALSE(command.Load(property));
        // Each pass starts its own appliance, so the session of this one is ended here. The
        // framework calls TearDown once more after the test, so it has to bear being called twice.
        TearDown();
    }
}

// Each case edits a copy of the loaded settings and lists every line that Apply may send for it.
// An empty list means that not even the activation goes out; any difference ends with exactly one
// CONFIG NTP ACTIVATE.
TEST_F(NtpTest, ApplySendsOnlyTheDifferencesInOrder)
{
    struct Case {
        const char* what;
        std::function<void(TNTPProperty&)> edit;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"nothing", [](TNTPProperty&) {}, {}},
        {"state", [](TNTPProperty& p) { p.Enabled = false; }, {"CONFIG NTP STATE off", "CONFIG NTP ACTIVATE"}},
        {"key data",
         [](TNTPProperty& p) { p.Keys[0].Data = "n3w"; },
         {"CONFIG NTP KEY REMOVE 3", "CONFIG NTP KEY ADD md5-ascii=\"n3w\" keynum=3", "CONFIG NTP ACTIVATE"}},
        {"unauthenticated on, before the servers",
         [](TNTPProperty& p) {
             // ntp1 loses its key 3 in the same edit, so the switch must be on before the server
             // is added again without one. A key number of -1 travels as keynum=0.
             p.AllowUnauth = true;
             p.Servers[0].KeyNum = -1;
         },
         {"CONFIG NTP ADVANCED allowUnauth=on", "CONFIG NTP SERVER REMOVE ntp1", "CONFIG NTP SERVER ADD name=ntp1 keynum=0",
          "CONFIG NTP ACTIVATE"}},
        {"unauthenticated off, after the servers",
         [](TNTPProperty& p) {
             // The opposite order holds here: the pool must have its key 7 before unauthenticated
             // servers are refused, or the appliance would pass through a state in which the pool
             // is not accepted.
             p.AllowUnauth = false;
             p.Servers[1].KeyNum = 7;
         },
         {"CONFIG NTP SERVER REMOVE Global_pool", "CONFIG NTP SERVER ADD name=Global_pool keynum=7",
          "CONFIG NTP ADVANCED allowUnauth=off", "CONFIG NTP ACTIVATE"}},
        {"type only", [](TNTPProperty& p) { p.Servers[0].Type = "hostgroup"; }, {"CONFIG NTP ACTIVATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unauthenticated servers are accepted at first unless the case switches them on.
        const bool switchesOn = std::string(c.what).find(" on") != std::string::npos;
        // The label decides the starting state: a case whose text holds " on" starts with
        // allowUnauth=off, the others with on. Rewording a label can therefore change what its
        // case tests.
        const std::string ntp = std::regex_replace(ntptest::kNtp, std::regex("allowUnauth=off"),
                                                   switchesOn ? "allowUnauth=off" : "allowUnauth=on");
        StartNtpAppliance(ntp.c_str());
        TNTPCmd command(session.get());
        // Loaded also moves the mark past the lines of the load, so the comparison below sees only
        // what Apply sent.
        const TNTPProperty reference = Loaded(command);
        TNTPProperty edited = reference;
        c.edit(edited);
        EXPECT_TRUE(command.Apply(reference, edited)) << Trace();
        EXPECT_EQ(ReceivedSince(mark), c.sent);
        TearDown();
    }
}

// A round trip: -1 goes out as keynum=0 and must come back as -1, or the window would see a
// difference right after sending.
TEST_F(NtpTest, AServerSentWithoutKeyReloadsWithoutKey)
{
    StartNtpAppliance();
    TNTPCmd command(session.get());
    const TNTPProperty reference = Loaded(command);
    TNTPProperty edited = reference;
    edited.Servers.push_back({"ntp3", -1, "host"});
    edited.AllowUnauth = true;
    ASSERT_TRUE(command.Apply(reference, edited)) << Trace();
    TNTPProperty reloaded;
    ASSERT_TRUE(command.Load(reloaded));
    ASSERT_EQ(reloaded.Servers.size(), 3u);
    // The line that adds a server carries only its name and key number, so the type "host" is the
    // appliance's own answer: ntp3 is a host in kObjects.
    EXPECT_EQ(reloaded.Servers[2], (TNTPServer{"ntp3", -1, "host"}));
    EXPECT_FALSE(reloaded.Differs(edited));
}

// Keys 1, 2 and 4 are new and the second is refused. Key 1 has been sent by then, while key 4, the
// state and the activation are not.
TEST_F(NtpTest, ARefusedKeyAdditionStopsTheSending)
{
    StartNtpAppliance();
    TNTPCmd command(session.get());
    const TNTPProperty reference = Loaded(command);
    TNTPProperty edited = reference;
    edited.Keys.push_back({1, "one"});
    // Apply does not check the length itself, so these 12 characters do reach the appliance, whose
    // refusal is then kept as the session's error text.
    edited.Keys.push_back({2, "far too long"}); // the appliance takes 1 to 8 characters
    edited.Keys.push_back({4, "four"});
    edited.Enabled = false;
    EXPECT_FALSE(command.Apply(reference, edited));
    EXPECT_EQ(ReceivedSince(mark), (std::vector<std::string>{"CONFIG NTP KEY ADD md5-ascii=\"one\" keynum=1",
                                                             "CONFIG NTP KEY ADD md5-ascii=\"far too long\" keynum=2"}));
    EXPECT_NE(session->GetErrorText().find("Invalid key data"), std::string::npos) << session->GetErrorText();
}

TEST_F(NtpTest, AKeyThatCannotTravelBetweenQuotesIsNotSent)
{
    StartNtpAppliance();
    TNTPCmd command(session.get());
    const TNTPProperty reference = Loaded(command);
    TNTPProperty edited = reference;
    // The data travels as md5-ascii="...", so a quote inside it would end the value early. Unlike
    // the length, this is refused before any command is sent.
    edited.Keys.push_back({1, "a\"b"});
    EXPECT_FALSE(command.Apply(reference, edited));
    EXPECT_TRUE(ReceivedSince(mark).empty());
}

TEST_F(NtpTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TNTPProperty&, const std::string&)> edit;
    };
    // A server name travels without quotes. It is tried both with key 7 and with no key, so that
    // neither way of adding a server escapes the check.
    const Field words[] = {
        { "NTP server",
            [](TNTPProperty& p, const std::string& v) {
                p.Servers.push_back({ v, 7, "" });
            } },
        { "NTP server",
            [](TNTPProperty& p, const std::string& v) {
                p.Servers.push_back({ v, TNTPServer::kNoKey, "" });
            } },
    };
    const Field quoted[] = {
        { "NTP key",
            [](TNTPProperty& p, const std::string& v) {
                // Number 1 is free in kNtp, which makes this a plain addition with no removal
                // before it.
                p.Keys.push_back({ 1, v });
            } },
    };
    StartNtpAppliance();
    TNTPCmd command(session.get());
    const TNTPProperty reference = Loaded(command);
    // Run for every pair of field and value on the same session. As nothing may be sent, the
    // appliance keeps its settings and one reference serves all the runs.
    auto refused = [&](const Field& field, const std::string& value) {
        TNTPProperty edited = reference;
        // With this difference ahead of the faulty one, an empty list of sent lines proves that
        // all values are checked before the first command, not each just before its own.
        edited.AllowUnauth = true; // its line would go first
        field.edit(edited, value);
        ui.messages.clear();
        EXPECT_FALSE(command.Apply(reference, edited));
        EXPECT_TRUE(ReceivedSince(mark).empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
        EXPECT_EQ(ui.messages[0].text.find(value), std::string::npos) << "the value stays out of the message";
    };
    hostile::ForEach(words, hostile::Words(true), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted key and read back whole.
    TNTPProperty edited = reference;
    edited.Keys.push_back({ 1, "k,1=x y" });
    ASSERT_TRUE(command.Apply(reference, edited)) << Trace();
    // Only the key differs from the reference, so its addition must be the first line.
    EXPECT_EQ(ReceivedSince(mark).at(0), "CONFIG NTP KEY ADD md5-ascii=\"k,1=x y\" keynum=1");
    EXPECT_TRUE(Loaded(command).HasKey({ 1, "k,1=x y" }));
}

} // namespace
