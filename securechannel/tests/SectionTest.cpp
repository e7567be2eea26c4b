/*
 * Parses, edits and writes INI-style sections through the C functions of section.h and compares
 * the results under GoogleTest. The grammar and entry tests load text from memory and look at what
 * the lookups return. The fixture tests put a file on disk, run an operation on it and compare the
 * whole content, so a change in spacing, quoting or empty lines shows up. Sections are mostly held
 * by a unique_ptr that calls section_free; raw pointers appear where a call creates sections or
 * works on an array of them. Positions count from 1, and the meaning of a return code differs from
 * function to function.
 */
#include "securechannel/section.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using sctest::readFile;
using sctest::TempDir;
using sctest::writeFile;

namespace {

using Section = std::unique_ptr<section_t, decltype(&section_free)>;

// A name that section_new refuses gives null; the unique_ptr then holds null and does not call
// section_free.
Section make(const char* name)
{
    return Section(section_new(name), &section_free);
}

// The section is returned whatever the load reports, so a test can also look into one whose header
// was not found. A test that cares about the result passes rc.
Section fromMemory(const std::string& text, const char* name, uint32_t flags, int* rc = nullptr)
{
    Section s = make(name);
    int r = section_loadfrommemory(s.get(), text.data(), text.size(), flags);
    if (rc)
        *rc = r;
    return s;
}

// The keys (or tokens) at positions 1 to n, "<none>" for an entry without
// one, and the default once more for the position after them.
std::vector<std::string> keysOf(const section_t* s, size_t n)
{
    std::vector<std::string> keys;
    for (size_t pos = 1; pos <= n + 1; ++pos)
        keys.push_back(section_getstratpos(s, static_cast<int>(pos), nullptr, "<none>"));
    return keys;
}

// Adds the default that keysOf reads one position past the end, so a list with a named entry too
// many fails the comparison. With no keys at all, expected({}) against keysOf(s, 0) checks that
// position 1 holds nothing.
std::vector<std::string> expected(std::vector<std::string> keys)
{
    keys.push_back("<none>");
    return keys;
}

// Members are initialised in the order of their declaration, so dir must stay above path, which is
// built from it. GoogleTest constructs a new fixture object for each test.
class SectionFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("conf.ini");
};

} // namespace

TEST(SectionGrammar, KeyValueLines)
{
    struct Case {
        const char* line;
        const char* key;
        const char* value;
        const char* comment;
    };
    // The key ends at the first blank, so "key x = 1" gives key and 1, and the value starts after
    // the first '=', so "key=a=b" gives a=b. A '#' inside a closed pair of quotes belongs to the
    // value. A quote that is not closed stays in the value. Blanks before a comment's text are
    // dropped, those after it are kept.
    const Case cases[] = {
        { "key = value", "key", "value", nullptr },
        { "key=\"a b\" # note", "key", "a b", "note" },
        { "key=\"a # b\"", "key", "a # b", nullptr },
        { "key", "key", "", nullptr },
        { "  key x = 1\t ", "key", "1", nullptr },
        { "key=a=b", "key", "a=b", nullptr },
        { "key=\"half", "key", "\"half", nullptr },
        { "key=v #\t  spaced note ", "key", "v", "spaced note " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Section s = fromMemory(std::string("[S]\n") + c.line + "\n", "S", 0);
        // The start value is not null, so a null afterwards proves that the lookup itself cleared
        // the pointer for an entry without a comment.
        const char* comment = "unset";
        // section_getstr2 is needed here because section_getstr answers with the default when the
        // value is empty, as it is for the bare "key" line.
        EXPECT_STREQ(section_getstr2(s.get(), c.key, &comment, nullptr), c.value);
        if (c.comment) {
            EXPECT_STREQ(comment, c.comment);
        } else {
            EXPECT_EQ(comment, nullptr);
        }
    }
    // Lines that give no entry.
    for (const char* line : { "", "   ", "# only a comment", "=value" }) {
        SCOPED_TRACE(line);
        Section s = fromMemory(std::string("[S]\n") + line + "\n", "S", 0);
        EXPECT_EQ(section_getstratpos(s.get(), 1, nullptr, nullptr), nullptr);
    }
}

TEST(SectionGrammar, HeadersAndWhereLinesBelong)
{
    // Names are compared without regard to case but with their blanks: [net] continues [Net],
    // while [ Net ] is another section. The orphan line stands before any header and so belongs to
    // no named section.
    const std::string text = "orphan=1\n[Net] # main\na=1\n[Other]\nb=2\n[net]\nc=3\n[ Net ]\nd=4\n";
    int rc = 0;
    Section s = fromMemory(text, "Net", 0, &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(keysOf(s.get(), 2), expected({ "a", "c" }));

    Section spaced = fromMemory(text, " Net ", 0, &rc);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(keysOf(spaced.get(), 1), expected({ "d" }));

    // With SECTION_ALL_LINES the headers no longer select anything: the lines of all sections are
    // taken in file order, the orphan included.
    Section all = fromMemory(text, "Net", SECTION_ALL_LINES, &rc);
    EXPECT_EQ(keysOf(all.get(), 5), expected({ "orphan", "a", "b", "c", "d" }));

    // A result of 2 means that the text was read but holds no such header; the section is still
    // usable and empty.
    Section absent = fromMemory(text, "Missing", 0, &rc);
    EXPECT_EQ(rc, 2);
    EXPECT_EQ(section_getstratpos(absent.get(), 1, nullptr, nullptr), nullptr);

    // A key met again keeps its place and takes the later value and comment.
    Section again = fromMemory("[S]\na=1 # one\nb=2\nA=3\n", "S", 0);
    const char* comment = "unset";
    EXPECT_EQ(keysOf(again.get(), 2), expected({ "a", "b" }));
    EXPECT_STREQ(section_getstr(again.get(), "a", &comment, nullptr), "3");
    EXPECT_EQ(comment, nullptr);
}

TEST(SectionGrammar, TokenSectionsAndFlags)
{
    // Covers the different kinds of empty line: one with no characters, one with only a comment,
    // and one of three blanks. Only the last gives an entry without any flag, and its token is the
    // empty string, not a missing one.
    const std::string text = "[T]\n one \n\n# note\n\"two words\" # c\nOne\n   \nx#y\n";
    Section plain = fromMemory(text, "T", SECTION_TOKENS);
    EXPECT_EQ(keysOf(plain.get(), 5), expected({ "one", "two words", "One", "", "x" }));

    // The empty line and the comment line now become entries without a token, at positions 2 and
    // 3. SECTION_UNIQUE drops "One" because it equals "one" when case is ignored.
    Section kept = fromMemory(text, "T", SECTION_TOKENS | SECTION_EMPTY_LINES | SECTION_UNIQUE);
    EXPECT_EQ(keysOf(kept.get(), 6), expected({ "one", "<none>", "<none>", "two words", "", "x" }));

    // Without comment handling '#' is an ordinary character and the quotes stay in the token. The
    // empty line is still dropped, since SECTION_EMPTY_LINES is not given.
    Section raw = fromMemory(text, "T", SECTION_TOKENS | SECTION_NO_COMMENTS | SECTION_UPPER);
    EXPECT_EQ(keysOf(raw.get(), 6), expected({ "ONE", "# NOTE", "\"TWO WORDS\" # C", "ONE", "", "X#Y" }));

    // When both case flags are set, lower case wins, for the value as well as for the key.
    Section lower = fromMemory("[S]\nKey=VaLue\n", "S", SECTION_UPPER | SECTION_LOWER);
    EXPECT_STREQ(section_getstratpos(lower.get(), 1, nullptr, nullptr), "key");
    EXPECT_STREQ(section_getstr(lower.get(), "KEY", nullptr, nullptr), "value");
}

TEST(SectionGrammar, LongLinesAreReadInPieces)
{
    // The line has 3002 characters. The first piece takes 2046 of them, "k=" and 2044 of the
    // value; the other 956 become a key of their own. The line break ends that second piece, so
    // "next" is read normally.
    std::string longValue(3000, 'v');
    Section s = fromMemory("[S]\nk=" + longValue + "\nnext=1\n", "S", 0);
    // 2046 characters, then the rest as a line of its own (a key without '=').
    EXPECT_EQ(std::strlen(section_getstr(s.get(), "k", nullptr, "")), 2044u);
    EXPECT_STREQ(section_getstr(s.get(), "next", nullptr, nullptr), "1");
    EXPECT_NE(section_find_token(s.get(), std::string(3000 - 2044, 'v').c_str(), nullptr), nullptr);
}

TEST(SectionEntries, ReadAddAndPositions)
{
    // The value of "big" is the largest unsigned 64-bit number. "bad" starts with digits but is
    // not a number as a whole, so reading it gives the default and not 12.
    Section s = fromMemory("[S]\nname=fw1\nempty=\nn=-42\nbig=18446744073709551615\nbad=12x\n", "S", 0);
    EXPECT_STREQ(section_getstr(s.get(), "NAME", nullptr, "d"), "fw1");
    // An empty value counts as missing for section_getstr, which returns "d", but section_getstr2
    // hands back the empty string. Code that must tell the two apart needs the second function.
    EXPECT_STREQ(section_getstr(s.get(), "empty", nullptr, "d"), "d");
    EXPECT_STREQ(section_getstr2(s.get(), "empty", nullptr, "d"), "");
    EXPECT_STREQ(section_getstr(s.get(), "missing", nullptr, "d"), "d");
    EXPECT_EQ(section_getint(s.get(), "n", nullptr, 7), -42);
    EXPECT_EQ(section_getint(s.get(), "bad", nullptr, 7), 7);
    EXPECT_EQ(section_getuint64(s.get(), "big", nullptr, 7), UINT64_MAX);
    int position = 0;
    ASSERT_NE(section_find_token(s.get(), "n", &position), nullptr);
    EXPECT_EQ(position, 3);
    // Position 0 reads the first entry just as 1 does; -1 and positions past the end give the
    // default.
    EXPECT_STREQ(section_getstratpos(s.get(), 0, nullptr, "d"), "name");
    EXPECT_STREQ(section_getstratpos(s.get(), 5, nullptr, "d"), "bad");
    EXPECT_STREQ(section_getstratpos(s.get(), 6, nullptr, "d"), "d");
    EXPECT_STREQ(section_getstratpos(s.get(), -1, nullptr, "d"), "d");

    // An existing key keeps its place; its comment is always the one given.
    EXPECT_EQ(section_addstr(s.get(), "Name", "fw2", "renamed"), 1);
    const char* comment = nullptr;
    EXPECT_STREQ(section_getstr(s.get(), "name", &comment, nullptr), "fw2");
    EXPECT_STREQ(comment, "renamed");
    section_entry_t* e = section_find_token(s.get(), "name", nullptr);
    EXPECT_TRUE(e->flags & SECTION_ENTRY_CHANGED);
    // The value is the same as before, yet the null comment still removes "renamed".
    EXPECT_EQ(section_addstr(s.get(), "name", "fw2", nullptr), 1);
    EXPECT_STREQ(section_getstr(s.get(), "name", &comment, nullptr), "fw2");
    EXPECT_EQ(comment, nullptr);
    // The return value is the position of the entry: five were loaded, so the new ones get 6 and
    // 7. That leaves 0 free to mean refused, as for the empty and the null key below.
    EXPECT_EQ(section_addint(s.get(), "count", -3, nullptr), 6);
    EXPECT_EQ(section_adduint64(s.get(), "bytes", 18446744073709551615ull, nullptr), 7);
    EXPECT_STREQ(section_getstr(s.get(), "bytes", nullptr, nullptr), "18446744073709551615");
    EXPECT_EQ(section_addstr(s.get(), "", "x", nullptr), 0);
    EXPECT_EQ(section_addstr(s.get(), nullptr, "x", nullptr), 0);

    Section upper = fromMemory("[S]\n", "S", SECTION_UPPER);
    // A null value is stored as an empty one, and the section's SECTION_UPPER applies to keys
    // added later, not only to loaded ones.
    EXPECT_EQ(section_addstr(upper.get(), "mixedKey", nullptr, nullptr), 1);
    EXPECT_STREQ(section_getstratpos(upper.get(), 1, nullptr, nullptr), "MIXEDKEY");
    EXPECT_STREQ(section_getstr2(upper.get(), "mixedkey", nullptr, nullptr), "");
}

TEST(SectionEntries, TextsThatWouldNotReadBackAreRefused)
{
    Section s = make("S");
    struct Case {
        const char* key;
        const char* value;
        const char* comment;
    };
    // Each text would come back as something else after a write and a load. A line break would
    // start a new line, so the second value would bring in a section [Evil]. In a key, '=', a
    // blank or '#' would end it early, and "[a]" would be read as a header.
    const Case cases[] = {
        { "a\nb", "v", nullptr },
        { "a", "v\n[Evil]\nx=1", nullptr },
        { "a", "v", "c\r\nd" },
        { "a=b", "v", nullptr },
        { "a b", "v", nullptr },
        { "a#b", "v", nullptr },
        { "[a]", "v", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(section_addstr(s.get(), c.key, c.value, c.comment), 0);
    }
    Section t = make("T");
    // section_new takes no flags, so loading zero bytes is the way to make T a token section. The
    // result is 2 because there is no header to find.
    ASSERT_EQ(section_loadfrommemory(t.get(), "", 0, SECTION_TOKENS), 2);
    EXPECT_EQ(section_addvalue(t.get(), "line\nbreak", nullptr, 0), 0);
    EXPECT_EQ(section_addvalue(t.get(), "[Hdr]", nullptr, 0), 0);
    // A name containing '#' or ']' is refused on creation, before any entry could be added.
    EXPECT_EQ(section_new("a#b"), nullptr);
    EXPECT_EQ(section_new("a]"), nullptr);
}

TEST(SectionEntries, TokenInsertAndDelete)
{
    Section t = make("T");
    ASSERT_EQ(section_loadfrommemory(t.get(), "[T]\n", 4, SECTION_TOKENS), 1);
    // Position 0 appends. A position inside the list inserts before the entry there: with a, b, d
    // in place, "c" at 3 pushes d to 4. A position past the end, such as 99, appends too, and the
    // result tells the real place, 5.
    EXPECT_EQ(section_addvalue(t.get(), "b", nullptr, 0), 1);
    EXPECT_EQ(section_addvalue(t.get(), "d", nullptr, 0), 2);
    EXPECT_EQ(section_addvalue(t.get(), "a", nullptr, 1), 1);
    EXPECT_EQ(section_addvalue(t.get(), "c", nullptr, 3), 3);
    EXPECT_EQ(section_addvalue(t.get(), "e", nullptr, 99), 5);
    EXPECT_EQ(section_addvalue(t.get(), nullptr, nullptr, 0), 0); // needs SECTION_EMPTY_LINES
    EXPECT_EQ(keysOf(t.get(), 5), expected({ "a", "b", "c", "d", "e" }));

    EXPECT_EQ(section_delatpos(t.get(), 2), 1);
    // After b is gone four entries are left, so position 5 does not exist.
    EXPECT_EQ(section_delatpos(t.get(), 5), 0);
    EXPECT_EQ(section_delvalue(t.get(), "c"), 1);
    // The result 2 means that nothing was found, here because the line before has already removed
    // the only c.
    EXPECT_EQ(section_delvalue(t.get(), "C"), 2);
    EXPECT_EQ(keysOf(t.get(), 3), expected({ "a", "d", "e" }));
    int position = 0;
    EXPECT_NE(section_find_token(t.get(), "e", &position), nullptr);
    EXPECT_EQ(position, 3);

    Section m = fromMemory("[T]\nhost-a\nhost-b\nnet-c\nhost-d\n", "T", SECTION_TOKENS);
    // The last argument picks the extent: 1 removes the first match, 2 removes all matches, and
    // another value is refused with 0.
    EXPECT_EQ(section_delvalue_ifmatch(m.get(), "host", 1), 1);
    EXPECT_EQ(keysOf(m.get(), 3), expected({ "host-b", "net-c", "host-d" }));
    EXPECT_EQ(section_delvalue_ifmatch(m.get(), "host", 2), 1);
    EXPECT_EQ(keysOf(m.get(), 1), expected({ "net-c" }));
    EXPECT_EQ(section_delvalue_ifmatch(m.get(), "host", 2), 2);
    EXPECT_EQ(section_delvalue_ifmatch(m.get(), "host", 1), 2); // none: not reported as removed
    EXPECT_EQ(section_delvalue_ifmatch(m.get(), "host", 3), 0);
    EXPECT_EQ(section_delvalue_wildcardfit(m.get(), "NET-*", 1, 1), 1);
    EXPECT_EQ(keysOf(m.get(), 0), expected({}));

    Section kv = fromMemory("[S]\na=1\nb=2\nc=2\n", "S", 0);
    // Deleting by partial match is refused for a section of keys and values, even though "a" is a
    // key in it.
    EXPECT_EQ(section_delvalue_ifmatch(kv.get(), "a", 1), 0);
    // With a value given, the key and the value must both fit, so b=2 survives the attempt with
    // "3". A null value in the call further down removes the key whatever it holds.
    EXPECT_EQ(section_deltoken(kv.get(), "B", "3"), 2);
    EXPECT_EQ(section_deltoken(kv.get(), "B", "2"), 1);
    EXPECT_EQ(section_delvalue(kv.get(), "2"), 1);
    EXPECT_EQ(section_deltoken(kv.get(), "a", nullptr), 1);
    EXPECT_EQ(section_deltoken(kv.get(), nullptr, nullptr), 0);
    EXPECT_EQ(keysOf(kv.get(), 0), expected({}));
    EXPECT_EQ(section_addstr(kv.get(), "z", "1", nullptr), 1); // the emptied list takes new entries
}

TEST(SectionEntries, IndexedKeys)
{
    // The bare key counts as index 0, so Ip, Ip1 and Ip2 are 0, 1 and 2. Name2 is left out on
    // purpose: counting stops at the first gap, which makes 1 the highest index of Name although
    // Name3 exists.
    Section s = fromMemory("[S]\nIp=a\nIp1=b\nIp2=c\nMask=x\nMask1=y\nMask2=z\nName=n\nName1=n1\nName3=n3\n", "S", 0);
    EXPECT_EQ(section_vartoken_get_maxindex(s.get(), "Name"), 1);
    EXPECT_EQ(section_vartoken_get_maxindex(s.get(), "Ip"), 2);
    EXPECT_EQ(section_vartoken_get_maxindex(s.get(), "Gw"), -1);
    EXPECT_EQ(section_vartoken_get_index(s.get(), "ip", "C"), 2);
    EXPECT_EQ(section_vartoken_get_index(s.get(), "ip", "a"), 0);
    EXPECT_EQ(section_vartoken_get_index(s.get(), "ip", "none"), -1);
    EXPECT_EQ(section_vartoken_get_index(s.get(), "Ma", "x"), -1); // "sk" follows the prefix

    // The null ends the list of bases. Keys that belong together, such as an address and its mask,
    // are passed in one call so that their indexes stay in step.
    const char* bases[] = { "Ip", "Mask", nullptr };
    // Removing index 1 closes the gap by moving values down: Ip1 takes c from Ip2 and Mask1 takes
    // z from Mask2, and then the highest keys go. Name is not in the list and keeps its entries.
    EXPECT_EQ(section_vartoken_del_index(s.get(), bases, 1), 1);
    EXPECT_EQ(keysOf(s.get(), 7), expected({ "Ip", "Ip1", "Mask", "Mask1", "Name", "Name1", "Name3" }));
    EXPECT_STREQ(section_getstr(s.get(), "ip1", nullptr, nullptr), "c");
    EXPECT_STREQ(section_getstr(s.get(), "mask1", nullptr, nullptr), "z");
    EXPECT_EQ(section_find_token(s.get(), "Ip2", nullptr), nullptr);

    // Index 0 works the same way: the bare Ip takes over the value c from Ip1.
    EXPECT_EQ(section_vartoken_del_index(s.get(), bases, 0), 1);
    EXPECT_STREQ(section_getstr(s.get(), "ip", nullptr, nullptr), "c");
    EXPECT_EQ(section_vartoken_del_index(s.get(), bases, -1), 0);

    // Token sections have no indexed keys, so the answer is -1 even though the token has the same
    // text as the base.
    Section t = fromMemory("[T]\nIp\n", "T", SECTION_TOKENS);
    EXPECT_EQ(section_vartoken_get_index(t.get(), "Ip", ""), -1);
}

TEST(SectionEntries, HashFollowsContent)
{
    Section s = fromMemory("[S]\nk=v # c\n", "S", 0);
    confhash_t plain, withComments, expected;
    ASSERT_EQ(section_gethash(s.get(), &plain, 0), 1);
    ASSERT_EQ(section_gethash(s.get(), &withComments, 1), 1);
    confhash_init(&expected);
    // The hash without comments takes in the key and then the value, with no '=' between them.
    confhash_update(&expected, "kv", 2);
    EXPECT_EQ(confhash_cmp(&plain, &expected), 0);
    confhash_update(&expected, "kvc", 3);
    EXPECT_EQ(confhash_cmp(&withComments, &expected), 0);

    // The comment stays "c", so the difference in the hash can only come from the value.
    section_addstr(s.get(), "k", "w", "c");
    confhash_t changed;
    section_gethash(s.get(), &changed, 0);
    EXPECT_NE(confhash_cmp(&changed, &plain), 0);

    Section t = fromMemory("[T]\nab\nc\n", "T", SECTION_TOKENS);
    section_gethash(t.get(), &changed, 0);
    confhash_init(&expected);
    // Tokens go into the hash one after another without a separator: "ab" and "c" give the same
    // input as "abc".
    confhash_update(&expected, "abc", 3);
    EXPECT_EQ(confhash_cmp(&changed, &expected), 0);
}

TEST(SectionEntries, LoadAllIntoAnArray)
{
    // Four headers but three names, because [a] continues [A]. The empty section [C] counts as
    // well.
    const std::string text = "[A] # first\na=1\n[B]\nb=1\n[a]\nc=1\n[C]\n";
    section_t* small[2] = { nullptr, nullptr };
    // n goes in as the room in the array and comes out as the number of sections. When the room is
    // too small the call returns 0, reports the 3 that are needed and leaves the array untouched.
    int n = 2;
    EXPECT_EQ(section_loadallfrommemory(small, &n, text.data(), text.size(), 0), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(small[0], nullptr);
    EXPECT_EQ(small[1], nullptr);

    section_t* all[4] = {};
    n = 4;
    ASSERT_EQ(section_loadallfrommemory(all, &n, text.data(), text.size(), 0), 1);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(keysOf(all[0], 2), expected({ "a", "c" }));
    EXPECT_EQ(keysOf(all[1], 1), expected({ "b" }));
    EXPECT_EQ(keysOf(all[2], 0), expected({}));
    // Frees the sections and sets the slots to null, so no pointer to freed memory stays in the
    // array.
    section_freeall(all, n);
    EXPECT_EQ(all[0], nullptr);
}

TEST_F(SectionFileTest, ChangedSectionWrittenBackLeavesEveryOtherByte)
{
    const std::string head = "; leading remark without header\n"
                             "\n"
                             "[General]   # main settings\n"
                             "  name   =   fw1    # the appliance\n"
                             "\n"
                             "   \t\n";
    // Only this part is rewritten. The comment line between two entries is not part of any entry
    // and is lost, and "mask = " loses its blanks. The empty line and the comment after the last
    // entry stay, since they stand between this section and the next header.
    const std::string middle = "[Net]\n"
                               "ip=10.0.0.1\n"
                               "# a comment line\n"
                               "mask = 255.0.0.0\n"
                               "\n"
                               "# about the next section\n";
    // Holds things that a rewrite from parsed entries would change: text after a header, a tab
    // before a comment, a line ending in CR LF, two empty lines, and a last line without a line
    // break.
    const std::string tail = "[Other] odd text after the bracket\n"
                             "x=\"a b\"\t#  kept as it is\n"
                             "token line\r\n"
                             "\n"
                             "\n"
                             "[last]\n"
                             "z=1";
    writeFile(path, head + middle + tail);

    section_t* raw = nullptr;
    ASSERT_EQ(section_loadnew(&raw, path.c_str(), "Net", 0), 1);
    // section_loadnew created the section, and from here on the unique_ptr owns it.
    Section s(raw, &section_free);
    ASSERT_GT(section_addstr(s.get(), "ip", "10.0.0.2", nullptr), 0);
    ASSERT_EQ(section_write(s.get(), path.c_str()), 1);
    EXPECT_EQ(readFile(path), head + "[Net]\nip=10.0.0.2\nmask=255.0.0.0\n\n# about the next section\n" + tail);

    // Written again unchanged, the file stays the same.
    ASSERT_EQ(section_write(s.get(), path.c_str()), 1);
    EXPECT_EQ(readFile(path), head + "[Net]\nip=10.0.0.2\nmask=255.0.0.0\n\n# about the next section\n" + tail);

    // A section that stands right before the next header gains no line.
    writeFile(path, "[A]\na=1\n[Net]\nip=1\n[B]\nb=1\n");
    Section tight = make("Net");
    ASSERT_EQ(section_load(tight.get(), path.c_str(), 0), 1);
    ASSERT_GT(section_addstr(tight.get(), "ip", "2", nullptr), 0);
    ASSERT_EQ(section_write(tight.get(), path.c_str()), 1);
    EXPECT_EQ(readFile(path), "[A]\na=1\n[Net]\nip=2\n[B]\nb=1\n");
}

TEST_F(SectionFileTest, WriteMovesToFirstOccurrenceAndQuotes)
{
    // The section occurs twice under names that differ in case. Loading merges both, and writing
    // puts all entries at the first place and removes the second, so more=2 moves above [B].
    writeFile(path, "[A]\na=1\n\n[S]\nold=1\n\n[B]\nb=1\n\n[s]\nmore=2\n\n[C]\nc=1\n");
    Section s = make("S");
    ASSERT_EQ(section_load(s.get(), path.c_str(), 0), 1);
    section_addstr(s.get(), "text", "two words", "note");
    // The value has quotes of its own, so it is written inside a second pair; reading removes only
    // the outer one.
    section_addstr(s.get(), "quoted", "\"already quoted\"", nullptr);
    section_addstr(s.get(), "hash", "a#b", nullptr);
    ASSERT_EQ(section_write(s.get(), path.c_str()), 1);
    EXPECT_EQ(readFile(path),
        "[A]\na=1\n\n[S]\nold=1\nmore=2\ntext=\"two words\"\t# note\nquoted=\"\"already quoted\"\"\n"
        "hash=\"a#b\"\n\n[B]\nb=1\n\n[C]\nc=1\n");

    Section back = make("S");
    ASSERT_EQ(section_load(back.get(), path.c_str(), 0), 1);
    EXPECT_STREQ(section_getstr(back.get(), "text", nullptr, nullptr), "two words");
    EXPECT_STREQ(section_getstr(back.get(), "quoted", nullptr, nullptr), "\"already quoted\"");
    EXPECT_STREQ(section_getstr(back.get(), "hash", nullptr, nullptr), "a#b");
}

TEST_F(SectionFileTest, ValuesAndTokensReadBackAsWritten)
{
    struct Case {
        const char* text;
        const char* comment;
    };
    const Case cases[] = {
        { "\"quoted\"", nullptr },
        { "\"quoted\"", "note" },
        { "x \"#\" y", nullptr },
        { "x \"#\" y", "note" },
        { "x \"y", nullptr },
        { " blank at both ends ", nullptr },
        { "a#b", nullptr },
        { "#\"", nullptr },
        { "back\\", nullptr },
        { "\"", nullptr },
        { "", nullptr },
        { "[k]", nullptr },
    };
    // The same texts go through both kinds of section, because a value follows "k=" while a token
    // starts its line.
    for (uint32_t flags : { 0u, static_cast<unsigned>(SECTION_TOKENS) }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(flags ? "token " : "value ") + "<" + c.text + ">");
            writeFile(path, "");
            Section s = fromMemory("", "S", flags);
            if (flags && c.text[0] == '[')
                continue; // a token may not begin a header
            ASSERT_GT(flags ? section_addvalue(s.get(), c.text, c.comment, 0)
                            : section_addstr(s.get(), "k", c.text, c.comment),
                0);
            ASSERT_EQ(section_write(s.get(), path.c_str()), 1);
            Section back = make("S");
            ASSERT_EQ(section_load(back.get(), path.c_str(), flags), 1) << readFile(path);
            const char* comment = nullptr;
            if (flags) {
                EXPECT_EQ(keysOf(back.get(), 1), expected({ c.text })) << readFile(path);
                section_getstratpos(back.get(), 1, &comment, nullptr);
            } else {
                EXPECT_STREQ(section_getstr2(back.get(), "k", &comment, nullptr), c.text) << readFile(path);
            }
            // EXPECT_STREQ accepts two null pointers as equal, so this also covers the cases
            // without a comment.
            EXPECT_STREQ(comment, c.comment);
        }
    }

    // Keys and tokens that begin with '[' stand after a blank in the file:
    // written again they must not turn into headers.
    for (uint32_t flags : { 0u, static_cast<unsigned>(SECTION_TOKENS), SECTION_TOKENS | SECTION_RAW_TOKENS }) {
        SCOPED_TRACE(flags);
        // The blank before the bracket is what keeps this line from being a header. If the writer
        // dropped it, the next load would find a section named k, which the section_exist check
        // below rules out with 2.
        writeFile(path, "[S]\n [k]\n");
        Section s = make("S");
        ASSERT_EQ(section_load(s.get(), path.c_str(), flags), 1);
        ASSERT_EQ(section_write(s.get(), path.c_str()), 1);
        Section back = make("S");
        ASSERT_EQ(section_load(back.get(), path.c_str(), flags), 1);
        EXPECT_STREQ(section_getstratpos(back.get(), 1, nullptr, nullptr), "[k]") << readFile(path);
        EXPECT_EQ(section_exist("k", path.c_str()), 2) << readFile(path);
    }

    // A value whose quotes leave a '#' outside them, or the comment inside
    // them, in every form is refused.
    Section s = make("S");
    EXPECT_EQ(section_addstr(s.get(), "k", " a\"#", nullptr), 0);
    // The table above accepts the same value without a comment; it is the added note that makes it
    // unwritable.
    EXPECT_EQ(section_addstr(s.get(), "k", "x \"y", "note"), 0);
}

TEST_F(SectionFileTest, AbsentSectionIsAppendedAfterAnEmptyLine)
{
    struct Case {
        std::string before;
        std::string after;
    };
    // The separator depends on how the file ends: one line break after a finished line, two after
    // an unfinished one, none when an empty line is already there. After CR LF the added line
    // break is still a plain LF.
    const Case cases[] = {
        { "[A]\na=1\n", "[A]\na=1\n\n[New]\tnew section\nk=v\n" },
        { "[A]\na=1", "[A]\na=1\n\n[New]\tnew section\nk=v\n" },
        { "[A]\r\na=1\r\n", "[A]\r\na=1\r\n\n[New]\tnew section\nk=v\n" },
        { "[A]\n\n", "[A]\n\n[New]\tnew section\nk=v\n" },
        { "ab", "ab[New]\tnew section\nk=v\n" }, // under three bytes: nothing added
        { "", "[New]\tnew section\nk=v\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        writeFile(path, c.before);
        Section s = make("New");
        EXPECT_EQ(section_load(s.get(), path.c_str(), 0), 2);
        section_addstr(s.get(), "k", "v", nullptr);
        ASSERT_EQ(section_write(s.get(), path.c_str()), 1);
        std::string expected = c.after;
        // The section made here has no header comment, so the 12 characters of "\tnew section",
        // the tab included, are cut from the expected text.
        expected.replace(expected.find("\tnew section"), 12, "");
        EXPECT_EQ(readFile(path), expected);
    }
    std::remove(path.c_str());
    Section s = make("New");
    // 0 stands for a file that cannot be read, unlike the 2 for a file without the section.
    // Writing then creates the file, and a section without entries leaves just its header.
    EXPECT_EQ(section_load(s.get(), path.c_str(), 0), 0);
    EXPECT_EQ(section_write(s.get(), path.c_str()), 1); // a missing file is created
    EXPECT_EQ(readFile(path), "[New]\n");
    Section nameless = make(nullptr);
    EXPECT_EQ(section_write(nameless.get(), path.c_str()), 0);
    EXPECT_EQ(section_write(s.get(), dir.file("no/such/file").c_str()), 0);
}

TEST_F(SectionFileTest, WriteKeepsPermissionsAndTokenEmptyLines)
{
    writeFile(path, "[T] # tokens\none\n\n  two  \n\n[U]\n");
    chmod(path.c_str(), 0640);
    Section t = make("T");
    // With SECTION_EMPTY_LINES the empty lines are entries, so they return at their places. The
    // header and the tokens are written in normal form: a tab before '#', no blanks around "two".
    ASSERT_EQ(section_load(t.get(), path.c_str(), SECTION_TOKENS | SECTION_EMPTY_LINES), 1);
    ASSERT_EQ(section_write(t.get(), path.c_str()), 1);
    EXPECT_EQ(readFile(path), "[T]\t# tokens\none\n\ntwo\n\n[U]\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    Section raw = fromMemory("[R]\na b\n", "R", SECTION_TOKENS | SECTION_RAW_TOKENS);
    // The final 0 leaves the section alive, which matters because raw still owns it. The array is
    // a temporary that lasts until the call has returned. The previous content of the file is
    // replaced as a whole.
    ASSERT_EQ(section_overwrite_all(std::vector<section_t*> { raw.get() }.data(), path.c_str(), 1, 0), 1);
    EXPECT_EQ(readFile(path), "[R]\na b\n");
}

TEST_F(SectionFileTest, OverwriteAllQuickAppendAndClear)
{
    section_t* sections[3] = { section_new("A"), nullptr, section_new("B") };
    section_addstr(sections[0], "a", "1", nullptr);
    section_addstr(sections[2], "b", "2", nullptr);
    // The null slot is skipped and not counted, hence 2. The final 1 passes ownership to the call,
    // which frees the sections and clears their slots.
    EXPECT_EQ(section_overwrite_all(sections, path.c_str(), 3, 1), 2);
    EXPECT_EQ(sections[0], nullptr);
    EXPECT_EQ(sections[2], nullptr);
    EXPECT_EQ(readFile(path), "[A]\na=1\n\n[B]\nb=2\n");
    EXPECT_EQ(section_overwrite_all(sections, path.c_str(), 0, 0), 0);

    Section c = fromMemory("[C]\nc=3\n", "C", 0);
    // Opened with "r+" the stream stands at the start of the file, so it is section_quick_append
    // that moves to the end. The file is closed before the comparison so that buffered output has
    // reached it.
    FILE* f = std::fopen(path.c_str(), "r+");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(section_quick_append(c.get(), f), 1);
    std::fclose(f);
    EXPECT_EQ(readFile(path), "[A]\na=1\n\n[B]\nb=2\n\n[C]\nc=3\n\n");

    // The empty line after the section goes with it, so one empty line is left between [A] and
    // [C].
    EXPECT_EQ(section_clear("b", path.c_str()), 1);
    EXPECT_EQ(readFile(path), "[A]\na=1\n\n[C]\nc=3\n\n");
    EXPECT_EQ(section_clear("b", path.c_str()), 2);
    EXPECT_EQ(section_clear("b", dir.file("missing").c_str()), 0);
    EXPECT_EQ(section_exist("C", path.c_str()), 1);
    EXPECT_EQ(section_exist("B", path.c_str()), 2);
    EXPECT_EQ(section_exist("B", dir.file("missing").c_str()), 0);
}

TEST_F(SectionFileTest, RenameAndNames)
{
    writeFile(path, "[Alpha] # one\na=1\n[beta]\n[alpha]  # again\n[Gamma]\n");
    EXPECT_EQ(section_get_count(nullptr, path.c_str()), 4);
    // The filter matches anywhere in the name and ignores case; that is why "a" further down
    // selects beta and Gamma too. Repeated headers are counted one by one.
    EXPECT_EQ(section_get_count("ALP", path.c_str()), 2);
    EXPECT_EQ(section_get_count(nullptr, dir.file("missing").c_str()), -1);

    char* names[4] = {};
    char* comments[4] = {};
    int n = 4;
    ASSERT_EQ(section_getnames(&n, names, comments, "a", path.c_str()), 1);
    ASSERT_EQ(n, 4);
    EXPECT_STREQ(names[0], "Alpha");
    EXPECT_STREQ(comments[0], "one");
    EXPECT_EQ(comments[1], nullptr);
    EXPECT_STREQ(comments[2], "again");
    // The names and comments are allocated for the caller, who must free them; free accepts the
    // null of a missing comment.
    for (int i = 0; i < n; ++i) {
        std::free(names[i]);
        std::free(comments[i]);
    }
    n = 2;
    EXPECT_EQ(section_getnames(&n, names, nullptr, nullptr, path.c_str()), 0);
    EXPECT_EQ(n, 4);

    char* page[2] = {};
    // The start index counts from 0, so 3 is the fourth header. There is room for two names but
    // only one is left, and the result is the number filled in.
    EXPECT_EQ(section_getnames2(page, nullptr, 2, 3, nullptr, path.c_str()), 1);
    EXPECT_STREQ(page[0], "Gamma");
    std::free(page[0]);
    EXPECT_EQ(section_getnames2(page, nullptr, 0, 0, nullptr, path.c_str()), -1);

    // Here 0 is success. 3 means that the new name is already taken, 2 that the old one was not
    // found, which includes a missing file, and 1 that the new name is not valid. A rename changes
    // every header of that name and keeps the rest of those lines.
    EXPECT_EQ(section_rename("alpha", "BETA", path.c_str()), 3);
    EXPECT_EQ(section_rename("delta", "Epsilon", path.c_str()), 2);
    EXPECT_EQ(section_rename("alpha", "Bad]", path.c_str()), 1);
    EXPECT_EQ(section_rename("ALPHA", "Delta", path.c_str()), 0);
    EXPECT_EQ(readFile(path), "[Delta] # one\na=1\n[beta]\n[Delta]  # again\n[Gamma]\n");
    EXPECT_EQ(section_rename("a", "b", dir.file("missing").c_str()), 2);
}

TEST_F(SectionFileTest, OneShotHelpers)
{
    writeFile(path, "[S]\na=1\nb=2\n\n[T]\nx\n");
    struct Case {
        const char* name;
        const char* key;
        const char* value;
        uint32_t mode;
        int rc;
    };
    // The rows run in order on one file, each starting from what the earlier ones left, so they
    // cannot be reordered freely. A token equal to an existing one except for case, "X" against x,
    // counts as present and gives 4.
    const Case cases[] = {
        { "S", "a", "9", 0, 4 }, // exists, no replace
        { "S", "a", "9", SECTION_ELEM_REPLACE, 2 }, // an earlier entry updated
        { "S", "b", "8", SECTION_ELEM_REPLACE, 1 }, // the last entry updated
        { "S", "c", "7", 0, 1 }, // appended
        { "N", "k", "v", SECTION_ELEM_MUST_EXIST, 8 },
        { "N", "k", "v", 0, 1 },
        { "T", nullptr, "y", 0, 1 },
        { "T", nullptr, "X", 0, 4 },
        { "S", nullptr, nullptr, 0, 5 },
        { "S", "bad key", "v", 0, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << (c.key ? c.key : "null"));
        EXPECT_EQ(section_write_elem(path.c_str(), c.name, c.key, c.value, nullptr, c.mode), c.rc);
    }
    EXPECT_EQ(readFile(path), "[S]\na=9\nb=8\nc=7\n\n[T]\nx\ny\n\n[N]\nk=v\n");
    EXPECT_EQ(section_write_elem_at_pos(path.c_str(), "T", nullptr, "w", "first", 0, 1), 1);
    EXPECT_EQ(section_write_elem(dir.file("missing").c_str(), "S", "a", "1", nullptr, SECTION_ELEM_MUST_EXIST), 8);

    // Removal has its own codes: 3 for an entry removed, 7 for one not found, 5 for missing
    // arguments.
    EXPECT_EQ(section_remove_elem(path.c_str(), "S", "b", nullptr, 0), 3);
    EXPECT_EQ(section_remove_elem(path.c_str(), "S", "b", nullptr, 0), 7);
    EXPECT_EQ(section_remove_elem(path.c_str(), "S", nullptr, nullptr, 0), 5);
    // The result is the position of the entry: a and c are left in S, so d becomes the third.
    // Unlike section_write, this helper does not create a missing file.
    EXPECT_EQ(writestrtosection("S", "d", "4", path.c_str()), 3);
    EXPECT_EQ(writeinttosection("S", "e", -5, path.c_str()), 4);
    EXPECT_EQ(writestrtosection("S", "d", "4", dir.file("missing").c_str()), 0);
    // The value given must match the stored one. a holds 9, so "other" removes nothing and gives
    // 2.
    EXPECT_EQ(removestrfromsection("S", "a", "other", path.c_str()), 2);
    EXPECT_EQ(removestrfromsection("S", "a", "9", path.c_str()), 1);
    EXPECT_EQ(readFile(path), "[S]\nc=7\nd=4\ne=-5\n\n[T]\nw\t# first\nx\ny\n\n[N]\nk=v\n");
}
