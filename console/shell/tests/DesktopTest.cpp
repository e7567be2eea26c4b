/*
 * Checks that the layout of the main window, meaning the docks and order of its tool bars and the
 * place of the item selector, survives being saved in a project file and read back. The widgets
 * are moved first, then their state is taken into the desktop's records and written to the file.
 * Loading fills the records again, and applying them moves the widgets. DockRows turns the
 * positions on screen into rows of names that can be compared. The last test reads the written XML
 * nodes directly.
 */
#include "console/shell/FMain.h"
#include "console/shell/ODesktop.h"

#include "console/project/OProject.h"
#include "console/shell/tests/ShellTestApp.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelXML.h"

#include <QDockWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest/QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(Desktop, ToolBarsAndItemSelectorComeBackWhereTheyWere)
{
    App();
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "site.ckp").Bytes();
    TProject project;
    // The project file exists before the desktop is saved into it, and the later calls use the
    // same password.
    ASSERT_TRUE(project.Save(file, "pw"));
    {
        // This window is destroyed before the next one is built, so the layout found there can
        // only come from the file.
        TforMain main(true);
        main.show();
        main.addToolBar(Qt::LeftToolBarArea, main.tbViews);
        main.dwTopoToolbar->setFloating(true);
        main.dwTopoToolbar->setGeometry(300, 200, 130, 380);
        // Copies the present places of the widgets into the records. Save comes after it, since
        // the records are what is written.
        main.Desktop().TakeDockSides();
        // Side 1 stands for the left dock and side 0 for a floating window.
        EXPECT_EQ(main.Desktop().FindToolBar("views")->DockSide, 1);
        EXPECT_EQ(main.Desktop().FindToolWindow("TopologyTools")->DockSide, 0);
        ASSERT_TRUE(main.Desktop().Save(file, "pw"));
    }
    TforMain restored(true);
    restored.show();
    ASSERT_TRUE(restored.Desktop().Load(file, "pw"));
    // Load and apply are two steps: the first reads the records, the second moves the bars and the
    // selector to match them.
    restored.ApplyDesktop();
    EXPECT_EQ(restored.toolBarArea(restored.tbViews), Qt::LeftToolBarArea);
    EXPECT_EQ(restored.toolBarArea(restored.tbFile), Qt::TopToolBarArea);
    EXPECT_TRUE(restored.dwTopoToolbar->isFloating());
    EXPECT_EQ(restored.dwTopoToolbar->size(), QSize(130, 380));
    EXPECT_TRUE(restored.acTopoToolbar->isChecked());
}

// The bars of each dock, row by row, each row in its order along the dock.
std::vector<std::vector<QString>> DockRows(const TforMain& main, Qt::ToolBarArea area)
{
    // Bars that sit in another dock are left out, so the result covers one dock at a time.
    std::vector<QToolBar*> bars;
    for (QToolBar* bar : {main.tbFile, main.tbViews, main.tbAdmins, main.tbWindowsPo})
        if (main.toolBarArea(bar) == area)
            bars.push_back(bar);
    const bool top = area == Qt::TopToolBarArea;
    // In the top dock a row is a shared y and the order runs along x; elsewhere the two are
    // swapped. That suits the top, left and right docks.
    auto across = [top](const QToolBar* bar) { return top ? bar->y() : bar->x(); };
    auto along = [top](const QToolBar* bar) { return top ? bar->x() : bar->y(); };
    // Sorting by row and then by place in the row puts bars of one row side by side. With tbAdmins
    // at (0, 0), tbFile at (200, 0) and tbViews at (0, 30), the order is tbAdmins, tbFile,
    // tbViews.
    std::sort(bars.begin(), bars.end(), [&](const QToolBar* a, const QToolBar* b) {
        return std::pair(across(a), along(a)) < std::pair(across(b), along(b));
    });
    std::vector<std::vector<QString>> rows;
    for (size_t i = 0; i < bars.size(); ++i) {
        // Comparing with the previous bar alone is enough because the list is sorted. In the
        // example above, y goes from 0 to 30 at tbViews, which opens the second row.
        if (i == 0 || across(bars[i]) != across(bars[i - 1]))
            rows.emplace_back();
        rows.back().push_back(bars[i]->objectName());
    }
    return rows;
}

// Saved with the project through the window's own save, changed, then read back with the project.
TEST(Desktop, TheOrderOfTheBarsInEachDockComesBack)
{
    App();
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "order.ckp").Bytes();
    using Rows = std::vector<std::vector<QString>>;
    const Rows top{{"tbAdmins", "tbFile"}, {"tbViews"}}, left{{"tbWindowsPo"}};
    {
        TforMain main(true);
        main.resize(1000, 700);
        main.show();
        // DockRows reads real positions, and these are settled only once the window is on screen
        // and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // Moved inside their docks, as the user drags them: no dock change is signalled.
        main.addToolBar(Qt::LeftToolBarArea, main.tbWindowsPo);
        // Adding a bar that is already there moves it to the end of the dock. Once tbWindowsPo has
        // left, the row goes from File, Views, Admins to Views, Admins, File, and the break then
        // puts Views on a row of its own.
        main.addToolBar(Qt::TopToolBarArea, main.tbAdmins);
        main.addToolBar(Qt::TopToolBarArea, main.tbFile);
        main.addToolBarBreak(Qt::TopToolBarArea);
        main.addToolBar(Qt::TopToolBarArea, main.tbViews);
        QApplication::processEvents();
        ASSERT_EQ(DockRows(main, Qt::TopToolBarArea), top);
        // No call to TakeDockSides comes before this, so saving through the window has to collect
        // the order of the bars itself.
        ASSERT_TRUE(main.SaveProjectAs(file, ""));

        // Put back in the first order before the project is read again.
        for (QToolBar* bar : {main.tbFile, main.tbWindowsPo, main.tbViews, main.tbAdmins})
            main.addToolBar(Qt::TopToolBarArea, bar);
        QApplication::processEvents();
        // Proves that the saved order is really gone. Otherwise the check after OpenProject could
        // pass with nothing read back.
        ASSERT_EQ(DockRows(main, Qt::TopToolBarArea), Rows({{"tbFile", "tbWindowsPo", "tbViews", "tbAdmins"}}));
        ASSERT_EQ(main.OpenProject(TforMain::pkProject, file, false, ""), 1);
        QApplication::processEvents();
        EXPECT_EQ(DockRows(main, Qt::TopToolBarArea), top);
        EXPECT_EQ(DockRows(main, Qt::LeftToolBarArea), left);
    }
    // A fresh window reads the same order, and a bar saved floating comes back docked at the
    // end of the top dock: Qt floats a tool bar only when the user drags it out.
    {
        TforMain main(true);
        main.resize(1000, 700);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_EQ(main.OpenProject(TforMain::pkProject, file, false, ""), 1);
        QApplication::processEvents();
        EXPECT_EQ(DockRows(main, Qt::TopToolBarArea), top);
        EXPECT_EQ(DockRows(main, Qt::LeftToolBarArea), left);
        // The record is changed directly and applied without a file. tbFile leaves the row it
        // shared with tbAdmins, so the dock has three rows.
        main.Desktop().FindToolBar("File")->DockSide = 0;
        main.Desktop().Apply();
        QApplication::processEvents();
        EXPECT_EQ(DockRows(main, Qt::TopToolBarArea), Rows({{"tbAdmins"}, {"tbViews"}, {"tbFile"}}));
    }
}

TEST(Desktop, ProjectWithoutLayoutKeepsToolBarsOnTopAndSelectorRight)
{
    App();
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "old.ckp").Bytes();
    TProject project;
    ASSERT_TRUE(project.Save(file, ""));
    TforMain main(true);
    main.show();
    // The file holds a project but no desktop, which Load reports as false. Applying the desktop
    // afterwards must still give the default places.
    EXPECT_FALSE(main.Desktop().Load(file, ""));
    main.ApplyDesktop();
    for (QToolBar* bar : {main.tbFile, main.tbViews, main.tbAdmins, main.tbWindowsPo})
        EXPECT_EQ(main.toolBarArea(bar), Qt::TopToolBarArea);
    EXPECT_FALSE(main.dwTopoToolbar->isFloating());
    EXPECT_EQ(main.dockWidgetArea(main.dwTopoToolbar), Qt::RightDockWidgetArea);
}

TEST(Desktop, SavedNodes)
{
    App();
    TforMain main(true);
    main.show();
    main.dwTopoToolbar->setFloating(true);
    main.dwTopoToolbar->move(250, 150);
    main.Desktop().TakeDockSides();
    // A bar named "File" is registered already and names are compared without regard to case, so
    // this one is refused. The count of four bars below confirms it.
    EXPECT_FALSE(main.Desktop().RegisterToolBar(std::make_unique<TToolBarData>(TToolBarData{"FILE"})));
    TZelXmlFiller xml;
    main.Desktop().WriteToXml(xml);
    main.Desktop().WriteToXml(xml);   // written again: one child per record, not two
    std::vector<TZelXmlNode*> windows, bars;
    xml.Root()->FindChild("ToolWindows", true)->GetChildren("ToolWindow", windows);
    xml.Root()->FindChild("ToolBars", true)->GetChildren("ToolBar", bars);
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_EQ(bars.size(), 4u);
    const TZelXmlNode& selector = *windows[0];
    EXPECT_EQ(selector.ReadString("Name", ""), "TopologyTools");
    EXPECT_EQ(selector.ReadInteger("DockSide", -1), 0);
    // Compared with the window's actual position and not with 250, since the window system may
    // place a floating window elsewhere.
    EXPECT_EQ(selector.ReadInteger("Left", -1), main.dwTopoToolbar->x());
    EXPECT_EQ(selector.ReadInteger("DockRow", -1), -1);   // none while floating
    EXPECT_EQ(bars[0]->ReadString("Name", ""), "File");
    // Side 3 is the top dock, where this bar has stayed.
    EXPECT_EQ(bars[0]->ReadInteger("DockSide", -1), 3);
    EXPECT_EQ(bars[3]->ReadString("Name", ""), "WindowsPo");
    EXPECT_EQ(xml.Root()->FindChild("MainForm", true)->ReadString("WindowState", ""), "wsNormal");
}

} // namespace
