#include "commonlib/ZelGenericParser.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelString.h"

#include <QFile>
#include <limits>

namespace {

std::string LexErrorMessage(int lineIndex)
{
    return "Zel Lexical Error at line " + (lineIndex == -1 ? std::string("unknown") : std::to_string(lineIndex));
}

} // namespace

EZelLexError::EZelLexError(int lineIndex, int position)
    : std::runtime_error(LexErrorMessage(lineIndex)), lineIndex_(lineIndex), position_(position)
{
}

void TZelGenericParser::LoadFromFile(const TPath& fileName)
{
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open file \"" + PathToAnsi(fileName) + "\". " + QStringToAnsi(file.errorString()));
    SetTextStr(file.readAll().toStdString());
    Reset();
}

void TZelGenericParser::Reset()
{
    lineIndex_ = 0;
    StartLine();
}

void TZelGenericParser::StartLine()
{
    line_ = lineIndex_ < Count() ? (*this)[lineIndex_] : std::string();
    position_ = 1;
    NextChar();
    NextToken();
}

void TZelGenericParser::NextLine()
{
    if (Eof())
        return;
    ++lineIndex_;
    if (lineIndex_ < Count())
        StartLine();
    else
        line_.clear();
}

bool TZelGenericParser::Eof() const
{
    return lineIndex_ >= Count();
}

char TZelGenericParser::NextChar()
{
    if (position_ > int(line_.size())) {
        currentChar_ = '\0';
        return currentChar_;
    }
    currentChar_ = line_[position_ - 1];
    ++position_;
    return currentChar_;
}

void TZelGenericParser::SkipBlanks()
{
    while (IsBlank(currentChar_))
        NextChar();
}

bool TZelGenericParser::IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool TZelGenericParser::IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool TZelGenericParser::IsWordChar(char c)
{
    return IsDigit(c) || IsLetter(c) || c == '_';
}

bool TZelGenericParser::IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool TZelGenericParser::ReadNumber()
{
    if (!IsDigit(currentChar_))
        return false;
    int64_t value = 0;
    while (IsDigit(currentChar_)) {
        value = value * 10 + (currentChar_ - '0');
        if (value > std::numeric_limits<int32_t>::max())
            Fail();   // a number that does not fit is no number of a rule line
        NextChar();
    }
    number_ = int32_t(value);
    return true;
}

void TZelGenericParser::NextToken()
{
    SkipBlanks();
    const char c = currentChar_;
    if (c == '\0') {
        tokenKind_ = TZelTokenKind::EndOfLine;
        return;
    }
    if (IsDigit(c)) {
        ReadNumber();
        tokenKind_ = TZelTokenKind::Number;
        return;
    }
    if (IsLetter(c) || c == '(' || c == ')') {
        word_.clear();
        while (IsWordChar(currentChar_) || currentChar_ == '.' || currentChar_ == '-' || currentChar_ == '('
               || currentChar_ == ')') {
            word_ += currentChar_;
            NextChar();
        }
        tokenKind_ = TZelTokenKind::Word;
        return;
    }
    if (c == '!') {
        NextChar();
        tokenKind_ = TZelTokenKind::Not;
        if (currentChar_ == '=') {
            NextChar();
            tokenKind_ = TZelTokenKind::NotEqual;
        }
        return;
    }
    struct Single {
        char c;
        TZelTokenKind kind;
    };
    static const Single singles[] = {
        {',', TZelTokenKind::Comma},     {'@', TZelTokenKind::At},    {'<', TZelTokenKind::Less},
        {'>', TZelTokenKind::Greater},   {'=', TZelTokenKind::Equal}, {'/', TZelTokenKind::Slash},
        {'.', TZelTokenKind::Dot},       {';', TZelTokenKind::Semicolon},
        {':', TZelTokenKind::Colon},     {'-', TZelTokenKind::Minus},
    };
    for (const Single& s : singles) {
        if (s.c == c) {
            NextChar();
            tokenKind_ = s.kind;
            return;
        }
    }
    // Any other character (a quote, "#") is left for ReadString; the token stays.
}

void TZelGenericParser::Fail() const
{
    throw EZelLexError(lineIndex_, position_);
}

void TZelGenericParser::Expect(TZelTokenKind kind)
{
    Require(kind);
    NextToken();
}

TZelTokenKind TZelGenericParser::Require(TZelTokenKind kind)
{
    if (tokenKind_ != kind)
        Fail();
    return kind;
}

bool TZelGenericParser::Accept(TZelTokenKind kind)
{
    if (tokenKind_ != kind)
        return false;
    NextToken();
    return true;
}

void TZelGenericParser::ExpectWord(const std::string& word)
{
    if (!AcceptWord(word))
        Fail();
}

bool TZelGenericParser::AcceptWord(const std::string& word)
{
    if (tokenKind_ != TZelTokenKind::Word || !SameText(word_, word))
        return false;
    NextToken();
    return true;
}

TZelGenericParser::State TZelGenericParser::SaveState() const
{
    return State{position_, currentChar_, tokenKind_, number_, word_};
}

void TZelGenericParser::RestoreState(const State& state)
{
    position_ = state.position;
    currentChar_ = state.currentChar;
    tokenKind_ = state.tokenKind;
    number_ = state.number;
    word_ = state.word;
}

bool TZelGenericParser::AcceptNamed(const std::string& name, TZelTokenKind valueKind)
{
    const State before = SaveState();
    if (!AcceptWord(name))
        return false;
    if (tokenKind_ != valueKind) {
        RestoreState(before);
        return false;
    }
    return true;
}

bool TZelGenericParser::ReadNamedWord(const std::string& name, std::string& text)
{
    if (!AcceptNamed(name, TZelTokenKind::Word))
        return false;
    text = word_;
    NextToken();
    return true;
}

bool TZelGenericParser::ReadNamedNumber(const std::string& name, int32_t& value)
{
    if (!AcceptNamed(name, TZelTokenKind::Number))
        return false;
    value = number_;
    NextToken();
    return true;
}

int TZelGenericParser::ReadByteValue()
{
    if (!ReadNumber() || number_ > 255)
        Fail();
    return number_;
}

std::string TZelGenericParser::ReadIPAddress()
{
    if (tokenKind_ != TZelTokenKind::Number || number_ > 255 || currentChar_ != '.')
        Fail();
    const State before = SaveState();
    try {
        std::string text = std::to_string(number_);
        for (int part = 2; part <= 4; ++part) {
            NextChar();   // the dot
            text += '.';
            text += std::to_string(ReadByteValue());
            if (part < 4 && currentChar_ != '.')
                Fail();
        }
        NextToken();
        return text;
    } catch (const EZelLexError&) {
        RestoreState(before);
        throw;
    }
}

std::string TZelGenericParser::ReadNumberPair()
{
    if (tokenKind_ != TZelTokenKind::Number || number_ < 0 || currentChar_ != ':')
        Fail();
    std::string text = std::to_string(number_) + ":";
    NextChar();
    const int32_t first = number_;
    if (!ReadNumber())
        Fail();
    text += std::to_string(number_);
    number_ = first;   // the token is still the first number
    return text;
}

std::string TZelGenericParser::ReadString()
{
    SkipBlanks();
    std::string text;
    if (currentChar_ == '"') {
        NextChar();
        while (currentChar_ != '\0' && currentChar_ != '"') {
            text += currentChar_;
            NextChar();
        }
        if (currentChar_ == '"')
            NextChar();
        return text;
    }
    while (currentChar_ != '\0' && !IsBlank(currentChar_)) {
        text += currentChar_;
        NextChar();
    }
    return text;
}

void TZelGenericParser::SavePosition()
{
    positions_.emplace_back(position_, currentChar_);
}

void TZelGenericParser::RestorePosition()
{
    if (positions_.empty())
        throw std::out_of_range("List index out of bounds (-1)");
    position_ = positions_.back().first;
    currentChar_ = positions_.back().second;
    positions_.pop_back();
}
