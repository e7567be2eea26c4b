#pragma once

#include "commonlib/FileSystemName.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TTranslatorRepository;

// The log analyser's translations: the program's one repository (the first
// object the program makes), the language chosen at start, the log
// analyser's own message list and the help page.
class TdmLogdeskTraduction {
public:
    // Makes its repository the application's and loads the language of the
    // command line's "lang" parameter, else that of the suite settings, from
    // the translation files beside the program (or those named after
    // translationFiles with the language's extension).
    explicit TdmLogdeskTraduction(const std::string& translationFiles = std::string());
    ~TdmLogdeskTraduction();
    TdmLogdeskTraduction(const TdmLogdeskTraduction&) = delete;
    TdmLogdeskTraduction& operator=(const TdmLogdeskTraduction&) = delete;

    TTranslatorRepository& TranslatorRepository() { return *repository_; }

    // The translation file of the language extension (empty: the user's
    // language), else the English one; both message lists are refilled. False
    // when no file could be loaded (the lists then hold the English texts).
    bool LoadLanguage(const std::string& ext);
    // The language of the suite setting LanguageISO.
    bool LoadConfiguredLanguage();

    // The help page of the current language ("ENG" when it has none), opened
    // by the desktop; the user is told when it cannot be.
    void ShowHelp() const;
    TPath HelpPagePath() const;

    // The language extension that follows the parameter "lang", empty when none.
    static std::string RequestedLanguage();

    // The current text of a message of the log analyser's list, named by its
    // English text; std::out_of_range for a text that is not one of them.
    static const std::string& Message(std::string_view english);
    static const std::vector<std::string_view>& EnglishTexts();

private:
    std::unique_ptr<TTranslatorRepository> repository_;
};
