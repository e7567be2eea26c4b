/*
 * Checks the translation list, in which a line "context=text" is followed by its translation, both
 * with line breaks and tabs escaped. Lookups escape the text to form the key, find the pair
 * through an index, and return the translation unescaped and without its marks. A holder must be
 * set and the index rebuilt before lookups can find anything; without a holder, texts come back as
 * they are.
 */
#include "commonlib/TranslationLookup.h"

#include <gtest/gtest.h>

TEST(TranslationLookup, EscapesLineBreaksAndTabs)
{
    struct Case {
        const char* raw;
        const char* escaped;
        const char* back; // what unescaping the escaped form gives
    };
    // CR LF, LF CR and a lone LF share one escape and come back as CR LF, so a round trip may
    // change the text; a lone CR has its own.
    const Case cases[] = {
        {"a\tb", "a\\tb", "a\tb"},
        {"a\r\nb", "a\\nb", "a\r\nb"},
        {"a\n\rb", "a\\nb", "a\r\nb"},
        {"a\nb", "a\\nb", "a\r\nb"},
        {"a\rb", "a\\rb", "a\rb"},
        {"a\r\n\nb\r", "a\\n\\nb\\r", "a\r\n\r\nb\r"},
        {"keeps \\n", "keeps \\n", "keeps \r\n"}, // a backslash is never escaped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(EscapeTranslation("", c.raw), c.escaped);
        std::string marks;
        EXPECT_EQ(UnescapeTranslation(c.escaped, marks), c.back);
        EXPECT_EQ(marks, "");
    }
    EXPECT_EQ(EscapeTranslation("m1", "x"), "#MARKS{m1}SKRAM#x");
}

TEST(TranslationLookup, SplitsTheMarksBlock)
{
    struct Case {
        const char* line;
        const char* marks;
        const char* text;
    };
    // The block counts only at the very start of the line. If it is never closed, both results are
    // empty.
    const Case cases[] = {
        {"#MARKS{done}SKRAM#Oui", "done", "Oui"},
        {"#MARKS{}SKRAM#", "", ""},
        {"#MARKS{open only", "", ""},
        {" #MARKS{x}SKRAM#y", "", " #MARKS{x}SKRAM#y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Stale values show that both results are overwritten, even with nothing to give.
        std::string marks = "stale", text = "stale";
        SplitTranslationMarks(c.line, marks, text);
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(text, c.text);
    }
}

// Sets up a small list with two contexts, one marked translation and a last line without its
// partner. The holder is set before the index is rebuilt, and taken away in TearDown because it is
// a member that ends with each test.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list_.SetTextStr("ctx=Yes\r\nOui\r\n"
                         "ctx=Two\\nlines\r\n#MARKS{checked}SKRAM#Deux\\nlignes\r\n"
                         "other=Yes\r\nJa\r\n"
                         "ctx=Odd\r\n");
        holder_.List = &list_;
        SetCurrentTranslationHolder(&holder_);
        RebuildTranslationIndex();
    }
    void TearDown() override { SetCurrentTranslationHolder(nullptr); }

    std::string Lookup(const std::string& text, const std::string& context, bool& added)
    {
        std::string result;
        LookupTranslation(text, context, true, result, added);
        return result;
    }

    TStringList list_;
    TTranslationHolder holder_;
};

TEST_F(LookupTest, FindsPairsPerContextWithoutTheirMarks)
{
    bool added = true;
    EXPECT_EQ(Lookup("Yes", "ctx", added), "Oui");
    EXPECT_FALSE(added);
    EXPECT_EQ(Lookup("Yes", "other", added), "Ja");
    // The break is escaped to form the key Two\nlines; the marks are dropped from what is found.
    EXPECT_EQ(Lookup("Two\r\nlines", "ctx", added), "Deux\r\nlignes");
    EXPECT_EQ(Lookup("Two\nlines", "ctx", added), "Deux\r\nlignes"); // same key
    EXPECT_FALSE(IsTranslationModified());
}

TEST_F(LookupTest, AppendsAMissingTextOnce)
{
    bool added = false;
    EXPECT_EQ(Lookup("Close\tnow", "ctx", added), "Close\tnow");
    EXPECT_TRUE(added);
    EXPECT_TRUE(IsTranslationModified());
    // A missing text is added as a pair with itself as the translation, both escaped; the second
    // lookup finds that pair.
    EXPECT_EQ(list_[list_.Count() - 2], "ctx=Close\\tnow");
    EXPECT_EQ(list_[list_.Count() - 1], "Close\\tnow");
    const int count = list_.Count();
    EXPECT_EQ(Lookup("Close\tnow", "ctx", added), "Close\tnow");
    EXPECT_FALSE(added);
    EXPECT_EQ(list_.Count(), count);
}

TEST_F(LookupTest, AppendsNeitherTranslationsNorEmptyTexts)
{
    const int count = list_.Count();
    bool added = true;
    // Text already translated may be looked up again, and must not become a new entry in its
    // context.
    EXPECT_EQ(Lookup("Oui", "ctx", added), "Oui"); // already the translation of a pair there
    EXPECT_FALSE(added);
    EXPECT_EQ(Lookup("", "ctx", added), "");
    EXPECT_FALSE(added);
    EXPECT_EQ(list_.Count(), count);
    EXPECT_EQ(Lookup("Oui", "other", added), "Oui"); // another context: a new text
    EXPECT_TRUE(added);
}

TEST_F(LookupTest, AnUnpairedLastLineIsCorrupt)
{
    bool added = false;
    // SetUp gets past the odd line; the lookup that needs its translation throws.
    EXPECT_THROW(Lookup("Odd", "ctx", added), ETranslatorException);
}

TEST(TranslationLookup, WithoutHolderTextsComeBackUnchanged)
{
    SetCurrentTranslationHolder(nullptr);
    std::string result;
    bool added = true;
    LookupTranslation("Yes", "ctx", true, result, added);
    EXPECT_EQ(result, "Yes");
    EXPECT_FALSE(added);
    EXPECT_EQ(TranslateResourceString("Any text"), "Any text");
}
