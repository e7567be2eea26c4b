/*
 * Tests an in-memory settings text made of [section] headers, key=value lines and # comments. The
 * text stays a list of lines: reads search it by section and key without regard to case, and
 * writes change or insert single lines so that the surrounding layout survives. Quoting links the
 * two directions, since a written value must read back unchanged. Several sections may bear the
 * same name, and the methods differ in whether they stop at the first or go through them all.
 */
#include "commonlib/ZelSection.h"

#include <gtest/gtest.h>

namespace {

// Builds the sections from literal text, which also makes it the way to read written text back.
TSections Text(std::string_view text)
{
    TSections s;
    s.SetTextStr(text);
    return s;
}

TEST(ZelSection, SplitsLinesIntoContentAndComment)
{
    struct Case {
        const char* line;
        const char* content;
        const char* comment;
    };
    // A "#" starts a comment unless it is escaped, stands inside quotes or is the last character
    // of a line with content. Blanks before it leave the content and blanks after it leave the
    // comment, but those at the end of the comment stay. Without a comment, trailing blanks of the
    // content stay as well.
    const Case cases[] = {
        {"key=v #", "key=v #", ""},
        {"key=a\\#b", "key=a\\#b", ""},
        {"key=\"a # b\" # note", "key=\"a # b\"", "note"},
        {"key=\"a \\\" # b\"  #  note ", "key=\"a \\\" # b\"", "note "},
        {"  # all comment", "", "all comment"},
        {"#", "", ""},
        {"[abc]\t# head", "[abc]", "head"},
        {"[abc]   ", "[abc]   ", ""},
        {"a=b#c", "a=b", "c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Filled beforehand to show that both results are overwritten, even with nothing.
        std::string comment = "x", content = "x";
        SplitLineComment(c.line, comment, content);
        EXPECT_EQ(content, c.content);
        EXPECT_EQ(comment, c.comment);
    }
}

TEST(ZelSection, ParsesHeadersAndKeyLines)
{
    struct Case {
        const char* line;
        bool result;
        const char *section, *key, *value, *comment;
    };
    // The closing bracket is removed only as the last character of the content, so "[abc]"
    // followed by blanks keeps it in the name. Blanks around "=" belong to key and value, and the
    // first "=" divides the two. Quotes are taken off only when the value starts with one, closed
    // or not. A line without "=" returns false but still delivers its text as the key.
    const Case cases[] = {
        {"[Main] # c", true, "Main", "", "", "c"},
        {"[abc", true, "abc", "", "", ""},
        {"[abc]   ", true, "abc]   ", "", "", ""},
        {"key = v", true, "", "key ", " v", ""},
        {"key=\"quoted\"", true, "", "key", "quoted", ""},
        {"key=\"open", true, "", "key", "open", ""},
        {"key=a\"b\"", true, "", "key", "a\"b\"", ""},
        {"k=a=b", true, "", "k", "a=b", ""},
        {"bare line", false, "", "bare line", "", ""},
        {"# only", false, "", "", "", "only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string section, key, value, comment;
        EXPECT_EQ(ParseSectionLine(c.line, section, key, value, comment), c.result);
        EXPECT_EQ(section, c.section);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(comment, c.comment);
    }
    TSections s;
    std::string name, comment;
    EXPECT_TRUE(s.IsSectionLine("[a] # x", name, comment));
    EXPECT_EQ(name, "a");
    // An empty name makes no section line.
    EXPECT_FALSE(s.IsSectionLine("[]", name, comment));
    // Looser about what surrounds the brackets, but the closing one is required, unlike in
    // ParseSectionLine.
    EXPECT_TRUE(s.IsSectionHeader("  [a]b", name));
    EXPECT_EQ(name, "a");
    EXPECT_FALSE(s.IsSectionHeader("[abc", name));
    EXPECT_EQ(s.GetLineCommentDef("a=b", "none"), "none");
    EXPECT_EQ(s.GetLineComment("a=b # c"), "c");
    EXPECT_EQ(s.StripLineComment("a=b # c"), "a=b");
}

TEST(ZelSection, FindsSectionsAndKeys)
{
    // By index: 0 top, 1 [A], 2 x, 3 blank, 4 [B], 5 [a], 6 y. The name A therefore occurs twice.
    TSections s = Text("top=1\n[A]\nx=1\n\n[B]\n[a]\ny=2 # why\n");
    int first, last;
    EXPECT_EQ(s.FindSection("a", first, last), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(s.FindSection("B", first, last), 4);
    // A section without lines still has a header index, but its bounds are both -1.
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(s.SectionIndex("none"), -1);

    EXPECT_EQ(s.KeyIndex("A", "X"), 2);
    EXPECT_EQ(s.KeyIndex("A", "y"), -1);
    std::string value, comment;
    // Goes on to the second [a], which KeyIndex above did not.
    EXPECT_EQ(s.FindKeyAnywhere("A", "y", value, comment), 6);
    EXPECT_EQ(value, "2");
    EXPECT_EQ(comment, "why");
    // The empty name stands for the lines ahead of the first header.
    EXPECT_EQ(s.FindKeyAnywhere("", "top", value, comment), 0);
    // A reversed range or a negative start finds nothing.
    EXPECT_EQ(s.FindKeyInRange("x", 3, 2, value, comment), -1);
    EXPECT_EQ(s.FindKeyInRange("x", -1, 5, value, comment), -1);

    // Only ReadString looks into the second section of a name.
    EXPECT_EQ(s.ReadString("a", "y", "def"), "2");
    EXPECT_EQ(s.ReadComment("a", "y"), "");
    // Stops at the first section of the name, which has no y, so the count stays 7.
    s.DeleteKey("a", "y");
    EXPECT_EQ(s.Count(), 7);
    // The last argument deletes the line once it is read: the count drops to 6 and the next read
    // gives the default.
    EXPECT_EQ(s.ReadString("a", "y", "def", true), "2");
    EXPECT_EQ(s.Count(), 6);
    EXPECT_EQ(s.ReadString("a", "y", "def"), "def");
}

TEST(ZelSection, TypedReads)
{
    // A blank before the number is accepted and "$" marks hexadecimal, so $1F reads as 31.
    TSections s = Text("[S]\nn= 42\nh=$1F\nbad=4x\nbig=9000000000\non=on\nyes=Yes\ntwo=2\nno=no\n"
                       "when=2014-02-12 07:25:32\n");
    EXPECT_EQ(s.ReadInteger("S", "n", 0), 42);
    EXPECT_EQ(s.ReadInteger("S", "h", 0), 31);
    EXPECT_EQ(s.ReadInteger("S", "bad", 7), 7);
    EXPECT_EQ(s.ReadInteger("S", "missing", 7), 7);
    EXPECT_EQ(s.ReadInteger("S", "big", 7), 7);
    EXPECT_EQ(s.ReadInt64("S", "big", 7), 9000000000);
    struct BoolCase {
        const char* key;
        bool deflt, result;
    };
    // Here "yes" counts as true, unlike in TZelParser; the default again serves missing keys
    // alone.
    const BoolCase bools[] = {{"on", false, true},  {"yes", false, true}, {"two", true, false},
                              {"no", true, false},  {"missing", true, true}, {"missing", false, false}};
    for (const BoolCase& c : bools) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.ReadBool("S", c.key, c.deflt), c.result);
    }
    TDateTime expected = 0;
    ASSERT_TRUE(TryEncodeDateTime({2014, 2, 12, 7, 25, 32, 0}, expected));
    // Date and time have a format each, matched against the two halves of one value.
    EXPECT_DOUBLE_EQ(s.ReadDateTime("S", "when", "YYYY-MM-DD", "HH:NN:SS", -1), expected);
    EXPECT_DOUBLE_EQ(s.ReadDateTime("S", "n", "YYYY-MM-DD", "HH:NN:SS", -1), -1);
}

TEST(ZelSection, WriteStringKeepsLayout)
{
    // The two blank lines after addr matter: a new key goes behind the last filled line of its
    // section, ahead of them.
    TSections s = Text("# file head\n[Net]\naddr=1.2.3.4\t# main\n\n\n[Other]\nk=v\n");
    s.WriteString("net", "mask", "255.0.0.0", "");
    s.WriteString("Net", "addr", "1.2.3.4", "main"); // unchanged: left as it stands
    s.WriteString("Other", "k", "w", "new note");
    // A missing section is added at the end after a blank line, and the value is quoted because
    // its "#" would otherwise begin a comment.
    s.WriteString("New", "x", "a#b");
    s.WriteInteger("New", "n", -5);
    // A comment of blanks alone is not written.
    s.WriteBool("New", "flag", true, "  ");
    EXPECT_EQ(s.Text(), "# file head\r\n[Net]\r\naddr=1.2.3.4\t# main\r\nmask=255.0.0.0\r\n\r\n\r\n[Other]\r\n"
                        "k=w\t# new note\r\n\r\n[New]\r\nx=\"a#b\"\r\nn=-5\r\nflag=1\r\n");
    EXPECT_EQ(s.ReadString("New", "x", ""), "a#b");
    // With the last argument set, an empty value removes the key instead of writing "x=".
    s.WriteString("New", "x", "", "", true);
    EXPECT_EQ(s.KeyIndex("New", "x"), -1);

    // The text already ends in a blank line, so no second one is put before the new header; an
    // empty text gets none either.
    TSections blank = Text("a=1\n\n");
    blank.WriteString("S", "k", "v");
    EXPECT_EQ(blank.Text(), "a=1\r\n\r\n[S]\r\nk=v\r\n");
    TSections empty;
    empty.WriteString("S", "k", "v");
    EXPECT_EQ(empty.Text(), "[S]\r\nk=v\r\n");
    // With no keys yet, the new one goes straight below its header.
    TSections headerOnly = Text("[S]\n\n[T]\n");
    headerOnly.WriteString("S", "k", "v");
    EXPECT_EQ(headerOnly.Text(), "[S]\r\nk=v\r\n\r\n[T]\r\n");
}

TEST(ZelSection, WrittenValuesReadBackAsTheyWere)
{
    struct Case {
        const char* value;
        const char* comment;
        const char* line;
    };
    // Reading strips one opening quote and its closing one, so a value that starts with a quote
    // gets an extra pair: "quoted" is written as ""quoted"". A value with quotes further in, such
    // as a"b", needs none. Blanks at the end are quoted when a comment follows, since the reader
    // drops blanks before "#".
    const Case cases[] = {
        { "plain", "", "k=plain" },
        { "a\"b\"", "", "k=a\"b\"" },
        { "\"quoted\"", "", "k=\"\"quoted\"\"" },
        { "\"open", "", "k=\"\"open\"" },
        { "a#b", "", "k=\"a#b\"" },
        { "\"a\"#b", "", "k=\"\"a\"#b\"" },
        { "v  ", "why", "k=\"v  \"\t# why" },
        { "x # y", "note", "k=\"x # y\"\t# note" },
        // A closing quote would free the "#" that the end of the line keeps.
        { "\"#", "", "k=\"\"#" },
        { "\" #", "", "k=\"\" #" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TSections s;
        s.WriteString("S", "k", c.value, c.comment);
        EXPECT_EQ(s[1], c.line);
        // Goes through the full text, so that splitting into lines is part of the round trip.
        TSections reread = Text(s.Text());
        EXPECT_EQ(reread.ReadString("S", "k", "none"), c.value);
        EXPECT_EQ(reread.ReadComment("S", "k"), c.comment);
    }
}

// A value that no form of a line gives back is told, so that a writer can refuse it.
TEST(ZelSection, ValuesNoLineKeepsAreTold)
{
    struct Case {
        const char* value;
        bool kept;
    };
    // For "#a with its leading quote neither form works. Written plain, it loses that quote on
    // reading; with a pair added, the first two quotes close each other and the "#" starts a
    // comment. A line break would split the value over two lines.
    const Case cases[] = {
        {"plain", true}, {"\"#", true}, {"a#b", true}, {"\"#\"", false}, {"\"#a", false}, {"a\nb", false}, {"a\rb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TSections::KeepsValue(c.value), c.kept);
        TSections s;
        s.WriteString("S", "k", c.value);
        // WriteString does not refuse such a value by itself, so a caller has to ask KeepsValue
        // first.
        EXPECT_EQ(Text(s.Text()).ReadString("S", "k", "none") == c.value, c.kept);
    }
}

TEST(ZelSection, AppendEraseAndComment)
{
    TSections s = Text("[A]\nx=1\n\n[B]\ny=2\n[A]\nz=3\n");
    // Goes into the first [A], ahead of its blank line; the missing C is created at the end.
    s.AppendLine("A", "line");
    s.AppendLine("C", "first");
    EXPECT_EQ(s[2], "line");
    EXPECT_EQ(s.Text(), "[A]\r\nx=1\r\nline\r\n\r\n[B]\r\ny=2\r\n[A]\r\nz=3\r\n\r\n[C]\r\nfirst\r\n");
    // Removes both sections named A, along with the blank lines that belong to them.
    s.EraseSection("a");
    EXPECT_EQ(s.Text(), "[B]\r\ny=2\r\n[C]\r\nfirst\r\n");
    // The comment is trimmed and set off by a tab; an empty one later takes the tab away too.
    s.SetSectionComment("b", " note ");
    EXPECT_EQ(s[0], "[B]\t# note");
    s.SetSectionComment("B", "");
    EXPECT_EQ(s[0], "[B]");
}

TEST(ZelSection, RenameSectionRewritesEveryHeaderOfTheName)
{
    // The whole name must match, so [Tunnel_10] stays. Indentation and comment of a renamed header
    // survive.
    TSections s = Text("[Tunnel_1]\nName=a\n  [tunnel_1]\t# again\nx=1\n[Tunnel_10]\ny=2\n");
    s.RenameSection("TUNNEL_1", "Tunnel_3");
    EXPECT_EQ(s.Text(), "[Tunnel_3]\r\nName=a\r\n  [Tunnel_3]\t# again\r\nx=1\r\n[Tunnel_10]\r\ny=2\r\n");
    s.RenameSection("absent", "other");
    EXPECT_EQ(s[0], "[Tunnel_3]");
}

TEST(ZelSection, ListsOfSectionsKeysAndLines)
{
    TSections s = Text("pre=0\n[Slot1]\nAddress0=a\nAddress12=b # c12\nAddress1x=c\nAddressCount=3\n"
                       "bare\n=v\nempty=\n# note\n   \n[Slot-1]\n[slot1]\nmore=m\n[Slots]\n[Raw]\n a \n\n b # x\n[End]\n");
    // Names repeat as often as their headers do, each in its own spelling.
    EXPECT_EQ(s.GetSectionNames().Lines(),
              (std::vector<std::string>{"Slot1", "Slot-1", "slot1", "Slots", "Raw", "End"}));
    // What follows the prefix must be digits: "Slot-1" and "Slots" drop out.
    EXPECT_EQ(s.GetNumberedSections("Slot").Lines(), (std::vector<std::string>{"Slot1", "slot1"}));
    TSections ranged = Text("[Vlan0]\n[vlan3]\n[Vlan12]\n[Vlanx]\n[Vlan]\n[Vlan2]\n");
    // Both limits are included, and the result keeps the order of the text, so 12 comes before 2.
    EXPECT_EQ(ranged.GetNumberedSectionsInRange("VLAN", 2, 12).Lines(), (std::vector<std::string>{"vlan3", "Vlan12", "Vlan2"}));
    EXPECT_TRUE(ranged.GetNumberedSectionsInRange("Vlan", 4, 11).Lines().empty());
    EXPECT_EQ(TSections::KeyNumberAfterPrefix("Slot-1", "Slot"), -1);
    EXPECT_EQ(TSections::KeyNumberAfterPrefix("slot7", "SLOT"), 7);
    EXPECT_EQ(TSections::KeyNumberAfterPrefix("Slot", "Slot"), -1);

    // Gathers the keys of [Slot1] and [slot1]. A bare line counts as a key and "=v" has an empty
    // one, while blank lines and pure comments are skipped.
    EXPECT_EQ(s.ReadSectionKeys("SLOT1").Lines(),
              (std::vector<std::string>{"Address0", "Address12", "Address1x", "AddressCount", "bare", "", "empty",
                                        "more"}));
    // Empty values are left out, giving six values for eight keys, so the index of a key does not
    // lead to its value here.
    EXPECT_EQ(s.ReadSectionValues("Slot1").Lines(), (std::vector<std::string>{"a", "b", "c", "3", "v", "m"}));
    EXPECT_EQ(s.ReadSectionComments("Slot1")[1], "c12");
    EXPECT_EQ(s.ReadSectionPairs("Slot1").Lines(),
              (std::vector<std::string>{"Address0=a", "Address12=b", "Address1x=c", "AddressCount=3", "bare=", "=v",
                                        "empty=", "more=m"}));
    // AddressCount is listed along with the numbered keys, Address1x is not.
    EXPECT_EQ(s.GetNumberedKeys("Slot1", "Address").Lines(),
              (std::vector<std::string>{"Address0", "Address12", "AddressCount"}));
    // For this method the empty name covers the whole text: pre, the eight keys of Slot1 and the
    // two lines of Raw make 11.
    EXPECT_EQ(s.ReadSectionKeys("").Count(), 11);

    // Both methods skip the blank line and keep leading blanks; only the raw one keeps the
    // comment.
    EXPECT_EQ(s.ReadSectionRaw("raw").Lines(), (std::vector<std::string>{" a ", " b # x"}));
    EXPECT_EQ(s.ReadSectionLines("raw").Lines(), (std::vector<std::string>{" a ", " b"}));
    EXPECT_TRUE(s.ReadSectionLines("missing").Empty());

    TSections copy;
    copy.LoadFromStrings(TStringList{"[x]", "a=1"});
    EXPECT_EQ(copy.ReadInteger("X", "A", 0), 1);
}

} // namespace

TEST(ZelSection, MergeSectionsAppendsMissingLinesAndNewSections)
{
    // The a=1 here differs from the line in mine by its comment alone. It still counts as present,
    // so it is added only when duplicates are wanted.
    const TSections other({"[Slots]", "a=1\t# again", "c=3", "[New]", "x=1"});
    struct Case {
        bool duplicates;
        TStringList merged;
    };
    const Case cases[] = {
        {false, {"[Slots]", "a=1", "b=2", "c=3", "[Other]", "k=v", "", "[New]", "x=1"}},
        {true, {"[Slots]", "a=1", "b=2", "a=1\t# again", "c=3", "[Other]", "k=v", "", "[New]", "x=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duplicates);
        TSections mine({"[slots]", "a=1", "b=2", "[Other]", "k=v"});
        mine.MergeSections(other, c.duplicates);
        TStringList expected = c.merged;
        // The existing header keeps its own spelling, though it was matched by [Slots].
        expected[0] = "[slots]";
        EXPECT_EQ(static_cast<const TStringList&>(mine), expected);
    }
}

TEST(ZelSectionTest, TheHeaderLineOfASectionComesAsItStands)
{
    TSections sections;
    sections.SetTextStr("key=1\n  [Work]\t# office  \n[work]\n[Worker]\n");
    // The first matching header is returned with its indentation, comment and trailing blanks.
    // Part of a name, like "Wor", finds nothing.
    const std::pair<const char*, const char*> cases[]
        = { { "work", "  [Work]\t# office  " }, { "WORKER", "[Worker]" }, { "Wor", "" }, { "home", "" } };
    for (const auto& [name, line] : cases)
        EXPECT_EQ(sections.GetSectionHeaderLine(name), line) << name;
}

TEST(ZelSectionTest, ARawStringKeepsItsQuotesBlanksAndHashes)
{
    TSections s = Text("[AntiSPAM]\nwarning = \"(SPAM *)  \" \nWARNING=\"[spam] # \"\nother=1\n[Next]\nwarning=x\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // The value comes from the WARNING= line, not from the one above that has a blank before "=".
    // Its quotes stay, and the default is returned unchanged if section or key is missing.
    const Case cases[] = {
        {"antispam", "warning", "\"[spam] # \""},
        {"AntiSPAM", "other", "1"},
        {"AntiSPAM", "absent", "fallback"},
        {"Missing", "warning", "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(s.ReadRawString(c.section, c.key, "fallback"), c.value);
    }
}
