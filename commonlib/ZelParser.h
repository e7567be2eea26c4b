#pragma once

#include "commonlib/StringList.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

// Splits one answer line into its tokens, normally key=value pairs, with
// double-quoted runs kept whole and their quotes removed, and reads typed
// values out of them by key (keys compare without regard to case).
class TZelParser : public TStringList {
public:
    // Separators: NUL plus the given characters, or NUL, CR and LF when none
    // are given; the second set defaults to ",/:|" and is kept for callers.
    TZelParser(std::string_view separators, std::string_view secondSet);
    // Separators NUL, TAB and blank; second set ",/:|".
    TZelParser();
    static TZelParser CreateDefault();

    // Splits text into the entries (an empty text leaves none); a NUL ends it.
    void SetTextStr(std::string_view text) override;
    const std::string& Text() const { return text_; }
    const std::bitset<256>& Separators() const { return separators_; }
    const std::bitset<256>& SecondSet() const { return secondSet_; }

    // The value of the first entry "name=...", or the default; trimmed.
    std::string ReadString(std::string_view name, std::string_view defaultValue) const;
    int64_t ReadInt64(std::string_view name, int64_t defaultValue) const;
    // The default when absent, not a number or outside 32 bits.
    int32_t ReadInteger(std::string_view name, int32_t defaultValue) const;
    // True for "1", "TRUE" and "ON" (without case); an absent key gives the default.
    bool ReadBool(std::string_view name, bool defaultValue) const;
    // A date-time at fixed positions: the value must be as long as pattern,
    // whose letters D, M, Y, H, N, S mark where each field's digits stand.
    // Without a date (all its fields zero) the result is the time on day 0.
    // An absent key or a value that does not decode gives the default.
    TDateTime ReadDateTime(std::string_view pattern, std::string_view name, TDateTime defaultValue) const;
    // The fractional part of ReadDateTime.
    TDateTime ReadTime(std::string_view pattern, std::string_view name, TDateTime defaultValue) const;
    // The parts of the value (a quoted value may hold separators): separator
    // characters count as commas, and commas and blanks separate parts.
    // False when the key is absent.
    bool ReadValueList(std::string_view name, TStringList& values) const;
    // True when an entry begins with one of the keys followed by "=".
    bool HasAnyKey(ConstArray keys) const;

private:
    // Index of the first entry named name, -1 when none.
    int IndexOfName(std::string_view name) const;

    std::bitset<256> separators_;
    std::bitset<256> secondSet_;
    std::string text_;
};
