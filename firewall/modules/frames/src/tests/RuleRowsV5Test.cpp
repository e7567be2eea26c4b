// The rule row operations of the firmware-5 rule windows over a rule list:
// a rule moved within bounds, inserted beside the focused one, the selected
// rules (member rows left out) copied and pasted over and after the focused one.

#include "firewall/modules/frames/src/RuleRowsV5.h"

#include "firewall/modules/src/rules/OFilterV5_0.h"

#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

using TConfig = OFilterV5_0::TFilterConfig;

// One rule from each letter of sources to any.
std::unique_ptr<TConfig> Rules(const char* sources)
{
    auto rules = std::make_unique<TConfig>(nullptr);
    TStringList lines;
    lines.Add("[Filter]");
    // Rules("ab") gives the two lines "pass from a to any" and "pass from b to any", decoded by
    // the config itself as slot text.
    for (const char* source = sources; *source; ++source)
        lines.Add(std::string("pass from ") + *source + " to any");
    rules->DecodeSlotText(lines);
    return rules;
}

std::string Sources(const TConfig& rules)
{
    std::string sources;
    // With one letter per rule, the joined sources show order and count at once: "bac" means the
    // first two of "abc" changed places.
    for (int i = 0; i < rules.Count(); ++i)
        sources += rules.GetRule(i)->SourceObject;
    return sources;
}

std::unique_ptr<OFilterV5_0::TFilterRule> Rule(const char* source)
{
    auto rule = std::make_unique<OFilterV5_0::TFilterRule>();
    rule->SourceObject = source;
    rule->DestinationObject = "any";
    return rule;
}

TEST(RuleRowsV5Test, MovesAndInsertsStayWithinTheList)
{
    struct Case {
        int focused, step, target;
        const char* after;
    };
    // Move returns the rule's new index, or -1 with the list untouched when the step would leave
    // it or no rule is focused. From 2 by -1, "c" goes to index 1 and the list reads "acb".
    const Case moves[] = {{0, 1, 1, "bac"}, {2, 1, -1, "abc"}, {0, -1, -1, "abc"}, {-1, 1, -1, "abc"}, {2, -1, 1, "acb"}};
    for (const Case& c : moves) {
        SCOPED_TRACE(std::to_string(c.focused) + " by " + std::to_string(c.step));
        auto rules = Rules("abc");
        EXPECT_EQ(RuleRowsV5::Move(*rules, c.focused, c.step), c.target);
        EXPECT_EQ(Sources(*rules), c.after);
    }
    auto rules = Rules("ab");
    // Each insertion works on the result of the one before: after index 1 gives "abx", before
    // index 0 gives "yabx", and without a focused rule "z" goes to index 4.
    EXPECT_EQ(RuleRowsV5::Insert(*rules, 1, true, Rule("x")), 2);
    EXPECT_EQ(RuleRowsV5::Insert(*rules, 0, false, Rule("y")), 0);
    EXPECT_EQ(RuleRowsV5::Insert(*rules, -1, false, Rule("z")), 4) << "at the end without a focused rule";
    EXPECT_EQ(Sources(*rules), "yabxz");
}

TEST(RuleRowsV5Test, CopiesOfTheSelectedRulesArePastedOverAndAfterTheFocusedOne)
{
    TestApp();
    auto rules = Rules("abcd");
    QTreeWidget grid;
    for (int i = 0; i < rules->Count(); ++i) {
        auto* row = new QTreeWidgetItem(&grid);
        new QTreeWidgetItem(row); // a member row
    }
    grid.setSelectionMode(QAbstractItemView::MultiSelection);
    // Selected in falling order, so that the expected {0, 2} shows the result follows the rows and
    // not the order of selection.
    for (int i : {2, 0})
        grid.topLevelItem(i)->setSelected(true);
    // Only the member row under rule 3 is selected, not the rule itself, so index 3 must not turn
    // up.
    grid.topLevelItem(3)->child(0)->setSelected(true);
    EXPECT_EQ(RuleRowsV5::SelectedRules(grid), (std::vector<int>{0, 2}));

    TConfig clipboard(nullptr);
    RuleRowsV5::Copy(*rules, RuleRowsV5::SelectedRules(grid), clipboard);
    EXPECT_FALSE(RuleRowsV5::Paste(*rules, -1, clipboard));
    // The clipboard holds "a" and "c". Pasting at 3 puts "a" over "d", and "c" finds no rule left
    // to overwrite, so it is appended.
    EXPECT_TRUE(RuleRowsV5::Paste(*rules, 3, clipboard));
    EXPECT_EQ(Sources(*rules), "abcac") << "the last rule overwritten, one appended";
    // Rule 4 is the pasted "c". Changing it must leave the clipboard's own "c" alone, or a second
    // paste would carry the edit.
    rules->GetRule(4)->SourceObject = "e";
    EXPECT_EQ(clipboard.GetRule(1)->SourceObject, "c") << "copies, not the rules themselves";
    // An empty clipboard is refused even with a rule focused, just as a full one is without a
    // focused rule.
    EXPECT_FALSE(RuleRowsV5::Paste(*rules, 0, TConfig(nullptr)));
}

} // namespace
