/*
 * Gives callers one connection to a firewall appliance: it starts a TTcpClientItem thread, sends
 * commands through it, and hands back answers, categories and results. A method that sends holds a
 * TCall meanwhile, which keeps the thread object alive, is counted in TState, and gives access to
 * that call's own outcome. Release and the destructor go by these counts, so the session is not
 * freed under a call in progress. The thread's events come back through ThreadProgress,
 * ThreadStatusChanged and ThreadTerminated, which feed the wait window and wake callers waiting on
 * answerSignal. Connect or Ping makes the thread that the other calls use.
 */
#include "firewall/modules/src/OFirewallSession.h"

#include "firewall/modules/src/MainThread.h"
#include "firewall/modules/src/OCmdDomain.h"

#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/model/OXVpn.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OFWUsersV5_0.h"
#include "firewall/modules/src/network/OHA.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"

#include <QObject>

#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace {

// Bits of the session and user level masks, with the values 1, 2 and 32768. RequestPrivilege
// changes the first or the third; EnsureModifyPrivilege tests the first two.
constexpr uint32_t kModifyRight = 1u << 0;
constexpr uint32_t kAdminRight = 1u << 1;
constexpr uint32_t kMonitorWriteRight = 1u << 15;

// What the handler of a queued command was handed, which may come after its
// caller's wait gave up.
struct THanded {
    // Guards both fields below: the handler writes them on the thread it runs on, while the caller
    // may be reading them on another.
    std::shared_mutex lock;
    bool received = false;
    TCommandOutcome outcome;
};

// onAnswer (none: nothing), keeping in handed what it is handed first.
TAnswerHandler Keeping(TAnswerHandler onAnswer, const std::shared_ptr<THanded>& handed)
{
    // An empty handler must stay empty: the connection thread stores a response for the waiting
    // caller only when OnAnswer is not set, and a wrapper around nothing would count as set.
    if (!onAnswer)
        return onAnswer;
    return [onAnswer = std::move(onAnswer), handed](TTcpClientItem* sender, void* session, int32_t tag,
                                                    const std::string& command, const std::string& answer,
                                                    TResponseCategory category) {
        {
            std::unique_lock lock(handed->lock);
            handed->outcome = sender->Outcome();   // the handler's: that of this answer
            handed->received = true;
        }
        // Called after the lock is released and the outcome kept, so a handler that wakes a
        // waiting caller can rely on that caller finding received set and the lock free.
        onAnswer(sender, session, tag, command, answer, category);
    };
}

// The caller's own outcome is what its handler was handed, once it was.
void KeepHanded(const TFirewallSession::TCall& call, THanded& handed)
{
    // If the handler has not run, because the wait ended first, the call keeps the outcome it
    // already had.
    std::shared_lock lock(handed.lock);
    if (call && handed.received)
        call->KeepOutcome(handed.outcome);
}

} // namespace

// Bookkeeping that decides when the session may be freed. The signal is held by a shared pointer
// so that a late handler can keep a weak one and find out that the session is gone.
struct TFirewallSession::TState {
    // Signalled when an answer a caller waits for came, or the connection changed.
    std::shared_ptr<TThreadSignal> answerSignal = std::make_shared<TThreadSignal>();
    // The commands other threads (workers) are sending through the session:
    // it goes only once they have left it.
    TCallsInProgress calls;
    // The calls of the user-interface thread in progress (nested in each
    // other's waits); another thread that lets the session go reads it.
    std::atomic<int> mainCalls{0};
    // The owner let go of the session meanwhile; its free is posted.
    bool released = false;
    // Set while a disposal object is pending, so that there is only one at a time.
    bool disposalPosted = false;
};

// Counts a call in TState::calls for as long as its TCall lives, with the same signal that the
// destructor waits on in WaitNone.
struct TFirewallSession::TCall::THold {
    THold(TCallsInProgress& calls, TThreadSignal& signal) : hold(calls, signal) {}
    TCallsInProgress::THold hold;
};

TFirewallSession::TFirewallSession(
    TTCPClientList* clientList, std::string host, std::string login, std::string password, TSessionOptions options)
    : Host(std::move(host))
    , Login(std::move(login))
    , Password(std::move(password))
    , NoMessages(options.NoMessages)
    , clientList_(clientList)
    , threadEndsItself_(options.ThreadEndsItself)
    , state_(std::make_unique<TState>())
{
    // Messages start disabled with the count raised by one, so a matching EnableErrorMessages or a
    // reset has to come before they show.
    DisableErrorMessages();
    // Without a user interface no wait window is made; this is why waitForm_ is tested wherever it
    // is used.
    if (ISessionUi* ui = SessionUi())
        waitForm_ = ui->CreateWaitForm(options.WaitWindowEnabled);
    TTavrikConfiguration settings;
    readTimeOut_ = settings.GetTimeoutForRead();
    connectTimeOut_ = settings.GetTimeoutForConnection();
    objectList_ = std::make_unique<TFWObjectV2List>(this);
    ldapInfo_ = std::make_unique<TLdapInfo>();
    xvpnConfig_ = std::make_unique<TXVpnConfig>();
    networkConfig_ = std::make_unique<TNetworkConfig>();
    networkConfigV5_ = std::make_unique<ONetworkV5_0::TNetworkConfig>();
    // Takes the pointer of networkConfigV5_, which therefore has to be created before it.
    objectConfigV5_ = std::make_unique<OFWObjectsV5_0::TFWObjectConfig>(networkConfigV5_.get());
    userConfigV5_ = std::make_unique<OFWUsersV5_0::TFWUserConfig>();
    haProperties_ = std::make_unique<THAProperties>();
}

// Ends in a fixed order: workers' commands first, then the connection, the owner's handlers, the
// thread's handlers that capture this, and last the session's hold on the thread. Dropping the
// hold before the handlers are cleared would let a thread that lives on call into a freed session.
TFirewallSession::~TFirewallSession()
{
    // Its free is under way: the calls it makes below post no other.
    state_->released = false;
    // A worker's command in progress ends with the connection, and its call
    // leaves the session before anything of it goes.
    if (state_->calls.Any()) {
        if (thread_ && threadEndsItself_)
            thread_->Abort();
        else if (thread_)
            thread_->Stop();
        // Blocks until the last TCall is gone, its own thread's calls included. No call of the
        // deleting thread may therefore be in progress; Release checks this for the user-interface
        // thread.
        state_->calls.WaitNone(*state_->answerSignal);
    }
    // Disconnect makes a TCall of its own, so mainCalls goes from 0 to 1 and back to 0 on the
    // user-interface thread. With released still true, that return to 0 would post a second
    // disposal.
    Disconnect();
    ForgetOwner();
    if (thread_) {
        // The thread may outlive the session: nothing of it may call back here.
        thread_->OnStatusChanged = nullptr;
        thread_->OnProgress = nullptr;
        thread_->OnRebootNeeded = nullptr;
        thread_->OnTerminate = nullptr;
    }
    FreeThread();
    if (waitForm_)
        waitForm_->HideWait(true);
}

// Makes a std::unique_ptr to a session end in Release instead of a plain delete, so an owner may
// drop its pointer even from inside one of the session's handlers.
void std::default_delete<TFirewallSession>::operator()(TFirewallSession* session) const
{
    TFirewallSession::Release(session);
}

// Frees at once when the user-interface thread has no call in progress, and otherwise later.
// Example: a handler that runs inside a waiting command drops the owner's pointer while mainCalls
// is 1. The session is marked released and its connection ended, the wait returns, the count falls
// to 0, and ~TCall posts the disposal.
void TFirewallSession::Release(TFirewallSession* session)
{
    if (!session)
        return;
    if (!IsMainThread()) {
        // The user-interface thread's call in progress still uses it: that
        // thread lets it go, after the call.
        if (session->state_->mainCalls > 0)
            PostToMainThread([session] { Release(session); });
        else
            delete session;
        return;
    }
    if (session->state_->mainCalls == 0) {
        delete session;
        return;
    }
    // A second release during the same calls has nothing left to do.
    if (std::exchange(session->state_->released, true))
        return;
    // The session lives on for a while after its owner, whose handlers must not be called any
    // more.
    session->ForgetOwner();
    if (TTcpClientItem* thread = session->thread_.get()) {
        // The waits of the calls in progress end with the connection.
        if (session->threadEndsItself_)
            thread->Abort();
        else
            thread->Stop();
    }
    if (session->waitForm_)
        session->waitForm_->HideWait(true);
}

// Takes its own shared hold on the thread object, so the call can go on using it when a handler
// resets the session's thread_ meanwhile. With no connection the hold is empty, and callers test
// for that. Which thread made the call is remembered so that the destructor takes back exactly
// what was counted.
TFirewallSession::TCall::TCall(TFirewallSession& session)
    : session_(session), mainThread_(IsMainThread()),
      hold_(std::make_unique<THold>(session.state_->calls, *session.state_->answerSignal)), thread_(session.thread_)
{
    if (mainThread_)
        ++session_.state_->mainCalls;
}

TFirewallSession::TCall::~TCall()
{
    // Posted and not deleted here, because the members of this TCall are destroyed after this
    // body, and hold_ still refers to the session's state.
    if (mainThread_ && --session_.state_->mainCalls == 0 && session_.state_->released)
        session_.PostDisposal();
}

// Used around a modal box, whose event loop may let other commands run. It keeps the outcome from
// before the box and puts it back afterwards, so the caller still reads that of its own command,
// and it takes the wait window away meanwhile.
TFirewallSession::TBoxShown::TBoxShown(TFirewallSession& session)
    : session_(session), call_(session), kept_(call_ ? call_->Outcome() : TCommandOutcome())
{
    session_.HideWaitForm(false, hidden_);
}

TFirewallSession::TBoxShown::~TBoxShown()
{
    session_.HideWaitForm(true, hidden_);
    if (call_)
        call_->KeepOutcome(std::move(kept_));
}

// Reached from ~TCall on the user-interface thread, so the helper object belongs to that thread
// and its deferred delete is handled in that thread's event loop.
void TFirewallSession::PostDisposal()
{
    if (std::exchange(state_->disposalPosted, true))
        return;
    // Deferred as a deferred delete is: once the program is back in the
    // event loop that let the session go, not in a loop opened meanwhile by
    // the code that called into it.
    auto* disposal = new QObject();
    // The count is read again when the object goes, because another call may have begun since. The
    // flag is cleared first so that this call can post a new disposal when it leaves.
    QObject::connect(disposal, &QObject::destroyed, [this] {
        state_->disposalPosted = false;
        if (state_->mainCalls == 0)
            delete this;   // otherwise the last call to leave posts it again
    });
    disposal->deleteLater();
}

void TFirewallSession::ForgetOwner()
{
    OnPasswordChange = nullptr;
    OnStatusChanged = nullptr;
    OnProgress = nullptr;
    OnSerialCheck = nullptr;
    OnAcceptVersion = nullptr;
    OnThreadEnded = nullptr;
    if (thread_) {   // the owner's handlers that the thread was given as they are
        // The thread holds copies of these three, so emptying the session's own does not reach
        // them.
        thread_->OnPasswordChange = nullptr;
        thread_->OnSerialCheck = nullptr;
        thread_->OnAcceptVersion = nullptr;
    }
}

// Lets go of the session's hold only; a TCall in progress still has its own, and the object lives
// until that one ends.
void TFirewallSession::FreeThread()
{
    thread_.reset();
}

void TFirewallSession::SetRebootNeeded()
{
    RebootNeeded = true;
}

// Copies the handlers as they are now: one assigned to the session's OnPasswordChange,
// OnSerialCheck or OnAcceptVersion later reaches the thread only when this runs again.
void TFirewallSession::InstallHandlers(TTcpClientItem& thread, bool forwardToWaitWindow)
{
    thread.OnPasswordChange = OnPasswordChange;
    thread.OnSerialCheck = OnSerialCheck;
    thread.OnAcceptVersion = OnAcceptVersion;
    // Connect routes progress and status through the session, so that the wait window and waiting
    // callers follow them. Ping hands the owner's handlers over directly, which leaves the wait
    // window out.
    if (forwardToWaitWindow) {
        thread.OnProgress = [this](TTcpClientItem* sender, void* session, int64_t position, int64_t maximum) {
            ThreadProgress(sender, session, position, maximum);
        };
        thread.OnStatusChanged = [this](TTcpClientItem* sender, TConnectionStatus status, const std::string& text) {
            ThreadStatusChanged(sender, status, text);
        };
        thread.OnRebootNeeded = [this] { SetRebootNeeded(); };
    } else {
        thread.OnProgress = OnProgress;
        thread.OnStatusChanged = OnStatusChanged;
    }
    thread.OnTerminate = [this] { ThreadTerminated(); };
}

bool TFirewallSession::Connect()
{
    // A released session is only waiting for its disposal, so no new connection may begin in it.
    if (state_->released)
        return false;
    // The thread of the last connection goes before the next one is made.
    FreeThread();
    // Made while thread_ is empty, so this TCall counts the call but holds no thread. The local
    // copy below does the holding, in case ThreadTerminated resets thread_ during the wait in
    // Connect.
    TCall call(*this);
    thread_ = TTcpClientItem::Start(clientList_, Host, Login, Password, threadEndsItself_, Port);
    thread_->RequestedLevel = RequestedLevel;
    thread_->SetSilent(Silent);
    // Handlers and timeouts are set before the connection is asked for, so its first events
    // already reach them.
    InstallHandlers(*thread_, true);
    thread_->SetTimeOut(TTimeOutKind::Connect, connectTimeOut_);
    thread_->SetTimeOut(TTimeOutKind::Read, readTimeOut_);
    std::shared_ptr<TTcpClientItem> thread = thread_;
    return thread->Connect();
}

bool TFirewallSession::Disconnect()
{
    TCall thread(*this);
    if (!thread)
        return false;
    bool done = thread->Disconnect();
    // Compared because a handler that ran during the wait may have put another connection in
    // thread_, which must stay. A thread that ends itself is let go in ThreadTerminated.
    if (done && !threadEndsItself_ && thread_.get() == thread.Held())
        FreeThread();
    return done;
}

bool TFirewallSession::IsAuthenticated() const
{
    return thread_ && thread_->IsAuthenticated();
}

// Uses the present thread with the given timeout, or makes one for this ping alone when there is
// none.
bool TFirewallSession::Ping(int32_t timeOutSeconds)
{
    TCall call(*this);
    bool created = false;
    int32_t oldRead = 0, oldConnect = 0;
    if (thread_) {
        oldRead = thread_->GetTimeOut(TTimeOutKind::Read);
        oldConnect = thread_->GetTimeOut(TTimeOutKind::Connect);
        InstallHandlers(*thread_, false);
    } else {
        thread_ = TTcpClientItem::Start(clientList_, Host, Login, Password, threadEndsItself_, Port);
        thread_->SetSilent(Silent);
        thread_->OnStatusChanged = OnStatusChanged;
        thread_->OnTerminate = [this] { ThreadTerminated(); };
        created = true;
    }
    // Held locally for the same reason as in Connect: TCall was made before a new thread existed.
    std::shared_ptr<TTcpClientItem> thread = thread_;
    thread->SetTimeOut(TTimeOutKind::Read, timeOutSeconds);
    thread->SetTimeOut(TTimeOutKind::Connect, timeOutSeconds);
    bool result = thread->Ping();
    if (threadEndsItself_)
        return result;
    // Both are zero when the thread was made for this ping, which leaves nothing to restore.
    if (oldRead != 0 && oldConnect != 0) {
        thread->SetTimeOut(TTimeOutKind::Read, oldRead);
        thread->SetTimeOut(TTimeOutKind::Connect, oldConnect);
    }
    if (created && thread_ == thread)
        FreeThread();
    return result;
}

// The value is kept for the thread the next Connect makes and also goes to the present one. Kinds
// other than Read set the connect timeout.
void TFirewallSession::SetTimeOut(TTimeOutKind kind, int32_t seconds)
{
    (kind == TTimeOutKind::Read ? readTimeOut_ : connectTimeOut_) = seconds;
    if (thread_)
        thread_->SetTimeOut(kind, seconds);
}

// ---- Commands

void TFirewallSession::HideProgress()
{
    if (waitForm_)
        waitForm_->SetProgressVisible(false);
}

// Category and results are replaced on each call, with defaults when there is no thread. Sections
// are replaced only when an answer text is passed and ParseAnswers is on; otherwise given keeps
// the sections it came with.
void TFirewallSession::HandAnswer(TCommandAnswer* given, const TCall& call, const std::string* answer) const
{
    if (!given)
        return;
    TCommandOutcome outcome = call ? call->Outcome() : TCommandOutcome();
    given->Category = outcome.Category;
    given->Results = std::move(outcome.Results);
    if (answer && ParseAnswers) {
        given->Sections.Clear();
        given->Sections.SetTextStr(*answer);
    }
}

bool TFirewallSession::SendCommand(const std::string& command, TStringList* list, uint8_t traceAnswer, uint8_t,
                                   uint8_t extraOption, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    std::string answer;
    bool result = thread->ExecuteSync(command, answer, traceAnswer, extraOption);
    // The list is filled from whatever answer came, also when the command failed, so what it held
    // before is lost.
    if (list)
        list->SetTextStr(answer);
    HandAnswer(given, thread, &answer);
    HideProgress();
    return result;
}

bool TFirewallSession::SendCommandAsync(const std::string& command, int32_t tag, TAnswerHandler onAnswer,
                                        uint8_t traceAnswer, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    // Shared with the handler, because that may still run after this method has returned and its
    // locals are gone.
    auto handed = std::make_shared<THanded>();
    bool result = thread->SendCommandNotify(command, tag, Keeping(std::move(onAnswer), handed), traceAnswer, 1);
    // Comes before KeepHanded, so given gets the outcome of the call itself and not the one the
    // handler was handed.
    HandAnswer(given, thread, nullptr);
    KeepHanded(thread, *handed);
    HideProgress();
    return result;
}

// With a thread that does not end itself this is a plain SendCommand. Otherwise the command gets a
// handler that wakes this call, and the command runs either here or on the connection thread. In
// this second way true means that no exception was thrown, not that the appliance accepted the
// command; the category in given or in the call's outcome tells that.
bool TFirewallSession::ExecuteCommand(const std::string& command, TStringList* list, TCommandAnswer* given)
{
    TCall thread(*this);
    try {
        if (!threadEndsItself_)
            return SendCommand(command, list, 1, 0, 1, given);
        // This call's own answer, which its handler hands over in the
        // user-interface thread (or on the calling worker, when the command
        // runs there).
        auto handed = std::make_shared<THanded>();
        // A weak pointer, since the handler may come after the session and its signal are gone; it
        // then does nothing. Keeping stores the outcome before this handler notifies, so the wait
        // below finds received set.
        std::weak_ptr<TThreadSignal> signal = state_->answerSignal;
        TAnswerHandler received = Keeping(
            [signal](TTcpClientItem*, void*, int32_t, const std::string&, const std::string&, TResponseCategory) {
                if (std::shared_ptr<TThreadSignal> waiting = signal.lock())
                    waiting->Notify();
            },
            handed);
        // A worker thread runs the command itself when the connection is free.
        if (thread && thread->RunHere(command, received, 1, 1)) {
            HideProgress();
        } else {
            SendCommandAsync(command, 0, std::move(received), 1);
            // Ends with the answer or with the loss of the connection. ThreadStatusChanged and
            // ThreadTerminated notify the same signal, so that the second condition is looked at
            // again even when no answer comes.
            state_->answerSignal->WaitUntil([&] {
                std::shared_lock lock(handed->lock);
                return handed->received || !IsAuthenticated();
            });
        }
        // The outcome is first moved into the call and then read by HandAnswer, so here given gets
        // what the handler was handed. KeepHanded releases its shared lock before the next line
        // takes it again on this thread.
        KeepHanded(thread, *handed);
        std::shared_lock lock(handed->lock);
        if (list)
            list->SetTextStr(handed->outcome.Answer);
        HandAnswer(given, thread, &handed->outcome.Answer);
        return true;
    } catch (const std::exception& e) {
        DebugWriteLog("session", std::string("ExecuteCommand: ") + e.what(), 0);
        return false;
    }
}

bool TFirewallSession::SendFiles(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
                                 TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer)
{
    TCall thread(*this);
    if (!thread)
        return false;
    auto handed = std::make_shared<THanded>();
    bool result
        = thread->SendFiles(command, files, convertToUtf8, Keeping(std::move(onAnswer), handed), tag, traceAnswer);
    KeepHanded(thread, *handed);
    HideProgress();
    return result;
}

bool TFirewallSession::GetFileNotify(const std::string& command, const TPath& localFile, uint8_t extraOption,
                                     int32_t tag, TAnswerHandler onAnswer, uint8_t traceAnswer, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    auto handed = std::make_shared<THanded>();
    bool result = thread->GetFile(command, localFile, extraOption, Keeping(std::move(onAnswer), handed), tag, traceAnswer);
    HandAnswer(given, thread, nullptr);
    KeepHanded(thread, *handed);
    return result;
}

bool TFirewallSession::ConfigDownload(const std::string& kind, TStringList* list, uint8_t traceAnswer,
                                      TCommandAnswer* given)
{
    return SendCommand("CONFIG DOWNLOAD " + kind, list, traceAnswer, 0, 1, given);
}

// Activation follows only a successful upload. With activate set, given first receives the
// upload's outcome and then the activation's in its place, so after a refused activation it
// describes that one.
bool TFirewallSession::ConfigUpload(const std::string& kind, const TStringList& lines, bool activate,
                                    uint8_t traceAnswer, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    std::string answer;
    bool result = thread->SendStrings("CONFIG UPLOAD " + kind, lines, answer, traceAnswer);
    HandAnswer(given, thread, nullptr);
    HideProgress();
    if (result && activate)
        result = ConfigActivate(kind, given);
    return result;
}

bool TFirewallSession::ConfigActivate(const std::string& kind, TCommandAnswer* given)
{
    return SendCommand("CONFIG ACTIVATE " + kind, nullptr, 1, 0, 1, given);
}

bool TFirewallSession::GetFile(const std::string& command, const TPath& localFile, uint8_t extraOption,
                               uint8_t traceAnswer, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    std::string answer;
    bool result = thread->GetFile(command, localFile, extraOption, answer, traceAnswer);
    HandAnswer(given, thread, &answer);
    HideProgress();
    return result;
}

// The category in given comes from the call, before KeepHanded puts the handler's outcome in its
// place.
bool TFirewallSession::SendStringsAsync(const std::string& command, const TStringList& lines, int32_t tag,
                                        TAnswerHandler onAnswer, uint8_t traceAnswer, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    auto handed = std::make_shared<THanded>();
    bool result = thread->SendStringsNotify(command, lines, Keeping(std::move(onAnswer), handed), tag, traceAnswer);
    HandAnswer(given, thread, nullptr);
    KeepHanded(thread, *handed);
    HideProgress();
    return result;
}

bool TFirewallSession::ConfigDownloadToFile(const std::string& kind, const TPath& localFile,
                                            uint8_t extraOption, uint8_t traceAnswer, TCommandAnswer* given)
{
    return GetFile("CONFIG DOWNLOAD " + kind, localFile, extraOption, traceAnswer, given);
}

bool TFirewallSession::ConfigDownloadAsync(const std::string& kind, int32_t tag, TAnswerHandler onAnswer,
                                           uint8_t traceAnswer, TCommandAnswer* given)
{
    return SendCommandAsync("CONFIG DOWNLOAD " + kind, tag, std::move(onAnswer), traceAnswer, given);
}

// text receives the raw answer in either case. Sections are rebuilt from it only when reparse and
// ParseAnswers are both on.
bool TFirewallSession::SendCommandToText(const std::string& command, std::string& text, uint8_t traceAnswer, uint8_t,
                                         bool reparse, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    bool result = thread->ExecuteSync(command, text, traceAnswer, 1);
    HandAnswer(given, thread, reparse ? &text : nullptr);
    HideProgress();
    return result;
}

bool TFirewallSession::SendStrings(const std::string& command, const TStringList& lines, std::string& answer,
                                   uint8_t traceAnswer, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    bool result = thread->SendStrings(command, lines, answer, traceAnswer);
    // No text is passed on, so the sections in given stay untouched; the caller has the answer
    // itself.
    HandAnswer(given, thread, nullptr);
    HideProgress();
    return result;
}

bool TFirewallSession::SendFilesWait(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
                                     std::string& answer, uint8_t traceAnswer, TCommandAnswer* given)
{
    TCall thread(*this);
    if (!thread)
        return false;
    // Shown before the transfer starts, because its progress reaches the window through
    // ThreadProgress while this call waits. A call without a thread has returned before this and
    // leaves the window as it was.
    if (waitForm_)
        waitForm_->SetProgressVisible(true);
    bool result = thread->SendFilesWait(command, files, answer, convertToUtf8, traceAnswer);
    HandAnswer(given, thread, &answer);
    HideProgress();
    return result;
}

bool TFirewallSession::ReadApplianceProperties()
{
    // Held over the whole method, although the command makes a call of its own: without it the
    // session could be disposed of between the end of that command and the assignment to
    // Properties.
    TCall call(*this);
    TStringList answer;
    if (!TCommandDomain(this).SendCommandToList("SYSTEM PROPERTY", &answer, 1, 0, 1))
        return false;
    TSections result;
    result.LoadFromStrings(answer);
    Properties = DecodeApplianceProperties(result);
    return true;
}

// A missing key does not fail: counts become 0, flags false, texts empty, and Type becomes
// "Firewall". An answer that holds only Ethernet=4 thus gives four Ethernet interfaces and
// defaults for the rest. FirmwareVersion is read from the key Version, and HAMember from HA.
TApplianceProperties DecodeApplianceProperties(TSections& result)
{
    TApplianceProperties read;
    read.Ethernet = result.ReadInteger("Result", "Ethernet", 0);
    read.VLAN = result.ReadInteger("Result", "VLAN", 0);
    read.Dialup = result.ReadInteger("Result", "Dialup", 0);
    read.Serial = result.ReadInteger("Result", "Serial", 0);
    read.Loopback = result.ReadInteger("Result", "Loopback", 0);
    read.HADialup = result.ReadBool("Result", "HADialup", false);
    read.Type = result.ReadString("Result", "Type", "Firewall");
    read.SerialNumber = result.ReadString("Result", "SerialNumber", "");
    read.Model = result.ReadString("Result", "Model", "");
    read.Name = result.ReadString("Result", "Name", "");
    read.FirmwareVersion = result.ReadString("Result", "Version", "");
    read.HAMember = result.ReadBool("Result", "HA", false);
    read.Watchdog = result.ReadBool("Result", "Watchdog", false);
    read.Led = result.ReadBool("Result", "Led", false);
    read.Clone = result.ReadBool("Result", "Clone", false);
    return read;
}

bool TFirewallSession::ReadSystemData()
{
    TCall call(*this);
    TCommandDomain command(this);
    TStringList answer;
    if (!command.SendCommandToList("SYSTEM OPTION", &answer, 1, 0, 1))
        return false;
    TSections options;
    options.LoadFromStrings(answer);
    // Collected in a local and assigned at the end, so a command that fails half-way leaves the
    // earlier SystemData whole.
    TSystemData read;
    read.HAOption = options.ReadInteger("Flags", "HAState", 0) != 0;
    read.VulnServicePresent = options.ReadBool("Flags", "Pvm", false);
    read.FtpProxyPresent = options.ReadBool("Flags", "FtpProxy", false);
    read.LogsPresent = options.ReadBool("Flags", "Logs", false);
    // At version 7 or below the two disk commands are not sent, and LogDiskCount and LogsOnDisk
    // keep their defaults.
    if (GetCommandVersion() > 7) {
        TStringList disks;
        if (!command.SendCommandToList("SYSTEM LOGDISK LIST", &disks, 1, 0, 1))
            return false;
        // Blank lines are no disks: an answer of three lines with one of them empty counts 2.
        for (int i = 0; i < disks.Count(); ++i)
            read.LogDiskCount += Trim(disks[i]).empty() ? 0 : 1;
        TStringList property;
        if (!command.SendCommandToList("log property", &property, 1, 0, 1))
            return false;
        TSections result;
        result.LoadFromStrings(property);
        read.LogsOnDisk = result.ReadBool("Result", "State", false);
    }
    SystemData = read;
    return true;
}

std::string TFirewallSession::GetLastAnswer() const
{
    return thread_ ? thread_->Outcome().Answer : std::string();
}

TSections TFirewallSession::LastAnswerSections() const
{
    TSections sections;
    sections.SetTextStr(GetLastAnswer());
    return sections;
}

// The pointer leads into the thread object, so it must not be kept past a Connect, a Disconnect or
// the end of the thread. Null means that there is no thread.
const TResultList* TFirewallSession::GetResultList() const
{
    return thread_ ? &thread_->ResultList() : nullptr;
}

TResponseCategory TFirewallSession::GetLastResponseCategory() const
{
    return thread_ ? thread_->LastCategory() : Category::Unknown;
}

int32_t TFirewallSession::GetSuccessCount() const
{
    return thread_ ? thread_->SuccessCount() : 0;
}

void TFirewallSession::ResetSuccessCount()
{
    if (thread_)
        thread_->ResetSuccessCount();
}

// Makes one line for each result that is an error or a disconnection, and an empty text when there
// is none. Lines are joined by a carriage return alone, without a line feed.
std::string TFirewallSession::GetErrorText() const
{
    const TResultList* results = GetResultList();
    if (!results)
        return {};
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    std::string who = Host;
    if (!who.empty())
        who += " ";
    // Host "gw" with the name "Paris" gives "gw Paris"; without a name the serial number stands in
    // its place. If all of them are empty, a header without a name is used.
    who += Name.empty() ? ApplianceInfo.Serial : Name;
    std::string header = Trim(who).empty() ? messages.GetMessage(667) : messages.GetMessageFmt(1045, {Trim(who)});
    std::string text;
    for (int i = 0; i < results->Count(); ++i) {
        const TResultItem& item = *results->GetItem(i);
        std::string line;
        switch (item.Category) {
        case Category::Bye:
        case Category::NoLonger:
            line = header;
            break;
        case Category::Error:
        case Category::Errors:
            // The message "Bad value" with code 12 becomes "Bad value (12)".
            line = Format("%s (%d)", {item.Message, item.Code});
            break;
        case Category::AuthenticationError:
            line = messages.GetMessage(19);
            break;
        case Category::UserLimit:
            line = messages.GetMessage(21);
            break;
        case Category::Privilege:
            line = messages.GetMessage(20);
            break;
        case Category::Restricted:
            line = TranslateResourceString("The firewall refused the command under its own restrictions.");
            break;
        default:
            // The continue goes on with the loop over the results, past the line that adds to the
            // text.
            if (!IsErrorCategory(item.Category))
                continue;   // neither an error nor a disconnection: nothing to say
            line = item.Message;
            break;
        }
        text += line + "\r";
    }
    return Trim(text);
}

bool TFirewallSession::FetchErrorText(std::string& text) const
{
    text = GetErrorText();
    return !text.empty();
}

// Reads the four parts of the uptime line: "uptime=3:4:5:6" gives 3 days, 4 hours, 5 minutes and 6
// seconds. When the command fails or no such line is found, the caller's variables stay as they
// were.
bool TFirewallSession::GetUptime(int& days, int& hours, int& minutes, int& seconds)
{
    TCall call(*this);
    TStringList lines;
    if (!SendCommand("MONITOR STAT", &lines, 1, 0, 1))
        return false;
    // Searched from the end, so the last of several such lines counts.
    for (int i = lines.Count() - 1; i >= 0; --i) {
        const std::string& line = lines[i];
        if (line.size() < 7 || !SameText(std::string_view(line).substr(0, 7), "uptime="))
            continue;
        std::string rest = line.substr(7);
        // In the order of the fields in the text. A part that is missing or not a number becomes
        // 0, and the line still counts as found.
        int* parts[] = {&days, &hours, &minutes, &seconds};
        for (int p = 0; p < 4; ++p) {
            int32_t value = 0;
            *parts[p] = TryStrToInt(GetDelimitedField(p, rest, ':'), value) ? value : 0;
        }
        return true;
    }
    return false;
}

// ---- Session facts

TCommandVersion TFirewallSession::GetCommandVersion() const
{
    // Without a thread this is 0, which RequestPrivilege takes as a reason to refuse and
    // ReadSystemData as a version too old for the disk commands.
    return thread_ ? thread_->CommandVersion() : 0;
}

TProtocolVersion TFirewallSession::GetProtocol() const
{
    return thread_ ? thread_->Protocol() : 0;
}

void* TFirewallSession::GetSessionId() const
{
    return thread_ ? thread_->SessionHandle() : nullptr;
}

bool TFirewallSession::GetSessionProperties(TSessionProperties& properties) const
{
    return thread_ && thread_->GetSessionProperties(properties);
}

// The rights this session holds now, as distinct from GetUserLevel, which gives those the user may
// have. Both give 0, and so no rights, when the properties cannot be read.
uint32_t TFirewallSession::GetSessionLevel() const
{
    TSessionProperties properties;
    return GetSessionProperties(properties) ? properties.SessionLevel : 0;
}

uint32_t TFirewallSession::GetUserLevel() const
{
    TSessionProperties properties;
    return GetSessionProperties(properties) ? properties.Level : 0;
}

// ---- Rights

bool TFirewallSession::RequestPrivilege(bool on, bool monitor, bool force)
{
    TCall thread(*this);
    if (!thread || thread->CommandVersion() == 0)
        return false;
    bool result = thread->SendModify(on, monitor, force);
    if (result) {
        // The thread's recorded level is brought up to date here, because GetSessionLevel reads it
        // on the next check. From level 2, turning modify on gives 3 and turning it off again
        // gives 2; turning monitor writing on gives 32770.
        uint32_t rights = GetSessionLevel();
        uint32_t right = monitor ? kMonitorWriteRight : kModifyRight;
        rights = on ? rights | right : rights & ~right;
        thread->SetSessionLevel(rights);
    }
    return result;
}

// True at once when the session already has the modify right. Otherwise the user must have it and
// the session must have been opened with it in RequestedLevel; only then is anything shown.
bool TFirewallSession::EnsureModifyPrivilege(bool keepWaitWindow)
{
    TCall call(*this);
    if (GetSessionLevel() & kModifyRight)
        return true;
    uint32_t userLevel = GetUserLevel();
    if (!(userLevel & kModifyRight) || !(RequestedLevel & kModifyRight))
        return false;
    int hidden = 0;
    if (!keepWaitWindow)
        HideWaitForm(false, hidden);
    bool result = false;
    ISessionUi* ui = SessionUi();
    // A user with the admin bit may take the right by force after a confirmation. Any other user
    // is told by a message, and the result stays false.
    if (userLevel & kAdminRight) {
        std::string question = GlobalTranslationContainer().GetMessage(1779);
        // With no user interface to ask, the answer counts as no.
        if (ui ? ui->Confirm(question, 2, 2, "", false) : false) {
            // This ShowWait is matched by the HideWait after the request, so the count restored at
            // the end of the method stays right.
            if (waitForm_)
                waitForm_->ShowWait(std::nullopt);
            result = RequestPrivilege(true, false, true);
            if (waitForm_)
                waitForm_->HideWait(false);
        } else if (!ui) {
            DebugWriteLog("session", question, 0);
        }
    } else {
        std::string message = GlobalTranslationContainer().GetMessage(779);
        if (ui)
            ui->ShowMessage(message, 2, 2);
        else
            DebugWriteLog("session", message, 0);
    }
    if (!keepWaitWindow)
        HideWaitForm(true, hidden);
    return result;
}

// ---- Messages and the wait window

void TFirewallSession::DisableErrorMessages()
{
    errorMessagesEnabled_ = false;
    ++disableCount_;
}

// Disabling is counted: after two DisableErrorMessages, the first enable leaves messages off and
// the second turns them on. An enable too many leaves the count at 0, and a reset drops all levels
// at once.
void TFirewallSession::EnableErrorMessages(bool reset)
{
    if (reset) {
        disableCount_ = 0;
        errorMessagesEnabled_ = true;
        return;
    }
    if (disableCount_ > 0)
        --disableCount_;
    errorMessagesEnabled_ = disableCount_ == 0;
}

// The window may have been shown several times over, so hiding it counts the steps and restoring
// repeats them: hidden after 2 HideWait calls, it comes back with 2 ShowWait calls. The caller
// passes the same variable both times, and must have given it a value, since without a window it
// is not written.
void TFirewallSession::HideWaitForm(bool restore, int& count)
{
    if (!waitForm_)
        return;
    if (!restore) {
        count = 0;
        while (waitForm_->IsVisible()) {
            waitForm_->HideWait(false);
            ++count;
        }
        return;
    }
    // If something has shown the window meanwhile, the old count is not added on top of that.
    if (waitForm_->IsVisible())
        return;
    for (int i = 0; i < count; ++i)
        waitForm_->ShowWait(std::nullopt);
}

void TFirewallSession::ShowMessage(const std::string& text, int kind, int alignment)
{
    ISessionUi* ui = SessionUi();
    if (!ui) {
        DebugWriteLog("session", text, 0);
        return;
    }
    // Ends after the box has closed, which brings back the wait window and the outcome.
    TBoxShown shown(*this);
    ui->ShowMessage(text, kind, alignment);
}

// Without a user interface the question only goes to the log and the answer is no, so callers must
// treat false as the harmless choice.
bool TFirewallSession::Confirm(const std::string& text, int kind, int alignment)
{
    ISessionUi* ui = SessionUi();
    if (!ui) {
        DebugWriteLog("session", text, 0);
        return false;
    }
    TBoxShown shown(*this);
    return ui->Confirm(text, kind, alignment, "", true);
}

// ---- Handlers of the thread

void TFirewallSession::ThreadProgress(TTcpClientItem* sender, void* session, int64_t position, int64_t maximum)
{
    // The owner hears of the progress first, then the wait window follows, with 0 as its lower
    // bound.
    if (OnProgress)
        OnProgress(sender, session, position, maximum);
    if (waitForm_)
        waitForm_->SetProgress(position, 0, maximum);
}

void TFirewallSession::ThreadStatusChanged(TTcpClientItem* sender, TConnectionStatus status, const std::string& text)
{
    if (OnStatusChanged)
        OnStatusChanged(sender, status, text);
    // The window shows the standard text of the status, while the text that came with it goes only
    // to the owner's handler.
    if (waitForm_)
        waitForm_->SetText(ConnectionStatusText(status));
    state_->answerSignal->Notify();   // a command waiting for its answer looks at the connection again
}

// The hold goes before the notification, so a caller woken in ExecuteCommand finds IsAuthenticated
// false and stops waiting. The owner's handler comes last, since it may release the session and
// nothing after it uses a member.
void TFirewallSession::ThreadTerminated()
{
    if (threadEndsItself_)
        thread_.reset();   // its own hold keeps it until its end
    state_->answerSignal->Notify();
    if (OnThreadEnded)
        OnThreadEnded();
}

// Case does not matter, so "main" gives 1 and "BACKUP" gives 2; any other text, an empty one
// included, gives 0.
int StrToPartition(std::string_view text)
{
    if (SameText(text, "Main"))
        return 1;
    if (SameText(text, "Backup"))
        return 2;
    return 0;
}

// The counts go by position, dial-up and VLAN first, so their order must match SetInterfaceCounts.
// This configuration takes one more count than the V5_0 one, set to 0 between Ethernet and serial.
void FillNetworkCounts(TNetworkConfig& config, const TApplianceProperties& properties)
{
    config.SetInterfaceCounts(properties.Dialup, properties.VLAN, properties.Loopback, properties.Ethernet, 0,
                              properties.Serial);
}

void FillNetworkCounts(ONetworkV5_0::TNetworkConfig& config, const TApplianceProperties& properties)
{
    config.SetInterfaceCounts(properties.Dialup, properties.VLAN, properties.Loopback, properties.Ethernet,
                              properties.Serial);
}
