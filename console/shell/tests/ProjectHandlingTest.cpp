/*
 * Drives a main window in global mode through opening, saving, importing and exporting projects,
 * with real files in a temporary folder. The fixture replaces the window's password, message and
 * confirmation callbacks by lambdas that answer from its members and record what was asked. A test
 * therefore sets answers or confirmAnswer, acts on the window, then reads asked, messages and the
 * files. Dialogs that stay real are mostly answered by a ModalScript, which must exist before the
 * action that opens them, because a modal dialog holds that action until it closes.
 */
#include "console/shell/FMain.h"
#include "console/shell/FBeginChoice.h"
#include "console/shell/Flaunch.h"

#include "console/project/OAppParams.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/dialogs/FLoadPassword.h"
#include "console/dialogs/FProjectPassword.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/shell/tests/ShellTestApp.h"
#include "tests/support/ReadOnlyFileSystem.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/SystemErrorText.h"
#include "commonlib/ZelFile.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

// Reads in binary, so comparisons are byte for byte. A file that cannot be opened gives an empty
// string, so equality with earlier non-empty content also shows that the file is still there.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A main window in global mode whose questions are answered by the test.
class ProjectHandling : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        main = std::make_unique<TforMain>(true);
        // Each question takes the next answer from the front of the list. An empty list means the
        // user cancels, so a test that gives too few answers ends the attempts instead of waiting
        // for input.
        main->AskPassword = [this](const TPath& file, std::string& password) {
            asked.push_back(file.Bytes());
            if (answers.empty())
                return false;
            password = answers.front();
            answers.erase(answers.begin());
            return true;
        };
        // Messages and confirmation questions go into the same list in the order they come, so a
        // test that counts them clears the list first.
        main->ShowMessage = [this](const std::string& text, uint8_t) { messages.push_back(text); };
        // confirmAnswer is read at the moment of the question, so a test can change it between two
        // calls without setting the callback again.
        main->AskYesNoCancel = [this](const std::string& question) {
            messages.push_back(question);
            return confirmAnswer;
        };
    }
    // The name is appended as raw bytes and may contain subfolders, as in other/victim.txt; these
    // must exist before a file is written there.
    std::string Path(const char* name) const { return (QStringToPath(dir.path()) / "").Bytes() + name; }
    // Saves through a project of its own, so the window's project is not touched. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value. An
    // existing file of that name is overwritten, which one of the tests below relies on.
    std::string MakeProject(const char* name, const std::string& password, int clients = 0)
    {
        TProject project;
        for (int i = 0; i < clients; ++i)
            project.AddClient(std::make_unique<TClient>("fw" + std::to_string(i)));
        EXPECT_TRUE(project.Save(Path(name), password));
        return Path(name);
    }

    // Declared before the window, so the folder is removed only after the window is destroyed.
    QTemporaryDir dir;
    std::unique_ptr<TforMain> main;
    std::vector<std::string> answers, asked, messages;
    // A question the test did not prepare for is cancelled, which is the answer that changes
    // nothing.
    int confirmAnswer = mrCancel;
};

// Opens a plain project first, so that the refused attempts on the protected one have a current
// project to fall back to.
TEST_F(ProjectHandling, PasswordAttempts)
{
    const std::string current = MakeProject("current.ckp", "");
    const std::string locked = MakeProject("locked.ckp", "secret", 2);
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, current, true, ""), 1);
    EXPECT_TRUE(asked.empty());   // not protected: no question

    // The right password comes fourth and must not be reached: three wrong answers end the
    // opening, each with message 1244, and "secret" stays in the list.
    answers = {"a", "b", "c", "secret"};
    EXPECT_EQ(main->OpenProject(TforMain::pkProject, locked, true, ""), 0);
    // The question is given the bare file name, not the full path.
    EXPECT_EQ(asked, (std::vector<std::string>{"locked.ckp", "locked.ckp", "locked.ckp"}));
    EXPECT_EQ(main->Project().FileName(), current);   // kept
    EXPECT_EQ(std::count(messages.begin(), messages.end(), GlobalTranslationContainer().GetMessage(1244)), 3);

    asked.clear();
    // Also drops the "secret" left over from the round above, which would otherwise open the
    // project.
    answers.clear();   // the first question is cancelled
    EXPECT_EQ(main->OpenProject(TforMain::pkProject, locked, true, ""), 0);
    EXPECT_EQ(asked.size(), 1u);

    asked.clear();
    // One wrong answer does not spoil the next: the second attempt opens the file within the same
    // call.
    answers = {"wrong", "secret"};
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, locked, true, ""), 1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(main->Project().Clients().Count(), 2);
    EXPECT_TRUE(main->acChangePassword->isEnabled());
    EXPECT_EQ(main->windowTitle().toStdString(), std::string(CockpitTitle) + " - locked");

    messages.clear();
    // This call passes false as its third argument and ends with a new project, where the refused
    // password above, with true, kept current.ckp. The failure is told in exactly one message.
    EXPECT_EQ(main->OpenProject(TforMain::pkProject, Path("missing.ckp"), false, ""), 0);
    EXPECT_TRUE(main->Project().FileName().empty());   // a new project instead
    EXPECT_EQ(messages.size(), 1u);
}

// A file that is no project says which file it is, whole as the disk names it
// (the tests' home holds letters the 8-bit page lacks).
TEST_F(ProjectHandling, ACorruptedFileIsNamed)
{
    // The literal is split before the d because d is a hexadecimal digit and would otherwise be
    // read as part of the escape \xb3.
    const std::string file = Path("broken \xc5\x81\xc3\xb3" "d\xc5\xba.ckp");
    {
        std::ofstream out(file, std::ios::binary);
        // The content starts with the signature of a ZIP archive and goes on as plain text, so it
        // is the reading of the archive that has to fail. The inner block closes the stream, which
        // puts the bytes on disk before the window opens the file.
        out << "PK\x03\x04 this is not a project archive";
    }
    EXPECT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(AnsiToQString(messages[0]), "File is corrupted.\n" + QString::fromUtf8(file));
}

// The program's own password prompt and the window's caption name a project
// whose name holds letters the 8-bit page lacks as the disk names it.
TEST_F(ProjectHandling, ThePasswordPromptAndTheCaptionNameTheProjectWhole)
{
    const QString name = QString::fromUtf8("Łódź Дмитрий 王 é");
    const std::string locked = MakeProject((name + ".ckp").toUtf8().constData(), "secret", 1);
    // Puts the real dialog in place of the fixture's lambda, so answers and asked play no part in
    // this test.
    main->AskPassword = TforLoadPassword::AskProjectPassword;
    QString prompted;
    ModalScript script({[&](QWidget* w) {
        auto* dialog = static_cast<TforLoadPassword*>(w);
        // The label is copied while the dialog is open, since the check runs only after
        // OpenProject has returned.
        prompted = dialog->labProjectFilename->text();
        QTest::keyClicks(dialog->edPassword, "secret");
        QTest::mouseClick(dialog->bOK, Qt::LeftButton);
    }});
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, locked, true, ""), 1);
    EXPECT_EQ(prompted, name + ".ckp");
    // The caption drops the extension, while the prompt above shows it.
    EXPECT_EQ(main->windowTitle(), QString::fromStdString(std::string(CockpitTitle)) + " - " + name);
}

TEST_F(ProjectHandling, SavingOverAFileKeepsACopy)
{
    const std::string file = MakeProject("site.ckp", "pw");
    // The bytes are taken before opening, so the copy made by the save can be compared with the
    // file as it was, still enciphered under "pw".
    const std::string before = ReadAll(file);
    answers = {"pw"};
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 1);
    main->Project().AddClient(std::make_unique<TClient>("paris"));
    // The modified mark shows in the caption as a final asterisk; a successful save must clear
    // both.
    main->Project().SetModified(true);
    EXPECT_TRUE(main->windowTitle().endsWith("*"));
    ASSERT_TRUE(main->SaveProject());
    EXPECT_EQ(ReadAll(Path("site.~ckp")), before);
    EXPECT_FALSE(main->Project().Modified());
    EXPECT_FALSE(main->windowTitle().endsWith("*"));
}

// The copy of the former project is made beside it under its own name:
// whatever a user or another program put at "<name>.~ckp" (a link to another
// file, to none, to a folder) is replaced by the copy, and what it led to
// stays as it was; a folder at that name refuses the save, which says why.
TEST_F(ProjectHandling, TheCopyOfTheFormerProjectReplacesALinkAtItsNameAndNeverWritesThroughIt)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("other/folder"));
    const std::string victim = Path("other/victim.txt"), missing = Path("other/missing.txt");
    const std::string victimFolder = Path("other/folder");
    {
        std::ofstream(victim) << "the user's own text";
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the first case runs.
        std::ofstream(victimFolder + "/inside.txt") << "inside";
    }
    struct Case {
        const char* what;
        std::string led;   // where the link at the copy's name leads; none: a folder stands there
    };
    const Case cases[] = {
        {"a link to another file of the user's", victim},
        {"a link to a missing file", missing},
        {"a link to a folder", victimFolder},
        {"a folder", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes site.ckp anew without clients, so each pass starts from the same project whatever
        // the pass before saved.
        const std::string file = MakeProject("site.ckp", "");
        const std::string copy = Path("site.~ckp");
        // Clears what the previous pass left at the copy's name. On a symbolic link this removes
        // the link and not the file it leads to. It would not remove a folder, so the folder case
        // cleans up after itself.
        QFile::remove(PathToQString(TPath(copy)));
        if (c.led.empty())
            ASSERT_TRUE(QDir().mkpath(PathToQString(TPath(copy + "/kept"))));
        else
            ASSERT_TRUE(QFile::link(PathToQString(TPath(c.led)), PathToQString(TPath(copy))));
        const std::string before = ReadAll(file);
        ASSERT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 1);
        // With a client added, the saved file differs from the former one, so the checks can tell
        // the copy from the new content.
        main->Project().AddClient(std::make_unique<TClient>("paris"));
        main->Project().SetModified(true);
        messages.clear();
        const bool saved = main->SaveProjectAs(file, "");
        // These three checks apply whether or not the save succeeded: the text is unchanged, the
        // missing file has not been created through the link, and nothing was added to the linked
        // folder.
        EXPECT_EQ(ReadAll(victim), "the user's own text");
        EXPECT_FALSE(QFileInfo::exists(PathToQString(TPath(missing))));
        EXPECT_EQ(QDir(PathToQString(TPath(victimFolder))).entryList(QDir::Files), QStringList{"inside.txt"});
        if (c.led.empty()) {
            EXPECT_FALSE(saved);
            // A copy that cannot be made stops the save before the project file is touched.
            EXPECT_EQ(ReadAll(file), before);
            // The refusal names the path of the copy, not of the project, followed by the system's
            // text for EISDIR.
            EXPECT_EQ(messages, std::vector<std::string>{GlobalTranslationContainer().GetMessageFmt(1628, {PathToAnsi(TPath(copy))}) + "\n"
                                                         + SystemErrorText(EISDIR)});
            QDir(PathToQString(TPath(copy))).removeRecursively();
            continue;
        }
        ASSERT_TRUE(saved);
        EXPECT_TRUE(messages.empty()) << messages.front();
        // What now stands at the copy's name is a file of its own, and the next check finds the
        // former bytes in it.
        EXPECT_FALSE(QFileInfo(PathToQString(TPath(copy))).isSymLink());
        EXPECT_EQ(ReadAll(copy), before);
        // Loads the file into a separate project, so the count comes from the disk and not from
        // the window's memory.
        TProject read;
        ASSERT_EQ(read.Load(file, ""), psLoaded);
        EXPECT_EQ(read.Clients().Count(), 1);
    }
}

// A project kept elsewhere behind a symbolic link keeps the copy of its
// former content beside the file itself, where the save writes.
TEST_F(ProjectHandling, ALinkedProjectKeepsItsCopyBesideTheFileItLeadsTo)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("synced"));
    const std::string target = MakeProject("synced/site.ckp", "");
    const std::string link = Path("site.ckp");
    // The link's target is relative and is resolved from the folder that holds the link, which is
    // the temporary folder.
    ASSERT_TRUE(QFile::link("synced/site.ckp", PathToQString(TPath(link))));
    const std::string before = ReadAll(target);
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, link, true, ""), 1);
    main->Project().AddClient(std::make_unique<TClient>("paris"));
    main->Project().SetModified(true);
    ASSERT_TRUE(main->SaveProject());
    EXPECT_TRUE(messages.empty()) << messages.front();
    // The save must write through the link: replacing it by a plain file would leave the project
    // in synced unchanged.
    EXPECT_TRUE(QFileInfo(PathToQString(TPath(link))).isSymLink());
    EXPECT_EQ(ReadAll(Path("synced/site.~ckp")), before);
    // No copy may appear beside the link, even though that is the path the project was opened
    // under.
    EXPECT_FALSE(QFileInfo::exists(PathToQString(TPath(Path("site.~ckp")))));
    TProject read;
    ASSERT_EQ(read.Load(target, ""), psLoaded);
    EXPECT_EQ(read.Clients().Count(), 1);
}

// Enciphering a plain project leaves no plain copy of it beside it: neither the
// copy of the save nor the one another program's save of the book made.
TEST_F(ProjectHandling, EncipheringAPlainProjectLeavesNoPlainCopyOfIt)
{
    const std::string file = MakeProject("plain.ckp", "");
    ASSERT_TRUE(QFile::copy(PathToQString(TPath(file)), PathToQString(TPath(file + ".bak"))));
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 1);
    // The file keeps its name and only the password changes from none to "secret". The usual copy
    // would hold the plain content, so here it must not remain.
    ASSERT_TRUE(main->SaveProjectAs(file, "secret"));
    EXPECT_TRUE(IsProjectEncrypted(file));
    EXPECT_FALSE(SafeFileExists(Path("plain.~ckp")));
    EXPECT_FALSE(SafeFileExists(file + ".bak"));
}

// The same edit is made to three files, of which two have foreign extensions. Those may be written
// only through Save as, while the native one is saved in place.
TEST_F(ProjectHandling, AForeignProjectIsWrittenOnlyUnderANativeName)
{
    const std::string source = MakeProject("source.ckp", "", 1);
    const std::string warning = GlobalTranslationContainer().GetMessage(1600);
    struct Case {
        const char* name;
        const char* offered;   // the name Save as offers; none for a native project
    };
    const Case cases[] = {{"sibling.rly", "sibling.ckp"}, {"renamed.prj", "renamed.ckp"}, {"native.ckp", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Path(c.name);
        // The three files are byte copies of source.ckp, so it is the name alone that makes a
        // project foreign here.
        ASSERT_TRUE(QFile::copy(PathToQString(TPath(source)), PathToQString(TPath(file))));
        messages.clear();
        ASSERT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 1);
        // The warning comes on opening, once for a foreign name and not at all for native.ckp.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), warning), c.offered ? 1 : 0);
        main->Project().AddClient(std::make_unique<TClient>("added"));
        main->Project().SetModified(true);
        const std::string before = ReadAll(file);

        if (c.offered == nullptr) {   // saved in place, without a dialog
            // No dialog is expected; the script is there so that an unexpected one is closed and
            // counted instead of blocking the test.
            ModalScript none({[](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); }});
            main->acSave->trigger();
            EXPECT_EQ(none.Done(), 0u);
            EXPECT_TRUE(ReadAll(file) != before) << "not written in place";
            EXPECT_TRUE(SafeFileExists(Path("native.~ckp")));
            EXPECT_FALSE(main->Project().Modified());
            continue;
        }
        // The call reports success for a foreign project although it leaves the file as it was.
        EXPECT_TRUE(main->SaveProjectSettings(3));
        EXPECT_TRUE(ReadAll(file) == before) << "views or desktop written into the foreign file";
        {
            // Save on a foreign project opens Save as. Cancelling it must leave the file unchanged
            // and the project still modified, so the work is not taken for saved.
            ModalScript cancelled({[](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); }});
            main->acSave->trigger();
            EXPECT_EQ(cancelled.Done(), 1u);
        }
        EXPECT_TRUE(ReadAll(file) == before) << "written without Save as";
        EXPECT_TRUE(main->Project().Modified());
        {
            // Two dialogs follow each other: the file dialog, already filled with the native name
            // in the same folder, then the password dialog, where no password is chosen.
            ModalScript saveAs({[&](QWidget* modal) {
                                    auto* files = qobject_cast<QFileDialog*>(modal);
                                    ASSERT_NE(files, nullptr);
                                    EXPECT_EQ(files->selectedFiles(), QStringList{PathToQString(TPath(Path(c.offered)))});
                                    static_cast<QDialog*>(files)->accept();
                                },
                                [](QWidget* modal) { static_cast<TforProjectPassword*>(modal)->butNoPassword->click(); }});
            main->acSave->trigger();
            EXPECT_EQ(saveAs.Done(), 2u);
        }
        EXPECT_TRUE(ReadAll(file) == before) << "the foreign file overwritten";
        EXPECT_EQ(main->Project().FileName(), Path(c.offered));
        EXPECT_FALSE(main->Project().IsForeignFormat());
        EXPECT_FALSE(main->Project().Modified());
        TProject saved;
        ASSERT_EQ(saved.Load(Path(c.offered), ""), psLoaded);
        // One client comes from source.ckp and one was added above, so the new file holds the
        // edited project and not just a copy of the foreign one.
        EXPECT_EQ(saved.Clients().Count(), 2);
    }
}

// Names the user picks hold accented letters: the suite holds them as 8-bit
// text (Windows-1252), the disk as UTF-8.
TEST_F(ProjectHandling, AProjectNamedWithAccentedLettersOpensShowsItsNameAndSavesBesideItself)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QString::fromUtf8("projets \u00e9t\u00e9"))));
    const std::string folder = Path("projets \xc3\xa9t\xc3\xa9/");
    const QString onDisk = dir.filePath(QString::fromUtf8("projets \u00e9t\u00e9/"));
    {
        TProject site;
        site.AddClient(std::make_unique<TClient>("lyon-edge"));
        ASSERT_TRUE(site.Save(folder + "caf\xc3\xa9.ckp", ""));
    }
    // Asks Qt for the name on disk before the window takes part, so a wrongly encoded name shows
    // up here and not as a failed opening later.
    ASSERT_TRUE(QFileInfo::exists(onDisk + QString::fromUtf8("caf\u00e9.ckp")));

    // The file dialog gets the name; any other window fails the test and is closed.
    const auto choose = [](const QString& file) {
        // The path is captured by value because the returned handler runs later, when the
        // reference passed to choose may no longer be valid.
        return [file](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            auto* typed = files ? files->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            // Rejecting the unexpected window ends its modal loop, so the test goes on to report
            // the failure instead of hanging.
            if (typed == nullptr) {
                ADD_FAILURE() << modal->metaObject()->className() << ": " << BoxText(modal);
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            // Typed, as the user would: a selection waits for the folder's listing.
            files->setDirectory(QFileInfo(file).path());
            // Only the bare name is typed; the folder set just before decides where it leads.
            typed->setText(QFileInfo(file).fileName());
            static_cast<QDialog*>(files)->accept();
        };
    };
    ModalScript open({choose(onDisk + QString::fromUtf8("caf\u00e9.ckp"))});
    main->acOpen->trigger();
    EXPECT_EQ(open.Done(), 1u);
    // The window must hold the same UTF-8 bytes the project was saved under, although the name
    // passed through the dialog as a QString.
    EXPECT_EQ(main->Project().FileName(), folder + "caf\xc3\xa9.ckp");
    EXPECT_EQ(main->Project().Clients().Count(), 1);
    EXPECT_TRUE(main->windowTitle().contains(QString::fromUtf8(" - caf\u00e9"))) << main->windowTitle().toStdString();
    EXPECT_TRUE(messages.empty()) << messages.front();

    // The second handler answers the password dialog that follows the choice of a file.
    ModalScript saveAs({choose(onDisk + QString::fromUtf8("copie \u00e9t\u00e9.ckp")),
                        [](QWidget* modal) { static_cast<TforProjectPassword*>(modal)->butNoPassword->click(); }});
    main->acSaveAs->trigger();
    EXPECT_EQ(saveAs.Done(), 2u);
    EXPECT_EQ(main->Project().FileName(), folder + "copie \xc3\xa9t\xc3\xa9.ckp");
    EXPECT_TRUE(QFileInfo::exists(onDisk + QString::fromUtf8("copie \u00e9t\u00e9.ckp")));
    // Saved again in place: the copy of the former file stands beside it.
    main->Project().SetModified(true);
    main->acSave->trigger();
    EXPECT_TRUE(QFileInfo::exists(onDisk + QString::fromUtf8("copie \u00e9t\u00e9.~ckp")));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(ProjectHandling, SaveAsStartsInTheDocumentsOrTheProjectsFolder)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The folder is created first, since a start folder that does not exist could not be compared
    // by its canonical path.
    ASSERT_TRUE(QDir().mkpath(documents));
    struct Case {
        const char* what;
        std::string project;   // empty: a new project
        QString folder;
    };
    // The order matters: the new project is the one the window starts with, and once site.ckp is
    // open there is no new project left to test.
    const Case cases[] = {{"a new project", "", documents},
                          {"an opened project", MakeProject("site.ckp", ""), dir.path()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.project.empty())
            ASSERT_EQ(main->OpenProject(TforMain::pkProject, c.project, true, ""), 1);
        QString started;
        ModalScript saveAs({[&started](QWidget* modal) {
            // The folder is read before the dialog is rejected. Canonical paths are compared
            // because the temporary folder may be reached through a symbolic link. If another
            // window comes up, started stays empty and the comparison fails.
            if (auto* files = qobject_cast<QFileDialog*>(modal))
                started = QFileInfo(files->directory().absolutePath()).canonicalFilePath();
            static_cast<QDialog*>(modal)->reject();
        }});
        // A cancelled dialog makes the call return false.
        EXPECT_FALSE(main->AskSaveProjectAs());
        EXPECT_EQ(saveAs.Done(), 1u);
        EXPECT_EQ(started.toStdString(), QFileInfo(c.folder).canonicalFilePath().toStdString());
    }
}

// The settings keep the project opened or saved last, which the next start
// offers, and its folder, where the project dialogs of a new project start;
// a new project leaves no last project.
TEST_F(ProjectHandling, TheSettingsKeepTheLastProjectAndItsFolder)
{
    TGlobalConfig config;
    config.FullApplicationMode = true;
    config.UpdateCheckType = 0;   // no question of a newer console here
    // Answers the start choice with a new project, so the first activation opens no file and
    // leaves the last project empty.
    main->AskStartChoice = [](const TPath&) { return uint8_t(bcNewProject); };
    TAppParams global;
    global.Validate(config, "/default.ckp");
    // From here on the window writes its last project and folder into this config, which the
    // checks below read directly.
    ASSERT_TRUE(main->FirstActivation(global, config, nullptr));
    EXPECT_EQ(config.LastProjectFilename, "");
    const std::string site = MakeProject("site.ckp", "");
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, site, true, ""), 1);
    EXPECT_EQ(config.LastProjectFilename, site);
    EXPECT_EQ(config.CurrentProjectPath, QStringToPath(dir.path()));
    // Only the last project is cleared. The folder stays, and the Save as below depends on it.
    main->acNewProject->trigger();
    EXPECT_EQ(config.LastProjectFilename, "");

    // Save as of the new project starts in that folder and records the file, in config.xml at once.
    const QString copy = dir.filePath("copy.ckp");
    QString started;
    ModalScript saveAs({[&](QWidget* modal) {
                            auto* files = qobject_cast<QFileDialog*>(modal);
                            ASSERT_NE(files, nullptr) << BoxText(modal);
                            started = QFileInfo(files->directory().absolutePath()).canonicalFilePath();
                            // The typed name has no folder, so the file lands in the folder the
                            // dialog started in.
                            files->findChild<QLineEdit*>("fileNameEdit")->setText("copy.ckp");
                            static_cast<QDialog*>(files)->accept();
                        },
                        [](QWidget* modal) { static_cast<TforProjectPassword*>(modal)->butNoPassword->click(); }});
    ASSERT_TRUE(main->AskSaveProjectAs());
    EXPECT_EQ(saveAs.Done(), 2u);
    EXPECT_EQ(started.toStdString(), QFileInfo(dir.path()).canonicalFilePath().toStdString());
    EXPECT_EQ(config.LastProjectFilename, QStringToPath(copy));
    // A newly constructed config shows the same file, so the record is already stored and not just
    // held in the config given to the window.
    EXPECT_EQ(TGlobalConfig().LastProjectFilename, QStringToPath(copy));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A target that cannot be written is refused with the system's reason, on a
// file system mounted read-only too (where rights stop nobody).
TEST_F(ProjectHandling, ReadOnlyTargetIsRefused)
{
    testsupport::ReadOnlyFileSystem readOnly;
    ASSERT_TRUE(readOnly.IsMounted()) << "a file system of the test's own needs the superuser";
    struct Case {
        const char* what;
        std::string target;
        int reason;
    };
    const std::string protectedFile = MakeProject("other.ckp", "");
    QFile::setPermissions(PathToQString(TPath(protectedFile)), QFileDevice::ReadOwner);
    const std::string mountedFile = (QStringToPath(readOnly.Path()) / "mounted.ckp").Bytes();
    ASSERT_TRUE(QFile::copy(PathToQString(TPath(protectedFile)), PathToQString(TPath(mountedFile))));
    // QFile::copy takes the permissions along, so the mounted copy arrives without the write
    // right. Giving it back leaves the mount as the only reason for a refusal.
    ASSERT_TRUE(QFile::setPermissions(PathToQString(TPath(mountedFile)), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The switch comes last, since the copy and the change of permissions above need a writable
    // file system.
    ASSERT_TRUE(readOnly.MakeReadOnly());
    // The same action must report two different reasons: EACCES for the file's own rights and
    // EROFS for the mount.
    const Case cases[] = {
        {"its owner's write right off", protectedFile, EACCES},
        {"on a read-only file system", mountedFile, EROFS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string unchanged = ReadAll(c.target);
        messages.clear();
        EXPECT_FALSE(main->SaveProjectAs(c.target, ""));
        // Exactly one message is expected, with the full path of the target and the system's
        // reason after a colon.
        EXPECT_EQ(messages, std::vector<std::string>{GlobalTranslationContainer().GetMessageFmt(1881, {PathToAnsi(TPath(c.target))})
                                                     + ": " + SystemErrorText(c.reason)});
        EXPECT_EQ(ReadAll(c.target), unchanged);
    }
    // The refusal comes without a copy of the former file being left beside it.
    EXPECT_FALSE(SafeFileExists(Path("other.~ckp")));
}

TEST_F(ProjectHandling, ProjectHeldElsewhereIsReadOnly)
{
    const std::string file = MakeProject("shared.ckp", "");
    // The lock stands for another holder of the project and lasts until the end of the test.
    // Opening still succeeds, and the caption tells that the project is read-only.
    TFileLock other(file, true);
    ASSERT_TRUE(other.IsLocked());
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 1);
    EXPECT_TRUE(main->windowTitle().startsWith("[Read only] "));
}

TEST_F(ProjectHandling, ConfirmBeforeDroppingAModifiedProject)
{
    const std::string file = MakeProject("site.ckp", "");
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 1);
    EXPECT_TRUE(main->ConfirmSaveProject());   // not modified: no question
    EXPECT_TRUE(messages.empty());
    main->Project().SetModified(true);
    confirmAnswer = mrCancel;
    EXPECT_FALSE(main->ConfirmSaveProject());
    // No lets the caller go on but saves nothing, so the project stays modified and the next call
    // asks again without a new SetModified.
    confirmAnswer = mrNo;
    EXPECT_TRUE(main->ConfirmSaveProject());
    EXPECT_TRUE(main->Project().Modified());
    // Yes saves in place, which clears the modified mark. Cancel, No and Yes have each asked once,
    // hence three messages.
    confirmAnswer = mrYes;
    EXPECT_TRUE(main->ConfirmSaveProject());
    EXPECT_FALSE(main->Project().Modified());
    EXPECT_EQ(messages.size(), 3u);
}

// The end of the user's session offers to save a modified project and goes on unless cancelled.
TEST_F(ProjectHandling, TheEndOfTheUsersSessionOffersToSave)
{
    struct Case {
        int answer;
        bool allowed, modifiedAfter;
    };
    const Case cases[] = {{mrYes, true, false}, {mrNo, true, true}, {mrCancel, false, true}};
    const std::string file = MakeProject("site.ckp", "");
    ASSERT_EQ(main->OpenProject(TforMain::pkProject, file, true, ""), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Set again in each pass, because the first one answers Yes and its save clears the mark.
        main->Project().SetModified(true);
        messages.clear();
        confirmAnswer = c.answer;
        EXPECT_EQ(main->AllowSessionEnd(), c.allowed);
        // The whole list is compared, so a second question or an error message from the save would
        // fail the test as well.
        EXPECT_EQ(messages, std::vector<std::string>{"Do you want to save current project?"});
        EXPECT_EQ(main->Project().Modified(), c.modifiedAfter);
    }
}

TEST_F(ProjectHandling, ImportRenewsTheGaugeEveryHundred)
{
    std::vector<int> positions;
    // Calls that hide the gauge are left out of positions; while it is shown, the maximum must be
    // the full number of clients.
    main->OnProgress = [&](bool visible, int position, int maximum) {
        if (visible) {
            EXPECT_EQ(maximum, 250);
            positions.push_back(position);
        }
    };
    // 250 is not a multiple of 100, so the last renewal comes at 200 and the final 50 clients
    // bring none.
    std::vector<std::unique_ptr<TClient>> clients;
    for (int i = 0; i < 250; ++i)
        clients.push_back(std::make_unique<TClient>("fw" + std::to_string(i)));
    main->AddImportedClients(std::move(clients));
    EXPECT_EQ(positions, (std::vector<int>{0, 0, 100, 200}));   // shown, then the 1st, 101st and 201st
    EXPECT_EQ(main->Project().Clients().Count(), 250);
    EXPECT_TRUE(main->Project().Modified());
}

TEST_F(ProjectHandling, ExportWritesTheProjectsClientsIntoTheChosenFile)
{
    for (const auto& [name, address] : {std::pair{"paris-edge", "10.0.0.1"}, std::pair{"lyon-core", "10.0.0.2"}}) {
        TClient* client = main->Project().AddClient(std::make_unique<TClient>(name));
        client->SetAddress(address);
        client->SetLogin("admin");
    }
    // The chosen name has no extension and the written one has, so the export must add .csv. The
    // second case cancels and must write nothing.
    struct Case {
        const char* chosen;    // none: the file dialog is cancelled
        const char* written;
    };
    const Case cases[] = {{"clients", "clients.csv"}, {nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen ? c.chosen : "cancelled");
        // The window on top is answered once the event loop runs again (no nested wait in the timer), and
        // answered again while it stays open: a file dialog drops an accept that comes before it is ready.
        // Its file is typed once: choosing again would make it read its folder again.
        QTimer answerer;
        // Set while an answer is queued, so the ticks that come every 10 ms do not queue further
        // answers for the same window.
        bool pending = false;
        // A QPointer becomes null when its widget is deleted, so a later dialog is not mistaken
        // for the one already filled in, even at the same address.
        QPointer<QWidget> chosenIn;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (modal == nullptr || pending)
                return;
            pending = true;
            QMetaObject::invokeMethod(
                &answerer,
                [&, modal] {
                    pending = false;
                    // The window may have closed, or another may have come on top, between the
                    // tick and this call; answering it then would hit the wrong window or a
                    // deleted one.
                    if (modal == nullptr || modal != QApplication::activeModalWidget())
                        return;
                    if (auto* files = qobject_cast<QFileDialog*>(modal.data())) {
                        // Typed, as the user would: a selection waits for the folder's listing.
                        auto* typed = files->findChild<QLineEdit*>("fileNameEdit");
                        if (c.chosen && chosenIn != modal && typed != nullptr) {
                            files->setDirectory(dir.path());
                            typed->setText(c.chosen);
                            chosenIn = modal;
                        }
                        QDialog* dialog = files;   // accept is public on the dialog
                        c.chosen ? dialog->accept() : dialog->reject();
                    } else if (modal->objectName() == "forFirewallFileExport") {
                        // The export's own options window is confirmed as it stands, without
                        // changing a setting.
                        modal->findChild<QPushButton*>("bOK")->click();
                    } else if (auto* question = qobject_cast<QDialog*>(modal.data())) {
                        // Other dialogs on top, such as a closing message, are accepted so that
                        // the action can finish.
                        question->accept();
                    }
                },
                Qt::QueuedConnection);
        });
        // The timer has to run before the trigger, which returns only after the dialogs are
        // closed; they are answered from inside their own event loops.
        answerer.start(10);
        main->acExportFirewalls->trigger();
        answerer.stop();
        const QStringList files = QDir(dir.path()).entryList({"*.csv"}, QDir::Files);
        if (c.written == nullptr) {
            EXPECT_TRUE(files.isEmpty());
            continue;
        }
        ASSERT_EQ(files, QStringList{c.written});
        const std::string text = ReadAll(Path(c.written));
        // Looks for the names and addresses anywhere in the text, so the test does not fix the
        // order or the form of the columns.
        for (const char* field : {"paris-edge", "10.0.0.1", "lyon-core", "10.0.0.2"})
            EXPECT_NE(text.find(field), std::string::npos) << field;
        // The next case counts .csv files in the same folder, so the exported one must go first.
        QFile::remove(dir.filePath(c.written));
    }
}

} // namespace

