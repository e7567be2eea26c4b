/*
 * Checks how a language is found in a folder of .qm files, selected and applied. Each
 * TranslationManager scans the folder it is given and selects the given code, which installs
 * translators and sets the default locale and the layout direction. These act on the whole
 * process, so the fixture puts locale and direction back after each test, while the translators
 * leave with their manager. The last test covers the free functions between locales, language ids
 * and codes.
 */
#include "crosspgui/common/TranslationManager.h"
#include "crosspgui/tests/QmFile.h"
#include "crosspgui/tests/TestFiles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TranslationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The "English" entry of the "Translation" context holds the name under which the file's
        // language is listed, here "Français".
        writeFile(dir.filePath("monitor_fr.qm"),
                  qmFile({{"Translation", "English", "Fran\u00e7ais"}, {"STRINGS", "Hosts", "H\u00f4tes"}}));
        // Shares the code "fr" with the file above but has a name of its own, so both are listed
        // and both get installed for "fr".
        writeFile(dir.filePath("qt_fr.qm"),
                  qmFile({{"Translation", "English", "French (toolkit)"}, {"STRINGS", "Close", "Fermer"}}));
        // Has a name, but "xx" is no supported code, so the scan leaves it out.
        writeFile(dir.filePath("monitor_xx.qm"), qmFile({{"Translation", "English", "Unknown"}}));
        // Has no name entry: its code is found by the scan, but languageNames() does not show it.
        writeFile(dir.filePath("monitor_jp.qm"), qmFile({{"STRINGS", "Hosts", "Hosts-jp"}}));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(TranslationManagerTest, ScanKeepsSupportedCodes)
{
    TranslationManager manager(dir.path(), "en");
    QStringList codes;
    for (const LanguageInfo& language : manager.availableLanguages())
        codes << language.code;
    EXPECT_EQ(codes, QStringList({"fr", "jp", "fr"})); // by name: monitor_fr, monitor_jp, qt_fr
    EXPECT_EQ(
        manager.languageNames(), QStringList({ "English", QString::fromUtf8("Fran\u00e7ais"), "French (toolkit)" }));
    EXPECT_EQ(manager.currentLanguageName(), "English");
    EXPECT_EQ(manager.codeForName("English"), "en");
    EXPECT_EQ(manager.codeForName("French (toolkit)"), "fr");
    // An unknown name falls back to "en".
    EXPECT_EQ(manager.codeForName("Klingon"), "en");
}

TEST_F(TranslationManagerTest, SelectingALanguageInstallsAllItsFiles)
{
    {
        // The inner block ends the manager's life before the last check, which expects the
        // untranslated text again.
        TranslationManager manager(dir.path(), "fr");
        EXPECT_EQ(currentLanguage(), "fr");
        EXPECT_EQ(QCoreApplication::translate("STRINGS", "Hosts"), QString::fromUtf8("H\u00f4tes"));
        EXPECT_EQ(QCoreApplication::translate("STRINGS", "Close"), "Fermer");
        EXPECT_EQ(manager.currentLanguageName(), "French (toolkit)"); // the last file with a name
        EXPECT_EQ(manager.knowledgeBaseLanguage(), "fr");
        EXPECT_EQ(QLocale().language(), QLocale::French);
    }
    // The manager takes its translators with it.
    EXPECT_EQ(QCoreApplication::translate("STRINGS", "Hosts"), "Hosts");
}

TEST_F(TranslationManagerTest, LanguageWithoutFilesChangesNothing)
{
    TranslationManager manager(dir.path(), "fr");
    // No file carries the code "en", so the call returns false. The current language still becomes
    // "en", while the French translators stay installed and "Hosts" remains translated.
    EXPECT_FALSE(manager.selectLanguage("en"));
    EXPECT_EQ(currentLanguage(), "en");
    EXPECT_EQ(QCoreApplication::translate("STRINGS", "Hosts"), QString::fromUtf8("H\u00f4tes"));

    // A folder that does not exist gives an empty list, yet the code "de" is taken over and the
    // name shown falls back to "English".
    TranslationManager missing(dir.filePath("no-such-folder"), "de");
    EXPECT_TRUE(missing.availableLanguages().isEmpty());
    // The program's own language is there without any file.
    EXPECT_EQ(missing.languageNames(), QStringList({ "English" }));
    EXPECT_EQ(missing.currentLanguageName(), "English");
    EXPECT_EQ(currentLanguage(), "de");
}

TEST_F(TranslationManagerTest, AsianLanguagesAreWrittenLeftToRight)
{
    // Starts from the opposite direction, so that the change to left-to-right can be seen.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    TranslationManager manager(dir.path(), "jp");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    for (const char* code : {"kr", "zh-CN", "pl"}) {
        SCOPED_TRACE(code);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // Works from the code alone: the folder holds no file for these three.
        TranslationManager::applyLayoutDirection(code);
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    TranslationManager::applyLayoutDirection("xx"); // no row: unchanged
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
}

TEST(UserLanguage, IdentifiersAndCodes)
{
    // The country makes no difference here: Canadian French gets the id that leads back to "fr"
    // below.
    EXPECT_EQ(languageIdOf(QLocale(QLocale::French, QLocale::Canada)), "1036");
    EXPECT_EQ(languageIdOf(QLocale(QLocale::Japanese)), "1041");
    // A language without an id gives an empty text, which languageCodeForId() turns into "en", as
    // it does with the unlisted "1049".
    EXPECT_EQ(languageIdOf(QLocale(QLocale::Russian)), "");
    EXPECT_EQ(languageCodeForId("1036"), "fr");
    EXPECT_EQ(languageCodeForId("2052"), "zh-CN");
    EXPECT_EQ(languageCodeForId("1049"), "en");
    EXPECT_EQ(languageCodeForId(""), "en");
}
