/*
 * Drives the real main window to check its tree menu and menu bar, and checks the icon and text
 * lookup of MainMenu on its own. The fixture's open() must run first in its tests, because the
 * window and tree pointers are null until then. Rows are found by visible text and by position, so
 * adding or moving a row can affect more than one test. Console messages are caught by swapping
 * Qt's process-wide message handler around the code under test, with one file-level list as the
 * shared store.
 */
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/MenuItem.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/TreeWidgetMenu.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/tests/TestFiles.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Every message of the program's own (not the toolkit's categories) that
// would reach the console, whatever its type.
QStringList warnings;

// The handler does not pass messages on, so nothing is printed while it is installed. The type is
// ignored: a plain qDebug() counts as much as a qWarning().
void recordWarning(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    // Logging calls without a category of their own arrive as "default"; messages sent under a
    // named category are dropped here.
    if (!context.category || qstrcmp(context.category, "default") == 0)
        warnings << message;
}

// QIcon has no comparison of its own, so icons are rendered at one fixed size and compared as
// images.
QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(48, 32).toImage();
}

class MainMenuTest : public ::testing::Test {
protected:
    // The order matters: the saved configuration file is removed first, then the console setting
    // is made, and only then is the window requested, so that the tree is looked up with the
    // setting already in place.
    void open(bool console = false)
    {
        Paths::createDirectories(1, "9.1");
        QFile::remove(MonitorConfig::fileName());
        ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
        MonitorConfig::instance()->generalSettings()->setConsoleVisible(console);
        window = MainForm::instance();
        tree = window->findChild<QTreeWidget*>("treeMenu");
    }
    // Shutting down in the destructor also covers tests that a failed ASSERT ends early.
    ~MainMenuTest() override { shutdownMonitor(); }

    QStringList texts() const
    {
        QStringList all;
        // The iterator visits a parent before its children, so the texts come in the order seen
        // from top to bottom in a fully expanded tree.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            all << (*it)->text(0);
        return all;
    }
    static bool enabled(QTreeWidgetItem* item) { return item->flags().testFlag(Qt::ItemIsEnabled); }

    MainForm* window = nullptr;
    QTreeWidget* tree = nullptr;
};

} // namespace

TEST_F(MainMenuTest, TheTreeListsTheViewsInTheirOrder)
{
    open();
    EXPECT_EQ(texts(),
        QStringList({ "Firewalls", "Dashboard", "Activity", "Veyrac", "Hosts", "Interfaces", "Quality of Service",
            "Users", "Dynamic address lists", "VPN tunnels", "Livefeed", "Services", "Hardware", "Filtering policy",
            "VPN policy", "Log spacing", "Vpn", "System" }));
    EXPECT_TRUE(tree->isHeaderHidden());
    // The list above is flat, so nesting is checked here: without a console row, "Log spacing" is
    // top-level row 15, and its children 0 and 1 are "Vpn" and "System".
    EXPECT_EQ(window->menuController()->idOf(tree->topLevelItem(15)->child(1)), MainMenu::SystemLog);
}

TEST_F(MainMenuTest, TheConsoleRowFollowsItsSettingAndHasTheGenericIconWithoutAWarning)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    open(true);
    // Put back before the first ASSERT, which could otherwise leave the test with the recorder
    // still installed.
    qInstallMessageHandler(previous);
    QTreeWidgetItem* firewalls = tree->topLevelItem(0);
    ASSERT_EQ(firewalls->childCount(), 1);
    EXPECT_EQ(firewalls->child(0)->text(0), "Console");
    EXPECT_EQ(warnings, QStringList());
    EXPECT_EQ(pictureOf(firewalls->child(0)->icon(0)), pictureOf(QIcon(":/Resources/48x32/generic.png")));
    EXPECT_FALSE(enabled(firewalls->child(0)));
}

// Entries of views whose window is not part of the program stay disabled,
// also once an appliance is connected, and a click on one opens nothing;
// Firewalls is always enabled, the Console and Users while an appliance is
// connected.
TEST_F(MainMenuTest, EntriesOfViewsNotBuiltStayDisabledAndAClickGoesBackToFirewalls)
{
    open(true);
    // The second false shows that a disconnect disables the rows again, which the untouched
    // initial state would not prove.
    for (bool connected : { false, true, false }) {
        SCOPED_TRACE(connected);
        window->setClientsConnected(connected);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QString text = (*it)->text(0);
            // Since && binds tighter than ||, Firewalls is expected enabled in each pass, a listed
            // text only while connected, and an unlisted text in none.
            const bool expected
                = text == "Firewalls"
               || (QStringList({"Console", "Dashboard", "Activity", "Veyrac", "Users", "Hosts", "Interfaces", "Quality of Service", "Dynamic address lists",
                                "Filtering policy", "VPN tunnels", "VPN policy", "Livefeed", "Services", "Hardware", "Log spacing", "Vpn",
                                "System"})
                       .contains(text)
                   && connected);
            EXPECT_EQ(enabled(*it), expected) << text.toStdString();
        }
    }
    // The last pass of the loop left the window disconnected, so this row is disabled. The slot is
    // called directly, without a mouse event.
    QTreeWidgetItem* dashboard = tree->topLevelItem(1);
    tree->setCurrentItem(dashboard);
    // Firewalls is made current, which a disabled item cannot be.
    window->onMainMenuItemClicked(dashboard, 0);
    EXPECT_NE(tree->currentItem(), dashboard);
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
}

// The Console has the generic icon of its own; other codes get it too, and
// say so only in the debug log, never on the console.
TEST(MainMenuIconTest, IconsOfUnknownCodesAreGenericAndNothingIsPrinted)
{
    const QImage generic = pictureOf(QIcon(":/Resources/48x32/generic.png"));
    struct Case {
        qint32 code;
        bool isGeneric;
    };
    // The three cases marked false catch a lookup that falls back to the generic icon for
    // everything.
    const Case cases[] = { { MainMenu::Hosts, false }, { MainMenu::SystemLog, false }, { MainMenu::DataSources, false },
        { MainMenu::Console, true }, { 2, true }, { 0, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Emptied for each case, so that a recorded message belongs to the code named in the
        // trace.
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
        const QIcon icon = MainMenu::icon(c.code);
        qInstallMessageHandler(previous);
        EXPECT_EQ(warnings, QStringList());
        EXPECT_EQ(pictureOf(icon) == generic, c.isGeneric);
    }
    EXPECT_EQ(MainMenu::text(2), "non defined resource");
}

TEST_F(MainMenuTest, TheMenuBarHoldsItsMenusAndTheWindowsMenuIsBuiltOnOpening)
{
    open();
    QStringList titles;
    for (QAction* menu : window->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, QStringList({ "&File", "&Windows", "Applications", "?" }));
    auto* windows = window->findChild<QMenu*>("menuWindows");
    EXPECT_TRUE(windows->actions().isEmpty());
    // Emitting the signal stands in for opening the menu, so no popup has to be shown.
    emit windows->aboutToShow();
    emit windows->aboutToShow(); // rebuilt, not added to
    QStringList entries;
    for (QAction* entry : windows->actions())
        entries << entry->text();
    EXPECT_EQ(entries, QStringList({ "&Maximize", "&Cascade", "&Tile" }));
}
