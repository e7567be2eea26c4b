#include "console/tasks/OMainMonitor.h"

#include "console/tasks/OGetInfosTask.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "firewall/modules/src/MainThread.h"
#include "platform/ThreadPriority.h"

#include "commonlib/IDebug.h"

#include <pthread.h>

namespace {

// The kind of the clients that are not monitored.
constexpr uint8_t kUnmonitoredKind = 10;
// How long the end waits for a stopped collection's sessions to close.
constexpr int64_t kStopWaitMs = 10 * 60 * 1000;

} // namespace

TMainMonitor::TMainMonitor(TTCPClientList* clientList, std::function<TProject*()> project, TMonitorTiming timing)
    : clientList_(clientList), project_(std::move(project)), timing_(timing), signal_(std::make_unique<TThreadSignal>())
{
    thread_ = std::thread([this] { Execute(); });
}

TMainMonitor::~TMainMonitor()
{
    OnStateChange = nullptr;
    OnRefresh = nullptr;
    StopMonitoring();
}

void TMainMonitor::Execute()
{
    pthread_setname_np(pthread_self(), "TMainMonitor");
    if (!platform::setCurrentThreadIdlePriority())
        DebugTrace("TMainMonitor: idle priority refused", 2, false);
    while (!signal_->WaitUntil([this] { return terminated_.load(); }, timing_.Pass.count()))
        RunInMainThread([this] { Pass(); });
    ended_ = true;
    signal_->Notify();
}

void TMainMonitor::StopMonitoring()
{
    DebugTrace("Stop A", 3, false);
    DebugTrace("TMainMonitor: CancelMonitoring", 3, false);
    CancelCollection();
    if (thread_.joinable()) {
        DebugTrace("TMainMonitor: Terminate", 3, false);
        terminated_ = true;
        signal_->Notify();
        DebugTrace("TMainMonitor: WaitFor", 3, false);
        // Its last pass may be waiting for the main thread: served meanwhile.
        signal_->WaitUntil([this] { return ended_.load(); });
        thread_.join();
    }
    if (manager_) {
        DebugTrace("TMainMonitor: FGetInfosManager.WaitFor", 3, false);
        manager_->WaitFor(kStopWaitMs);
    }
    FreeCollection();
    SetFlags(0);
    DebugTrace("Stop B", 3, false);
}

void TMainMonitor::CancelCollection()
{
    // What the stopped tasks still report no longer reaches the project,
    // which may be about to close: its appliances leave the working state now.
    for (const auto& copy : copies_)
        if (TClient* live = Live(copy->ID))
            EndWorkingState(*live);
    collected_ = nullptr;
    if (!manager_ || collectionEnded_)
        return;
    manager_->Suspend();
    try {
        manager_->Stop();
    } catch (const std::exception& e) {
        DebugTraceFmt("TMainMonitor.CancelCollection: %s", {e.what()}, 2, false);
    }
    manager_->Resume();
}

void TMainMonitor::RestartPeriod()
{
    started_ = false;
}

void TMainMonitor::SetFlags(uint8_t value)
{
    if (value == flags_ || !OnStateChange)
        return;
    flags_ = value;
    lastRefresh_ = TClock::now();
    OnStateChange(value);
}

void TMainMonitor::Pass()
{
    if (terminated_)
        return;
    TProject* project = project_ ? project_() : nullptr;
    const bool enabled = project && project->AutomaticGetInfos;
    SetFlags(enabled ? (flags_ | kMonitoringOn) : 0);
    if (project && !manager_ && clientList_) {
        const auto interval = timing_.Minute * project->GetInfosFrequency;
        if (!enabled || (started_ && TClock::now() - lastStart_ < interval))
            SetFlags(flags_ & ~kCollecting);
        else
            StartCollection(*project);
    }
    if (manager_ && collectionEnded_)
        FreeCollection();
    if (manager_ && !collectionEnded_ && project)
        CancelDisabledClients(*project);
    if ((flags_ & kCollecting) && manager_ && TClock::now() - lastRefresh_ >= timing_.Refresh)
        Refresh();
}

void TMainMonitor::StartCollection(TProject& project)
{
    SetFlags(flags_ | kCollecting);
    collected_ = &project;
    settings_ = std::make_unique<TProject>();
    settings_->SuperviceConfigState = project.SuperviceConfigState;
    settings_->SuperviceConfigPasswordType = project.SuperviceConfigPasswordType;
    settings_->SuperviceConfigPassword = project.SuperviceConfigPassword;
    manager_ = std::make_unique<TGetInfosManager>(clientList_, project.WebSettings.SimultaneousUpdate, settings_.get());
    manager_->TimeoutForConnection = project.WebSettings.TimeoutForConnection;
    manager_->TimeoutForRead = project.WebSettings.TimeoutForRead;
    manager_->OnStart = [this](TCustomTaskManager*) { Refresh(); };
    manager_->OnFinish = [this](TCustomTaskManager*) { FinishCollection(); };
    manager_->OnTaskState = [this](TCustomTask* task, uint8_t state) {
        if (const TClient* copy = static_cast<TGetInfosTask*>(task)->Client())
            Apply(*copy, state == TaskState::Finished,
                  state == TaskState::Finished && static_cast<TGetInfosTask*>(task)->DataChanged());
    };
    collectionEnded_ = false;
    started_ = true;
    lastStart_ = TClock::now();
    for (TClient* client : project.Clients().Items()) {
        if (!client->Enabled || client->ObjectType() == kUnmonitoredKind || !client->MonitoringOn)
            continue;
        auto copy = std::make_unique<TClient>(client->Name());
        copy->Assign(*client);
        copy->ID = client->ID;
        copy->Status = client->Status;
        copy->LastGetInfosDate = client->LastGetInfosDate;
        manager_->AddTask(new TGetInfosTask(manager_.get(), clientList_, copy.get(), GetInfosWhat::Both, false));
        copies_.push_back(std::move(copy));
    }
    manager_->Run();
}

void TMainMonitor::CancelDisabledClients(TProject& project)
{
    if (&project != collected_)
        return;
    manager_->Suspend();
    try {
        for (int i = 0; i < manager_->GetCount(); ++i) {
            TCustomTask* task = manager_->GetTask(i);
            const TClient* copy = task ? static_cast<TGetInfosTask*>(task)->Client() : nullptr;
            const TClient* live = copy ? Live(copy->ID) : nullptr;
            if (task && (!live || !live->Enabled) && !IsFinalState(task->GetState()))
                task->SetState(TaskState::Aborted);
        }
    } catch (const std::exception& e) {
        DebugTraceFmt("TMainMonitor.CancelDisabled: %s", {e.what()}, 2, false);
    }
    manager_->Resume();
}

void TMainMonitor::FreeCollection()
{
    manager_.reset();   // before the copies its tasks work on; it ends their "working" state
    for (const auto& copy : copies_)
        Apply(*copy, false, false);
    copies_.clear();
    settings_.reset();
    collected_ = nullptr;
    collectionEnded_ = false;
}

TClient* TMainMonitor::Live(int32_t id) const
{
    TProject* project = project_ ? project_() : nullptr;
    return project && project == collected_ ? project->GetClientByID(id) : nullptr;
}

void TMainMonitor::Apply(const TClient& copy, bool collected, bool changed)
{
    TClient* live = Live(copy.ID);
    if (!live)
        return;
    live->ReachableState = copy.ReachableState;
    live->OnlineState = copy.OnlineState;
    if (!collected)
        return;
    live->Status = copy.Status;
    live->LastGetInfosDate = copy.LastGetInfosDate;
    live->SuperviseFirewallCheckDate = copy.SuperviseFirewallCheckDate;
    live->ModifiedFiles = copy.ModifiedFiles;
    if (!changed)
        return;
    live->Attributs().Assign(copy.Attributs());
    collected_->SetModified(true);
}

void TMainMonitor::Refresh()
{
    for (const auto& copy : copies_)
        Apply(*copy, false, false);
    lastRefresh_ = TClock::now();
    if (OnRefresh)
        OnRefresh(this);
}

void TMainMonitor::FinishCollection()
{
    collectionEnded_ = true;
    for (const auto& copy : copies_) {
        Apply(*copy, false, false);
        if (TClient* live = Live(copy->ID); live && live->ReachableState == osWorking) {
            live->ReachableState = osUnreachable;
            lastChangedId_ = live->ID;
        }
    }
    Refresh();
}

TClient* TMainMonitor::LastChangedClient() const
{
    TProject* project = project_ ? project_() : nullptr;
    return project ? project->GetClientByID(lastChangedId_) : nullptr;
}
