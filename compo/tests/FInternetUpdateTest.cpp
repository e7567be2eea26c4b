// The program update check window against the update-server emulator on
// loopback (offscreen): the newer versions listed, the chosen one downloaded
// and proved, never fetched twice.

#include "compo/FInternetUpdate.h"

#include "compo/tests/TestApp.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/RunUntil.h"
#include "tests/updateserver/WebUpdateFixture.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/SHA1.h"
#include "compo/ZelMessageDlg.h"

#include "TavrikVersion.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using updateserver::UpdateServerEmulator;

// The server's line of a file for every model and branch.
std::string Line(const std::string& product, const std::string& version, int branding, const std::string& content,
                 const std::string& url)
{
    return updateserver::ResourceLine(product, version, branding, 0, 0, content, url);
}

// One limit for the waits of this file; the tests assert the result, so that a wait that runs out
// is reported where it happened.
bool WaitUntil(const std::function<bool()>& done)
{
    return RunUntil(done, 20000);
}

// Holds the emulator, the download folder and the context that the windows of a test share. A
// second window opened in the same test therefore finds what the first one downloaded. The
// callbacks set in Open append to questions, notices and folders, which add up over those windows.
class InternetUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        ASSERT_TRUE(server.start(&error)) << error;
        updateserver::PointAt(context, server);
        // The two escaped bytes are "à" in UTF-8, so downloads go through a folder name outside
        // ASCII.
        context.UpdateFolder = QStringToPath(folder.path() + "/mises \xc3\xa0 jour/");   // the file system's name
        context.Lists = &lists;
    }
    // The server address brings its own closing slash, so the request path becomes "/bin/" + name,
    // the key under which Serve stores the file.
    std::string FileUrl(const std::string& name) const { return "https://" + server.serverAddress() + "bin/" + name; }

    // Publishes each version twice: as a line of the resource list and as a file to fetch. The
    // content holds the version, so the SHA-1 of a download tells which installer arrived.
    void Serve(const std::vector<std::string>& versions)
    {
        std::string answer;
        for (const std::string& version : versions) {
            const std::string name = "Console_" + version + "_Tavrik__.exe";
            answer += Line("admin_console", version, 1, "installer " + version, FileUrl(name)) + "\n";
            server.configure([&](updateserver::Config& c) { c.files["/bin/" + name] = "installer " + version; });
        }
        // Another product with a number above the installers' own: it must not turn up among the
        // versions offered.
        answer += Line("firmware_update", "9.9.0.0", 1, "fw", FileUrl("fw.maj")) + "\n";
        server.configure([&](updateserver::Config& c) { c.resourceAnswer = answer; });
    }

    // Shows the window and waits for the first run to end.
    void Open(TforInternetUpdate& window)
    {
        // Fixed before open() starts the run, so what counts as newer does not depend on the
        // version this program was built with.
        window.Version.SetAsString("3.4.0.0");
        // The callbacks record what would be asked or shown, and each question is answered yes, so
        // the test runs on without a user.
        window.Ask = [this](const std::string& question) {
            questions.push_back(question);
            return true;
        };
        window.Inform = [this](const std::string& text) { notices.push_back(text); };
        window.ShowFolder = [this](const TPath& shown) { folders.push_back(shown); };
        window.open();
        // Either outcome ends the wait: the box of versions appears when there are newer ones,
        // otherwise the label leaves "unknown".
        ASSERT_TRUE(WaitUntil([&] {   // the versions are filled in at the end
            return window.cbInternetVersions->isVisibleTo(&window) || window.labInternetVersion->text() != "unknown";
        }));
    }

    UpdateServerEmulator server;
    QTemporaryDir folder;
    std::string error;
    TResourceLists lists;
    // Points at lists, which is declared earlier and so is destroyed after it.
    TWebUpdateContext context;
    std::vector<std::string> questions, notices;
    std::vector<TPath> folders;
};

// The window starts with the version the running program carries, also
// where the program runs from a folder whose name holds "é".
TEST_F(InternetUpdateTest, TheVersionIsTheRunningProgramsOwn)
{
    // Never opened: the version is already there after construction. The version text has three
    // parts, and ".0" adds the fourth.
    const TforInternetUpdate window(context);
    EXPECT_EQ(window.Version.GetAsString(), TAVRIK_VERSION_TEXT ".0");
}

TEST(InternetUpdateFolder, TheVersionIsReadFromAProgramFolderHoldingAnAccentedLetter)
{
    // Names the test above by suite and test, so renaming that one means changing this string. An
    // empty result stands for no failure.
    EXPECT_EQ(FailureFromAnAccentedFolder("InternetUpdateTest.TheVersionIsTheRunningProgramsOwn").toStdString(), "");
}

TEST_F(InternetUpdateTest, NewerVersionsAreListedAndTheChosenOneDownloadedAndProved)
{
    Serve({"3.3.0.0", "3.6.1.0", "3.5.0.0"});
    TforInternetUpdate window(context);
    Open(window);
    EXPECT_EQ(window.labPCVersion->text(), "3.4.0");
    ASSERT_EQ(window.cbInternetVersions->count(), 2);   // newest first, the older one left out
    EXPECT_EQ(window.cbInternetVersions->itemText(0), "3.6.1 (Tavrik)");
    EXPECT_EQ(window.cbInternetVersions->itemText(1), "3.5.0 (Tavrik)");
    EXPECT_TRUE(window.bOK->isEnabled());

    // The second entry, not the newest, so the file fetched must follow the choice.
    window.cbInternetVersions->setCurrentIndex(1);
    window.bOK->click();
    // The window closes itself once the download is done; result and path are read after that.
    ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(window.result(), mrOk);
    const TPath installer = context.UpdateFolder / "bin/Console/Console_3.5.0.0_Tavrik__.exe";
    EXPECT_EQ(window.InstallerPath, installer);
    EXPECT_EQ(SHA1FileHex(installer), UpdateServerEmulator::sha1("installer 3.5.0.0"));
    EXPECT_EQ(folders, std::vector<TPath>{context.UpdateFolder / "bin/Console"});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(server.requests().back().path, "/bin/Console_3.5.0.0_Tavrik__.exe");

    // Chosen again: never downloaded twice.
    const size_t fetched = server.requests().size();
    TforInternetUpdate again(context);
    Open(again);
    ASSERT_EQ(again.cbInternetVersions->count(), 2);
    again.cbInternetVersions->setCurrentIndex(1);
    // No wait follows: the notice is expected as soon as the click returns, since nothing has to
    // be fetched.
    again.bOK->click();
    EXPECT_EQ(notices, std::vector<std::string>{"The file has already been downloaded"});
    EXPECT_EQ(server.requests().size(), fetched + 1);   // the resource list alone
    EXPECT_EQ(again.result(), mrOk);
}

TEST_F(InternetUpdateTest, NothingNewerOrAFailedRequestLeavesUpdateDisabled)
{
    // An equal version is not newer, and neither is an older one, so nothing is offered.
    Serve({"3.4.0.0", "3.1.0.0"});
    {
        TforInternetUpdate window(context);
        Open(window);
        EXPECT_EQ(window.labInternetVersion->text(), "No more recent version");
        EXPECT_FALSE(window.cbInternetVersions->isVisibleTo(&window));
        EXPECT_FALSE(window.bOK->isEnabled());
        window.bCancel->click();
        EXPECT_EQ(window.result(), mrCancel);
    }
    server.configure([](updateserver::Config& c) { c.resourceAnswer = "ERROR:403"; });
    // Opened by hand, because Open waits for the version widgets while this run is judged by the
    // text of labMessage.
    TforInternetUpdate window(context);
    window.Version.SetAsString("3.4.0.0");
    window.open();
    ASSERT_TRUE(
        WaitUntil([&] { return window.labMessage->text() == "The update server account has expired."; }));
    EXPECT_FALSE(window.cbInternetVersions->isVisibleTo(&window));
    EXPECT_FALSE(window.bOK->isEnabled());
}

} // namespace
