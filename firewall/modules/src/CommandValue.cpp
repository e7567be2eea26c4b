/*
 * Turns text into pieces of an appliance command line, or throws ECommandValueError before a piece
 * is returned. CheckCommandValue is the base rule; the quoted and the bare forms each add the
 * characters that would break their own syntax. The field variants put the field's name into the
 * refusal, and the argument functions at the end join key and value. Nothing is escaped or
 * altered: a value passes whole or is refused.
 */
#include "firewall/modules/src/CommandValue.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"

namespace {

// The refusals name the character, never the value (it may be a secret), in
// the program's language.
enum TRefusal : int32_t {
    // The values are keys into the program's message table and must stay in step with it.
    kCarriageReturn = 2488,
    kLineFeed = 2489,
    kNul = 2490,
    kQuoteInQuoted = 2491,
    kTabInQuoted = 2492,
    kNoWord = 2493,
    kNoValue = 2494,
    kCommaInItem = 2495,
    kListSplit = 2496,
};

[[noreturn]] void refuse(TRefusal message)
{
    throw ECommandValueError(GlobalTranslationContainer().GetMessage(message));
}

[[noreturn]] void refuseField(TRefusal message, std::string_view field, std::string_view more = {})
{
    const std::string name(field);
    // This message has two placeholders, the field and the separator found; the others have the
    // field alone.
    if (message == kListSplit)
        throw ECommandValueError(GlobalTranslationContainer().GetMessageFmt(message, {name, std::string(more)}));
    throw ECommandValueError(GlobalTranslationContainer().GetMessageFmt(message, {name}));
}

} // namespace

void CheckCommandValue(std::string_view value)
{
    // The first bad character decides the message: "a\nb\r" is refused for its line feed.
    for (char c : value) {
        if (c == '\r')
            refuse(kCarriageReturn);
        if (c == '\n')
            refuse(kLineFeed);
        if (c == '\0')
            refuse(kNul);
    }
}

std::string QuoteCommandValue(std::string_view value)
{
    CheckCommandValue(value);
    if (value.find('"') != std::string_view::npos)
        refuse(kQuoteInQuoted);
    // The appliance's parser splits a line at a tab, quoted or not, and its
    // section files take a tab as the start of a comment.
    if (value.find('\t') != std::string_view::npos)
        refuse(kTabInQuoted);
    return "\"" + std::string(value) + "\"";
}

// Catches the plain refusal and raises it again with the field in front, as in "name: ..."; the
// type stays the same for callers.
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
    // Called only for its refusal; the returned copy is dropped. An empty value passes here, so
    // callers that need one test for it themselves.
    CheckedCommandField(field, value);
    if (value.find_first_of(" \t=\"") != std::string_view::npos)
        refuseField(kNoWord, field);
}

} // namespace

std::string WordCommandField(std::string_view field, std::string_view value)
{
    if (value.empty())
        refuseField(kNoValue, field);
    checkWord(field, value);
    return std::string(value);
}

std::string WordOrQuotedCommandField(std::string_view field, std::string_view value)
{
    // "web,mail" and "a b" come out quoted, "web" bare. A tab or double quote also takes the
    // quoted way and is refused there; an empty value goes on to WordCommandField and is refused
    // as missing.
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
        refuseField(kCommaInItem, field);
    return std::string(value);
}

void CheckListSeparators(std::string_view field, std::string_view value, std::string_view separators)
{
    // Finds the earliest separator in the value, not in the set: "a;b|c" with separators "|;"
    // reports ";".
    const size_t at = value.find_first_of(separators);
    if (at != std::string_view::npos)
        refuseField(kListSplit, field, value.substr(at, 1));
}

std::string PathCommandValue(const TPath& name, const TPath& file)
{
    CheckCommandValue(name.Bytes());
    try {
        // Only the text of the refusal is kept; the type changes so that callers handle one
        // exception for all bad values.
        return PathToAnsiField(name, TAnsiPeer::Appliance, file);
    } catch (const std::invalid_argument& refused) {
        throw ECommandValueError(refused.what());
    }
}

std::string WordCommandArgument(std::string_view key, std::string_view value)
{
    checkWord(key, value);
    // The leading blank lets arguments be appended one after another: "name" and "web" give "
    // name=web", an empty value gives " name=".
    return " " + std::string(key) + "=" + std::string(value);
}

std::string QuotedCommandArgument(std::string_view key, std::string_view value)
{
    return " " + std::string(key) + "=" + QuoteCommandField(key, value);
}
