#pragma once

// The texts typed into the filters of the objects database window, turned
// into the patterns the object containers match ("*" any run, "[...]" a set).

#include "commonlib/StringList.h"

#include <string>
#include <string_view>

// Every letter outside brackets as the set of its two cases ("a" -> "[aA]",
// "é" -> "[éÉ]", the letters of the 8-bit code page); text between "[" and
// "]" and other characters unchanged.
std::string CaseInsensitivePattern(std::string_view pattern);
// A detail filter: trimmed, "*" when empty, "*" appended, every "**" reduced.
std::string DetailPattern(std::string_view typed);
// The name filter: as a detail filter and case-insensitive for every kind but
// users; for users only trimmed, "*" when empty and "**" reduced.
std::string NamePattern(std::string_view typed, bool users);
// The names a group must (or must not) hold: a detail pattern split at
// blanks, every word as typed but the last, which is made case-insensitive;
// empty for "*" alone (and for an empty text).
TStringList GroupNamePatterns(std::string_view typed);
