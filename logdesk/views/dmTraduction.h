#pragma once

#include <string>
#include <string_view>
#include <vector>

// The messages the log analyser shares with the log collection code, filled
// from the translations of the program's one repository.
class TdmTradutor {
public:
    // Every shared message from the current translations.
    static void TranslateStrings();
    // Every shared message empty, as before the first translation.
    static void ClearStrings();
    // The current text of a shared message, named by its English text;
    // std::out_of_range for a text that is not one of them.
    static const std::string& Message(std::string_view english);
    static const std::vector<std::string_view>& EnglishTexts();
};
