#pragma once

#include "commonlib/Format.h"

#include <cstdint>
#include <initializer_list>
#include <string>

// The numbered messages of the console family: the built-in English text of each
// number, translated through the translation repository. The English text, not
// the number, is the lookup key, so numbers that share a text share its translation.
class TGlobalTranslationContainer {
public:
    static constexpr int32_t kLastMessage = 2505;

    // The built-in English text of a number; false when the number has none.
    bool FindText(int32_t number, std::string& text) const;
    // The message in the current language; "Message #<number>" (untranslated,
    // the number read as unsigned) for a number without text.
    std::string GetMessage(int32_t number) const;
    // The message used as format with the arguments; EConvertError when they do not fit.
    std::string GetMessageFmt(int32_t number, std::initializer_list<FormatArg> args) const;
    // Looks every message up once (appending those the translation file lacks); returns kLastMessage.
    int32_t MessageCount() const;
};

// The program's message table.
TGlobalTranslationContainer& GlobalTranslationContainer();

// Translates the shared built-in texts again.
void RefreshCommonTexts();
