// The directory records of an older appliance as the user and group forms
// load and commit them, against the emulator at command version 1: what a
// load reads, the searches it sends, the differences a commit sends and what
// the appliance holds afterwards.

#include "firewall/modules/ObjectsDB/src/OUserCmd.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelUtils.h"
#include "tests/support/DebugLog.h"

#include <functional>

namespace {

using OFWUsersV5_0::TFWUser;
using OFWUsersV5_0::TFWUserConfig;
using OFWUsersV5_0::TFWUserGroup;
using OUserCmdV5::TUserCmd;
using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// Copies the list into a vector, so it can be compared with the expected Lines in one step and
// printed on failure.
Lines Of(const TStringList& list)
{
    return Lines(list.begin(), list.end());
}

// These names must match the section and member names in kDirectory exactly, since the tests use
// them as keys, as expected values and inside the expected commands.
const std::string kBob = "uid=bob,ou=users,o=corp";
const std::string kAnn = "uid=ann,ou=users,o=corp";
const std::string kCarl = "uid=carl,ou=users,o=corp";
const std::string kStaff = "cn=staff,ou=groups,o=corp";
const std::string kSolo = "cn=solo,ou=groups,o=corp";

// Bob has every attribute (his access kinds separated by a comma), Ann her
// access kinds separated by a blank, Carl none of them.
constexpr const char* kDirectory = R"(
[user uid=bob,ou=users,o=corp]
Sn=Builder
GivenName=Bob
Uid=bob
MAIL=bob@corp
TelephoneNumber=555 0100
Description=Builds things
TavrikAuth-method=srp_ldap
TavrikAllowed-access=pptp,ipsec
TavrikAllowed-hour=workdays
TavrikAllowed-manage=modify, Filter,nonsense,ha
[user uid=ann,ou=users,o=corp]
sn=Analyst
uid=ann
TavrikAllowed-access=ipsec pptp
[user uid=carl,ou=users,o=corp]
sn=Carter
uid=carl
[usergroup cn=staff,ou=groups,o=corp]
description=All staff
member=uid=bob,ou=users,o=corp
member=uid=ann,ou=users,o=corp
[usergroup cn=solo,ou=groups,o=corp]
member=uid=carl,ou=users,o=corp
)";

// Keeps one command object per test on the harness's session. Expected lines are compared in full,
// so a test usually calls Sent once before the action to discard what came earlier.
class UserRecordsTest : public ApplianceSessionTest {
protected:
    void SetUp() override
    {
        StartApplianceWithAreas(1, {{"users.txt", kDirectory}});
        session->EnableErrorMessages(true); // as the session pool leaves a session
        cmd = std::make_unique<TUserCmd>(session.get());
    }
    // The lines received since the last call.
    Lines Sent()
    {
        // Takes a copy of everything received and returns the part after the lines already seen.
        const Lines all = Received();
        Lines fresh(all.begin() + std::ptrdiff_t(seen), all.end());
        seen = all.size();
        return fresh;
    }
    // The harness installs its own wait form, which records the texts shown. A level of 0 after a
    // command means that each wait that was opened was also closed.
    sessiontest::TestWaitForm& Wait() { return static_cast<sessiontest::TestWaitForm&>(*session->WaitForm()); }
    TFWUser Loaded(const std::string& key)
    {
        TFWUser user;
        EXPECT_TRUE(cmd->LoadUser(key, user)) << Trace();
        return user;
    }

    // Uses the session of the base class and is destroyed before it, as members of a derived class
    // go first.
    std::unique_ptr<TUserCmd> cmd;
    // Starts at 0, so the first call to Sent also returns the lines of the login.
    size_t seen = 0;
};

TEST_F(UserRecordsTest, LoadUserReadsTheDirectoryAttributes)
{
    Sent();
    const TFWUser bob = Loaded(kBob);
    EXPECT_EQ(Sent(), Lines{"USER SHOW \"" + kBob + "\""});
    EXPECT_EQ(bob.DN, kBob);
    EXPECT_EQ(bob.Surname, "Builder");
    EXPECT_EQ(bob.GivenName, "Bob");
    EXPECT_EQ(bob.Uid, "bob");
    EXPECT_EQ(bob.Mail, "bob@corp");
    EXPECT_EQ(bob.Phone, "555 0100");
    EXPECT_EQ(bob.Description, "Builds things");
    // The directory holds "srp_ldap" in lower case, which is read as method 4.
    EXPECT_EQ(bob.AuthMethod, 4);
    EXPECT_EQ(bob.AllowedHours, "workdays");
    // Stored as "modify, Filter,nonsense,ha": the blank and the capital do not matter, and the
    // unknown word is dropped without failing the load.
    EXPECT_EQ(bob.Rights, TextToRights("modify,filter,ha"));
    // The user list loads the record it shows by the record's own entry, which the record keeps.
    TFWUser listed;
    // Key and target are parts of the same record here. A load that cleared the record before
    // using the key would ask for an empty name.
    listed.DN = kBob;
    EXPECT_TRUE(cmd->LoadUser(listed.DN, listed)) << Trace();
    EXPECT_EQ(listed.DN, kBob);
    EXPECT_EQ(listed.Surname, "Builder");

    struct Case {
        std::string key;
        bool pptp, ipsec;
    };
    // Bob's access kinds are separated by a comma, Ann's by a blank, and both must be understood.
    // Carl has no such attribute, which means neither kind is allowed.
    const Case cases[] = {{kBob, true, true}, {kAnn, true, true}, {kCarl, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const TFWUser user = Loaded(c.key);
        EXPECT_EQ(user.AllowPPTP, c.pptp);
        EXPECT_EQ(user.AllowIPsec, c.ipsec);
    }
    // Missing attributes come out as empty text, method 0 and no rights.
    const TFWUser carl = Loaded(kCarl);
    EXPECT_EQ(carl.Mail, "");
    EXPECT_EQ(carl.AuthMethod, 0);
    EXPECT_EQ(carl.Rights, 0u);

    // A load that fails must leave the caller's record as it was.
    TFWUser kept;
    kept.Surname = "kept";
    EXPECT_FALSE(cmd->LoadUser("uid=nobody,ou=users,o=corp", kept));
    EXPECT_EQ(kept.Surname, "kept");
}

TEST_F(UserRecordsTest, LoadUsersSearchesEachPrefixSilently)
{
    TFWUserConfig config;
    // A leftover entry: the count of two below shows that a load replaces the old list and does
    // not add to it.
    config.AddUser()->DN = "uid=gone,o=corp";
    Sent();
    Wait().texts.clear();
    TStringList prefixes;
    // An empty prefix is skipped, a missing star is added and an existing one kept. Four prefixes
    // therefore give three searches, and "zz" matches nobody.
    for (const char* prefix : {"b", "", "A*", "zz"})
        prefixes.Add(prefix);
    // Returns the number of users found over all searches: Builder for "b" and Analyst for "A".
    // Key 4 searches by "sn".
    EXPECT_EQ(cmd->LoadUsers(config, prefixes, 4), 2);
    EXPECT_EQ(Sent(), (Lines{"USER LIST sn=\"b*\"", "USER LIST sn=\"A*\"", "USER LIST sn=\"zz*\""}));
    ASSERT_EQ(config.Users.Count(), 2);
    EXPECT_EQ(config.Users.GetItem(0)->DN, kBob);
    EXPECT_EQ(config.Users.GetItem(0)->Surname, kBob); // no "cn" in the entry
    EXPECT_EQ(config.Users.GetItem(1)->DN, kAnn);
    // The wait texts show the prefix as it was typed, without the added star.
    EXPECT_EQ(Wait().texts, (Lines{"Loading user list (b)...", "Loading user list (A*)...",
                                   "Loading user list (zz)..."}));
    EXPECT_EQ(Wait().level, 0);

    // With no prefixes at all a single search without a key loads everyone, unlike a list that
    // holds an empty prefix.
    EXPECT_EQ(cmd->LoadUsers(config, TStringList(), 3), 3);
    EXPECT_EQ(Sent(), Lines{"USER LIST"});

    // A typed prefix that would change the command is not sent, and said so.
    prefixes.Clear();
    // The quote would end the quoted argument of the command early. The prefix is refused before
    // anything is sent, with one message and a count of 0.
    prefixes.Add("a\"b");
    EXPECT_EQ(cmd->LoadUsers(config, prefixes, 2), 0);
    EXPECT_EQ(Sent(), Lines{});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, 1);
    // The refusal leaves nothing behind: the next load works and finds all three users.
    EXPECT_EQ(cmd->LoadUsers(config, TStringList(), 0), 3);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(UserRecordsTest, LoadGroupsLoadsEveryListedGroup)
{
    TFWUserConfig config;
    Sent();
    EXPECT_EQ(cmd->LoadGroups(config, TStringList()), 2);
    // One search lists the names, then each group is read on its own in the order listed.
    EXPECT_EQ(Sent(), (Lines{"USER GROUP LIST \"*\"", "USER GROUP SHOW \"" + kStaff + "\"",
                             "USER GROUP SHOW \"" + kSolo + "\""}));
    // The name is looked up without regard to case, while the record keeps the spelling of the
    // directory.
    TFWUserGroup* staff = config.FindUserGroup("CN=STAFF,ou=groups,o=corp");
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->Name, kStaff);
    EXPECT_EQ(staff->Description, "All staff");
    EXPECT_EQ(Of(staff->Members), (Lines{kBob, kAnn}));
    EXPECT_EQ(Wait().level, 0);

    TStringList prefixes;
    prefixes.Add("s**");
    EXPECT_EQ(cmd->LoadGroups(config, prefixes), 2); // the store lists every group
    // Several stars at the end are reduced to one in the command; the wait text below still shows
    // "s**".
    EXPECT_EQ(Sent().front(), "USER GROUP LIST \"s*\"");
    EXPECT_EQ(Wait().texts.back(), "Loading user group list (s**)...");
}

// Answers of the fixtures, as older appliances give them.
class UserAnswersTest : public ApplianceSessionTest {
protected:
    // Uses the emulator's default fixtures at command version 1 instead of areas written by the
    // test.
    void SetUp() override
    {
        StartAppliance([](appliance::Config& c) { c.commandVersion = 1; });
        ASSERT_TRUE(session->Connect()) << Trace();
        session->EnableErrorMessages(true);
    }
};

TEST_F(UserAnswersTest, GroupMembersUnderNumberedKeysAndUsersNamedByCn)
{
    TUserCmd cmd(session.get());
    const std::unique_ptr<TFWUserGroup> field = cmd.LoadGroup("cn=field,ou=groups,o=corp");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Name, "cn=field,ou=groups,o=corp");
    EXPECT_EQ(field->Description, "Field office");
    // The order of the numbered keys is the order of the members.
    EXPECT_EQ(Of(field->Members), (Lines{kCarl, "uid=dan,ou=users,o=corp"}));

    TFWUserConfig config;
    TStringList prefixes;
    prefixes.Add("D");
    prefixes.Add("zz"); // refused by the appliance: silently no user
    // Key 1 searches by "cn". Both users come from "D"; the refused "zz" adds none and does not
    // make the load fail.
    ASSERT_EQ(cmd.LoadUsers(config, prefixes, 1), 2);
    // Shows that the second search was really sent, so the silence checked next is about a
    // refusal.
    EXPECT_EQ(Received().back(), "USER LIST cn=\"zz*\"");
    EXPECT_TRUE(ui.boxes.empty());
    // Messages must be on again after the silent searches, or later errors in this session would
    // go unseen.
    EXPECT_TRUE(session->ErrorMessagesEnabled());
    EXPECT_EQ(config.Users.GetItem(0)->DN, "cn=Doe John,ou=users,o=corp");
    // With a "cn" in the answer the name shown comes from it; the next user has none and is shown
    // by the full directory name.
    EXPECT_EQ(config.Users.GetItem(0)->Surname, "Doe John");
    EXPECT_EQ(config.Users.GetItem(1)->Surname, "uid=dan,ou=users,o=corp");
}

// The cases run one after another on the same appliance, but each is compared with Bob as first
// loaded. The third case stores the shared key that the fourth deletes, so their order must stay.
TEST_F(UserRecordsTest, CommitUserSendsTheDifferences)
{
    const TFWUser bob = Loaded(kBob);
    struct Case {
        const char* what;
        std::function<void(TFWUser&)> edit;
        Lines lines;
    };
    const std::string update = "USER UPDATE \"" + kBob + "\" ";
    // A secret counts only when its changed flag is set, so the second case sends nothing despite
    // the new values.
    const Case cases[] = {
        {"unchanged", [](TFWUser&) {}, {}},
        {"secrets not typed", [](TFWUser& u) { u.IPsecSharedKey = u.PPTPPassword = "kept"; }, {}},
        {"everything",
         [](TFWUser& u) {
             // Each changed field gives one line, in a fixed order. With PPTP off, "ipsec" alone
             // remains of the access kinds. Of the rights "admin,ha,object" only "admin,object" is
             // sent.
             u.Description = "Lead builder";
             u.Mail = "b@corp";
             u.Phone = "555 0199";
             u.AllowedHours = "nights";
             u.Rights = TextToRights("admin,ha,object");
             u.AllowPPTP = false;
             u.IPsecSharedKey = "psk";
             u.PPTPPassword = "pptp-pw";
             u.IPsecSharedKeyChanged = u.PPTPPasswordChanged = true;
         },
         {update + "mod Description \"Lead builder\"", update + "mod MAIL \"b@corp\"",
          update + "mod TelephoneNumber \"555 0199\"", update + "mod TavrikAllowed-hour \"nights\"",
          update + "mod TavrikAllowed-manage \"admin,object\"", update + "mod TavrikAllowed-access \"ipsec\"",
          update + "mod TavrikVpn-sharedkey \"psk\"", update + "mod TavrikAuth-pptp-password \"pptp-pw\""}},
        {"cleared",
         [](TFWUser& u) {
             // Emptied hours, rights and access become deletions, and so does an empty key whose
             // flag is set. Description and mail equal the first loaded values, so no line goes
             // out for them.
             u.AllowedHours.clear();
             u.Rights = 0;
             u.AllowPPTP = u.AllowIPsec = false;
             u.IPsecSharedKey.clear();
             u.IPsecSharedKeyChanged = true;
         },
         {update + "del TavrikAllowed-hour", update + "del TavrikAllowed-manage", update + "del TavrikAllowed-access",
          update + "del TavrikVpn-sharedkey"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFWUser previous;
        // Copied afresh for each case, so an edit cannot reach the record that the next case
        // compares with.
        previous.Assign(bob);
        TFWUser record;
        record.Assign(previous);
        c.edit(record);
        Sent();
        EXPECT_TRUE(cmd->CommitUser(record, &previous)) << Trace();
        EXPECT_EQ(Sent(), c.lines);
        EXPECT_EQ(Wait().level, 0);
    }
    EXPECT_TRUE(ui.boxes.empty());
    // Description and mail still hold the values of the third case, because the fourth did not
    // send them; hours, rights and access are gone.
    const TFWUser reloaded = Loaded(kBob);
    EXPECT_EQ(reloaded.Description, "Lead builder");
    EXPECT_EQ(reloaded.Mail, "b@corp");
    EXPECT_EQ(reloaded.AllowedHours, "");
    EXPECT_EQ(reloaded.Rights, 0u);
    EXPECT_FALSE(reloaded.AllowIPsec);
}

TEST_F(UserRecordsTest, ACommitWithOneRefusedCommandFails)
{
    // Bob has no shared key to delete: that command is refused after the description was changed.
    TFWUser previous = Loaded(kBob);
    TFWUser record;
    record.Assign(previous);
    record.Description = "Lead builder";
    // The key itself is left empty, so the set flag asks for a deletion.
    record.IPsecSharedKeyChanged = true;
    Sent();
    // One refused line makes the whole commit fail, although the line before it was accepted and
    // is not taken back.
    EXPECT_FALSE(cmd->CommitUser(record, &previous));
    const std::string update = "USER UPDATE \"" + kBob + "\" ";
    EXPECT_EQ(Sent(), (Lines{update + "mod Description \"Lead builder\"", update + "del TavrikVpn-sharedkey"}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find("No such attribute"), std::string::npos);
    EXPECT_EQ(Loaded(kBob).Description, "Lead builder"); // what succeeded stays done
}

// Without a previous record there is nothing to compare with, so description, mail, phone and
// hours are all written.
TEST_F(UserRecordsTest, CommitUserOfANewRecordWritesItsContactDataAndRights)
{
    TFWUser carl = Loaded(kCarl);
    carl.Description = "Courier";
    carl.Rights = TextToRights("log");
    Sent();
    const std::string update = "USER UPDATE \"" + kCarl + "\" ";
    const std::string log = DebugLogOf("objectsmod_tests", [&] { EXPECT_TRUE(cmd->CommitUser(carl, nullptr)); });
    // Empty contact fields are sent as a single blank. Carl has no access kinds and no changed
    // secrets, so there are no lines for those.
    EXPECT_EQ(Sent(), (Lines{update + "mod Description \"Courier\"", update + "mod MAIL \" \"",
                             update + "mod TelephoneNumber \" \"", update + "mod TavrikAllowed-hour \" \"",
                             update + "mod TavrikAllowed-manage \"log\""}));
    // Shows that the capture does see the commit's commands; without this the search for secrets
    // below could pass on an empty log.
    EXPECT_NE(log.find("TavrikAllowed-manage"), std::string::npos) << log;
    EXPECT_EQ(Loaded(kCarl).Rights, TextToRights("log"));

    // The secrets of a commit never reach the debug log.
    TFWUser previous = Loaded(kCarl);
    TFWUser edited;
    edited.Assign(previous);
    edited.IPsecSharedKey = "psk-secret";
    edited.PPTPPassword = "pptp-secret";
    edited.IPsecSharedKeyChanged = edited.PPTPPasswordChanged = true;
    const std::string secrets = DebugLogOf("objectsmod_tests", [&] { EXPECT_TRUE(cmd->CommitUser(edited, &previous)); });
    // The attribute's name must be in the log, so the lines were logged and only their values left
    // out.
    EXPECT_NE(secrets.find("TavrikVpn-sharedkey"), std::string::npos) << secrets;
    for (const char* secret : {"psk-secret", "pptp-secret"})
        EXPECT_EQ(secrets.find(secret), std::string::npos) << secret;
}

TEST_F(UserRecordsTest, CommitGroupSendsTheMemberChanges)
{
    TFWUserConfig config;
    cmd->LoadGroups(config, TStringList());
    // A copy of the group as loaded, kept apart from the edited one because the commit works out
    // the member changes from the two.
    const TFWUserGroup previous = *config.FindUserGroup(kStaff);
    TFWUserGroup record = previous;
    record.Description = "Everyone";
    // The first member is Bob; with Carl added, the group goes from Bob and Ann to Ann and Carl.
    record.Members.Delete(0);
    record.Members.Add(kCarl);
    Sent();
    EXPECT_TRUE(cmd->CommitGroup(record, &previous)) << Trace();
    // The description goes first, then removals, then additions. Ann is in both records and gets
    // no line.
    EXPECT_EQ(Sent(), (Lines{"USER GROUP DESCRIPTION \"" + kStaff + "\" \"Everyone\"",
                             "USER GROUP DELUSER \"" + kStaff + "\" \"" + kBob + "\"",
                             "USER GROUP ADDUSER \"" + kStaff + "\" \"" + kCarl + "\""}));
    const std::unique_ptr<TFWUserGroup> reloaded = cmd->LoadGroup(kStaff);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->Description, "Everyone");
    EXPECT_EQ(Of(reloaded->Members), (Lines{kAnn, kCarl}));
    // A group compared with itself has no differences, so the commit succeeds without sending
    // anything.
    EXPECT_TRUE(cmd->CommitGroup(*reloaded, reloaded.get()));
    EXPECT_EQ(Sent().size(), 1u); // the load's SHOW alone
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Wait().level, 0);
}

// The only member is exchanged for another. As removals go first, the group would be empty for a
// moment and the appliance refuses.
TEST_F(UserRecordsTest, RemovingTheLastMemberShowsOneExplanation)
{
    const std::unique_ptr<TFWUserGroup> solo = cmd->LoadGroup(kSolo);
    ASSERT_NE(solo, nullptr);
    TFWUserGroup emptied = *solo;
    emptied.Members.Clear();
    emptied.Members.Add(kAnn);
    Sent();
    EXPECT_FALSE(cmd->CommitGroup(emptied, solo.get()));
    // The addition is still sent after the refused removal, but the commit as a whole returns
    // false.
    EXPECT_EQ(Sent(), (Lines{"USER GROUP DELUSER \"" + kSolo + "\" \"" + kCarl + "\"",
                             "USER GROUP ADDUSER \"" + kSolo + "\" \"" + kAnn + "\""}));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The refusal is explained by a message of kind 2 in place of the usual error box, and error
    // messages are on again afterwards.
    EXPECT_EQ(ui.messages[0].kind, 2);
    EXPECT_NE(ui.messages[0].text.find("A user group cannot be empty"), std::string::npos);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(session->ErrorMessagesEnabled());

    // A new group: its description, then every member.
    TFWUserGroup fresh;
    fresh.Name = kSolo;
    fresh.Members.Add(kBob);
    Sent();
    EXPECT_TRUE(cmd->CommitGroup(fresh, nullptr));
    // This group has no description, so the line for its one member is all that is sent.
    EXPECT_EQ(Sent(), Lines{"USER GROUP ADDUSER \"" + kSolo + "\" \"" + kBob + "\""});
}

} // namespace
