/*
 * Runs tables of inputs and expected results through the string helpers: hex, base64, escaping,
 * replacing, trimming, splitting and matching. The tests share no state. Functions that work in
 * place get the data of a local std::string, since literals may not be written to, and allocated
 * results go into an Owned that frees them. Most loops name the current row with SCOPED_TRACE, so
 * a failure can be traced to its input.
 */
#include "securechannel/str.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using sctest::Owned;
using sctest::str;

// str_tohex drops leading zero digits, not just whole zero bytes, so 00 0A FF becomes aff with an
// odd number of digits, and zero bytes alone give an empty text.
TEST(StrHex, ToHexSkipsLeadingZerosUnlessFixedWidth)
{
    struct Case {
        std::string bytes;
        const char* hex;
        const char* fixed;
    };
    // Bytes that contain a NUL need the constructor with a length; otherwise the string would end
    // there.
    const Case cases[] = {
        { std::string("\x00\x0a\xff", 3), "aff", "000aff" },
        { std::string("\x00\x00", 2), "", "0000" },
        { "", "", "" },
        { std::string("\x12\x00", 2), "1200", "1200" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        char out[16];
        EXPECT_STREQ(str_tohex(out, c.bytes.data(), c.bytes.size()), c.hex);
        EXPECT_STREQ(str_tohex_t(out, c.bytes.data(), c.bytes.size()), c.fixed);
    }
    char out[4];
    EXPECT_EQ(str_tohex(out, nullptr, 1), nullptr);
}

// An odd number of digits is read as if a zero stood in front, so abc gives 0A BC and undoes what
// str_tohex drops. The fixed-width function refuses it with 0.
TEST(StrHex, FromHex)
{
    struct Case {
        const char* hex;
        int n;
        int nFixed;
        std::string bytes;
    };
    const Case cases[] = {
        { "abc", 2, 0, std::string("\x0a\xbc", 2) }, { "0AfF", 2, 2, std::string("\x0a\xff", 2) }, { "", 0, 0, "" },
        { "12zz", 0, 0, "\x12" }, // the byte before the bad digit stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        unsigned char out[8] = {};
        EXPECT_EQ(str_fromhex(out, c.hex), c.n);
        // Has to come before the next call, which writes into the same buffer.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), c.bytes.size()), c.bytes);
        EXPECT_EQ(str_fromhex_t(out, c.hex), c.nFixed);
    }
    EXPECT_EQ(str_fromhex(nullptr, "ab"), 0);
}

TEST(StrHex, HexdumpAlignsPartialLineAndStopsWhenOutIsShort)
{
    // The escape ends at x, which is no hex digit, so the data has 20 bytes: one full line of 16
    // and a second with four.
    std::string data = "0123456789abcdef\x01xyz";
    char out[256];
    int n = str_hexdump(out, sizeof out, data.data(), data.size());
    std::string dump(out);
    ASSERT_EQ(n, static_cast<int>(dump.size()));
    size_t nl = dump.find('\n');
    // A full line is 69 characters: 16 * 3 for the bytes, one extra blank in the middle, a blank,
    // the bar and a blank make 52, then 16 characters and the line feed. In the short line blanks
    // fill up to the bar at index 50.
    ASSERT_EQ(nl, 68u);
    EXPECT_EQ(dump.substr(0, 52), "30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66  | ");
    EXPECT_EQ(dump.substr(52, 17), "0123456789abcdef\n");
    std::string second = dump.substr(69);
    EXPECT_EQ(second.find('|'), 50u);
    EXPECT_EQ(second.substr(0, 12), "01 78 79 7a ");
    EXPECT_EQ(second.substr(50), "| .xyz\n");

    // Room for one line only: the second line is not started.
    char small[100];
    EXPECT_EQ(str_hexdump(small, sizeof small, data.data(), data.size()), 69);
    EXPECT_EQ(std::strlen(small), 69u);
    // One line needs 70 characters with its NUL, so 69 leave an empty text.
    EXPECT_EQ(str_hexdump(small, 69, data.data(), data.size()), 0);
    EXPECT_STREQ(small, "");
}

TEST(StrBase64, EncodeAndDecode)
{
    char out[16];
    EXPECT_EQ(str_b64_ntop("abc", 3, out, sizeof out), 4);
    EXPECT_STREQ(out, "YWJj");
    EXPECT_EQ(str_b64_ntop("ab", 2, out, sizeof out), 4);
    EXPECT_STREQ(out, "YWI=");
    EXPECT_EQ(str_b64_ntop("abc", 3, out, 4), -1); // no room for the NUL

    struct Case {
        const char* text;
        int n;
        const char* bytes;
    };
    // Blanks and line ends are skipped, even between fill characters. In YR== the R is 17, binary
    // 010001, and its last four bits belong to no byte, so they must be zero; Q, 010000, passes.
    const Case cases[] = {
        { "YWJj", 3, "abc" },
        { " YW\nJj \r\n", 3, "abc" },
        { "YWI=", 2, "ab" },
        { "YQ==", 1, "a" },
        { "YQ= =\n", 1, "a" },
        { "", 0, "" },
        { "YW=j", -1, nullptr },
        { "YWJ", -1, nullptr }, // missing fill
        { "YQ===", -1, nullptr }, // too much fill
        { "YR==", -1, nullptr }, // bits left in the last character
        { "YWJ!", -1, nullptr },
        { "YWI=YWI=", -1, nullptr },
        // Whole groups are taken four characters at a time, also after a blank inside a group.
        { "YW JjYWJjZGVm", 9, "abcabcdef" },
        { "YWJjYQ==", 4, "abca" },
        { "YWJjYW!j", -1, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        unsigned char buf[16] = {};
        EXPECT_EQ(str_b64_pton(c.text, buf, sizeof buf), c.n);
        // Without an output buffer the text is still checked in full and the byte count returned.
        EXPECT_EQ(str_b64_pton(c.text, nullptr, 0), c.n);
        if (c.bytes) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), std::strlen(c.bytes)), c.bytes);
        }
    }
    unsigned char two[2];
    EXPECT_EQ(str_b64_pton("YWJj", two, sizeof two), -1);
    unsigned char three[3];
    EXPECT_EQ(str_b64_decode("YWJjZGVm", 4, three, sizeof three), 3);   // only the given length
    EXPECT_EQ(std::string(reinterpret_cast<char*>(three), 3), "abc");
    // Six characters end inside a group, and without fill that is refused.
    EXPECT_EQ(str_b64_decode("YWJjZGVm", 6, three, sizeof three), -1);
    EXPECT_EQ(str_b64_decode("YWJjZGVm", 8, three, sizeof three), -1);   // no room for the second group
}

TEST(StrBase64, LongTextsDecodeToTheirBytes)
{
    // Steps of 7 bring n through all three remainders modulo 3, so texts with zero, one and two
    // fill characters occur. The longest, 154 bytes, makes 208 characters.
    for (size_t n = 0; n < 160; n += 7) {
        SCOPED_TRACE(n);
        std::string bytes(n, '\0');
        for (size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<char>(i * 37 + 11);
        char text[256];
        const int len = str_b64_ntop(bytes.data(), n, text, sizeof text);
        ASSERT_GE(len, 0);
        // As it is, with a line break in the middle of a group, and with a bad character near its end.
        const std::string plain(text, static_cast<size_t>(len));
        std::string broken = plain;
        // The length is a multiple of four, so half of it plus one is odd and cannot fall between
        // two groups: 12 characters are split at 7.
        if (broken.size() > 6)
            broken.insert(broken.size() / 2 + 1, "\r\n");
        unsigned char out[200];
        for (const std::string& t : {plain, broken}) {
            ASSERT_EQ(str_b64_decode(t.data(), t.size(), out, sizeof out), static_cast<int>(n));
            EXPECT_EQ(std::string(reinterpret_cast<char*>(out), n), bytes);
            // With n = 0 there is nothing to shorten, and an empty text fits into no room at all.
            EXPECT_EQ(str_b64_decode(t.data(), t.size(), out, n ? n - 1 : 0), n ? -1 : 0);   // one byte short
        }
        if (len >= 8) {
            std::string bad = plain;
            // Six from the end is the third character of the last group but one, so the error lies
            // ahead of the final group and its fill.
            bad[static_cast<size_t>(len) - 6] = '*';
            EXPECT_EQ(str_b64_decode(bad.data(), bad.size(), out, sizeof out), -1);
        }
    }
}

// Stricter than the decoder: a blank inside the text is refused here, while str_b64_pton skips it.
TEST(StrBase64, IsB64)
{
    struct Case {
        const char* text;
        int ok;
    };
    const Case cases[]
        = { { "", 1 }, { "YWJj", 1 }, { "YQ==", 1 }, { "YQ=", 0 }, { "YW=j", 0 }, { "Y===", 0 }, { "YW Jj", 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(str_is_b64(c.text), c.ok);
    }
}

TEST(StrBase64, PemAndDerSizesAndRoundTrip)
{
    const char pem[] = "YWJj\nZGVm";
    // The size is an estimate from the text length, line feed included: 9 * 75 / 100 + 1 = 7,
    // although six bytes come out.
    size_t need = (sizeof pem - 1) * 75 / 100 + 1;
    size_t len = 0;
    EXPECT_EQ(pemtoder(pem, sizeof pem - 1, nullptr, &len), 0);
    EXPECT_EQ(len, need);
    // The failed call left 7 in len, so the same call now succeeds. It still writes no data, and
    // len keeps the estimate until a real decode sets the exact length.
    EXPECT_EQ(pemtoder(pem, sizeof pem - 1, nullptr, &len), 1);
    EXPECT_EQ(len, need);
    unsigned char der[16];
    len = sizeof der;
    ASSERT_EQ(pemtoder(pem, sizeof pem - 1, der, &len), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(der), len), "abcdef");
    len = sizeof der;
    EXPECT_EQ(pemtoder("YW=j", 4, der, &len), 0);
    EXPECT_EQ(len, 4u * 75 / 100 + 1);

    char text[16];
    size_t pemlen = 2;
    // der still has to hold abcdef here, although the refused decode above was given the same
    // buffer. The estimate is 6 * 134 / 100 + 1 = 9, room for eight characters and the NUL.
    EXPECT_EQ(dertopem(der, 6, text, &pemlen), 0);
    EXPECT_EQ(pemlen, 6u * 134 / 100 + 1);
    pemlen = sizeof text;
    ASSERT_EQ(dertopem(der, 6, text, &pemlen), 1);
    EXPECT_EQ(pemlen, 8u);
    EXPECT_STREQ(text, "YWJjZGVm");
}

// The mask picks which characters stay as they are: + is kept with 2 but not with 1, / with 4, and
// both / and : with 8. Bytes from 7F up become two hex digits, so E9 must not be taken as a
// negative number.
TEST(StrEscape, UrlEncodeByMask)
{
    struct Case {
        const char* text;
        int mask;
        const char* out;
    };
    const Case cases[] = {
        { "a b+c", 1, "a%20b%2Bc" },
        { "a b+c", 2, "a%20b+c" },
        { "/x:y", 2, "%2Fx%3Ay" },
        { "/x:y", 4, "/x%3Ay" },
        { "/x:y", 8, "/x:y" },
        { "A-._*~\x7f\xe9", 1, "A-._*%7E%7F%E9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Owned out(url_encode(c.text, c.mask));
        EXPECT_EQ(str(out), c.out);
    }
    EXPECT_EQ(url_encode(nullptr, 1), nullptr);
}

// The result counts the characters of an escape cut off at the end: 2 for %4, 1 for a lone percent
// sign. Escapes for control characters such as %0a stay encoded, and the text is decoded once, so
// %2541 ends as %41.
TEST(StrEscape, UrlDecodeInPlace)
{
    struct Case {
        const char* in;
        int rc;
        const char* out;
    };
    const Case cases[] = {
        { "a%41%0a", 0, "aA%0a" },
        { "a+b%2B", 0, "a b+" },
        { "%zz%41", 0, "%zzA" },
        { "ab%4", 2, "ab%4" },
        { "ab%", 1, "ab%" },
        { "%2541", 0, "%41" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string s = c.in;
        EXPECT_EQ(url_decode(s.data()), c.rc);
        EXPECT_STREQ(s.c_str(), c.out);
    }
}

TEST(StrEscape, NonPrintableAndProtect)
{
    // The odd start value shows that out is really set to null when there is nothing to encode.
    char* out = reinterpret_cast<char*>(1);
    EXPECT_EQ(non_printable_ascii_encode("plain %", &out), 0);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(non_printable_ascii_encode("a\tb\xfe%", &out), 1);
    Owned owned(out);
    EXPECT_EQ(str(owned), "a%09b%FE%");
    EXPECT_EQ(non_printable_ascii_encode(nullptr, &out), -1);

    EXPECT_EQ(str(Owned(str_protectchars("a;b\\c", ";\\", '\\'))), "a\\;b\\\\c");
    EXPECT_EQ(str(Owned(str_protectchars("abc", "", '\\'))), "abc");

    struct Case {
        const char* in;
        const char* out;
    };
    // Quotes are added when a blank, tab or # stands outside a quoted part. An escaped quote opens
    // no such part, so the row with the backslash is wrapped as a whole.
    const Case cases[] = {
        { "a b", "\"a b\"" },
        { "a#b", "\"a#b\"" },
        { "ab", "ab" },
        { "\"a b\"", "\"a b\"" },
        { "x\"a b\"y", "x\"a b\"y" },
        { "a\tb", "\"a\tb\"" },
        { "x\\\"a b", "\"x\\\"a b\"" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(str(Owned(str_protectspace(c.in))), c.out);
    }
}

TEST(StrBuild, ConcatReplaceSearch)
{
    Owned s(astrcat(nullptr, "ab"));
    // astrcat takes over its first argument, so s has to release it; with get() the old buffer
    // would be freed twice.
    s.reset(astrcat(s.release(), "cd"));
    EXPECT_EQ(str(s), "abcd");

    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* all;
        const char* first;
    };
    // Inserted text is not searched again: abb becomes xab, which holds ab once more, and stays
    // that way. For an empty pattern expand_string gives null, while str_replace_first returns the
    // text unchanged.
    const Case cases[] = {
        { "abb", "ab", "xa", "xab", "xab" },
        { "a.b.c", ".", "::", "a::b::c", "a::b.c" },
        { "abc", "x", "y", "abc", "abc" },
        { "aaa", "a", "ba", nullptr, "baaa" }, // a replacement that holds the pattern is refused
        { "abc", "", "y", nullptr, "abc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Owned all(expand_string(c.text, c.pattern, c.replacement));
        if (c.all)
            EXPECT_EQ(str(all), c.all);
        else
            EXPECT_EQ(all, nullptr);
        EXPECT_EQ(str(Owned(str_replace_first(c.text, c.pattern, c.replacement))), c.first);
    }

    std::string t = "a-b-c";
    EXPECT_EQ(str_replace_chr(t.data(), '-', '+'), 2);
    EXPECT_EQ(t, "a+b+c");
    EXPECT_EQ(str_replace_chr(t.data(), '+', '+'), 0);
    EXPECT_EQ(str_chr_occurences("a+b+c", '+'), 2);

    const char* text = "Hello World";
    EXPECT_EQ(strncasestr(text, "WORLD", 11, 5), text + 6);
    // WORLD begins at index 6 and needs 11 characters, so a limit of 10 cuts off its last letter.
    EXPECT_EQ(strncasestr(text, "WORLD", 10, 5), nullptr);
    EXPECT_EQ(strncasestr(text, "hello world", 11, 11), text);
    EXPECT_EQ(strncasestr(text, "x", 11, 0), text);
    EXPECT_EQ(strncasestr("ab", "abc", 2, 3), nullptr);
}

TEST(StrTrim, Trim)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // The literal is split because \x01a would be read as a single escape. The row shows that a
    // control character is removed at the end but kept at the start.
    const Case cases[] = { { "  a b \t\r\n", "a b" },
        { "\x01"
          "a\x01",
            "\x01"
            "a" },
        { "   ", "" }, { "", "" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string s = c.in;
        EXPECT_STREQ(trim(s.data()), c.out);
    }
    std::string s = "--a-b--";
    EXPECT_STREQ(str_trim_left(s.data(), "-"), "a-b--");
    // Works on what the call before left in s: trimming on the left moved the text to the start of
    // the buffer. Otherwise the leading dashes would still be there.
    EXPECT_STREQ(str_trim_right(s.data(), "-"), "a-b");
    s = "xyaxy";
    EXPECT_STREQ(str_trim(s.data(), "yx"), "a");
}

TEST(StrSplit, FieldsWithQuotesEscapesAndLimits)
{
    struct Case {
        const char* line;
        int max;
        const char* separators;
        char quote;
        char escape;
        int count;
        std::vector<std::string> fields;
    };
    // Blanks after a separator are skipped and those before it kept, as in the second row. With
    // the limit reached, as for a,b,c with two slots, further fields are dropped.
    const Case cases[] = {
        { "a,|b,c|,d", 5, ",", '|', 0, 3, { "a", "b,c", "d" } },
        { "a , b", 5, ",", '"', 0, 2, { "a ", "b" } },
        { "a,b,c", 2, ",", '"', 0, 2, { "a", "b" } },
        { "a\\,b,c  \r\n", 5, ",", '"', '\\', 2, { "a,b", "c" } },
        { "x;y, z", 5, ";,", '"', 0, 3, { "x", "y", "z" } },
        { "\"a\"b\",c", 5, ",", '"', 0, 1, { "\"a\"b\",c" } }, // three quotes: kept as they are
        { "\"ab\",\\\"c\"", 5, ",", '"', '\\', 2, { "ab", "\"c\"" } },
        { "a,", 5, ",", '"', 0, 2, { "a", "" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        // The slots start with a non-null value, so the loop below can tell that unused ones were
        // set to null.
        std::vector<char*> fields(c.max, reinterpret_cast<char*>(1));
        ASSERT_EQ(
            exsplitline_withesc_seplist(line.data(), fields.data(), c.max, c.separators, c.quote, c.escape), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(fields[i], c.fields[i]) << "field " << i;
        for (int i = c.count; i < c.max; ++i)
            EXPECT_EQ(fields[i], nullptr);
        std::string counted = c.line;
        // A count without slots has no limit, so it can be compared only when the limit was not
        // reached.
        if (c.max > c.count) {
            EXPECT_EQ(
                exsplitline_withesc_seplist(counted.data(), nullptr, 0, c.separators, c.quote, c.escape), c.count);
        }
        EXPECT_EQ(counted, c.line); // counting changes nothing
    }

    std::string line = "a,b";
    char* two[2];
    EXPECT_EQ(exsplitline(line.data(), two, 2, ',', '"'), 2);
    std::string empty;
    EXPECT_EQ(exsplitline(empty.data(), two, 2, ',', '"'), 0);
    EXPECT_EQ(exsplitline_withesc_seplist(line.data(), two, 2, nullptr, '"', 0), 0);
}

// A separator inside quotes does not split, and the quotes stay in the piece. The result is 0 when
// a separator was found and 1 when the text was the last piece.
TEST(StrSplit, SplitNextAndTokValue)
{
    std::string s = "a=\"x=y\"=z";
    char* text = s.data();
    char* next = nullptr;
    EXPECT_EQ(string_splitnext(&text, &next, '='), 0);
    EXPECT_STREQ(text, "a");
    char* rest = next;
    EXPECT_EQ(string_splitnext(&rest, &next, '='), 0);
    EXPECT_STREQ(rest, "\"x=y\"");
    EXPECT_STREQ(next, "z");

    std::string t = "a b";
    text = t.data();
    EXPECT_EQ(token_splitnext(&text, &next, ' '), 0);
    EXPECT_STREQ(text, "a");
    EXPECT_STREQ(next, "b");
    // The same pointer serves as input and output, so the function must read it before writing the
    // null that marks the end.
    EXPECT_EQ(token_splitnext(&next, &next, ' '), 1);
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(token_splitnext(&text, &next, '\0'), 1);

    // Reads the digits right before the letter: 12 for d, not 1 or 112. A letter that does not
    // occur and one without digits both give 0.
    EXPECT_EQ(tokvalue("1w12d", 'd'), 12);
    EXPECT_EQ(tokvalue("1w12d", 'w'), 1);
    EXPECT_EQ(tokvalue("1w12d", 'x'), 0);
    EXPECT_EQ(tokvalue("wd", 'd'), 0);
}

TEST(StrMatch, Wildcards)
{
    struct Case {
        const char* pattern;
        const char* text;
        int flags;
        int fits;
    };
    // Flag 1 ignores case for plain characters but not inside brackets, so [ch] does not take C. A
    // backward range like z-a counts as separate characters, which is why the dash fits and m does
    // not.
    const Case cases[] = {
        { "*.[ch]", "main.c", 0, 1 },
        { "*.[ch]", "main.C", 0, 0 },
        { "*.[ch]", "main.C", 1, 0 },
        { "A*", "abc", 1, 1 },
        { "A*", "abc", 0, 0 },
        { "", "", 0, 1 },
        { "", "a", 0, 0 },
        { "*", "", 0, 1 },
        { "a?c", "abc", 0, 1 },
        { "a?c", "ac", 0, 0 },
        { "[!a-c]x", "dx", 0, 1 },
        { "[!a-c]x", "bx", 0, 0 },
        { "[]a]", "]", 0, 1 },
        { "[a-]", "-", 0, 1 },
        { "[z-a]", "m", 0, 0 },
        { "[z-a]", "-", 0, 1 },
        { "[ab", "a", 0, 0 },
        { "a*b*c", "aXbYbZc", 0, 1 },
        { "a*b*c", "aXbYbZ", 0, 0 },
        { "*a**", "xa", 0, 1 },
    };
    // The row a*b*c needs a second try: the second star has to swallow the later b to reach the
    // final c.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        EXPECT_EQ(wildcardfit(c.pattern, c.text, c.flags), c.fits);
    }
}

TEST(StrMatch, PrefixSuffixAndBuiltFrom)
{
    EXPECT_EQ(str_start_with("abc", "ab"), 1);
    EXPECT_EQ(str_start_with("abc", "AB"), 0);
    EXPECT_EQ(str_case_start_with("abc", "AB"), 1);
    // An empty prefix does not count as a match, nor does an empty text as built from the set
    // below.
    EXPECT_EQ(str_start_with("abc", ""), 0);
    EXPECT_EQ(str_start_with("a", "ab"), 0);
    EXPECT_EQ(str_end_with("abc", "bc"), 1);
    EXPECT_EQ(str_case_end_with("abc", "BC"), 1);
    EXPECT_EQ(str_end_with("c", "bc"), 0);
    EXPECT_EQ(str_end_with(nullptr, "c"), 0);
    EXPECT_EQ(str_is_built_from("0101", "01"), 1);
    EXPECT_EQ(str_is_built_from("012", "01"), 0);
    EXPECT_EQ(str_is_built_from("", "01"), 0);
}

TEST(StrMatch, HashFoldsCaseAndShiftsByteWise)
{
    EXPECT_EQ(str_hash_get(nullptr), 0u);
    EXPECT_EQ(str_hash_get("a"), 0x61u);
    EXPECT_EQ(str_hash_get("ab"), 0x6261u);
    // The fifth character starts again at the lowest byte and is combined by XOR: 61 ^ 65 = 04, so
    // the result is 64636204 hex.
    EXPECT_EQ(str_hash_get("abcde"), 0x64636261u ^ 0x65u);
    EXPECT_EQ(str_hash_get("AbCdE"), str_hash_get("abcde"));
}

TEST(StrMatch, CodeTables)
{
    // The null text closes the table. A name that is not found gives -1, the same number the
    // closing entry carries.
    const str_code_t table[] = { { 1, "one" }, { 2, "two" }, { -1, nullptr } };
    EXPECT_STREQ(str_i2str(table, 2, "?"), "two");
    EXPECT_STREQ(str_i2str(table, 3, "?"), "?");
    EXPECT_EQ(str_str2i(table, "TWO"), 2);
    EXPECT_EQ(str_str2i(table, "three"), -1);
}
