#pragma once

#include <QString>
#include <string>
#include <string_view>

// 8-bit text of the console family is Windows-1252. These two helpers are the
// only crossing between it and QString.

// Every byte becomes one character (the five Windows-1252 leaves unassigned, their own
// control character), but for a path's run between the marks of ShiftedText.h: its letters.
QString AnsiToQString(std::string_view text);
// Characters outside Windows-1252 become "?".
std::string QStringToAnsi(const QString& text);
// The characters of the text that Windows-1252 lacks, each once, in the order
// they first come (a character beyond U+FFFF as its two halves together).
QString AnsiLackedLetters(const QString& text);

// 8-bit text in the user's encoding, for the terminal.
std::string AnsiToLocal(std::string_view text);
