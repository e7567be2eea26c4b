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
#include <QImage>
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
    // The state's picture stands left of the text, which is cut to the width beside it.
    auto inked = [&](const QImage& drawn, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (drawn.pixelColor(x, y) != drawn.pixelColor(0, 0))
                    return true;
        return false;
    };
    panel->setText(QString());
    EXPECT_TRUE(inked(panel->grab().toImage(), 2, 18)) << "the picture";
    panel->setText(QString(80, 'W'));
    const QImage cut = panel->grab().toImage();
    EXPECT_FALSE(inked(cut, cut.width() - 2, cut.width())) << "the text ends inside the panel";
    panel->setText(AnsiToQString(messages.GetMessage(1396)));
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
