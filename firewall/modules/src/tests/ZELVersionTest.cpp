/*
 * Checks TVersion through tables of cases: reading text into four parts, comparing, mapping to a
 * command version and writing chosen parts back. The expected texts also fix how odd input is
 * read, which the comparison tests then build on. Each row builds its own objects, so the order of
 * rows does not matter.
 */
#include "firewall/modules/src/ZELVersion.h"

#include <gtest/gtest.h>

namespace {

TEST(ZELVersion, ReadsAndWritesFourParts)
{
    struct Case {
        const char* text;
        const char* parts;
    };
    // A part keeps its low eight bits, so 300 becomes 300 - 256 = 44. A part that is no number
    // reads as 0, missing parts are 0 and a fifth is dropped.
    const Case cases[] = {
        {"9.1", "9.1.0.0"}, {"9.1.x.2", "9.1.0.2"}, {"300.1", "44.1.0.0"},
        {" 7 . 0 . 3 ", "7.0.3.0"}, {"", "0.0.0.0"}, {"1.2.3.4.5", "1.2.3.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TVersion(c.text).GetAsString(), c.parts);
    }
    EXPECT_EQ(TVersion().GetAsString(), "0.0.0.0");
}

TEST(ZELVersion, Compares)
{
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"9.1.0.0", "9.0.255.255", 1}, {"9.1.0.0", "9.1", 0}, {"6.3", "7.0", -1},
        {"9.1.0.1", "9.1.0.0", 1},     {"200.0", "9.0", 1},   // high major parts order above lower ones
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(TVersion(c.a).CompareToStr(c.b), c.result);
        // Swapping the operands must flip the sign, and this also ties Compare to CompareToStr.
        EXPECT_EQ(TVersion(c.b).Compare(TVersion(c.a)), -c.result);
    }
    // The first part lands in the highest byte.
    EXPECT_EQ(TVersion("1.2.3.4").ToNumber(), 0x01020304);
}

TEST(ZELVersion, CommandVersions)
{
    struct Case {
        const char* version;
        int command;   // -1: raises
    };
    // Versions between known ones raise instead of falling back to a neighbour: 6.3 gives 5 and
    // 7.0 gives 6, but 6.4 raises.
    const Case cases[] = {
        {"0.0.0.7", 0}, {"5.4", 1},  {"6.0", 2},  {"6.1.2", 3}, {"6.2", 4}, {"6.3", 5},
        {"7.0", 6},     {"8.9", 7},  {"9.0", 8},  {"9.1.5", 9}, {"7.1", -1}, {"6.4", -1},
        {"9.2", -1},    {"4.0", -1}, {"10.0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TVersion v(c.version);
        if (c.command < 0) {
            try {
                v.GetCommandVersion();
                // Without this line a call that returns normally would pass unnoticed.
                ADD_FAILURE() << "no exception";
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "function TVersion.GetCommandVersion: TCommandVersion; : Not implemented version.");
            }
        } else {
            EXPECT_EQ(v.GetCommandVersion(), c.command);
        }
    }
}

TEST(ZELVersion, FormatsRequestedParts)
{
    struct Case {
        const char* version;
        std::set<int> parts;
        bool keepLastZero;
        const char* text;
    };
    const Case cases[] = {
        {"9.1.0.3", {0, 1, 2}, false, "9.1"}, {"9.1.0.3", {0, 1, 2}, true, "9.1.0"},
        {"9.0.4.4", {0, 1}, false, "9"},      {"9.0.0.0", {0, 1, 2}, false, "9.0"},   // only the last is dropped
        {"9.1.2.3", {1, 3}, false, "1.3"},    {"9.1.2.3", {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(TVersion(c.version).FormatParts(c.parts, c.keepLastZero), c.text);
    }
}

TEST(ZELVersion, ValidityAndClear)
{
    TVersion v("0.0.0.7");
    // The fourth part alone does not make a version valid, while 0.0.1 below is valid by its
    // third.
    EXPECT_FALSE(v.IsValid());
    EXPECT_TRUE(v.IsEmpty());
    v.SetAsString("1.2.3.4");
    v.Clear();
    // Clear zeroes the first three parts and leaves the fourth.
    EXPECT_EQ(VersionToStr(v), "0.0.0.4");
    TVersion copy;
    copy.Assign(TVersion("0.0.1"));
    EXPECT_TRUE(copy.IsValid());
}

} // namespace
