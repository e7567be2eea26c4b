// The object list's users and user groups dropped and read again on next use
// (after a new directory was made), against the emulator's directory; the
// other containers are kept.

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/ZelConfig.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kDirectory = R"(
[user uid=ann,ou=users,o=corp]
sn=Analyst
uid=ann

[usergroup cn=staff,ou=groups,o=corp]
member=uid=ann,ou=users,o=corp
)";

class ResetUsersTest : public sessiontest::ApplianceSessionTest {};

TEST_F(ResetUsersTest, UsersAndGroupsAreReadAgainTheOthersKept)
{
    StartApplianceWithAreas(9, {{"users.txt", kDirectory}});
    TTavrikConfiguration().SetDynamicLoading(false);
    session->GetLdapInfo().Enabled = true;
    TFWObjectV2List& objects = session->GetObjectList();
    objects.GetHosts();
    size_t mark = Received().size();
    auto readUsers = [&] {
        objects.GetUsers();
        objects.GetUserGroups();
        return ReceivedSince(mark);
    };
    const Lines first = readUsers();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(readUsers().empty()) << "loaded once";
    objects.ResetUsers();
    EXPECT_EQ(readUsers(), first) << "read again";
    objects.GetHosts();
    EXPECT_TRUE(ReceivedSince(mark).empty()) << "the hosts are kept";
}

} // namespace
