// Directory users and user groups against the emulator's directory (with a
// size limit of three users per search): the searches a filter sends and what
// they find, when nothing is asked, and the password, duplicate and delete
// operations with the lines they send and what a refusal leaves.

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelUtils.h"

#include <algorithm>
#include <functional>

#include <QCoreApplication>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// Four surnames begin with C, one more than the limit of three, so a search for sn=C* is refused
// while A* and B* find one user each. Only bob has access words and an authentication method, and
// no user has management rights. Changing an entry here changes the results that the tests expect.
constexpr const char* kDirectory = R"(
[directory limit]
users=3

[user uid=ann,ou=users,o=corp]
sn=Analyst
uid=ann

[user uid=bob,ou=users,o=corp]
sn=Builder
givenName=Bob
uid=bob
mail=bob@corp
TavrikAllowed-access=pptp,ipsec
TavrikAuth-method=SRP

[user uid=carl,ou=users,o=corp]
sn=Carter
uid=carl

[user uid=cathy,ou=users,o=corp]
sn=Cole
uid=cathy

[user uid=chris,ou=users,o=corp]
sn=Clark
uid=chris

[user uid=cora,ou=users,o=corp]
sn=Cruz
uid=cora

[usergroup cn=staff,ou=groups,o=corp]
member=uid=bob,ou=users,o=corp
member=uid=ann,ou=users,o=corp
)";

const std::string kBob = "uid=bob,ou=users,o=corp";
const std::string kStaff = "cn=staff,ou=groups,o=corp";

// Each test calls Open itself, which lets it choose the command version. After that the tests
// compare the exact lines the emulator received since the last look, together with the state of
// the model.
class DirectoryUsersTest : public ApplianceSessionTest {
protected:
    void Open(int commandVersion = 9)
    {
        StartApplianceWithAreas(commandVersion, {{"users.txt", kDirectory}});
        TTavrikConfiguration().SetDynamicLoading(false);
        session->EnableErrorMessages(true);
        session->GetLdapInfo().Enabled = true;
        Objects().GetGroups(); // a deletion first asks whether a host group holds the object
        // Taken last, so that the lines of connecting and of reading the groups do not count as
        // sent by the test.
        mark_ = Received().size();
    }
    TFWObjectV2List& Objects() { return session->GetObjectList(); }

    // Gives the lines received since the previous call and moves the mark past them. A call whose
    // result is dropped therefore discards the lines of preparing steps, so that the next
    // comparison sees only the operation under test.
    Lines Sent() { return ReceivedSince(mark_); }

    // The DNs keep the order of Found, so a comparison checks the order of the results as well as
    // their content.
    Lines FoundDNs()
    {
        Lines dns;
        for (TFWUserV2* user : Objects().GetUsers().Found)
            dns.push_back(user->DN);
        return dns;
    }

    size_t mark_ = 0;
};

TEST_F(DirectoryUsersTest, EachFilterSendsItsQueriesAndKeepsWhatTheyFound)
{
    Open();
    struct Case {
        const char* what;
        std::function<void(TUserFilter&)> set;
        Lines sent;
        Lines found;
        bool limitExceeded;
    };
    // A surname in brackets is split into one query for each letter, and a letter repeated in
    // either case runs once. The closing bracket may be missing, and a set without letters sends
    // nothing. Any other pattern makes a single query, with a star added unless it already ends in
    // one. The row on rights finds nobody because no user in kDirectory has that attribute.
    const Case cases[] = {
        {"a letter set: one query a letter, the wide one refused",
         [](TUserFilter& f) { f.Surname() = "[ABC]"; },
         {"USER LIST sn=A*", "USER LIST sn=B*", "USER LIST sn=C*"},
         {"uid=ann,ou=users,o=corp", kBob},
         true},
        {"a letter met twice in either case runs once", [](TUserFilter& f) { f.Surname() = "[AaB]"; },
         {"USER LIST sn=A*", "USER LIST sn=B*"}, {"uid=ann,ou=users,o=corp", kBob}, false},
        {"an open set", [](TUserFilter& f) { f.Surname() = "[B"; }, {"USER LIST sn=B*"}, {kBob}, false},
        {"an empty set runs nothing", [](TUserFilter& f) { f.Surname() = "["; }, {}, {}, false},
        {"a pattern", [](TUserFilter& f) { f.Surname() = "Bu"; }, {"USER LIST sn=Bu*"}, {kBob}, false},
        {"a pattern ending in a star", [](TUserFilter& f) { f.Uid() = "ca*"; }, {"USER LIST uid=ca*"},
         {"uid=carl,ou=users,o=corp", "uid=cathy,ou=users,o=corp"}, false},
        {"access words", [](TUserFilter& f) { f.AccessPPTP = f.AccessIPsec = true; },
         {"USER LIST TavrikAllowed-access=*pptp,ipsec*"}, {kBob}, false},
        {"rights by letter", [](TUserFilter& f) { f.Rights = {UserLevels[0], UserLevels[8]}; },
         {"USER LIST TavrikAllowed-manage=*MO*"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        TFWUsersV2& users = Objects().GetUsers();
        // All rows share one users object, so the criteria of the row before have to go first;
        // otherwise they would join the next query.
        users.ResetFilter();
        c.set(users.Filter);
        users.SearchUsers(true, true);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(FoundDNs(), c.found);
        // One refused query is enough to set Refused. In the first row sn=C* is refused, yet the
        // users found under A and B stay in the result.
        EXPECT_EQ(users.Found.Refused, c.limitExceeded);
        if (c.limitExceeded) {
            // Has to be an ASSERT, because the next line reads the first message. It also limits
            // the refusal to one message for the whole search.
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, GlobalTranslationContainer().GetMessage(1852));
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(DirectoryUsersTest, ALetterByLetterSearchOffersCancelBetweenItsQueries)
{
    Open();
    auto* wait = static_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    ASSERT_NE(wait, nullptr);
    bool offeredWhileAsked = false;
    // The call is queued, so it runs only when SearchUsers processes events while waiting for the
    // answer to its first query. The captured locals are still alive then, because the search
    // returns before they go out of scope.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            // Noted during the search, because the offer is withdrawn before SearchUsers returns
            // and could not be seen afterwards.
            offeredWhileAsked = static_cast<bool>(wait->cancel);
            if (wait->cancel)
                wait->cancel(); // pressed during the first query
        },
        Qt::QueuedConnection);
    TFWUsersV2& users = Objects().GetUsers();
    users.Filter.Surname() = "[ABC]";
    users.SearchUsers(true, true);
    EXPECT_EQ(Sent(), Lines{"USER LIST sn=A*"}) << "no query after Cancel";
    EXPECT_EQ(FoundDNs(), Lines{"uid=ann,ou=users,o=corp"}) << "what was found stays";
    EXPECT_TRUE(offeredWhileAsked);
    EXPECT_FALSE(wait->cancel) << "the button goes with the search";
    EXPECT_EQ(wait->level, 0);

    // The number of offers is compared because an absent button after the search would not tell
    // whether one had been shown in between.
    const int offers = wait->cancelOffers;
    users.Filter.Surname() = "Bu";
    users.SearchUsers(true, true);
    EXPECT_EQ(wait->cancelOffers, offers) << "a single query offers no Cancel";
    EXPECT_EQ(Sent(), Lines{"USER LIST sn=Bu*"});
}

TEST_F(DirectoryUsersTest, APatternThatWouldAddWordsIsRefusedAndNothingIsSent)
{
    Open();
    TFWUsersV2& users = Objects().GetUsers();
    // A space or tab would split the argument, a double quote would disturb its quoting, and the
    // line feed would start a second command. Each pattern must be stopped before anything is
    // sent, with one message that names the search.
    for (const char* pattern : {"Bob B", "Bob\tB", "Bu\"ilder", "Bu\nUSER REMOVE"}) {
        SCOPED_TRACE(pattern);
        ui.messages.clear();
        users.Filter.Surname() = pattern;
        users.SearchUsers(false, false);
        EXPECT_EQ(Sent(), Lines{});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("Search"), std::string::npos) << ui.messages[0].text;
    }
}

TEST_F(DirectoryUsersTest, ListsAreAskedOnlyOfManageableUsersWithAnEnabledDirectory)
{
    Open();
    // Either condition alone is enough to stop the queries. Reload still returns true and leaves
    // an empty list, so having nothing to ask does not count as a failure.
    for (const auto& [manageable, enabled] : {std::pair{false, true}, {true, false}}) {
        session->UsersManageable = manageable;
        session->GetLdapInfo().Enabled = enabled;
        TFWUsersV2& users = Objects().GetUsers();
        users.Filter.Surname() = "[AB]";
        users.SearchUsers(false, true);
        EXPECT_TRUE(Objects().GetUserGroups().Reload(false));
        EXPECT_EQ(Sent(), Lines{}) << manageable << enabled;
        EXPECT_EQ(Objects().GetUserGroups().Count(), 0);
    }
    // With both conditions restored, the same Reload sends its command and finds the one group,
    // which shows that the silence above came from the two switches.
    session->UsersManageable = true;
    session->GetLdapInfo().Enabled = true;
    EXPECT_TRUE(Objects().GetUserGroups().Reload(false));
    EXPECT_EQ(Sent(), Lines{"USER GROUP LIST"});
    EXPECT_EQ(Objects().GetUserGroups().Count(), 1);
}

TEST_F(DirectoryUsersTest, PasswordDuplicateAndDeleteSendTheirLinesAtEveryCommandVersion)
{
    for (int version : {2, 5, 9}) {
        SCOPED_TRACE(version);
        // The previous pass removed bob and the staff group, so each version needs a fresh
        // appliance and session. TearDown also runs here before anything was opened, and
        // googletest calls it once more after the test, so it has to bear repeated calls.
        TearDown();
        Open(version);
        TFWUsersV2& users = Objects().GetUsers();
        users.Filter.Surname() = "Builder";
        users.SearchUsers(false, false);
        ASSERT_EQ(FoundDNs(), Lines{kBob});
        TFWUserV2& bob = *users.Found[0];
        // Drops the search command, so that the next comparison starts with the password lines.
        Sent();

        // Method 3 and hash 4 go out as SRP and SSHA. The second call, with false as its first
        // argument and hash 6, sends the password alone. The expected lines include the space that
        // stands between the DN and its closing quote.
        bob.SetPassword("Pw 1");
        bob.SetAuthMethod(3);
        bob.SetHashMethod(4);
        EXPECT_TRUE(bob.SetPasswordNow(true, true));
        bob.SetHashMethod(6);
        EXPECT_TRUE(bob.SetPasswordNow(false, true));
        EXPECT_EQ(Sent(), (Lines{"USER PASSWORD dn=\"" + kBob + " \" password=\"Pw 1\" method=SRP hash=SSHA",
                                 "USER PASSWORD dn=\"" + kBob + " \" password=\"Pw 1\""}));

        // The duplicate starts as a new object without a DN but with the access words of its
        // source. No call to Sent() stands between here and the commit, so the lines in created
        // include the reading of bob.
        TFWUserV2* copy = bob.Duplicate();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->State, fwsNEW);
        EXPECT_EQ(copy->DN, "");
        EXPECT_TRUE(copy->GetAllowPPTP());
        copy->SetUid("bobby");
        copy->SetSurname("Builder");
        EXPECT_TRUE(copy->Commit());
        const Lines created = Sent();
        ASSERT_FALSE(created.empty());
        EXPECT_EQ(created[0].rfind("USER SHOW \"" + kBob + "\"", 0), 0u) << "the copy reads its source first";
        // Only the first line has a fixed place; the others are looked up anywhere in the list.
        // The given name "Bob" was not set on the copy in this test, so it has to come from the
        // source.
        EXPECT_NE(std::find(created.begin(), created.end(), "USER CREATE \"bobby\" \"Builder\" \"Bob\""),
                  created.end());
        EXPECT_NE(std::find(created.begin(), created.end(),
                            "USER UPDATE \"uid=bobby,ou=users,o=corp\" MOD TavrikAllowed-access \"pptp,ipsec\""),
                  created.end())
            << "the access of the source is sent for the copy";

        EXPECT_TRUE(Objects().DeleteObject(bob, true, false));
        // The certificate authority is asked first (it has none here, so no request is removed).
        EXPECT_EQ(Sent(), (Lines{"CA PROPERTY", "USER REMOVE \"" + kBob + "\""}));
        // The object outlives its removal: it leaves Found, but its state can still be read and
        // says fwsDELETED.
        EXPECT_EQ(bob.State, fwsDELETED);
        EXPECT_EQ(FoundDNs(), Lines{});

        TFWUserGroupV2* staff = Objects().GetUserGroups().FindByName(kStaff, false);
        ASSERT_NE(staff, nullptr);
        // Discards whatever finding the group may have sent, so that only the removal is compared.
        Sent();
        EXPECT_TRUE(staff->Delete());
        EXPECT_EQ(Sent(), Lines{"USER GROUP REMOVE \"" + kStaff + "\""});
        EXPECT_EQ(staff->State, fwsDELETED);
    }
}

TEST_F(DirectoryUsersTest, RefusedOperationsLeaveTheModelAsItWas)
{
    Open();
    TFWUsersV2& users = Objects().GetUsers();
    // The directory holds no such user, so the emulator refuses each operation on it. The test
    // owns the object and files it by hand as if a search had found it. Found takes a plain
    // pointer, so ghost has to live as long as Found is read.
    std::unique_ptr<TFWUserV2> ghost = users.UserByDN("uid=ghost,ou=users,o=corp");
    ghost->Container = &users;
    users.Found.push_back(ghost.get());
    ghost->SetPassword("Pw1");
    EXPECT_FALSE(ghost->SetPasswordNow(false, false));
    EXPECT_EQ(ghost->GetPassword(), "Pw1") << "the typed password stays to be sent again";
    Sent();

    EXPECT_FALSE(Objects().DeleteObject(*ghost, true, false));
    // Only the last line is compared, because a deletion may ask the certificate authority before
    // it sends the removal.
    EXPECT_EQ(Sent().back(), "USER REMOVE \"uid=ghost,ou=users,o=corp\"");
    EXPECT_EQ(FoundDNs(), Lines{"uid=ghost,ou=users,o=corp"}) << "a refused removal keeps the user filed";
    EXPECT_EQ(ghost->State, fwsUNCHANGED);

    TFWUserGroupV2* gone = Objects().GetUserGroups().AddUserGroup("cn=gone,ou=groups,o=corp");
    // Marked as unchanged, the group counts as one that the appliance already holds, so Delete
    // sends the command. The emulator has no such group and refuses, after which both the state
    // and the entry in the list must remain.
    gone->State = fwsUNCHANGED;
    Sent();
    EXPECT_FALSE(gone->Delete());
    EXPECT_EQ(Sent(), Lines{"USER GROUP REMOVE \"cn=gone,ou=groups,o=corp\""});
    EXPECT_EQ(gone->State, fwsUNCHANGED);
    EXPECT_NE(Objects().GetUserGroups().FindByName("cn=gone,ou=groups,o=corp", false), nullptr);
}

TEST_F(DirectoryUsersTest, AddingBackARemovedMemberCancelsItsRemoval)
{
    Open();
    TFWUserGroupV2* staff = Objects().GetUserGroups().FindByName(kStaff, false);
    ASSERT_NE(staff, nullptr);
    std::unique_ptr<TFWUserV2> bob = Objects().GetUsers().UserByDN(kBob);
    EXPECT_FALSE(staff->AddMember(*bob)) << "already a member";
    EXPECT_EQ(staff->State, fwsUNCHANGED);
    // The removal is only noted until Commit. Adding the same member again has to strike that note
    // and must not file an addition, since the appliance never lost him. Both pending lists are
    // then empty and Commit succeeds without sending a line.
    EXPECT_TRUE(staff->RemoveMember(kBob));
    EXPECT_TRUE(staff->AddMember(*bob));
    EXPECT_TRUE(staff->PendingRemovals.Empty());
    EXPECT_TRUE(staff->PendingAdditions.Empty()) << "the appliance still holds the member";
    Sent();
    EXPECT_TRUE(staff->Commit());
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(staff->GetMembers().Lines(), (Lines{"uid=ann,ou=users,o=corp", kBob}));
}

} // namespace
