/*
 * Checks splitting, joining, trimming and comparing of 8-bit text.
 */
#include "commonlib/TextLines.h"

#include <gtest/gtest.h>

TEST(TextLines, SplitsAtEveryKindOfLineBreak)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // CR LF is one break, but LF CR is two, hence the empty line in the last case. A break at the
    // end starts no further line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\n\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitTextLines(c.text), c.lines);
    }
    EXPECT_EQ(JoinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

TEST(TextLines, TrimsBlanksAndControlsAndComparesLetterCaseFree)
{
    EXPECT_EQ(TrimText(" \t\x01 a b \r\n"), "a b");
    EXPECT_EQ(TrimRightText(" a \r\n"), " a");
    // Trimming stops at 0x7f, though it is a control character.
    EXPECT_EQ(TrimText("\x7f"), "\x7f");
    EXPECT_TRUE(SameText("Cockpit.ENG", "cockpit.eng"));
    EXPECT_FALSE(SameText("\xe9", "\xc9")); // only A to Z fold
    EXPECT_FALSE(SameText("ab", "abc"));
}
