// Appliance tasks against emulated appliances, one per loopback address:
// the connection events become task states, status texts and reachability;
// the console's information jobs fill the appliance record; a job that
// cannot be sent aborts its task.

#include "console/tasks/OCockpitJobs.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OObjects.h"

#include "firewall/modules/src/DefFirewall.h"
#include "firewall/modules/src/OTrust.h"

#include "platform/ThreadPriority.h"

#include "console/tasks/tests/TaskRuns.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <fstream>
#include <iterator>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Job identifiers of the probe task.
enum ProbeJob : int32_t { jInfos, jStatus, jRefused, jSilent, jThrows };

// A job object whose command the session layer refuses to queue.
class TRefusedJobs : public TCmdJobs {
public:
    using TCmdJobs::TCmdJobs;
    // Reports to the base class that the command was not queued and passes its verdict on as the
    // result of the job's start. The name given here is expected in the task's status: "TEST
    // REFUSED" could not be sent.
    bool Send() { return Sent(false, "TEST REFUSED"); }
    // The base class asks for this method. Nothing is sent by this object, so there is no answer
    // to decode, and one that came would be reported as not implemented.
    void CommandCallback(TTcpClientItem*, void*, int32_t, const std::string& command, const std::string&,
                         TResponseCategory) override
    {
        NotImplemented(command);
    }
};

// A task that runs the given list of jobs and notes the thread priority it was started with. Real
// information jobs stand beside ones that fail in three ways: refused by the session layer, not
// started without a reason, and ended by an exception.
class TProbeTask : public TTavrikConnectTask {
public:
    TProbeTask(TTavrikConnectManager* manager, TTCPClientList* list, TClient* client, uint32_t level,
               const std::vector<int32_t>& jobs)
        : TTavrikConnectTask(manager, list, client, level)
    {
        cockpit_ = AddJobObject<TCockpitJobs>(CmdDomain::Cockpit);
        refused_ = AddJobObject<TRefusedJobs>(CmdDomain::Objects);
        for (int32_t job : jobs)
            AddJob(job);
    }

    // Notes the priority before the base class begins its work, so the value belongs to the thread
    // that calls Start.
    TTaskState Start() override
    {
        startedAtNice = platform::currentThreadNice();
        return TTavrikConnectTask::Start();
    }

    int startedAtNice = 0;
    // Each job in a thread of its own that waits for its answers, as the deployments run them.
    bool jobThreads = false;
    // Atomic, because with jobThreads set a job writes it from its own thread while the test reads
    // it from another. The starting value lies outside the range of nice values, -20 to 19, so a
    // job that never ran cannot pass for one at the right priority.
    std::atomic<int> jobsNice{-100};

protected:
    // Has to be settled before the manager runs the task; the test sets jobThreads before AddTask.
    bool JobsWaitForAnswers() const override { return jobThreads; }
    // The result tells the base class whether the job got under way. False ends the task, and so
    // does an exception, whose text is expected behind "TTavrikConnectTask.StartJob error: ". A
    // job number without a case of its own goes to the refused command.
    bool StartJob(int32_t job) override
    {
        jobsNice = platform::currentThreadNice();
        switch (job) {
        case jInfos: return cockpit_->GetInfos();
        case jStatus: return cockpit_->GetStatus();
        case jSilent: return false;   // nothing sent, nothing said
        case jThrows: throw std::runtime_error("no room");
        default: return refused_->Send();
        }
    }
    std::string ClassName() const override { return "TProbeTask"; }
    const char* Caption() const override { return "Probe"; }
    // Gives a name to the silent job alone, which has no command that could name it in the status
    // text.
    std::string JobName(int32_t job) const override { return job == jSilent ? "Silent step" : std::string(); }

private:
    TCockpitJobs* cockpit_;
    TRefusedJobs* refused_;
};

// Clients and emulated appliances are matched by index. Managers are local to the tests, so they
// are gone before TearDown, and the connection list outlives them.
class ApplianceTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list_ = std::make_unique<TTCPClientList>();
        // Accepts any serial and any command version, so that a login can fail only for the reason
        // a test sets up. A test about these two checks puts its own handlers in their place.
        list_->OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list_->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    }
    void TearDown() override { list_->AbortAll(); }

    // The index gives the ID and the address, so Client(3) talks to the appliance added as number
    // 3. Two calls with one index make two clients on one appliance. The place in clients_ follows
    // the order of the calls, not the index.
    TClient* Client(int index, const std::string& password = "admin")
    {
        auto client = std::make_unique<TClient>("fw" + std::to_string(index));
        client->ID = index;
        client->SetAddress(appliance::ApplianceFarm::address(index));
        client->SetLogin("admin");
        client->SetPassword(password);
        clients_.push_back(std::move(client));
        return clients_.back().get();
    }

    // Sets both timeouts, so that the runs do not depend on the manager's defaults.
    std::unique_ptr<TTavrikConnectManager> Manager(int maxRunning)
    {
        auto manager = std::make_unique<TTavrikConnectManager>(list_.get(), maxRunning);
        manager->TimeoutForConnection = 5;
        manager->TimeoutForRead = 5;
        return manager;
    }

    void Run(TTavrikConnectManager& manager) { RunToTheEnd(manager, *list_); }

    appliance::ApplianceFarm farm_;
    std::unique_ptr<TTCPClientList> list_;
    std::vector<std::unique_ptr<TClient>> clients_;
};

// The rights of a user that may read but not change. On the appliance with this user, a task
// asking for kAllRights aborts with "Not enough rights", and one asking for kReadOnlyRights
// finishes.
std::vector<std::string> AllButModify()
{
    return {"mon_write", "base", "other", "log", "filter", "vpn", "url", "pki", "object", "user", "admin",
            "network", "route", "maintenance", "zel", "ha"};
}

struct Expected {
    TTaskState state;
    std::string status;
    TReachableObjectState reachable;
};

TEST_F(ApplianceTaskTest, ConnectionEventsGiveEachTaskItsStateStatusAndReachability)
{
    std::string error;
    ASSERT_TRUE(farm_.add(0, {}, &error)) << error;
    ASSERT_TRUE(farm_.add(1, {}, &error)) << error;
    // 2 is not listening.
    ASSERT_TRUE(farm_.add(3, [](appliance::Config& c) { c.users = {appliance::User("admin", "admin", AllButModify())}; },
                          &error))
        << error;
    // The code beside the status makes the difference: here status 202 with this code is expected
    // as "Already logged in.", while the next test uses 202 without a code and expects the plain
    // authentication failure.
    ASSERT_TRUE(farm_.add(4, [](appliance::Config& c) { c.loginFault = appliance::LoginFault{appliance::LoginStep::Proof, 202, "00700400"}; },
                          &error))
        << error;

    ASSERT_TRUE(farm_.add(5, [](appliance::Config& c) { c.signatureFault = appliance::SignatureFault::Stranger; },
                          &error))
        << error;
    // A signature that verifies, but over another text than the nonce sent.
    ASSERT_TRUE(farm_.add(6, [](appliance::Config& c) { c.signatureFault = appliance::SignatureFault::OtherContent; },
                          &error))
        << error;

    // Three tasks may run at once and eight are added, so the later ones start as the earlier ones
    // end.
    auto manager = Manager(3);
    std::map<std::string, TCustomTask*> tasks;
    auto add = [&](const std::string& name, TClient* client, uint32_t level) {
        tasks[name] = new TProbeTask(manager.get(), list_.get(), client, level, {jInfos});
        manager->AddTask(tasks[name]);
    };
    add("good", Client(0), kAllRights);
    add("wrongPassword", Client(1, "wrong"), kAllRights);
    add("notListening", Client(2), kAllRights);
    add("noModifyRight", Client(3), kAllRights);
    // Shares the appliance of the task above but asks for less. One user thus gives both outcomes,
    // and the difference lies in the level asked for.
    add("readOnly", Client(3), kReadOnlyRights);
    add("loggedInElsewhere", Client(4), kAllRights);
    add("strangerSignature", Client(5), kAllRights);
    add("signatureOverAnotherText", Client(6), kAllRights);
    std::vector<std::pair<TCustomTask*, TConnectionStatus>> events;
    manager->OnConnectionState = [&](TTavrikConnectTask* task, TConnectionStatus status) {
        events.emplace_back(task, status);
    };
    Run(*manager);

    // A refused connection changes the text but not the reachability, so "notListening" keeps the
    // osWorking that connecting has set. The refusals during the login set osReachable, as an
    // appliance that says no has been reached.
    const std::map<std::string, Expected> expected = {
        {"good", {TaskState::Finished, "", osReachable}},   // "Disconnected" after the end
        {"wrongPassword", {TaskState::Aborted, "Authentication failed (wrong user or password).", osReachable}},
        {"notListening", {TaskState::Aborted, ConnectionStatusText(ConnectionStatus::ConnectionRefused), osWorking}},
        {"noModifyRight", {TaskState::Aborted, "Not enough rights", osWorking}},
        {"readOnly", {TaskState::Finished, "", osReachable}},
        {"loggedInElsewhere", {TaskState::Aborted, "Already logged in.", osReachable}},
        {"strangerSignature", {TaskState::Aborted, LoginSignatureRefusedText(), osReachable}},
        {"signatureOverAnotherText", {TaskState::Aborted, LoginSignatureRefusedText(), osReachable}},
    };
    for (const auto& [name, want] : expected) {
        // The tasks are kept as their base class, while the client and the status text are read
        // from the appliance task.
        auto* task = static_cast<TTavrikConnectTask*>(tasks[name]);
        EXPECT_EQ(task->GetState(), want.state) << name << ": " << task->StatusText();
        EXPECT_EQ(task->StatusText(), want.status) << name;
        EXPECT_EQ(int(task->Client()->ReachableState), int(want.reachable)) << name;
    }
    // Written by the login itself: the job list of this task holds no job that is about these two
    // values.
    EXPECT_EQ(clients_[0]->Attributs().GetValue("CommandVersion", ""), "9");
    EXPECT_EQ(clients_[0]->Attributs().GetValue("ProtoVersion", ""), "6");
    EXPECT_FALSE(events.empty());

    // The places follow the order of the Client calls above: 2 is the client whose address does
    // not listen, 3 the one without the modify right. The latter goes from osWorking to
    // osReachable here.
    manager.reset();   // sessions left "working" fall back to their online state
    EXPECT_EQ(clients_[0]->ReachableState, osReachable);
    EXPECT_EQ(clients_[3]->ReachableState, osReachable);
    EXPECT_EQ(clients_[2]->ReachableState, osNone);   // never online
}

// From the appliance to the task list: what the appliance answers at the
// login, the state the protocol manager and the session make of it, and the
// text and reachability the console shows for the task.
TEST_F(ApplianceTaskTest, EachLoginAnswerGivesTheSessionsStateAndTheTasksText)
{
    using S = ConnectionStatus;
    auto text = [](TConnectionStatus status) { return ConnectionStatusText(status); };
    // One answer at the login, what the session reports of it, and what the task shows. A row's
    // place is also the index of its appliance and client, so new rows get an address of their
    // own.
    struct Row {
        const char* name;
        std::function<void(appliance::Config&)> appliance;   // empty: not listening
        TConnectionStatus reported;                           // the session's last state before the end
        std::string shown;
        TReachableObjectState reachable;
    };
    // Returns a setup function for a failure at one step. It copies the step and the status, since
    // it is called after this lambda has returned.
    auto fault = [](appliance::LoginStep step, int status) {
        return [=](appliance::Config& c) { c.loginFault = appliance::LoginFault{step, status}; };
    };
    const Row rows[] = {
        {"logged in", [](appliance::Config&) {}, S::Disconnected, "", osReachable},
        {"refused proof", fault(appliance::LoginStep::Proof, 202), S::AuthenticationFailed,
         text(S::AuthenticationFailed), osReachable},
        {"user limit", fault(appliance::LoginStep::Rights, 204), S::UserLimitReached, text(S::UserLimitReached),
         osReachable},
        {"privilege", fault(appliance::LoginStep::Rights, 205), S::NotEnoughPrivilege, text(S::NotEnoughPrivilege),
         osReachable},
        {"stranger signature", [](appliance::Config& c) { c.signatureFault = appliance::SignatureFault::Stranger; },
         S::SignatureRefused, LoginSignatureRefusedText(), osReachable},
        {"password to change",
         [](appliance::Config& c) {
             appliance::User admin("admin", "admin");
             admin.mustChangePassword = true;
             c.users = {admin};
         },
         // A task asks no one for the new password.
         S::PasswordChangeAborted, text(S::PasswordChangeAborted), osReachable},
        {"no command version", [](appliance::Config& c) { c.commandVersion = 0; }, S::NoCommandVersion,
         text(S::NoCommandVersion), osReachable},
        {"command version refused", [](appliance::Config& c) { c.commandVersion = 3; }, S::VersionRefused,
         text(S::VersionRefused), osReachable},
        {"serial refused", [](appliance::Config& c) { c.serial = "REFUSED0000001"; }, S::UnknownSerial,
         text(S::UnknownSerial), osReachable},
        {"unknown protocol", [](appliance::Config& c) { c.protocol = "none of ours"; }, S::UnknownProtocol,
         text(S::UnknownProtocol), osWorking},
        {"not listening", {}, S::ConnectionRefused, text(S::ConnectionRefused), osWorking},
    };
    // Refuses the one serial and the one version that two rows use and accepts the others. Both
    // handlers replace those from SetUp and must be in place before the run.
    list_->OnSerialCheck = [](TTcpClientItem*, void*, const std::string& serial) { return serial != "REFUSED0000001"; };
    list_->OnAcceptVersion = [](TTcpClientItem*, TCommandVersion version, bool& accepted) { accepted = version != 3; };
    std::string error;
    auto manager = Manager(4);
    // Collects the states of each task separately, in the order they were reported, because four
    // tasks may run side by side and their events mix.
    std::map<TCustomTask*, std::vector<TConnectionStatus>> reported;
    manager->OnConnectionState = [&](TTavrikConnectTask* task, TConnectionStatus status) {
        reported[task].push_back(status);
    };
    std::vector<TProbeTask*> tasks;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const int index = static_cast<int>(i);
        // A row without a setup gets no appliance, but its client and task are still made, so the
        // connection to that address is refused.
        if (rows[i].appliance) {
            ASSERT_TRUE(farm_.add(index, rows[i].appliance, &error)) << error;
        }
        tasks.push_back(new TProbeTask(manager.get(), list_.get(), Client(index), kAllRights, {jInfos}));
        manager->AddTask(tasks.back());
    }
    Run(*manager);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const std::vector<TConnectionStatus>& states = reported[tasks[i]];
        // The last state but the closing ones that follow a refusal.
        auto last = std::find_if(states.rbegin(), states.rend(), [&](TConnectionStatus status) {
            return row.reported == S::Disconnected ||
                   (status != S::Disconnecting && status != S::Disconnected && status != S::Aborted);
        });
        // Must hold before the state is read, as the search may have found nothing.
        ASSERT_NE(last, states.rend());
        EXPECT_EQ(StatusIndex(*last), StatusIndex(row.reported));
        EXPECT_EQ(tasks[i]->StatusText(), row.shown);
        EXPECT_EQ(int(tasks[i]->Client()->ReachableState), int(row.reachable));
    }
}

// Every row of the connection-status table, played on a task whose session
// is logged in: the status text, the reachability and online state of the
// appliance, and the task's state.
TEST_F(ApplianceTaskTest, EachConnectionStatusGivesItsTextReachabilityAndTaskState)
{
    std::string error;
    ASSERT_TRUE(farm_.add(0, {}, &error)) << error;
    // The tasks here have no jobs, so a logged-in one waits in WaitForJob. That is the state an
    // event leaves when it does not abort the task.
    constexpr TTaskState Ready = TaskState::WaitForJob, Aborted = TaskState::Aborted;
    // This value and the next are written to the client just before the event. A row that expects
    // them says that the event leaves the field alone.
    constexpr TReachableObjectState kept = osNone;
    constexpr TOnlineState unknown = osUnknown;
    using S = ConnectionStatus;
    auto text = [](TConnectionStatus status) { return ConnectionStatusText(status); };
    struct Row {
        TConnectionStatus status;
        std::string statusText;
        TReachableObjectState reachable;
        TOnlineState online;
        TTaskState state;
    };
    // Two groups are easy to confuse. Timeouts of the connection and lost connections make the
    // appliance unreachable and offline, while refusals after contact make it reachable. Connected
    // is the one row that sets it online. For SignatureRefused the text comes from a function of
    // its own and not from the status table.
    const Row rows[] = {
        {S::Resolving, text(S::Resolving), osWorking, unknown, Ready},
        {S::Connecting, text(S::Connecting), osWorking, unknown, Ready},
        {S::Connected, text(S::Connected), osWorking, osOnline, Ready},
        {S::Disconnecting, text(S::Disconnecting), osWorking, unknown, Ready},
        {S::Disconnected, "", osReachable, unknown, Ready},
        {S::StatusText, "the event's own text", kept, unknown, Ready},
        {S::ConnectTimeout, text(S::ConnectTimeout), osUnreachable, osOffline, Aborted},
        {S::ReadTimeout, text(S::ReadTimeout), kept, unknown, Aborted},
        {S::Aborted, text(S::Aborted), kept, unknown, Aborted},
        {S::Authenticating, text(S::Authenticating), kept, unknown, Ready},
        {S::Authenticated, text(S::Authenticated), osWorking, unknown, Ready},
        {S::AuthenticationFailed, text(S::AuthenticationFailed), osReachable, unknown, Aborted},
        {S::UnknownProtocol, text(S::UnknownProtocol), kept, unknown, Aborted},
        {S::UnknownError, text(S::UnknownError), osUnreachable, osOffline, Aborted},
        {S::ConnectionRefused, text(S::ConnectionRefused), kept, unknown, Aborted},
        {S::SocketError, text(S::SocketError), kept, unknown, Aborted},
        {S::DisconnectedGracefully, text(S::DisconnectedGracefully), osUnreachable, osOffline, Aborted},
        {S::ReadTimeoutDisconnected, text(S::ReadTimeoutDisconnected), osUnreachable, osOffline, Aborted},
        {S::UserLimitReached, text(S::UserLimitReached), osReachable, unknown, Aborted},
        {S::NotEnoughPrivilege, text(S::NotEnoughPrivilege), osReachable, unknown, Aborted},
        {S::NoCommandVersion, text(S::NoCommandVersion), osReachable, unknown, Aborted},
        {S::VersionRefused, text(S::VersionRefused), osReachable, unknown, Aborted},
        {S::PasswordMustChange, text(S::PasswordMustChange), osReachable, unknown, Aborted},
        {S::UnknownSerial, text(S::UnknownSerial), osReachable, unknown, Aborted},
        {S::PasswordChangeAborted, text(S::PasswordChangeAborted), osReachable, unknown, Aborted},
        {S::SignatureRefused, LoginSignatureRefusedText(), osReachable, unknown, Aborted},
    };
    auto manager = Manager(1);
    for (const Row& row : rows) {
        SCOPED_TRACE("status " + std::to_string(StatusIndex(row.status)));
        // A new client and task for each row, as most rows end in an aborted task that could not
        // serve for the next. They all talk to appliance 0.
        TClient* client = Client(0);
        // Set so that its removal can be seen: the row for the unknown protocol expects the
        // attribute to be gone.
        client->Attributs().SetValue("ProtoVersion", "6");
        auto* task = new TProbeTask(manager.get(), list_.get(), client, kReadOnlyRights, {});
        manager->AddTask(task);
        // Connects the session directly instead of running the manager, so the task stays logged
        // in and idle.
        ASSERT_TRUE(task->Session().Connect());
        EXPECT_TRUE(task->Session().Thread()->IsSilent());   // a task asks the user nothing
        // The login's events arrive through the Qt event loop, so the wait has to process events.
        // The limit of 10 seconds turns a login that hangs into a failed check.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (task->GetState() != Ready && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(task->GetState(), Ready) << task->StatusText();
        // Must come after the wait, because the login has set both fields itself and would hide
        // what the event does.
        client->ReachableState = kept;
        client->OnlineState = unknown;
        // Plays the event by calling the manager's handler with the task's handle. The text is
        // passed in each row, but it is expected in the status for StatusText alone; the other
        // rows show the text of their own status.
        manager->ConnectionStateChange(task->GetHandle(), row.status,
                                       "the event's own text");
        EXPECT_EQ(task->StatusText(), row.statusText);
        EXPECT_EQ(int(client->ReachableState), int(row.reachable));
        EXPECT_EQ(int(client->OnlineState), int(row.online));
        EXPECT_EQ(task->GetState(), row.state);
        if (row.status == S::UnknownProtocol) {
            EXPECT_EQ(client->Attributs().GetValue("ProtoVersion", "<absent>"), "<absent>");
        }
        // Ends the session before the next row logs in to the same appliance.
        task->Disconnect();
    }
}

// Runs both information jobs against an appliance without special settings. The expected values
// are those of its default answers, apart from the serials, which are derived from the index.
TEST_F(ApplianceTaskTest, TheConsolesInformationJobsFillTheApplianceRecord)
{
    std::string error;
    ASSERT_TRUE(farm_.add(0, {}, &error)) << error;
    TClient* client = Client(0);
    auto manager = Manager(1);
    auto* task = new TProbeTask(manager.get(), list_.get(), client, kReadOnlyRights, {jInfos, jStatus});
    manager->AddTask(task);
    Run(*manager);

    ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
    // The manager's thread asks for idle priority, which a test program does
    // not grant: it runs as the test's thread, so no load can starve it.
    EXPECT_EQ(task->startedAtNice, platform::currentThreadNice());
    const std::map<std::string, std::string> attributes = {
        {"Serial", appliance::ApplianceFarm::serialOf(0)},
        {"Firmware", "9.1.0.0"},
        {"OEM", "Tavrik"},
        {"Model", std::string(ModelSizeNames[9])},
        {"ProductModel", "TVM200"},
        {"HA", "Available"},
        {"HA Status", "On"},
        {"PeerSerial", appliance::ApplianceFarm::serialOf(0) + "P"},
        {"PeerOtherPartitionFirmware", "9.0.2.0"},
        {"GMTOffset", "+0100"},
        {"GMTBootDate", "2026-12-20 06:15:00"},
        {"CurrentPartition", "Main"},
        {"OtherPartitionVersion", "9.0.2.0"},
    };
    // A missing attribute reads as "<absent>", so it cannot be mistaken for an empty value.
    for (const auto& [name, value] : attributes)
        EXPECT_EQ(client->Attributs().GetValue(name, "<absent>"), value) << name;
    // Besides the attributes, the jobs fill the client's Status object.
    EXPECT_NE(client->Status.BootDate, 0);
    EXPECT_EQ(client->Status.SystemLevel(), 1);
    EXPECT_EQ(client->Status.SecurityLevel(), 2);
    EXPECT_EQ(client->Status.CurrentMajorId(), 41);
    EXPECT_EQ(client->Status.SystemDetails[TClientStatus::sdCPU].Percent, 38);
}

// Where idle priority is granted, the manager's thread takes it, and the
// jobs that wait for their answers (they send the task's commands and read
// the answers in their own thread) still run at the program's priority.
TEST_F(ApplianceTaskTest, TheJobsOfAnIdleManagersTaskTalkToTheApplianceAtTheProgramsPriority)
{
    std::string error;
    ASSERT_TRUE(farm_.add(0, {}, &error)) << error;
    // Switches the granting of idle priority on for this test and off again in the destructor,
    // even when an ASSERT leaves the test early. Declared before the manager, it is destroyed
    // after it, so the switch holds for the manager's whole life.
    struct Granted {
        Granted() { platform::setIdlePriorityGranted(true); }
        ~Granted() { platform::setIdlePriorityGranted(false); }
    } granted;
    auto manager = Manager(1);
    auto* task = new TProbeTask(manager.get(), list_.get(), Client(0), kReadOnlyRights, {jInfos, jStatus});
    // Set before the task is added, so that the manager sees it from the first job on.
    task->jobThreads = true;
    manager->AddTask(task);
    Run(*manager);
    ASSERT_EQ(task->GetState(), TaskState::Finished) << task->StatusText();
    // 19 is the weakest nice value, the one expected for a thread at idle priority. Start notes it
    // in the manager's thread; the jobs note theirs separately, and it must equal that of the
    // test's thread.
    EXPECT_EQ(task->startedAtNice, 19);
    EXPECT_EQ(task->jobsNice, platform::currentThreadNice());
}

TEST_F(ApplianceTaskTest, DevelopmentFirmwareIsRecordedAsTheReleaseOfItsBranch)
{
    const std::string shipped = appliance::ApplianceEmulator::defaultFixtures() + "/cockpit-getinfos.txt";
    // A firmware name that begins with a branch number becomes its release, "9.1-harrier-b12"
    // giving "9.1.0". One without a number is matched by its name, "Kestrel nightly" giving
    // "7.0.0". A plain version of four parts stays as it is.
    const struct {
        const char* firmware;
        const char* recorded;
    } cases[] = {{"9.1-harrier-b12", "9.1.0"}, {"Kestrel nightly", "7.0.0"}, {"9.0.3.1", "9.0.3.1"}};
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        // Holds the changed answer for one case. It is declared before the manager of the same
        // round, so it outlives the run that reads it.
        QTemporaryDir fixtures;
        std::ifstream in(shipped);
        std::string text(std::istreambuf_iterator<char>(in), {});
        text.replace(text.find("Firmware=9.1.0.0"), 16, std::string("Firmware=") + c.firmware);
        // The stream is a temporary and is closed at the end of this statement, so the file is
        // complete before the appliance is added.
        std::ofstream(fixtures.filePath("cockpit-getinfos.txt").toStdString()) << text;
        std::string error;
        ASSERT_TRUE(farm_.add(index, [&](appliance::Config& config) { config.fixtures = fixtures.path().toStdString(); },
                              &error))
            << error;
        // Takes the index of the appliance just added and then moves on, so each case has an
        // appliance and an address of its own.
        TClient* client = Client(index++);
        auto manager = Manager(1);
        manager->AddTask(new TProbeTask(manager.get(), list_.get(), client, kReadOnlyRights, {jInfos}));
        Run(*manager);
        EXPECT_EQ(client->Attributs().GetValue("Firmware", ""), c.recorded);
    }
}

// A job whose start fails ends its task with a text that names it, never "Working...".
TEST_F(ApplianceTaskTest, AJobThatCannotStartAbortsItsTaskNamingIt)
{
    struct Case {
        ProbeJob job;
        const char* status;   // its beginning
    };
    // Three ways to fail and who names the job in each: the refused command by its own name, the
    // silent job by the task's caption and the job's name, the exception by the method that caught
    // it.
    const Case cases[] = {
        {jRefused, "\"TEST REFUSED\" could not be sent."},
        {jSilent, "Probe: the step \"Silent step\" could not be started"},
        {jThrows, "TTavrikConnectTask.StartJob error: "},
    };
    std::string error;
    ASSERT_TRUE(farm_.add(0, {}, &error)) << error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A new manager and client for each case, on the one appliance that all cases share.
        auto manager = Manager(1);
        // The failing job stands between two good ones, to show that the first is done and the
        // last is not begun.
        auto* task = new TProbeTask(manager.get(), list_.get(), Client(0), kReadOnlyRights, {jInfos, c.job, jStatus});
        manager->AddTask(task);
        Run(*manager);

        EXPECT_EQ(task->GetState(), TaskState::Aborted);
        // rfind from position 0 can match only at the start, so this tests the beginning of the
        // text. The rest is left open, as the exception's own words follow there.
        EXPECT_EQ(task->StatusText().rfind(c.status, 0), 0u) << task->StatusText();
        // Counted from 0, index 1 is the failing job: the list did not move on to the status job
        // at 2.
        EXPECT_EQ(task->CurrentJobIndex(), 1);   // the status job never ran
        // The client of this case is the last one made. Its serial shows that the information job
        // had done its work before the failure.
        EXPECT_EQ(clients_.back()->Attributs().GetValue("Serial", ""), appliance::ApplianceFarm::serialOf(0));
    }
}

// The manager is not run, so no appliance is needed; the tasks are there to be searched.
TEST_F(ApplianceTaskTest, IndexOfSerialSearchesFromTheGivenIndex)
{
    auto manager = Manager(1);
    // "X" stands twice, at 1 and 3, so that the start of the search decides which is found.
    const char* serials[] = {"A", "X", "B", "X"};
    for (int i = 0; i < 4; ++i) {
        TClient* client = Client(i);
        client->SetSerial(serials[i]);
        manager->AddTask(new TProbeTask(manager.get(), list_.get(), client, kReadOnlyRights, {}));
    }
    // Starting at 2 passes over the first "X" and finds the one at 3, and the small letter shows
    // that case does not matter. Without a start the search finds 1, and an unknown serial gives
    // -1.
    EXPECT_EQ(manager->IndexOfSerial("x", 2), 3);
    EXPECT_EQ(manager->IndexOfSerial("X"), 1);
    EXPECT_EQ(manager->IndexOfSerial("C"), -1);
    // ID and position agree here because Client(i) uses the index as ID and the tasks are added in
    // that order.
    EXPECT_EQ(manager->IndexOfClientId(2), 2);
}

} // namespace
