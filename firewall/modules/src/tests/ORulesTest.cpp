#include "firewall/modules/src/rules/ORules.h"

#include <gtest/gtest.h>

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
    rule.SetUnread("frobnicate everything  # odd");
    TStringList out;
    rule.WriteTo(out, 9);
    EXPECT_EQ(out.Lines(), std::vector<std::string> { "frobnicate everything  # odd" });
    TRule copy;
    copy.Assign(rule);
    EXPECT_TRUE(copy.IsUnread());
}

} // namespace
