/*
 * Checks the main window itself: what each mode shows, the nesting of the save lock, and the bar
 * with one button per open view. For that bar the tests build views and forms themselves, hand
 * them over with AddViewForm and report later changes through ViewFormChanged. WindowButtons then
 * reads the buttons back from the tool bar.
 */
#include "console/shell/FMain.h"
#include "console/shell/FViewForm.h"
#include "console/shell/OView.h"

#include "console/shell/tests/ShellTestApp.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Filtered by object name, because a QToolBar also has tool buttons of its own, such as the one
// for items that do not fit. The tests rely on the buttons coming in the order in which the views
// were added.
QList<QToolButton*> WindowButtons(const TforMain& main)
{
    QList<QToolButton*> buttons;
    for (QToolButton* button : main.tbWindows->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->objectName() == "tbWindowButton")
            buttons.append(button);
    return buttons;
}

TEST(MainWindow, ModeVisibility)
{
    App();
    for (const bool global : {true, false}) {
        SCOPED_TRACE(global ? "global" : "manager");
        TforMain main(global);
        // Needed for the checks below: isVisible() is false for a child as long as its window is
        // not shown.
        main.show();
        for (QToolBar* bar : {main.tbFile, main.tbWindowsPo, main.tbViews, main.tbAdmins, main.tbWindows})
            EXPECT_EQ(bar->isVisible(), global) << bar->objectName().toStdString();
        EXPECT_EQ(main.dwTopoToolbar->isVisible(), global);
        EXPECT_EQ(main.acTopoToolbar->isChecked(), global);
        // The menu's action is its entry in the menu bar. The menu's own isVisible() would only
        // tell whether it is popped up.
        for (QMenu* menu : {main.miView, main.miProject, main.miAdminTasks, main.miWindows})
            EXPECT_EQ(menu->menuAction()->isVisible(), global);
        for (QAction* action : {main.acNewProject, main.acOpen, main.acSave, main.acSaveAs, main.acImportAddressBook,
                                main.acImportFirewalls, main.acExportFirewalls})
            EXPECT_EQ(action->isVisible(), global);
        EXPECT_EQ(main.acDisconnect->isVisible(), !global);
        EXPECT_EQ(main.acAddressBook->isVisible(), !global);
        // The manager menus wait for a manager view; Applications never shows in global mode.
        EXPECT_FALSE(main.miFirewall->menuAction()->isVisible());
        main.ShowManagerMenus(true);
        EXPECT_TRUE(main.miFirewall->menuAction()->isVisible());
        EXPECT_TRUE(main.miMaintenance->menuAction()->isVisible());
        EXPECT_EQ(main.miApplications->menuAction()->isVisible(), !global);
        EXPECT_FALSE(main.acChangePassword->isEnabled());
        EXPECT_FALSE(main.acCheckUpdate->isEnabled());   // no update window yet
        EXPECT_EQ(main.minimumSize(), QSize(777, 600));
    }
}

TEST(MainWindow, SaveLockNests)
{
    App();
    TforMain main(true);
    // The locks are counted: 1, 2, then 1 after the first release, so saving stays disabled. Only
    // the release that reaches 0 enables it again.
    main.LockSave(true);
    main.LockSave(true);
    main.LockSave(false);
    EXPECT_FALSE(main.acSave->isEnabled());
    EXPECT_FALSE(main.acSaveAs->isEnabled());
    main.LockSave(false);
    EXPECT_TRUE(main.acSave->isEnabled());
    main.LockSave(false);   // never below zero: one lock disables again
    main.LockSave(true);
    EXPECT_FALSE(main.acSave->isEnabled());
}

TEST(MainWindow, WindowButtonCaptions)
{
    struct Case { const char* caption; int letters; const char* expected; };
    // Captions are padded or cut to the given number of letters. "Flat view" gets three spaces to
    // reach 12, and the long one keeps 9 letters plus three dots. A width of 2 has no room for
    // dots, so "Long" becomes "Lo".
    for (const Case& c : {Case{"Flat view", 12, "Flat view   "}, Case{"Topological view of Paris", 12, "Topologic..."},
                          Case{"Exactly12chr", 12, "Exactly12chr"}, Case{"Long", 2, "Lo"}})
        EXPECT_EQ(TforMain::WindowButtonCaption(c.caption, c.letters).toStdString(), c.expected) << c.caption;
}

TEST(MainWindow, WindowBarFollowsTheViews)
{
    App();
    TforMain main(true);
    main.show();
    TView flat(vtFlat, "Flat view");
    TView topology(vtTopological, "Topological view");
    auto* first = new TforViewForm(&flat);
    auto* second = new TforViewForm(&topology);
    main.AddViewForm(first, vtFlat);
    main.AddViewForm(second, vtTopological);
    const QList<QToolButton*> buttons = WindowButtons(main);
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[0]->text().startsWith("Flat view"));
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_TRUE(buttons[1]->isChecked());   // the last shown is pressed

    // Works the other way round from the checks above: here the button activates the view, and its
    // pressed state must follow.
    buttons[0]->click();
    EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), first);
    EXPECT_TRUE(buttons[0]->isChecked());

    second->SetCaption("Western sites");
    // The same button object is kept and only its text changes, so the list taken earlier still
    // holds.
    main.ViewFormChanged(*second, veCaptionChanged);
    EXPECT_TRUE(buttons[1]->text().startsWith("Western sites"));
    main.ViewFormChanged(*second, veClosed);
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions, so they are sent explicitly; otherwise
    // the button could still be found as a child. The pointer in buttons[1] must not be used after
    // this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowButtons(main).size(), 1);
}

} // namespace
