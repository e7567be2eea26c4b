/*
 * Splits answer lines of key=value entries and reads typed values from them. SetTextStr breaks the
 * text at the separators given to the constructor, and the Read methods then look a key up among
 * the entries and convert its value, or hand back the default. The tests pin down quoting, empty
 * entries, whole-key matching and the cases in which a default applies. A last test splits one
 * value further into a list.
 */
#include "commonlib/ZelParser.h"

#include <gtest/gtest.h>

namespace {

// Takes the parser by value, so each case starts with its own copy.
std::vector<std::string> Tokens(TZelParser parser, std::string_view line)
{
    parser.SetTextStr(line);
    return parser.Lines();
}

TEST(ZelParser, SplitsAnswerLinesIntoEntries)
{
    struct Case {
        const char* separators;
        const char* line;
        std::vector<std::string> entries;
    };
    // A separator directly after another yields an empty entry, but one at the end of the line
    // yields none: obj1,,"a,b", gives three entries. Quotes are dropped wherever they stand, and
    // an unclosed one protects the separators up to the end. With no separators passed, carriage
    // return and line feed still split, each by itself, which is why "\r\n" leaves an empty entry
    // between two lines.
    const Case cases[] = {
        {" \t", "name=web_srv ip=10.0.0.5 resolve=static comment=\"Web server, DMZ\" mac=",
         {"name=web_srv", "ip=10.0.0.5", "resolve=static", "comment=Web server, DMZ", "mac="}},
        {" ", "a=1  b=2", {"a=1", "", "b=2"}},
        {" ", " a=1 ", {"", "a=1"}},
        {" ", "msg=\"say \"\"hi\"\" now\"", {"msg=say hi now"}},
        {" ", "a=1 comment=\"open quote x=2", {"a=1", "comment=open quote x=2"}},
        {",", "obj1,,\"a,b\",", {"obj1", "", "a,b"}},
        {" ,", "a=1,b=2 c=3", {"a=1", "b=2", "c=3"}},
        {"", "line one\r\nline two\nthree", {"line one", "", "line two", "three"}},
        {" ", "", {}},
        {" ", std::string_view("a=1 b\0=2 c=3", 11).data(), {"a=1", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Tokens(TZelParser(c.separators, ""), c.line), c.entries);
    }
    EXPECT_EQ(Tokens(TZelParser(), "100 code=00a00100 msg=\"Ok\""),
              (std::vector<std::string>{"100", "code=00a00100", "msg=Ok"}));
    TZelParser parser(" ", "");
    parser.SetTextStr("a=1");
    EXPECT_EQ(parser.Text(), "a=1");
    // NUL counts as a separator although just a space was passed.
    EXPECT_TRUE(parser.Separators().test(0));
    EXPECT_TRUE(parser.SecondSet().test('|'));
    EXPECT_TRUE(TZelParser::CreateDefault().Separators().test('\t'));
}

TEST(ZelParser, ReadsTypedValues)
{
    TZelParser p;
    p.SetTextStr("name=Host1 NAME=second empty= count=42 big=9000000000 bad=4x on=on t=True one=\" 1 \" two=2 "
                 "yes=yes progtime=07:25:32 lastmod=\"2014-02-12 07:25:32\" zero=\"0000-00-00 07:25:32\" "
                 "month13=\"2014-13-12 07:25:32\" long=\"2014-02-12 07:25:321\" names=x");
    EXPECT_EQ(p.ReadString("name", "d"), "Host1");
    EXPECT_EQ(p.ReadString("empty", "d"), "");
    // The default comes back trimmed.
    EXPECT_EQ(p.ReadString("missing", "  d "), "d");
    EXPECT_EQ(p.ReadInt64("count", 0), 42);
    EXPECT_EQ(p.ReadInt64("big", 0), 9000000000);
    EXPECT_EQ(p.ReadInt64("bad", -1), -1);
    EXPECT_EQ(p.ReadInt64("missing", 7), 7);
    EXPECT_EQ(p.ReadInteger("count", 0), 42);
    // 9000000000 does not fit 32 bits, so the default is returned instead of a truncated number.
    EXPECT_EQ(p.ReadInteger("big", -1), -1);
    // Digits followed by a letter are no number: "4x" gives the default, not 4.
    EXPECT_EQ(p.ReadInteger("bad", -1), -1);
    EXPECT_EQ(p.ReadInteger("missing", 7), 7);

    struct BoolCase {
        const char* key;
        bool deflt, result;
    };
    // The default applies to a missing key alone. A key that is present with "2", "yes" or nothing
    // reads as false even when the default is true.
    const BoolCase bools[] = {{"on", false, true},   {"t", false, true},        {"one", false, true},
                              {"two", true, false},  {"yes", true, false},      {"empty", true, false},
                              {"missing", true, true}, {"missing", false, false}};
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(p.ReadBool(c.key, c.deflt), c.result);
    }

    TDateTime moment = 0, time = 0;
    ASSERT_TRUE(TryEncodeDateTime({2014, 2, 12, 7, 25, 32, 0}, moment));
    ASSERT_TRUE(TryEncodeTime(7, 25, 32, 0, time));
    const char* full = "YYYY-MM-DD HH:NN:SS";
    EXPECT_DOUBLE_EQ(p.ReadDateTime(full, "lastmod", -1), moment);
    // An all-zero date is accepted and leaves the bare time of day.
    EXPECT_DOUBLE_EQ(p.ReadDateTime(full, "zero", -1), time);
    EXPECT_DOUBLE_EQ(p.ReadDateTime(full, "month13", -1), -1);
    // One character more than the format, "07:25:321", rejects the whole value.
    EXPECT_DOUBLE_EQ(p.ReadDateTime(full, "long", -1), -1);
    EXPECT_DOUBLE_EQ(p.ReadDateTime(full, "missing", -1), -1);
    EXPECT_DOUBLE_EQ(p.ReadDateTime("HH:NN:SS", "progtime", -1), time);
    EXPECT_DOUBLE_EQ(p.ReadDateTime("HH:NN:SS", "count", -1), -1);
    // Taking the time out of a full date leaves a rounding error; 1e-9 of a day is below 0.1 ms.
    EXPECT_NEAR(p.ReadTime(full, "lastmod", -1), time, 1e-9);
    // The default loses its day part too: 41682.5 becomes 0.5.
    EXPECT_DOUBLE_EQ(p.ReadTime(full, "missing", 41682.5), 0.5);
}

TEST(ZelParser, HasAnyKeyMatchesWholeKeys)
{
    TZelParser p(" ", "");
    p.SetTextStr("NAME=a  names=b");
    EXPECT_TRUE(p.HasAnyKey({"Name"}));
    EXPECT_FALSE(p.HasAnyKey({"nam", "other"}));
    p.SetTextStr("names=b");
    EXPECT_FALSE(p.HasAnyKey({"name"}));
    TZelParser q(",", "");
    // The blank after the comma belongs to the key, so "state" misses it and " STATE" finds it,
    // case aside.
    q.SetTextStr(", state=up");
    EXPECT_FALSE(q.HasAnyKey({"state"}));
    EXPECT_TRUE(q.HasAnyKey({"x", " STATE"}));
}

} // namespace

TEST(ZelParser, ReadValueListSplitsTheValueAsCommaText)
{
    TZelParser p("\t;", "");
    // Splitting happens twice. The parser separates at tab and ";", so the blanks and commas stay
    // inside a value, and the quotes keep "x;y" whole. ReadValueList then splits that value at
    // commas, blanks and ";". Blanks around a comma add no empty part, while ",," and a comma at
    // the end do.
    p.SetTextStr("cbq=CBQ,100,50%,0,0,,7\tspaced=a , b  c\tsemi=\"x;y\"\tempty=\tlast=a,");
    struct Case {
        const char* key;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"cbq", {"CBQ", "100", "50%", "0", "0", "", "7"}},
        {"spaced", {"a", "b", "c"}},
        {"semi", {"x", "y"}},
        {"empty", {}},
        {"last", {"a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The old content must go, even for the empty value, where the call still returns true
        // because the key exists.
        TStringList parts{"stale"};
        EXPECT_TRUE(p.ReadValueList(c.key, parts));
        EXPECT_EQ(parts.Lines(), c.parts);
    }
    TStringList parts;
    EXPECT_FALSE(p.ReadValueList("missing", parts));
}
