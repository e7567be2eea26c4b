// The main window making a project current with the program's own view
// windows: the views each mode opens, no session left in the pool from the
// project that went, and a clean close afterwards.

#include "console/manager/FManagerView.h"
#include "console/views/FFlatView.h"
#include "console/views/FTopoView.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/FMain.h"
#include "console/shell/FViewForm.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/dialogs/tests/DialogTestSupport.h"

#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OSessionPool.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs one scenario for each combination of mode and way of starting a project, each with its own
// thread list, session pool and main window. A project with one pooled session entry is made
// current first, then replaced by opening a file, triggering the new-project action or activating
// null. After the switch the pool must hold no entry for the old client, and the open views must
// match the expected list. OpenViews returns the view types sorted, so the order in which windows
// were created does not matter.
std::vector<TViewType> OpenViews(TforMain& main)
{
    std::vector<TViewType> kinds;
    for (int i = 0; i < main.Views().Views.Count(); ++i)
        kinds.push_back(main.Views().Views.Items(i)->ViewType());
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

TEST(ProjectActivation, EachModeGetsItsViewsAndNoSessionOfTheOldProjectStays)
{
    App();
    RegisterManagerView();
    RegisterFlatView();
    RegisterTopologicalView();
    QTemporaryDir dir;
    const std::string saved = QStringToPath(dir.filePath("saved.ckp")).Bytes();
    {
        // The saved project never had a main window, so no view was opened on it before saving;
        // the "global, open" case accordingly expects an empty list.
        TProject project;
        auto client = std::make_unique<TClient>("lyon-01");
        client->SetAddress("127.0.0.1");
        project.AddClient(std::move(client));
        ASSERT_TRUE(project.Save(saved, std::string()));
    }
    struct Case {
        const char* what;
        bool global, open;
        std::vector<TViewType> views;
        TViewType maximised;   // vtNone: none asked
    };
    // Each views list must be in ascending TViewType order, because it is compared whole with the
    // sorted result of OpenViews.
    const Case cases[] = {
        {"global, new", true, false, {vtFlat, vtTopological}, vtTopological},
        {"global, open", true, true, {}, vtNone},
        {"manager, new", false, false, {vtManager}, vtNone},
        {"manager, open", false, true, {vtManager}, vtNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTCPClientList threads;
        TSessionList pool(&threads);
        // Declared after threads and pool, so an early return from a failed ASSERT still destroys
        // the window before the objects its callbacks were given.
        auto main = std::make_unique<TforMain>(c.global);
        main->InstallSessionCallbacks(threads, pool);
        main->show();
        // An appliance of the current project left an entry in the pool, as a direct configuration does.
        auto old = std::make_unique<TProject>();
        TClient* client = old->AddClient(std::make_unique<TClient>("paris-01"));
        main->ActivateProject(std::move(old));
        // The raw client pointer serves as the key here; its owner, the old project, has already
        // been moved into the main window.
        pool.GetItem(client, true);
        const auto holdsOld = [&pool, client] {
            for (int i = 0; i < pool.Count(); ++i)
                if (pool.Items(i)->Client() == client)   // compared, never read: the client may be gone
                    return true;
            return false;
        };
        ASSERT_TRUE(holdsOld());

        if (c.open)
            ASSERT_EQ(main->OpenProject(TforMain::pkProject, saved, true, std::string()), 1);
        else if (c.global)
            main->acNewProject->trigger();
        else
            main->ActivateProject(nullptr);
        QApplication::processEvents();
        EXPECT_FALSE(holdsOld());
        EXPECT_EQ(OpenViews(*main), c.views);
        if (c.maximised != vtNone) {
            TforViewForm* form = main->Views().FindViewForm(c.maximised);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->parentWidget()->isMaximized());
            EXPECT_EQ(main->mdiArea->activeSubWindow(), form->parentWidget());
        }
        // Manager mode asks whether to quit; the answer is yes.
        std::string asked;
        // The script must be in place before close(), since a modal question blocks that call
        // until it is answered. In global mode no box is expected, so Done() stays 0 and asked
        // stays empty.
        ModalScript quit({[&asked](QWidget* box) {
            asked = BoxText(box);
            auto* question = dynamic_cast<TForZelMessageDlg*>(box);
            ASSERT_NE(question, nullptr) << asked;
            question->BitYes->click();
        }});
        EXPECT_TRUE(main->close());
        EXPECT_EQ(quit.Done(), c.global ? 0u : 1u) << asked;
        main.reset();
    }
}

} // namespace
