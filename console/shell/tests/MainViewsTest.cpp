/*
 * Checks how the main window works with views, the project and the item selector. A kind of view
 * can open only while a maker is registered for it; commands and DisplayView then use that maker,
 * and the result appears both in Views() and as a subwindow. Makers are registered on the class
 * and outlive any window, so the tests that add one withdraw it with an empty maker at the end.
 * Questions and messages go through replaceable callbacks, which lets tests answer them without a
 * dialog. Several tests read the project file back to see what was really saved.
 */
#include "console/shell/FMain.h"
#include "console/shell/FViewForm.h"
#include "console/shell/FrTopoToolbar.h"
#include "console/shell/ODesktop.h"
#include "console/shell/OViewContext.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/tests/ShellTestApp.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(MainViews, TheViewsCommandsShowCloseAndShowAgainKindsThatHaveAWindow)
{
    App();
    {
        TforMain main(true);
        EXPECT_FALSE(main.acFlatView->isEnabled());   // no window for that kind in the program
        // Qt ignores trigger on a disabled action, so the list of views has to stay empty.
        main.acFlatView->trigger();
        EXPECT_EQ(main.Views().Views.Count(), 0);
    }
    int made = 0;
    // Registered before the next window is built, and the command's state is checked on that
    // window. The counter tells a form that was made from one that was only brought to the front.
    TforMain::RegisterViewWindow(vtFlat, [&made](TforMain&, TView& view) {
        ++made;
        return new TforViewForm(&view);
    });
    TforMain main(true);
    main.show();
    ASSERT_TRUE(main.acFlatView->isEnabled());
    // The action is checkable: a trigger that turns the check on opens the view, and one that
    // turns it off closes it.
    main.acFlatView->trigger();
    ASSERT_NE(main.Views().FindViewForm(vtFlat), nullptr);
    EXPECT_TRUE(main.acFlatView->isChecked());
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 1);
    main.DisplayView(vtFlat, true);   // brought up, not made again
    EXPECT_EQ(made, 1);

    main.acFlatView->trigger();   // the check is off now: closes it
    // Closing is completed by pending events, so they are run before the view is looked up.
    QApplication::processEvents();
    EXPECT_EQ(main.Views().FindView(vtFlat), nullptr);
    EXPECT_FALSE(main.acFlatView->isChecked());
    main.acFlatView->trigger();
    EXPECT_NE(main.Views().FindViewForm(vtFlat), nullptr);
    // The closed form is not kept for reuse, and opening the view again calls the maker a second
    // time.
    EXPECT_EQ(made, 2);

    // An empty maker withdraws the kind: its command is disabled again and nothing is made.
    TforMain::RegisterViewWindow(vtFlat, {});
    EXPECT_FALSE(TforMain::HasViewWindow(vtFlat));
    TforMain again(true);
    EXPECT_FALSE(again.acFlatView->isEnabled());
    // Called directly, past the disabled command: DisplayView must itself cope with a kind that
    // has no maker.
    again.DisplayView(vtFlat, true);
    EXPECT_EQ(again.Views().Views.Count(), 0);
}

// A view opened maximized and then restored takes the bounds its view keeps.
TEST(MainViews, AMaximizedViewRestoresToItsViewsBounds)
{
    App();
    TforMain::RegisterViewWindow(vtFlat, [](TforMain&, TView& view) { return new TforViewForm(&view); });
    TforMain main(true);
    main.resize(1200, 900);
    main.show();
    main.DisplayView(vtFlat, true);
    TforViewForm* form = main.Views().FindViewForm(vtFlat);
    ASSERT_NE(form, nullptr);
    const TView& view = *main.Views().FindView(vtFlat);
    // The flat view of a new project starts maximized, which the rest of the test relies on.
    ASSERT_EQ(view.WindowState(), wsMaximized);
    QMdiSubWindow* window = main.mdiArea->subWindowList().at(0);
    EXPECT_TRUE(window->isMaximized());
    // Until now the subwindow has only been maximized, so the normal size and place it takes here
    // have to come from the view.
    window->showNormal();
    QApplication::processEvents();
    // Bounds 2 and 3 are the width and height of the form inside the frame, while bounds 0 and 1
    // place the subwindow with its frame.
    EXPECT_EQ(form->size(), QSize(view.GetBound(2), view.GetBound(3)));
    EXPECT_EQ(window->pos(), QPoint(view.GetBound(0), view.GetBound(1)));
    // A maker left behind would make the first test fail if gtest repeats or shuffles the tests,
    // as that one starts by expecting the command to be disabled.
    TforMain::RegisterViewWindow(vtFlat, {});
}

// A view kept smaller than its buttons need opens wide enough to show them whole.
TEST(MainViews, AViewOpensNoSmallerThanItsContent)
{
    App();
    TforMain::RegisterViewWindow(vtFlat, [](TforMain&, TView& view) {
        auto* form = new TforViewForm(&view);
        auto* row = new QHBoxLayout();
        for (const char* caption : {"Graphic export...", "Disponibility", "Zoom in", "Zoom out", "Default zoom"})
            row->addWidget(new QPushButton(caption, form));
        // The cast is unchecked and needs the form's top layout to be a QVBoxLayout. Inserting at
        // index 0 puts the buttons above the form's own content, and the layout becomes the parent
        // of the row.
        static_cast<QVBoxLayout*>(form->layout())->insertLayout(0, row);
        return form;
    });
    TforMain main(true);
    main.resize(1200, 900);
    main.show();
    // Set before the view is opened, because it takes its state and size from the project's data
    // at that point. It must be wsNormal, since a maximized view would hide the effect of the
    // small size.
    main.Project().FlatViewData.WindowState = wsNormal;
    main.Project().FlatViewData.Right = 200;
    main.Project().FlatViewData.Bottom = 120;
    main.DisplayView(vtFlat, true);
    TforViewForm* form = main.Views().FindViewForm(vtFlat);
    ASSERT_NE(form, nullptr);
    QApplication::processEvents();
    // The form's own minimum is checked first, then each button, so that a form of sufficient
    // width with squeezed captions fails too.
    EXPECT_GE(form->width(), form->minimumSizeHint().width());
    EXPECT_GE(form->height(), form->minimumSizeHint().height());
    for (QPushButton* button : form->findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    TforMain::RegisterViewWindow(vtFlat, {});
}

TEST(MainViews, CommandVersionsAcceptedByMode)
{
    App();
    TforMain global(true), manager(false);
    struct Case {
        int version;
        bool global;
    };
    // Global mode takes 2 and 9 and refuses their neighbours 1 and 10, so the cases sit on both
    // edges of the range. Manager mode takes all five values.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {9, true}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(global.AcceptCommandVersion(c.version), c.global);
        EXPECT_TRUE(manager.AcceptCommandVersion(c.version));
    }
}

TEST(MainViews, EveryFirstSightAndChangeOfASerialIsConfirmed)
{
    App();
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "book.ckp").Bytes();
    struct Case {
        const char* what;
        bool global;
        const char* clientSerial;   // none: the project has no client at the address
        bool otherClient;           // the project holds another appliance
        bool answer;
        const char* expectedQuestion;   // start of it; none: nothing asked
        bool warning, result;
        const char* recorded;
    };
    // Each case offers serial v50xxa0001 for 10.0.0.1. With V50XXA0001 on record nothing is asked,
    // as case is ignored, and the old spelling stays. With V50XXA0999 a warning is shown: a
    // refusal keeps that serial and returns false, an acceptance replaces it with v50xxa0001.
    const Case cases[] = {
        {"empty project", false, nullptr, false, true, "You are trying to connect to 10.0.0.1.", false, true, nullptr},
        {"address not in the project", true, nullptr, true, false, "This is the first time you connect to 10.0.0.1.",
         false, false, nullptr},
        {"known serial, other case", true, "V50XXA0001", false, true, nullptr, false, true, "V50XXA0001"},
        {"no serial yet, accepted", false, "", false, true, "This is the first time", false, true, "v50xxa0001"},
        {"serial changed, refused", true, "V50XXA0999", false, false, "The serial matching for the address has changed",
         true, false, "V50XXA0999"},
        {"serial changed, accepted", false, "V50XXA0999", false, true, "The serial matching", true, true,
         "v50xxa0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TforMain main(c.global);
        auto project = std::make_unique<TProject>();
        if (c.otherClient) {
            // An appliance at another address makes the project non-empty without making the
            // tested address known. That is what changes the question from a plain connection to a
            // first one.
            auto other = std::make_unique<TClient>("other");
            other->SetAddress("10.0.0.9");
            project->AddClient(std::move(other));
        }
        TClient* client = nullptr;
        if (c.clientSerial != nullptr) {
            auto made = std::make_unique<TClient>("fw");
            made->SetAddress("10.0.0.1");
            made->SetSerial(c.clientSerial);
            client = project->AddClient(std::move(made));
        }
        // Saved before it is handed over, so the project has a file. In manager mode an accepted
        // serial is written there, and the test reads it back.
        ASSERT_TRUE(project->Save(file, std::string()));
        // Ownership moves to the window, so from here on the project is reached through
        // main.Project().
        main.ActivateProject(std::move(project));
        std::vector<std::pair<std::string, bool>> asked;
        // Must be in place before the serial is confirmed. It keeps the text and the warning flag
        // of each question and gives the answer of the case.
        main.AskSerial = [&](const std::string& message, bool warning) {
            asked.push_back({message, warning});
            return c.answer;
        };
        EXPECT_EQ(main.ConfirmApplianceSerial("10.0.0.1", "v50xxa0001"), c.result);
        if (c.expectedQuestion == nullptr) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the expected words.
            EXPECT_EQ(asked[0].first.rfind(c.expectedQuestion, 0), 0u) << asked[0].first;
            EXPECT_EQ(asked[0].second, c.warning);
        }
        if (c.recorded == nullptr)
            continue;
        // Found again by address in the active project, which shows what the window really holds.
        client = main.Project().Clients().FindByAddress("10.0.0.1", true);
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->GetSerial(), c.recorded);
        if (!c.global && c.answer && c.expectedQuestion != nullptr) {   // manager mode: the book is saved
            TProject reread;
            ASSERT_EQ(reread.Load(file, std::string()), psLoaded);
            EXPECT_EQ(reread.Clients().FindByAddress("10.0.0.1", true)->GetSerial(), c.recorded);
        } else if (c.global && c.answer && c.expectedQuestion != nullptr) {
            // Global mode does not save by itself: the accepted serial only marks the project as
            // modified.
            EXPECT_TRUE(main.Project().Modified());
        }
    }
}

TEST(MainViews, TheItemSelectorListsPlaceableKindsAndFollowsTheView)
{
    App();
    TforMain main(true);
    TfrmTopoToolbar& frame = *main.frmTopoToolbar;
    // The kinds of each section in the order of its buttons. The section numbers used below count
    // from zero.
    const std::vector<std::vector<uint8_t>> sections = {
        {52, 53, 54, 55, 56, 57, 11, 12, 13, 14, 15, 16, 17, 18, 50, 51, 48, 49, 43, 44, 45, 46, 47},
        {19, 20, 21, 22, 23}, {24, 25, 26, 27, 28}, {29, 30}, {31, 32}};
    ASSERT_EQ(frame.gxbTopoToolbar->SectionCount(), 5);
    for (int section = 0; section < 5; ++section) {
        SCOPED_TRACE(section);
        EXPECT_EQ(TopoToolbarKinds(section), sections[static_cast<size_t>(section)]);
        EXPECT_EQ(frame.gxbTopoToolbar->GetSection(section)->Count(),
                  static_cast<int>(sections[static_cast<size_t>(section)].size()));
    }
    // The cast is unchecked; it relies on the record of this name being the item selector's own.
    auto* record = static_cast<TTopoToolbar*>(main.Desktop().FindToolWindow("TopologyTools"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetSelectedKind(), kKindNone);
    record->SelectKind(25);
    // Kind 25 is in the list that starts with 24, which is section 2.
    EXPECT_EQ(frame.gxbTopoToolbar->SelectedButton(), 2);
    EXPECT_EQ(record->GetSelectedKind(), 25);
    record->SelectKind(kKindNone);   // the open section stays
    EXPECT_EQ(record->GetSelectedKind(), kKindNone);
    EXPECT_EQ(frame.gxbTopoToolbar->SelectedButton(), 2);

    // A flat view leaves only section 0. The manager view is tried straight after it, while the
    // others are hidden, so that "no change" can be told from "show all"; the topological view
    // brings all five back.
    frame.SetViewType(vtFlat);
    EXPECT_TRUE(frame.gxbTopoToolbar->GetSection(0)->Visible());
    for (int section = 1; section < 5; ++section)
        EXPECT_FALSE(frame.gxbTopoToolbar->GetSection(section)->Visible());
    frame.SetViewType(vtManager);   // no change
    EXPECT_FALSE(frame.gxbTopoToolbar->GetSection(1)->Visible());
    frame.SetViewType(vtTopological);
    for (int section = 0; section < 5; ++section)
        EXPECT_TRUE(frame.gxbTopoToolbar->GetSection(section)->Visible());
}

TEST(MainViews, ClosingKeepsTheOpenViewsAndTheDesktopInTheProject)
{
    App();
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "site.ckp").Bytes();
    TforMain::RegisterViewWindow(vtFlat, [](TforMain&, TView& view) { return new TforViewForm(&view); });
    {
        TforMain main(true);
        std::vector<std::string> messages;
        main.ShowMessage = [&messages](const std::string& text, uint8_t) { messages.push_back(text); };
        // Gives the project a file and a password, so that closing can save without asking for
        // them.
        ASSERT_TRUE(main.SaveProjectAs(file, "pw"));
        main.show();
        main.DisplayView(vtFlat, true);
        // Hidden so that the desktop differs from its default, which proves below that closing
        // wrote it.
        main.dwTopoToolbar->hide();
        ASSERT_TRUE(main.close());
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(main.acQuit->isEnabled());
        EXPECT_FALSE(main.menuBar()->isEnabled());
        // Asked relative to the main window, because isVisible() would be false for any child of a
        // window that is closed.
        EXPECT_TRUE(main.panAborting->isVisibleTo(&main));
        EXPECT_TRUE(main.mdiArea->subWindowList().empty());
    }
    TforMain::RegisterViewWindow(vtFlat, {});
    // The views are read into a separate context, so they can only come from the file. No maker is
    // needed for this, as no window is opened.
    TViewContext views;
    ASSERT_TRUE(views.Load(file, "pw"));
    ASSERT_EQ(views.Views.Count(), 1);
    EXPECT_EQ(views.Views.Items(0)->ViewType(), vtFlat);
    TforMain reader(true);
    ASSERT_TRUE(reader.Desktop().Load(file, "pw"));
    EXPECT_FALSE(reader.Desktop().FindToolWindow("TopologyTools")->Visible);
}

TEST(MainViews, ImportedAppliancesJoinTheProject)
{
    App();
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "fleet.csv").Bytes();
    {
        std::ofstream out(file, std::ios::binary);
        // The third line has no password and is left out, hence two clients from three lines.
        out << "fw-paris,10.0.0.1,admin,pw\r\nfw-lyon,10.0.0.2,admin,pw\r\nincomplete,10.0.0.3,admin,\r\n";
    }
    TforMain main(true);
    main.show();
    QTimer answer;   // confirms the import window
    // ImportFirewallFile does not return while its window is open, so the answer has to come from
    // a timer running inside that window's event loop. The timer repeats, because its first ticks
    // may come before the window is up.
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    answer.start(5);
    main.ImportFirewallFile(file);
    answer.stop();
    ASSERT_EQ(main.Project().Clients().Count(), 2);
    EXPECT_NE(main.Project().Clients().FindByAddress("10.0.0.2", true), nullptr);
    EXPECT_TRUE(main.Project().Modified());
    main.Project().SetModified(false);
}

} // namespace
