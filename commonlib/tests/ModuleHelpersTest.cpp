// The readers the module libraries use on appliance texts: tokens, the
// validity dates of certificates, sectioned answers and right names.

#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The loop ends only because CutToken takes something off the front of the text on each call; one
// that left a non-empty text as it was would hang the test here.
std::vector<std::string> Tokens(std::string text)
{
    std::vector<std::string> tokens;
    while (!text.empty()) {
        std::string token;
        CutToken(text, token);
        tokens.push_back(token);
    }
    return tokens;
}

TEST(CutToken, EndsAtABlankOrAColonBeforeIt)
{
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    // A colon separates only while a blank still follows in the remaining text, so the first case
    // is cut at both colons and then at the blank, while "10:20" stays whole. Each blank ends a
    // token, so two in a row give an empty one.
    const Case cases[] = {
        {"12:34:56 2020", {"12", "34", "56", "2020"}},
        {"10:20", {"10:20"}}, // a colon without a blank after it is no separator
        {"a b", {"a", "b"}},
        {"a  b", {"a", "", "b"}},
        {"word", {"word"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
}

TEST(ReadCertificateDate, MonthDayTimeAndYearOrZero)
{
    TDateTime expected = 0;
    // Zero is also the answer for an unreadable date, so a failed encoding must stop the test
    // instead of leaving zero as the expected value.
    ASSERT_TRUE(TryEncodeDateTime({2020, 1, 5, 10, 20, 30, 0}, expected));
    struct Case {
        const char* text;
        TDateTime date;
    };
    // The month may be abbreviated, written in full or in small letters, and the zone at the end
    // may be missing. An unknown month, a day or hour out of range, a day that is no number or a
    // missing year gives zero.
    const Case cases[] = {
        {"Jan 5 10:20:30 2020 GMT", expected},
        {"Jan  5 10:20:30 2020 GMT", expected}, // the day padded as certificates print it
        {"January 5 10:20:30 2020", expected},
        {"jan 5 10:20:30 2020", expected},
        {"Foo 1 00:00:00 2020", 0},
        {"Feb 30 00:00:00 2020", 0},
        {"Jan 5 25:00:00 2020", 0},
        {"Jan x 10:20:30 2020", 0},
        {"Jan 5 10:20:30", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ReadCertificateDate(c.text), c.date);
    }
}

TEST(SectionReaders, LastValueNumberedLinesKeysAndValues)
{
    TSections sections;
    // Names of sections and keys match in any letter case, but only as a whole, so "dnsx" is not
    // "dns". The blank before the second address and the remark from "#" on are not part of the
    // value.
    sections.LoadFromStrings(TStringList({"[Result]", "dns=10.0.0.1", "DNS= 10.0.0.2 # second", "dnsx=3", "route1=a",
                                          "route2=b", "routex=c", "gateway=g", "[Other]", "dns=9.9.9.9"}));
    std::string value;
    sections.ReadLastValue("result", "dns", value);
    EXPECT_EQ(value, "10.0.0.2") << "the last line of the key wins";
    // The variable still holds the address read before, so this shows that an absent key empties
    // it.
    sections.ReadLastValue("Result", "absent", value);
    EXPECT_EQ(value, "");
    sections.ReadLastValue("Other", "dns", value);
    EXPECT_EQ(value, "9.9.9.9");
    // The lines come back whole, key included; "routex" is left out because no number follows the
    // prefix.
    EXPECT_EQ(sections.ReadNumberedLines("Result", "route").Lines(), (std::vector<std::string>{"route1=a", "route2=b"}));

    struct Case {
        const char* line;
        const char* key;
        const char* value;
    };
    // The first equal sign divides the line, so "name=x=y" gives the value "x=y". Without one,
    // both key and value are empty.
    const Case cases[] = {
        {"name = \"a b\"", "name", "a b"},
        {"name=\"", "name", ""},
        {"name=x=y", "name", "x=y"},
        {"no equal sign", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string key, text;
        TSections::LineKey(c.line, key);
        TSections::LineValue(c.line, text);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(text, c.value);
    }
}

TEST(SectionReaders, ExtractSectionLinesAndSectionExists)
{
    const TStringList text({"before", "[A]", "a1", "[b]", "b1", "b2", "[A]", "a2"});
    struct Case {
        const char* section;
        bool remove;
        std::vector<std::string> extracted, left;
    };
    // Sections of the same name are read as one. Removing takes their lines but leaves the
    // headers, and the empty name stands for the lines of the whole text that are no headers.
    const Case cases[] = {
        {"a", false, {"a1", "a2"}, text.Lines()},
        {"B", true, {"b1", "b2"}, {"before", "[A]", "a1", "[b]", "[A]", "a2"}},
        {"", false, {"before", "a1", "b1", "b2", "a2"}, text.Lines()},
        {"", true, {"before", "a1", "b1", "b2", "a2"}, {"[A]", "[b]", "[A]"}},
        {"c", true, {}, text.Lines()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + (c.remove ? " removed" : ""));
        TStringList lines = text;
        EXPECT_EQ(ExtractSectionLines(lines, c.section, c.remove).Lines(), c.extracted);
        EXPECT_EQ(lines.Lines(), c.left);
    }
    EXPECT_TRUE(SectionExists(text, "B"));
    EXPECT_FALSE(SectionExists(text, "before"));
}

TEST(TextToRights, NamedRightsOnly)
{
    struct Case {
        const char* text;
        uint32_t rights;
    };
    // Names are separated by commas, with blanks and letter case ignored, and each sets its own
    // bit. The first case gives 4 + 8 = 12, as the unknown word adds nothing.
    const Case cases[] = {
        {"Base, LOG,nothing", (1u << 2) | (1u << 3)},
        {"modify,ADMIN", 3u},
        {" , ,", 0u},
        {"", 0u},
        {"filter_read", 1u << 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToRights(c.text), c.rights);
    }
}

} // namespace
