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

TTcpClientItem::TState::TState(TTcpClientItem& face, TTCPClientList* list, std::string host, std::string login,
                               std::string password, bool endsItself, uint16_t port)
    : face_(face)
    , list_(list)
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

TTcpClientItem::TTcpClientItem(
    TTCPClientList* list, std::string host, std::string login, std::string password, bool endsItself, uint16_t port)
    : state_(std::make_unique<TState>(*this, list, std::move(host), std::move(login), std::move(password), endsItself,
                                      port))
{
}

std::shared_ptr<TTcpClientItem> TTcpClientItem::Start(TTCPClientList* list, std::string host, std::string login,
                                                      std::string password, bool endsItself, uint16_t port)
{
    std::shared_ptr<TTcpClientItem> thread(
        new TTcpClientItem(list, std::move(host), std::move(login), std::move(password), endsItself, port));
    TState* state = thread->state_.get();
    if (endsItself)
        state->self_ = thread;
    state->running_ = true;
    if (list)
        list->Add(thread.get());
    // A session runs at the program's priority, also when an idle task starts it.
    state->thread_ = platform::startThreadAtProgramPriority([state] { state->Execute(); });
    return thread;
}

TTcpClientItem::~TTcpClientItem()
{
    OnSerialCheck = nullptr;
    OnProgress = nullptr;
    OnPasswordChange = nullptr;
    OnStatusChanged = nullptr;
    OnTerminate = nullptr;
    state_->Shutdown();
}

void TTcpClientItem::TState::Shutdown()
{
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
        list_->Freed(&face_);
}

TProtocolManagerBinding* TTcpClientItem::TState::Manager() const
{
    return ProtocolManagerOf(protocol_);
}

// ---- The face: the calls of the session's users

bool TTcpClientItem::Connect()
{
    return state_->Connect();
}

bool TTcpClientItem::Disconnect()
{
    return state_->Disconnect();
}

void TTcpClientItem::Abort()
{
    state_->Abort();
}

void TTcpClientItem::Stop()
{
    state_->Stop();
}

bool TTcpClientItem::Ping()
{
    return state_->Ping();
}

bool TTcpClientItem::RunHere(const std::string& command, TAnswerHandler onAnswer, uint8_t traceAnswer,
                             uint8_t extraOption, TRunResult* result)
{
    return state_->RunHere(command, std::move(onAnswer), traceAnswer, extraOption, result);
}

bool TTcpClientItem::IsAuthenticated() const
{
    return state_->IsAuthenticated();
}

TConnectionStatus TTcpClientItem::GetStatus() const
{
    return state_->GetStatus();
}

std::string TTcpClientItem::GetStatusText() const
{
    return state_->GetStatusText();
}

bool TTcpClientItem::IsStopping() const
{
    return state_->stopping_;
}

bool TTcpClientItem::IsTerminated() const
{
    return state_->terminated_;
}

bool TTcpClientItem::EndsItself() const
{
    return state_->endsItself_;
}

bool TTcpClientItem::IsSilent() const
{
    return state_->silent_;
}

void TTcpClientItem::SetSilent(bool silent)
{
    state_->silent_ = silent;
}

void TTcpClientItem::SetTimeOut(TTimeOutKind kind, int32_t seconds)
{
    seconds = std::max<int32_t>(seconds, 3);
    (kind == TTimeOutKind::Read ? state_->readTimeOut_ : state_->connectTimeOut_) = seconds;
}

int32_t TTcpClientItem::GetTimeOut(TTimeOutKind kind) const
{
    return kind == TTimeOutKind::Read ? state_->readTimeOut_ : state_->connectTimeOut_;
}

void TTcpClientItem::SetKeepAliveInterval(int32_t seconds)
{
    state_->keepAliveSeconds_ = seconds;
}

bool TTcpClientItem::GetSessionProperties(TSessionProperties& properties)
{
    return state_->GetSessionProperties(properties);
}

bool TTcpClientItem::SetSessionLevel(uint32_t rights)
{
    return state_->SetSessionLevel(rights);
}

TProtocolVersion TTcpClientItem::Protocol() const
{
    return state_->protocol_;
}

TCommandVersion TTcpClientItem::CommandVersion() const
{
    return state_->commandVersion_;
}

TCommandOutcome TTcpClientItem::Outcome() const
{
    return state_->Outcome();
}

TResponseCategory TTcpClientItem::LastCategory() const
{
    return state_->LastCategory();
}

const TResultList& TTcpClientItem::ResultList() const
{
    return state_->ResultList();
}

void TTcpClientItem::KeepOutcome(TCommandOutcome outcome)
{
    state_->KeepOutcome(std::move(outcome));
}

int32_t TTcpClientItem::SuccessCount() const
{
    return state_->successCount_;
}

void TTcpClientItem::ResetSuccessCount()
{
    state_->successCount_ = 0;
}

const std::string& TTcpClientItem::Host() const
{
    return state_->host_;
}

const std::string& TTcpClientItem::Login() const
{
    return state_->login_;
}

const std::string& TTcpClientItem::Password() const
{
    return state_->password_;
}

// ---- State

bool TTcpClientItem::TState::IsAuthenticated() const
{
    return IsSocketConnected() && GetStatus() == ConnectionStatus::Authenticated;
}

TConnectionStatus TTcpClientItem::TState::GetStatus() const
{
    std::lock_guard lock(statusMutex_);
    return status_;
}

std::string TTcpClientItem::TState::GetStatusText() const
{
    std::lock_guard lock(statusMutex_);
    return statusText_;
}

bool TTcpClientItem::TState::GetSessionProperties(TSessionProperties& properties)
{
    TProtocolManagerBinding* manager = Manager();
    return manager && manager->SessionProperties(&face_, properties);
}

bool TTcpClientItem::TState::SetSessionLevel(uint32_t rights)
{
    TProtocolManagerBinding* manager = protocol_ >= 4 ? Manager() : nullptr;
    return manager && manager->SetSessionLevel(&face_, rights);
}

// ---- Caller side

bool TTcpClientItem::TState::Connect()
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

bool TTcpClientItem::TState::Disconnect()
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

void TTcpClientItem::TState::Abort()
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
            manager->Abort(&face_);
        ShutdownSocket();   // the thread's reads end; it closes the socket
    }
    Wake();
    signal_.Notify();
}

void TTcpClientItem::TState::Stop()
{
    stopping_ = true;
    ShutdownSocket();   // the reads end; the thread closes the socket
    Wake();
    signal_.Notify();
}

bool TTcpClientItem::TState::Ping()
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
    : state_(std::make_unique<TState>())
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
    std::lock_guard lock(state_->mutex_);
    return static_cast<int>(state_->threads_.size());
}

void TTCPClientList::Add(TTcpClientItem* thread)
{
    {
        std::lock_guard lock(state_->mutex_);
        if (std::find(state_->threads_.begin(), state_->threads_.end(), thread) != state_->threads_.end())
            return;
        state_->threads_.push_back(thread);
        if (thread->EndsItself())
            ++state_->endingThemselves_;
    }
    if (OnAdd)
        OnAdd(thread);
}

void TTCPClientList::Remove(TTcpClientItem* thread)
{
    {
        std::lock_guard lock(state_->mutex_);
        state_->threads_.erase(
            std::remove(state_->threads_.begin(), state_->threads_.end(), thread), state_->threads_.end());
    }
    if (OnRemove)
        OnRemove(thread);
    state_->signal_.Notify();
}

void TTCPClientList::Freed(TTcpClientItem*)
{
    {
        std::lock_guard lock(state_->mutex_);
        --state_->endingThemselves_;
    }
    state_->signal_.Notify();
}

bool TTCPClientList::AbortAll()
{
    std::vector<TTcpClientItem*> threads;
    {
        std::lock_guard lock(state_->mutex_);
        threads = state_->threads_;
    }
    for (TTcpClientItem* thread : threads)
        if (thread->EndsItself())
            thread->Abort();
    // A thread leaves the list before its own hold goes, in the main thread.
    return state_->signal_.WaitUntil(
        [this] {
            std::lock_guard lock(state_->mutex_);
            return state_->threads_.empty() && state_->endingThemselves_ == 0;
        },
        5000);
}
