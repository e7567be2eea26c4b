/*
 * Finds the translation files of a folder, installs those of one language and converts between
 * locales, numeric identifiers and the program's language codes. Construction scans the folder
 * first and then selects, because selectLanguage looks only in the scanned list. A selection flows
 * from code to files to installed translators, then to the default locale and the layout
 * direction. The current code is kept apart from the manager, behind a mutex, so currentLanguage
 * works without a manager.
 */
#include "crosspgui/common/TranslationManager.h"

#include "crosspgui/common/StartupTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QTranslator>

namespace {

// Guards programLanguage; both the setter and currentLanguage take it.
QMutex languageMutex;
QString programLanguage = QStringLiteral("en");

void setCurrentLanguage(const QString& code)
{
    QMutexLocker lock(&languageMutex);
    programLanguage = code;
}

// The desktop's languages as the program's codes.
struct DesktopLanguage
{
    QLocale::Language language;
    const char* code;
};
constexpr DesktopLanguage DesktopLanguages[] = {
    {QLocale::English, "en"},  {QLocale::French, "fr"},  {QLocale::Italian, "it"},
    {QLocale::Portuguese, "pt"}, {QLocale::Spanish, "es"}, {QLocale::German, "de"},
    {QLocale::Japanese, "jp"}, {QLocale::Korean, "kr"},  {QLocale::Chinese, "zh-CN"},
    {QLocale::Polish, "pl"},
};

// The program's codes are not all locale names ("jp", "kr").
QLocale localeOf(const QString& code)
{
    // The table goes first, so "jp" gives the Japanese locale; a code without a row is left to
    // QLocale to interpret as a locale name.
    for (const DesktopLanguage& desktop : DesktopLanguages) {
        if (code == QLatin1String(desktop.code))
            return QLocale(desktop.language);
    }
    return QLocale(code);
}

} // namespace

QString languageIdOf(const QLocale& locale)
{
    for (const DesktopLanguage& desktop : DesktopLanguages) {
        // Goes from language to code to identifier and ignores the territory, so French of Canada
        // and French of France give the same result.
        if (desktop.language == locale.language())
            return QString::fromLatin1(StartupTables::lookup(StartupTables::WindowsLanguageIds, desktop.code));
    }
    return QString();
}

QString languageCodeForId(const QString& id)
{
    // The table has no stored length: a row with an empty code ends it.
    for (const auto* row = StartupTables::WindowsLanguageIds; row->code[0] != '\0'; ++row) {
        if (id == QLatin1String(row->value))
            return QString::fromLatin1(row->code);
    }
    return QStringLiteral("en");
}

QString userLanguageId()
{
    return languageIdOf(QLocale::system());
}

QString userLanguageCode()
{
    // The detour through the identifier gives the fallback: a system language missing from the
    // table has an empty identifier, which becomes "en" when no row matches it.
    return languageCodeForId(userLanguageId());
}

QString currentLanguage()
{
    QMutexLocker lock(&languageMutex);
    // The copy is made while the lock is still held.
    return programLanguage;
}

TranslationManager::TranslationManager(const QString& folder, const QString& languageCode)
    : folder(QDir::toNativeSeparators(folder))
{
    scanLanguages();
    selectLanguage(languageCode);
}

TranslationManager::~TranslationManager()
{
    removeTranslators();
}

void TranslationManager::scanLanguages()
{
    languages.clear();
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // The first group is greedy, so the last underscore separates the code: "app_gui_fr.qm" gives
    // "fr".
    static const QRegularExpression pattern(QStringLiteral("(.*)_(.*)\\.qm"));
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*") + QLatin1String(StartupTables::TranslationFileSuffix)},
                          QDir::Files | QDir::NoSymLinks | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch match = pattern.match(file.fileName());
        const QString code = match.hasMatch() ? match.captured(2) : QString();
        if (code.isEmpty()
            || !StartupTables::lookup(StartupTables::SupportedLanguages, code.toLatin1().constData()))
            continue;
        // A temporary translator, never installed, reads the language's name from the file itself.
        // A file that fails to load or lacks that text is still listed, with an empty name.
        QTranslator translator;
        const QString name = translator.load(file.absoluteFilePath())
                                 ? translator.translate("Translation", "English")
                                 : QString();
        languages.append(LanguageInfo{code, name, file.absoluteFilePath()});
    }
}

void TranslationManager::removeTranslators()
{
    // The application holds plain pointers to the translators, so each one is withdrawn before
    // clear() frees it.
    for (const auto& translator : translators)
        QCoreApplication::removeTranslator(translator.get());
    translators.clear();
}

bool TranslationManager::selectLanguage(const QString& code)
{
    const QString chosen = code.isEmpty() ? userLanguageCode() : code;
    // Set before the files are looked up, so currentLanguage() reports the chosen code even when
    // this method returns false.
    setCurrentLanguage(chosen);
    QStringList files;
    QString name;
    // One language may have several files, and all of them are installed. The last one with a name
    // supplies the language name.
    for (const LanguageInfo& language : std::as_const(languages)) {
        if (language.code != chosen)
            continue;
        files << language.file;
        if (!language.name.isEmpty())
            name = language.name;
    }
    if (files.isEmpty())
        return false;

    // The old translators go only once a file for the new language is known to exist.
    removeTranslators();
    for (const QString& file : std::as_const(files)) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(file)) {
            qWarning("Cannot load the translation file %s", qPrintable(file));
            // A file that does not load is skipped, and the result is still true because it tells
            // that files were found.
            continue;
        }
        // Qt searches the translator installed last first, so for a text in two files the later
        // one in name order wins.
        QCoreApplication::installTranslator(translator.get());
        translators.push_back(std::move(translator));
    }
    languageName = name;
    // Affects QLocale objects that are default-constructed from here on.
    QLocale::setDefault(localeOf(chosen));
    applyLayoutDirection(chosen);
    return true;
}

QStringList TranslationManager::languageNames() const
{
    QStringList names { QStringLiteral("English") };
    for (const LanguageInfo& language : languages) {
        // Several files of one language add its name once, and an English file does not repeat the
        // first entry.
        if (!language.name.isEmpty() && !names.contains(language.name))
            names << language.name;
    }
    return names;
}

QString TranslationManager::codeForName(const QString& name) const
{
    for (const LanguageInfo& language : languages) {
        if (language.name == name)
            return language.code;
    }
    return QStringLiteral("en");
}

QString TranslationManager::knowledgeBaseLanguage() const
{
    // Goes from the installed name to its code and then to the table's value; the temporary
    // Latin-1 bytes live until the lookup has returned.
    const char* value = StartupTables::lookup(StartupTables::KnowledgeBaseLanguages,
                                              codeForName(languageName).toLatin1().constData());
    return value ? QString::fromLatin1(value) : QStringLiteral("us");
}

void TranslationManager::applyLayoutDirection(const QString& code)
{
    const char* direction = StartupTables::lookup(StartupTables::LanguageDirections, code.toLatin1().constData());
    // A code without a row keeps the direction that is already set.
    if (!direction)
        return;
    QGuiApplication::setLayoutDirection(qstrcmp(direction, "RightToLeft") == 0 ? Qt::RightToLeft
                                                                                 : Qt::LeftToRight);
}
