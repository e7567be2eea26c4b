// Directory users and user groups through the object model against an
// emulated appliance that keeps them: what is created, changed and removed
// is what the appliance shows again, and no secret is kept.

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"
#include "securechannel/tests/TestUtil.h"

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// SetUp gives each test its own appliance, so users made by one test are not there for the next.
// Found asks the appliance by command, past the object model, which lets a test compare what the
// model wrote with what was kept.
class UserStoreTest : public ApplianceSessionTest {
protected:
    void SetUp() override
    {
        StartStatefulAppliance(9);
        TTavrikConfiguration().SetDynamicLoading(false);
        session->EnableErrorMessages(true);
        session->GetLdapInfo().Enabled = true;
    }

    // Keeps the answer lines that begin with "uid=" in the order received, so comparisons with its
    // result depend on that order. A failed command marks the test as failed but still returns
    // what was found.
    Lines Found(const std::string& search)
    {
        TStringList answer;
        EXPECT_TRUE(session->ExecuteCommand("USER LIST " + search, &answer)) << Trace();
        Lines dns;
        for (const std::string& line : answer.Lines())
            if (line.rfind("uid=", 0) == 0)
                dns.push_back(line);
        return dns;
    }
};

TEST_F(UserStoreTest, UsersAndGroupsAreKeptAsTheModelWritesThem)
{
    TFWObjectV2List& objects = session->GetObjectList();
    TFWUserV2* carl = objects.GetUsers().AddUser();
    carl->SetUid("carl");
    carl->SetSurname("Clerk");
    carl->SetGivenName("Carl");
    carl->SetMail("carl@corp");
    carl->SetAllowPPTP(true);
    carl->SetPPTPPassword("pptp-pw");
    carl->SetPassword("Secret1");
    ASSERT_TRUE(carl->Commit()) << Trace();
    // The DN is read after Commit; the later lookups by carl->DN rest on it, hence the ASSERT.
    ASSERT_EQ(carl->DN, "uid=carl,ou=users,o=corp");
    EXPECT_EQ(Found("sn=C*"), Lines{"uid=carl,ou=users,o=corp"});
    // bob and ann are on the appliance from the start; the new user comes after them.
    EXPECT_EQ(Found("uid=*"), (Lines{"uid=bob,ou=users,o=corp", "uid=ann,ou=users,o=corp", "uid=carl,ou=users,o=corp"}));

    // A second object filled by DN and owned by the test. Later changes go through it, so carl
    // keeps its old mail value.
    std::unique_ptr<TFWUserV2> back = objects.GetUsers().UserByDN(carl->DN);
    EXPECT_EQ(back->GetMail(), "carl@corp");
    EXPECT_EQ(back->GetSurname(), "Clerk");
    EXPECT_TRUE(back->GetAllowPPTP());
    back->SetMail("");
    ASSERT_TRUE(back->Commit()) << Trace();
    // Read anew by DN, because back would show the empty mail even if the appliance had kept the
    // old one.
    EXPECT_EQ(objects.GetUsers().UserByDN(carl->DN)->GetMail(), "") << "the emptied attribute is gone";

    TFWUserGroupsV2& groups = objects.GetUserGroups();
    // The starting count matters below: this one group plus devs makes the two expected after the
    // reset.
    ASSERT_EQ(groups.Count(), 1);
    TFWUserGroupV2* devs = groups.AddUserGroup("devs");
    std::unique_ptr<TFWUserV2> bob = objects.GetUsers().UserByDN("uid=bob,ou=users,o=corp");
    ASSERT_TRUE(devs->AddMember(*bob));
    ASSERT_TRUE(devs->AddMember(*back));
    ASSERT_TRUE(devs->Commit()) << Trace();
    EXPECT_EQ(devs->GetDisplayName(), "cn=devs,ou=groups,o=corp");

    // devs still lists both members in memory. The Reset that follows drops the loaded lists, so
    // the members checked next are read from the appliance.
    ASSERT_TRUE(back->Remove()) << Trace();
    EXPECT_EQ(Found("uid=carl"), Lines{});
    objects.Reset();
    TFWUserGroupsV2& again = session->GetObjectList().GetUserGroups();
    ASSERT_EQ(again.Count(), 2);
    TFWUserGroupV2* reread = again.FindByName("cn=devs,ou=groups,o=corp", false);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetMembers().Lines(), Lines{"uid=bob,ou=users,o=corp"}) << "a removed user leaves its groups";

    sctest::TempDir dir;
    // Both passwords set on carl went through Commit, so the saved user file is searched for each
    // in plain text.
    ASSERT_TRUE(emulator->saveState(dir.path()));
    const std::string saved = sctest::readFile(dir.file("users.txt"));
    EXPECT_EQ(saved.find("Secret1"), std::string::npos);
    EXPECT_EQ(saved.find("pptp-pw"), std::string::npos);
}

TEST_F(UserStoreTest, RefusedUserCommands)
{
    for (const char* line : {"USER CREATE \"bob\" \"Again\" \"Bob\"", "USER SHOW \"uid=nobody,ou=users,o=corp\"",
                             "USER UPDATE \"uid=ann,ou=users,o=corp\" DEL mail", "USER FROB",
                             "USER GROUP ADDUSER \"cn=staff,ou=groups,o=corp\" \"uid=bob,ou=users,o=corp\""}) {
        SCOPED_TRACE(line);
        // No answer text is wanted, so nullptr is passed and the refusal shows in the return value
        // alone.
        EXPECT_FALSE(session->ExecuteCommand(line, nullptr));
    }
}

} // namespace
