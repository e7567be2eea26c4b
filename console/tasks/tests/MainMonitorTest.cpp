// The periodic collection of global mode against emulated appliances, its
// clock shortened: collections start once the period has elapsed, the views
// are refreshed while one runs, a stop does not wait for a slow appliance,
// and appliances disabled or deleted meanwhile are left alone.

#include "console/tasks/OMainMonitor.h"

#include "console/tasks/OGetInfosTask.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "tests/appliance/ApplianceFarm.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace std::chrono_literals;

// Runs the monitor inside the test process with a real project and client list. The tests
// therefore change the project between two waits, as the user would while a collection runs.
class MainMonitor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both callbacks agree at once, so no serial or command version holds up a connection.
        list_.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list_.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
        project_ = std::make_unique<TProject>();
        project_->WebSettings.TimeoutForConnection = 10;
        project_->WebSettings.TimeoutForRead = 20;
        // The shortest period used for repeated collections. Tests that need other behaviour set
        // the frequency again before Start.
        project_->GetInfosFrequency = 1;
        project_->AutomaticGetInfos = true;
    }
    void TearDown() override
    {
        // The monitor goes first because it holds a pointer to the list and a callback that reads
        // the project. Only then are the remaining connections aborted.
        monitor_.reset();
        list_.AbortAll();
    }
    // One index ties everything together: index 2 gives the client "fw2", its address and the
    // serial SN100002. Tests read emulators_ by the same number, so appliances must be added in
    // the order 0, 1, 2.
    TClient* Appliance(int index, const std::function<void(appliance::Config&)>& change = {})
    {
        std::string error;
        emulators_.push_back(farm_.add(index, change, &error));
        // An ASSERT cannot stand here, because it returns without a value and this method returns
        // a pointer.
        EXPECT_TRUE(emulators_.back()) << error;
        auto client = std::make_unique<TClient>("fw" + std::to_string(index));
        client->SetAddress(appliance::ApplianceFarm::address(index));
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->Attributs().SetValue("CommandVersion", "9");
        // The project owns the client from here on. The returned pointer is valid only until the
        // client is removed and destroyed.
        return project_->AddClient(std::move(client));
    }
    void Start(TMonitorTiming timing = {20ms, 300ms, 50ms})
    {
        monitor_ = std::make_unique<TMainMonitor>(&list_, [this] { return project_.get(); }, timing);
        // The flags are gathered and not replaced, so a collecting state that lasted only briefly
        // can still be checked afterwards.
        monitor_->OnStateChange = [this](uint8_t flags) { seenFlags_ |= flags; };
        monitor_->OnRefresh = [this](TMainMonitor*) { refreshed_ = true; };
    }
    // Counts on the appliance's side, when the command arrives. A collection that has not been
    // answered yet is therefore counted too.
    static int Collections(const appliance::ApplianceEmulator& emulator)
    {
        const auto commands = emulator.commands();
        return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                              [](const auto& c) { return c.line == "COCKPIT GETINFOS"; }));
    }
    // Runs the Qt event loop while it waits, so timers and queued calls of the monitor are served.
    // Returns false if the condition is still unmet after 30 seconds.
    bool WaitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 30000); }

    TTCPClientList list_;
    std::unique_ptr<TProject> project_;
    appliance::ApplianceFarm farm_;
    std::vector<appliance::ApplianceEmulator*> emulators_;
    std::unique_ptr<TMainMonitor> monitor_;
    uint8_t seenFlags_ = 0;
    bool refreshed_ = false;
};

TEST_F(MainMonitor, CollectsTheMonitoredAppliancesEveryPeriod)
{
    TClient* first = Appliance(0);
    TClient* unmonitored = Appliance(1);
    unmonitored->MonitoringOn = false;
    Start();
    // Waits for the stored attribute and not for the command, because the command reaches the
    // appliance before its answer is in the project.
    ASSERT_TRUE(WaitFor([&] { return first->Attributs().GetValue("Serial", "") == "SN100000"; }));
    EXPECT_EQ(first->Attributs().GetValue("ProductModel", ""), "TVM200");
    EXPECT_GT(first->LastGetInfosDate, 0);
    EXPECT_TRUE(project_->Modified());
    EXPECT_EQ(seenFlags_, TMainMonitor::kMonitoringOn | TMainMonitor::kCollecting);
    EXPECT_TRUE(WaitFor([&] { return refreshed_; }));
    // The next collection once the period has elapsed after the first one's start.
    EXPECT_TRUE(WaitFor([&] { return Collections(*emulators_[0]) >= 2; }));
    // Checked only after the first appliance was asked twice, so the unmonitored one was passed
    // over in more than one collection.
    EXPECT_EQ(Collections(*emulators_[1]), 0);
    EXPECT_EQ(unmonitored->LastGetInfosDate, 0);
}

// A later collection that finds the same attributes still brings the
// appliance's state and the time it was read; only a change marks the project.
TEST_F(MainMonitor, EveryCollectionBringsTheStateAndOnlyAChangeMarksTheProject)
{
    TClient* appliance = Appliance(0);
    Start();
    ASSERT_TRUE(WaitFor([&] { return appliance->Attributs().GetValue("Serial", "") == "SN100000"; }));
    const double first = appliance->LastGetInfosDate;
    ASSERT_GT(first, 0);
    // Cleared by hand, since the first collection marked the project. From here only a later
    // collection could mark it again.
    project_->SetModified(false);
    // Both conditions are needed: the second command is counted before its result is stored, and
    // the later date shows that the result has arrived.
    EXPECT_TRUE(WaitFor([&] { return Collections(*emulators_[0]) >= 2 && appliance->LastGetInfosDate > first; }));
    EXPECT_EQ(appliance->Attributs().GetValue("Serial", ""), "SN100000");
    EXPECT_FALSE(project_->Modified());
}

TEST_F(MainMonitor, MonitoringOffStartsNothingAndClearsTheFlags)
{
    Appliance(0);
    // Switched off before Start, so no collection can slip in before the setting applies.
    project_->AutomaticGetInfos = false;
    project_->GetInfosFrequency = 0;   // the period would allow a collection at every pass
    Start();
    monitor_->RestartPeriod();
    QTest::qWait(300);
    EXPECT_EQ(Collections(*emulators_[0]), 0);
    EXPECT_EQ(monitor_->Flags(), 0);
    // Without a manager no collection was even prepared, which says more than the missing command
    // alone.
    EXPECT_EQ(monitor_->Manager(), nullptr);
    // Switched on, the next pass collects.
    project_->AutomaticGetInfos = true;
    EXPECT_TRUE(WaitFor([&] { return Collections(*emulators_[0]) >= 1; }));
}

TEST_F(MainMonitor, StoppingDoesNotWaitForASlowAppliance)
{
    // The appliance takes the command and never answers, so the collection is certain to be still
    // running when it is cancelled.
    Appliance(0, [](appliance::Config& c) { c.faults.push_back({"COCKPIT GETINFOS", appliance::FaultKind::NeverAnswer}); });
    Start();
    ASSERT_TRUE(WaitFor([&] { return Collections(*emulators_[0]) == 1; }));
    EXPECT_TRUE(monitor_->Flags() & TMainMonitor::kCollecting);
    // Switched off before the cancel; otherwise a later pass could start a new collection and the
    // flags would not stay at 0.
    project_->AutomaticGetInfos = false;   // "Stop monitor"
    monitor_->CancelCollection();
    ASSERT_TRUE(WaitFor([&] { return monitor_->Flags() == 0 && !monitor_->Manager(); }));
    // Stopping again after everything has ended must leave the flags at 0.
    monitor_->StopMonitoring();
    EXPECT_EQ(monitor_->Flags(), 0);
}

TEST_F(MainMonitor, AppliancesDisabledOrDeletedDuringACollectionAreLeftAlone)
{
    // The delay of 1500 ms leaves time to delete and disable the clients while their answers are
    // outstanding.
    auto slow = [](appliance::Config& c) { c.faults.push_back({"COCKPIT GETINFOS", appliance::FaultKind::Delay, 1500}); };
    TClient* deleted = Appliance(0, slow);
    TClient* disabled = Appliance(1, slow);
    TClient* kept = Appliance(2);
    project_->GetInfosFrequency = 60;   // one collection in this test
    Start();
    // Both commands must have arrived first; otherwise the clients would be changed before the
    // collection reached them.
    ASSERT_TRUE(WaitFor([&] { return Collections(*emulators_[0]) == 1 && Collections(*emulators_[1]) == 1; }));
    // Removing hands the ownership back and reset destroys the client at once. The running
    // collection must not touch it any more, and neither may this test.
    project_->RemoveClient(deleted).reset();
    disabled->Enabled = false;
    ASSERT_TRUE(WaitFor([&] { return !monitor_->Manager(); }));
    // The untouched appliance shows that the collection ran to its end in spite of the other two.
    EXPECT_EQ(kept->Attributs().GetValue("Serial", ""), "SN100002");
    EXPECT_EQ(disabled->Attributs().GetValue("Serial", ""), "");
    EXPECT_EQ(disabled->LastGetInfosDate, 0);
    // The disabled client must not be left displayed as being worked on after its collection was
    // given up.
    EXPECT_NE(disabled->ReachableState, osWorking);
}

} // namespace
