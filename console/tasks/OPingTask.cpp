/*
 * Checks whether project items answer and writes the result into them. TEntityTask checks a
 * TClient with a firewall session started in the main thread, and any other entity with a ping
 * thread that sends ICMP echoes. Both ways leave ExecuteJob at once and end later in a manager
 * callback, SessionStatusChanged or PingResult, which records the result, if there is one, and
 * moves the task to WaitForJob. The callbacks find the task by its session thread or entity
 * pointer, so an answer whose task is gone is dropped.
 */
#include "console/tasks/OPingTask.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OAddress.h"

#include <QProcess>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

namespace {

constexpr size_t kEchoDataSize = 32;

// Steady clock: a change of the system time must not stretch or cut a deadline.
int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// ---- Probes

TIcmpSocketProbe::TIcmpSocketProbe() : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)) {}

TIcmpSocketProbe::~TIcmpSocketProbe()
{
    if (socket_ >= 0)
        ::close(socket_);
}

// Takes a numeric IPv4 address only, since inet_pton looks up no names; Execute resolves the host
// before it calls this.
bool TIcmpSocketProbe::Echo(const std::string& address, int timeoutMs)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (!IsOpen() || ::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1)
        return false;
    std::array<uint8_t, sizeof(icmphdr) + kEchoDataSize> request{};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(++sequence_);   // the system sets the identifier and the checksum
    std::memcpy(request.data(), &header, sizeof header);
    std::fill(request.begin() + sizeof header, request.end(), uint8_t{'a'});
    if (::sendto(socket_, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&target),
                 sizeof target) < 0)
        return false;
    const int64_t deadline = NowMs() + timeoutMs;
    // Replies that do not match use up the same time budget: with 3000 ms, a stray one after 1200
    // ms leaves 1800 ms for the next poll.
    for (int64_t left = timeoutMs; left > 0; left = deadline - NowMs()) {
        pollfd wait{socket_, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left)) <= 0)
            return false;
        std::array<uint8_t, 128> reply{};
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t size =
            ::recvfrom(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        // A failed receive gives -1 and lands here too; the shrinking time left keeps the loop
        // finite.
        if (size < static_cast<ssize_t>(sizeof(icmphdr)))
            continue;
        icmphdr answer{};
        std::memcpy(&answer, reply.data(), sizeof answer);
        // A late reply to an earlier request of this socket does not count.
        if (answer.type == ICMP_ECHOREPLY && answer.un.echo.sequence == header.un.echo.sequence &&
            from.sin_addr.s_addr == target.sin_addr.s_addr)
            return true;
    }
    return false;
}

bool TPingCommandProbe::Echo(const std::string& address, int timeoutMs)
{
    QProcess ping;
    // The program takes whole seconds, so the time-out is rounded up: 3000 gives 3, 3200 gives 4,
    // and 0 is raised to 1.
    const int seconds = std::max(1, (timeoutMs + 999) / 1000);
    // "--" ends the options: the address can never become one.
    ping.start(QString::fromStdString(program_),
               {"-n", "-q", "-c", "1", "-W", QString::number(seconds), "--", QString::fromStdString(address)});
    if (!ping.waitForStarted(timeoutMs)) {
        DebugTraceFmt("Ping program %s cannot start: %s", {program_, QStringToAnsi(ping.errorString())}, 2, false);
        return false;
    }
    // One second more than the time-out lets the program give up by itself and return its exit
    // code; only a hanging one is killed, then waited for so that the process is gone before its
    // QProcess is destroyed.
    if (!ping.waitForFinished(timeoutMs + 1000)) {
        ping.kill();
        ping.waitForFinished(1000);
        return false;
    }
    return ping.exitStatus() == QProcess::NormalExit && ping.exitCode() == 0;
}

std::unique_ptr<TPingProbe> CreatePingProbe()
{
    // The socket opened for the test is itself the probe returned. If no ping program is found
    // either, the bare name is kept, and a failing start is traced in Echo instead of here.
    auto socket = std::make_unique<TIcmpSocketProbe>();
    if (socket->IsOpen())
        return socket;
    const QString program = QStandardPaths::findExecutable("ping");
    return std::make_unique<TPingCommandProbe>(program.isEmpty() ? std::string("ping") : program.toStdString());
}

// ---- Ping threads

TCustomPingThread::TCustomPingThread(std::string host, TResultEvent onResult, uint8_t attempts)
    : host_(std::move(host)), onResult_(std::move(onResult)), attempts_(attempts)
{
}

// Terminate comes first, otherwise the join would sit through all remaining attempts; an echo
// already under way is still waited for. A thread never started is not joinable and is skipped.
TCustomPingThread::~TCustomPingThread()
{
    Terminate();
    if (thread_.joinable())
        thread_.join();
}

void TCustomPingThread::Start(std::unique_ptr<TPingProbe> probe)
{
    if (!probe)
        probe = CreatePingProbe();
    // The lambda is mutable so that it can move the probe on into Execute, which then owns it
    // until the thread ends.
    thread_ = std::thread([this, probe = std::move(probe)]() mutable { Execute(std::move(probe)); });
}

bool TCustomPingThread::Pause(int milliseconds) const
{
    const int64_t end = NowMs() + milliseconds;
    // Steps of at most 20 ms let Terminate take effect quickly; the last step is cut to the time
    // left.
    while (!terminated_ && NowMs() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(20, end - NowMs())));
    return !terminated_;
}

void TCustomPingThread::Execute(std::unique_ptr<TPingProbe> probe)
{
    // An exception leaving a std::thread's function would end the whole program, so it is caught
    // and traced here.
    try {
        reachable_ = false;
        // A name that cannot be looked up fails every attempt without a
        // request (here a request to 0.0.0.0 would reach this computer).
        std::string address;
        const bool resolved = ResolveHostName(host_, address);
        // With three attempts a silent host takes about 3 x (3000 + 500) = 10500 ms, an unresolved
        // name only the pauses, 1500 ms.
        for (int attempt = 0; attempt < attempts_ && !terminated_; ++attempt) {
            if (Gate)
                Gate();
            // Asked again because the gate may have blocked for long, and Terminate may have come
            // meanwhile.
            if (terminated_)
                break;
            if (resolved && probe->Echo(address, kEchoTimeoutMs)) {
                reachable_ = true;
                break;
            }
            if (!Pause(kRetryPauseMs))
                break;
        }
        if (!terminated_)
            Report();
    } catch (const std::exception& e) {
        DebugTraceFmt("Ping error on %s: %s, (%s)", {host_, std::string(e.what()), ClassNameOf(e)}, 2, false);
    }
}

void TCustomPingThread::Report()
{
    if (onResult_)
        onResult_(this, host_, reachable_);
}

// No result event is passed to the base, as Report is overridden and goes to the manager instead.
TEntityPingThread::TEntityPingThread(TEntity* entity, TEntityTaskManager* manager, uint8_t attempts)
    : TCustomPingThread(entity->Address(), nullptr, attempts), entity_(entity), manager_(manager)
{
    Gate = [manager] { manager->WaitWhileSuspended(); };
}

void TEntityPingThread::Report()
{
    // The members are copied so that the queued call does not use this thread object, which may be
    // destroyed before the call runs.
    TEntityTaskManager* manager = manager_;
    TEntity* entity = entity_;
    const bool reachable = Reachable();
    manager->Notify([manager, entity, reachable] { manager->PingResult(entity, reachable); });
}

// ---- Tasks

TEntityTask::TEntityTask(TEntityTaskManager* manager, TEntity* entity)
    : TCustomTask(manager, entity->Name()), entity_(entity)
{
    // The single job of the task; its number is not looked at in ExecuteJob.
    AddJob(0);
}

TEntityTask::~TEntityTask() = default;

TEntityTaskManager& TEntityTask::Owner() const
{
    return *static_cast<TEntityTaskManager*>(Manager());
}

void TEntityTask::ExecuteJob(int32_t)
{
    if (dynamic_cast<TClient*>(entity_) != nullptr) {
        // Sessions are made and probed in the main thread.
        Owner().Notify([this] {
            // The task may have been aborted while this call was queued; StateChanged has then
            // already run without a session, and one opened now would not be closed by it.
            if (GetState() == TaskState::Working)
                StartProbe();
        });
        return;
    }
    ping_ = std::make_unique<TEntityPingThread>(entity_, &Owner(), kPingAttempts);
    // A null probe makes Start choose one through CreatePingProbe.
    ping_->Start(Owner().MakeProbe ? Owner().MakeProbe() : nullptr);
}

void TEntityTask::StartProbe()
{
    const auto* client = static_cast<const TClient*>(entity_);
    session_ = std::make_unique<TFirewallSession>(Owner().ClientList(), client->Address(), client->Login(),
        client->Password(),
        TSessionOptions { .ThreadEndsItself = true, .NoMessages = true, .WaitWindowEnabled = false });
    session_->Silent = true;
    TEntityTaskManager* manager = &Owner();
    // Set before Ping so that no status is missed. It captures the manager, not the task: the
    // manager looks the task up by thread, so a late status cannot reach a finished check.
    session_->OnStatusChanged = [manager](TTcpClientItem* sender, TConnectionStatus status, const std::string&) {
        manager->SessionStatusChanged(sender, status);
    };
    session_->Ping(kProbeTimeoutSeconds);
    sessionThread_ = session_->Thread();
    // No status will come for this check, so the task is moved on here, without a result.
    if (sessionThread_ == nullptr)   // the probe could not be started
        SetState(TaskState::WaitForJob);
}

void TEntityTask::StateChanged(TTaskState state)
{
    if (state != TaskState::Finished && state != TaskState::Aborted)
        return;
    // Cleared before the disconnect is queued, so the statuses it causes no longer match this
    // task.
    sessionThread_ = nullptr;
    if (!session_)
        return;
    // Handed over because sessions are handled in the main thread, while the state may change in
    // another.
    Owner().Notify([this, state] {
        if (!session_)
            return;
        if (state == TaskState::Aborted)
            session_->SetTimeOut(TTimeOutKind::Connect, 0);
        session_->Disconnect();
    });
}

// ---- Manager

TEntityTaskManager::TEntityTaskManager(TTCPClientList* clientList, int32_t maxRunning)
    : TCustomTaskManager(maxRunning), clientList_(clientList)
{
}

TEntityTaskManager::~TEntityTaskManager()
{
    // Ended here rather than left to the base destructor, which runs only after this class's
    // callbacks and overrides are gone.
    EndThread();
}

// The relative task and link kind are ignored on purpose of the signature: each task is linked as
// Next without a relative.
int TEntityTaskManager::AddTask(TCustomTask* task, TCustomTask*, TLinkKind)
{
    return TCustomTaskManager::AddTask(task, nullptr, LinkKind::Next);
}

TEntityTask* TEntityTaskManager::TaskOfSessionThread(const TTcpClientItem* thread) const
{
    if (thread == nullptr)
        return nullptr;
    // Only a check still waiting for its probe: a thread that freed itself
    // may leave its address to the probe of a later check.
    for (int i = 0; i < GetCount(); ++i) {
        auto* task = static_cast<TEntityTask*>(GetTask(i));
        if (task && task->SessionThread() == thread && task->GetState() == TaskState::Working)
            return task;
    }
    return nullptr;
}

int TEntityTaskManager::IndexOfEntity(const TEntity* entity) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (static_cast<TEntityTask*>(GetTask(i))->Entity() == entity)
            return i;
    return -1;
}

void TEntityTaskManager::Report(TEntityTask& task, TEntity& entity, bool reachable)
{
    // An item marked osWorking keeps that mark; only the other states are replaced by the result.
    if (entity.ReachableState != osWorking)
        entity.ReachableState = reachable ? osReachable : osUnreachable;
    if (auto* client = dynamic_cast<TClient*>(&entity))
        client->OnlineState = reachable ? osOnline : osOffline;
    if (OnItemResult)
        OnItemResult(&task, &entity, reachable);
}

void TEntityTaskManager::SessionStatusChanged(TTcpClientItem* sender, TConnectionStatus status)
{
    if (IsStopping())
        return;
    // Only a Working task is found, so the first final status decides: after Connected has moved
    // the task on, the Disconnected that follows is ignored.
    TEntityTask* task = TaskOfSessionThread(sender);
    if (task == nullptr)
        return;
    using enum ConnectionStatus;
    switch (status) {
    case Connected:   // the probe is answered: the check is over
        // Reported before SetState, so OnItemResult still sees the task as it was during the
        // check.
        Report(*task, *task->Entity(), true);
        task->SetState(TaskState::WaitForJob);
        break;
    case ConnectTimeout: case ReadTimeout: case Aborted: case UnknownError: case ConnectionRefused: case SocketError:
    case DisconnectedGracefully: case ReadTimeoutDisconnected:
        Report(*task, *task->Entity(), false);
        task->SetState(TaskState::WaitForJob);
        break;
    // Ends the check without a result; the item's states stay as they were.
    case Disconnected: case UnknownProtocol:
        task->SetState(TaskState::WaitForJob);
        break;
    default:
        break;
    }
}

void TEntityTaskManager::PingResult(TEntity* entity, bool reachable)
{
    if (IsStopping())
        return;
    // The entity is only compared as a pointer until its task is found, so a result for a removed
    // task is dropped without touching the entity.
    const int index = IndexOfEntity(entity);
    if (index < 0)
        return;
    auto* task = static_cast<TEntityTask*>(GetTask(index));
    Report(*task, *entity, reachable);
    task->SetState(TaskState::WaitForJob);
}
