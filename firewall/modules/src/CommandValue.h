#pragma once

// Values put into appliance command lines. Typed or pasted text never adds
// arguments or commands: a line break or NUL is refused everywhere, and a
// double quote or a tab inside a quoted value.

#include "commonlib/FileSystemName.h"

#include <stdexcept>
#include <string>
#include <string_view>

class ECommandValueError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Raises ECommandValueError when value holds CR, LF or NUL.
void CheckCommandValue(std::string_view value);
// The value between double quotes; raises ECommandValueError when it holds
// CR, LF, NUL, a double quote or a tab.
std::string QuoteCommandValue(std::string_view value);
// QuoteCommandValue whose refusal names the field the value is for.
std::string QuoteCommandField(std::string_view field, std::string_view value);
// CheckCommandValue whose refusal names the field; the value itself.
std::string CheckedCommandField(std::string_view field, std::string_view value);
// A bare (unquoted) value: CheckedCommandField that also refuses an empty
// value and one holding a blank, a tab, "=" or a double quote, since each
// would change how the appliance splits the line.
std::string WordCommandField(std::string_view field, std::string_view value);
// A value for a command that takes it bare or between double quotes: bare
// when it is one word without a comma (WordCommandField), quoted otherwise
// (QuoteCommandField, whose refusal names the field).
std::string WordOrQuotedCommandField(std::string_view field, std::string_view value);
// Whether a list item may be empty: where it clears a setting, or refused as
// a missing value.
enum class TEmptyItem : bool { Refused, Allowed };
// A bare value that is also one item of a comma-separated list (the appliance
// splits its lines at commas as well): WordCommandField's rule, that also
// refuses a comma; an empty value passes only when empty is Allowed.
std::string ListItemCommandField(std::string_view field, std::string_view value, TEmptyItem empty);
// Raises ECommandValueError naming the field when value holds one of
// separators: the characters at which the appliance's listing of the value
// splits its lines, so that the value would not read back as it was sent.
void CheckListSeparators(std::string_view field, std::string_view value, std::string_view separators);
// A local file's name, or the part of it that the command or field carries,
// as the appliance's 8-bit text holds it: PathToAnsiField's refusal (a letter
// the page lacks; the message names file, or name when file is empty) raised
// as ECommandValueError before anything is sent, as is a CR, LF or NUL.
std::string PathCommandValue(const TPath& name, const TPath& file = {});
// One argument " <key>=<value>" of a command line, the refusal naming the
// key. A word value may be empty (it clears the setting) but holds no blank,
// tab, "=", double quote, CR, LF or NUL; a quoted value is QuoteCommandValue's.
std::string WordCommandArgument(std::string_view key, std::string_view value);
std::string QuotedCommandArgument(std::string_view key, std::string_view value);
