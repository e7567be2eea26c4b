#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslationFileInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLocale;
class QObject;
class TTranslatorRepository;

using TNotifyEvent = std::function<void(TTranslatorRepository& sender)>;
// Fired by a translator component when the user asks for help on the form it translates.
using TDisplayHelpEvent = std::function<void(QObject* translator, QObject* form)>;

// Event types that tell windows to reload their translations and to make the
// translator blink (1357 and 1358 when no type could be registered).
extern const int WM_RELOAD_TRANSLATIONS;
extern const int WM_TRANSLATOR_BLINK;

// The texts of the current language: holds the process-wide pair list, loads it
// from the language's translation file through glossa and writes it back when
// the program ends. A program works with one repository at a time.
class TTranslatorRepository {
public:
    // Binds glossa when start-up has not (EGlossaError when it cannot) and names
    // the file of the user's language beside the program.
    TTranslatorRepository();
    // Saves when the ".dbg" file stands beside the program, or when pairs were appended.
    ~TTranslatorRepository();
    TTranslatorRepository(const TTranslatorRepository&) = delete;
    TTranslatorRepository& operator=(const TTranslatorRepository&) = delete;

    // Replaces the pairs by those of the file; false (pairs unchanged) when it yields none.
    // The name becomes the current file name in either case.
    bool LoadFromFile(const TPath& fileName);
    // The file of the current name with another extension ("fra" or ".fra").
    bool LoadLanguage(std::string ext);
    // The file of the user's locale.
    bool LoadUserLanguage();
    // The running program's path with the extension of the user's locale.
    void SetDefaultFileName();
    // The file name whose extension the languages replace, in place of the
    // program's path (its translations kept elsewhere).
    void SetFileName(const TPath& fileName) { fileName_ = fileName; }
    // Writes the pairs to the current file name, or to the same name in the user's
    // data folder when the program's folder cannot be written.
    void Save();
    void SaveToFile(const TPath& fileName, const TTranslationFileInfo& info);
    // The text of a form or component in a context.
    void Translate(const std::string& context, const std::string& text, std::string& result);
    TTranslationHolder* GetTranslations() { return holder_.get(); }
    // The extension of the file name without its leading dots, e.g. "ENG".
    std::string GetCurrentLanguageExt() const;
    // The locale of the current language, for dates and numbers in its forms.
    QLocale GetLocale() const;
    const TPath& FileName() const { return fileName_; }

    bool DebugTranslators = false;
    bool AddNewMessage = true;
    uint8_t Charset = 1;
    bool NoFileException = true;
    bool SaveIfModified = true;
    TDisplayHelpEvent OnDisplayHelp;
    TNotifyEvent OnMessageAdded;
    TNotifyEvent OnMessageLoaded;
    TNotifyEvent OnTranslationSaved;

private:
    TPath fileName_;
    int32_t localeId_;
    bool messagesAdded_ = false;
    std::unique_ptr<TStringList> list_;
    std::unique_ptr<TTranslationHolder> holder_;
};

// The file information of the translation file last loaded.
TTranslationFileInfo& TranslationFileInfo();
