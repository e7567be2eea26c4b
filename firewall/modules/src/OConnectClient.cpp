#include "firewall/modules/src/OConnectClient.h"

#include "firewall/modules/src/Iprotomgr.h"
#include "firewall/modules/src/OConnectClientInternal.h"

#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "platform/MonotonicClock.h"
#include "platform/ThreadPriority.h"
#include "securechannel/tcpc.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace connectclient {

std::recursive_mutex& handlerLock()
{
    static std::recursive_mutex lock;
    return lock;
}

void traceException(const char* format, const std::exception& e)
{
    DebugTraceFmt(format, {typeid(e).name(), e.what()}, 2, false);
    DebugWriteLog("session", Format(format, {typeid(e).name(), e.what()}), 0);
}

} // namespace connectclient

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

std::atomic<bool> listExists{false};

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

// ---- The thread

TTcpClientItem::TTcpClientItem(
    TTCPClientList* list, std::string host, std::string login, std::string password, bool endsItself, uint16_t port)
    : list_(list)
    , host_(std::move(host))
    , login_(std::move(login))
    , password_(std::move(password))
    , port_(port)
    , endsItself_(endsItself)
    , client_(tcpc_new(), tcpc_free)
    , queue_(std::make_unique<TCommandList>())
    , lastActivityMs_(platform::monotonicMs())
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
    // A session runs at the program's priority, also when an idle task starts it.
    TTcpClientItem* item = thread.get();
    thread->thread_ = platform::startThreadAtProgramPriority([item] { item->Execute(); });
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
        Stop();
    }
    Terminate();
    signal_.WaitUntil([this] { return !running_.load(); });
    // A worker's call still ends (its command ended with the thread).
    calls_.WaitNone(signal_);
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

void TTcpClientItem::SetTimeOut(TTimeOutKind kind, int32_t seconds)
{
    seconds = std::max<int32_t>(seconds, 3);
    (kind == TTimeOutKind::Read ? readTimeOut_ : connectTimeOut_) = seconds;
}

int32_t TTcpClientItem::GetTimeOut(TTimeOutKind kind) const
{
    return kind == TTimeOutKind::Read ? readTimeOut_ : connectTimeOut_;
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

void TTcpClientItem::ForgetLastAnswer(const std::string& answer)
{
    std::lock_guard lock(answerMutex_);
    if (lastAnswer_ == answer)
        lastAnswer_.clear();
}

// ---- Caller side

bool TTcpClientItem::Connect()
{
    TCall call(*this);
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
    // The login's results are the caller's.
    KeepOutcome(ConnectionOutcome());
    return IsAuthenticated();
}

bool TTcpClientItem::Disconnect()
{
    TCall call(*this);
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
    queue_->Clear();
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

void TTcpClientItem::Stop()
{
    stopping_ = true;
    ShutdownSocket();   // the reads end; the thread closes the socket
    Wake();
    signal_.Notify();
}

bool TTcpClientItem::Ping()
{
    TCall call(*this);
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
