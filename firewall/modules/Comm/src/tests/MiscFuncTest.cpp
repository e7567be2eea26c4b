/*
 * Checks the text helpers on literal input: key lookup with its typed variants, the line walker,
 * the per-line conversion from UTF-8 and the result line built from a reply. Found and value are
 * reported separately, so an empty or unreadable value still counts as found.
 */
#include "firewall/modules/Comm/src/MiscFunc.h"

#include <gtest/gtest.h>

TEST(GetKeyValue, FindsKeysByTheirBoundaries)
{
    struct Case {
        const char* key;
        const char* text;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        { "code", "100 code=00a00100 msg=\"Ok\"", true, "00a00100" },
        { "msg", "100 code=1 msg=\"All is, well\" x=2", true, "All is, well" }, // quoted: blanks and commas stay
        { "Level", "[Result] SessionLevel=\"base\" Level=\"a,b\"", true, "a,b" },
        { "Level", "SessionLevel=\"base\"", false, "" }, // the tail of a longer key
        { "crc", "crc=FFFFFFFF", true, "FFFFFFFF" }, // at the very start
        { "CRC", "format=base64,crc=0A0B0C0D\r\n", true, "0A0B0C0D" }, // after a comma; case ignored
        { "n", "a_n=1", false, "" },
        { "aa", "aas=x aa=PURE_SRP", true, "PURE_SRP" },
        { "aas", "AAS= sign=abc", true, "" },
        { "x", "x=1,2", true, "1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + c.text);
        std::string value;
        EXPECT_EQ(GetKeyValue(c.key, c.text, value), c.found);
        // The value is compared only for a found key; what a failed lookup leaves in it is not
        // laid down here.
        if (c.found) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(GetKeyValue, BooleansAndNumbers)
{
    EXPECT_TRUE(GetKeyBool("UpdatePasswd", "x UpdatePasswd=ON"));
    EXPECT_TRUE(GetKeyBool("UpdatePasswd", "x UpdatePasswd=true"));
    EXPECT_FALSE(GetKeyBool("UpdatePasswd", "x UpdatePasswd=0"));
    EXPECT_FALSE(GetKeyBool("UpdatePasswd", "nothing"));
    int64_t value = 0;
    EXPECT_TRUE(GetKeyInt64("crc", "crc=FFFFFFFF", true, value, 7));
    // The result is 4294967295, not -1: eight hex digits must not be sign-extended on the way into
    // the 64-bit value. Nine digits, as in the next case, must not be cut to 32 bits either.
    EXPECT_EQ(value, 0xFFFFFFFF);
    EXPECT_TRUE(GetKeyInt64("crc", "crc=1FFFFFFFF", true, value, 7));
    EXPECT_EQ(value, 0x1FFFFFFFF);
    // The key is there but its text is no hex number, so the call returns true and hands out the
    // default 7. False is kept for a missing key.
    EXPECT_TRUE(GetKeyInt64("crc", "crc=zz", true, value, 7));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(GetKeyInt64("crc", "none", true, value, 7));
}

TEST(NextLine, CutsOrMovesOn)
{
    std::string text = "one\r\ntwo\r\nrest";
    // Positions count from 1. The first line takes five characters with its CR LF, so the next one
    // starts at 6.
    size_t position = 1;
    std::string line;
    NextLine(text, position, line, false);
    EXPECT_EQ(line, "one\r\n");
    EXPECT_EQ(position, 6u);
    // Cutting removes the line from the text and leaves the position at 6, where "rest" has now
    // moved up.
    NextLine(text, position, line, true);
    EXPECT_EQ(line, "two\r\n");
    EXPECT_EQ(text, "one\r\nrest");
    NextLine(text, position, line, false);
    EXPECT_EQ(line, "rest");
    // Position 0 means the text is used up, and a further call from there yields an empty line.
    EXPECT_EQ(position, 0u);
    NextLine(text, position, line, false);
    EXPECT_EQ(line, "");

    // A text that ends with CR LF: after its last line the position ends at 0.
    std::string ended = "a\r\n";
    position = 1;
    NextLine(ended, position, line, false);
    // Position 4 is one past the three characters, not yet the end mark. One more call returns an
    // empty line and sets 0, so a loop that runs until 0 sees that extra line.
    EXPECT_EQ(position, 4u);
    NextLine(ended, position, line, false);
    EXPECT_EQ(line, "");
    EXPECT_EQ(position, 0u);
}

TEST(Utf8LinesToAnsi, ConvertsEachLineAndKeepsWhatIsNoUtf8)
{
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        { "caf\xc3\xa9\r\nna\xc3\xafve", "caf\xe9\r\nna\xefve" },
        { "caf\xe9\r\n", "caf\xe9\r\n" }, // already 8-bit: kept
        { "ab", "ab" },
        { "a", "a\r\n" }, // one character keeps the joining line break
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8LinesToAnsi(c.in), c.out);
    }
}

TEST(ResultLineOf, CarriesNumberCodeAndMessage)
{
    EXPECT_EQ(ResultLineOf("100 code=00a00100 msg=\"Ok\""), "Result_=100 Code_=00a00100 Msg_=\"Ok\"");
    // A reply without a leading number is carried as -1, and the two-byte letters of its message
    // come out as single bytes.
    EXPECT_EQ(ResultLineOf("x code=1 msg=\"d\xc3\xa9j\xc3\xa0\""), "Result_=-1 Code_=1 Msg_=\"d\xe9j\xe0\"");
}

