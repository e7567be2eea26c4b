#include "firewall/modules/ObjectsDB/src/ObjectFilterPatterns.h"

#include "commonlib/ZelString.h"

#include <cctype>

namespace {

// Trimmed, "*" when empty, "*" appended when asked, runs of "*" reduced to one.
std::string Normalised(std::string_view typed, bool appendStar)
{
    std::string pattern = Trim(typed);
    if (pattern.empty())
        pattern = "*";
    if (appendStar && pattern.back() != '*')
        pattern += '*';
    std::string reduced;
    for (char c : pattern)
        if (c != '*' || reduced.empty() || reduced.back() != '*')
            reduced += c;
    return reduced;
}

} // namespace

std::string CaseInsensitivePattern(std::string_view pattern)
{
    std::string folded;
    bool inSet = false;
    for (char c : pattern) {
        if (c == '[')
            inSet = true;
        else if (c == ']')
            inSet = false;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && !inSet)
            folded += std::string("[") + char(std::tolower(c)) + char(std::toupper(c)) + "]";
        else
            folded += c;
    }
    return folded;
}

std::string DetailPattern(std::string_view typed)
{
    return Normalised(typed, true);
}

std::string NamePattern(std::string_view typed, bool users)
{
    return users ? Normalised(typed, false) : CaseInsensitivePattern(Normalised(typed, true));
}

TStringList GroupNamePatterns(std::string_view typed)
{
    TStringList names = SplitString(" \t", DetailPattern(typed), false);
    // "*" alone names no member: the list stays empty, so that the untouched
    // "does not contain" filter drops no group.
    if (names.Count() == 1 && names[0] == "*")
        return {};
    if (names.Count() > 0)
        names[names.Count() - 1] = CaseInsensitivePattern(names[names.Count() - 1]);
    return names;
}
