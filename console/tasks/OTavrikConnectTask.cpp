/*
 * Runs one appliance session per task and turns its connection events into task states. A started
 * task connects in the main thread; its session's events go to the manager, which finds the task
 * by the session's thread and updates the status text, the client's state fields and the task's
 * state. Authentication with sufficient rights leads to the wait for a job, after which ExecuteJob
 * starts the steps and CommandCallback passes the answers to the job object of the command's
 * domain. A task that ends holds its place until its session's thread is gone.
 */
#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OObjects.h"
#include "firewall/modules/src/MainThread.h"
#include "firewall/modules/src/OTrust.h"

#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "platform/ThreadPriority.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// What a connection event does to the client and the task.
struct TStatusEffect {
    // An empty optional leaves the client's field as it was, which differs from setting it to an
    // unknown state.
    std::optional<TReachableObjectState> reachable;
    std::optional<TOnlineState> online;
    bool abort = false;
};

// The abort flag is one of several routes to the end of a task: ApplyStatus reads it after it has
// dealt with login refusals and Authenticated. Connected gives osWorking and osOnline; a later
// Disconnected gives osReachable and leaves osOnline standing.
TStatusEffect EffectOf(TConnectionStatus status)
{
    using enum ConnectionStatus;
    switch (status) {
    case Resolving: case Connecting: case Disconnecting: case Authenticated: return {osWorking, {}, false};
    case Connected: return {osWorking, osOnline, false};
    case Disconnected: return {osReachable, {}, false};
    case StatusText: case Authenticating: return {};
    case ReadTimeout: case Aborted: case UnknownProtocol: case ConnectionRefused: case SocketError:
        // Reachability stays untouched here, so a client that Connecting had set to osWorking
        // remains so until a later event or EndWorkingState replaces it.
        return {{}, {}, true};
    case AuthenticationFailed: case UserLimitReached: case NotEnoughPrivilege: case NoCommandVersion:
    case VersionRefused: case PasswordMustChange: case UnknownSerial: case PasswordChangeAborted:
    case SignatureRefused:
        // The appliance answered the login, so it counts as reachable although the task aborts.
        return {osReachable, {}, true};
    // ConnectTimeout, UnknownError, DisconnectedGracefully, ReadTimeoutDisconnected and the others
    default: return {osUnreachable, osOffline, true};
    }
}

// The format needs two text places: the exception's class name first, then its message.
std::string TraceText(const char* format, const std::exception& e)
{
    return Format(format, {ClassNameOf(e), std::string(e.what())});
}

} // namespace

// ---- TTavrikConnectTask

TTavrikConnectTask::TTavrikConnectTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
    uint32_t requestedLevel, std::string name)
    : TCustomTask(manager, std::move(name))
    , session_(std::make_unique<TFirewallSession>(clientList, client->Address(), client->Login(), client->Password(),
          TSessionOptions { .ThreadEndsItself = true, .NoMessages = true, .WaitWindowEnabled = false }))
    , clientList_(clientList)
    , client_(client)
    , jobEnded_(std::make_unique<TThreadSignal>())
{
    session_->RequestedLevel = requestedLevel;
    session_->Silent = true;
    // The event handlers capture the manager, not the task: the manager looks the task up again by
    // the sender, so an event whose task is not found is dropped.
    session_->OnStatusChanged = [manager](TTcpClientItem* sender, TConnectionStatus status, const std::string& text) {
        manager->ConnectionStateChange(sender, status, text);
    };
    session_->OnProgress = [manager](TTcpClientItem* sender, void* handle, int64_t position, int64_t maximum) {
        manager->ProgressChanged(sender, handle, position, maximum);
    };
    // Gives back the place that StateChanged holds when the task ends.
    session_->OnThreadEnded = [this] { ReleasePlace(); };
    callback_ = [this](TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                       const std::string& answer, TResponseCategory category) {
        CommandCallback(sender, session, id, command, answer, category);
    };
}

TTavrikConnectTask::~TTavrikConnectTask()
{
    EndJobs();
}

// The thread stays joinable after its job has returned, so a finished job is joined here too. A
// std::thread destroyed while joinable ends the program, hence the call from the destructor.
void TTavrikConnectTask::EndJobs()
{
    if (!jobThread_.joinable())
        return;
    // The abort must come before the wait, since a job blocked on an answer would otherwise keep
    // both waiting until its time-out.
    if (jobRunning_) {
        if (TTcpClientItem* thread = session_->Thread())
            thread->Abort();
        jobEnded_->WaitUntil([this] { return !jobRunning_; });
    }
    jobThread_.join();
}

// Returns before the connection is attempted, so a failed Connect can't be reported by the return
// value and becomes an abort instead.
TTaskState TTavrikConnectTask::Start()
{
    auto* manager = static_cast<TTavrikConnectManager*>(Manager());
    session_->SetTimeOut(TTimeOutKind::Connect, manager->TimeoutForConnection);
    session_->SetTimeOut(TTimeOutKind::Read, manager->TimeoutForRead);
    manager->Notify([this] {
        // The task may have been stopped between the Notify and this call; the state test keeps it
        // from opening a session then.
        if (GetState() == TaskState::Started && !session_->Connect())
            Abort(ConnectionStatusText(ConnectionStatus::UnknownError));
    });
    return TaskState::Started;
}

void TTavrikConnectTask::StateChanged(TTaskState state)
{
    if (state == TaskState::Finished || state == TaskState::Aborted) {
        // The place is held before the closing is handed over, because CloseSession may release it
        // at once.
        HoldPlace();
        Manager()->Notify([this] { CloseSession(); });
    }
}

void TTavrikConnectTask::CloseSession()
{
    // A session whose thread has ended already, or never ran, is closed.
    if (!session_->Thread()) {
        // No later OnThreadEnded can be counted on here, so the place is given back directly.
        ReleasePlace();
        return;
    }
    Disconnect();
}

std::string TTavrikConnectTask::JobName(int32_t) const
{
    return {};
}

// With the caption "Configuration backup" and an unnamed job 3, the untranslated text is
// "Configuration backup: step 3 could not be started".
std::string TTavrikConnectTask::JobNotStartedText(int32_t job) const
{
    const std::string task = TranslateResourceString(Caption(), "Tasks");
    const std::string step = JobName(job);
    if (step.empty())
        return Format(TranslateResourceString("%s: step %d could not be started", "Tasks"), {task, job});
    return Format(TranslateResourceString("%s: the step \"%s\" could not be started", "Tasks"), {task, step});
}

// Both ways of running a job share the same starter, so the state test, the abort of a job that
// sent nothing and the exception handling are the same in either thread.
void TTavrikConnectTask::ExecuteJob(int32_t job)
{
    auto start = [this, job] {
        if (GetState() != TaskState::Working)
            return;   // stopped meanwhile
        try {
            // A starter that sent nothing and said nothing still ends the task, naming its step.
            if (!StartJob(job) && GetState() == TaskState::Working)
                Abort(JobNotStartedText(job));
        } catch (const std::exception& e) {
            // On the job thread an exception that left the function would end the program.
            Abort(TraceText("TTavrikConnectTask.StartJob error: %s %s", e));
        }
    };
    if (!JobsWaitForAnswers()) {
        Manager()->Notify(start);
        return;
    }
    // The previous job has returned its task to "Wait for a job...": its thread is ending.
    if (jobThread_.joinable())
        jobThread_.join();
    // Set before the thread exists: if the job set it itself, EndJobs could read false while the
    // job was just beginning and skip the abort.
    jobRunning_ = true;
    // The job's thread talks to the appliance: at the program's priority, as a session runs,
    // not at the idle priority of the manager's thread that starts it.
    jobThread_ = platform::startThreadAtProgramPriority([this, start] {
        start();
        // Cleared before the signal, so that a woken EndJobs finds its condition met.
        jobRunning_ = false;
        jobEnded_->Notify();
    });
}

// The reason outlasts the closing of the session: in ApplyStatus, Disconnected does not clear the
// text of an aborted task, and Aborted replaces it only if it is empty.
void TTavrikConnectTask::Abort(const std::string& text)
{
    DebugTrace("TTavrikConnectTask.Abort", 0, false);
    SetState(TaskState::Aborted);
    SetStatusText(text);
}

std::string TTavrikConnectTask::ShownText(std::string text)
{
    // Each control character becomes one blank, so a line break of two characters gives two
    // blanks. The cast keeps bytes from 128 up, which are negative where char is signed, from
    // being blanked as well.
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
    return text;
}

void TTavrikConnectTask::HandleCommandError(const std::string& message)
{
    const TResultList* results = session_->GetResultList();
    // The caller's message is shown when there is no result list, for protocol index 3, or when
    // the list has entries of the Errors category; otherwise the list's own messages are joined
    // with commas.
    if (!results || session_->GetProtocolIndex() == 3 || results->HasCategory({Category::Errors})) {
        SetStatusText(ShownText(message));
    } else {
        SetStatusText(results->GetMessages(", "));
    }
    SetState(TaskState::Aborted);
}

void TTavrikConnectTask::CommandNotImplemented(const std::string& where, int32_t id)
{
    // A domain outside the name table is shown as its number, such as "-1". The test for negative
    // values comes before the cast to size_t, which would turn them into huge indexes.
    int32_t domain = GetCmdDomainIndex(id);
    std::string name = domain >= 0 && domain < static_cast<int32_t>(CmdDomainNames.size())
                           ? std::string(CmdDomainNames[static_cast<size_t>(domain)])
                           : std::to_string(domain);
    SetState(TaskState::Aborted);
    SetStatusText(GlobalTranslationContainer().GetMessageFmt(1585, {where, name}));
}

// The versions must be equal; a newer one on either side aborts as well. On false the task has
// already ended, so the caller has nothing left to report.
bool TTavrikConnectTask::VersionsMatch(uint8_t sourceCommandVersion)
{
    if (session_->GetCommandVersion() == sourceCommandVersion)
        return true;
    Abort(TranslateResourceString("Versions incompatibility", "Tasks"));
    return false;
}

// Null while the session has no thread; otherwise the key by which the manager matches events to
// tasks.
TTcpClientItem* TTavrikConnectTask::GetHandle() const
{
    return session_->Thread();
}

void TTavrikConnectTask::Disconnect()
{
    try {
        session_->Disconnect();
    } catch (const std::exception& e) {
        // A failure to disconnect is traced and goes no further.
        DebugTrace(TraceText("TTavrikConnectTask.Disconnect: %s %s", e), 2, false);
    }
}

void TTavrikConnectTask::CommandCallback(TTcpClientItem* sender, void* session, int32_t id,
                                         const std::string& command, const std::string& answer,
                                         TResponseCategory category)
{
    // Called even for an answer whose domain has no job object and which then aborts the task.
    AnswerReceived(category);
    auto found = jobObjects_.find(GetCmdDomainIndex(id));
    if (found == jobObjects_.end()) {
        CommandNotImplemented(ClassName() + ".CommandCallback", id);
        return;
    }
    found->second->HandleAnswer(sender, session, id, command, answer, category);
}

// ---- TTavrikConnectManager

TTavrikConnectManager::TTavrikConnectManager(TTCPClientList* clientList, int32_t maxRunning)
    : TCustomTaskManager(maxRunning), clientList_(clientList)
{
    SetIdlePriority();
}

TTavrikConnectManager::~TTavrikConnectManager()
{
    // The handler is dropped first, so that events arriving during the shutdown no longer reach
    // it.
    OnConnectionState = nullptr;
    EndThread();
    // The cast relies on the list holding only TTavrikConnectTask objects, as do the searches
    // below.
    for (int i = 0; i < GetCount(); ++i)
        EndWorkingState(*static_cast<TTavrikConnectTask*>(GetTask(i))->Client());
}

// A client that connected and then ran into a read time-out is osWorking and osOnline, and becomes
// osReachable; one whose online state is still osUnknown goes back to osNone.
void EndWorkingState(TClient& client)
{
    if (client.ReachableState != osWorking)
        return;
    switch (client.OnlineState) {
    case osUnknown: client.ReachableState = osNone; break;
    case osOnline: client.ReachableState = osReachable; break;
    case osOffline: client.ReachableState = osUnreachable; break;
    }
}

// The relative and the link kind that the caller passes are ignored.
int TTavrikConnectManager::AddTask(TCustomTask* task, TCustomTask*, TLinkKind)
{
    return TCustomTaskManager::AddTask(task, nullptr, LinkKind::Next);
}

// A null handle would match the first task without a session thread; ConnectionStateChange turns
// null senders away before asking.
TTavrikConnectTask* TTavrikConnectManager::GetTaskByConnectionHandle(const TTcpClientItem* handle) const
{
    try {
        // The task itself, not its index: the list may change before GetTask.
        TTavrikConnectTask* found = nullptr;
        IndexOfTask([handle, &found](TCustomTask& task) {
            auto& candidate = static_cast<TTavrikConnectTask&>(task);
            if (candidate.GetHandle() != handle)
                return false;
            found = &candidate;
            return true;
        });
        return found;
    } catch (const std::exception& e) {
        DebugTrace(TraceText("TTavrikConnectManager.GetTaskByConnectionHandle exception: %s, %s", e), 2, false);
    }
    return nullptr;
}

int TTavrikConnectManager::IndexOfSerial(const std::string& serial, int from) const
{
    return IndexOfTask(
        [&serial](TCustomTask& task) {
            return SameText(static_cast<TTavrikConnectTask&>(task).Client()->GetSerial(), serial);
        },
        from);
}

int TTavrikConnectManager::IndexOfClientId(int32_t id, int from) const
{
    return IndexOfTask(
        [id](TCustomTask& task) { return static_cast<TTavrikConnectTask&>(task).Client()->ID == id; },
        from);
}

void TTavrikConnectManager::ProgressChanged(TTcpClientItem* sender, void*, int64_t position, int64_t maximum)
{
    // The 64-bit counts are limited to what a 32-bit progress can hold: -1 becomes 0 and
    // 3000000000 becomes 2147483647.
    if (TTavrikConnectTask* task = GetTaskByConnectionHandle(sender))
        task->SetProgress(static_cast<int32_t>(std::clamp<int64_t>(position, 0, INT32_MAX)),
                          static_cast<int32_t>(std::clamp<int64_t>(maximum, 0, INT32_MAX)));
}

void TTavrikConnectManager::ConnectionStateChange(TTcpClientItem* sender, TConnectionStatus status,
                                                  const std::string& text)
{
    try {
        if (IsStopping() || !sender || sender->IsStopping())
            return;
        TTavrikConnectTask* task = GetTaskByConnectionHandle(sender);
        if (!task)
            return;
        ApplyStatus(*task, status, text);
        // Called after the status was applied, so the handler sees the task's new state; its
        // exceptions are caught here too.
        if (OnConnectionState)
            OnConnectionState(task, status);
    } catch (const std::exception& e) {
        DebugTrace(TraceText("TTavrikConnectManager.ConnectionStateChange exception: %s %s", e), 2, false);
    }
}

void TTavrikConnectManager::ApplyStatus(TTavrikConnectTask& task, TConnectionStatus status, const std::string& text)
{
    TClient& client = *task.Client();
    // Read before this event changes the state, so the cases below judge the task as the event
    // found it.
    bool aborted = task.GetState() == TaskState::Aborted;
    const std::string& name = ConnectionStatusText(status);
    switch (status) {
    // The disconnection that follows a finished run leaves its final text.
    case ConnectionStatus::Disconnecting: if (!IsFinalState(task.GetState())) task.SetStatusText(name); break;
    case ConnectionStatus::Disconnected: if (!aborted) task.SetStatusText({}); break;
    case ConnectionStatus::StatusText: task.SetStatusText(text); break;
    // An aborted task keeps the reason it already shows.
    case ConnectionStatus::Aborted: if (!aborted || task.StatusText().empty()) task.SetStatusText(name); break;
    case ConnectionStatus::AuthenticationFailed: case ConnectionStatus::NotEnoughPrivilege: break;   // LoginRefused
    case ConnectionStatus::SignatureRefused: task.SetStatusText(LoginSignatureRefusedText()); break;
    case ConnectionStatus::UnknownProtocol:
        task.SetStatusText(name);
        // Drops the value that Authenticated stored at an earlier login.
        client.Attributs().Remove("ProtoVersion");
        break;
    default:
        if (IsKnownStatus(status))
            task.SetStatusText(name);
        else
            task.SetStatusText(Format(TranslateResourceString("Not implemented status: %s", "Tasks"), {name}));
        break;
    }
    TStatusEffect effect = EffectOf(status);
    if (effect.reachable)
        client.ReachableState = *effect.reachable;
    if (effect.online)
        client.OnlineState = *effect.online;
    // Refusals are handled ahead of the abort flag because LoginRefused replaces the text before
    // it aborts.
    if (IsLoginRefused(status))
        LoginRefused(task, status);
    else if (status == ConnectionStatus::Authenticated)
        Authenticated(task);
    else if (effect.abort)
        task.SetState(TaskState::Aborted);
}

void TTavrikConnectManager::LoginRefused(TTavrikConnectTask& task, TConnectionStatus status)
{
    std::string text = ConnectionStatusText(status);
    if (const TResultList* results = task.Session().GetResultList()) {
        const std::pair<int64_t, int32_t> codes[] = {{0x700400, 1407}, {0x700100, 1408}, {0x700700, 1409},
                                                     {0x700300, 1410}};
        // The loop doesn't stop at a match, so the last matching row wins: with both 0x700400 and
        // 0x700300 present, message 1410 is shown. Without a match the status's own text stays.
        for (const auto& [code, message] : codes)
            if (results->HasCode({code}))
                text = GlobalTranslationContainer().GetMessage(message);
    }
    task.SetStatusText(text);
    task.SetState(TaskState::Aborted);
}

void TTavrikConnectManager::Authenticated(TTavrikConnectTask& task)
{
    TFirewallSession& session = task.Session();
    task.Client()->Attributs().SetValue("CommandVersion", std::to_string(session.GetCommandVersion()));
    task.Client()->Attributs().SetValue("ProtoVersion", std::to_string(session.GetProtocolIndex()));
    // Only the modify bit is compared. A request for 0x1FFFFFF answered with level 0x1FF7FFE has
    // bit 0x1 on one side only and aborts; a request for 0x1FF7FFE goes on to wait for a job
    // whatever level was granted.
    if ((task.RequestedLevel() & kModifyRight) && !(session.GetSessionLevel() & kModifyRight))
        task.Abort(GlobalTranslationContainer().GetMessage(1285));
    else
        task.SetState(TaskState::WaitForJob);
}
