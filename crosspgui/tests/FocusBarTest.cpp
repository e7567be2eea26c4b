/*
 * Checks the bar that shows one button for each group of MDI windows, and the tree menu built from
 * static entry tables. The fixture wires a real main window, MDI area and bar together: open()
 * registers a view under a key, the area's activation signal tells the bar which view has the
 * focus, and the buttons or their pop-up activate windows in return. Icons are compared by cache
 * key, which tells one icon from another without looking at pixels. Closing a pop-up takes effect
 * later, so those checks poll for up to two seconds.
 */
#include "crosspgui/common/FocusBar.h"
#include "crosspgui/common/FocusBarGroup.h"
#include "crosspgui/common/MDIChild.h"
#include "crosspgui/common/MenuItem.h"
#include "crosspgui/common/SubFocusBar.h"
#include "crosspgui/common/TreeWidgetMenu.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// A minimal MDI child with a plain coloured icon. Every view gets an icon of its own, so its cache
// key can be told from that of a stacked or refreshing icon.
class View : public MDIChild
{
public:
    View(const QString& name, Qt::GlobalColor colour)
    {
        QPixmap picture(16, 16);
        picture.fill(colour);
        setWindowIcon(QIcon(picture));
        setTitle(name);
    }
    QString titleText() const override { return baseTitle(); }
};

// A main window with an MDI area and its focus bar, wired as the monitor's is.
class FocusBarTest : public ::testing::Test
{
protected:
    FocusBarTest()
    {
        window.setCentralWidget(area);
        window.addToolBar(Qt::BottomToolBarArea, bar);
        // The area also signals with a null sub-window when none is active; the bar is then left
        // as it is.
        QObject::connect(area, &QMdiArea::subWindowActivated, bar, [this](QMdiSubWindow* sub) {
            if (auto* child = sub ? qobject_cast<MDIChild*>(sub->widget()) : nullptr)
                bar->focusMDIChild(child, true);
        });
        window.resize(800, 600);
        window.show();
    }
    // Opens a view as the newest window and leaves it focused in the bar. Views with equal keys
    // share a button, except for FocusBarGroup::NoKey, which gives each view its own. The
    // sub-window owns the returned view.
    View* open(const QString& name, int key, Qt::GlobalColor colour = Qt::red)
    {
        auto* view = new View(name, colour);
        QMdiSubWindow* sub = area->addSubWindow(view);
        sub->show();
        bar->addMdiChild(view, key);
        // show() may already have activated the sub-window, before the bar knew the view.
        // Activating it again would then send no signal, so the bar is told directly; otherwise
        // setActiveSubWindow() reaches it through the connection.
        if (area->activeSubWindow() == sub)
            bar->focusMDIChild(view, true); // as the main window does on activation
        else
            area->setActiveSubWindow(sub);
        return view;
    }
    QList<QAction*> buttons() const { return bar->actions(); }
    QToolButton* button(int index) const { return qobject_cast<QToolButton*>(bar->widgetForAction(buttons()[index])); }
    // Null while no pop-up exists, which is how the tests recognise a closed one.
    SubFocusBar* popup() const { return bar->findChild<SubFocusBar*>(); }

    // The order of these members matters: the bar's initialiser uses both the area and the window,
    // so they have to be declared before it.
    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    FocusBar* bar = new FocusBar(area, "Windows", &window);
};

} // namespace

TEST_F(FocusBarTest, WindowsOfOneViewShareAButton)
{
    View* first = open("Hosts A", 6, Qt::red);
    const qint64 firstIcon = first->windowIcon().cacheKey();
    open("Hosts B", 6, Qt::blue);
    ASSERT_EQ(buttons().size(), 1);
    EXPECT_EQ(buttons()[0]->text(), "2 - Hosts B");
    EXPECT_NE(buttons()[0]->icon().cacheKey(), firstIcon); // the stacked icon

    open("Users", 9);
    open("Console 1", FocusBarGroup::NoKey);
    open("Console 2", FocusBarGroup::NoKey);
    // One button for the two "Hosts" views, one for "Users" and one for each console without a
    // key: 1 + 1 + 2 = 4.
    EXPECT_EQ(buttons().size(), 4);

    // Sub-windows are listed in the order they were created, so index 1 is the second one opened.
    // With one view left, the button drops the "2 - " count and the stacked icon.
    delete area->subWindowList().at(1)->widget(); // "Hosts B"
    EXPECT_EQ(buttons()[0]->text(), "Hosts A");
    EXPECT_EQ(buttons()[0]->icon().cacheKey(), firstIcon);
}

TEST_F(FocusBarTest, PressActivatesOrOpensThePopup)
{
    View* users = open("Users", 9);
    open("Hosts A", 6);
    open("Hosts B", 6);
    QTest::mouseClick(button(0), Qt::LeftButton);
    EXPECT_EQ(area->activeSubWindow()->widget(), users);
    EXPECT_EQ(popup(), nullptr);

    QTest::mousePress(button(1), Qt::LeftButton);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->isVisible());
    // The bar sits at the bottom of the window, so the pop-up opens upwards: its lower edge meets
    // the button's upper edge.
    EXPECT_EQ(popup()->mapToGlobal(QPoint(0, popup()->height())).y(), button(1)->mapToGlobal(QPoint(0, 0)).y());
    QTest::mouseRelease(button(1), Qt::LeftButton);

    QTest::mousePress(button(1), Qt::LeftButton); // a second press closes it
    QTest::mouseRelease(button(1), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(popup() == nullptr, true, 2000);

    QTest::mousePress(button(1), Qt::LeftButton);
    ASSERT_NE(popup(), nullptr);
    // Entries follow the order of opening, so 0 is "Hosts A" although "Hosts B" had the focus
    // last.
    QToolButton* entry = popup()->findChildren<QToolButton*>().at(0);
    EXPECT_EQ(entry->text(), "Hosts A");
    QTest::mouseClick(entry, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(popup() == nullptr, true, 2000);
    EXPECT_EQ(area->activeSubWindow()->widget()->windowTitle(), "Hosts A");
    EXPECT_EQ(buttons()[1]->text(), "2 - Hosts A");
}

TEST_F(FocusBarTest, MovingTheMainWindowClosesThePopup)
{
    open("Hosts A", 6);
    open("Hosts B", 6);
    QTest::mousePress(button(0), Qt::LeftButton);
    ASSERT_NE(popup(), nullptr);
    window.move(window.pos() + QPoint(30, 20));
    QTRY_COMPARE_WITH_TIMEOUT(popup() == nullptr, true, 2000);
}

TEST_F(FocusBarTest, RefreshIconFollowsTheRefreshingWindows)
{
    View* a = open("Hosts A", 6);
    View* b = open("Hosts B", 6);
    QAction* group = buttons()[0];
    const qint64 normal = group->icon().cacheKey();

    bar->mdiChildUpdating(a);
    EXPECT_NE(group->icon().cacheKey(), normal);
    bar->mdiChildUpdated(a);
    EXPECT_EQ(group->icon().cacheKey(), normal);

    QTest::mousePress(button(0), Qt::LeftButton);
    ASSERT_NE(popup(), nullptr);
    QToolButton* entry = popup()->findChildren<QToolButton*>().at(1);
    const qint64 entryIcon = entry->icon().cacheKey();
    bar->mdiChildUpdating(b); // shown on the pop-up's entry, not on the button
    EXPECT_NE(entry->icon().cacheKey(), entryIcon);
    EXPECT_EQ(group->icon().cacheKey(), normal);
    popup()->close();
    EXPECT_NE(group->icon().cacheKey(), normal); // still refreshing: now on the button

    delete b; // closing the refreshing window gives the normal icon back
    EXPECT_EQ(group->icon().cacheKey(), a->windowIcon().cacheKey());
}

TEST_F(FocusBarTest, CloseInTheContextMenuClosesTheWholeGroup)
{
    open("Users", 9);
    for (const char* name : {"Hosts A", "Hosts B", "Hosts C"})
        open(name, 6);
    ASSERT_EQ(buttons().size(), 2);
    // Without this the button may not have its final geometry, and the position sent below could
    // miss it.
    QCoreApplication::processEvents(); // lays the bar out
    emit bar->customContextMenuRequested(button(1)->geometry().center());
    QMenu* menu = bar->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);

    menu->actions().at(0)->trigger();
    ASSERT_EQ(buttons().size(), 1);
    EXPECT_EQ(buttons()[0]->text(), "Users");
    EXPECT_EQ(area->subWindowList().size(), 1);
}

namespace {

// Each level ends with an entry whose id is 0. The tables are not const because the menu stores
// each entry's tree item in them.
MenuItem consoleLevel[] = {{261, nullptr, nullptr, 1}, {0, nullptr, nullptr, 0}};
MenuItem rootLevel[] = {{5, nullptr, consoleLevel, 1}, {6, nullptr, nullptr, 1}, {0, nullptr, nullptr, 0}};

} // namespace

TEST(TreeWidgetMenu, BuildsShowsAndHidesEntries)
{
    QTreeWidget tree;
    TreeWidgetMenu menu(&tree, rootLevel);
    // Has to be connected before build(), which asks for each entry's text through this signal.
    QObject::connect(&menu, &TreeWidgetMenu::setResources, [](MenuItem* entry) {
        entry->item->setText(0, QString::number(entry->id));
    });
    menu.build();
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), "261");
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_EQ(menu.idOf(tree.topLevelItem(1)), 6);
    EXPECT_EQ(menu.parentEntryOf(261)->id, 5);
    EXPECT_EQ(menu.parentEntryOf(5), nullptr);
    EXPECT_EQ(menu.entryOf(42), nullptr);

    menu.setEntryVisible(false, 5);
    EXPECT_EQ(menu.itemOf(5), nullptr);
    EXPECT_EQ(menu.itemOf(261), nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    menu.setEntryVisible(true, 261); // brings its parent back first
    ASSERT_NE(menu.itemOf(5), nullptr);
    EXPECT_EQ(menu.itemOf(261)->parent(), menu.itemOf(5));
    // Entry 5 was first before it was hidden; shown again, it comes after 6, with its text set
    // anew.
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "5");

    menu.select(6);
    EXPECT_EQ(tree.currentItem(), menu.itemOf(6));
    menu.setAllDisabled(true);
    EXPECT_FALSE(menu.itemOf(261)->flags().testFlag(Qt::ItemIsEnabled));
    menu.setEntryDisabled(false, 261); // enabling also enables the parent
    EXPECT_TRUE(menu.itemOf(5)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_FALSE(menu.itemOf(6)->flags().testFlag(Qt::ItemIsEnabled));
}
