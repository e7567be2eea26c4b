/*
 * Runs the monitor's main window against two registered appliances and checks how it places,
 * finds, groups and closes its view windows. A fixture rebuilds the setting for each test:
 * appliances first, then the form, and the shutdown before the registry goes. Most tests put light
 * view windows into the area directly, while the later ones let the form build its real views
 * through openView and createView. Results are read from the MDI area, from the Windows menu and
 * from guarded pointers that turn null once a view is deleted.
 */
#include "crosspgui/common/MenuItem.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/data/CustomMDIChild.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/tests/ApplianceRegistry.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/TestFiles.h"
#include "crosspgui/tools/ConsoleDialog.h"
#include "crosspgui/tools/HelpDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A child window with only a code and a title, so a test can use any view code without the content
// of the real view.
class View : public CustomMDIChild {
public:
    View(qint32 code, const QString& title)
        : CustomMDIChild(code)
    {
        setTitle(title);
    }
};

// The main window with appliances Zeta (10.0.0.1) and alpha (10.0.0.2)
// connected and view windows put into its area as it puts its own.
class MainFormViewsTest : public ::testing::Test {
protected:
    MainFormViewsTest()
    {
        // Removing the configuration file keeps settings saved by an earlier test or run from
        // reaching this one. The form is fetched last, when both appliances are already
        // registered.
        Paths::createDirectories(1, "9.1");
        QFile::remove(MonitorConfig::fileName());
        ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
        zeta = registry.add("10.0.0.1", "Zeta", 11);
        alpha = registry.add("10.0.0.2", "alpha", 12);
        window = MainForm::instance();
    }
    // The body of a destructor runs before the members are destroyed, so the registry still exists
    // while the monitor shuts down.
    ~MainFormViewsTest() override { shutdownMonitor(); }

    // The selection is set before the window enters the area, so the form never sees the view
    // without it. The QPointer lets a test ask after a close whether the view was really deleted,
    // which a raw pointer could not tell.
    QPointer<View> add(qint32 code, const QString& title, const ClientSelection& selection)
    {
        auto* view = new View(code, title);
        view->setClientId(selection);
        window->addSubWindow(view);
        return view;
    }

    // Emits aboutToShow by hand, since the menu is never popped up here. Call it after adding the
    // views whose entries are to be read.
    QMenu* windowsMenu()
    {
        auto* menu = window->findChild<QMenu*>("menuWindows");
        emit menu->aboutToShow();
        return menu;
    }

    // Separators become "-", and the ampersands of the shortcuts stay in the texts, so expected
    // lists must contain both.
    static QStringList texts(const QMenu* menu)
    {
        QStringList all;
        for (const QAction* entry : menu->actions())
            all << (entry->isSeparator() ? QString("-") : entry->text());
        return all;
    }
    // The title must match exactly, including case. Returns null if no entry with a submenu has
    // it.
    static QMenu* subMenu(QMenu* menu, const QString& title)
    {
        for (QAction* entry : menu->actions()) {
            if (entry->menu() && entry->text() == title)
                return entry->menu();
        }
        return nullptr;
    }

    ApplianceRegistry registry;
    ClientId zeta, alpha;
    MainForm* window;
};

} // namespace

TEST_F(MainFormViewsTest, TheFirstWindowIsMaximizedAndAnOpenOneIsFound)
{
    QPointer<View> hosts = add(6, "Hosts", ClientSelection(zeta));
    EXPECT_TRUE(window->mdiArea()->subWindowList().first()->isMaximized());
    QPointer<View> users = add(9, "Users", ClientSelection());
    EXPECT_FALSE(window->mdiArea()->subWindowList().last()->isMaximized());
    EXPECT_EQ(window->findView(6, ClientSelection(zeta)), hosts);
    // The code alone is not enough for a match: view 6 is open for zeta, yet asking for it with
    // alpha finds nothing.
    EXPECT_EQ(window->findView(6, ClientSelection(alpha)), nullptr);
    EXPECT_EQ(window->findView(9, ClientSelection()), users);
}

TEST_F(MainFormViewsTest, TheWindowsMenuGroupsByApplianceInPlainStringOrder)
{
    add(6, "Hosts", ClientSelection(alpha));
    add(7, "Interfaces", ClientSelection(zeta));
    add(6, "Hosts", ClientSelection(zeta));
    add(9, "Users", ClientSelection());
    QMenu* menu = windowsMenu();
    // Zeta comes before alpha because the comparison is by character code: 'Z' is 90 and 'a' is
    // 97. Sorting without regard to case would swap them. Views with an empty selection are
    // grouped under <All>.
    EXPECT_EQ(texts(menu),
        QStringList(
            { "&Maximize", "&Cascade", "&Tile", "-", "&Duplicate current window", "-", "<All>", "Zeta", "alpha" }));
    ASSERT_NE(subMenu(menu, "Zeta"), nullptr);
    // Within a group the entries keep the order of opening: Interfaces (7) was added before Hosts
    // (6), so sorting by title or by code would fail here.
    EXPECT_EQ(texts(subMenu(menu, "Zeta")), QStringList({ "Interfaces", "Hosts", "-", "&Close all" }));
    EXPECT_EQ(texts(subMenu(menu, "alpha")), QStringList({ "Hosts", "-", "&Close all" }));
}

TEST_F(MainFormViewsTest, CloseAllOfAGroupLeavesTheOtherGroups)
{
    QPointer<View> a = add(6, "Hosts", ClientSelection(alpha));
    QPointer<View> z1 = add(7, "Interfaces", ClientSelection(zeta));
    QPointer<View> z2 = add(6, "Hosts", ClientSelection(zeta));
    QMenu* zetaMenu = subMenu(windowsMenu(), "Zeta");
    ASSERT_NE(zetaMenu, nullptr);
    // Relies on "&Close all" being the last entry of a group. The pointers are checked right after
    // the trigger, so the views must be deleted at once and not later from the event loop.
    zetaMenu->actions().last()->trigger();
    EXPECT_TRUE(z1.isNull());
    EXPECT_TRUE(z2.isNull());
    EXPECT_FALSE(a.isNull());
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
}

TEST_F(MainFormViewsTest, WindowsOfARemovedApplianceCloseAndThoseOfAllStay)
{
    QPointer<View> z = add(6, "Hosts", ClientSelection(zeta));
    QPointer<View> all = add(9, "Users", ClientSelection());
    QPointer<View> a = add(6, "Hosts", ClientSelection(alpha));
    ClientIdManager::instance()->removeClient(zeta);
    EXPECT_TRUE(z.isNull());
    EXPECT_FALSE(all.isNull());
    EXPECT_FALSE(a.isNull());
}

TEST_F(MainFormViewsTest, ChoosingTakesTheOnlyApplianceWithoutAsking)
{
    ClientIdManager::instance()->removeClient(alpha);
    // Starts as true so that the check below proves chooseClient has set it to false.
    bool cancelled = true;
    EXPECT_EQ(window->chooseClient(window, true, &cancelled), ClientSelection(zeta));
    EXPECT_FALSE(cancelled);
    ClientIdManager::instance()->removeClient(zeta);
    // With no appliance left there is nothing to choose, and the result is an invalid selection.
    EXPECT_FALSE(window->chooseClient(window, true, &cancelled).isValid());
}

// A view whose window is not part of the program opens nothing.
TEST_F(MainFormViewsTest, AViewNotBuiltOpensNothing)
{
    for (qint32 code : { 2, 99 }) {
        SCOPED_TRACE(code);
        EXPECT_EQ(window->openView(code, ClientSelection(zeta)), nullptr);
        EXPECT_EQ(window->createView(code, ClientSelection(zeta)), nullptr);
    }
    // A refused view must not leave an empty subwindow behind either.
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
}

// The tree enables exactly the views whose window createView builds.
TEST_F(MainFormViewsTest, TheTreeOffersTheViewsThatCreateViewBuilds)
{
    // A std::function because the lambda calls itself by name to descend into the tree.
    std::function<void(const MenuItem*)> check = [&](const MenuItem* level) {
        // A level is an array ended by an entry with id 0; a null pointer means there are no
        // children and ends the recursion.
        for (const MenuItem* entry = level; entry && entry->id != 0; ++entry) {
            check(entry->children);
            if (entry->id == MainMenu::DataSources)
                continue;   // the one data-source window, shown by showDataSources
            SCOPED_TRACE(entry->id);
            CustomMDIChild* built = window->createView(entry->id, ClientSelection(zeta));
            // Comparing the two truth values catches both errors: a view offered but not built,
            // and one built but not offered.
            EXPECT_EQ(MainMenu::hasWindow(entry->id), built != nullptr);
            if (built) {
                EXPECT_EQ(built->viewType(), entry->id);
            }
        }
    };
    check(MainMenu::table());
}

TEST_F(MainFormViewsTest, TheConsoleOpensOncePerAppliance)
{
    CustomMDIChild* console = window->openView(MainMenu::Console, ClientSelection(zeta));
    ASSERT_TRUE(qobject_cast<ConsoleDialog*>(console));
    EXPECT_EQ(console->clientSelection(), ClientSelection(zeta));
    EXPECT_EQ(window->openView(MainMenu::Console, ClientSelection(zeta)), console);
    EXPECT_NE(window->openView(MainMenu::Console, ClientSelection(alpha)), console);
    // Three calls to openView leave two windows, as the second call for zeta returned the existing
    // one.
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);
}

// F1 pressed in the console window, where the focus is, opens the help.
TEST_F(MainFormViewsTest, F1InTheFocusedConsoleOpensTheHelp)
{
    // Set before show(), so the behavior is already in place when the window first appears.
    MonitorConfig::instance()->generalSettings()->setBehavior(StartupBehavior::NoConnection);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    CustomMDIChild* console = window->openView(MainMenu::Console, ClientSelection(zeta));
    ASSERT_TRUE(console);
    // A widget gets the keyboard focus only in an active window, so the main window is activated
    // first, then the console's subwindow, and only then is the focus set.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->mdiArea()->setActiveSubWindow(window->mdiArea()->subWindowList().constLast());
    console->findChild<QLineEdit*>("leCmd")->setFocus();
    // The focus may arrive late, so this polls for up to 5 seconds. While no widget has the focus,
    // isAncestorOf gets null and returns false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->isAncestorOf(QApplication::focusWidget()); }, 5000));
    QString shown;
    // Must be in place before the key press, which does not return while the modal help is open.
    // Closing the dialog here lets the test go on; if none appears, shown stays empty and the last
    // check fails.
    WhenModalShown help([&shown](QWidget* modal) {
        shown = modal->metaObject()->className();
        modal->close();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QTest::qWait(200); // the help runs modal within the key press; without it, this only waits
    EXPECT_EQ(shown, "HelpDialog");
}
