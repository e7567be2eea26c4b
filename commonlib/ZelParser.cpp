/*
 * Cuts a line of text into entries and reads typed values out of those that have the form
 * name=value. SetTextStr fills the inherited string list; the Read methods then find an entry with
 * IndexOfName and take what follows its first "=". The typed readers build on ReadString, and a
 * text that does not convert gives the caller's default, except in ReadBool, where it counts as
 * false.
 */
#include "commonlib/ZelParser.h"

#include <cmath>

namespace {

std::bitset<256> SetOf(std::string_view characters)
{
    std::bitset<256> set;
    // The cast keeps characters above 127 from turning into negative, and so huge, bit positions.
    for (char c : characters)
        set.set(static_cast<unsigned char>(c));
    return set;
}

// A field of digits only.
bool Digits(const std::string& field, int& value)
{
    // An empty field passes as 0. ReadDateTime hands over at most four digits, so the number
    // cannot overflow.
    value = 0;
    for (char c : field) {
        if (!IsDigitChar(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

TZelParser::TZelParser(std::string_view separators, std::string_view secondSet)
    : separators_(SetOf(separators.empty() ? std::string_view("\r\n") : separators)),
      secondSet_(SetOf(secondSet.empty() ? std::string_view(",/:|") : secondSet))
{
    separators_.set(0);
}

TZelParser::TZelParser() : TZelParser(" \t", "") {}

TZelParser TZelParser::CreateDefault()
{
    return TZelParser();
}

void TZelParser::SetTextStr(std::string_view text)
{
    // Text() keeps the whole input, also what follows a NUL.
    text_ = text;
    Clear();
    size_t end = text.find('\0');
    if (end != std::string_view::npos)
        text = text.substr(0, end);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        while (pos < text.size() && !separators_.test(static_cast<unsigned char>(text[pos]))) {
            // A quoted run is jumped over whole, so its separators stay in the token: with blanks
            // as separators, a="x y" b=1 gives "a=x y" and "b=1". Without a closing quote the
            // token runs to the end of the text.
            if (text[pos] == '"') {
                size_t close = text.find('"', pos + 1);
                pos = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                ++pos;
            }
        }
        std::string token;
        for (char c : text.substr(start, pos - start))
            if (c != '"')
                token += c;
        // Two separators in a row give an empty entry between them, but one at the very end adds
        // none.
        Add(std::move(token));
        if (pos < text.size())
            ++pos; // the one separator that ended the token
    }
}

int TZelParser::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& entry = (*this)[i];
        // An entry without "=" has no name and is passed over.
        size_t eq = entry.find('=');
        if (eq != std::string::npos && SameText(std::string_view(entry).substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string TZelParser::ReadString(std::string_view name, std::string_view defaultValue) const
{
    int index = IndexOfName(name);
    if (index < 0)
        return Trim(defaultValue);
    const std::string& entry = (*this)[index];
    return Trim(std::string_view(entry).substr(entry.find('=') + 1));
}

bool TZelParser::ReadValueList(std::string_view name, TStringList& values) const
{
    values.Clear();
    const int index = IndexOfName(name);
    if (index < 0)
        return false;
    const std::string& entry = (*this)[index];
    std::string text = entry.substr(entry.find('=') + 1);
    // Blank separators stay as they are, since the scan below ends a part at a blank too.
    for (char& c : text)
        if (separators_[static_cast<unsigned char>(c)] && static_cast<unsigned char>(c) > ' ')
            c = ',';
    // Comma text: a part ends at a comma or a blank; blanks around parts are
    // skipped, and two commas enclose an empty part.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    while (i < text.size()) {
        const size_t start = i;
        while (i < text.size() && text[i] != ',' && !blank(text[i]))
            ++i;
        values.Add(text.substr(start, i - start));
        while (i < text.size() && blank(text[i]))
            ++i;
        if (i < text.size() && text[i] == ',') {
            ++i;
            while (i < text.size() && blank(text[i]))
                ++i;
            // A comma at the very end opens one more, empty part: "a,,b," gives "a", "", "b" and
            // "".
            if (i == text.size())
                values.Add({});
        }
    }
    return true;
}

int64_t TZelParser::ReadInt64(std::string_view name, int64_t defaultValue) const
{
    int64_t value;
    return TryStrToInt64(ReadString(name, std::to_string(defaultValue)), value) ? value : defaultValue;
}

int32_t TZelParser::ReadInteger(std::string_view name, int32_t defaultValue) const
{
    int32_t value;
    return TryStrToInt(ReadString(name, std::to_string(defaultValue)), value) ? value : defaultValue;
}

bool TZelParser::ReadBool(std::string_view name, bool defaultValue) const
{
    std::string text = ReadString(name, defaultValue ? "1" : "0");
    return text == "1" || SameText(text, "TRUE") || SameText(text, "ON");
}

TDateTime TZelParser::ReadDateTime(std::string_view pattern, std::string_view name, TDateTime defaultValue) const
{
    if (IndexOfName(name) < 0)
        return defaultValue;
    std::string text = ReadString(name, "");
    if (text.size() != pattern.size())
        return defaultValue;
    std::string day, month, year, hour, minute, second;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Clearing this bit turns lower-case letters into capitals; positions under other pattern
        // characters are skipped.
        switch (pattern[i] & ~0x20) {
        case 'D': day += text[i]; break;
        case 'M': month += text[i]; break;
        case 'Y': year += text[i]; break;
        case 'H': hour += text[i]; break;
        case 'N': minute += text[i]; break;
        case 'S': second += text[i]; break;
        default: break;
        }
    }
    // A field the pattern lacks becomes zeros, and a short one is filled on the left: "7" gives
    // "07".
    auto field = [](std::string& f, size_t width) {
        f = f.substr(0, width);
        f.insert(0, width - f.size(), '0');
    };
    field(day, 2), field(month, 2), field(year, 4), field(hour, 2), field(minute, 2), field(second, 2);
    int d, mo, y, h, mi, s;
    if (!Digits(day, d) || !Digits(month, mo) || !Digits(year, y) || !Digits(hour, h) || !Digits(minute, mi) ||
        !Digits(second, s))
        return defaultValue;
    TDateTime date = 0, time = 0;
    if (!TryEncodeTime(h, mi, s, 0, time))
        return defaultValue;
    // One zero field is enough for the value to count as a time without a date.
    if (day != "00" && month != "00" && year != "0000") {
        if (!TryEncodeDate(y, mo, d, date))
            return defaultValue;
        // Before day 0 the time of day counts away from zero: day -2 at 06:00 is -2.25.
        return date < 0 ? date - time : date + time;
    }
    return time;
}

TDateTime TZelParser::ReadTime(std::string_view pattern, std::string_view name, TDateTime defaultValue) const
{
    TDateTime value = ReadDateTime(pattern, name, defaultValue);
    // A default passes through here as well: 3.5 comes back as 0.5.
    return value - std::trunc(value);
}

bool TZelParser::HasAnyKey(ConstArray keys) const
{
    for (const std::string& entry : *this) {
        if (Trim(entry).empty())
            continue;
        std::string lower = LowerCaseStr(entry);
        // The "=" belongs to the compared text, so the key "port" does not match "portal=1".
        for (std::string_view key : keys)
            if (StartsWithStr(lower, LowerCaseStr(key) + "="))
                return true;
    }
    return false;
}
