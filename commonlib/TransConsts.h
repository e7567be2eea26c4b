#pragma once

#include <array>
#include <string>
#include <string_view>

// The short texts the shared code uses besides the numbered messages: button
// captions, message box titles, units, day names, command result templates and
// HTTP status texts. Each holds its translation in the current language (empty
// until the first TranslateCommonConsts).

// Translates the first group (units, choosers, day names, labels), then InitTransConstsTexts.
void TranslateCommonConsts();
// Translates the second group (buttons, titles, memory and file texts, result templates,
// the licence agreement, HTTP status texts).
void InitTransConstsTexts();

// The current text of a built-in text, named by its English text; raises std::out_of_range
// for a text that is not one of them.
const std::string& CommonText(std::string_view english);
// The text of an HTTP status code; empty for a code that has none.
const std::string& HttpStatusText(int code);

// Day initials, Monday first; not translated.
extern const std::array<std::string_view, 7> DayInitials;
