/*
 * Checks a translation repository against small language files in a temporary folder: which text a
 * context and source string give, when an unknown text is appended, and when the file is written
 * back. The fixture writes a French and a German file before it builds the repository. Saving
 * happens when the repository is destroyed, so the tests about saving reset the pointer themselves
 * and then read the file. For the other tests TearDown turns the save off first. The free
 * functions for resource strings, shared texts and HTTP states are tried after a load, because the
 * load is what translates them.
 */
#include "commonlib/IGlossa.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelFile.h"
#include "commonlib/tests/TestFiles.h"
#include "platform/ModulePath.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

// After the '#' line each pair takes two lines, "context=source" and then the translation.
// TranslateResourceString("Yes") finds its "Oui" under the ResourceString context.
const char kFrench[] = "#NOTE=fr\r\n"
                       "Application::ResourceString::Message=&Next >\r\nSuivant >\r\n"
                       "Application::ResourceString::Message=Yes\r\nOui\r\n"
                       "Form1=Open\r\nOuvrir\r\n";
// This file has no ResourceString pairs, so a leftover French "Oui" would show after a switch to
// German.
const char kGerman[] = "Form1=Open\r\nOffnen\r\n";

} // namespace

class RepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        french_ = Write("cockpit.fra", kFrench);
        german_ = Write("cockpit.deu", kGerman);
        repository_ = std::make_unique<TTranslatorRepository>();
    }
    // A test may have reset the pointer already, hence the check. Without the flag turned off, a
    // repository with appended texts would write its file during reset().
    void TearDown() override
    {
        if (repository_)
            repository_->SaveIfModified = false;
        repository_.reset();
    }

    // The language files stand in a folder whose name has an accented letter.
    TPath Name(const char* file) const { return folder_.Root() / "langues \xc3\xa9t\xc3\xa9" / file; }
    // A file that cannot be opened reads as empty, so a missing file and an empty one look alike
    // here.
    static QByteArray Read(const TPath& name)
    {
        QFile file(PathToQString(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TPath Write(const char* file, const QByteArray& bytes) const
    {
        // Name("") stands for the folder itself. mkpath also succeeds when the folder exists, so
        // the second file passes too.
        EXPECT_TRUE(QDir().mkpath(PathToQString(Name(""))));
        QFile out(PathToQString(Name(file)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(bytes), bytes.size());
        return Name(file);
    }

    std::string Translate(const std::string& context, const std::string& text)
    {
        std::string result;
        repository_->Translate(context, text, result);
        return result;
    }

    TempFolder folder_;
    TPath french_, german_;
    std::unique_ptr<TTranslatorRepository> repository_;
};

TEST_F(RepositoryTest, BindsGlossaFromTheProgramFolderOnce)
{
    // False does not mean that the functions are unavailable, as the next lines call them. SetUp
    // has already built a repository by this point.
    EXPECT_FALSE(LoadGlossaLibrary());
    EXPECT_NE(GlossaExports().LoadTranslationsFromFile, nullptr);
    EXPECT_EQ(GlossaExports().VersionID(), 20060616);
    // The address of the function leads back to the module that holds it, which shows which copy
    // of the library was bound.
    EXPECT_EQ(platform::modulePath(reinterpret_cast<const void*>(GlossaExports().VersionID)),
              platform::programPath().Folder() / "glossa.so");
}

TEST_F(RepositoryTest, LoadsAndTranslates)
{
    int loaded = 0, added = 0;
    repository_->OnMessageLoaded = [&](TTranslatorRepository&) { ++loaded; };
    repository_->OnMessageAdded = [&](TTranslatorRepository&) { ++added; };
    ASSERT_TRUE(repository_->LoadFromFile(french_));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(repository_->GetCurrentLanguageExt(), "fra");
    EXPECT_EQ(Translate("Form1", "Open"), "Ouvrir");
    // An unknown text comes back unchanged and is appended. "Open" was found, so only this lookup
    // raises added to 1.
    EXPECT_EQ(Translate("Form1", "Close"), "Close");
    EXPECT_EQ(added, 1);
    EXPECT_EQ(TranslateResourceString("Yes"), "Oui");
    // The shared texts were translated right after the load.
    EXPECT_EQ(CommonText("&Next >"), "Suivant >");
    EXPECT_EQ(CommonText("&Finish"), "&Finish");
    EXPECT_EQ(CommonText(""), "");
    EXPECT_EQ(HttpStatusText(404), "Not found.");
    EXPECT_EQ(HttpStatusText(418), "");
    // A text outside the built-in set throws, whereas an unknown status number above just gives an
    // empty text.
    EXPECT_THROW(CommonText("not a built-in text"), std::out_of_range);
}

TEST_F(RepositoryTest, AFailedLoadKeepsThePairsButNamesTheFileTried)
{
    ASSERT_TRUE(repository_->LoadFromFile(french_));
    // No Italian file was written, so the load fails. The name is taken over all the same, while
    // the French pairs go on answering.
    EXPECT_FALSE(repository_->LoadFromFile(Name("cockpit.ita")));
    EXPECT_EQ(repository_->GetCurrentLanguageExt(), "ita");
    EXPECT_EQ(Translate("Form1", "Open"), "Ouvrir");
}

TEST_F(RepositoryTest, LoadingALanguageReplacesThePairs)
{
    ASSERT_TRUE(repository_->LoadFromFile(french_));
    // "Close" is not in the French file, so the lookup appends it and sets the modified state that
    // the next load must clear.
    Translate("Form1", "Close");
    EXPECT_TRUE(IsTranslationModified());
    // The extension works with and without its dot; the second round loads the same German file
    // again.
    for (const char* ext : {"deu", ".deu"}) {
        SCOPED_TRACE(ext);
        ASSERT_TRUE(repository_->LoadLanguage(ext));
        EXPECT_FALSE(IsTranslationModified());
        EXPECT_EQ(Translate("Form1", "Open"), "Offnen");
        EXPECT_EQ(TranslateResourceString("Yes"), "Yes");
    }
    // An empty extension turns the name into plain "cockpit", which does not exist. The load
    // fails, but the name has changed.
    EXPECT_FALSE(repository_->LoadLanguage(""));
    EXPECT_EQ(repository_->FileName(), Name("cockpit"));
}

TEST_F(RepositoryTest, RaisesWithoutFileNameWhenAsked)
{
    ASSERT_FALSE(repository_->LoadFromFile(""));
    std::string result;
    EXPECT_THROW(repository_->Translate("Form1", "Open", result), ETranslatorException);
    // With the switch off, a repository without a file hands back the source text instead of
    // throwing.
    repository_->NoFileException = false;
    EXPECT_NO_THROW(repository_->Translate("Form1", "Open", result));
    EXPECT_EQ(result, "Open");
}

TEST_F(RepositoryTest, SavesAppendedTextsWhenItEnds)
{
    ASSERT_TRUE(repository_->LoadFromFile(french_));
    int saved = 0;
    // The callback holds a reference to a local variable, so the repository has to end inside the
    // test, before that variable goes.
    repository_->OnTranslationSaved = [&](TTranslatorRepository&) { ++saved; };
    Translate("Form1", "Close");
    repository_.reset();
    EXPECT_EQ(saved, 1);
    const QByteArray file = Read(french_);
    EXPECT_TRUE(file.contains("#FILEVERSION=20060616\r\n"));
    EXPECT_TRUE(file.contains("#NOTE=fr\r\n"));
    // The loaded pair keeps its place and the new one follows it, with the source text standing in
    // as its own translation.
    EXPECT_TRUE(file.endsWith("Form1=Open\r\nOuvrir\r\nForm1=Close\r\nClose\r\n"));
    EXPECT_FALSE(file.contains("#CREATED=0\r\n"));
}

TEST_F(RepositoryTest, AnUnchangedRunSavesNothing)
{
    ASSERT_TRUE(repository_->LoadFromFile(french_));
    Translate("Form1", "Open");
    int saved = 0;
    repository_->OnTranslationSaved = [&](TTranslatorRepository&) { ++saved; };
    repository_.reset();
    EXPECT_EQ(saved, 0);
    // Byte for byte the same: a save would have added a #FILEVERSION line.
    EXPECT_EQ(Read(french_), QByteArray(kFrench));
}

TEST_F(RepositoryTest, TheDebugFlagFileForcesTheSave)
{
    ASSERT_TRUE(repository_->LoadFromFile(french_));
    const TPath flag = GetUserAppDataPath("") / "commonlib_tests.dbg";
    TempFolder::Read(flag);
    // An empty file is enough. It must go again after the reset, or later tests that expect no
    // save would be forced to save too.
    QFile(PathToQString(flag)).open(QIODevice::WriteOnly);
    int saved = 0;
    repository_->OnTranslationSaved = [&](TTranslatorRepository&) { ++saved; };
    repository_.reset();
    QFile::remove(PathToQString(flag));
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(Read(french_).contains("#FILEVERSION=20060616\r\n"));
}

TEST_F(RepositoryTest, ANewRepositoryStartsWithAFreshIndex)
{
    ASSERT_TRUE(repository_->LoadFromFile(french_));
    EXPECT_EQ(Translate("Form1", "Open"), "Ouvrir");
    repository_->SaveIfModified = false;
    // The new repository is built before the assignment destroys the old one, so both exist for a
    // moment.
    repository_ = std::make_unique<TTranslatorRepository>();
    repository_->NoFileException = false;
    repository_->SetDefaultFileName();
    std::string result;
    repository_->Translate("Form1", "Open", result); // the old index pointed past the new, empty list
    EXPECT_EQ(result, "Open");
}

TEST_F(RepositoryTest, SavesToTheUserDataFolderWhenTheProgramFolderCannotBeWritten)
{
    // The parent folder does not exist, so the load fails, and so does the later save at this
    // place. The save then goes to the user's data folder under the same file name.
    const TPath unwritable = folder_.Path("no-such-folder/cockpit.ita");
    ASSERT_FALSE(repository_->LoadFromFile(unwritable));
    Translate("Form1", "Close");
    repository_.reset();
    EXPECT_FALSE(QFileInfo::exists(PathToQString(unwritable)));
    EXPECT_TRUE(TempFolder::Read(GetUserAppDataPath("") / "cockpit.ita").endsWith("Form1=Close\r\nClose\r\n"));
}

TEST(TranslatorRepository, RegistersItsTwoEventTypes)
{
    // Qt keeps the numbers below QEvent::User for itself, and two equal numbers would make the
    // events indistinguishable.
    EXPECT_GE(WM_RELOAD_TRANSLATIONS, QEvent::User);
    EXPECT_GE(WM_TRANSLATOR_BLINK, QEvent::User);
    EXPECT_NE(WM_RELOAD_TRANSLATIONS, WM_TRANSLATOR_BLINK);
}
