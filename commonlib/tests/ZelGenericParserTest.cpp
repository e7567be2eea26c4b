/*
 * Drives the rule-line parser through tokens, addresses, named values, number pairs, saved
 * positions and errors. The parser is itself a list of strings: a test fills in the lines, then
 * calls Reset, which already reads the first token. From there the Accept, Expect and Read calls
 * look at the current token and move past it when it fits. Reading stops at the end of each line
 * until NextLine is called.
 */
#include "commonlib/ZelGenericParser.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

using K = TZelTokenKind;

// The cast makes the assignment that of the base list, so only the lines are replaced. The reading
// position stays where it was, and Reset has to follow.
void SetLines(TZelGenericParser& p, std::initializer_list<std::string> lines)
{
    static_cast<TStringList&>(p) = TStringList(lines);
}

struct Token {
    K kind;
    std::string text;   // word text, or the number in decimal
};

std::vector<Token> Tokenise(const std::string& line)
{
    TZelGenericParser p;
    SetLines(p, {line});
    p.Reset();
    std::vector<Token> tokens;
    // An unknown character does not move the reader, so without this limit such a line would loop
    // for ever.
    for (int guard = 0; guard < 100; ++guard) {
        std::string text;
        if (p.TokenKind() == K::Word)
            text = p.Word();
        else if (p.TokenKind() == K::Number)
            text = std::to_string(p.Number());
        tokens.push_back({p.TokenKind(), text});
        if (p.TokenKind() == K::EndOfLine)
            break;
        p.NextToken();
    }
    return tokens;
}

TEST(ZelGenericParser, TokenisesRuleLines)
{
    struct Case {
        std::string line;
        std::vector<Token> tokens;
    };
    // A word starts with a letter and may go on with digits, dots, dashes and parentheses, as in
    // "eth0.1-a(2)"; standing alone, a dash or dot is a token of its own. A blank splits "!=" into
    // Not and Equal.
    const Case cases[] = {
        {"rate 10,20,30",
         {{K::Word, "rate"}, {K::Number, "10"}, {K::Comma, ""}, {K::Number, "20"}, {K::Comma, ""},
          {K::Number, "30"}, {K::EndOfLine, ""}}},
        {"eth0.1-a(2)", {{K::Word, "eth0.1-a(2)"}, {K::EndOfLine, ""}}},
        {"a!=b", {{K::Word, "a"}, {K::NotEqual, ""}, {K::Word, "b"}, {K::EndOfLine, ""}}},
        {"! =", {{K::Not, ""}, {K::Equal, ""}, {K::EndOfLine, ""}}},
        {"\t@ < > / ; : - .", {{K::At, ""}, {K::Less, ""}, {K::Greater, ""}, {K::Slash, ""}, {K::Semicolon, ""},
                               {K::Colon, ""}, {K::Minus, ""}, {K::Dot, ""}, {K::EndOfLine, ""}}},
        {"", {{K::EndOfLine, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<Token> got = Tokenise(c.line);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(got.size(), c.tokens.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.tokens[i].kind) << "token " << i;
            EXPECT_EQ(got[i].text, c.tokens[i].text) << "token " << i;
        }
    }
}

TEST(ZelGenericParser, UnknownCharacterIsLeftForReadString)
{
    TZelGenericParser p;
    SetLines(p, {"comment \"two words\" next"});
    p.Reset();
    // Keywords match whatever their case. Moving on from the word meets the quote, which is no
    // token, so the old kind stays and the quote waits as the current character.
    p.ExpectWord("COMMENT");
    EXPECT_EQ(p.TokenKind(), K::Word);   // the quote changed nothing
    EXPECT_EQ(p.CurrentChar(), '"');
    EXPECT_EQ(p.ReadString(), "two words");
    p.NextToken();
    EXPECT_EQ(p.Word(), "next");
    // With no quote at the current place ReadString gives an empty text and does not throw.
    EXPECT_EQ(p.ReadString(), "");
}

TEST(ZelGenericParser, ReadsAddresses)
{
    struct Case {
        std::string line;
        bool ok;
        std::string address;
    };
    // Each part is a decimal number from 0 to 255, so "010" is ten and not octal eight. Reading
    // ends behind the fourth part and leaves "/24" to the caller.
    const Case cases[] = {
        {"1.2.3.4 port", true, "1.2.3.4"},
        {"010.0.0.255/24", true, "10.0.0.255"},
        {"256.1.1.1", false, ""},
        {"1.2.3", false, ""},
        {"1.2.300.4", false, ""},
        {"1.2.3.4444", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TZelGenericParser p;
        SetLines(p, {c.line});
        p.Reset();
        if (c.ok) {
            EXPECT_EQ(p.ReadIPAddress(), c.address);
            EXPECT_NE(p.TokenKind(), K::Number);
            continue;
        }
        EXPECT_THROW(p.ReadIPAddress(), EZelLexError);
        // A failed address read puts the reader back where it was.
        EXPECT_EQ(p.TokenKind(), K::Number);
        p.NextToken();
        EXPECT_EQ(p.TokenKind(), K::Dot);
    }
}

TEST(ZelGenericParser, NamedValuesAndNumberPairs)
{
    TZelGenericParser p;
    SetLines(p, {"name 12 name web port 80:8080"});
    p.Reset();
    std::string text;
    int32_t value = 0;
    EXPECT_FALSE(p.ReadNamedWord("other", text));
    EXPECT_FALSE(p.ReadNamedWord("name", text));   // a number follows: all put back
    // This succeeds only because the failed ReadNamedWord before it also gave back the name it had
    // already matched.
    EXPECT_TRUE(p.ReadNamedNumber("name", value));
    EXPECT_EQ(value, 12);
    EXPECT_TRUE(p.ReadNamedWord("NAME", text));
    EXPECT_EQ(text, "web");
    p.ExpectWord("port");
    EXPECT_EQ(p.ReadNumberPair(), "80:8080");
    p.NextToken();
    EXPECT_EQ(p.TokenKind(), K::EndOfLine);

    // A pair allows no blank before its colon and needs a number on both sides.
    SetLines(p, {"80 :1", "80:x"});
    p.Reset();
    EXPECT_THROW(p.ReadNumberPair(), EZelLexError);
    p.NextLine();
    EXPECT_THROW(p.ReadNumberPair(), EZelLexError);
}

TEST(ZelGenericParser, ErrorsNameLineAndPosition)
{
    TZelGenericParser p;
    SetLines(p, {"a", "b", "allow x"});
    p.Reset();
    p.NextLine();
    p.NextLine();
    p.ExpectWord("allow");
    try {
        p.Expect(K::Number);
        FAIL() << "no error";
    } catch (const EZelLexError& e) {
        EXPECT_STREQ(e.what(), "Zel Lexical Error at line 2");
        EXPECT_EQ(e.LineIndex(), 2);
        EXPECT_EQ(e.Position(), 8);
    }
    EXPECT_STREQ(EZelLexError(-1).what(), "Zel Lexical Error at line unknown");
    SetLines(p, {"99999999999"});
    // Reset reads the first token, so a number too large to hold throws there already.
    EXPECT_THROW(p.Reset(), EZelLexError);
}

TEST(ZelGenericParser, LinesAndPositions)
{
    TZelGenericParser p;
    p.Reset();
    EXPECT_EQ(p.TokenKind(), K::EndOfLine);
    EXPECT_TRUE(p.Eof());

    SetLines(p, {"x 1", "y"});
    p.Reset();
    EXPECT_TRUE(p.Accept(K::Word));
    p.SavePosition();
    EXPECT_TRUE(p.Accept(K::Number));
    p.RestorePosition();
    // Each saved position can be restored once; a restore without a matching save throws.
    EXPECT_THROW(p.RestorePosition(), std::out_of_range);
    p.NextLine();
    EXPECT_EQ(p.Word(), "y");
    EXPECT_FALSE(p.Eof());
    p.NextLine();
    EXPECT_TRUE(p.Eof());
    // Going on past the end is harmless: the index stays at the number of lines, here 2.
    p.NextLine();
    EXPECT_EQ(p.LineIndex(), 2);
}

TEST(ZelGenericParser, LoadsRuleLinesFromAFile)
{
    TempFolder dir;
    const TPath file = dir.Write("filter", "pass from 10.0.0.1 port 80:81\r\nblock all\r\n");
    TZelGenericParser p;
    p.LoadFromFile(file);
    ASSERT_EQ(p.Count(), 2);
    // No Reset is needed after loading, since the first token is ready. The count of 2 shows that
    // the final line break adds no empty line.
    p.ExpectWord("pass");
    p.ExpectWord("from");
    EXPECT_EQ(p.ReadIPAddress(), "10.0.0.1");
    p.ExpectWord("port");
    EXPECT_EQ(p.ReadNumberPair(), "80:81");
    p.NextLine();
    p.ExpectWord("block");
    EXPECT_THROW(p.LoadFromFile(dir.Path("missing")), std::runtime_error);
}

} // namespace
