#include "console/shell/FMain.h"
#include "console/shell/ODesktop.h"

#include "console/project/OProject.h"
#include "console/shell/tests/ShellTestApp.h"

#include "commonlib/ZelXML.h"

#include <QDockWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

TEST(Desktop, ToolBarsAndItemSelectorComeBackWhereTheyWere)
{
    App();
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/site.ckp";
    TProject project;
    ASSERT_TRUE(project.Save(file, "pw"));
    {
        TforMain main(true);
        main.show();
        main.addToolBar(Qt::LeftToolBarArea, main.tbViews);
        main.dwTopoToolbar->setFloating(true);
        main.dwTopoToolbar->setGeometry(300, 200, 130, 380);
        main.Desktop().TakeDockSides();
        EXPECT_EQ(main.Desktop().FindToolBar("views")->DockSide, 1);
        EXPECT_EQ(main.Desktop().FindToolWindow("TopologyTools")->DockSide, 0);
        ASSERT_TRUE(main.Desktop().Save(file, "pw"));
    }
    TforMain restored(true);
    restored.show();
    ASSERT_TRUE(restored.Desktop().Load(file, "pw"));
    restored.ApplyDesktop();
    EXPECT_EQ(restored.toolBarArea(restored.tbViews), Qt::LeftToolBarArea);
    EXPECT_EQ(restored.toolBarArea(restored.tbFile), Qt::TopToolBarArea);
    EXPECT_TRUE(restored.dwTopoToolbar->isFloating());
    EXPECT_EQ(restored.dwTopoToolbar->size(), QSize(130, 380));
    EXPECT_TRUE(restored.acTopoToolbar->isChecked());
}

TEST(Desktop, ProjectWithoutLayoutKeepsToolBarsOnTopAndSelectorRight)
{
    App();
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/old.ckp";
    TProject project;
    ASSERT_TRUE(project.Save(file, ""));
    TforMain main(true);
    main.show();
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
    EXPECT_EQ(selector.ReadInteger("Left", -1), main.dwTopoToolbar->x());
    EXPECT_EQ(selector.ReadInteger("DockRow", -1), -1);   // none while floating
    EXPECT_EQ(bars[0]->ReadString("Name", ""), "File");
    EXPECT_EQ(bars[0]->ReadInteger("DockSide", -1), 3);
    EXPECT_EQ(bars[3]->ReadString("Name", ""), "WindowsPo");
    EXPECT_EQ(xml.Root()->FindChild("MainForm", true)->ReadString("WindowState", ""), "wsNormal");
}

} // namespace
