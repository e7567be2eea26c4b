#include "firewall/modules/src/CommandValue.h"

namespace {

// The message names the character, never the value (it may be a secret).
void refuse(std::string_view what)
{
    throw ECommandValueError("A value of an appliance command may not hold " + std::string(what) + ".");
}

} // namespace

void CheckCommandValue(std::string_view value)
{
    for (char c : value) {
        if (c == '\r')
            refuse("a carriage return (CR)");
        if (c == '\n')
            refuse("a line feed (LF)");
        if (c == '\0')
            refuse("a NUL character");
    }
}

std::string QuoteCommandValue(std::string_view value)
{
    CheckCommandValue(value);
    if (value.find('"') != std::string_view::npos)
        refuse("a double quote inside a quoted value");
    // The appliance's parser splits a line at a tab, quoted or not, and its
    // section files take a tab as the start of a comment.
    if (value.find('\t') != std::string_view::npos)
        refuse("a tab inside a quoted value");
    return "\"" + std::string(value) + "\"";
}

std::string QuoteCommandField(std::string_view field, std::string_view value)
{
    try {
        return QuoteCommandValue(value);
    } catch (const ECommandValueError& e) {
        throw ECommandValueError(std::string(field) + ": " + e.what());
    }
}

std::string CheckedCommandField(std::string_view field, std::string_view value)
{
    try {
        CheckCommandValue(value);
    } catch (const ECommandValueError& e) {
        throw ECommandValueError(std::string(field) + ": " + e.what());
    }
    return std::string(value);
}

namespace {

// CheckedCommandField that also refuses what splits a word.
void checkWord(std::string_view field, std::string_view value)
{
    CheckedCommandField(field, value);
    if (value.find_first_of(" \t=\"") != std::string_view::npos)
        throw ECommandValueError(std::string(field) +
                                 ": a single word may not hold a blank, a tab, \"=\" or a double quote.");
}

} // namespace

std::string WordCommandField(std::string_view field, std::string_view value)
{
    if (value.empty())
        throw ECommandValueError(std::string(field) + ": an appliance command needs a value here.");
    checkWord(field, value);
    return std::string(value);
}

std::string WordOrQuotedCommandField(std::string_view field, std::string_view value)
{
    if (value.find_first_of(" \t=\",") != std::string_view::npos)
        return QuoteCommandField(field, value);
    return WordCommandField(field, value);
}

std::string ListItemCommandField(std::string_view field, std::string_view value, TEmptyItem empty)
{
    if (empty == TEmptyItem::Refused)
        WordCommandField(field, value);
    else
        checkWord(field, value);
    if (value.find(',') != std::string_view::npos)
        throw ECommandValueError(std::string(field) + ": an item of a list may not hold a comma.");
    return std::string(value);
}

void CheckListSeparators(std::string_view field, std::string_view value, std::string_view separators)
{
    const size_t at = value.find_first_of(separators);
    if (at != std::string_view::npos)
        throw ECommandValueError(std::string(field) + ": the appliance's list would split this value at \"" +
                                 std::string(1, value[at]) + "\".");
}

std::string WordCommandArgument(std::string_view key, std::string_view value)
{
    checkWord(key, value);
    return " " + std::string(key) + "=" + std::string(value);
}

std::string QuotedCommandArgument(std::string_view key, std::string_view value)
{
    return " " + std::string(key) + "=" + QuoteCommandField(key, value);
}
