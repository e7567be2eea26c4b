// The session thread's loop: its commands one at a time, the keepalive, its
// states and progress handed to the user-interface thread, and its end.

#include "firewall/modules/src/OConnectClient.h"

#include "firewall/modules/src/Iprotomgr.h"
#include "firewall/modules/src/OConnectClientInternal.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "platform/MonotonicClock.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <filesystem>

using connectclient::handlerLock;
using connectclient::traceException;

// Work queued after destroying_ is set is dropped. Callers in this class pass lambdas that capture
// their locals by reference, so this must return only once fn has run or been dropped;
// PostToMainThread is for work that may run later.
void TTcpClientItem::TState::CallInMainThread(const std::function<void()>& fn)
{
    if (destroying_)
        return;
    RunInMainThread(fn);
}

// The flag is set before Wake so that the loop's wait condition already sees it when it is woken.
// signal_ is a separate channel, for those who wait on the session from other threads.
void TTcpClientItem::TState::Terminate()
{
    terminated_ = true;
    Wake();
    signal_.Notify();
}

// Each pass runs at most one command, sleeps until there is work or a reason to end, and then
// takes the next command from the queue into current_. After the loop come the closing steps,
// whose order matters: the caller's command ends, the manager forgets the session, the last status
// is set, the handlers hear of the end, and the thread's own hold goes last.
void TTcpClientItem::TState::Execute()
{
    try {
        while (!terminated_ && !stopping_) {
            // Both values are read under one lock so that they belong together. While a caller's
            // thread runs a command, this pass must neither run current_ nor create a keepalive.
            TCommandItem* current;
            bool callerRuns;
            {
                std::lock_guard lock(currentMutex_);
                callerRuns = callerRuns_;
                current = callerRuns ? nullptr : current_.get();
            }
            if (current) {
                // Copied first, because the default branch frees the item before completedSerial_
                // is set.
                uint64_t serial = current->Serial;
                switch (current->Kind.load()) {
                case CommandKind::Connect:
                    OpenConnection(false);
                    break;
                case CommandKind::Ping:
                    // A failed ping ends the thread, whereas the result of OpenConnection is not
                    // looked at for Connect.
                    if (!OpenConnection(true))
                        Terminate();
                    break;
                case CommandKind::Disconnect:
                    CloseConnection();
                    break;
                default:
                    RunCommand(*current);
                    std::lock_guard lock(currentMutex_);
                    current_.reset();
                    break;
                }
                // Stored before the signal, so that a waiter woken by it finds its serial
                // completed. The new activity time restarts the idle count of the keepalive.
                completedSerial_ = serial;
                lastActivityMs_ = platform::monotonicMs();
                signal_.Notify();
            } else if (!callerRuns && IsKeepAliveDue()) {
                // The keepalive is made as a command of its own kind and not sent from here, so it
                // reaches the appliance through RunCommand in turn with the others.
                CreateCommand("NOP", CommandKind::Nop, 1, 0, nullptr, 0);
            }
            if (terminated_)
                break;
            // Locks are taken in the order wakeMutex_, then currentMutex_, here and in the closing
            // wait. Code that holds currentMutex_ must therefore not call Wake, which takes
            // wakeMutex_: the two threads could block each other.
            std::unique_lock lock(wakeMutex_);
            auto ready = [this] {
                std::lock_guard held(currentMutex_);
                if (terminated_ || stopping_)
                    return true;
                return !callerRuns_ && (current_ || queue_->HeadReady());
            };
            // The sleep lasts at most a second, and less when the keepalive is nearer. With
            // keepAliveSeconds_ at 30 and 29400 ms idle it is 600 ms; an overdue keepalive gives a
            // negative difference, which becomes 1 ms.
            int64_t waitMs = 1000;
            if (GetStatus() == ConnectionStatus::Authenticated) {
                int64_t idle = static_cast<int64_t>(platform::monotonicMs() - lastActivityMs_);
                waitMs = std::max<int64_t>(1, keepAliveSeconds_ * 1000LL - idle);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(std::min<int64_t>(waitMs, 1000)), ready);
            lock.unlock();
            std::lock_guard take(currentMutex_);
            // Tested again, because the wait may have timed out and a caller's thread may have set
            // callerRuns_ after wakeMutex_ was released.
            if (!callerRuns_ && !current_ && queue_->HeadReady())
                current_ = queue_->Pop();
        }
        {
            // A command a caller's thread runs ends before the session does.
            std::unique_lock lock(wakeMutex_);
            // This wait has no time limit: whoever clears callerRuns_ must call Wake afterwards,
            // or the thread does not end.
            wake_.wait(lock, [this] {
                std::lock_guard held(currentMutex_);
                return !callerRuns_;
            });
        }
        // An aborted session, or one whose connection was already closed,
        // ends without the close's events: its protocol manager forgets it here.
        StopManagerSession();
        // Aborted is reported to the handlers, while a normal end records Disconnected without
        // calling them. SetConnectionStatus would refuse Disconnected while stopping_ is set.
        if (stopping_) {
            Terminate();
            SetConnectionStatus(ConnectionStatus::Aborted, true);
        } else {
            SetConnectionStatus(ConnectionStatus::Disconnected, false);
        }
    } catch (const std::exception& e) {
        // An exception skips the remaining steps of the block, but the calls below still run, so
        // the owner hears of the end and the thread's hold is released.
        traceException("### TTcpClientItem.Execute Exception %s : %s", e);
    }
    CallInMainThread([this] {
        TOutcomeFrame frame(*this, ConnectionOutcome());
        if (list_)
            list_->Remove(&face_);
        if (face_.OnTerminate)
            face_.OnTerminate();
    });
    // The thread's own hold goes in the user-interface thread, after the calls
    // it made there; the last owner to let go frees it.
    std::shared_ptr<TTcpClientItem> self = std::move(self_);
    // From here the local self keeps the item alive. Without it, a waiter woken by the signal
    // could let go of the last other hold while this thread still uses the members.
    running_ = false;
    signal_.Notify();
    if (self)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self = std::move(self)]() mutable { self.reset(); }, Qt::QueuedConnection);
}

// Whole seconds are compared: with a limit of 30, 29999 ms counts as 29 and is not due, 30000 ms
// is.
bool TTcpClientItem::TState::IsKeepAliveDue() const
{
    if (stopping_ || GetStatus() != ConnectionStatus::Authenticated)
        return false;
    uint64_t idleMs = platform::monotonicMs() - lastActivityMs_;
    return static_cast<int64_t>(idleMs / 1000) >= keepAliveSeconds_;
}

// ---- States and progress, handed to the user-interface thread

void TTcpClientItem::TState::SetConnectionStatus(TConnectionStatus status, bool notify, const std::string& text)
{
    {
        std::lock_guard lock(statusMutex_);
        // Nothing follows Aborted, and once stopping_ is set only Aborted and Connecting pass. A
        // refused or repeated status returns before the signal, so neither waiters nor handlers
        // are disturbed by it.
        if (status == status_ || status_ == ConnectionStatus::Aborted ||
            (stopping_ && status != ConnectionStatus::Aborted && status != ConnectionStatus::Connecting))
            return;
        status_ = status;
        statusText_ = text;
        DebugTraceFmt("SetConnectionStatus -> UpdateConnectionStatus: %s", {ConnectionStatusText(status)}, 0, false);
    }
    // Done after the lock is released: DoSynchStatusChanged takes statusMutex_ itself and then
    // waits for handlers that may ask for the status.
    signal_.Notify();
    if (notify)
        DoSynchStatusChanged();
}

// Works on copies of status and text, so both handlers get the same pair even if the status
// changes between the two calls. The list's handler comes first, then the item's own.
void TTcpClientItem::TState::DoSynchStatusChanged()
{
    TConnectionStatus status;
    std::string text;
    {
        std::lock_guard lock(statusMutex_);
        status = status_;
        text = statusText_;
    }
    // The handlers read why the connection changed: its own outcome.
    const TCommandOutcome outcome = ConnectionOutcome();
    if (list_ && list_->OnStatusChanged) {
        // Held by this thread while the user-interface thread runs the list's handler, so list
        // handlers run for one session at a time. That handler must not wait for the same lock.
        std::lock_guard global(handlerLock());
        CallInMainThread([&] {
            TOutcomeFrame frame(*this, outcome);
            try {
                // Tested again here, since the handler may have been removed before the
                // user-interface thread got to this call.
                if (list_->OnStatusChanged)
                    list_->OnStatusChanged(&face_, status, text);
            } catch (const std::exception& e) {
                // Caught inside the call, so that a list handler that throws does not keep the
                // item's own handler from being called.
                traceException("TTcpClientItem.DoSynchStatusChanged: %s %s", e);
            }
        });
    }
    CallInMainThread([&] {
        TOutcomeFrame frame(*this, outcome);
        try {
            if (face_.OnStatusChanged)
                face_.OnStatusChanged(&face_, status, text);
        } catch (const std::exception& e) {
            traceException("TTcpClientItem.DoStatusChanged exception: %s, %s", e);
        }
    });
}

void TTcpClientItem::TState::DoSynchProgress(int64_t position, int64_t maximum)
{
    if (stopping_ || destroying_)
        return;
    {
        std::lock_guard lock(progressMutex_);
        // Every command ends with the progress at rest: the handlers hear
        // it once, not again for each command that follows.
        if (!progressPosted_ && position == progressPosition_ && maximum == progressMaximum_ && progressHeard_)
            return;
        // New values are stored even while a post is pending, and that post delivers the latest.
        // If 10, 20 and 30 of 100 arrive before DeliverProgress runs, the handlers get one call,
        // with 30.
        progressPosition_ = position;
        progressMaximum_ = maximum;
        if (progressPosted_)
            return;
        progressPosted_ = true;
    }
    // Posted to the application object like the calls that wait: the thread's
    // last call, which its end makes before the item may go, comes after it.
    PostToMainThread([this] { DeliverProgress(); });
}

// Clears progressPosted_ under the same lock that reads the values: an update that arrives while
// the handlers run then posts a new delivery and is not lost.
void TTcpClientItem::TState::DeliverProgress()
{
    int64_t position, maximum;
    {
        std::lock_guard lock(progressMutex_);
        position = progressPosition_;
        maximum = progressMaximum_;
        progressPosted_ = false;
        progressHeard_ = true;
    }
    // An abort meanwhile (its owner went away) leaves the progress unheard.
    if (stopping_)
        return;
    if (list_ && list_->OnProgress)
        list_->OnProgress(&face_, &face_, position, maximum);
    if (face_.OnProgress)
        face_.OnProgress(&face_, &face_, position, maximum);
}

TCommandKind TTcpClientItem::TState::CurrentKind() const
{
    std::lock_guard lock(currentMutex_);
    return current_ ? current_->Kind.load() : CommandKind::None;
}

// Answered is set before a command's handler is called, so from inside that handler the current
// command no longer counts as awaiting its answer.
bool TTcpClientItem::TState::CurrentAwaitsAnswer() const
{
    std::lock_guard lock(currentMutex_);
    if (!current_ || current_->Answered)
        return false;
    TCommandKind kind = current_->Kind.load();
    return kind != CommandKind::None && kind != CommandKind::Disconnect && kind != CommandKind::Ping &&
           kind != CommandKind::Nop;
}

// The empty lock is needed. It holds the notification back until a thread that has just found its
// condition false is really asleep; otherwise the wake-up could fall between the test and the
// sleep and be lost, for good in the closing wait of Execute.
void TTcpClientItem::TState::Wake()
{
    {
        std::lock_guard lock(wakeMutex_);
    }
    wake_.notify_all();
}

// ---- Commands on the thread

void TTcpClientItem::TState::RunCommand(TCommandItem& item)
{
    // Without a usable connection the item stays as it is and no response is stored, though
    // Execute still records its serial as completed.
    TConnectionStatus status = GetStatus();
    if (status != ConnectionStatus::Connected && status != ConnectionStatus::Authenticating &&
        status != ConnectionStatus::Authenticated)
        return;
    bool managerResult = false;
    TProtocolVersion protocol = protocol_;
    if (protocol == 0) {
        PlainExchange(item);
    } else if (TProtocolManagerBinding* manager = Manager()) {
        // Handed over again for each command, so a changed read timeout counts from the next one.
        manager->SetTimeOut(&face_, TTimeOutKind::Read, readTimeOut_);
        std::string answer;
        TResponseCategory category = Category::Unknown;
        bool trace = item.TraceAnswer != 0;
        switch (item.Kind.load()) {
        case CommandKind::SendFile: {
            // Every file is there before the appliance is asked to take them;
            // the first one missing is named as its caller gave it.
            const auto missing = std::find_if(item.Files.begin(), item.Files.end(), [](const TPath& file) {
                // The overload with an error code does not throw; a path that cannot be examined
                // counts as missing.
                std::error_code error;
                return !std::filesystem::exists(file.Bytes(), error);
            });
            // An empty list makes missing equal to end() as well, so it is tested apart: it ends
            // as FileDoesNotExist with an empty answer, and nothing is sent.
            if (!item.Files.empty() && missing == item.Files.end()) {
                managerResult = manager->SendFiles(&face_, item.Command, item.Files, answer, category, trace);
            } else {
                category = Category::FileDoesNotExist;
                answer = missing != item.Files.end() ? PathToAnsi(*missing) : std::string();
            }
            break;
        }
        case CommandKind::SendData:
            managerResult = manager->SendStrings(&face_, item.Command, item.Data, answer, category, trace);
            break;
        case CommandKind::GetFile:
            if (!item.Files.empty())
                managerResult = manager->GetFile(&face_, item.Command, item.Files.front(), item.ExtraOption, answer,
                                                 category, trace);
            break;
        default:
            managerResult = manager->SendCommand(&face_, item.Command, answer, category, trace, item.ExtraOption);
            break;
        }
        item.Category = category;
        // Success needs the manager's result as well as a success category, whereas successCount_
        // goes by the category alone.
        if (managerResult)
            item.Success = IsSuccessCategory(category);
        if (item.Kind != CommandKind::Nop && IsSuccessCategory(category))
            ++successCount_;   // the keepalive is no command of the caller's
        item.Answer = answer;
    }
    // The results go with the command's answer. The keepalive leaves the
    // connection's outcome as it is.
    if (protocol >= 3)
        GenerateResultList(item.Results);
    if (protocol >= 3 && item.Kind != CommandKind::Nop)
        KeepConnectionOutcome({item.Category, item.Results, {}});
    DebugTraceFmt("TTcpClientItem.SendCommand %s", {ResponseCategoryDescription(item.Category)}, 0, false);

    // The category decides how the command ends and whether the session goes on. OnAnswer is
    // tested before NotifyCommandDone, which calls it without a test of its own; StoreResponse
    // serves the callers who wait without a handler.
    switch (item.Category) {
    case Category::Bye:
        // The answer is handed over before the connection closes. With no handler the response
        // counts as received whatever the manager returned, since the goodbye itself is the
        // answer.
        item.ResponseReceived = item.OnAnswer ? managerResult : true;
        if (item.OnAnswer)
            NotifyCommandDone(item);
        else
            StoreResponse(item);
        CloseWithEvents();
        break;
    case Category::ConnectionDropped:
        item.ResponseReceived = true;
        CloseWithEvents();
        SetConnectionStatus(ConnectionStatus::DisconnectedGracefully, true);
        Terminate();
        StoreResponse(item);   // its results for its caller, once the session ended; the command failed
        break;
    case Category::ReadTimeout:
        // Two states are reported in turn: the timeout while the connection still stands, then the
        // disconnection it led to.
        SetConnectionStatus(ConnectionStatus::ReadTimeout, true);
        item.ResponseReceived = true;
        CloseWithEvents();
        SetConnectionStatus(ConnectionStatus::ReadTimeoutDisconnected, true);
        Terminate();
        StoreResponse(item);
        break;
    default:
        // An Unknown category with nothing received may mean that the other side has gone, so
        // PeerClosed is asked. If the peer is still there, the command ends without a response and
        // the session goes on.
        if (item.Category != Category::Unknown || item.ResponseReceived) {
            item.ResponseReceived = managerResult;
            DebugTraceFmt("TTcpClientItem.SendCommand: LResponseReceived= %s",
                          {managerResult ? "true" : "false"}, 0, false);
            if (item.OnAnswer)
                NotifyCommandDone(item);
            else
                StoreResponse(item);
        } else if (!stopping_ && PeerClosed()) {
            CloseWithEvents();
            SetConnectionStatus(ConnectionStatus::DisconnectedGracefully, true);
            Terminate();
        }
        break;
    }
}

void TTcpClientItem::TState::StoreResponse(const TCommandItem& item)
{
    if (item.Kind == CommandKind::Nop)
        return;
    auto response = std::make_unique<TResponseItem>();
    response->Serial = item.Serial;
    response->Tag = item.Tag;
    response->Command = item.Command;
    response->Answer = item.Answer;
    response->Success = item.Success;
    response->Category = item.Category;
    response->Results = item.Results;
    response->Ready = true;
    // The response is complete before the lock is taken, so a waiter that finds it under
    // responseMutex_ cannot see it half filled.
    std::lock_guard lock(responseMutex_);
    // Only the place its caller keeps takes it.
    auto place = responses_.find(item.Serial);
    if (place != responses_.end())
        place->second = std::move(response);
}

void TTcpClientItem::TState::NotifyCommandDone(TCommandItem& item)
{
    if (stopping_ || item.Kind == CommandKind::Nop)
        return;
    // Set before the handler runs, because CurrentAwaitsAnswer may be asked from inside it.
    item.Answered = true;
    auto hand = [&] {
        // An abort meanwhile (its owner went away) leaves the answer unhandled.
        if (stopping_)
            return;
        // While the frame stands, the sender's Outcome() is that of this answer; the session's
        // handlers copy it from there.
        TOutcomeFrame frame(*this, {item.Category, item.Results, item.Answer});
        try {
            item.OnAnswer(&face_, &face_, item.Tag, item.Command, item.Answer, item.Category);
        } catch (const std::exception& e) {
            traceException("### SendCommand Catched Exception %s : %s", e);
        }
    };
    // A command run by its caller's thread has its handler called on that thread; the others go
    // through the user-interface thread, and this thread waits, since hand refers to the item.
    if (item.RunByCaller)
        hand();
    else
        CallInMainThread(hand);
}

void TTcpClientItem::TState::GenerateResultList(TResultList& results)
{
    try {
        // Cleared before the manager is looked up, so results of an earlier use do not remain when
        // there is no manager. If reading throws, those already added stay.
        results.Clear();
        TProtocolManagerBinding* manager = Manager();
        if (!manager)
            return;
        std::string code, message, number;
        while (manager->GetResults(&face_, code, message, number))
            results.AddResult(code, message, number);
    } catch (const std::exception& e) {
        traceException("### GenerateResultList Exception %s : %s", e);
    }
}
