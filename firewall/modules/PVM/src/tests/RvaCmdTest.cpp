// The vulnerability-management commands on an emulated appliance: the whole
// read, the exact lines each edit sends, the activation and its
// cancellation, and answers that cannot be read.

#include "firewall/modules/PVM/src/ORvaCmd.h"
#include "firewall/modules/PVM/src/tests/PvmStore.h"
#include "firewall/modules/src/tests/HostileValues.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// Start brings up the emulated appliance and the command under test, Read fills config from it,
// and a test then edits config, saves it and compares the lines that arrived after mark.
class RvaCmdTest : public sessiontest::ApplianceSessionTest {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void Start(const std::string& pvm = kPvm, const std::vector<std::string>& rights = {})
    {
        // Without rights the appliance keeps its default users; with rights its only user is an
        // admin holding just those.
        StartApplianceWithAreas(9, {{"pvm.txt", pvm.c_str()}}, [&](appliance::Config& c) {
            if (!rights.empty())
                c.users = {appliance::User("admin", "admin", rights)};
        });
        command = std::make_unique<TRvaCmd>(session.get());
        // Taken last, so the lines of opening the session are not counted as the command's.
        mark = Received().size();
    }
    // The configuration as read; the reading's lines are passed over.
    void Read()
    {
        config.Clear();
        ASSERT_TRUE(command->ReadConfiguration(config)) << Trace();
        // Called only to move mark past the reading's lines; the exact comparisons of later saves
        // rely on it.
        ReceivedSince(mark);
    }

    std::unique_ptr<TRvaCmd> command;
    TRvaConfigutation config;
    size_t mark = 0;
};

TEST_F(RvaCmdTest, TheWholeConfigurationIsRead)
{
    Start();
    ASSERT_TRUE(command->ReadConfiguration(config)) << Trace();
    EXPECT_THAT(ReceivedSince(mark),
                ElementsAre("CONFIG PVM DATA VULN", "CONFIG PVM DATA FAMILY", "CONFIG PVM DATA SEVERITY",
                            "CONFIG PVM STATE", "CONFIG PVM TIMEOUT", "CONFIG PVM HOST SHOW",
                            "CONFIG PVM PROFILE LIST", "CONFIG PVM PROFILE SHOW profile=\"servers\"",
                            "CONFIG PVM PROFILE VULN SHOW profile=\"servers\" LineId=2",
                            "CONFIG PVM PROFILE SHOW profile=\"desktops\""));
    EXPECT_TRUE(config.State);
    // EventTTL=604800 seconds divided by 86400 is 7 days.
    EXPECT_EQ(config.Timeout, 7);
    ASSERT_EQ(config.Vulnerabilities.Count(), 3);
    const TRvaVulnInfo* overflow = config.Vulnerabilities.FindById(12);
    EXPECT_EQ(overflow->Name, "Buffer overflow in the mail server");
    EXPECT_EQ(overflow->Where, rwRemote);
    EXPECT_EQ(overflow->Target, rtServer);
    EXPECT_EQ(overflow->SeverityId, 4);
    EXPECT_EQ(config.Vulnerabilities.FindById(40)->Target, rtAny) << "both sides";
    EXPECT_EQ(config.Vulnerabilities.FindById(41)->Where, rwLocal) << "no remote key: local";
    EXPECT_EQ(config.Families.FindById(4)->Name, "Web browsers");
    // Known severities take the built-in names, others the appliance's.
    EXPECT_EQ(config.Severities.FindById(2)->Name, "Medium");
    // The store calls this one "ignored too", which must not show up; 7 has no built-in name and
    // keeps "Urgent".
    EXPECT_EQ(config.Severities.FindById(4)->Name, "Critic");
    EXPECT_EQ(config.Severities.FindById(7)->Name, "Urgent");
    ASSERT_EQ(config.ExcludedHosts.Count(), 2);
    EXPECT_EQ(config.ExcludedHosts.GetItem(1)->Host, "Global_backup");
    ASSERT_EQ(config.IncludedHosts.Count(), 2);
    EXPECT_EQ(config.IncludedHosts.GetItem(1)->LineId, 2);
    EXPECT_EQ(config.IncludedHosts.GetItem(1)->Profile, "desktops");

    const TRvaProfile* servers = config.Profiles.FindByName("servers");
    ASSERT_NE(servers, nullptr);
    EXPECT_EQ(servers->Comment, "the DMZ");
    ASSERT_EQ(servers->Count(), 3);
    const TRvaProfileInformation& first = *servers->GetItem(0);
    EXPECT_TRUE(first.State);
    EXPECT_EQ(first.FamilyId, 3);
    EXPECT_EQ(first.Where, rwRemote);
    // The rule has neither target key, which for a rule means any side.
    EXPECT_EQ(first.Target, rtAny);
    EXPECT_EQ(first.Level, rlMajor);
    EXPECT_EQ(first.Mail1, "security");
    const TRvaProfileInformation& custom = *servers->GetItem(1);
    EXPECT_FALSE(custom.State);
    EXPECT_TRUE(custom.Custom);
    EXPECT_EQ(custom.Level, rlMinor);
    EXPECT_EQ(custom.Comment, "chosen by hand");
    // These ids come from the separate VULN SHOW answer, in the order of the store.
    ASSERT_EQ(custom.VulnList.Count(), 2);
    EXPECT_EQ(custom.VulnList.GetItem(1)->Id, 40);
    EXPECT_EQ(servers->GetItem(2)->Target, rtClient);
    // A missing remote key means any place in a rule, but local in the catalogue, as vulnerability
    // 41 shows above.
    EXPECT_EQ(servers->GetItem(2)->Where, rwAny);
    EXPECT_EQ(config.Profiles.FindByName("desktops")->Count(), 0);
    // Differs rather than EditsDiffer, so the kept catalogues are checked as well.
    EXPECT_FALSE(command->Stored.Differs(&config)) << "what was read is kept";
}

TEST(RvaCmd, TheLifetimeIsRoundedToTheEvenDay)
{
    struct Case {
        int64_t seconds;
        int32_t days;
    };
    // The halves show the rule: 129600 is 1.5 days and goes up to 2, 216000 is 2.5 and goes down
    // to 2, 302400 is 3.5 and goes up to 4. 43199 is one second short of half a day and gives 0.
    const Case cases[] = {{0, 0}, {86400, 1}, {129600, 2}, {216000, 2}, {302400, 4}, {43199, 0}, {2592000, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TRvaCmd::DaysOfSeconds(c.seconds), c.days);
    }
}

// Values that mean "any", the ignore level and empty texts are left out of the line, while state
// is sent even for a default rule.
TEST(RvaCmd, ARuleSendsItsListOrItsCriteria)
{
    struct Case {
        const char* what;
        std::function<void(TRvaProfileInformation&)> set;
        const char* arguments;
    };
    const Case cases[] = {
        {"any of everything", [](TRvaProfileInformation&) {}, " profile=\"p\" LineId=1 state=1"},
        {"criteria",
         [](TRvaProfileInformation& r) {
             r.FamilyId = 3;
             // 0 is a real severity and must be sent; only -1 means any.
             r.SeverityId = 0;
             r.Where = rwLocal;
             r.Target = rtServer;
             r.State = false;
         },
         " profile=\"p\" LineId=1 state=0 family=3 severity=0 remote=0 targetserver=1"},
        {"a list hides the criteria",
         [](TRvaProfileInformation& r) {
             r.FamilyId = 3;
             r.Where = rwRemote;
             r.Target = rtClient;
             // Custom stays false here: a list that is not empty is enough to send VulnList=1 and
             // to drop family, remote and targetclient. The ids are not in this line, they travel
             // in VULN ADD commands.
             r.VulnList.Add()->Id = 12;
             r.Level = rlMinor;
             r.Mail1 = "soc";
             r.Mail2 = "admins";
             r.Comment = "by hand";
         },
         " profile=\"p\" LineId=1 state=1 VulnList=1 level=minor mail1=\"soc\" mail2=\"admins\" comment=\"by hand\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRvaProfileInformation rule;
        rule.LineId = 1;
        c.set(rule);
        EXPECT_EQ(TRvaCmd::RuleArguments("p", rule), c.arguments);
    }
}

TEST_F(RvaCmdTest, EachEditSendsExactlyItsLinesThenTheActivation)
{
    // edit changes a configuration just read, and lines is everything the save may send for it, in
    // order.
    struct Case {
        const char* what;
        std::function<void(TRvaConfigutation&)> edit;
        std::vector<std::string> lines;
    };
    // No difference means no line at all, not even an activation, and a catalogue is never written
    // back. A change in the hosts clears that one list and sends it again whole. A changed profile
    // has its remaining rules sent again even if they are unchanged, and a custom rule has its ids
    // cleared and added anew. Profile edits expect the activation twice, the other edits once.
    const Case cases[] = {
        {"nothing", [](TRvaConfigutation&) {}, {}},
        {"the lifetime", [](TRvaConfigutation& c) { c.Timeout = 10; },
         {"CONFIG PVM TIMEOUT EventTTL=864000", "CONFIG PVM ACTIVATE"}},
        {"the state", [](TRvaConfigutation& c) { c.State = false; },
         {"CONFIG PVM STATE off", "CONFIG PVM ACTIVATE"}},
        {"a catalogue", [](TRvaConfigutation& c) { c.Vulnerabilities.Clear(); }, {}},
        {"an excluded host",
         [](TRvaConfigutation& c) { c.ExcludedHosts.Add()->Host = "scanner"; },
         {"CONFIG PVM HOST CLEAR type=excluded", "CONFIG PVM HOST ADD type=excluded host=printer",
          "CONFIG PVM HOST ADD type=excluded host=Global_backup", "CONFIG PVM HOST ADD type=excluded host=scanner",
          "CONFIG PVM ACTIVATE"}},
        {"an included line's profile",
         [](TRvaConfigutation& c) { c.IncludedHosts.GetItem(0)->Profile = "desktops"; },
         {"CONFIG PVM HOST CLEAR type=included",
          "CONFIG PVM HOST ADD type=included host=dmz profile=\"desktops\"",
          "CONFIG PVM HOST ADD type=included host=office profile=\"desktops\"", "CONFIG PVM ACTIVATE"}},
        {"a profile's comment",
         [](TRvaConfigutation& c) { c.Profiles.FindByName("servers")->Comment = "DMZ and relays"; },
         {"CONFIG PVM PROFILE UPDATE profile=\"servers\" comment=\"DMZ and relays\"",
          "CONFIG PVM PROFILE LINE UPDATE profile=\"servers\" LineId=1 state=1 family=3 remote=1 level=major "
          "mail1=\"security\"",
          "CONFIG PVM PROFILE LINE UPDATE profile=\"servers\" LineId=2 state=0 VulnList=1 level=minor "
          "comment=\"chosen by hand\"",
          "CONFIG PVM PROFILE VULN CLEAR profile=\"servers\" LineId=2",
          "CONFIG PVM PROFILE VULN ADD profile=\"servers\" LineId=2 PvmId=12",
          "CONFIG PVM PROFILE VULN ADD profile=\"servers\" LineId=2 PvmId=40",
          "CONFIG PVM PROFILE LINE UPDATE profile=\"servers\" LineId=3 state=1 targetclient=1",
          "CONFIG PVM ACTIVATE", "CONFIG PVM ACTIVATE"}},
        {"rules from 3 to 1",
         [](TRvaConfigutation& c) {
             // The comment of the profile stays the same, so no PROFILE UPDATE is expected, yet
             // the surviving rule 1 is sent. The removals go from the highest LineId down, 3 and
             // then 2.
             TRvaProfile* servers = c.Profiles.FindByName("servers");
             servers->DeleteLine(servers->GetItem(2));
             servers->DeleteLine(servers->GetItem(1));
         },
         {"CONFIG PVM PROFILE LINE UPDATE profile=\"servers\" LineId=1 state=1 family=3 remote=1 level=major "
          "mail1=\"security\"",
          "CONFIG PVM PROFILE LINE REMOVE profile=\"servers\" LineId=3",
          "CONFIG PVM PROFILE LINE REMOVE profile=\"servers\" LineId=2", "CONFIG PVM ACTIVATE",
          "CONFIG PVM ACTIVATE"}},
        {"a new profile with a custom rule",
         [](TRvaConfigutation& c) {
             // The appliance must know the profile before its lines and a line before its ids,
             // which is the order expected below.
             TRvaProfile* lab = c.Profiles.Add();
             lab->Name = "lab";
             lab->Comment = "test hosts";
             TRvaProfileInformation* any = lab->Add();
             // Add leaves LineId at -1, so the test numbers new lines itself, from 1.
             any->LineId = 1;
             TRvaProfileInformation* chosen = lab->Add();
             chosen->LineId = 2;
             chosen->Custom = true;
             chosen->Level = rlMajor;
             chosen->VulnList.Add()->Id = 12;
             chosen->VulnList.Add()->Id = 40;
         },
         {"CONFIG PVM PROFILE CREATE profile=\"lab\" comment=\"test hosts\"",
          "CONFIG PVM PROFILE LINE ADD profile=\"lab\" LineId=1 state=1",
          "CONFIG PVM PROFILE LINE ADD profile=\"lab\" LineId=2 state=1 VulnList=1 level=major",
          "CONFIG PVM PROFILE VULN ADD profile=\"lab\" LineId=2 PvmId=12",
          "CONFIG PVM PROFILE VULN ADD profile=\"lab\" LineId=2 PvmId=40", "CONFIG PVM ACTIVATE",
          "CONFIG PVM ACTIVATE"}},
        {"a removed profile",
         [](TRvaConfigutation& c) { c.Profiles.Extract(c.Profiles.FindByName("desktops")); },
         {"CONFIG PVM PROFILE REMOVE profile=\"desktops\"", "CONFIG PVM ACTIVATE", "CONFIG PVM ACTIVATE"}},
    };
    // Each case gets a fresh appliance, so that one edit cannot show in the next. TearDown is
    // called by hand for this, and GoogleTest calls it once more after the body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        // An ASSERT that fails inside Read only leaves Read; this wrapper ends the test as well.
        ASSERT_NO_FATAL_FAILURE(Read());
        c.edit(config);
        EXPECT_TRUE(command->SaveConfiguration(config)) << Trace();
        EXPECT_THAT(ReceivedSince(mark), ElementsAreArray(c.lines));
        // What was saved reads back the same.
        TRvaConfigutation again;
        // A second command with its own Stored reads from the appliance, so the comparison does
        // not lean on what the first one remembers.
        TRvaCmd reader(session.get());
        ASSERT_TRUE(reader.ReadConfiguration(again));
        // EditsDiffer, because the case that clears a catalogue leaves config with no
        // vulnerabilities while the appliance still returns three.
        EXPECT_FALSE(again.EditsDiffer(config));
        TearDown();
    }
}

TEST_F(RvaCmdTest, AFailureStopsTheSaveAndCancelsTheActivation)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(Read());
    TRvaProfile* servers = config.Profiles.FindByName("servers");
    servers->GetItem(0)->Comment = "first";
    servers->GetItem(1)->VulnList.GetItem(0)->Id = -5; // refused by the appliance
    servers->GetItem(2)->Comment = "third";
    config.Timeout = 3;
    EXPECT_FALSE(command->SaveConfiguration(config));
    const std::vector<std::string> sent = ReceivedSince(mark);
    // back() on an empty vector is undefined, so the test has to stop here.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "CONFIG PVM ACTIVATE CANCEL");
    EXPECT_THAT(sent, testing::Not(testing::Contains(HasSubstr("LineId=3")))) << "nothing after the refusal";
    EXPECT_THAT(sent, testing::Not(testing::Contains(HasSubstr("TIMEOUT"))));
    // Contains compares whole lines, so the line ending in CANCEL does not match.
    EXPECT_THAT(sent, testing::Not(testing::Contains("CONFIG PVM ACTIVATE")));
    EXPECT_EQ(command->Stored.Profiles.FindByName("servers")->GetItem(0)->Comment, "")
        << "the profiles saved are not taken for stored";
}

TEST_F(RvaCmdTest, TextsThatWouldChangeTheLineAreRefusedBeforeSending)
{
    Start();
    ASSERT_NO_FATAL_FAILURE(Read());
    // A quote inside the value would end the quoted argument early. The save must fail before its
    // first line, so not even a cancellation is expected.
    config.Profiles.FindByName("servers")->Comment = "the \"DMZ\"";
    EXPECT_FALSE(command->SaveConfiguration(config));
    EXPECT_THAT(ReceivedSince(mark), IsEmpty());
    config.Profiles.FindByName("servers")->Comment = "the DMZ";
    // Hosts travel without quotes, so the blank would split the value in two.
    config.ExcludedHosts.Add()->Host = "a host";
    EXPECT_FALSE(command->SaveConfiguration(config));
    EXPECT_THAT(ReceivedSince(mark), IsEmpty()) << "the profile's comment is not sent before the host is refused";
}

TEST_F(RvaCmdTest, HostileValuesAreRefusedByFieldAndQuotedValuesTravelWhole)
{
    // One place where a value enters a command; key is the argument's name that the message must
    // contain.
    struct Field {
        const char* key; // named by the refusal
        std::function<void(TRvaConfigutation&, const std::string&)> edit;
    };
    // Hosts are sent bare and get the Words values. The fields in the next table are sent in
    // quotes, where a blank or "=" is legal, and get the Quoted values.
    const Field words[] = {
        { "host", [](TRvaConfigutation& c, const std::string& v) { c.ExcludedHosts.Add()->Host = v; } },
        { "host", [](TRvaConfigutation& c, const std::string& v) { c.IncludedHosts.GetItem(0)->Host = v; } },
    };
    const Field quoted[] = {
        { "profile", [](TRvaConfigutation& c, const std::string& v) { c.IncludedHosts.GetItem(0)->Profile = v; } },
        { "profile", [](TRvaConfigutation& c, const std::string& v) { c.Profiles.Add()->Name = v; } },
        { "comment", [](TRvaConfigutation& c, const std::string& v) { c.Profiles.FindByName("servers")->Comment = v; } },
        { "mail1", [](TRvaConfigutation& c, const std::string& v) { c.Profiles.FindByName("servers")->GetItem(0)->Mail1 = v; } },
        { "mail2", [](TRvaConfigutation& c, const std::string& v) { c.Profiles.FindByName("servers")->GetItem(0)->Mail2 = v; } },
        { "comment", [](TRvaConfigutation& c, const std::string& v) { c.Profiles.FindByName("servers")->GetItem(2)->Comment = v; } },
    };
    // One appliance serves all the values, which works because a refused save sends nothing and so
    // leaves the store as it was.
    Start();
    ASSERT_NO_FATAL_FAILURE(Read());
    TRvaConfigutation reference;
    reference.Assign(&config);
    // Each value starts from a fresh copy of reference, so an earlier bad value cannot cause the
    // refusal. The lambda returns nothing, as the ASSERT macros need.
    auto refused = [&](const Field& field, const std::string& value) {
        TRvaConfigutation edited;
        edited.Assign(&reference);
        edited.Timeout = 3; // its line would go last
        field.edit(edited, value);
        // Emptied so that the count of one below covers this refusal alone.
        ui.messages.clear();
        EXPECT_FALSE(command->SaveConfiguration(edited));
        EXPECT_THAT(ReceivedSince(mark), IsEmpty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(hostile::NamesField(ui.messages[0].text, field.key));
    };
    hostile::ForEach(words, hostile::Words(false), refused);
    hostile::ForEach(quoted, hostile::Quoted(), refused);
    // Blanks, "=" and "," stay inside a quoted comment and read back whole.
    TRvaConfigutation edited;
    edited.Assign(&reference);
    edited.Profiles.FindByName("servers")->Comment = "DMZ, relays=x y";
    ASSERT_TRUE(command->SaveConfiguration(edited)) << Trace();
    // Contains is enough here: the save also sends the profile's rules, which another test checks.
    EXPECT_THAT(ReceivedSince(mark), testing::Contains("CONFIG PVM PROFILE UPDATE profile=\"servers\" comment=\"DMZ, relays=x y\""));
    TRvaConfigutation reread;
    // Stored already holds the edited comment, so only a new reading shows what the appliance
    // received.
    ASSERT_TRUE(command->ReadConfiguration(reread)) << Trace();
    EXPECT_EQ(reread.Profiles.FindByName("servers")->Comment, "DMZ, relays=x y");
}

TEST_F(RvaCmdTest, AnIdentifierThatIsNoNumberFailsTheReadingByItsLine)
{
    // The store text ends with a line break, so the added section starts on its own line.
    Start(std::string(kPvm) + "[family x3]\nname=Broken\n");
    EXPECT_FALSE(command->ReadConfiguration(config));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_THAT(ui.messages.back().text, HasSubstr("x3=\"Broken\""));
    // The vulnerabilities are asked for before the families and had been read in full when the
    // reading failed; Stored must not have them even so.
    EXPECT_EQ(command->Stored.Vulnerabilities.Count(), 0) << "nothing half read is kept";
}

TEST_F(RvaCmdTest, WithoutTheModifyRightNothingIsSaved)
{
    Start(kPvm, {"base"});
    ASSERT_NO_FATAL_FAILURE(Read());
    config.Timeout = 9;
    EXPECT_FALSE(command->SaveConfiguration(config));
    // 9 days are 777600 seconds. The right is judged by the appliance, so unlike a refused text
    // the line is sent, and its failure is followed by the cancellation.
    EXPECT_THAT(ReceivedSince(mark), ElementsAre("CONFIG PVM TIMEOUT EventTTL=777600", "CONFIG PVM ACTIVATE CANCEL"));
}

} // namespace
