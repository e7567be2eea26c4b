// The update question when a project opens in global mode, and the update
// window it opens: the web update module, loaded from the program folder,
// asks the update-server emulator on loopback for newer consoles.

#include "console/shell/FMain.h"
#include "console/shell/FBeginChoice.h"

#include "console/project/OConfig.h"
#include "console/project/OProject.h"
#include "console/shell/tests/ShellTestApp.h"
#include "tests/support/RunUntil.h"
#include "tests/support/UrlCatcher.h"
#include "tests/updateserver/WebUpdateFixture.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelDateTime.h"
#include "compo/FInternetUpdate.h"
#include "compo/ZelMessageDlg.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        updateserver::PointSettingsAt(server);
        TTavrikConfiguration settings;
        settings.SetWebSiteOfflineMode(false);
        const std::string url = "https://" + server.serverAddress() + "bin/";
        server.configure([&](updateserver::Config& c) {
            c.resourceAnswer = updateserver::ResourceLine("admin_console", "0.9.0.0", 1, 0, 0, "old", url + "old.exe")
                               + "\n"
                               + updateserver::ResourceLine("admin_console", "1.2.0.0", 1, 0, 0, "new", url + "new.exe")
                               + "\n";
            c.files["/bin/new.exe"] = "new";
        });
        TProject project;
        ASSERT_TRUE(project.Save(projectFile, ""));
        Poll();
    }

    // Starts a global-mode main window on the project as "Open last" does.
    void Open(TGlobalConfig& config)
    {
        main = std::make_unique<TforMain>(true);
        main->AskStartChoice = [](const TPath&) { return uint8_t(bcOpenLast); };
        config.LastProjectFilename = projectFile;
        config.FullApplicationMode = true;
        TAppParams global;
        global.Validate(config, "/default.ckp");
        ASSERT_TRUE(main->FirstActivation(global, config, nullptr));
    }

    // Answers the modal windows as they come, to the end of the test: each
    // message box (its text kept) by the next of answers (no when none is
    // left), each update window once by onUpdate (cancelled when none).
    void Poll()
    {
        QTimer::singleShot(10, &poller, [this] { Poll(); });
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal); box && box->isVisible()) {
            questions.push_back(box->LabMessage->toPlainText().toStdString());
            const bool yes = !answers.empty() && answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            (yes ? box->BitYes : box->BitNo)->click();
        } else if (auto* window = qobject_cast<TforInternetUpdate*>(modal); window && window != handled) {
            handled = window;
            if (!RunUntil([window] { return window->cbInternetVersions->isVisible(); }, 20000))
                ADD_FAILURE() << "no versions listed";
            if (onUpdate)
                onUpdate(*window);
            else
                window->bCancel->click();
        }
    }

    static double Today() { return std::floor(Now()); }

    updateserver::UpdateServerEmulator server;
    QTemporaryDir folder;
    const std::string projectFile = (QStringToPath(folder.path()) / "site.ckp").Bytes();
    const UrlCatcher folders{{"file"}};   // the folder of the downloaded installer
    std::unique_ptr<TforMain> main;
    std::vector<bool> answers;
    std::vector<std::string> questions;
    std::function<void(TforInternetUpdate&)> onUpdate;
    QPointer<TforInternetUpdate> handled;
    QObject poller;   // ends the answers first
};

TEST_F(UpdateCheck, TheQuestionFollowsTheCheckScheduleAndANoKeepsTheDateOnlyForEveryStart)
{
    struct Case {
        const char* what;
        uint8_t type;
        int daysAgo;   // since the last check
        bool asked;
        bool dateRenewed;   // after a "No"
    };
    const Case cases[] = {
        {"at every start", 1, 0, true, false},
        {"daily, checked today", 2, 0, false, false},
        {"daily, checked yesterday", 2, 1, true, true},
        {"weekly, six days ago", 3, 6, false, false},
        {"weekly, seven days ago", 3, 7, true, true},
        {"monthly, 29 days ago", 4, 29, false, false},
        {"monthly, 30 days ago", 4, 30, true, true},
        {"never", 0, 400, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        questions.clear();
        TGlobalConfig config;
        config.UpdateCheckType = c.type;
        config.LastUpdateDate = Today() - c.daysAgo;
        answers = {false};
        Open(config);
        EXPECT_EQ(questions, c.asked ? std::vector<std::string>{GlobalTranslationContainer().GetMessage(1465)}
                                     : std::vector<std::string>{});
        EXPECT_EQ(config.LastUpdateDate, c.dateRenewed ? Today() : Today() - c.daysAgo);
        EXPECT_TRUE(main->acCheckUpdate->isEnabled());

        // Once a run: opening another project asks nothing more.
        questions.clear();
        EXPECT_EQ(main->OpenProject(TforMain::pkProject, projectFile, true, std::string()), 1);
        EXPECT_TRUE(questions.empty());
    }
    EXPECT_TRUE(server.requests().empty());   // every answer was no

    // A project that does not open leaves the update entry off.
    main->ShowMessage = [](const std::string&, uint8_t) {};
    EXPECT_EQ(main->OpenProject(TforMain::pkProject, projectFile + ".missing", true, std::string()), 0);
    EXPECT_FALSE(main->acCheckUpdate->isEnabled());

    // The web site in offline mode: no question, and no update entry.
    TTavrikConfiguration().SetWebSiteOfflineMode(true);
    TGlobalConfig config;
    config.UpdateCheckType = 1;
    questions.clear();
    Open(config);
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(main->acCheckUpdate->isEnabled());
}

// A "No" holds for the next start however this one ends: a console ended from
// its terminal or by the end of the desktop session closes no window, on a
// station whose update server does not answer.
TEST_F(UpdateCheck, ANoHoldsForTheNextStartAlsoWhenTheWindowNeverClosed)
{
    server.stop();
    {
        TGlobalConfig stored;
        stored.UpdateCheckType = 2;   // daily, and due
        stored.LastUpdateDate = Today() - 1;
        stored.Save();
    }
    TGlobalConfig first;
    answers = {false};
    questions.clear();
    Open(first);
    EXPECT_EQ(questions.size(), 1u);
    main.reset();   // ended without its window closing

    TGlobalConfig next;   // what the next start reads
    EXPECT_EQ(next.LastUpdateDate, Today());
    questions.clear();
    Open(next);
    EXPECT_TRUE(questions.empty());
}

TEST_F(UpdateCheck, AYesOpensTheUpdateWindowAndAProvedInstallerClosesTheMainWindow)
{
    TGlobalConfig config;
    config.UpdateCheckType = 3;
    config.LastUpdateDate = Today() - 10;
    std::vector<std::string> offered;
    answers = {true};
    onUpdate = [&](TforInternetUpdate& window) {
        for (int i = 0; i < window.cbInternetVersions->count(); ++i)
            offered.push_back(window.cbInternetVersions->itemText(i).toStdString());
        window.bCancel->click();
    };
    Open(config);
    EXPECT_EQ(offered, std::vector<std::string>{"1.2.0 (Tavrik)"});   // newer than this program's 1.0.0
    EXPECT_EQ(config.LastUpdateDate, Today());
    EXPECT_TRUE(main->isVisible());   // closed without a file: the console stays
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().front().path, "/resource.ry");

    // Chosen, downloaded, proved and its folder shown: the console closes for it.
    config.LastUpdateDate = Today() - 10;
    answers = {true, true};
    bool chosen = false;
    onUpdate = [&](TforInternetUpdate& window) {
        chosen = true;
        window.bOK->click();
    };
    Open(config);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(questions.back(),
              "The installer was downloaded and its integrity checked. Do you want to quit and to open its folder?");
    ASSERT_EQ(folders.urls().size(), 1);
    EXPECT_FALSE(main->isVisible());
}

} // namespace

