/*
 * Checks the functions that turn values into parts of an appliance command, both by what they
 * return and by the ECommandValueError they throw. Quoted values, single words, list items,
 * word-or-quoted fields and file paths each follow their own rule on what is refused. The tables
 * of refusals share one pattern: make the call, record a failure if nothing was thrown, then
 * compare the text of the error. Functions that are given a field name put it at the front of that
 * text.
 */
#include "firewall/modules/src/CommandValue.h"

#include "commonlib/AnsiText.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(CommandValue, QuotesPlainValues)
{
    EXPECT_EQ(QuoteCommandValue("my host"), "\"my host\"");
    EXPECT_EQ(QuoteCommandValue(""), "\"\"");
    // CheckCommandValue accepts text that already holds double quotes, which QuoteCommandValue
    // refuses in the table below.
    EXPECT_NO_THROW(CheckCommandValue("a \"b\" c"));
}

TEST(CommandValue, RefusesWhatWouldAddCommandsOrArguments)
{
    struct Case {
        std::string value;
        // Set where CheckCommandValue must throw as well. Where it is false, the loop makes no
        // statement about that function.
        bool refusedUnquoted;
        const char* reason;
    };
    // The NUL case passes its length of 3, because a std::string made from the literal alone would
    // end at the NUL and hold only "a".
    const Case cases[] = {
        {"a\rb", true, "carriage return"},
        {"a\nQUIT", true, "line feed"},
        {std::string("a\0b", 3), true, "NUL"},
        {"say \"hi\"", false, "double quote"},
        {"a\tb", false, "tab"}, // the appliance's parser splits there, quoted or not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        try {
            QuoteCommandValue(c.value);
            // Reached only when nothing was thrown. ADD_FAILURE records the miss without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "not refused";
        } catch (const ECommandValueError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find(c.value), std::string::npos); // the value is never echoed
        }
        if (c.refusedUnquoted) {
            EXPECT_THROW(CheckCommandValue(c.value), ECommandValueError);
        }
    }
}

} // namespace

namespace {

TEST(CommandValue, WordFieldsTakeOneWordOnly)
{
    EXPECT_EQ(WordCommandField("name", "S1_T1_P1_AUTH"), "S1_T1_P1_AUTH");
    for (const std::string bad : {"", "a b", "a\tb", "a=b", "a\"b", "a\nb"}) {
        SCOPED_TRACE(bad);
        try {
            WordCommandField("name", bad);
            ADD_FAILURE() << "not refused";
        } catch (const ECommandValueError& e) {
            // rfind from position 0 can only match at the very start, so the message has to begin
            // with the field name.
            EXPECT_EQ(std::string(e.what()).rfind("name: ", 0), 0u) << e.what();
        }
    }
}

} // namespace

namespace {

TEST(CommandValue, ListItemsAreWordsWithoutCommas)
{
    EXPECT_EQ(ListItemCommandField("Member", "Global_web-1", TEmptyItem::Refused), "Global_web-1");
    // An empty item passes only with TEmptyItem::Allowed. A comma is refused under both settings,
    // as the rows "a,b" and "," below show.
    EXPECT_EQ(ListItemCommandField("Bridge", "", TEmptyItem::Allowed), "");
    struct Case {
        std::string value;
        TEmptyItem empty;
    };
    // The rows with a bad character mostly pass Allowed, so that the character causes the refusal
    // and not the rule on empty items.
    const Case refused[] = {
        { "", TEmptyItem::Refused },
        { "a,b", TEmptyItem::Allowed },
        { ",", TEmptyItem::Refused },
        { "a b", TEmptyItem::Allowed },
        { "a\tb", TEmptyItem::Allowed },
        { "a=b", TEmptyItem::Allowed },
        { "a\"b", TEmptyItem::Allowed },
        { "a\rb", TEmptyItem::Allowed },
        { "a\nb", TEmptyItem::Allowed },
        { std::string("a\0b", 3), TEmptyItem::Allowed },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.value);
        try {
            ListItemCommandField("Member", c.value, c.empty);
            ADD_FAILURE() << "not refused";
        } catch (const ECommandValueError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Member: ", 0), 0u) << e.what();
        }
    }
}

} // namespace

namespace {

TEST(CommandValue, WordOrQuotedFieldsQuoteWhatIsNoWord)
{
    EXPECT_EQ(WordOrQuotedCommandField("name", "old"), "old");
    EXPECT_EQ(WordOrQuotedCommandField("name", "corp crl"), "\"corp crl\"");
    // Quoting makes a space, an equals sign or a comma acceptable. The values in the loop below
    // are refused even though quotes could be put around them.
    EXPECT_EQ(WordOrQuotedCommandField("name", "a=b,c"), "\"a=b,c\"");
    for (const std::string& bad : {std::string(), std::string("a\tb"), std::string("a\"b"), std::string("a\rb"),
                                  std::string("a\nb"), std::string("a\0b", 3)}) {
        SCOPED_TRACE(bad);
        try {
            WordOrQuotedCommandField("name", bad);
            ADD_FAILURE() << "not refused";
        } catch (const ECommandValueError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("name: ", 0), 0u) << e.what();
        }
    }
}

// A local file's name goes into a command as 8-bit text when the page holds
// it; a letter the page lacks, or a line break, refuses it as a command value.
TEST(CommandValue, FileNamesGoAs8BitTextOrAreRefusedAsCommandValues)
{
    // The accented letter goes in as the two UTF-8 bytes C3 A9 and comes out as the single byte
    // E9.
    EXPECT_EQ(PathCommandValue("/home/Jos\xc3\xa9/scripts/"), "/home/Jos\xe9/scripts/");
    struct Case {
        // name is the text to convert. A file that is not empty takes its place in the message:
        // the second case converts one letter, but its refusal shows the whole path.
        std::string name, file;
        std::string refusal;   // UTF-8: the name whole, as the box shows it
    };
    const Case cases[] = {
        {"/home/\xd0\x94\xd0\xbc/scripts/", "",
         "The name /home/\xd0\x94\xd0\xbc/scripts/ holds letters that the appliance cannot take (Windows-1252 only)."},
        {"\xe7\x8e\x8b", "/srv/\xe7\x8e\x8b.txt",
         "The name /srv/\xe7\x8e\x8b.txt holds letters that the appliance cannot take (Windows-1252 only)."},
        {"/home/ann\nQUIT", "", "A value of an appliance command may not hold a line feed (LF)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            PathCommandValue(c.name, c.file);
            ADD_FAILURE() << "not refused";
        } catch (const ECommandValueError& e) {
            // what() is 8-bit text and the expected refusal is UTF-8, so both are brought to
            // QString before they are compared.
            EXPECT_EQ(AnsiToQString(e.what()), QString::fromStdString(c.refusal));
        }
    }
}

} // namespace
