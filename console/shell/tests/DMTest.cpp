/*
 * Checks the console's shared resources: the language file and help page chosen when TdmResources
 * is built, what the user is told when the help cannot be shown, the picture index of object
 * kinds, and the starting of other programs. The fixture lays out a temporary folder with language
 * files and help pages around a program path, and the tests build TdmResources on that path. The
 * last two tests use static or free functions and need no such folder layout.
 */
#include "console/shell/DM.h"

#include "console/project/OObjects.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/dialogs/tests/DialogTestSupport.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "tests/support/RunUntil.h"
#include "tests/support/StandInOpener.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace {

// gtest builds a new fixture for each test, so help pages deleted or created by one test do not
// reach the next one.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        // Nothing is created under this exact name. It is the base of the language files, so
        // "cockpit" leads to cockpit.fra, cockpit.deu and cockpit.eng.
        program = (QStringToPath(dir.path()) / "cockpit").Bytes();
        for (const char* ext : {"fra", "deu", "eng"})
            std::ofstream(program + "." + ext, std::ios::binary) << "Form1=Open\r\nOpen " << ext << "\r\n";
        // No page exists for French, which forces the fall back to the English page. The two names
        // differ in the case of their suffix, and the tests expect the path spelled as it is on
        // disk.
        QDir().mkpath(dir.path() + "/Documents/Help");
        for (const char* page : {"help_ENG.htm", "help_deu.htm"})
            std::ofstream((QStringToPath(dir.path()) / "Documents/Help/").Bytes() + page) << "<html/>";
    }
    QTemporaryDir dir;
    std::string program;
};

TEST_F(ResourcesTest, LanguageChosenAtStart)
{
    struct Case {
        std::vector<std::string> params;
        const char* stored;
        const char* language;
        const char* helpPage;
    };
    const Case cases[] = {
        {{"-lang", "FRA"}, "DEU", "fra", "help_ENG.htm"},   // the command line first; no French help
        {{"--LANG", "ita"}, "DEU", "deu", "help_deu.htm"},  // no Italian file: the stored language
        {{"/x", "-lang"}, "DEU", "deu", "help_deu.htm"},    // "-lang" last: ignored
        {{}, "SWE", "eng", "help_ENG.htm"},                 // the stored language missing: English
        {{}, "", "eng", "help_ENG.htm"},                    // no stored language, none for the locale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Stored before TdmResources is built, because the language is already chosen when the
        // constructor returns.
        TTavrikConfiguration().SetLanguageISO(c.stored);
        TdmResources resources(c.params, program);
        resources.trMain.SaveIfModified = false;
        EXPECT_TRUE(SameText(resources.trMain.GetCurrentLanguageExt(), c.language))
            << resources.trMain.GetCurrentLanguageExt();
        EXPECT_EQ(resources.HelpPage, (QStringToPath(dir.path()) / "Documents/Help/").Bytes() + c.helpPage);
        EXPECT_TRUE(resources.HelpDocument.Bytes().ends_with(".pdf"));
        // The repository is a bare pointer to a member of this pass's object, so it is valid only
        // while resources lives.
        EXPECT_EQ(ApplicationRepository(), &resources.trMain);
    }
    // The last object is gone here. Its destruction has to clear the pointer, or it would lead to
    // a dead translator.
    EXPECT_EQ(ApplicationRepository(), nullptr);
}

TEST_F(ResourcesTest, HelpSaysWhenItsPageIsNotInstalledOrNoBrowserCameUp)
{
    TdmResources resources({}, program);
    resources.trMain.SaveIfModified = false;
    // Taken from the object and not spelled out, so the test holds for whichever language was
    // chosen.
    const std::string page = resources.HelpPage.Bytes();
    struct Case {
        const char* what;
        bool installed;
        std::optional<int> opener;   // how the stand-in opener ends; none: there is none
        size_t runs;                 // of the opener
        const char* told;            // nothing said: empty
    };
    const Case cases[] = {
        {"not installed", false, 0, 0, "The help is not installed"},
        {"not installed, no opener", false, std::nullopt, 0, "The help is not installed"},
        {"installed, no browser came up", true, 3, 1, "No web browser could be started to show the help"},
        {"installed, no opener", true, std::nullopt, 0, "No web browser could be started to show the help"},
        {"installed, shown", true, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written or removed on each pass, after resources was built, so ShowHelp has
        // to look at the disk at the time of the call. It also keeps the cases independent of
        // their order.
        if (c.installed)
            std::ofstream(page) << "<html/>";
        else
            QFile::remove(PathToQString(TPath(page)));
        const TStandInOpener opener(c.opener);
        std::vector<std::string> told;
        // The script notes the text before it closes the box, since the text is read from the
        // widget.
        ModalScript boxes({[&told](QWidget* box) {
            told.push_back(BoxText(box));
            CloseBox(box);
        }});
        resources.ShowHelp();
        // A run that is expected gets a long wait. When none is expected, a short one is enough to
        // notice a stray run without slowing the test.
        const std::vector<std::string> opened = opener.Opened(c.runs, c.runs ? 30000 : 200);
        ASSERT_EQ(opened.size(), c.runs);
        if (c.runs)
            EXPECT_EQ(opened[0], page);
        if (*c.told == 0) {
            EXPECT_TRUE(told.empty()) << told[0];
            continue;
        }
        // The box may come only after ShowHelp has returned, as a failing opener is known once it
        // has ended. Waiting until no modal window is left keeps this box out of the next case.
        EXPECT_TRUE(RunUntil([&] { return boxes.Done() == 1 && QApplication::activeModalWidget() == nullptr; }, 10000));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
        // The path is converted to ANSI and back before the comparison, so characters that the
        // conversion changes are expected in their changed form.
        EXPECT_TRUE(QString::fromStdString(told[0]).contains(AnsiToQString(PathToAnsi(TPath(page))))) << "with the path: " << told[0];
    }
}

TEST(Resources, KindPictures)
{
    struct Case {
        int kind, image;
    };
    // Kinds 0, 10, 36 and 58 share image 3, while 19, 21 and 32 have their own. 58, 59 and 60 test
    // the upper edge: 58 still has a picture, the other two give -1.
    const Case cases[] = {{59, -1}, {19, 8}, {21, 7}, {32, 20}, {0, 3}, {10, 3}, {36, 3}, {58, 3}, {60, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(TdmResources::KindImageIndex(c.kind), c.image) << c.kind;
    EXPECT_EQ(TdmResources::CharteImageWidth(), 48);
}

TEST(Resources, ProgramsStartWithAnArgumentVector)
{
    App();
    QTemporaryDir dir;
    const QString record = dir.path() + "/record.txt";
    // Set before the start, because a child process receives a copy of the environment at that
    // moment.
    qputenv("LAUNCH_RECORD_FILE", record.toLocal8Bit());
    // The second argument has spaces and a semicolon. A shell would split it, but the record must
    // show it as one argument.
    ASSERT_TRUE(RunProgramFile(LAUNCH_RECORDER_PROGRAM, {"-MANAGER", "a b; rm -rf x"}));
    QElapsedTimer wait;
    wait.start();
    // The program runs beside the test, so its file may be absent or half written. The closing
    // "end" line shows that it is complete; after 5 seconds the loop gives up and the checks below
    // fail.
    while (wait.elapsed() < 5000) {
        QFile file(record);
        if (file.open(QIODevice::ReadOnly) && file.readAll().endsWith("end\n"))
            break;
        QThread::msleep(20);
    }
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("arg:-MANAGER\narg:a b; rm -rf x\nend\n"));
    EXPECT_FALSE(RunProgramFile(""));
    EXPECT_FALSE(RunProgramFile((QStringToPath(dir.path()) / "missing")));
}

} // namespace
