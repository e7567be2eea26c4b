#include "firewall/modules/src/rules/ZelSimpleParser.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <stdexcept>

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool SameChar(char a, char b, bool caseSensitive)
{
    if (caseSensitive)
        return a == b;
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

int CountQuotes(std::string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '"'));
}

std::string NormalizeIPv4(std::string_view text)
{
    std::string result;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view part
            = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        size_t first = part.find_first_not_of('0');
        result += first == std::string_view::npos ? (part.empty() ? "" : "0") : std::string(part.substr(first));
        if (dot == std::string_view::npos)
            break;
        result += '.';
        start = dot + 1;
    }
    return result;
}

int32_t TIntegerStack::Pop()
{
    if (items_.empty())
        throw std::out_of_range("TIntegerStack: no saved position");
    int32_t value = items_.back();
    items_.pop_back();
    return value;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

TZelSimpleParser::TTokenCheck IntegerCheck(std::string_view candidate)
{
    if (candidate == "-")
        return { true, false };
    std::string_view digits = candidate.substr(candidate[0] == '-' ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return { false, false };
    int32_t value = 0;
    bool fits = TryStrToInt(candidate, value);
    return { fits, fits };
}

TZelSimpleParser::TTokenCheck QuotedCheck(std::string_view candidate)
{
    switch (CountQuotes(candidate)) {
    case 1:
        return { candidate.front() == '"', false };
    case 2: {
        bool closed = candidate.front() == '"' && candidate.back() == '"';
        return { closed, closed };
    }
    default:
        return { false, false };
    }
}

TZelSimpleParser::TTokenCheck IPv4Check(std::string_view candidate)
{
    int dots = 0;
    int part = 0;
    size_t partLength = 0;
    for (char c : candidate) {
        if (c == '.') {
            if (partLength == 0 || ++dots > 3)
                return { false, false };
            part = 0;
            partLength = 0;
        } else if (IsDigit(c)) {
            part = part * 10 + (c - '0');
            ++partLength;
            if (part > 255)
                return { false, false };
        } else {
            return { false, false };
        }
    }
    return { true, dots == 3 && partLength > 0 };
}

TZelSimpleParser::TTokenCheck IdentifierCheck(std::string_view candidate)
{
    bool ok = IsAlpha(candidate[0])
        && std::all_of(candidate.begin() + 1, candidate.end(), [](char c) { return IsAlpha(c) || IsDigit(c); });
    return { ok, ok };
}

} // namespace

TZelSimpleParser::TZelSimpleParser(std::string_view text)
{
    SetText(text);
}

void TZelSimpleParser::SetText(std::string_view text)
{
    text_ = std::string(text);
    position_ = 1;
}

void TZelSimpleParser::SkipBlanks()
{
    while (!Eof() && IsBlank(CharAt(position_)))
        ++position_;
}

std::string TZelSimpleParser::Rest() const
{
    return Eof() ? std::string() : text_.substr(static_cast<size_t>(position_ - 1));
}

bool TZelSimpleParser::AcceptKeyword(std::string_view keyword, bool caseSensitive)
{
    SaveMark();
    SkipBlanks();
    for (char k : keyword) {
        if (Eof() || !SameChar(CharAt(position_), k, caseSensitive)) {
            RestoreMark();
            return false;
        }
        ++position_;
    }
    return true;
}

bool TZelSimpleParser::AcceptChar(char c, bool caseSensitive)
{
    SaveMark();
    SkipBlanks();
    if (!Eof() && SameChar(CharAt(position_), c, caseSensitive)) {
        ++position_;
        return true;
    }
    RestoreMark();
    return false;
}

bool TZelSimpleParser::ReadToken(const TTokenPredicate& predicate, std::string& token)
{
    SaveMark();
    SkipBlanks();
    std::string candidate;
    int first = position_;
    while (!Eof()) {
        candidate += CharAt(position_);
        if (!predicate(candidate).mayGrow) {
            candidate.pop_back();
            break;
        }
        ++position_;
    }
    if (candidate.empty() || !predicate(candidate).complete) {
        RestoreMark();
        return false;
    }
    token = candidate;
    if (OnToken)
        OnToken(this, token, first, position_ - 1);
    return true;
}

bool TZelSimpleParser::ReadInteger(int32_t& value)
{
    std::string token;
    if (!ReadToken(IntegerCheck, token))
        return false;
    return TryStrToInt(token, value);
}

bool TZelSimpleParser::ReadQuotedString(std::string& text)
{
    std::string token;
    if (!ReadToken(QuotedCheck, token))
        return false;
    text = token.substr(1, token.size() - 2);
    return true;
}

bool TZelSimpleParser::ReadIPAddress(std::string& text)
{
    std::string token;
    if (!ReadToken(IPv4Check, token))
        return false;
    text = NormalizeIPv4(token);
    return true;
}

bool TZelSimpleParser::ReadIdentifier(std::string& text)
{
    return ReadToken(IdentifierCheck, text);
}

bool TZelSimpleParser::ReadWord(std::string& text, const TCharSet& stopSet)
{
    return ReadToken(
        [&stopSet](std::string_view candidate) {
            bool ok = std::none_of(candidate.begin(), candidate.end(),
                [&stopSet](char c) { return IsBlank(c) || stopSet.test(static_cast<unsigned char>(c)); });
            return TTokenCheck { ok, ok };
        },
        text);
}
