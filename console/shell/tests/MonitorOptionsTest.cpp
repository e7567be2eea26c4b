// The project options and the global-mode monitor: a new monitoring period
// asks for a round at once while monitoring is on, and stops the running
// round when monitoring was switched off; an unchanged period changes nothing.

#include "console/shell/FMain.h"

#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/tests/ShellTestApp.h"
#include "console/tasks/OMainMonitor.h"

#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OSessionPool.h"

#include "tests/appliance/ApplianceFarm.h"
#include "tests/support/RunUntil.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MonitorOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        main = std::make_unique<TforMain>(true);
        main->InstallSessionCallbacks(threads, pool);
        main->AskSerial = [](const std::string&, bool) { return true; };
        main->Project().GetInfosFrequency = 60;
        main->Project().AutomaticGetInfos = true;
        ASSERT_NE(main->Monitor(), nullptr);
    }
    void TearDown() override
    {
        main.reset();
        pool.Clear();
    }

    // Confirms the project options with monitoring on or off and the period in minutes.
    void ConfirmOptions(bool monitoring, int minutes)
    {
        ModalScript script({[&](QWidget* window) {
            window->findChild<QCheckBox*>("cbAutomaticGetInfos")->setChecked(monitoring);
            window->findChild<QSpinBox*>("edInfosValue")->setValue(minutes);
            window->findChild<QPushButton*>("bOK")->click();
        }});
        main->acProjectOptions->trigger();
        ASSERT_EQ(script.Done(), 1u);
    }
    // Records the monitor's states from now on.
    void WatchStates()
    {
        TMainMonitor& monitor = *main->Monitor();
        monitor.OnStateChange = [this, shown = monitor.OnStateChange](uint8_t flags) {
            states.push_back(flags);
            shown(flags);
        };
    }
    bool RoundStarted() const
    {
        return std::any_of(states.begin(), states.end(),
                           [](uint8_t flags) { return (flags & TMainMonitor::kCollecting) != 0; });
    }

    TTCPClientList threads;
    TSessionList pool{&threads};
    std::unique_ptr<TforMain> main;
    std::vector<uint8_t> states;
};

TEST_F(MonitorOptions, ANewPeriodAsksForARoundAtOnceWhileMonitoringIsOn)
{
    TMainMonitor& monitor = *main->Monitor();
    // The first round of a project without appliances ends at once; the next is an hour away.
    ASSERT_TRUE(RunUntil([&] { return monitor.Flags() == TMainMonitor::kMonitoringOn && !monitor.Manager(); }, 10000));
    WatchStates();
    ConfirmOptions(true, 60);
    EXPECT_FALSE(RunUntil([&] { return RoundStarted(); }, 1500)) << "the same period asks for nothing";
    ConfirmOptions(true, 30);
    EXPECT_TRUE(RunUntil([&] { return RoundStarted(); }, 10000));
    EXPECT_EQ(main->Project().GetInfosFrequency, 30);
}

TEST_F(MonitorOptions, ANewPeriodWithMonitoringOffStopsTheRunningRound)
{
    appliance::ApplianceFarm farm;
    std::string error;
    ASSERT_TRUE(farm.add(0, [](appliance::Config& c) { c.faults = {{"COCKPIT GETINFOS", appliance::FaultKind::NeverAnswer}}; },
                         &error))
        << error;
    auto client = std::make_unique<TClient>("paris");
    client->SetAddress(appliance::ApplianceFarm::address(0));
    client->SetLogin("admin");
    client->SetPassword("admin");
    main->Project().AddClient(std::move(client));

    TMainMonitor& monitor = *main->Monitor();
    // The appliance never answers the collection: the round goes on.
    ASSERT_TRUE(RunUntil([&] { return monitor.Manager() != nullptr; }, 10000));
    ConfirmOptions(false, 30);
    EXPECT_TRUE(RunUntil([&] { return monitor.Manager() == nullptr; }, 10000));
    EXPECT_FALSE(main->Project().AutomaticGetInfos);
}

} // namespace
