/*
 * Pins down, input by input, how the text helpers of check.h behave: number parsing, name and
 * address checks, comparisons, formatters and the key=value line functions. Each test walks a
 * local table of inputs and expected results, and SCOPED_TRACE puts the row's text into a failure
 * message, so a failing row can be told from its neighbours. Cases that need another buffer size,
 * a null argument or a second call stand outside the loop. The tests share no state and can run in
 * any order.
 */
#include "securechannel/check.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using sctest::Owned;

TEST(CheckNumbers, StrictNumAndPort)
{
    struct Case {
        const char* text;
        int strict, num, port;
    };
    // The strict check takes digits only, while the plain one also takes a leading sign, so "+12"
    // is a number but no port. A port of 0 stands for both "0" and refused text, so callers cannot
    // tell them apart; 65536 gives 0 instead of wrapping.
    const Case cases[] = {
        { "123", 1, 1, 123 },
        { "+12", 0, 1, 0 },
        { "-12", 0, 1, 0 },
        { "", 0, 0, 0 },
        { "1 2", 0, 0, 0 },
        { "0", 1, 1, 0 },
        { "65535", 1, 1, 65535 },
        { "65536", 1, 1, 0 },
        { "99999999999", 1, 1, 0 },
        { "+", 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str_is_strict_num(c.text), c.strict);
        EXPECT_EQ(str_is_num(c.text), c.num);
        EXPECT_EQ(str_toport(c.text), c.port);
    }
    EXPECT_EQ(str_is_num(nullptr), 0);
}

TEST(CheckNumbers, RangeLimitedUint32)
{
    // Limits and default are passed by address, and a null limit means unbounded. The default
    // differs from the 0 that out starts with, so reading 7 after a failure proves that the
    // default was written.
    const uint32_t one = 1, ten = 10, def = 7;
    struct Case {
        const char* text;
        bool limited;
        int ok;
        uint32_t value;
    };
    // A leading blank or sign is accepted, trailing text is not. Without limits "-1" succeeds and
    // wraps to 4294967295, so a caller that must refuse negatives has to pass an upper limit;
    // 4294967296, one past the range, fails.
    const Case cases[] = {
        { "12x", false, 0, 7 },
        { "", false, 0, 7 },
        { " 12", false, 1, 12 },
        { "0", true, 0, 7 },
        { "11", true, 0, 7 },
        { "10", true, 1, 10 },
        { "-1", false, 1, 4294967295u },
        { "4294967296", false, 0, 7 },
        { "+5", false, 1, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t out = 0;
        EXPECT_EQ(str_get_uint32(c.text, &out, c.limited ? &one : nullptr, c.limited ? &ten : nullptr, &def), c.ok);
        EXPECT_EQ(out, c.value);
    }
    // The output pointer is optional: with null the call only validates the text. Null text fails.
    EXPECT_EQ(str_get_uint32("5", nullptr, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(str_get_uint32(nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(CheckNumbers, OtherWidths)
{
    uint16_t us = 0;
    EXPECT_EQ(str_get_ushort("65536", &us, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(str_get_ushort("65535", &us, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(us, 65535);
    // Differs from the 32-bit unsigned parser, which accepts "-1" and wraps it.
    EXPECT_EQ(str_get_ushort("-1", &us, nullptr, nullptr, nullptr), 0);

    int32_t i = 0;
    // The lower limit is inclusive: -5 passes and -6 fails. The upper limit stays null, so each
    // side can be set alone.
    const int32_t lo = -5;
    EXPECT_EQ(str_get_int("-5", &i, &lo, nullptr, nullptr), 1);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(str_get_int("-6", &i, &lo, nullptr, nullptr), 0);
    EXPECT_EQ(str_get_int("2147483648", &i, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(str_get_int("-2147483648", &i, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(str_get_int("-", &i, nullptr, nullptr, nullptr), 0);

    uint64_t u = 0;
    EXPECT_EQ(str_get_uint64("18446744073709551615", &u, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(u, UINT64_MAX);
    EXPECT_EQ(str_get_uint64("18446744073709551616", &u, nullptr, nullptr, nullptr), 0);

    struct Case {
        const char* text;
        int ok;
    };
    // Even with no limits given, zero and negative values fail. 1e39 lies above the largest float
    // (about 3.4e38) and 1e-39 below the smallest normal one (about 1.2e-38), so both are refused
    // instead of becoming infinity or a denormal.
    const Case floats[]
        = { { "0", 0 }, { "-1.5", 0 }, { "2.5", 1 }, { "1e39", 0 }, { "1e-39", 0 }, { "nan", 0 }, { "2.5x", 0 } };
    for (const Case& c : floats) {
        SCOPED_TRACE(c.text);
        float f = 0;
        EXPECT_EQ(str_get_float(c.text, &f, nullptr, nullptr, nullptr), c.ok);
    }
}

TEST(CheckTexts, ColourEtherHostname)
{
    struct Case {
        const char* text;
        int (*check)(const char*);
        int ok;
    };
    // A colour is exactly six hex digits with no prefix. An Ethernet address has six groups of one
    // or two hex digits, and ':' and '-' may be mixed within it. A host name is a single label, so
    // a dot is refused.
    const Case cases[] = {
        { "a0B1c2", str_is_color, 1 },
        { "a0B1c", str_is_color, 0 },
        { "a0B1cg", str_is_color, 0 },
        { "0:a:b:c:d:e", str_is_if_ether, 1 },
        { "00-11:22-33:44-55", str_is_if_ether, 1 },
        { "00:11:22:33:44", str_is_if_ether, 0 },
        { "00:11:22:33:44:55:", str_is_if_ether, 0 },
        { "000:11:22:33:44:55", str_is_if_ether, 0 },
        { "fw-1", str_is_hostname, 1 },
        { "-fw", str_is_hostname, 0 },
        { "fw-", str_is_hostname, 0 },
        { "fw.1", str_is_hostname, 0 },
        { "", str_is_hostname, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.check(c.text), c.ok);
    }
    EXPECT_EQ(str_is_hostname(std::string(63, 'a').c_str()), 1);
    EXPECT_EQ(str_is_hostname(std::string(64, 'a').c_str()), 0);
}

TEST(CheckTexts, DomainNames)
{
    struct Case {
        const char* text;
        int wildcard, minDots, ok;
    };
    // The dot of the wildcard counts towards minDots: "*.com" has one, so it fails with 2 and
    // passes with 1. The star must be a whole label, hence "*x.com" fails. Unlike str_is_hostname,
    // a label may end with '-', as in "a-.b".
    const Case cases[] = {
        { "fw", 0, 1, 0 },
        { "fw.local", 0, 1, 1 },
        { "a-.b", 0, 0, 1 },
        { "*.com", 1, 2, 0 },
        { "*.example.com", 1, 2, 1 },
        { "*.com", 1, 1, 1 },
        { "*.com", 0, 1, 0 },
        { "-a.b", 0, 0, 0 },
        { "a..b", 0, 0, 0 },
        { "a.", 0, 0, 0 },
        { "a.-b", 0, 0, 0 },
        { "a_b.c", 0, 0, 0 },
        { "", 0, 0, 0 },
        { "*x.com", 1, 1, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str_is_fqdn(c.text, c.wildcard, c.minDots), c.ok);
    }
    std::string label63 = std::string(63, 'a') + ".b";
    EXPECT_EQ(str_is_fqdn(label63.c_str(), 0, 1), 1);
    EXPECT_EQ(str_is_fqdn(("a" + label63).c_str(), 0, 1), 0);
    // Its labels are short and valid, so the refusal concerns the name as a whole, not one label.
    std::string longName;
    for (int i = 0; i < 64; ++i)
        longName += "abc.";
    longName += "d"; // 257 characters
    EXPECT_EQ(str_is_fqdn(longName.c_str(), 0, 1), 0);
}

TEST(CheckTexts, MailAddressesAndPatterns)
{
    struct Case {
        const char* text;
        int mail, pattern;
    };
    const Case cases[] = {
        { "john.doe@example.com", 1, 1 },
        { "john..doe@example.com", 0, 1 },
        { "john@localhost", 0, 1 },
        { "a@b.c", 1, 1 },
        { "@b.cd", 1, 0 }, // empty local part is a mail address, not a pattern
        { "a@b", 0, 1 }, // too short for a mail address
        { "*", 0, 1 },
        { "*@*.example.com", 0, 1 },
        { ".a@b.com", 1, 0 },
        { "a.@b.com", 1, 0 },
        { "a b@c.com", 0, 1 },
        { "a@-b.com", 0, 0 },
        { "a@b-.com", 1, 0 }, // a domain label may end with '-', a pattern label may not
        { "a@b.com extra", 0, 1 }, // the pattern check ends after a complete label
        { "a@b.", 0, 0 },
        { "plain", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str_is_mail(c.text), c.mail);
        EXPECT_EQ(str_is_mail_pattern(c.text), c.pattern);
    }
}

TEST(CheckCompare, FirmwareVersions)
{
    struct Case {
        const char* a;
        const char* b;
        int cmp;
    };
    // Parts compare as numbers, so 10 beats 2, and a missing fourth part counts as 0. Null or a
    // two-part text gives 1 whichever side it is on: "9.1" against "9.1.0" and the reverse both
    // return 1, so swapping the arguments does not always flip the sign.
    const Case cases[] = {
        { "9.1.2", "9.1.10", -1 },
        { "9.1.10", "9.1.2", 1 },
        { "9.1.2", "9.1.2.0", 0 },
        { "9.1.2.1", "9.1.2", 1 },
        { "10.0.0", "9.9.9", 1 },
        { "9.1", "9.1.0", 1 },
        { "9.1.0", "9.1", 1 },
        { nullptr, "1.2.3", 1 },
        { "1.2.3", "1.2.3", 0 },
        { "1.2.3.4", "1.2.3.5", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "null") + " vs " + c.b);
        EXPECT_EQ(str_fwversion_cmp(c.a, c.b), c.cmp);
    }
}

TEST(CheckCompare, NaturalOrder)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Runs of digits compare by value, which puts file9 before file10 and makes "007" equal to
    // "7". Null sorts before text and equals null.
    const Case cases[] = {
        { "file9", "file10", -1 },
        { "file10", "file9", 1 },
        { "file10", "file10", 0 },
        { "a", "b", -1 },
        { "ab", "a", 1 },
        { "a", "ab", -1 },
        { "x2y", "x2z", -1 },
        { nullptr, nullptr, 0 },
        { "a", nullptr, 1 },
        { nullptr, "a", -1 },
        { "007", "7", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "null") + " vs " + (c.b ? c.b : "null"));
        int r = str_nb_cmp(c.a, c.b);
        // Folds the result to -1, 0 or 1, because its size varies: a result of 2 becomes 1 - 0 =
        // 1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
    EXPECT_EQ(str_nb_cmp("v12", "v10"), 2);
}

TEST(CheckFormats, UserIdentifiers)
{
    struct Case {
        const char* format;
        size_t outsize;
        const char* out;
    };
    // An empty or null format gives FIRST.LAST in capitals. %f and %l insert the names in lower
    // case, %F in upper case, and a digit limits the letters taken: %F2 of Alex is AL. Unknown or
    // incomplete directives are copied as they stand. An outsize of 5 leaves room for four letters
    // and the terminator, and the cut still returns 0.
    const Case cases[] = {
        { "", 64, "ALEX.STONE" },
        { nullptr, 64, "ALEX.STONE" },
        { "%f1%l", 64, "astone" },
        { "", 5, "ALEX" },
        { "%l_%F2", 64, "stone_AL" },
        { "%x%f", 64, "%xalex" },
        { "%f-1", 64, "%f-1" },
        { "100%", 64, "100%" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format ? c.format : "null");
        char out[64];
        // ASSERT rather than EXPECT, since out has no initial value and must not be compared after
        // a failed call.
        ASSERT_EQ(str_format_uid("Alex", "Stone", c.format, out, c.outsize), 0);
        EXPECT_STREQ(out, c.out);
    }
    char out[8];
    EXPECT_EQ(str_format_uid(nullptr, "Stone", "", out, sizeof out), -1);
}

TEST(CheckFormats, HumanSizes)
{
    struct Case {
        uint64_t value, base;
        int width;
        const char* text;
    };
    // Three significant digits are kept: 1.50, 15.0, 150. A value below the base ends in a blank
    // where the unit letter would be. Width pads the number without its unit, so 5 at width 6
    // becomes two blanks, "5.00" and the unit blank. UINT64_MAX is about 2^64, and divided by
    // 1024^6 that is 16.
    const Case cases[] = {
        { 1536, 1024, 0, "1.50K" },
        { 500, 1024, 0, "500 " },
        { 0, 1000, 0, "0.00 " },
        { 1000, 1000, 0, "1.00K" },
        { 15000, 1000, 0, "15.0K" },
        { 150000, 1000, 0, "150K" },
        { 5, 1000, 6, "  5.00 " },
        { 1500, 1000, -3, "1.50K" },
        { UINT64_MAX, 1024, 0, "16.0E" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buf[32];
        EXPECT_STREQ(format_to_human(buf, sizeof buf, c.base, c.width, c.value), c.text);
    }
    // Three bytes hold two characters and the terminator, so "1.50K" is cut to "1.".
    char small[3];
    EXPECT_STREQ(format_to_human(small, sizeof small, 1024, 0, 1536), "1.");
}

TEST(CheckFormats, DurationsAndClockTimes)
{
    // One week is 604800 seconds, two days 172800 and three hours 10800, together 788400.
    EXPECT_EQ(str_totime("1w2d3h"), 788400);
    EXPECT_EQ(str_totime("90s"), 90);
    EXPECT_EQ(str_totime("2m1m"), 120); // first occurrence only
    EXPECT_EQ(str_totime(""), 0);

    struct Case {
        const char* text;
        int ok;
    };
    // One to three fields of at most two digits, none of them empty; hours end at 23 and minutes
    // at 59.
    const Case cases[] = { { "23", 1 }, { "23:59", 1 }, { "0:0:0", 1 }, { "24", 0 }, { "12:60", 0 }, { "1:2:3:4", 0 },
        { "123:00", 0 }, { "", 0 }, { "a:00", 0 }, { "1::2", 0 }, { "12:5:59", 1 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str_check_time(c.text), c.ok);
    }
}

TEST(CheckLines, GetValues)
{
    // Mixes the accepted spellings: a quoted value with a blank, repeated blanks between pairs, a
    // blank before '=', and a number of 33 digits.
    const char* line = "a=1 model=\"U 70\"  ha =on size=-12 wide=123456789012345678901234567890123";
    struct Case {
        const char* key;
        int rc;
        const char* value;
    };
    // Keys match without regard to case but only as a whole, so "mod" does not find "model".
    // Result 0 means found and 2 means the key is absent.
    const Case cases[] = {
        { "model", 0, "U 70" },
        { "MODEL", 0, "U 70" },
        { "a", 0, "1" },
        { "ha", 0, "on" },
        { "b", 2, nullptr },
        { "mod", 2, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        char out[64] = "";
        EXPECT_EQ(section_line_get_str(line, c.key, out, sizeof out), c.rc);
        if (c.value) {
            EXPECT_STREQ(out, c.value);
        }
    }
    // "U 70" needs five bytes with its terminator, so four give 1, the value does not fit.
    char out[4];
    EXPECT_EQ(section_line_get_str(line, "model", out, sizeof out), 1);
    // A malformed line gives 3 even when the wanted key is not in it, so 2 is returned only for a
    // line that could be read.
    EXPECT_EQ(section_line_get_str("a 1", "model", out, sizeof out), 3);
    EXPECT_EQ(section_line_get_str("a_b=1", "a", out, sizeof out), 3);
    EXPECT_EQ(section_line_get_str("a=\"open", "a", out, sizeof out), 3);
    EXPECT_EQ(section_line_get_str("a= b=2", "a", out, sizeof out), 0); // a blank right after '=': empty value
    EXPECT_STREQ(out, "");
    EXPECT_EQ(section_line_get_str("a= b=2", "b", out, sizeof out), 0);
    EXPECT_STREQ(out, "2");
    EXPECT_EQ(section_line_get_str("a = 1 b=2", "b", out, sizeof out), 3); // "1" is a word without '='

    int32_t v = 0;
    EXPECT_EQ(section_line_get_int(line, "ha", &v), 0);
    EXPECT_EQ(v, 1);
    // v still holds 1 from the call before, so the 0 below proves that OFF was written.
    EXPECT_EQ(section_line_get_int("x=OFF", "x", &v), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(section_line_get_int(line, "size", &v), 0);
    EXPECT_EQ(v, -12);
    // Text that is no number gives 3, the code for a malformed line, while the overlong number
    // below gives 1.
    EXPECT_EQ(section_line_get_int(line, "model", &v), 3);
    EXPECT_EQ(section_line_get_int(line, "wide", &v), 1);
}

TEST(CheckLines, ReplaceValues)
{
    struct Case {
        const char* line;
        const char* key;
        const char* value;
        int rc;
        const char* result;
    };
    // A new value containing a blank gets quotes, and a value that was quoted keeps them even for
    // a plain word. Results 2 and 3 leave the line unchanged.
    const Case cases[] = {
        { "a=1 b=2", "a", "x y", 0, "a=\"x y\" b=2" },
        { "a=1 b=2", "b", "300", 0, "a=1 b=300" },
        { "a=\"p q\" b=2", "a", "r", 0, "a=\"r\" b=2" },
        { "a=1 b=2", "c", "3", 2, "a=1 b=2" },
        { "a 1", "a", "3", 3, "a 1" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The line has to be a heap copy: the function takes the pointer's address and may replace
        // the block when the text grows, as with b=300. Owned therefore takes the pointer only
        // after the call.
        char* line = strdup(c.line);
        EXPECT_EQ(section_line_replace_str(&line, c.key, c.value), c.rc);
        Owned owned(line);
        EXPECT_STREQ(line, c.result);
    }
    EXPECT_EQ(section_line_replace_str(nullptr, "a", "b"), 3);
}
