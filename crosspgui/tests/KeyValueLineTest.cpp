/*
 * Checks how key=value text is read, one key at a time, by readers built from a text and, where
 * given, a separator. Lookups pass a fallback, so the cases can tell an absent key from one that
 * is present but empty. The first test covers plain strings, the next two cover conversion to
 * numbers, dates and flags, and the last splits a multi-line text into a list of readers. Tables
 * of cases run in loops, where SCOPED_TRACE names the failing row.
 */
#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/common/KeyValueLineList.h"

#include <gtest/gtest.h>

// Keys match only at the start of a token: neither inside another key nor
// inside a quoted value, whatever the separator.
TEST(KeyValueLine, FindsValuesByKeyAtTokenStarts)
{
    struct Case {
        const char* line;
        const char* separator;
        const char* key;
        const char* expected;
    };
    // Key case is ignored (ID finds id=7), and the first of two equal keys wins. An empty value
    // gives "", while only an absent key gives the fallback. A quote left open runs to the end of
    // the text. With a comma as separator, blanks belong to the value, so name=a b,c=1 gives "a
    // b".
    const Case cases[] = {
        {"name=a state=1", " ", "name", "a"},
        {"name=a state=1", " ", "state", "1"},
        {"srcid=5 id=7", " ", "id", "7"},
        {"srcid=5 id=7", " ", "ID", "7"},
        {"name=\"two words\" x=1", " ", "name", "two words"},
        {"name=\"two words\" x=1", " ", "x", "1"},
        {"name=two words", " ", "name", "two"},
        {"name= x=1", " ", "name", ""},
        {"name= x=1", " ", "x", "1"},
        {"x=1 name=", " ", "name", ""},
        {"name=\"open quote", " ", "name", "open quote"},
        {"comment=\"see id=3\" id=4", " ", "id", "4"},
        {"msg=\"rule src=6.6.6.6 hit\" dst=1.2.3.4", " ", "src", "<default>"},
        {"msg=\"rule src=6.6.6.6 hit\" src=10.0.0.1", " ", "src", "10.0.0.1"},
        {"name=first name=second", " ", "name", "first"},
        {"101 code=00000000 msg=\"Begin\"", " ", "msg", "Begin"},
        {"x=1  y=2", " ", "y", "2"},
        {"x=1", " ", "missing", "<default>"},
        {"format=base64,crc=1a2b", ",", "format", "base64"},
        {"format=base64,crc=1a2b", ",", "crc", "1a2b"},
        {"name=\"a,crc=0\",crc=ff", ",", "crc", "ff"},
        {"name=a b,c=1", ",", "name", "a b"},
        {"xcrc=1,crc=", ",", "crc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " / " + c.separator + " / " + c.key);
        EXPECT_EQ(KeyValueLine(c.line, c.separator).getString(c.key, "<default>"), QString::fromUtf8(c.expected));
    }
}

TEST(KeyValueLine, TypedValues)
{
    // The value of big is 2^64 - 1, which fits no signed 64-bit type, so getULongLong must parse
    // it as unsigned.
    KeyValueLine line("n=42 bad=12abc empty= big=18446744073709551615 d=2.5 when=2024-02-29T13:14:15 "
                      "blank=\"2024-02-29 13:14:15\" no=soon");
    EXPECT_EQ(line.getInt("n", 0), 42);
    // A number must fill the whole value: 12abc gives the fallback, not 12.
    EXPECT_EQ(line.getInt("bad", -1), -1);
    // Unlike getString, the numeric getters use the fallback for an empty value too.
    EXPECT_EQ(line.getInt("empty", -1), -1);
    EXPECT_EQ(line.getLong("missing", 9), 9);
    EXPECT_EQ(line.getULongLong("big", 0), 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(line.getDouble("d", 0), 2.5);
    EXPECT_DOUBLE_EQ(line.getDouble("bad", 1.5), 1.5);
    const QDateTime expected(QDate(2024, 2, 29), QTime(13, 14, 15));
    EXPECT_EQ(line.getDateTime("when"), expected);
    EXPECT_EQ(line.getDateTime("blank"), expected);
    EXPECT_FALSE(line.getDateTime("no").isValid());
    EXPECT_FALSE(line.getDateTime("empty").isValid());

    // New text replaces the old one entirely; a value remembered from before would still give 42.
    line.setText("n=7");
    EXPECT_EQ(line.getInt("n", 0), 7);
}

TEST(KeyValueLine, BooleanWords)
{
    struct Case {
        const char* value;
        bool expected;
    };
    // The word "true" counts as false, so a caller can't rely on it to set a flag.
    const Case cases[] = {{"yes", true}, {"Yes", true}, {"1", true}, {"ok", true},
                          {"true", false}, {"0", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(KeyValueLine(QStringLiteral("flag=%1").arg(c.value)).getBool("flag"), c.expected);
    }
    EXPECT_FALSE(KeyValueLine("x=1").getBool("flag"));
}

TEST(KeyValueLineList, OneReaderPerNonBlankLine)
{
    KeyValueLineList list;
    // Splitting at \n gives four pieces, two of them blank, so two readers remain. The flag
    // decides whether earlier readers are dropped: false below adds to them (2 + 1 = 3), and true
    // starts again with 1.
    list.parse("id=1 name=a\n\n   \nid=2 name=b\r\n", true);
    // ASSERT ends the test here on a wrong size, before list[1] could reach past the end.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].getString("name"), "a");
    EXPECT_EQ(list[1].getInt("id", 0), 2);
    list.parse("id=3", false);
    EXPECT_EQ(list.size(), 3);
    list.parse("id=4", true);
    EXPECT_EQ(list.size(), 1);
}
