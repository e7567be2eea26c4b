#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Kinds of the lexer's tokens; callers pass these values.
enum class TZelTokenKind : uint8_t {
    Comma = 0,
    At = 1,
    Word = 2,
    Number = 3,
    EndOfLine = 5,
    Not = 6,
    Equal = 7,
    NotEqual = 8,
    Less = 9,
    Greater = 10,
    Slash = 12,
    Dot = 13,
    Semicolon = 14,
    Minus = 15,
    Colon = 16,
};

// A lexical error in one line; the message names the line index ("unknown" for -1).
class EZelLexError : public std::runtime_error {
public:
    explicit EZelLexError(int lineIndex, int position = 0);
    int LineIndex() const { return lineIndex_; }
    // 1-based character position in the line when the error was found, 0 when unknown.
    int Position() const { return position_; }

private:
    int lineIndex_;
    int position_;
};

// Line-oriented lexer over a list of 8-bit text lines: words, numbers,
// punctuation, IPv4 addresses, number pairs and quoted strings.
// The lines are the list's own; after changing them call Reset.
class TZelGenericParser : public TStringList {
public:
    TZelGenericParser() = default;

    // Loads the lines of a file, then Reset. Throws std::runtime_error when it cannot be read.
    void LoadFromFile(const TPath& fileName);

    void Reset();
    void NextLine();
    bool Eof() const;
    void NextToken();

    void Expect(TZelTokenKind kind);
    TZelTokenKind Require(TZelTokenKind kind);
    bool Accept(TZelTokenKind kind);
    void ExpectWord(const std::string& word);
    bool AcceptWord(const std::string& word);
    bool ReadNamedWord(const std::string& name, std::string& text);
    bool ReadNamedNumber(const std::string& name, int32_t& value);
    std::string ReadIPAddress();
    std::string ReadNumberPair();
    std::string ReadString();

    void SavePosition();
    // Throws std::out_of_range when no position is saved.
    void RestorePosition();

    char NextChar();
    void SkipBlanks();
    static bool IsLetter(char c);
    static bool IsDigit(char c);
    static bool IsWordChar(char c);
    static bool IsBlank(char c);
    bool ReadNumber();

    int LineIndex() const { return lineIndex_; }
    TZelTokenKind TokenKind() const { return tokenKind_; }
    int32_t Number() const { return number_; }
    const std::string& Word() const { return word_; }
    char CurrentChar() const { return currentChar_; }

private:
    // What a failed look-ahead puts back: the reading position and the token.
    struct State {
        int position;
        char currentChar;
        TZelTokenKind tokenKind;
        int32_t number;
        std::string word;
    };
    State SaveState() const;
    void RestoreState(const State& state);
    void StartLine();
    // Name, then a token of valueKind (left current); otherwise everything is put back.
    bool AcceptNamed(const std::string& name, TZelTokenKind valueKind);
    [[noreturn]] void Fail() const;
    // Reads a number in 0..255 from the digits at the current character.
    int ReadByteValue();

    int lineIndex_ = 0;
    int position_ = 1;
    std::string line_;
    TZelTokenKind tokenKind_ = TZelTokenKind::EndOfLine;
    char currentChar_ = '\0';
    int32_t number_ = 0;
    std::string word_;
    std::vector<std::pair<int, char>> positions_;
};
