// The checks of URL filter rules on the objects and groups of an emulated
// appliance: unknown sources and groups, and the rules that an earlier rule
// already takes in full; the objects and groups the rules use.

#include "firewall/modules/Url/src/OUrlCmd.h"
#include "firewall/modules/Url/src/UrlChecks.h"
#include "firewall/modules/Url/src/tests/UrlRulesFixture.h"

#include <gtest/gtest.h>

namespace urltest {
namespace {

// Feeds short rule texts to CheckUrlRules and compares what it reports, then checks which objects
// and groups CollectUsedObjects picks out of a rule list. SetUp must run first: it starts the
// emulated appliance with command-set version 9 and downloads the URL groups the rules are judged
// against. Findings turns rule lines into a parsed configuration, runs the check and flattens the
// result into strings, so the case tables can state their expectations as plain text.
class UrlChecksTest : public UrlRulesTest {
protected:
    void SetUp() override
    {
        StartUrlAppliance(9);
        ASSERT_TRUE(OUrlCmd::TUrlCmd(session.get()).DownloadGroups(groups));
    }
    // "rule:column:text" of each finding, errors first.
    std::vector<std::string> Findings(std::initializer_list<const char*> lines)
    {
        TUrlConfig rules;
        SetRules(rules, lines);
        const TUrlFindings found = CheckUrlRules(rules, Objects(), groups);
        std::vector<std::string> texts;
        // Errors are walked before warnings, and the expected vectors are compared in order, so
        // swapping the two lists would fail a case that has both.
        for (const auto* list : { &found.Errors, &found.Warnings })
            for (const TDiagnosticMessage& m : *list)
                texts.push_back(std::to_string(m.RuleNumber) + ":" + std::to_string(m.Column) + ":" + m.Text);
        return texts;
    }
    TUrlGroupConfig groups;
};

TEST_F(UrlChecksTest, UnknownSourcesAndGroupsAreErrorsOfTheirColumn)
{
    struct Case {
        const char* line;
        std::vector<std::string> findings;
    };
    const Case cases[] = {
        { "web,work=Pass", {} },
        { "any,any=Block", {} },
        { "bob@pool,WORK=Pass", {} },
        { "10.1.2.3,news=Pass", {} },
        { "10.1.2,work=Pass", { "1:2:Source object \"10.1.2\" does not exists" } },
        { "10.1.2.256,work=Pass", { "1:2:Source object \"10.1.2.256\" does not exists" } },
        { "ghost,work=Pass", { "1:2:Source object \"ghost\" does not exists" } },
        { "http,work=Pass", { "1:2:Source object \"http\" does not exists" } },
        { "web,games=Pass", { "1:3:URL Group \"games\" does not exists" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Findings({ c.line }), c.findings);
    }
}

TEST_F(UrlChecksTest, ARuleThatAnEarlierRuleTakesInFullIsUseless)
{
    struct Case {
        const char* what;
        std::initializer_list<const char*> lines;
        std::vector<std::string> findings;
    };
    // The earlier rule must contain the user, the source and the group of the later one; a Pass
    // rule also makes a later Block rule useless. Column -1 means that the finding belongs to the
    // rule as a whole. In the separator case the third line is still rule 2, because the "#" line
    // between takes no number.
    const Case cases[] = {
        { "any before a host", { "any,any=Pass", "web,work=Block" },
            { "2:-1:Rule 2 is useless (inhibited by rule 1)" } },
        { "a disabled rule neither covers nor is reported", { "off any,any=Pass", "web,work=Block", "off mail,work=Pass" }, {} },
        { "separators are not numbered", { "any,work=Pass", "# Color=FFE8E8 Collapse=0 Comment=\"More\"", "web,WORK=Block" },
            { "2:-1:Rule 2 is useless (inhibited by rule 1)" } },
        { "a rule for a user does not cover one without", { "bob@any,any=Pass", "web,work=Block" }, {} },
        { "any user covers another user", { "any@lan,work=Pass", "bob@web,work=Block" },
            { "2:-1:Rule 2 is useless (inhibited by rule 1)" } },
        { "another user does not", { "alice@lan,work=Pass", "bob@web,work=Block" }, {} },
        { "a host inside a network", { "lan,work=Pass", "web,work=Block" },
            { "2:-1:Rule 2 is useless (inhibited by rule 1)" } },
        { "an address inside a range", { "pool,work=Pass", "10.0.0.120,work=Block" }, {} },
        { "a member of a host group", { "servers,work=Pass", "mail,work=Block" },
            { "2:-1:Rule 2 is useless (inhibited by rule 1)" } },
        { "the same object", { "servers,work=Pass", "servers,work=Block" },
            { "2:-1:Rule 2 is useless (inhibited by rule 1)" } },
        { "another group", { "lan,work=Pass", "web,Shops=Block" }, {} },
        { "a host outside the network", { "lan,work=Pass", "outside,work=Block" }, {} },
        { "each rule reported once, under its first covering rule", { "any,any=Pass", "lan,any=Pass", "web,work=Block" },
            { "2:-1:Rule 2 is useless (inhibited by rule 1)", "3:-1:Rule 3 is useless (inhibited by rule 1)" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Findings(c.lines), c.findings);
    }
}

TEST_F(UrlChecksTest, TheUsedObjectsAndGroupsComeOnceInRuleOrder)
{
    TUrlConfig rules;
    SetRules(rules, { "bob@web,work=Pass", "# Color=FFE8E8 Collapse=0 Comment=\"Guests\"", "lan,NEWS=Block",
                        "off web,Work=Pass", "ghost,games=Block", "any,any=BlockQuick", "10.0.0.7,news=Pass" });
    std::vector<TFWObjectV2*> used;
    std::vector<const TUrlGroup*> usedGroups;
    rules.CollectUsedObjects(Objects(), groups, used, usedGroups);
    // The vectors hold pointers, so this also proves that the collected entries are the
    // configuration's own objects and not copies.
    EXPECT_EQ(used, (std::vector<TFWObjectV2*> { Object("web"), Object("lan") }))
        << "unknown sources, any and addresses name no object; a disabled rule still uses its objects";
    EXPECT_EQ(usedGroups, (std::vector<const TUrlGroup*> { groups.FindGroup("work"), groups.FindGroup("news") }))
        << "groups are found without regard to case";
}

} // namespace
} // namespace urltest
