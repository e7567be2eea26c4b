// What the module libraries do with the current family's objects without an
// appliance: name rules, the containers' search filters, recursive
// membership and the selection request.

#include "firewall/modules/src/model/OFWGroupV2.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWObjectNames.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <gtest/gtest.h>

#include "commonlib/ZelString.h"

#include <algorithm>
#include <string>

namespace {

// The three checks give independent answers. In this table a reserved name is never valid, and the
// pseudo names are a subset of the reserved ones: "any" is both reserved and pseudo, "1st" is only
// reserved, and "a b" is neither yet still not valid.
TEST(ObjectNames, ValidReservedAndPseudoNames)
{
    struct Case {
        const char* name;
        bool valid, reserved, pseudo;
    };
    // The last two rows mark the borders. Pseudo words count only as whole names, so "anyhost" is
    // an ordinary name, and the global prefix needs its underscore, so "Globalx" is valid while
    // "gLoBaL_x" is reserved whatever its case.
    const Case cases[] = {
        {"web01", true, false, false},
        {"a.b-c_d", true, false, false},
        {"", false, false, false},
        {"a b", false, false, false},
        {"a,b", false, false, false},
        {"a=b", false, false, false},
        {"a\tb", false, false, false},
        {"a\"b", false, false, false},
        {"x!", false, false, false},
        {"#x", false, false, false},
        {"me@home", false, false, false},
        {"[x]", false, false, false},
        {"a\\b", false, false, false},
        {"1st", false, true, false},
        {"Global_x", false, true, false},
        {"gLoBaL_x", false, true, false},
        {"EPHEMERAL_1", false, true, false},
        {"ephemeral_1", false, true, false},
        {"firewall_lan", false, true, false},
        {"Network_dmz", false, true, false},
        {"any", false, true, true},
        {"ANY", false, true, true},
        {"Broadcast", false, true, true},
        {"anonymous", false, true, true},
        {"anyhost", true, false, false},
        {"Globalx", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidObjectName(c.name), c.valid);
        EXPECT_EQ(IsReservedObjectName(c.name), c.reserved);
        EXPECT_EQ(IsPseudoObjectName(c.name), c.pseudo);
    }
    EXPECT_EQ(AddGlobalPrefix("dns"), "Global_dns");
    // The filter rewrites each key in place through its reference: the space, #, <, = and > become
    // underscores and the letter stays, so the text keeps its six characters.
    std::string typed = " #<=>a";
    for (char& key : typed)
        FilterObjectNameKey(key);
    EXPECT_EQ(typed, "_____a");
}

TEST(ObjectNames, KindImages)
{
    // Kinds that can be filed start four images apart, which leaves room for the scope variants: a
    // network starts at 8 and is shown as 8, 9 or 10 depending on its scope. None and any have one
    // image each, and a value outside the known kinds gives -1.
    const std::pair<TFWObjectType, int32_t> images[] = {
        {fwoUSER, 0},      {fwoHOST, 4},          {fwoNETWORK, 8},      {fwoRANGE, 12}, {fwoSERVICE, 16},
        {fwoPROTOCOL, 20}, {fwoGROUP, 24},        {fwoSERVICEGROUP, 28}, {fwoUSERGROUP, 32}, {fwoNONE, 36},
        {fwoANY, 37},      {TFWObjectType(42), -1},
    };
    for (const auto& [kind, image] : images) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(KindImageIndex(kind), image);
    }
}

TEST(ObjectFilters, WildcardPatterns)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // A question mark stands for exactly one character, so "web?" takes "web1" but not "web01",
    // while a star also takes the empty text. Dot, plus, dollar, braces and bar are literal, and
    // case counts.
    const Case cases[] = {
        {"web01", "web*", true},  {"web01", "web?", false}, {"web1", "web?", true}, {"a.b", "a.b", true},
        {"axb", "a.b", false},    {"a+b", "a+b", true},     {"anything", "*", true}, {"", "*", true},
        {"WEB01", "web*", false}, {"x$y", "x$y", true},     {"a{1}", "a{1}", true},  {"a|b", "a|b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " ~ " + c.pattern);
        EXPECT_EQ(MatchesPattern(c.text, c.pattern), c.matches);
    }
}

TEST(ObjectFilters, HostFilterOverAThousandHostsAndAMalformedPattern)
{
    TFWHostsV2 hosts(nullptr);
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i) {
        // Multiples of 7 become web hosts and odd numbers become global, so the local web hosts
        // expected below are the multiples of 14 from 0 to 994, 72 in all.
        const std::string name = (i % 7 == 0 ? "web" : i % 7 == 1 ? "mail" : "srv") + std::to_string(i);
        TFWHostV2* host = hosts.AddHost(name, i % 2 == 1);
        // Splitting the number by 256 keeps both octets in range: host 999 gets 10.0.3.231.
        host->SetAddress("10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256));
        if (name.starts_with("web") && i % 2 == 0)
            expected.push_back(name);
    }
    hosts.Filter.Name = "web*";
    hosts.Filter.Scope = {true, false};
    hosts.ApplyFilter();
    std::vector<std::string> names;
    for (int i = 0; i < hosts.Filtered.GetCount(); ++i)
        names.push_back(hosts.Filtered.GetItem(i)->GetName());
    // Hosts are created in numeric order but listed by upper-cased name, so web0 is followed by
    // web112, web126 and only then web14.
    std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
        return UpperCaseStr(a) < UpperCaseStr(b);
    });
    EXPECT_EQ(names, expected);

    hosts.Filter.Name = "[";
    // A catch block takes the place of EXPECT_THROW because the message text is checked as well as
    // the type.
    try {
        hosts.ApplyFilter();
        FAIL() << "a lone [ is no pattern";
    } catch (const EObjectSearchError& error) {
        EXPECT_STREQ(error.what(), "The search criteria is invalid.");
    }
}

TEST(GroupMembership, RecursiveQueriesEndInACycle)
{
    TFWGroupV2 a(nullptr, "a", false), b(nullptr, "b", false), c(nullptr, "c", false);
    TFWHostV2 web(nullptr, "web", false);
    for (TFWGroupV2* group : {&a, &b, &c})
        group->State = fwsNEW; // nothing to read from an appliance
    ASSERT_TRUE(a.AddMember(b));
    ASSERT_TRUE(b.AddMember(c));
    ASSERT_TRUE(c.AddMember(a)); // a contains itself through b and c
    // A name that is nowhere in the cycle is the hard case: the search has to stop by itself after
    // a, b and c instead of following c back to a.
    EXPECT_FALSE(a.HasMemberDeep("web"));
    ASSERT_TRUE(c.AddMember(web));
    EXPECT_TRUE(a.HasMemberDeep("web"));
    EXPECT_TRUE(b.HasMemberDeep("a"));
    EXPECT_FALSE(web.GetName().empty());
}

TEST(SelectionRequest, StartsEmptyAndTakesOnlyObjects)
{
    TFWHostV2 web(nullptr, "web", false);
    TUserAtHostSelect preset;
    InitUserAtHostSelect("ann", &web, preset);
    TFWObjectV2Select request(skHosts | skGroups, sboMultiSelect, 0b0011, ssLocal | ssGlobal, &preset);
    EXPECT_EQ(request.Operator, 0);
    EXPECT_EQ(request.MaxCount, -1);
    EXPECT_FALSE(request.AnyChosen);
    EXPECT_FALSE(request.NoneChosen);
    EXPECT_EQ(request.UserAtHost.Name, "ann");
    EXPECT_EQ(request.UserAtHost.Object, &web);
    EXPECT_EQ(request.AddObject(nullptr), -1);
    EXPECT_TRUE(request.Objects.empty());
    EXPECT_EQ(request.AddObject(&web), 0);
    // The return value is the index of the new entry, and a repeated object is appended again
    // rather than merged.
    EXPECT_EQ(request.AddObject(&web), 1);
    request.SetAnyChosen(true);
    EXPECT_TRUE(request.AnyChosen);

    // Without a preset the user-at-host part must still be readable, with an empty name and a null
    // object.
    const TFWObjectV2Select bare(skUsers, 0, 0, ssLocal);
    EXPECT_EQ(bare.UserAtHost.Name, "");
    EXPECT_EQ(bare.UserAtHost.Object, nullptr);
}

} // namespace
