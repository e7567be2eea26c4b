#include "firewall/modules/ObjectsDB/src/ObjectFilterPatterns.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QString>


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

// The lower and the upper case of a letter of the code page, each one byte
// of it ("é" gives "éÉ"); empty for a character that is no letter or has a
// single case there.
std::string BothCases(char c)
{
    const QString text = AnsiToQString(std::string(1, c));
    if (text.size() != 1 || !text[0].isLetter())
        return {};
    const std::string lower = QStringToAnsi(QString(text[0].toLower()));
    const std::string upper = QStringToAnsi(QString(text[0].toUpper()));
    // A case the code page lacks comes back as another character: the letter stands alone.
    if (lower.size() != 1 || upper.size() != 1 || lower == upper || AnsiToQString(lower) != QString(text[0].toLower())
        || AnsiToQString(upper) != QString(text[0].toUpper()))
        return {};
    return lower + upper;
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
        const std::string cases = inSet ? std::string() : BothCases(c);
        folded += cases.empty() ? std::string(1, c) : "[" + cases + "]";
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
