/*
 * Checks the reading calls of TZelSimpleParser, each of which skips leading blanks, takes one
 * token and moves the position past it. A failed read must leave the position where it was, so a
 * caller can try another kind of token on the same text. The tests therefore look at Rest or
 * Position as well as at the value. The last test covers NormalizeIPv4, which works without a
 * parser.
 */
#include "firewall/modules/src/rules/ZelSimpleParser.h"

#include <gtest/gtest.h>

namespace {

TEST(ZelSimpleParser, ReadsAndRestoresThePositionOnFailure)
{
    struct Case {
        const char* text;
        const char* kind;
        bool ok;
        const char* value; // what was read
        const char* rest; // what is left
    };
    const Case cases[] = {
        { "-", "integer", false, "", "-" },
        { " -12 more", "integer", true, "-12", " more" },
        { "99999999999", "integer", true, "999999999", "99" }, // stops where the value still fits
        { "2147483647x", "integer", true, "2147483647", "x" },
        { "-2147483648 ", "integer", true, "-2147483648", " " },
        { "-2147483649", "integer", true, "-214748364", "9" },
        { "--1", "integer", false, "", "--1" },
        { "\"a b\" more", "quoted", true, "a b", " more" },
        { "\"a b", "quoted", false, "", "\"a b" },
        { "\"a\"\"b\"", "quoted", true, "a", "\"b\"" },
        { "x\"a\"", "quoted", false, "", "x\"a\"" },
        { "010.1.2.3/24", "ip", true, "10.1.2.3", "/24" },
        { "1.2.3", "ip", false, "", "1.2.3" },
        { "300.1.1.1", "ip", false, "", "300.1.1.1" },
        { "1.2.3.4.5", "ip", true, "1.2.3.4", ".5" },
        { "1..2.3.4", "ip", false, "", "1..2.3.4" },
        { "1.2.3.256", "ip", true, "1.2.3.25", "6" },
        { "eth0 next", "word", true, "eth0", " next" },
        { "a1b2-c", "identifier", true, "a1b2", "-c" },
        { "1abc", "identifier", false, "", "1abc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on " + c.text);
        TZelSimpleParser parser(c.text);
        std::string value;
        bool ok = false;
        const std::string kind = c.kind;
        if (kind == "integer") {
            int32_t number = 0;
            ok = parser.ReadInteger(number);
            if (ok)
                value = std::to_string(number);
        } else if (kind == "quoted") {
            ok = parser.ReadQuotedString(value);
        } else if (kind == "ip") {
            ok = parser.ReadIPAddress(value);
        } else if (kind == "word") {
            ok = parser.ReadWord(value);
        } else {
            ok = parser.ReadIdentifier(value);
        }
        EXPECT_EQ(ok, c.ok);
        // The value is compared after a success; what a failed read leaves in it is not fixed
        // here.
        if (ok) {
            EXPECT_EQ(value, c.value);
        }
        // Checked for failed rows too, which is what proves that the position was restored.
        EXPECT_EQ(parser.Rest(), c.rest);
    }
}

TEST(ZelSimpleParser, KeywordsArePrefixesWithoutRegardToCase)
{
    TZelSimpleParser offline("offline");
    EXPECT_FALSE(offline.AcceptKeyword("off "));
    // Positions count from 1, so 1 means that nothing was consumed.
    EXPECT_EQ(offline.Position(), 1);
    TZelSimpleParser total("  TOTAL");
    EXPECT_TRUE(total.AcceptKeyword("to"));
    // A keyword may end inside a word: "to" matches the start of TOTAL and the rest stays
    // readable.
    EXPECT_EQ(total.Rest(), "TAL");
    TZelSimpleParser exact("Pass");
    // The second argument turns on the comparison by case.
    EXPECT_FALSE(exact.AcceptKeyword("pass", true));
}

TEST(ZelSimpleParser, StopSetEndsAWordAndTokensAreReported)
{
    TZelSimpleParser parser("lan,adult=Block");
    std::vector<std::pair<int, int>> spans;
    parser.OnToken = [&](TZelSimpleParser*, const std::string&, int first, int last) {
        spans.push_back({ first, last });
    };
    // The comma must be in the stop set, or it could be read as part of the word.
    TZelSimpleParser::TCharSet comma;
    comma.set(',');
    std::string word;
    ASSERT_TRUE(parser.ReadWord(word, comma));
    EXPECT_EQ(word, "lan");
    EXPECT_TRUE(parser.AcceptChar(','));
    // One span after two calls: the accepted comma is not reported as a token.
    ASSERT_EQ(spans.size(), 1u);
    // First and last are both inclusive and count from 1, so "lan" covers 1 to 3.
    EXPECT_EQ(spans[0], std::make_pair(1, 3));
}

TEST(ZelSimpleParser, ControlCharactersSeparateWordsAsTheLineReadersTrimThem)
{
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after "gw". Eleven takes in the ten characters and the closing zero, which must not yield a
    // word either.
    TZelSimpleParser parser(std::string("fw\x0c\x01gw\0end", 11));
    std::vector<std::string> words;
    for (std::string word; parser.ReadWord(word);)
        words.push_back(word);
    EXPECT_EQ(words, (std::vector<std::string> { "fw", "gw", "end" }));
}

TEST(ZelSimpleParser, TokenPredicateGrowsTheCandidateAsLongAsItMay)
{
    // At most three x, complete with two or more.
    auto check = [](std::string_view candidate) {
        const bool xs = candidate.find_first_not_of('x') == std::string_view::npos;
        // The first flag says the candidate may stand so far, the second that it is complete. From
        // "xxxxy" the candidate grows to "xxx", a fourth x is refused, and "xxx" is returned
        // because it is complete.
        return TZelSimpleParser::TTokenCheck { xs && candidate.size() <= 3, xs && candidate.size() >= 2 };
    };
    TZelSimpleParser parser(" xxxxy");
    std::string token;
    ASSERT_TRUE(parser.ReadToken(check, token));
    EXPECT_EQ(token, "xxx");
    EXPECT_FALSE(parser.ReadToken(check, token));   // one x left: not complete
    EXPECT_EQ(parser.Rest(), "xy");
}

TEST(ZelSimpleParser, NormalizeIPv4)
{
    // Leading zeros go, but a part made of zeros keeps one.
    const std::pair<const char*, const char*> cases[] = {
        { "010.001.002.003", "10.1.2.3" },
        { "0.00.0.255", "0.0.0.255" },
        { "10.1.2.3", "10.1.2.3" },
    };
    // One result string for all, as a reader fills its field: what it held before never shows.
    std::string result = "255.255.255.255 before";
    for (const auto& [text, normal] : cases) {
        NormalizeIPv4(text, result);
        EXPECT_EQ(result, normal) << text;
    }
}

} // namespace
