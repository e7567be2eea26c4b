#pragma once

#include "crosspgui/common/LanguageInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLocale;
class QTranslator;

// The numeric identifier of a locale's language ("1036" for French; empty
// for a language the table does not know), and the code of an identifier
// ("en" for one without a row).
QString languageIdOf(const QLocale& locale);
QString languageCodeForId(const QString& id);
// The same for the user's default language.
QString userLanguageId();
QString userLanguageCode();
// The program-wide current language code: "en" until a language is selected.
QString currentLanguage();

// Finds the translation files "<name>_<code>.qm" of the languages folder and
// installs those of the chosen language, with its locale and layout direction.
class TranslationManager
{
public:
    // An empty code chooses the user's default language.
    TranslationManager(const QString& folder, const QString& languageCode);
    ~TranslationManager();

    TranslationManager(const TranslationManager&) = delete;
    TranslationManager& operator=(const TranslationManager&) = delete;

    void scanLanguages();
    // True when at least one file of the language was found.
    bool selectLanguage(const QString& code);
    // The names of the languages found, English (the program's own, which
    // needs no file) always first.
    QStringList languageNames() const;
    QString codeForName(const QString& name) const;
    QString knowledgeBaseLanguage() const;
    // The name of the installed language; English while none is installed.
    QString currentLanguageName() const { return languageName; }
    const QList<LanguageInfo>& availableLanguages() const { return languages; }

    static void applyLayoutDirection(const QString& code);

private:
    void removeTranslators();

    std::vector<std::unique_ptr<QTranslator>> translators;
    QString languageName = QStringLiteral("English");
    QString folder;
    QList<LanguageInfo> languages;
};
