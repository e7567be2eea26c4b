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
