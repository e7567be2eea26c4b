#pragma once

// Helpers of the protocol managers for answer texts: key=value lookups,
// line cutting, the UTF-8 conversion of answers and the result lines filed
// for GetResults.

#include <cstdint>
#include <string>
#include <string_view>

// The value of key in text. The search ignores case: the first " key=", or
// else the first "key=" when it stands at the start or after a character that
// is no letter, digit or "_". A quoted value runs to the next double quote
// (quotes removed); another ends before the first CR, LF, blank or comma.
bool GetKeyValue(std::string_view key, std::string_view text, std::string& value);
// Found and "1", "on" or "true" without regard to case.
bool GetKeyBool(std::string_view key, std::string_view text);
// Found, with the value read as a 64-bit integer (hexadecimal when asked) or
// defaultValue when it does not read.
bool GetKeyInt64(std::string_view key, std::string_view text, bool hexadecimal, int64_t& value, int64_t defaultValue);

// The line at position (from 1) up to and including the next CR LF. With cut
// the line is removed from text, otherwise position moves past it. Without a
// further CR LF the rest is the line and position becomes 0; position 0 gives
// an empty line.
void NextLine(std::string& text, size_t& position, std::string& line, bool cut);

// One line from UTF-8 to the family's 8-bit text; a line that is no valid
// UTF-8 (or converts to nothing) stays as it is.
std::string Utf8LineToAnsi(std::string_view line);
// Every line converted; joined with CR LF after each line, the last one
// dropped when the text was two characters or longer and did not end with a
// line break.
std::string Utf8LinesToAnsi(std::string_view text);

// "Result_=<number> Code_=<Code> Msg_="<Msg>"" for the status line: what
// GetResults hands out.
std::string ResultLineOf(std::string_view statusLine);

