#include "firewall/modules/src/rules/ZelSimpleParser.h"

#include <algorithm>
#include <stdexcept>

int CountQuotes(std::string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '"'));
}

void NormalizeIPv4(std::string_view text, std::string& result)
{
    // Mostly no part has a leading zero, and the text stays as it is.
    bool leadingZero = false;
    for (size_t i = 0; i + 1 < text.size() && !leadingZero; ++i)
        leadingZero = text[i] == '0' && (i == 0 || text[i - 1] == '.') && text[i + 1] != '.';
    if (!leadingZero) {
        result.assign(text);
        return;
    }
    result.clear();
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

// The token scanners of the readers below. Each takes the text from the
// current position and answers the length of the longest candidate the token
// reader would grow (every prefix of it may grow, the next character may not)
// and whether that candidate is complete, in one pass over it.

// An optional "-" and decimal digits while the value fits in 32 bits; number
// is the value of the candidate.
TZelSimpleParser::TScan ScanInteger(std::string_view rest, int32_t& number)
{
    const bool negative = rest[0] == '-';
    size_t i = negative ? 1 : 0;
    const uint64_t limit = negative ? 2147483648u : 2147483647u;
    uint64_t value = 0;
    for (; i < rest.size() && IsDigit(rest[i]); ++i) {
        const uint64_t next = value * 10 + static_cast<uint64_t>(rest[i] - '0');
        if (next > limit)
            break;
        value = next;
    }
    number = static_cast<int32_t>(negative ? 0 - value : value);
    const bool digits = i > (negative ? 1u : 0u);
    return { i, digits };
}

// A double quote, text without one, and the closing double quote.
TZelSimpleParser::TScan ScanQuoted(std::string_view rest)
{
    if (rest[0] != '"')
        return { 0, false };
    const size_t close = rest.find('"', 1);
    if (close == std::string_view::npos)
        return { rest.size(), false };
    return { close + 1, true };
}

// Up to four dotted parts of digits, each at most 255; complete with four.
TZelSimpleParser::TScan ScanIPv4(std::string_view rest)
{
    int dots = 0;
    int part = 0;
    size_t partLength = 0;
    size_t i = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '.') {
            if (partLength == 0 || dots == 3)
                break;
            ++dots;
            part = 0;
            partLength = 0;
        } else if (IsDigit(c)) {
            if (part * 10 + (c - '0') > 255)
                break;
            part = part * 10 + (c - '0');
            ++partLength;
        } else {
            break;
        }
    }
    return { i, dots == 3 && partLength > 0 };
}

// A letter followed by letters and digits.
TZelSimpleParser::TScan ScanIdentifier(std::string_view rest)
{
    if (!IsAlpha(rest[0]))
        return { 0, false };
    size_t i = 1;
    while (i < rest.size() && (IsAlpha(rest[i]) || IsDigit(rest[i])))
        ++i;
    return { i, true };
}

} // namespace

TZelSimpleParser::TZelSimpleParser(std::string_view text)
{
    SetText(text);
}

TZelSimpleParser::TZelSimpleParser(std::string&& text) : owned_(std::move(text))
{
    SetText(owned_);
}

void TZelSimpleParser::SetText(std::string_view text)
{
    text_ = text;
    position_ = 1;
    blanksFrom_ = 0;
}

std::string TZelSimpleParser::Rest() const
{
    return Eof() ? std::string() : std::string(text_.substr(static_cast<size_t>(position_ - 1)));
}

template <class Scan>
bool TZelSimpleParser::ReadScanned(const Scan& scan, std::string_view& token)
{
    SaveMark();
    SkipBlanks();
    const int first = position_;
    const TScan found = Eof() ? TScan {} : scan(text_.substr(static_cast<size_t>(position_ - 1)));
    if (found.length == 0 || !found.complete) {
        RestoreMark();
        return false;
    }
    position_ += static_cast<int>(found.length);
    token = text_.substr(static_cast<size_t>(first - 1), found.length);
    if (OnToken)
        OnToken(this, std::string(token), first, position_ - 1);
    return true;
}

bool TZelSimpleParser::ReadToken(const TTokenPredicate& predicate, std::string& token)
{
    std::string_view found;
    if (!ReadScanned(
            [&predicate](std::string_view rest) {
                size_t length = 0;
                while (length < rest.size() && predicate(rest.substr(0, length + 1)).mayGrow)
                    ++length;
                return TScan { length, length > 0 && predicate(rest.substr(0, length)).complete };
            },
            found))
        return false;
    token.assign(found);
    return true;
}

bool TZelSimpleParser::ReadInteger(int32_t& value)
{
    // The value comes with the scan: the digits are not read a second time.
    int32_t number = 0;
    std::string_view token;
    if (!ReadScanned([&number](std::string_view rest) { return ScanInteger(rest, number); }, token))
        return false;
    value = number;
    return true;
}

bool TZelSimpleParser::ReadQuotedString(std::string& text)
{
    std::string_view token;
    if (!ReadQuotedString(token))
        return false;
    text.assign(token);
    return true;
}

bool TZelSimpleParser::ReadQuotedString(std::string_view& text)
{
    std::string_view token;
    if (!ReadScanned(ScanQuoted, token))
        return false;
    text = token.substr(1, token.size() - 2);
    return true;
}

bool TZelSimpleParser::ReadIPAddress(std::string& text)
{
    std::string_view token;
    if (!ReadScanned(ScanIPv4, token))
        return false;
    NormalizeIPv4(token, text);
    return true;
}

bool TZelSimpleParser::ReadIdentifier(std::string& text)
{
    std::string_view token;
    if (!ReadScanned(ScanIdentifier, token))
        return false;
    text.assign(token);
    return true;
}

bool TZelSimpleParser::ReadWord(std::string& text, const TCharSet& stopSet)
{
    std::string_view token;
    if (!ReadWord(token, stopSet))
        return false;
    text.assign(token);
    return true;
}

bool TZelSimpleParser::ReadWord(std::string_view& text, const TCharSet& stopSet)
{
    return ReadScanned(
        [&stopSet](std::string_view rest) {
            size_t i = 0;
            while (i < rest.size() && !TZelSimpleParser::IsBlank(rest[i]) && !stopSet[static_cast<unsigned char>(rest[i])])
                ++i;
            return TScan { i, i > 0 };
        },
        text);
}
