// The web update box and the program update check window against the
// update-server emulator on loopback (offscreen).

#include "compo/FInternetUpdate.h"
#include "console/dialogs/FWaitingWebUpdate.h"

#include "console/dialogs/tests/DialogTestSupport.h"
#include "tests/updateserver/UpdateServerEmulator.h"

#include "commonlib/SHA1.h"
#include "compo/ZelMessageDlg.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using updateserver::UpdateServerEmulator;

std::string Line(const std::string& product, const std::string& version, int branding, const std::string& content,
                 const std::string& url)
{
    return product + "," + version + "," + std::to_string(branding) + ",0,0,0," + UpdateServerEmulator::sha1(content) +
           "," + url;
}

bool WaitUntil(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class WebUpdateWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTestApp();
        ASSERT_TRUE(server.start(&error)) << error;
        THTTPConnectThread::TrustAuthorities(server.caPem());
        context.Settings.ServerProtoPrefix = "https://";
        context.Settings.ServerAddress = server.serverAddress();
        context.Settings.ServerAccount = "adm";
        context.Settings.ServerPassword = "pw";
        context.Settings.ServerTimeOut = 10;
        context.UpdateFolder = folder.path().toStdString() + "/";
        context.Lists = &lists;
    }
    std::string FileUrl(const std::string& name) const { return "https://" + server.serverAddress() + "bin/" + name; }

    UpdateServerEmulator server;
    QTemporaryDir folder;
    std::string error;
    TResourceLists lists;
    TWebUpdateContext context;
};

TEST_F(WebUpdateWindowsTest, TheBoxClosesOnSuccessAndStaysAsALogOnFailure)
{
    struct Case {
        std::string answer;
        bool accepted;
        std::string logged;
    };
    const Case cases[] = {
        {Line("admin_console", "3.5.0.0", 1, "x", FileUrl("c.exe")), true, "Informations successfuly analyzed."},
        {"ERROR:401", false, "The update server refused the account or its password."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        server.configure([&](updateserver::Config& config) { config.resourceAnswer = c.answer; });
        TforWaitingWebUpdate box(context);
        box.Manager().AddTask(new TGetInformationUpdateTask(&box.Manager()));
        box.Manager().AddTask(new TScanLocalFilesUpdateTask(&box.Manager()));
        box.open();
        ASSERT_TRUE(WaitUntil([&] { return box.Manager().IsTerminated() && (!box.isVisible() || box.IsLog()); }));
        EXPECT_EQ(box.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(box.IsLog(), !c.accepted);
        EXPECT_TRUE(box.memInfo->toPlainText().contains(QString::fromStdString(c.logged)));
        if (!c.accepted) {
            EXPECT_TRUE(box.isVisible());
            EXPECT_FALSE(box.panGauge->isVisible());
            EXPECT_TRUE(box.isSizeGripEnabled());
            box.close();   // the run is over: no question
        }
    }
}

TEST_F(WebUpdateWindowsTest, CancellingAsksAndAYesStopsTheTransferAndRemovesThePartialFile)
{
    const std::string content(3000000, 'i');
    server.configure([&](updateserver::Config& c) {
        c.files["/bin/c.exe"] = content;
        c.chunkDelayMs = 30;
    });
    lists.Web().AddFromLine(Line("admin_console", "3.5.0.0", 1, content, FileUrl("c.exe")));
    const std::string target = lists.Web()[0].LocalPath(context.UpdateFolder);
    const std::string partial = target.substr(0, target.size() - 3) + "~tmp";

    TforWaitingWebUpdate box(context);
    std::vector<std::string> questions;
    bool answer = false;
    box.Ask = [&](const std::string& question) {
        questions.push_back(question);
        return answer;
    };
    box.Manager().AddTask(new TBinariesDownloadUpdateTask(&box.Manager(), &lists.Web()[0]));
    box.open();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(partial) && box.pbProgress->value() > 0; }));
    box.butCancel->click();   // "no": the download goes on
    EXPECT_EQ(questions, std::vector<std::string>{"Cancel current job and close the window ?"});
    EXPECT_TRUE(box.isVisible());
    EXPECT_FALSE(box.Manager().IsTerminated());

    answer = true;
    box.butCancel->click();
    EXPECT_TRUE(box.Manager().IsTerminated());
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(std::filesystem::exists(partial));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(lists.Downloaded().Count(), 0);
}

TEST_F(WebUpdateWindowsTest, BranchRequestsGoInGroupsOfTen)
{
    TBranchWebUpdate appliances;
    for (int i = 0; i < 25; ++i)
        appliances.AddItem("SN" + std::to_string(i), "adm", "pw");
    server.configure([](updateserver::Config& c) { c.branches = {{"SN3", 1}, {"SN24", 4}}; });
    EXPECT_TRUE(GetFirewallsBranchFromWeb(appliances, context));
    const std::vector<updateserver::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    for (size_t i = 0; i < requests.size(); ++i) {
        const std::string serials = requests[i].fields.at("branche_ry");
        EXPECT_EQ(std::count(serials.begin(), serials.end(), '\n'), i < 2 ? 10 : 5);
    }
    EXPECT_EQ(appliances[3].Branch, 1);
    EXPECT_EQ(appliances[24].Branch, 4);
}

class InternetUpdateTest : public WebUpdateWindowsTest {
protected:
    void Serve(const std::vector<std::string>& versions)
    {
        std::string answer;
        for (const std::string& version : versions) {
            const std::string name = "Console_" + version + "_Tavrik__.exe";
            answer += Line("admin_console", version, 1, "installer " + version, FileUrl(name)) + "\n";
            server.configure([&](updateserver::Config& c) { c.files["/bin/" + name] = "installer " + version; });
        }
        answer += Line("firmware_update", "9.9.0.0", 1, "fw", FileUrl("fw.maj")) + "\n";
        server.configure([&](updateserver::Config& c) { c.resourceAnswer = answer; });
    }

    // Shows the window and waits for the first run to end.
    void Open(TforInternetUpdate& window)
    {
        window.Version.SetAsString("3.4.0.0");
        window.Ask = [this](const std::string& question) {
            questions.push_back(question);
            return true;
        };
        window.Inform = [this](const std::string& text) { notices.push_back(text); };
        window.ShowFolder = [this](const std::string& shown) { folders.push_back(shown); };
        window.open();
        ASSERT_TRUE(WaitUntil([&] {   // the versions are filled in at the end
            return window.cbInternetVersions->isVisibleTo(&window) || window.labInternetVersion->text() != "unknown";
        }));
    }

    std::vector<std::string> questions, notices, folders;
};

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

    window.cbInternetVersions->setCurrentIndex(1);
    window.bOK->click();
    ASSERT_TRUE(WaitUntil([&] { return !window.isVisible(); }));
    EXPECT_EQ(window.result(), mrOk);
    const std::string installer = folder.path().toStdString() + "/bin/Console/Console_3.5.0.0_Tavrik__.exe";
    EXPECT_EQ(window.InstallerPath, installer);
    EXPECT_EQ(SHA1FileHex(installer), UpdateServerEmulator::sha1("installer 3.5.0.0"));
    EXPECT_EQ(folders, std::vector<std::string>{folder.path().toStdString() + "/bin/Console"});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(server.requests().back().path, "/bin/Console_3.5.0.0_Tavrik__.exe");

    // Chosen again: never downloaded twice.
    const size_t fetched = server.requests().size();
    TforInternetUpdate again(context);
    Open(again);
    ASSERT_EQ(again.cbInternetVersions->count(), 2);
    again.cbInternetVersions->setCurrentIndex(1);
    again.bOK->click();
    EXPECT_EQ(notices, std::vector<std::string>{"The file has already been downloaded"});
    EXPECT_EQ(server.requests().size(), fetched + 1);   // the resource list alone
    EXPECT_EQ(again.result(), mrOk);
}

TEST_F(InternetUpdateTest, NothingNewerOrAFailedRequestLeavesUpdateDisabled)
{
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
    TforInternetUpdate window(context);
    window.Version.SetAsString("3.4.0.0");
    window.open();
    ASSERT_TRUE(
        WaitUntil([&] { return window.labMessage->text() == "The update server account has expired."; }));
    EXPECT_FALSE(window.cbInternetVersions->isVisibleTo(&window));
    EXPECT_FALSE(window.bOK->isEnabled());
}

} // namespace

namespace {

TEST(BasicWaitingBoxTest, TheActivityPictureFollowsProgressOrRunsByItselfWhenIdle)
{
    DialogTestApp();
    struct Case {
        const char* name;
        bool idle;
        int step, position;
        bool advances;
    };
    const Case cases[] = {
        {"progress moves the picture", false, 1, 5, true},
        {"no progress yet", false, 1, 0, false},
        {"a step draws at its multiples only", false, 3, 6, true},
        {"between two multiples", false, 3, 7, false},
        {"idle runs without progress", true, 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TforBasicWaitingBox box;
        box.Step = c.step;
        box.pbProgress->setValue(c.position);
        box.SetIdle(c.idle);
        const int before = box.CurrentPicture();
        box.DrawNextActivityFrame();
        EXPECT_EQ(box.CurrentPicture() != before, c.advances);
        EXPECT_EQ(box.timAutoDraw->isActive(), c.idle);
    }
    TforBasicWaitingBox box;
    box.SetIdle(true);
    for (int i = 0; i < TforBasicWaitingBox::kFrames; ++i)
        box.DrawNextActivityFrame();
    EXPECT_EQ(box.CurrentPicture(), 0);   // eight pictures round
    box.SetIdle(false);
    EXPECT_FALSE(box.timAutoDraw->isActive());
    EXPECT_TRUE(box.imgActivity->pixmap().isNull());
}

} // namespace
