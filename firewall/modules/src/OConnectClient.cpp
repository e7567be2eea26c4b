#include "firewall/modules/src/OConnectClient.h"

#include "firewall/modules/src/Iprotomgr.h"
#include "firewall/modules/src/OTrust.h"

#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "platform/MonotonicClock.h"
#include "securechannel/netaddr.h"
#include "securechannel/tcpc.h"

#include <QCoreApplication>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr std::array<std::string_view, ConnectionStatusCount> kStatusTexts{
    "Resolving...", "Connecting...", "Connected", "Disconnecting from Varnguard...", "Disconnected",
    "Status text", "Connect timeout", "Read timeout", "Aborted", "Authenticating", "Authenticated",
    "Authentication failed (wrong user or password).", "Unknown protocol", "Unknown error", "Connection refused",
    "Socket error", "Disconnected gracefully", "Read timeout. Disconnected", "User limit reached",
    "Not enough privilege", "Unsupported remote firmware version", "Unsupported remote firmware version",
    "The client password must be modified.", "Unknown Firewall serial.",
    "The client password must be modified. Aborted operation.", "Login signature of the appliance refused"};

std::array<std::string, ConnectionStatusCount>& statusTexts()
{
    static std::array<std::string, ConnectionStatusCount> texts = [] {
        std::array<std::string, ConnectionStatusCount> english;
        for (size_t i = 0; i < english.size(); ++i)
            english[i] = std::string(kStatusTexts[i]);
        return english;
    }();
    return texts;
}

// Serialises the calls of the list's handlers, so that the dialogs of
// different sessions never overlap.
std::recursive_mutex& handlerLock()
{
    static std::recursive_mutex lock;
    return lock;
}

std::atomic<bool> listExists{false};

void traceException(const char* format, const std::exception& e)
{
    DebugTraceFmt(format, {typeid(e).name(), e.what()}, 2, false);
    DebugWriteLog("session", Format(format, {typeid(e).name(), e.what()}), 0);
}

// The value after "Protocol=" in a "VERSION" answer: a quoted value up to its
// closing quote (a doubled quote standing for one), another up to the next blank.
std::string announcedProtocol(const std::string& answer)
{
    std::string text = Trim(answer);
    std::string lower = LowerCaseStr(text);
    size_t at = lower.find("protocol=");
    if (at == std::string::npos)
        return {};
    std::string rest = text.substr(at + 9);
    if (!rest.empty() && rest[0] == '"') {
        std::string value;
        for (size_t i = 1; i < rest.size(); ++i) {
            if (rest[i] == '"') {
                if (i + 1 < rest.size() && rest[i + 1] == '"') {
                    value += '"';
                    ++i;
                    continue;
                }
                return value;
            }
            value += rest[i];
        }
        return value;
    }
    return rest.substr(0, rest.find(' '));
}

} // namespace

TCommandVersion CommandVersionFromName(std::string_view name)
{
    for (int version = 1; version <= 9; ++version)
        if (SameText(name, std::to_string(version)))
            return static_cast<TCommandVersion>(version);
    return 0;
}

const std::string& ConnectionStatusText(TConnectionStatus status)
{
    static const std::string none;
    return IsKnownStatus(status) ? statusTexts()[StatusIndex(status)] : none;
}

// ---- Commands and the queue

void TCommandItem::Reset()
{
    Category = 0;
    Command.clear();
    Kind = CommandKind::None;
    OnAnswer = nullptr;
    Answer.clear();
    Tag = 0;
    ResponseReceived = false;
    Success = false;
    Answered = false;
    TraceAnswer = 1;
    RunByCaller = false;
    Data.Clear();
    TextCopies.clear();
}

int TCommandList::Count() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(items_.size());
}

bool TCommandList::HeadReady() const
{
    std::lock_guard lock(mutex_);
    return !items_.empty() && items_.front()->Kind != CommandKind::None;
}

std::unique_ptr<TCommandItem> TCommandList::Pop()
{
    std::lock_guard lock(mutex_);
    if (items_.empty())
        return nullptr;
    std::unique_ptr<TCommandItem> item = std::move(items_.front());
    items_.pop_front();
    return item;
}

void TCommandList::Push(std::unique_ptr<TCommandItem> item)
{
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
}

void TCommandList::Clear()
{
    std::lock_guard lock(mutex_);
    items_.clear();
}

// ---- The thread

TTcpClientItem::TTcpClientItem(TTCPClientList* list, std::string host, std::string login, std::string password,
                               bool endsItself, uint16_t port)
    : list_(list), host_(std::move(host)), login_(std::move(login)), password_(std::move(password)), port_(port),
      endsItself_(endsItself), client_(tcpc_new(), tcpc_free), lastActivityMs_(platform::monotonicMs())
{
    if (!client_)
        throw std::bad_alloc();
    client_->socket = -1;
}

std::shared_ptr<TTcpClientItem> TTcpClientItem::Start(TTCPClientList* list, std::string host, std::string login,
                                                      std::string password, bool endsItself, uint16_t port)
{
    std::shared_ptr<TTcpClientItem> thread(
        new TTcpClientItem(list, std::move(host), std::move(login), std::move(password), endsItself, port));
    if (endsItself)
        thread->self_ = thread;
    thread->running_ = true;
    if (list)
        list->Add(thread.get());
    thread->thread_ = std::thread(&TTcpClientItem::Execute, thread.get());
    return thread;
}

TTcpClientItem::~TTcpClientItem()
{
    OnSerialCheck = nullptr;
    OnProgress = nullptr;
    OnPasswordChange = nullptr;
    OnStatusChanged = nullptr;
    OnTerminate = nullptr;
    TConnectionStatus status = GetStatus();
    if (!terminated_ && IsOnline(status) && !Disconnect() && !endsItself_) {
        // Nothing may call into a freed thread: it is stopped instead.
        DebugWriteLog("session", "Destroy error! (You must be disconnected to destroy the object)", 0);
        stopping_ = true;
        ShutdownSocket();
    }
    Terminate();
    signal_.WaitUntil([this] { return !running_.load(); });
    destroying_ = true;
    if (thread_.joinable())
        thread_.join();
    CloseSocket();
    if (endsItself_ && list_)
        list_->Freed(this);
}

TProtocolManagerBinding* TTcpClientItem::Manager() const
{
    return ProtocolManagerOf(protocol_);
}

void TTcpClientItem::CallInMainThread(const std::function<void()>& fn)
{
    if (destroying_)
        return;
    RunInMainThread(fn);
}

void TTcpClientItem::Terminate()
{
    terminated_ = true;
    Wake();
    signal_.Notify();
}

void TTcpClientItem::Execute()
{
    try {
        while (!terminated_ && !stopping_) {
            TCommandItem* current;
            bool callerRuns;
            {
                std::lock_guard lock(currentMutex_);
                callerRuns = callerRuns_;
                current = callerRuns ? nullptr : current_.get();
            }
            if (current) {
                uint64_t serial = current->Serial;
                switch (current->Kind.load()) {
                case CommandKind::Connect:
                    OpenConnection(false);
                    break;
                case CommandKind::Ping:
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
                completedSerial_ = serial;
                lastActivityMs_ = platform::monotonicMs();
                signal_.Notify();
            } else if (!callerRuns && IsKeepAliveDue()) {
                CreateCommand("NOP", CommandKind::Nop, 1, 0, nullptr, 0);
            }
            if (terminated_)
                break;
            std::unique_lock lock(wakeMutex_);
            auto ready = [this] {
                std::lock_guard held(currentMutex_);
                if (terminated_ || stopping_)
                    return true;
                return !callerRuns_ && (current_ || queue_.HeadReady());
            };
            int64_t waitMs = 1000;
            if (GetStatus() == ConnectionStatus::Authenticated) {
                int64_t idle = static_cast<int64_t>(platform::monotonicMs() - lastActivityMs_);
                waitMs = std::max<int64_t>(1, keepAliveSeconds_ * 1000LL - idle);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(std::min<int64_t>(waitMs, 1000)), ready);
            lock.unlock();
            std::lock_guard take(currentMutex_);
            if (!callerRuns_ && !current_ && queue_.HeadReady())
                current_ = queue_.Pop();
        }
        {
            // A command a caller's thread runs ends before the session does.
            std::unique_lock lock(wakeMutex_);
            wake_.wait(lock, [this] {
                std::lock_guard held(currentMutex_);
                return !callerRuns_;
            });
        }
        // An aborted session, or one whose connection was already closed,
        // ends without the close's events: its protocol manager forgets it here.
        StopManagerSession();
        if (stopping_) {
            Terminate();
            SetConnectionStatus(ConnectionStatus::Aborted, true);
        } else {
            SetConnectionStatus(ConnectionStatus::Disconnected, false);
        }
    } catch (const std::exception& e) {
        traceException("### TTcpClientItem.Execute Exception %s : %s", e);
    }
    CallInMainThread([this] {
        if (list_)
            list_->Remove(this);
        if (OnTerminate)
            OnTerminate();
    });
    // The thread's own hold goes in the user-interface thread, after the calls
    // it made there; the last owner to let go frees it.
    std::shared_ptr<TTcpClientItem> self = std::move(self_);
    running_ = false;
    signal_.Notify();
    if (self)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self = std::move(self)]() mutable { self.reset(); }, Qt::QueuedConnection);
}

bool TTcpClientItem::IsKeepAliveDue() const
{
    if (stopping_ || GetStatus() != ConnectionStatus::Authenticated)
        return false;
    uint64_t idleMs = platform::monotonicMs() - lastActivityMs_;
    return static_cast<int64_t>(idleMs / 1000) >= keepAliveSeconds_;
}

// ---- Queueing and waiting

uint64_t TTcpClientItem::CreateCommand(const std::string& command, TCommandKind kind, uint8_t traceAnswer,
                                       uint8_t extraOption, TAnswerHandler onAnswer, int32_t tag,
                                       const std::string* dataText, TCommandItem** held,
                                       std::vector<std::unique_ptr<QTemporaryFile>> textCopies)
{
    std::lock_guard creation(creationMutex_);
    if (terminated_)
        return 0;
    try {
        if (!((GetStatus() == ConnectionStatus::Authenticated || commandVersion_ == 0) && !stopping_))
            return 0;
        if (!endsItself_) {
            std::string running;
            auto busy = [&] {
                std::lock_guard lock(currentMutex_);
                if (current_ && current_->Kind != CommandKind::Nop) {
                    running = current_->Command;
                    return true;
                }
                return false;
            };
            if (busy() && !signal_.WaitUntil([&] { return !busy() || terminated_ || stopping_; }, 1000))
                throw std::runtime_error(
                    Format("Could not create a new cmd (%s): one already running (%s)", {command, running}));
        }
        if (terminated_ || stopping_)
            return 0;
        auto item = std::make_unique<TCommandItem>();
        item->Command = command;
        item->TraceAnswer = traceAnswer;
        item->ExtraOption = extraOption;
        item->OnAnswer = std::move(onAnswer);
        item->Tag = tag;
        if (dataText)
            item->Data.SetTextStr(*dataText);
        item->TextCopies = std::move(textCopies);
        item->Serial = nextSerial_++;
        item->Kind = kind;
        if (kind != CommandKind::Nop) {
            // Every command starts without an answer: nothing an earlier one
            // left behind can stand for its own.
            lastCategory_ = 0;
            std::lock_guard lock(responseMutex_);
            pending_.reset();
        }
        uint64_t serial = item->Serial;
        if (held)
            *held = item.get();
        queue_.Push(std::move(item));
        if (stopping_) {
            queue_.Clear();
            return 0;
        }
        Wake();
        return serial;
    } catch (const std::exception& e) {
        DebugTraceFmt("CreateCommand exception: %s (%s)", {e.what(), typeid(e).name()}, 2, false);
        DebugWriteLog("session", Format("CreateCommand exception: %s", {e.what()}), 0);
        return 0;
    }
}

bool TTcpClientItem::WaitForResponse(uint64_t serial, std::string& answer)
{
    if (stopping_)
        return false;
    if (endsItself_)
        return true;
    // The command has run (with whatever states it set), or the thread ended
    // without running it.
    signal_.WaitUntil([&] { return stopping_ || completedSerial_ >= serial || !running_; });
    return TakeResponse(answer);
}

bool TTcpClientItem::TakeResponse(std::string& answer)
{
    std::unique_ptr<TResponseItem> response;
    {
        std::lock_guard lock(responseMutex_);
        if (pending_ && pending_->Ready)
            response = std::move(pending_);
    }
    if (response)
        SetLastCategory(response->Category);
    if (stopping_ || terminated_ || !response || GetStatus() != ConnectionStatus::Authenticated) {
        TResponseCategory category = lastCategory_;
        answer.clear();
        lastCategory_ = 0;
        return category == 1 || category == 5;
    }
    answer = response->Answer;
    return response->Success;
}

void TTcpClientItem::SetLastCategory(TResponseCategory category)
{
    lastCategory_ = category;
    if (category == 6)
        CallInMainThread([this] {
            if (OnRebootNeeded)
                OnRebootNeeded();
        });
}

bool TTcpClientItem::ExecuteSync(const std::string& command, std::string& answer, uint8_t traceAnswer,
                                 uint8_t extraOption)
{
    // A thread that ends itself is not waited for: its command is queued.
    if (!endsItself_ && RunHere(command, nullptr, traceAnswer, extraOption))
        return TakeResponse(answer);
    uint64_t serial = CreateCommand(command, CommandKind::SendCmd, traceAnswer, extraOption, nullptr, 0);
    return serial != 0 && WaitForResponse(serial, answer);
}

bool TTcpClientItem::RunHere(const std::string& command, TAnswerHandler onAnswer, uint8_t traceAnswer,
                             uint8_t extraOption)
{
    if (IsMainThread())
        return false;
    TCommandItem* item;
    {
        std::lock_guard creation(creationMutex_);
        if (terminated_ || stopping_ || GetStatus() != ConnectionStatus::Authenticated)
            return false;
        std::lock_guard lock(currentMutex_);
        if (callerRuns_ || current_ || queue_.Count() > 0)
            return false;
        current_ = std::make_unique<TCommandItem>();
        item = current_.get();
        item->Command = command;
        item->TraceAnswer = traceAnswer;
        item->ExtraOption = extraOption;
        item->OnAnswer = std::move(onAnswer);
        item->RunByCaller = true;
        item->Serial = nextSerial_++;
        item->Kind = CommandKind::SendCmd;
        callerRuns_ = true;
        lastCategory_ = 0;
        std::lock_guard response(responseMutex_);
        pending_.reset();
    }
    RunCommand(*item);
    lastActivityMs_ = platform::monotonicMs();
    {
        std::lock_guard lock(currentMutex_);
        completedSerial_ = item->Serial;
        current_.reset();
    }
    signal_.Notify();
    // The session's thread is woken only when it has something to do: a
    // command queued meanwhile, or its end, after which it may let go of itself.
    // This is the last touch of the thread object.
    std::lock_guard wake(wakeMutex_);
    {
        std::lock_guard lock(currentMutex_);
        callerRuns_ = false;
    }
    if (terminated_ || stopping_ || queue_.HeadReady())
        wake_.notify_all();
    return true;
}

bool TTcpClientItem::SendCommandNotify(const std::string& command, int32_t tag, TAnswerHandler onAnswer,
                                       uint8_t traceAnswer, uint8_t extraOption)
{
    uint64_t serial = CreateCommand(command, CommandKind::SendCmd, traceAnswer, extraOption, std::move(onAnswer), tag);
    if (serial == 0)
        return false;
    std::string ignored;
    WaitForResponse(serial, ignored);
    return true;
}

bool TTcpClientItem::SendFiles(const std::string& command, const std::string& fileNames, bool convertToUtf8,
                               TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer)
{
    bool handler = static_cast<bool>(onAnswer);
    uint64_t serial = QueueFiles(command, fileNames, convertToUtf8, std::move(onAnswer), tag, traceAnswer);
    if (serial == 0)
        return false;
    std::string answer;
    bool result = WaitForResponse(serial, answer);
    return handler || result;
}

bool TTcpClientItem::GetFile(const std::string& command, const std::string& localFile, uint8_t extraOption,
                             TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer)
{
    bool handler = static_cast<bool>(onAnswer);
    uint64_t serial = CreateCommand(command, CommandKind::GetFile, traceAnswer, extraOption, std::move(onAnswer), tag,
                                    &localFile);
    if (serial == 0)
        return false;
    std::string answer;
    bool result = WaitForResponse(serial, answer);
    return handler || result;
}

bool TTcpClientItem::GetFile(const std::string& command, const std::string& localFile, uint8_t extraOption,
                             std::string& answer, uint8_t traceAnswer)
{
    uint64_t serial = CreateCommand(command, CommandKind::GetFile, traceAnswer, extraOption, nullptr, 0, &localFile);
    return serial != 0 && WaitForResponse(serial, answer);
}

bool TTcpClientItem::SendStrings(const std::string& command, const TStringList& lines, std::string& answer,
                                 uint8_t traceAnswer)
{
    std::string text = lines.Text();
    uint64_t serial = CreateCommand(command, CommandKind::SendData, traceAnswer, 0, nullptr, 0, &text);
    return serial != 0 && WaitForResponse(serial, answer);
}

bool TTcpClientItem::SendStringsNotify(const std::string& command, const TStringList& lines, TAnswerHandler onAnswer,
                                       int32_t tag, uint8_t traceAnswer)
{
    std::string text = lines.Text();
    uint64_t serial = CreateCommand(command, CommandKind::SendData, traceAnswer, 0, std::move(onAnswer), tag, &text);
    if (serial == 0)
        return false;
    std::string ignored;
    WaitForResponse(serial, ignored);
    return true;
}

bool TTcpClientItem::SendFilesWait(const std::string& command, const std::string& fileNames, std::string& answer,
                                   bool convertToUtf8, uint8_t traceAnswer)
{
    uint64_t serial = QueueFiles(command, fileNames, convertToUtf8, nullptr, 0, traceAnswer);
    return serial != 0 && WaitForResponse(serial, answer);
}

uint64_t TTcpClientItem::QueueFiles(const std::string& command, const std::string& fileNames, bool convertToUtf8,
                                    TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer)
{
    if (!convertToUtf8)
        return CreateCommand(command, CommandKind::SendFile, traceAnswer, 0, std::move(onAnswer), tag, &fileNames);
    std::vector<std::unique_ptr<QTemporaryFile>> copies;
    std::string names;
    for (const std::string& name : SplitTextLines(fileNames)) {
        std::unique_ptr<QTemporaryFile> copy = Utf8CopyOf(name);
        if (copy) {
            names += copy->fileName().toStdString() + "\r\n";
            copies.push_back(std::move(copy));
        } else {
            // The name stays: the upload then reports the file as missing.
            DebugWriteLog("session", "Could not convert " + name + " to UTF-8", 0);
            names += name + "\r\n";
        }
    }
    return CreateCommand(command, CommandKind::SendFile, traceAnswer, 0, std::move(onAnswer), tag, &names, nullptr,
                         std::move(copies));
}

bool TTcpClientItem::SendModify(bool on, bool monitor, bool force)
{
    if (!IsAuthenticated() || commandVersion_ == 0)
        return false;
    std::string command = "MODIFY";
    if (monitor)
        command += " monitor";
    command += on ? " on" : " off";
    if (force)
        command += " force";
    std::string answer;
    return ExecuteSync(command, answer, 1, 1);
}

// ---- State

bool TTcpClientItem::IsAuthenticated() const
{
    return IsSocketConnected() && GetStatus() == ConnectionStatus::Authenticated;
}

TConnectionStatus TTcpClientItem::GetStatus() const
{
    std::lock_guard lock(statusMutex_);
    return status_;
}

std::string TTcpClientItem::GetStatusText() const
{
    std::lock_guard lock(statusMutex_);
    return statusText_;
}

void TTcpClientItem::SetTimeOut(int index, int32_t seconds)
{
    seconds = std::max<int32_t>(seconds, 3);
    (index == 0 ? readTimeOut_ : connectTimeOut_) = seconds;
}

int32_t TTcpClientItem::GetTimeOut(int index) const
{
    return index == 0 ? readTimeOut_ : connectTimeOut_;
}

bool TTcpClientItem::GetSessionProperties(TSessionProperties& properties)
{
    TProtocolManagerBinding* manager = Manager();
    return manager && manager->SessionProperties(this, properties);
}

bool TTcpClientItem::SetSessionLevel(uint32_t rights)
{
    TProtocolManagerBinding* manager = protocol_ >= 4 ? Manager() : nullptr;
    return manager && manager->SetSessionLevel(this, rights);
}

std::string TTcpClientItem::TakeLastAnswer()
{
    std::lock_guard lock(answerMutex_);
    return std::exchange(lastAnswer_, std::string());
}

void TTcpClientItem::SetConnectionStatus(TConnectionStatus status, bool notify, const std::string& text)
{
    {
        std::lock_guard lock(statusMutex_);
        if (status == status_ || status_ == ConnectionStatus::Aborted ||
            (stopping_ && status != ConnectionStatus::Aborted && status != ConnectionStatus::Connecting))
            return;
        status_ = status;
        statusText_ = text;
        DebugTraceFmt("SetConnectionStatus -> UpdateConnectionStatus: %s", {ConnectionStatusText(status)}, 0, false);
    }
    signal_.Notify();
    if (notify)
        DoSynchStatusChanged();
}

void TTcpClientItem::DoSynchStatusChanged()
{
    TConnectionStatus status;
    std::string text;
    {
        std::lock_guard lock(statusMutex_);
        status = status_;
        text = statusText_;
    }
    if (list_ && list_->OnStatusChanged) {
        std::lock_guard global(handlerLock());
        CallInMainThread([&] {
            try {
                if (list_->OnStatusChanged)
                    list_->OnStatusChanged(this, status, text);
            } catch (const std::exception& e) {
                traceException("TTcpClientItem.DoSynchStatusChanged: %s %s", e);
            }
        });
    }
    CallInMainThread([&] {
        try {
            if (OnStatusChanged)
                OnStatusChanged(this, status, text);
        } catch (const std::exception& e) {
            traceException("TTcpClientItem.DoStatusChanged exception: %s, %s", e);
        }
    });
}

void TTcpClientItem::DoSynchProgress(int64_t position, int64_t maximum)
{
    if (stopping_ || destroying_)
        return;
    {
        std::lock_guard lock(progressMutex_);
        // Every command ends with the progress at rest: the handlers hear
        // it once, not again for each command that follows.
        if (!progressPosted_ && position == progressPosition_ && maximum == progressMaximum_ && progressHeard_)
            return;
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

void TTcpClientItem::DeliverProgress()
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
        list_->OnProgress(this, this, position, maximum);
    if (OnProgress)
        OnProgress(this, this, position, maximum);
}

bool TTcpClientItem::CheckSerial(const std::string& serial)
{
    if (stopping_)
        return false;
    bool answered = false, accepted = false;
    if (list_) {
        std::lock_guard global(handlerLock());
        CallInMainThread([&] {
            if (list_->OnSerialCheck) {
                accepted = list_->OnSerialCheck(this, this, serial);
                answered = true;
            }
        });
    }
    CallInMainThread([&] {
        if (OnSerialCheck) {
            accepted = OnSerialCheck(this, this, serial);
            answered = true;
        }
    });
    return answered && accepted;
}

bool TTcpClientItem::PasswordPrompt(const std::string& serial, std::string& newPassword, bool& changed)
{
    if (stopping_)
        return false;
    bool answered = false, result = false;
    if (list_) {
        std::lock_guard global(handlerLock());
        CallInMainThread([&] {
            if (list_->OnPasswordChange) {
                result = list_->OnPasswordChange(this, this, serial, newPassword, changed);
                answered = true;
            }
        });
    }
    CallInMainThread([&] {
        if (OnPasswordChange) {
            result = OnPasswordChange(this, this, serial, newPassword, changed);
            answered = true;
        }
    });
    return answered && result;
}

void TTcpClientItem::CheckVersion()
{
    if (stopping_)
        return;
    versionAccepted_ = false;
    TCommandVersion version = commandVersion_;
    if (list_) {
        std::lock_guard global(handlerLock());
        CallInMainThread([&] {
            if (list_->OnAcceptVersion)
                list_->OnAcceptVersion(this, version, versionAccepted_);
        });
    }
    CallInMainThread([&] {
        if (OnAcceptVersion)
            OnAcceptVersion(this, version, versionAccepted_);
    });
}

TCommandKind TTcpClientItem::CurrentKind() const
{
    std::lock_guard lock(currentMutex_);
    return current_ ? current_->Kind.load() : CommandKind::None;
}

bool TTcpClientItem::CurrentAwaitsAnswer() const
{
    std::lock_guard lock(currentMutex_);
    if (!current_ || current_->Answered)
        return false;
    TCommandKind kind = current_->Kind.load();
    return kind != CommandKind::None && kind != CommandKind::Disconnect && kind != CommandKind::Ping &&
           kind != CommandKind::Nop;
}

void TTcpClientItem::Wake()
{
    {
        std::lock_guard lock(wakeMutex_);
    }
    wake_.notify_all();
}

// ---- The connection

bool TTcpClientItem::IsSocketConnected() const
{
    return socketOpen_;
}

void TTcpClientItem::CloseSocket()
{
    std::lock_guard lock(socketMutex_);
    socketOpen_ = false;
    if (client_->socket >= 0) {
        shutdown(client_->socket, SHUT_RDWR);
        close(client_->socket);
        client_->socket = -1;
    }
}

void TTcpClientItem::ShutdownSocket()
{
    std::lock_guard lock(socketMutex_);
    if (client_->socket >= 0)
        shutdown(client_->socket, SHUT_RDWR);
}

bool TTcpClientItem::PeerClosed() const
{
    if (client_->socket < 0)
        return true;
    if (tcpc_buffered(client_.get()))
        return false;
    pollfd pf{client_->socket, POLLIN, 0};
    if (poll(&pf, 1, 0) <= 0)
        return false;
    if (pf.revents & (POLLERR | POLLHUP))
        return true;
    char byte;
    return recv(client_->socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void TTcpClientItem::HandleSocketException(TConnectionStatus status, const std::string& message)
{
    SetConnectionStatus(status, true, message);
}

void TTcpClientItem::SocketEvent(SocketStep event)
{
    try {
        switch (event) {
        case SocketStep::Resolving:
            SetConnectionStatus(ConnectionStatus::Resolving, false);
            break;
        case SocketStep::Connecting:
            SetConnectionStatus(ConnectionStatus::Connecting, false);
            break;
        case SocketStep::Connected:
            pingConnected_ = true;
            if (CurrentKind() == CommandKind::Ping) {
                SetConnectionStatus(ConnectionStatus::Connected, true, "Pong");
            } else {
                SetConnectionStatus(ConnectionStatus::Connected, true, "Requesting protocol version...");
                DetectProtocolVersion();
                if (GetStatus() == ConnectionStatus::Connected && protocol_ == 0) {
                    SetConnectionStatus(ConnectionStatus::UnknownProtocol, true);
                    SendQuitPlain();
                }
            }
            return;
        case SocketStep::Disconnecting:
            SetConnectionStatus(ConnectionStatus::Disconnecting, false);
            StopManagerSession();
            break;
        case SocketStep::Disconnected:
            if (!stopping_) {
                SetConnectionStatus(ConnectionStatus::Disconnected, false);
                Terminate();
            }
            break;
        }
        if (event == SocketStep::Disconnected) {
            std::lock_guard lock(currentMutex_);
            TCommandKind kind = current_ ? current_->Kind.load() : CommandKind::None;
            bool quit = kind == CommandKind::SendCmd && current_->Category == 5;
            if (current_ && kind != CommandKind::Connect && kind != CommandKind::Disconnect && !quit)
                return;
        }
        DoSynchStatusChanged();
    } catch (const std::exception& e) {
        traceException("TTcpClientItem.OnStatus exception: %s, %s", e);
    }
}

void TTcpClientItem::StopManagerSession()
{
    if (!managerSetUp_)
        return;
    managerSetUp_ = false;
    if (TProtocolManagerBinding* manager = Manager())
        manager->StopSession(this);
}

void TTcpClientItem::CloseWithEvents(bool graceful)
{
    if (!IsSocketConnected()) {
        Terminate();
        return;
    }
    SocketEvent(SocketStep::Disconnecting);
    if (graceful)
        AwaitPeerClose();
    CloseSocket();
    SocketEvent(SocketStep::Disconnected);
}

void TTcpClientItem::AwaitPeerClose()
{
    int socket;
    {
        std::lock_guard lock(socketMutex_);
        socket = client_->socket;
        if (socket < 0 || stopping_)
            return;
        shutdown(socket, SHUT_WR);
    }
    // What the peer still sends (the answer to "QUIT") is dropped; an abort
    // shuts the socket down, which ends the wait too.
    const uint64_t deadline =
        platform::monotonicMs() + static_cast<uint64_t>(std::min<int64_t>(readTimeOut_ * 1000LL, kPeerCloseMs));
    char scratch[512];
    for (;;) {
        const uint64_t now = platform::monotonicMs();
        if (now >= deadline)
            return;
        pollfd pf{socket, POLLIN, 0};
        int ready = poll(&pf, 1, static_cast<int>(deadline - now));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;
        ssize_t got = recv(socket, scratch, sizeof scratch, MSG_DONTWAIT);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return;
    }
}

bool TTcpClientItem::OpenConnection(bool pingOnly)
{
    if (!IsSocketConnected()) {
        SocketEvent(SocketStep::Resolving);
        uint32_t address = net_resolve(host_.c_str());
        if (address == 0 || address == INADDR_NONE) {
            HandleSocketException(ConnectionStatus::SocketError, "Host not found: " + host_);
        } else if (connectTimeOut_ == 0) {
            HandleSocketException(ConnectionStatus::ConnectTimeout, "Connect timed out.");
        } else if (!stopping_) {
            SocketEvent(SocketStep::Connecting);
            tcpc_init_t params{};
            params.kind = TCPC_KIND_PLAIN;
            params.remote.sin_family = AF_INET;
            params.remote.sin_port = htons(port_);
            params.remote.sin_addr.s_addr = address;
            params.connect_timeout = connectTimeOut_;
            uint64_t start = platform::monotonicMs();
            int bound;
            {
                std::lock_guard socket(socketMutex_);
                bound = tcpc_init_bind(client_.get(), &params);
            }
            if (bound != 0) {
                client_->socket = -1;
                bool timedOut = platform::monotonicMs() - start >= static_cast<uint64_t>(connectTimeOut_) * 1000;
                if (timedOut)
                    HandleSocketException(ConnectionStatus::ConnectTimeout, "Connect timed out.");
                else
                    HandleSocketException(ConnectionStatus::ConnectionRefused,
                                          "Connection refused: " + host_ + ":" + std::to_string(port_));
            } else {
                socketOpen_ = true;
                SocketEvent(SocketStep::Connected);
            }
        }
    }
    bool result = false;
    if (GetStatus() != ConnectionStatus::Connected)
        Terminate();
    else if (pingOnly)
        result = true;
    else
        result = LoginSession();

    // Whatever did not end authenticated is disconnected: no thread stays
    // running on a connection that nothing uses.
    std::lock_guard lock(currentMutex_);
    if (GetStatus() != ConnectionStatus::Authenticated && !terminated_ && current_) {
        current_->Kind = CommandKind::Disconnect;
    } else {
        current_.reset();
        connectDone_ = true;
        signal_.Notify();
    }
    return result;
}

bool TTcpClientItem::CloseConnection()
{
    if (stopping_)
        return false;
    CloseWithEvents(true);
    {
        std::lock_guard lock(currentMutex_);
        current_.reset();
    }
    return GetStatus() == ConnectionStatus::Disconnected;
}

bool TTcpClientItem::ReadPlainLine(TCommandItem& item, std::string& line, int seconds)
{
    char* text = tcpc_getline_tm(client_.get(), seconds);
    if (!text) {
        item.ResponseReceived = false;
        item.Category = client_->error == TCPC_ERROR_TIMEOUT ? 17 : 16;
        return false;
    }
    line = text;
    free(text);
    return true;
}

void TTcpClientItem::PlainExchange(TCommandItem& item)
{
    int seconds = readTimeOut_;
    item.Success = false;
    if (stopping_)
        return;
    std::string text = item.Command + "\r\n";
    if (tcpc_putline(client_.get(), text.c_str()) < 0) {
        item.ResponseReceived = false;
        item.Category = 16;
        return;
    }
    std::string line;
    if (!ReadPlainLine(item, line, seconds))
        return;
    item.ResponseReceived = true;
    item.Answer = line;
    if (!IsMultiLineResponse(line))
        return;
    item.Answer.clear();
    while (!stopping_ && !terminated_) {
        if (!ReadPlainLine(item, line, seconds))
            return;
        item.Answer += " " + line;
        if (line == ".")
            break;
    }
    if (stopping_)
        return;
    std::string closing;
    if (!ReadPlainLine(item, closing, seconds))
        return;
    item.Success = IsOkResponse(closing);
}

void TTcpClientItem::DetectProtocolVersion()
{
    protocol_ = 0;
    std::unique_lock lock(currentMutex_);
    if (!current_ || current_->Kind == CommandKind::Ping)
        return;
    TCommandItem& item = *current_;
    lock.unlock();
    TCommandKind kind = item.Kind;
    item.Reset();
    item.Command = "VERSION";
    item.TraceAnswer = 1;
    item.Kind = kind;
    RunCommand(item);
    if (item.Success && item.Answer.size() > 3)
        protocol_ = ProtocolIndexFromName(announcedProtocol(item.Answer));
}

void TTcpClientItem::SendQuitPlain()
{
    if (!stopping_) {
        std::string text = "QUIT\r\n";
        if (tcpc_putline(client_.get(), text.c_str()) >= 0) {
            char* line = tcpc_getline_tm(client_.get(), readTimeOut_);
            free(line);
        }
    }
    CloseWithEvents(true);
}

// ---- Commands on the thread

void TTcpClientItem::RunCommand(TCommandItem& item)
{
    TConnectionStatus status = GetStatus();
    if (status != ConnectionStatus::Connected && status != ConnectionStatus::Authenticating &&
        status != ConnectionStatus::Authenticated)
        return;
    bool managerResult = false;
    TProtocolVersion protocol = protocol_;
    if (protocol == 0) {
        PlainExchange(item);
    } else if (TProtocolManagerBinding* manager = Manager()) {
        manager->SetTimeOut(this, 0, readTimeOut_);
        std::string answer;
        uint8_t category = 0;
        bool trace = item.TraceAnswer != 0;
        switch (item.Kind.load()) {
        case CommandKind::SendFile:
            if (item.Data.Count() > 0 && std::filesystem::exists(item.Data[0])) {
                managerResult = manager->SendFiles(this, item.Command, item.Data, answer, category, trace);
            } else {
                category = 18;
                answer = item.Data.Count() > 0 ? item.Data[0] : std::string();
            }
            break;
        case CommandKind::SendData:
            managerResult = manager->SendStrings(this, item.Command, item.Data, answer, category, trace);
            break;
        case CommandKind::GetFile:
            if (item.Data.Count() > 0)
                managerResult = manager->GetFile(this, item.Command, item.Data[0], item.ExtraOption, answer, category,
                                                 trace);
            break;
        default:
            managerResult = manager->SendCommand(this, item.Command, answer, category, trace, item.ExtraOption);
            break;
        }
        item.Category = category;
        if (managerResult)
            item.Success = IsSuccessCategory(category);
        if (item.Kind != CommandKind::Nop && IsSuccessCategory(category))
            ++successCount_;   // the keepalive is no command of the caller's
        item.Answer = answer;
    }
    // The keepalive leaves the answer and the results of the caller's last
    // command as they are: the caller may be reading them.
    if (protocol >= 3 && item.Kind != CommandKind::Nop) {
        {
            std::lock_guard lock(answerMutex_);
            lastAnswer_ = item.Answer;
        }
        GenerateResultList();
    }
    DebugTraceFmt("TTcpClientItem.SendCommand %s", {ResponseCategoryDescription(item.Category)}, 0, false);

    switch (item.Category) {
    case 5:
        item.ResponseReceived = item.OnAnswer ? managerResult : true;
        if (item.OnAnswer)
            NotifyCommandDone(item);
        else
            StoreResponse(item);
        CloseWithEvents();
        break;
    case 16:
        item.ResponseReceived = true;
        CloseWithEvents();
        SetConnectionStatus(ConnectionStatus::DisconnectedGracefully, true);
        Terminate();
        break;
    case 17:
        SetConnectionStatus(ConnectionStatus::ReadTimeout, true);
        item.ResponseReceived = true;
        CloseWithEvents();
        SetConnectionStatus(ConnectionStatus::ReadTimeoutDisconnected, true);
        Terminate();
        break;
    default:
        if (item.Category != 0 || item.ResponseReceived) {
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

void TTcpClientItem::StoreResponse(const TCommandItem& item)
{
    if (item.Kind == CommandKind::Nop)
        return;
    auto response = std::make_unique<TResponseItem>();
    response->Tag = item.Tag;
    response->Command = item.Command;
    response->Answer = item.Answer;
    response->Success = item.Success;
    response->Category = item.Category;
    response->Ready = true;
    std::lock_guard lock(responseMutex_);
    pending_ = std::move(response);
}

void TTcpClientItem::NotifyCommandDone(TCommandItem& item)
{
    if (stopping_ || item.Kind == CommandKind::Nop)
        return;
    item.Answered = true;
    auto hand = [&] {
        // An abort meanwhile (its owner went away) leaves the answer unhandled.
        if (stopping_)
            return;
        try {
            item.OnAnswer(this, this, item.Tag, item.Command, item.Answer, item.Category);
        } catch (const std::exception& e) {
            traceException("### SendCommand Catched Exception %s : %s", e);
        }
    };
    if (item.RunByCaller)
        hand();
    else
        CallInMainThread(hand);
}

void TTcpClientItem::GenerateResultList()
{
    try {
        resultList_.Clear();
        TProtocolManagerBinding* manager = Manager();
        if (!manager)
            return;
        std::string code, message, number;
        while (manager->GetResults(this, code, message, number))
            resultList_.AddResult(code, message, number);
    } catch (const std::exception& e) {
        traceException("### GenerateResultList Exception %s : %s", e);
    }
}

// ---- Login

bool TTcpClientItem::LoginSession()
{
    TProtocolVersion protocol = protocol_;
    if (!((GetStatus() == ConnectionStatus::Connected || protocol == 1) && !stopping_))
        return false;
    bool result = false;
    try {
        TProtocolManagerBinding* manager = Manager();
        if (manager) {
            TSerialCheckEvent serialCheck{[](void* data, const std::string& serial) {
                                              return static_cast<TTcpClientItem*>(data)->CheckSerial(serial);
                                          },
                                          this};
            TPasswordChangeEvent passwordChange{
                [](void* data, tcpc*, void*, const std::string& serial, std::string& password, bool& changed) {
                    return static_cast<TTcpClientItem*>(data)->PasswordPrompt(serial, password, changed);
                },
                this};
            TProgressEvent progress{[](void* data, tcpc*, void*, int64_t position, int64_t total) {
                                        static_cast<TTcpClientItem*>(data)->DoSynchProgress(position, total);
                                    },
                                    this};
            std::string version;
            manager->SetupModule(client_.get(), this, readTimeOut_, serialCheck, passwordChange, progress, 0, false,
                                 version);
            managerSetUp_ = true;
            manager->SetTimeOut(this, 1, connectTimeOut_);
        }
        SetConnectionStatus(ConnectionStatus::Authenticating, true);
        // The certificate authority or its trust values may have been replaced since the last login.
        RefreshSecurityTrust();
        if (!stopping_) {
            // Without the library of its generation, no login can be tried.
            TConnectionStatus answer = manager ? manager->StartSession(this, login_, password_, RequestedLevel)
                                               : ConnectionStatus::AuthenticationFailed;
            // Before the status, whose handlers read why a login was refused.
            GenerateResultList();
            using enum ConnectionStatus;
            switch (answer) {
            case Connected:
                GetCommandVersion();
                CheckVersion();
                if (!versionAccepted_) {
                    SetConnectionStatus(ConnectionStatus::VersionRefused, true);
                } else if (commandVersion_ != 0) {
                    SetConnectionStatus(ConnectionStatus::Authenticated, true);
                    result = true;
                } else {
                    SetConnectionStatus(ConnectionStatus::NoCommandVersion, true);
                }
                break;
            case ConnectTimeout: case ReadTimeout: case UnknownError: case ConnectionRefused: case SocketError:
            case DisconnectedGracefully: case ReadTimeoutDisconnected: case UserLimitReached: case NotEnoughPrivilege:
            case PasswordMustChange: case UnknownSerial: case PasswordChangeAborted: case SignatureRefused:
                SetConnectionStatus(answer, true);
                break;
            case Disconnected:
                // The connection went away under the login: no password was refused.
                SetConnectionStatus(ConnectionStatus::DisconnectedGracefully, true);
                break;
            case Aborted:
                break;
            default:
                SetConnectionStatus(ConnectionStatus::AuthenticationFailed, true);
                break;
            }
        }
    } catch (const std::exception& e) {
        traceException("###Exception %s: \"%s\"", e);
    }
    return result;
}

void TTcpClientItem::GetCommandVersion()
{
    commandVersion_ = 0;
    std::unique_lock lock(currentMutex_);
    if (!current_ || current_->Kind == CommandKind::Ping)
        return;
    TCommandItem& item = *current_;
    lock.unlock();
    try {
        item.Reset();
        item.Command = "VERSION";
        item.Kind = CommandKind::SendCmd;
        item.TraceAnswer = 1;
        RunCommand(item);
        {
            std::lock_guard response(responseMutex_);
            pending_.reset();
        }
        item.Kind = CommandKind::Connect;
        if (item.Success && item.Answer.size() > 3) {
            TSections sections;
            sections.SetTextStr(Trim(item.Answer));
            commandVersion_ = CommandVersionFromName(sections.ReadString("Result", "Command", ""));
        }
    } catch (const std::exception& e) {
        traceException("GetCommandVersion: unknown error: %s; %s", e);
    }
}

// ---- Caller side

bool TTcpClientItem::Connect()
{
    if (GetStatus() != ConnectionStatus::Disconnected)
        return false;
    TCommandItem* item = nullptr;
    if (CreateCommand("", CommandKind::None, 1, 0, nullptr, 0, nullptr, &item) == 0)
        return false;
    connectDone_ = false;
    item->Kind = CommandKind::Connect;
    Wake();
    if (endsItself_)
        return true;
    signal_.WaitUntil([this] { return terminated_ || stopping_ || connectDone_; });
    if (stopping_)
        return false;
    if (!IsAuthenticated())
        signal_.WaitUntil([this] { return !running_ || IsAuthenticated(); },
                          static_cast<int64_t>(connectTimeOut_) * 1000);
    return IsAuthenticated();
}

bool TTcpClientItem::Disconnect()
{
    if (terminated_) {
        if (!endsItself_)
            return true;
        Abort();
        return false;
    }
    if (GetStatus() == ConnectionStatus::Authenticated) {
        if (CurrentAwaitsAnswer()) {
            Abort();
            return false;
        }
        if (CreateCommand("", CommandKind::Disconnect, 1, 0, nullptr, 0) == 0) {
            // The session left its authenticated state meanwhile: its thread
            // must still end.
            Abort();
            return false;
        }
        if (endsItself_)
            return true;
        signal_.WaitUntil([this] { return !running_; });
        return true;
    }
    Abort();
    return false;
}

void TTcpClientItem::Abort()
{
    if (!endsItself_) {
        DebugTrace("TTcpClientItem.Abort: Could not abort with synchronous connection", 0, false);
        return;
    }
    if (stopping_)
        return;
    DebugTrace("TTcpClientItem.Abort: asynchronous connection", 0, false);
    stopping_ = true;
    queue_.Clear();
    TConnectionStatus status = GetStatus();
    if (status == ConnectionStatus::Connecting || status == ConnectionStatus::Connected ||
        status == ConnectionStatus::Authenticating || status == ConnectionStatus::Authenticated) {
        readTimeOut_ = 0;
        connectTimeOut_ = 0;
        if (TProtocolManagerBinding* manager = Manager())
            manager->Abort(this);
        ShutdownSocket();   // the thread's reads end; it closes the socket
    }
    Wake();
    signal_.Notify();
}

bool TTcpClientItem::Ping()
{
    TConnectionStatus status = GetStatus();
    if (IsOnline(status))
        return true;
    if (status != ConnectionStatus::Disconnected)
        return false;
    TCommandItem* item = nullptr;
    if (CreateCommand("", CommandKind::None, 1, 0, nullptr, 0, nullptr, &item) == 0)
        return false;
    pingConnected_ = false;
    item->Kind = CommandKind::Ping;
    Wake();
    if (endsItself_)
        return true;
    signal_.WaitUntil([this] { return terminated_.load(); });
    return pingConnected_;
}

// ---- The list

TTCPClientList::TTCPClientList()
{
    if (listExists.exchange(true))
        throw std::logic_error("Only one TTcpClientList by application.");
    std::array<std::string, ConnectionStatusCount>& texts = statusTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = TranslateResourceString(std::string(kStatusTexts[i]));
}

TTCPClientList::~TTCPClientList()
{
    OnPasswordChange = nullptr;
    OnStatusChanged = nullptr;
    OnProgress = nullptr;
    OnSerialCheck = nullptr;
    OnRemove = nullptr;
    OnAdd = nullptr;
    AbortAll();
    listExists = false;
}

int TTCPClientList::Count() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
}

void TTCPClientList::Add(TTcpClientItem* thread)
{
    {
        std::lock_guard lock(mutex_);
        if (std::find(threads_.begin(), threads_.end(), thread) != threads_.end())
            return;
        threads_.push_back(thread);
        if (thread->EndsItself())
            ++endingThemselves_;
    }
    if (OnAdd)
        OnAdd(thread);
}

void TTCPClientList::Remove(TTcpClientItem* thread)
{
    {
        std::lock_guard lock(mutex_);
        threads_.erase(std::remove(threads_.begin(), threads_.end(), thread), threads_.end());
    }
    if (OnRemove)
        OnRemove(thread);
    signal_.Notify();
}

void TTCPClientList::Freed(TTcpClientItem*)
{
    {
        std::lock_guard lock(mutex_);
        --endingThemselves_;
    }
    signal_.Notify();
}

bool TTCPClientList::AbortAll()
{
    std::vector<TTcpClientItem*> threads;
    {
        std::lock_guard lock(mutex_);
        threads = threads_;
    }
    for (TTcpClientItem* thread : threads)
        if (thread->EndsItself())
            thread->Abort();
    // A thread leaves the list before its own hold goes, in the main thread.
    return signal_.WaitUntil(
        [this] {
            std::lock_guard lock(mutex_);
            return threads_.empty() && endingThemselves_ == 0;
        },
        5000);
}
