/*
 * Checks how rules and separators are read, written, numbered and compared, and how a rule line is
 * compared while it is being built. Separators share the list with the rules but take no number,
 * and each one heads the entries down to the next. TRuleLineWriter takes a line in pieces and is
 * held against the plain result of joining them. The tests work on objects in memory alone.
 */
#include "firewall/modules/src/rules/ORules.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ORules, SeparatorLines)
{
    struct Case {
        const char* line;
        TColor color;
        int32_t collapsed;
        const char* comment;
        const char* written;
    };
    // The colour text is RRGGBB while the value holds red in its lowest byte, so FF0000 reads as
    // 0x0000FF. An unreadable or missing colour becomes white, "on" counts as 1, and writing
    // brings every accepted spelling into one form with the comment in quotes.
    const Case cases[] = {
        { "#Color=00FF00 Collapse=1 Comment=\"Web servers\"", 0x00FF00, 1, "Web servers",
            "# Color=00FF00 Collapse=1 Comment=\"Web servers\"" },
        { "#", 0xFFFFFF, 0, "", "# Color=FFFFFF Collapse=0 Comment=\"\"" },
        { "# Color=zz Comment=x", 0xFFFFFF, 0, "x", "# Color=FFFFFF Collapse=0 Comment=\"x\"" },
        { "# Color=FF0000 Collapse=on Comment=\"Servers\"", 0x0000FF, 1, "Servers",
            "# Color=FF0000 Collapse=1 Comment=\"Servers\"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TRule rule;
        rule.Reset();
        rule.ParseSeparator(c.line);
        EXPECT_TRUE(rule.Separator);
        EXPECT_EQ(rule.Color, c.color);
        EXPECT_EQ(rule.Collapsed, c.collapsed);
        EXPECT_EQ(rule.Comment, c.comment);
        TStringList out;
        rule.WriteTo(out, 9);
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(out[0], c.written);
    }
}

TEST(ORules, AnUnreadLineIsWrittenBackAsItStands)
{
    TRule rule;
    // The double blank and the trailing remark must survive, since such a line is kept as text and
    // not rebuilt from fields.
    rule.SetUnread("frobnicate everything  # odd");
    TStringList out;
    rule.WriteTo(out, 9);
    EXPECT_EQ(out.Lines(), std::vector<std::string> { "frobnicate everything  # odd" });
    TRule copy;
    copy.Assign(rule);
    EXPECT_TRUE(copy.IsUnread());
}

TEST(ORules, NumbersSkipSeparatorsAndSectionsFindTheirSeparator)
{
    TRulesConfig rules;
    const char* lines[] = { "#S1", "A", "B", "#S2", "C" };
    for (const char* line : lines) {
        auto rule = std::make_unique<TRule>();
        if (line[0] == '#')
            rule->ResetAsSeparator();
        // The comment is set after ResetAsSeparator, which would otherwise replace it with
        // "<Empty>".
        rule->Comment = line;
        rules.Add(std::move(rule));
    }
    // A separator has number 0 and does not advance the count, so "C" at index 4 is rule 3.
    const int numbers[] = { 0, 1, 2, 0, 3 };
    // A separator heads itself: index 3 gives 3, while the two rules before it still belong to
    // index 0.
    const int separators[] = { 0, 0, 0, 3, 3 };
    for (int i = 0; i < rules.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetRuleNumber(rules, rules.GetRule(i)), numbers[i]);
        EXPECT_EQ(FindGroupSeparator(rules, i), rules.GetRule(separators[i]));
    }
    EXPECT_EQ(FindRuleByNumber(rules, 3), rules.GetRule(4));
    EXPECT_EQ(FindRuleByNumber(rules, 4), nullptr);
    // A rule outside the list gets 0, the same answer as a separator, so 0 means that there is no
    // number.
    TRule outsider;
    EXPECT_EQ(GetRuleNumber(rules, &outsider), 0);
    EXPECT_EQ(rules.IndexOf(&outsider), -1);

    TRulesConfig open;
    open.Add(std::make_unique<TRule>());
    // A rule with no separator above it belongs to no group.
    EXPECT_EQ(FindGroupSeparator(open, 0), nullptr);
}

TEST(ORules, AnEmptySeparatorAndWhatEqualityCompares)
{
    TRule separator;
    // Folding is set beforehand to show that the reset clears it.
    separator.Collapsed = 1;
    separator.ResetAsSeparator();
    EXPECT_TRUE(separator.Separator);
    EXPECT_EQ(separator.Color, 0xFFE8E8);
    EXPECT_EQ(separator.Collapsed, 0);
    EXPECT_EQ(separator.Comment, "<Empty>");

    struct Case {
        const char* name;
        std::function<void(TRule&)> change;
        bool equal;
    };
    // Each row changes one field of an exact copy. Folding is the one change listed here that
    // leaves the rules equal, and comments are compared with regard to case.
    const Case cases[] = {
        { "folding", [](TRule& r) { r.Collapsed = 1; }, true },
        { "state", [](TRule& r) { r.Enabled = !r.Enabled; }, false },
        { "comment case", [](TRule& r) { r.Comment = "<empty>"; }, false },
        { "colour", [](TRule& r) { r.Color = 0xFFFFFF; }, false },
        { "kind", [](TRule& r) { r.Separator = false; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRule other;
        other.Assign(separator);
        c.change(other);
        EXPECT_EQ(separator.IsEqual(other), c.equal);
    }
}

} // namespace

// A line compared piece by piece answers as the built line compared whole;
// building from the first difference on gives the whole built line.
TEST(ORules, ALineComparedPieceByPieceAnswersAsTheBuiltLine)
{
    struct Case {
        std::vector<std::string> pieces;
        const char* expected;
    };
    // Blanks at the ends do not count for the trimmed forms, wherever the pieces are cut. Blanks
    // after "any" may still be trailing ones until "port 80" follows, and a line that stops early,
    // or has no pieces, must not match though nothing in it differed.
    const Case cases[] = {
        { { "pass ", "from ", "any ", "to ", "any " }, "pass from any to any" },
        { { "  ", " pass ", "from any", "  ", " " }, "pass from any" },
        { { "pass ", "from ", "any ", "to ", "lan " }, "pass from any to any" },
        { { "pass ", "from ", "any" }, "pass from any to any" },
        { { "pass ", "from ", "any ", "to ", "any ", "x" }, "pass from any to any" },
        { { "block ", "from ", "any" }, "pass from any" },
        { { "  ", "block" }, "pass" },
        { { "pass ", "from ", "any ", " ", "port 80" }, "pass from any" },
        { { "pass", "" }, "pass" },
        { {}, "pass" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Without an expected line the writer just joins the pieces and serves as the reference.
        TRuleLineWriter built;
        TRuleLineWriter trimmed(c.expected);
        TRuleLineWriter building(c.expected, TRuleLineWriter::TComparison::TrimmedBuildingOnDifference);
        TRuleLineWriter exact(c.expected, TRuleLineWriter::TComparison::Exact);
        for (const std::string& piece : c.pieces) {
            built += piece;
            trimmed += piece;
            building += piece;
            exact += piece;
        }
        const bool same = TrimmedView(built.Text()) == c.expected;
        EXPECT_EQ(trimmed.Matches(), same);
        EXPECT_EQ(building.Matches(), same);
        // The exact form counts blanks too, so "pass from any to any " with its final blank fails
        // here but matches when trimmed.
        EXPECT_EQ(exact.Matches(), built.Text() == c.expected);
        if (!same) {
            // The text is checked after a difference alone. It must then hold the part that had
            // matched as well, such as "pass from any to " before "lan ".
            EXPECT_EQ(building.Text(), built.Text());
        }
    }
}
