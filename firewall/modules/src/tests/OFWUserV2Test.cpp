// Directory users without an appliance: rights words, hash words and the
// search texts a filter gives.

#include "firewall/modules/src/model/OFWUserV2.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DirectoryUsers, RightsTravelAsWordsInTheirOwnOrder)
{
    EXPECT_EQ(RightsToManageValue(0x1 | 0x2), "modify,admin");
    EXPECT_EQ(RightsToManageValue(0x4 | 0x80000), "base,zel");
    // The words do not follow the bit values: base, 0x4, comes before modify, 0x1.
    EXPECT_EQ(RightsToManageValue(0x4 | 0x1), "base,modify");
    EXPECT_EQ(RightsToManageValue(0), "");
    EXPECT_EQ(ManageValueToRights("globalobject,globalfilter"), TFWUserRights(0x10000 | 0x20000))
        << "object and filter count only after a comma or at the start";
    // Here "object" stands at the start and is a word of its own, unlike the same letters inside
    // "globalobject" above.
    EXPECT_EQ(ManageValueToRights("object,base"), TFWUserRights(0x100 | 0x4));
    EXPECT_EQ(ManageValueToRights("log,filter"), TFWUserRights(0x8 | 0x10));
    EXPECT_EQ(ParseHashMethod("SSHA"), 4);
    EXPECT_EQ(ParseHashMethod("NONE"), 0);
    // Case is ignored for the hash words.
    EXPECT_EQ(ParseHashMethod("sha"), 6);
}

// The texts are built from the filter alone, so the users object gets a null session.
TEST(DirectoryUsers, SearchTextsFollowTheFirstCriterionSet)
{
    struct Case {
        const char* what;
        std::function<void(TUserFilter&)> set;
        bool appendStar;
        std::vector<std::string> texts;
    };
    // A filled surname wins over a uid. Repeated stars shrink to one, and outer blanks are trimmed
    // before the star is added. Letters in brackets give one search each, with case ignored:
    // "[aAbc]" gives a, b and c, not four searches. Several access or manage values share a single
    // text after one star.
    const Case cases[] = {
        {"surname first", [](TUserFilter& f) { f.Surname() = "Sm**"; f.Uid() = "x"; }, false, {"sn=Sm*"}},
        {"one search per distinct letter", [](TUserFilter& f) { f.Surname() = "[aAbc]"; }, true, {"sn=a*", "sn=b*", "sn=c*"}},
        {"uid", [](TUserFilter& f) { f.Uid() = "  bob "; }, true, {"uid=bob*"}},
        {"access", [](TUserFilter& f) { f.AccessPPTP = f.AccessSSLVPN = true; }, false,
         {"TavrikAllowed-access=*pptp,xvpn"}},
        {"any access", [](TUserFilter& f) { f.AccessAny = true; }, false, {"TavrikAllowed-access="}},
        {"no rights: common name", [](TUserFilter& f) { f.Rights.clear(); f.Cn() = "Ann"; }, true, {"cn=Ann*"}},
        {"rights by letter", [](TUserFilter& f) { f.Rights = {UserLevels[0], UserLevels[4]}; }, false,
         {"TavrikAllowed-manage=*MF"}},
        {"a reset filter", [](TUserFilter&) {}, true, {"TavrikAllowed-manage=*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFWUsersV2 users(nullptr);
        c.set(users.Filter);
        EXPECT_EQ(users.SearchTexts(c.appendStar), c.texts);
    }
}

} // namespace
