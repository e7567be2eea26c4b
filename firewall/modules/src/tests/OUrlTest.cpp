/*
 * Checks how URL filter rules and URL group lists are read from configuration text, changed in
 * memory and written back. A rule line goes through DecodeRule into a rule object, and WriteTo
 * turns it into text again. A whole slot goes through DecodeSlotText and SaveToStrings, which also
 * carry what the rule reader cannot interpret. Group lists are joined with Merge, and two small
 * text helpers are tried on their own. The tests share no state, since each builds its own
 * objects.
 */
#include "firewall/modules/src/rules/OUrl.h"

#include <gtest/gtest.h>

namespace {

// Takes each line through reading, writing and reading again. The written form is normalised, so
// it may differ from the input: "alice@lan,adult=pass" comes back with "Pass", and a leading "on"
// is dropped because enabled is the default. An action word that is not known does not fail the
// line; it gives action 0 and is written as "None".
TEST(OUrl, LinesReadIntoRulesAndBackIntoTheSameRules)
{
    struct Case {
        const char* line;
        bool ok;
        bool enabled;
        const char* user;
        const char* source;
        const char* group;
        TUrlAction action;
        const char* written;
    };
    // The last two lines are refused because a rule needs both a group after the comma and an
    // action after "=". Their remaining columns are fillers that are not compared.
    const Case cases[] = {
        { "off lan,blacklist=Block", true, false, "", "lan", "blacklist", 3, "off lan,blacklist=Block" },
        { "alice@lan,adult=pass", true, true, "alice", "lan", "adult", 1, "alice@lan,adult=Pass" },
        { "on \"lan hosts\",any=BlockQuick", true, true, "", "lan hosts", "any", 2, "\"lan hosts\",any=BlockQuick" },
        { "lan,adult=whatever", true, true, "", "lan", "adult", 0, "lan,adult=None" },
        { "lan,adult", false, true, "", "", "", 0, "" },
        { "lan", false, true, "", "", "", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TUrlRule rule;
        ASSERT_EQ(TUrlConfig::DecodeRule(c.line, rule), c.ok);
        // A refused line has no fields worth comparing and nothing to write, so the case ends
        // here.
        if (!c.ok)
            continue;
        EXPECT_EQ(rule.Enabled, c.enabled);
        EXPECT_EQ(rule.User, c.user);
        EXPECT_EQ(rule.Source, c.source);
        EXPECT_EQ(rule.UrlGroup, c.group);
        EXPECT_EQ(rule.Action, c.action);
        TStringList out;
        rule.WriteTo(out, 9);
        // Has to be fatal, because out[0] is read next.
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(out[0], c.written);
        TUrlRule again;
        // The second reading starts from the written text, not from c.line, so it shows that
        // normalising keeps the source and action.
        ASSERT_TRUE(TUrlConfig::DecodeRule(out[0], again));
        EXPECT_EQ(again.SourceText(), rule.SourceText());
        EXPECT_EQ(again.Action, rule.Action);
    }
}

// A slot must survive loading and saving without losing lines, even those that do not parse. The
// section that holds neither the default nor rules is kept too, but it moves: [Groups] is read
// after [Rules] and written before it.
TEST(OUrl, SlotKeepsCommentsSeparatorsAndLinesNoReaderUnderstands)
{
    TUrlConfig config;
    config.DecodeSlotText({ "[Filter]", "Default=1", "[Rules]", "# Color=00FF00 Collapse=0 Comment=\"Staff\"",
        "off lan,blacklist=Block # comment", "lan,adult", "[Groups]", "x=y" });
    EXPECT_TRUE(config.Default);
    // Three entries come from the [Rules] lines: the "#" line as a separator, the rule, and
    // "lan,adult", which has no action. The unread line keeps its place in the list, so rule
    // indexes count it as well.
    ASSERT_EQ(config.Count(), 3);
    EXPECT_TRUE(config.GetRule(0)->Separator);
    EXPECT_EQ(config.GetRule(1)->Comment, "comment");
    EXPECT_TRUE(config.GetRule(2)->IsUnread());
    // Changed between reading and saving, so that "Default=0" below can only come from the field
    // and not from the kept text.
    config.Default = false;
    TStringList saved;
    config.SaveToStrings(saved, 9, true);
    const std::vector<std::string> expected = { "[Filter]", "Default=0", "[Groups]", "x=y", "", "[Rules]",
        "# Color=00FF00 Collapse=0 Comment=\"Staff\"", "off lan,blacklist=Block # comment", "lan,adult" };
    EXPECT_EQ(saved.Lines(), expected);
}

// Merge matches group names without regard to case, so "Adult" is joined into "adult" while "new"
// is appended at the end.
TEST(OUrl, GroupsMergeByNameInPlace)
{
    TUrlGroupConfig mine, theirs;
    mine.Add(std::make_unique<TUrlGroup>("first"));
    TUrlGroup* adult = mine.Add(std::make_unique<TUrlGroup>("adult"));
    adult->Add("old.example");
    TUrlGroup* other = theirs.Add(std::make_unique<TUrlGroup>("Adult"));
    other->Modifiable = false;
    other->Comment = "from the source";
    other->Add("a.example");
    other->Add("b.example");
    theirs.Add(std::make_unique<TUrlGroup>("new"));
    // This entry is already in the receiving group. The merged list therefore has three entries,
    // not four: old.example, a.example and b.example.
    other->Add("old.example");
    theirs.GetGroup(1)->Add("n.example");
    mine.Merge(theirs);
    ASSERT_EQ(mine.Count(), 3);
    // The group of both sides keeps its own entries and settings and gains the others' once.
    EXPECT_EQ(mine.GetGroup(1), adult);
    // The receiving side wins for everything but the entries: the name keeps its spelling, and
    // neither Modifiable nor Comment is taken over from the other group.
    EXPECT_EQ(adult->Name, "adult");
    EXPECT_TRUE(adult->Modifiable);
    EXPECT_EQ(adult->Comment, "");
    EXPECT_EQ(adult->Lines(), (std::vector<std::string> { "old.example", "a.example", "b.example" }));
    EXPECT_EQ(mine.GetGroup(2)->Name, "new");
    EXPECT_EQ(mine.GetGroup(2)->Lines(), (std::vector<std::string> { "n.example" }));
}

// The keyword lookup ignores case and answers in capitals, with an empty string for a name it does
// not know.
TEST(OUrl, DatabaseKeywordsAndComments)
{
    EXPECT_EQ(GetUrlDatabaseKeyword("tavrik"), "TAVRIK");
    EXPECT_EQ(GetUrlDatabaseKeyword("VENDOR"), "VENDOR");
    EXPECT_EQ(GetUrlDatabaseKeyword("other"), "");
    // The blank before "#" stays, so a caller that wants the bare rule has to trim it. A line that
    // starts with "#" is returned whole, which leaves separator lines intact.
    EXPECT_EQ(StripLineComment("lan,a=Pass # x"), "lan,a=Pass ");
    EXPECT_EQ(StripLineComment("# whole"), "# whole");
}

} // namespace
