/*
 * Checks how user records take their method words, how they are copied and reset, and how a
 * configuration finds users and groups. The parsers are called without any record, while the
 * lookups go through a TFWUserConfig that owns what its Add methods return. Users and groups are
 * cleared separately.
 */
#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include <gtest/gtest.h>

namespace OFWUsersV5_0 {
namespace {

TEST(OFWUsersV5_0Test, MethodWordsResetAndCopies)
{
    struct Case {
        const char* word;
        uint8_t auth;
        uint8_t hash;
    };
    // Each word goes to both parsers. A word of the other set gives 0, just as "none" and unknown
    // words do, and "radius2" shows that the whole word must match.
    const Case cases[] = {{"none", 0, 0},     {"PLAIN", 1, 0}, {"srp_ldap", 4, 0}, {"Kerberos", 7, 0},
                          {"ssha", 0, 4},     {"CRYPT", 0, 5}, {"md5", 0, 1},      {"unknown", 0, 0},
                          {"radius2", 0, 0},  {"RADIUS", 5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(TFWUser::ParseAuthMethod(c.word), c.auth);
        EXPECT_EQ(TFWUser::ParseHashMethod(c.word), c.hash);
    }

    TFWUser user;
    user.DN = "cn=bob,o=corp";
    user.Surname = "Builder";
    user.AllowIPsec = true;
    user.Rights = 0x11;
    user.PPTPPassword = "pptp";
    user.AuthMethod = 3;
    TFWUser copy;
    copy.Assign(user);
    EXPECT_EQ(copy.DN, user.DN);
    EXPECT_EQ(copy.Rights, 0x11u);
    EXPECT_TRUE(copy.AllowIPsec);
    EXPECT_TRUE(copy.PPTPPassword.empty()); // written-only texts are not copied
    EXPECT_EQ(copy.AuthMethod, 0);
    // The two fields that Assign passes over are also the ones that Reset leaves standing.
    user.Reset();
    EXPECT_TRUE(user.DN.empty());
    EXPECT_EQ(user.Rights, 0u);
    EXPECT_FALSE(user.AllowIPsec);
    EXPECT_EQ(user.PPTPPassword, "pptp");
    EXPECT_EQ(user.AuthMethod, 3);
}

TEST(OFWUsersV5_0Test, ConfigurationLookups)
{
    TFWUserConfig config;
    config.AddUser()->DN = "cn=bob,o=corp";
    config.AddUser()->DN = "cn=ann,o=corp";
    TFWUserGroup* group = config.AddUserGroup();
    group->Name = "Admins";
    group->Members.Add("cn=ann,o=corp");
    // DNs and group names are both found without regard to case.
    EXPECT_EQ(config.FindUser("CN=ANN,O=CORP"), config.Users.GetItem(1));
    EXPECT_EQ(config.FindUser("cn=eve,o=corp"), nullptr);
    EXPECT_EQ(config.FindUserGroup("admins"), group);
    TFWUserGroup copy;
    copy.Assign(*group);
    EXPECT_EQ(copy.Members.Lines(), group->Members.Lines());
    // Clearing the users leaves the groups, whose members are just DN texts.
    config.ClearUsers();
    EXPECT_EQ(config.Users.Count(), 0);
    EXPECT_EQ(config.UserGroups.Count(), 1);
    config.ClearUserGroups();
    EXPECT_EQ(config.FindUserGroup("admins"), nullptr);
}

} // namespace
} // namespace OFWUsersV5_0
