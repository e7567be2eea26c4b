// The monitor panel of the main window's status bar in global mode: a double
// click starts the periodic collection and then stops it, the panel telling
// the state the monitor reports.

#include "console/shell/FMain.h"

#include "console/project/OProject.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/tasks/OMainMonitor.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OSessionPool.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(MonitorPanel, ADoubleClickStartsAndStopsTheMonitor)
{
    App();
    TTCPClientList threads;
    TSessionList pool(&threads);
    TforMain main(true);
    main.InstallSessionCallbacks(threads, pool);
    ASSERT_NE(main.Monitor(), nullptr);
    auto* panel = main.findChild<QLabel*>("monitorPanel");
    ASSERT_NE(panel, nullptr);
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    auto shows = [&](int message) { return QStringToAnsi(panel->text()) == messages.GetMessage(message); };

    EXPECT_TRUE(shows(1396));   // "Monitor Off"
    EXPECT_EQ(main.pmMonitor->defaultAction(), main.acStartMonitor);
    EXPECT_FALSE(main.acStopMonitor->isVisible());

    QTest::mouseDClick(panel, Qt::LeftButton);
    EXPECT_TRUE(main.Project().AutomaticGetInfos);
    // A project without appliances: its collection ends at once, the monitor waits for the next period.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(1397); }, 20000));   // "Monitor Paused"
    EXPECT_TRUE(main.acStopMonitor->isVisible());
    EXPECT_TRUE(main.acStartMonitor->isVisible());

    main.acStopMonitor->trigger();
    EXPECT_FALSE(main.Project().AutomaticGetInfos);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(1396); }, 20000));
    EXPECT_FALSE(main.acStopMonitor->isVisible());
}

} // namespace
