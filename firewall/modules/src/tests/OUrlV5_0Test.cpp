/*
 * Checks the URL rule reader and writer of the OUrlV5_0 namespace, which has its own TUrlConfig
 * and TUrlRule. Single lines go through DecodeRule and WriteTo, whole slots through DecodeSlotText
 * and SaveToStrings. The common concern is that a line which cannot be read as a rule, or could
 * not be written back as one, is kept word for word.
 */
#include "firewall/modules/src/rules/OUrlV5_0.h"

#include <gtest/gtest.h>

namespace {

using OUrlV5_0::TUrlConfig;
using OUrlV5_0::TUrlRule;

// The group is what stands between the last comma and "=", and the source is taken from the end of
// what is left. In the fourth case the group is "b" and the rest is "lan hosts" in quotes followed
// by ",a". That rest does not end in a quote, so the source is its last word, hosts",a, and the
// text before the blank is lost on writing.
TEST(OUrlV5_0, LinesReadFromTheRightAndBack)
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
    // Blanks around the comma and "=" are accepted and not written back. The refused lines lack an
    // action, lack a source, or end the source with a quote that was never opened.
    const Case cases[] = {
        { "off lan,adult=Block", true, false, "", "lan", "adult", 3, "off lan,adult=Block" },
        { "on bob@lan , news = Pass", true, true, "bob", "lan", "news", 1, "bob@lan,news=Pass" },
        { "\"lan hosts\",b=BlockQuick", true, true, "", "lan hosts", "b", 2, "\"lan hosts\",b=BlockQuick" },
        { "\"lan hosts\",a,b=Block", true, true, "", "hosts\",a", "b", 3, "hosts\",a,b=Block" },
        { "lan,adult", false, true, "", "", "", 0, "" },
        { ",adult=Block", false, true, "", "", "", 0, "" },
        { "lan hosts\",adult=Block", false, true, "", "", "", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TUrlRule rule;
        ASSERT_EQ(TUrlConfig::DecodeRule(c.line, rule), c.ok);
        // For refused lines the other columns are fillers and are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(rule.Enabled, c.enabled);
        EXPECT_EQ(rule.User, c.user);
        EXPECT_EQ(rule.Source, c.source);
        EXPECT_EQ(rule.UrlGroup, c.group);
        EXPECT_EQ(rule.Action, c.action);
        TStringList out;
        rule.WriteTo(out, 1);
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(out[0], c.written);
    }
}

// Reading normalises the slot: "Default=on" is saved as "Default=1", the blank line between the
// rules is dropped, and two blanks before the comment become one. The line without an action still
// counts as an entry and is saved unchanged.
TEST(OUrlV5_0, SlotKeepsCommentsAndLinesNoReaderUnderstands)
{
    // Reading and saving here work without an object passed to the constructor.
    TUrlConfig config(nullptr);
    config.DecodeSlotText({ "[Filter]", "Default=on", "[Rules]", "off lan,adult=Block  # staff", "", "lan,adult" });
    EXPECT_TRUE(config.Default);
    ASSERT_EQ(config.Count(), 2);
    EXPECT_EQ(config.GetRule(0)->Comment, "staff");
    EXPECT_TRUE(config.GetRule(1)->IsUnread());
    TStringList saved;
    config.SaveToStrings(saved, false);
    EXPECT_EQ(saved.Lines(),
        (std::vector<std::string> {
            "[Filter]", "Default=1", "", "[Rules]", "off lan,adult=Block # staff", "lan,adult" }));
}

// Guards against a rule turning into something else on the next load. Reading keeps just the last
// word of the source, so "name " would vanish and the line would begin with "[".
TEST(OUrlV5_0, ALineWhoseWrittenFormWouldBeASectionHeaderStaysAsItStands)
{
    // Read as a rule, this line would be written "[lan,adult=Block # staff]",
    // a section of its own at the next reading.
    const std::string line = "name [lan,adult=Block # staff]";
    TUrlConfig config(nullptr);
    // There is no [Filter] section in this text, so the default stays false and is still written
    // out as "Default=0".
    config.DecodeSlotText({ "[Rules]", line });
    ASSERT_EQ(config.Count(), 1);
    // The line is kept as unread even though it has the shape of a rule, because an unread line is
    // saved word for word.
    EXPECT_TRUE(config.GetRule(0)->IsUnread());
    TStringList saved;
    config.SaveToStrings(saved, false);
    EXPECT_EQ(saved.Lines(), (std::vector<std::string> { "[Filter]", "Default=0", "", "[Rules]", line }));
}

} // namespace
