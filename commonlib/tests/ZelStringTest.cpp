/*
 * Pins down the text helpers: comparing, splitting, searching, quoting, cleaning of names, number
 * parsing and conversion between the 8-bit page and UTF-8, with a colour test beside them. Most
 * tests walk a table of inputs and expected results, and SCOPED_TRACE names the row that failed.
 * The tables are the contract for odd input such as empty text, positions out of range and bytes
 * above 127. Texts are 8-bit, one byte per character, except where a test deals with UTF-8. The
 * tests share no data of their own, but the colour test changes a process-wide resolver and puts
 * it back.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelColors.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// Reduces a compare result to -1, 0 or 1, since just the direction matters: -5 gives 0 - 1 = -1.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(ZelString, NaturalCompareOrdersDigitRunsByValue)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Blanks are skipped ("x 1" equals "x1") and case counts ("B" before "a"). Digit runs go by
    // value, 2 before 10, unless they start with a zero: "a002" comes before "a01" although 2 is
    // more than 1, as a compare digit by digit gives.
    const Case cases[] = {
        {"file2", "file10", -1}, {"x 1", "x1", 0},   {"a01", "a1", -1},      {"abc", "abcd", -1},
        {"B", "a", -1},          {"a", "a", 0},      {"file10", "file2", 1}, {"a002", "a01", -1},
        {"12", "12", 0},         {"", "", 0},        {"", "a", -1},          {"img12b", "img12a", 1},
        {"  a", "a", 0},         {"v1.10", "v1.9", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Sign(NaturalCompareStr(c.a, c.b)), c.sign);
        // Swapped arguments must turn the sign round, or a sort built on the compare would be
        // inconsistent.
        EXPECT_EQ(Sign(CompareNatural(c.b, c.a)), -c.sign);
    }
}

TEST(ZelString, NaturalSortCompareSortsAList)
{
    TStringList list{"file10", "file2", "File3", "file1"};
    list.CustomSort(NaturalSortCompare);
    // "File3" leads in spite of its number because 'F' (70) is below 'f' (102).
    EXPECT_EQ(list, (TStringList{"File3", "file1", "file2", "file10"}));
}

TEST(ZelString, SplitAndJoin)
{
    struct Case {
        const char* separators;
        const char* text;
        bool keepEmpty;
        std::vector<std::string> pieces;
    };
    // Any one character of separators splits, and the pieces are trimmed. Even with keepEmpty a
    // last empty piece is dropped: ",a,,b," gives four pieces, not five, and "a, " gives one. An
    // empty text gives no piece.
    const Case cases[] = {
        {",", ",a,,b,", true, {"", "a", "", "b"}},
        {",", ",a,,b,", false, {"a", "b"}},
        {",;", " a ; b,c ", false, {"a", "b", "c"}},
        {",", "", true, {}},
        {",", "a", true, {"a"}},
        {",", "a, ", true, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitString(c.separators, c.text, c.keepEmpty).Lines(), c.pieces);
    }
    // A separator text, not a set of characters.
    const Case texts[] = {
        {"->", " lan -> gw1 ", true, {"lan", "gw1"}},
        {"->", "a->->b-c>", false, {"a", "b-c>"}},
        {"->", "a->->b", true, {"a", "", "b"}},
        {"->", "", false, {}},
        {"->", "", true, {""}},
    };
    for (const Case& c : texts) {
        SCOPED_TRACE(c.text);
        // The flag of SplitText has the opposite sense, true drops empty pieces, hence the
        // negation.
        EXPECT_EQ(SplitText(c.separators, c.text, !c.keepEmpty).Lines(), c.pieces);
    }
    // The list starts with other lines to show that SplitStringTo replaces them and does not
    // append.
    TStringList list{"x", "y"};
    SplitStringTo(",", "a,b", list, false);
    EXPECT_EQ(list, (TStringList{"a", "b"}));

    // With false the empty piece between a and b leaves no trace, but an empty first piece still
    // gets its separator, hence the leading ", ".
    EXPECT_EQ(JoinStrings(", ", TStringList{"", "a", "", "b"}, false), ", a, b");
    EXPECT_EQ(JoinStrings(",", TStringList{"a", "", "b"}, true), "a,,b");
    // A CR LF pair counts as one break. The breaks at both ends vanish, while the empty line
    // between a and b stays as an empty piece.
    EXPECT_EQ(JoinLines("\r\na\r\n\nb\r\n", ";"), "a;;b");
    EXPECT_EQ(CollapseBlanks("  a \t b  c\t"), "a b c");
}

TEST(ZelString, FieldsAndTokens)
{
    // Fields count from 0 and come back trimmed; an index past the last one gives an empty text.
    EXPECT_EQ(GetDelimitedField(2, "a; b ;c", ';'), "c");
    EXPECT_EQ(GetDelimitedField(1, "a; b ;c", ';'), "b");
    EXPECT_EQ(GetDelimitedField(5, "a; b ;c", ';'), "");
    // The delimiter matches in either case: 'x' also splits at 'X', so the fields are a, b and c.
    EXPECT_EQ(GetDelimitedField(1, "aXbxc", 'x'), "b");
    // An index kept in 8 bits would wrap from 256 to 0 and return "a".
    EXPECT_EQ(GetDelimitedField(256, "a", ';'), "");

    std::string text = "key=value;rest";
    // FetchToken cuts the token and the separator behind it off the front of text. The strings in
    // the braces are sets of characters, so {"=;"} and {";", "="} split alike.
    EXPECT_EQ(FetchToken(text, {"=;"}), "key");
    EXPECT_EQ(text, "value;rest");
    EXPECT_EQ(FetchToken(text, {";", "="}), "value");
    EXPECT_EQ(FetchToken(text, {";"}), "rest");
    EXPECT_EQ(text, "");

    // As many tokens as FetchToken takes until the text is empty.
    for (const char* counted : {"", "1024", "512,1024,2048", "a,,b", ",", "a,", ",a", "a;b,c"}) {
        SCOPED_TRACE(counted);
        std::string rest = counted;
        int fetched = 0;
        // For "a," the loop runs once, because the comma goes with the token and leaves nothing.
        // For ",a" it runs twice, the first token being empty.
        for (; !rest.empty(); ++fetched)
            FetchToken(rest, {",;"});
        EXPECT_EQ(CountTokens(counted, {",;"}), fetched);
    }
    EXPECT_EQ(CountTokens("512,1024,2048", {","}), 3);

    // Positions count from 1 and the end is exclusive: 2 to 4 of "abcdef" takes characters 2 and
    // 3. An end past the text is cut back, but a start of 0 or past the end gives an empty text.
    EXPECT_EQ(CopyRange("abcdef", 2, 4), "bc");
    EXPECT_EQ(CopyRange("abcdef", 4, 2), "");
    EXPECT_EQ(CopyRange("abcdef", 0, 2), "");
    EXPECT_EQ(CopyRange("abc", 2, 99), "bc");
    EXPECT_EQ(CopyRange("abc", 9, 12), "");
}

TEST(ZelString, SearchAndReplace)
{
    EXPECT_TRUE(StartsWithStr("abc", "ab"));
    // An empty prefix does not match, unlike std::string_view::starts_with.
    EXPECT_FALSE(StartsWithStr("abc", ""));
    EXPECT_FALSE(StartsWithStr("a", "ab"));

    // The result counts from 1, with 0 for not found or an empty pattern. The pattern is searched
    // as a whole: taken as a set of characters, "\r\n" would be found at 4 here, not at 2. Matches
    // may overlap, so "aa" is last found at 2 in "aaa".
    EXPECT_EQ(LastPos("\r\n", "a\r\n\n"), 2);
    EXPECT_EQ(LastPos("aa", "aaa"), 2);
    EXPECT_EQ(LastPos("ab", "aab"), 2);
    EXPECT_EQ(LastPos("", "abc"), 0);
    EXPECT_EQ(LastPos("x", "abc"), 0);

    std::string found;
    EXPECT_TRUE(HasNoQuoteOrTab("plain text", found));
    EXPECT_FALSE(HasNoQuoteOrTab("a\tb\"", found));
    // The tab comes first in the text, yet the quote is reported: found does not name the earliest
    // hit.
    EXPECT_EQ(found, "\"");
    EXPECT_FALSE(ContainsNone("abc", {"x", "bc", "a"}, found));
    // The list's order decides: "bc" stands before "a" in the list, although "a" comes earlier in
    // the text.
    EXPECT_EQ(found, "bc");

    std::string text = "a.b.c";
    EXPECT_TRUE(ReplaceChar('.', '/', text));
    EXPECT_EQ(text, "a/b/c");
    // The result tells whether the text changed, so a second run returns false, and so does
    // replacing a character by itself.
    EXPECT_FALSE(ReplaceChar('.', '/', text));
    EXPECT_FALSE(ReplaceChar('/', '/', text));
    EXPECT_EQ(ReplaceCharCopy('/', '-', text), "a-b-c");

    // A doubled character stands for one real one and a lone one is dropped. In "&&&Save" the
    // first two become one '&' and the third goes.
    EXPECT_EQ(RemoveSingleChar("&&&Save", '&'), "&Save");
    EXPECT_EQ(RemoveSingleChar("&File && Edit", '&'), "File & Edit");

    text = "path/";
    RemoveTrailingCharInSet(text, {"/\\"});
    EXPECT_EQ(text, "path");
    RemoveTrailingCharInSet(text, {"/"});
    EXPECT_EQ(text, "path");

    EXPECT_EQ(ReplaceCharsInSet("a b,c", {" ", ","}, '_', false), "a_b_c");
    // With true, accents are folded too, E9 to 'e', and '@' is replaced although the set does not
    // name it.
    EXPECT_EQ(ReplaceCharsInSet("R\xE9seau@x", {"_"}, '-', true), "Reseau-x");
}

TEST(ZelString, ReplaceAllTextMakesOnePassLeftToRight)
{
    std::string tail(5000, 'x');
    // The long tail makes sure that a text of more than 5000 characters comes through whole. "%F2"
    // must stay, since just "%F1" was asked for.
    EXPECT_EQ(ReplaceAllText("%F1", "/tmp/left file", "-a %F1 -b %F2" + tail), "-a /tmp/left file -b %F2" + tail);
    // Inserted text is not searched again. Otherwise a replacement that holds its own pattern, as
    // here and in the next line, would never end.
    EXPECT_EQ(ReplaceAllText("%F1", "%F1%F1", "x %F1 y %F1"), "x %F1%F1 y %F1%F1");
    EXPECT_EQ(ReplaceAllText("a", "aa", "aaa"), "aaaaaa");
    EXPECT_EQ(ReplaceAllText("", "x", "abc"), "abc");
    // Matches do not overlap: the first two characters become "b" and the third is left over.
    EXPECT_EQ(ReplaceAllText("aa", "b", "aaa"), "ba");
}

TEST(ZelString, QuotesAndLayout)
{
    struct QuoteCase {
        const char* text;
        const char* quoted;
    };
    // Just the missing quote is added at either end. A single quote character counts as the
    // opening one and becomes the empty quoted text.
    const QuoteCase quotes[] = {
        {"", "\"\""}, {"\"", "\"\""}, {"a", "\"a\""}, {"\"ab\"", "\"ab\""}, {"ab", "\"ab\""}, {"\"ab", "\"ab\""},
    };
    for (const QuoteCase& c : quotes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EnsureQuoted(c.text, '"'), c.quoted);
    }
    EXPECT_EQ(UnquoteText("\"ab\"", '"'), "ab");
    // Quotes come off as a pair: one character cannot be both ends, and a text quoted on one side
    // stays as it is.
    EXPECT_EQ(UnquoteText("\"", '"'), "\"");
    EXPECT_EQ(UnquoteText("\"ab", '"'), "\"ab");

    struct PadCase {
        const char* text;
        int width;
        int alignment;
        const char* padded;
    };
    // Alignment 0 centres, 1 pads on the left, 2 on the right, and another value such as 7 leaves
    // the text alone. When centring, the odd pad goes left: 5 - 2 = 3 gives two before and one
    // after. A text longer than the width is cut to it.
    const PadCase pads[] = {
        {"ab", 5, 0, "**ab*"}, {"ab", 5, 1, "***ab"}, {"ab", 5, 2, "ab***"}, {"abcdef", 3, 0, "abc"},
        {"ab", 5, 7, "ab"},    {"ab", 4, 0, "*ab*"},  {"ab", 2, 1, "ab"},
    };
    for (const PadCase& c : pads) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.alignment));
        EXPECT_EQ(PadText(c.text, '*', c.width, c.alignment), c.padded);
    }

    EXPECT_EQ(TruncateWithEllipsis("abcdef", 6), "abcdef");
    // The limit includes the dots: 6 leaves room for three characters. Below 3 the dots are
    // returned whole, so the result can be longer than the limit.
    EXPECT_EQ(TruncateWithEllipsis("abcdefg", 6), "abc...");
    EXPECT_EQ(TruncateWithEllipsis("abcdefg", 2), "...");

    // Stands in for a font in which a byte is 10 wide. At 59 "abc..." would need 60, so one more
    // character goes; at 5 even the dots do not fit, and they are still returned.
    auto width = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
    EXPECT_EQ(FitTextToWidth("abcdef", width, 60), "abcdef");
    EXPECT_EQ(FitTextToWidth("abcdef", width, 59), "ab...");
    EXPECT_EQ(FitTextToWidth("abcdef", width, 5), "...");

    // Outer blanks are trimmed before the slash is added.
    EXPECT_EQ(EnsureTrailingSlash(" host.example "), "host.example/");
    EXPECT_EQ(EnsureTrailingSlash("host/"), "host/");
    EXPECT_EQ(EnsureTrailingSlash(""), "/");

    // The literal is in two parts because "\x07b" would be read as one escape, 0x7B. The first
    // flag puts a blank in place of the <hex> form; the second also treats bytes above 127 as
    // unprintable.
    EXPECT_EQ(MakePrintable(std::string("a\x07" "b", 3), false, false), "a<07>b");
    EXPECT_EQ(MakePrintable("a\tb\xE9", true, true), "a b ");
    EXPECT_EQ(MakePrintable("\xE9", false, false), "\xE9");
    EXPECT_EQ(MakePrintable("\xE9", false, true), "<E9>");
}

TEST(ZelString, SanitizeNameCharFoldsAccentsAndReplacesTheRest)
{
    struct Case {
        // Unsigned, so that codes above 127 can be written as plain numbers whether or not char is
        // signed.
        unsigned char in;
        bool allowAt;
        char out;
    };
    // The codes are those of the Windows-1252 page, where 159 is a Y with diaeresis. Letters
    // without a plain counterpart in the folding, such as 216 and 230, become '_'. The cases are
    // not symmetric: 208 gives 'D' but its small form 240 gives '_'.
    const Case cases[] = {
        {159, false, 'Y'}, {221, false, 'Y'}, {192, false, 'A'}, {197, false, 'A'}, {199, false, 'C'},
        {203, false, 'E'}, {207, false, 'I'}, {208, false, 'D'}, {209, false, 'N'}, {214, false, 'O'},
        {215, false, '_'}, {216, false, '_'}, {220, false, 'U'}, {229, false, 'a'}, {230, false, '_'},
        {231, false, 'c'}, {235, false, 'e'}, {239, false, 'i'}, {240, false, '_'}, {241, false, 'n'},
        {246, false, 'o'}, {252, false, 'u'}, {253, false, 'y'}, {254, false, '_'}, {255, false, 'y'},
        {'@', false, '_'}, {'@', true, '@'},  {'-', false, '-'},  {'.', false, '.'},  {' ', false, ' '},
        {'/', false, '_'}, {'z', false, 'z'}, {'9', false, '9'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.in));
        EXPECT_EQ(SanitizeNameChar(static_cast<char>(c.in), c.allowAt), c.out);
    }
}

TEST(ZelString, SanitizeFieldCharReplacesWhatBreaksAFieldAndFoldsAccents)
{
    struct Case {
        unsigned char in;
        bool keepAt;
        char out;
    };
    // The rules differ from SanitizeNameChar: a blank is replaced here and '/' is kept, and 215,
    // which becomes '_' there, passes unchanged.
    const Case cases[] = {
        {1, false, '_'},    {' ', false, '_'},  {'!', false, '_'},  {'"', false, '_'},  {'#', false, '#'},
        {'$', false, '_'},  {'%', false, '_'},  {'&', false, '_'},  {'\'', false, '_'}, {'(', false, '_'},
        {')', false, '_'},  {'*', false, '_'},  {'+', false, '+'},  {',', false, '_'},  {'-', false, '-'},
        {'.', false, '.'},  {'/', false, '/'},  {':', false, '_'},  {';', false, '_'},  {'<', false, '_'},
        {'=', false, '_'},  {'>', false, '_'},  {'?', false, '_'},  {'@', false, '_'},  {'@', true, '@'},
        {'[', false, '_'},  {'\\', false, '_'}, {']', false, '_'},  {'^', false, '^'},  {'`', false, '_'},
        {'{', false, '{'},  {'|', false, '_'},  {'~', false, '_'},  {'z', false, 'z'},  {233, false, 'e'},
        {159, false, 'Y'},  {215, false, static_cast<char>(215)}, {'\t', false, '_'}, {201, false, 'E'},
        {255, false, 'y'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.in));
        EXPECT_EQ(SanitizeFieldChar(static_cast<char>(c.in), c.keepAt), c.out);
    }
    // The field rules run over the whole login: the blank, the apostrophe and, without the flag,
    // the '@' turn into '_'.
    EXPECT_EQ(SanitizeLogin("J\xE9r\xF4me O'Neil@corp", false), "Jerome_O_Neil_corp");
    EXPECT_EQ(SanitizeLogin("ann@corp", true), "ann@corp");
}

TEST(ZelString, CharacterTables)
{
    EXPECT_EQ(ControlCharNames[0], "NUL");
    EXPECT_EQ(ControlCharNames[9], "TAB");
    EXPECT_EQ(ControlCharNames[31], "US");
    for (char c : std::string("\"\t&~|=*<>!()\\$%?'`@ "))
        EXPECT_TRUE(IsCharInArray(c, ReservedNameChars)) << c;
    EXPECT_FALSE(IsCharInArray('a', ReservedNameChars));
    EXPECT_TRUE(IsCharInArray(',', ReservedListChars));
    EXPECT_TRUE(IsCharInArray('#', ReservedTagChars2));
    EXPECT_TRUE(IsCharInArray('|', UrlChars));
    EXPECT_FALSE(IsCharInArray(' ', UrlChars));
    EXPECT_TRUE(IsCharInArray('_', AddressChars));
    EXPECT_FALSE(IsCharInArray('/', AddressChars));
    // The characters of the strings are searched, not whole strings, so 'x' is found inside "xyz".
    EXPECT_TRUE(IsCharInArray('x', {"abc", "xyz"}));
    EXPECT_FALSE(IsCharInArray('d', {"abc", "xyz"}));
    EXPECT_EQ(LineBreaks[0], "\r\n");

    EXPECT_TRUE(IsBlankChar('\v'));
    EXPECT_FALSE(IsBlankChar('a'));
    // Just the ASCII letters are lowered; the accented capital C9 stays.
    EXPECT_EQ(LowerCaseStr("AbC\xC9"), "abc\xC9");
    EXPECT_TRUE(SameText("Address", "aDDRESS"));
}

TEST(ZelString, HexTextToBytesDecodesPairsAndForgivesOtherCharacters)
{
    struct Case {
        const char* text;
        std::string bytes;
    };
    // A character that is no hex digit counts as 0, so "zz" gives a zero byte. A digit left over
    // at the end is a byte by itself: the last 4 of "414" gives 04, not 40. The strings with zero
    // bytes need an explicit length.
    const Case cases[] = {
        {"", ""},
        {"4142", "AB"},
        {"6a6B", "jk"},
        {"00ff", std::string("\x00\xff", 2)},
        {"zz41", std::string("\x00" "A", 2)},
        {"414", std::string("A\x04", 2)},
        {"f", std::string("\x0f", 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexTextToBytes(c.text), c.bytes);
    }
}

TEST(ZelString, IntegerConversion)
{
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Blanks may lead but not trail. Hex, marked by $, x or 0x, may fill all 32 bits and wraps
    // into the sign, so $FFFFFFFF is -1, while decimal 2147483648 is out of range. $100000000
    // needs 33 bits and fails.
    const Case cases[] = {
        {"12", true, 12},      {"  -7", true, -7},       {"+3", true, 3},       {"$1F", true, 31},
        {"x1f", true, 31},     {"0X10", true, 16},       {"-$10", true, -16},   {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},   {"2147483648", false, 0},
        {"12 ", false, 0},     {"", false, 0},           {"-", false, 0},       {"0x", false, 0},
        {"1a", false, 0},      {"$100000000", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok);
        // What a failed conversion leaves in v is not part of the contract tested here.
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    int64_t big = 0;
    EXPECT_TRUE(TryStrToInt64("9223372036854775807", big));
    EXPECT_EQ(big, INT64_MAX);
    EXPECT_FALSE(TryStrToInt64("9223372036854775808", big));
}

TEST(ZelString, AnsiTextToUtf8KeepsTrailingBreakOnlyWhenGiven)
{
    // Breaks become CR LF, and a last line without a break stays without one when there are
    // several lines.
    EXPECT_EQ(AnsiTextToUtf8("caf\xE9\nl\x80"), "caf\xC3\xA9\r\nl\xE2\x82\xAC");
    EXPECT_EQ(AnsiTextToUtf8("a\r\nb\n"), "a\r\nb\r\n");
    // A single line without a break does gain one, but an empty text stays empty.
    EXPECT_EQ(AnsiTextToUtf8("a"), "a\r\n");
    EXPECT_EQ(AnsiTextToUtf8(""), "");
}

TEST(ZelString, FileTextToAnsiReadsUtf8WhenValidElseThe8BitPage)
{
    struct Case {
        const char* content;
        const char* text;
    };
    // The content is judged as a whole: in the last row C3 A9 would be valid UTF-8, but the E0 at
    // the end starts a sequence that never finishes, so the bytes are kept. A letter the page
    // lacks becomes one '?', so six bytes shrink to two.
    const Case cases[] = {
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},   // UTF-8 of an ordinary editor
        {"Caf\xE9 \x80", "Caf\xE9 \x80"},                   // the 8-bit page as it is
        {"plain;ascii\r\n", "plain;ascii\r\n"},
        {"\xEF\xBB\xBFHost;web", "Host;web"},               // with the editor's byte-order mark
        {"\xE7\x8E\x8B\xE4\xBC\x9F", "??"},               // letters the page lacks
        {"d\xC3\xA9j\xE0", "d\xC3\xA9j\xE0"},             // not valid UTF-8 as a whole: 8-bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(FileTextToAnsi(c.content), c.text);
    }
}

TEST(ZelString, Utf8CopyOfConvertsIntoACopyAndLeavesTheFileAlone)
{
    struct Case {
        const char* content;
        const char* copied;
    };
    // Conversion also turns a bare LF into CR LF without doubling an existing CR. A file that is
    // UTF-8 already keeps its bare LF.
    const Case cases[] = {
        {"\xE9t\xE9\nfin", "\xC3\xA9t\xC3\xA9\r\nfin"},          // Windows-1252: converted
        {"caf\xE9\r\nlait\r\n", "caf\xC3\xA9\r\nlait\r\n"},
        {"d\xC3\xA9j\xC3\xA0\nvu", "d\xC3\xA9j\xC3\xA0\nvu"},     // already UTF-8: as it is
    };
    QTemporaryDir dir;
    const TPath name = QStringToPath(dir.filePath("notes.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        QFile f(dir.filePath("notes.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        std::unique_ptr<QTemporaryFile> copy = Utf8CopyOf(name);
        ASSERT_TRUE(copy);
        // Read from the start, wherever writing left the position.
        ASSERT_TRUE(copy->seek(0));
        EXPECT_EQ(copy->readAll().toStdString(), c.copied);
        // The source must still hold its own bytes after the copy was made.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), c.content);
    }
    EXPECT_FALSE(Utf8CopyOf(QStringToPath(dir.filePath("missing.txt"))));
}

TEST(ZelColors, AdjustColorClampsEachChannel)
{
    // A colour is 0xBBGGRR, while the changes are given as red, green, blue. In the next line red
    // 48 - 100 stops at 0, green 32 + 300 stops at 255 and blue 16 + 1 is 0x11, giving 0x11FF00.
    EXPECT_EQ(AdjustColor(0xFFFFFF, -10, -10, 0), 0xFFF5F5);
    EXPECT_EQ(AdjustColor(0x102030, -100, 300, 1), 0x11FF00);
    // The top byte is carried over, and a full red channel does not spill into green.
    EXPECT_EQ(AdjustColor(0x02000000 | 0x0000FF, 1, 0, 0), 0x020000FF);
    // A colour with the top byte FF names a system colour by index. Without a resolver it has no
    // value, so this check must come before one is set.
    EXPECT_THROW(ColorToRGB(static_cast<TColor>(0xFF000005)), std::logic_error);
    SetSysColorResolver([](int index) { return index == 5 ? 0xFFFFFF : 0; });
    EXPECT_EQ(AdjustColor(static_cast<TColor>(0xFF000005), -10, -10, 0), 0xFFF5F5);
    // The resolver outlives the test unless cleared, and the throw above depends on there being
    // none.
    SetSysColorResolver(nullptr);
}

} // namespace

TEST(ZelString, TypedFieldsAndMailAddresses)
{
    struct Case {
        std::string text;
        bool name, login, mail;
    };
    // An empty text passes as a name and a login but not as an address. A domain needs a dot, no
    // empty label, no underscore and no leading hyphen. In brackets an IP address takes its place
    // and its range is checked: 256 is refused, and IPv6 needs its prefix.
    const Case cases[] = {
        {"", true, true, false},
        {"O'Brien", true, false, false},
        {"Carter, jr", false, false, false},
        {"jean-luc", true, true, false},
        {"a b", true, false, false},
        {"bob@corp.example", true, false, true},
        {"bob@corp", true, false, false},
        {"a@b.c", true, false, true},
        {"bob@[192.0.2.1]", true, false, true},
        {"bob@[192.0.2.256]", true, false, false},
        {"bob@[IPv6:2001:db8:0:0:0:0:0:1]", true, false, true},
        {"bob@my_corp.example", true, false, false},
        {"bob@corp.example]", true, false, false},
        {"@corp.example", true, false, false},
        {"bob@", true, false, false},
        {"bob@@corp", true, false, false},
        {"bob@corp..example", true, false, false},
        {"bob@-corp.example", true, false, false},
        {"bob smith@corp", true, false, false},
        {"a@b", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNameText(c.text), c.name);
        EXPECT_EQ(IsLoginText(c.text), c.login);
        EXPECT_EQ(IsValidMailAddress(c.text), c.mail);
    }
    int beeps = 0;
    char key = '#';
    FilterKeyByCharClass(key, ccComment, [&] { ++beeps; });
    // A refused key is set to 0 and beeps once; an accepted one is left as it is.
    EXPECT_EQ(key, 0);
    key = '#';
    FilterKeyByCharClass(key, ccName, [&] { ++beeps; });
    EXPECT_EQ(key, '#') << "a name may hold #";
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(IsCharOfClass(' ', ccObjectName));
    EXPECT_FALSE(IsCharOfClass(' ', ccQuote));
    // The byte E9 checks that a character above 127 is still found in the set.
    const std::pair<char, char> keys[] = {{'b', 'b'}, {'\xe9', '\xe9'}, {'!', '\0'}};
    for (const auto& [typed, kept] : keys) {
        SCOPED_TRACE(int(uint8_t(typed)));
        key = typed;
        KeepKeyInSet(key, "ab\xe9", [&] { ++beeps; });
        EXPECT_EQ(key, kept);
    }
    EXPECT_EQ(beeps, 2) << "one beep per key dropped";
}
