#pragma once

// The worker thread of one appliance connection and the process-wide list of
// such threads. The session's thread does the connection, protocol detection,
// the login through the protocol manager, the queued commands one at a time,
// the keepalive and the disconnection. Callers in the user-interface thread
// queue a command and wait in a local event loop; every handler of theirs runs
// in the user-interface thread. A command that another thread (a task's job)
// sends and waits for while nothing runs or waits on the connection runs on
// that thread instead, the session's thread standing aside until it ended:
// the command then costs no hand-over between threads.
//
// This header is what the session's users see. The thread's parts: its
// life, state, callers' side and the list here (OConnectClient.cpp); the
// command queue (OConnectClientQueue.cpp, its types in
// OConnectClientInternal.h); the connection and its plain phase
// (OConnectClientPlain.cpp); the thread's loop (OConnectClientThread.cpp);
// the login (OConnectClientLogin.cpp).

#include "firewall/modules/src/MainThread.h"
#include "firewall/modules/src/OResultList.h"

#include "firewall/modules/Comm/src/CommDef.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelUtils.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QTemporaryFile>

class TTcpClientItem;
class TCommandItem;
class TCommandList;
struct TResponseItem;
class TTCPClientList;
class TProtocolManagerBinding;

// "1" to "9" (without regard to case) as command versions 1 to 9; 0 otherwise.
TCommandVersion CommandVersionFromName(std::string_view name);

// The display text of a connection state, translated when the list was made.
const std::string& ConnectionStatusText(TConnectionStatus status);

// The kind of a queued command (its values: OConnectClientInternal.h).
using TCommandKind = uint8_t;

// Handlers; the session argument is the session handle (the thread itself).
using TAnswerHandler = std::function<void(TTcpClientItem* sender, void* session, int32_t tag,
                                          const std::string& command, const std::string& answer,
                                          TResponseCategory category)>;
using TPasswordChangeHandler = std::function<bool(TTcpClientItem* sender, void* session, const std::string& serial,
                                                  std::string& newPassword, bool& changed)>;
using TStatusChangedHandler =
    std::function<void(TTcpClientItem* sender, TConnectionStatus status, const std::string& text)>;
using TProgressHandler =
    std::function<void(TTcpClientItem* sender, void* session, int64_t position, int64_t maximum)>;
using TSerialCheckHandler = std::function<bool(TTcpClientItem* sender, void* session, const std::string& serial)>;
using TAcceptVersionHandler = std::function<void(TTcpClientItem* sender, TCommandVersion version, bool& accepted)>;
using TThreadHandler = std::function<void(TTcpClientItem* thread)>;

// What one command was answered: its category and its result lines.
struct TCommandOutcome {
    TResponseCategory Category = ::Category::Unknown;
    TResultList Results;
};

// A session's thread is shared: its owners hold it, and a thread that ends
// itself (a task's connection, which no caller waits for) also holds itself
// until its end, when it lets go in the user-interface thread. The list and
// the handlers know it by its address only.
class TTcpClientItem : public std::enable_shared_from_this<TTcpClientItem> {
public:
    // Makes the thread, adds it to the list and starts it. A thread that ends
    // itself is never waited for: Connect, Disconnect and Ping return once
    // their command is queued, and Abort ends it.
    static std::shared_ptr<TTcpClientItem> Start(TTCPClientList* list, std::string host, std::string login,
                                                 std::string password, bool endsItself, uint16_t port);
    ~TTcpClientItem();
    TTcpClientItem(const TTcpClientItem&) = delete;
    TTcpClientItem& operator=(const TTcpClientItem&) = delete;

    // Connects and logs in; true when authenticated (always true at once for
    // a thread that ends itself).
    bool Connect();
    bool Disconnect();
    void Abort();
    // Ends the connection at once, without the disconnection's exchange, and
    // the thread with it: the commands in progress end unanswered. What
    // letting go of a connected thread that cannot disconnect does.
    void Stop();
    bool Ping();

    // Off the user-interface thread, on a connection with nothing running or
    // queued, the command of a thread that does not end itself runs on the
    // calling thread (RunHere).
    bool ExecuteSync(const std::string& command, std::string& answer, uint8_t traceAnswer, uint8_t extraOption);
    // Off the user-interface thread, on an authenticated connection with
    // nothing running or queued: runs the command on the calling thread and
    // hands its answer to onAnswer there; true once it ran. False, with
    // nothing sent, when the command has to be queued instead.
    // With result, the command's result and answer as ExecuteSync gives them
    // are put there before the connection is free again: the thread may be
    // gone once it is.
    struct TRunResult {
        bool Success = false;
        std::string Answer;
    };
    bool RunHere(const std::string& command, TAnswerHandler onAnswer, uint8_t traceAnswer, uint8_t extraOption,
                 TRunResult* result = nullptr);
    bool SendCommandNotify(const std::string& command, int32_t tag, TAnswerHandler onAnswer, uint8_t traceAnswer,
                           uint8_t extraOption);
    bool SendFiles(const std::string& command, const std::string& fileNames, bool convertToUtf8,
                   TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer);
    bool GetFile(const std::string& command, const std::string& localFile, uint8_t extraOption,
                 TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer);
    bool GetFile(const std::string& command, const std::string& localFile, uint8_t extraOption, std::string& answer,
                 uint8_t traceAnswer);
    bool SendStrings(const std::string& command, const TStringList& lines, std::string& answer, uint8_t traceAnswer);
    bool SendStringsNotify(const std::string& command, const TStringList& lines, TAnswerHandler onAnswer,
                           int32_t tag, uint8_t traceAnswer);
    bool SendFilesWait(const std::string& command, const std::string& fileNames, std::string& answer,
                       bool convertToUtf8, uint8_t traceAnswer);
    // "MODIFY [monitor] on|off [force]" once authenticated with a known command version.
    bool SendModify(bool on, bool monitor, bool force);

    bool IsAuthenticated() const;
    TConnectionStatus GetStatus() const;
    std::string GetStatusText() const;
    bool IsStopping() const { return stopping_; }
    bool IsTerminated() const { return terminated_; }
    bool EndsItself() const { return endsItself_; }
    // The thread works without user interaction (a task's session): its
    // handlers must not ask the user anything.
    bool IsSilent() const { return silent_; }
    void SetSilent(bool silent) { silent_ = silent; }
    // At least 3 seconds.
    void SetTimeOut(TTimeOutKind kind, int32_t seconds);
    int32_t GetTimeOut(TTimeOutKind kind) const;
    // Idle seconds of an authenticated session after which "NOP" is sent (30).
    void SetKeepAliveInterval(int32_t seconds) { keepAliveSeconds_ = seconds; }
    bool GetSessionProperties(TSessionProperties& properties);
    bool SetSessionLevel(uint32_t rights);

    TProtocolVersion Protocol() const { return protocol_; }
    TCommandVersion CommandVersion() const { return commandVersion_; }
    // The outcome a caller reads after its command is its own, kept with the
    // command's answer by its serial number: each thread reads that of the
    // last command it sent and waited for (reset when it queues the next),
    // whatever other commands ran meanwhile; a handler, while it runs, reads
    // that of the answer it is handed, and a status handler that of the
    // connection (its login, or the command that ended it).
    TCommandOutcome Outcome() const;
    TResponseCategory LastCategory() const;
    // Stays as it is until the calling thread's next command.
    const TResultList& ResultList() const;
    // Makes outcome the calling thread's own (a caller that was handed it
    // through a handler on another thread).
    void KeepOutcome(TCommandOutcome outcome);
    // The commands answered with success (100 to 104, 110, 111) since the last
    // reset; the keepalive does not count.
    int32_t SuccessCount() const { return successCount_; }
    void ResetSuccessCount() { successCount_ = 0; }
    // The answer of the last command through the manager; forgotten once read.
    std::string TakeLastAnswer();
    // Forgets the last answer when it is that text (its caller has it).
    void ForgetLastAnswer(const std::string& answer);
    void* SessionHandle() { return this; }
    const std::string& Host() const { return host_; }
    const std::string& Login() const { return login_; }
    const std::string& Password() const { return password_; }

    uint32_t RequestedLevel = 0;

    // Handlers of the session object; set and read in the user-interface thread.
    TSerialCheckHandler OnSerialCheck;
    TProgressHandler OnProgress;
    TPasswordChangeHandler OnPasswordChange;
    TStatusChangedHandler OnStatusChanged;
    TAcceptVersionHandler OnAcceptVersion;
    std::function<void()> OnRebootNeeded;
    std::function<void()> OnTerminate;

    // Called by the protocol manager on this thread.
    bool CheckSerial(const std::string& serial);
    bool PasswordPrompt(const std::string& serial, std::string& newPassword, bool& changed);
    // Hands the progress to the handlers in the user-interface thread without
    // waiting for them: updates that come while one is on its way join it,
    // and the handlers hear the latest values (the last one always reaches
    // them, before the calls this thread makes into that thread later); the
    // values they heard last are not handed again.
    void DoSynchProgress(int64_t position, int64_t maximum);

private:
    friend class TTCPClientList;

    // One call of a caller in progress: a worker's is counted until it
    // leaves (calls_); one of the user-interface thread holds the thread
    // until it leaves, so that an owner letting go of it meanwhile (in an
    // event that the call's wait serves) frees nothing the call still uses.
    class TCall {
    public:
        explicit TCall(TTcpClientItem& item);

    private:
        std::shared_ptr<TTcpClientItem> self_;   // destroyed last
        TCallsInProgress::THold hold_;
    };
    // Makes an outcome the calling thread's while it lives (a handler's
    // call); the one before comes back after.
    class TOutcomeFrame {
    public:
        TOutcomeFrame(TTcpClientItem& item, TCommandOutcome outcome);
        ~TOutcomeFrame();
        TOutcomeFrame(const TOutcomeFrame&) = delete;
        TOutcomeFrame& operator=(const TOutcomeFrame&) = delete;

    private:
        TTcpClientItem& item_;
        TCommandOutcome saved_;
    };
    // The connection's own outcome: its login's, or that of the last command
    // the connection ran, which the status handlers read.
    TCommandOutcome ConnectionOutcome() const;
    void KeepConnectionOutcome(const TCommandOutcome& outcome);

    TTcpClientItem(TTCPClientList* list, std::string host, std::string login, std::string password, bool endsItself,
                   uint16_t port);
    void Execute();
    bool IsKeepAliveDue() const;
    // Queues one command; its serial number, 0 when none was queued. held
    // receives the item, which only a command of kind None keeps in the queue;
    // textCopies go with the item.
    uint64_t CreateCommand(const std::string& command, TCommandKind kind, uint8_t traceAnswer, uint8_t extraOption,
                           TAnswerHandler onAnswer, int32_t tag, const std::string* dataText = nullptr,
                           TCommandItem** held = nullptr,
                           std::vector<std::unique_ptr<QTemporaryFile>> textCopies = {});
    // Queues the upload of the listed files; with convertToUtf8 UTF-8 copies
    // go out instead (Utf8CopyOf) and the caller's files stay as they are.
    uint64_t QueueFiles(const std::string& command, const std::string& fileNames, bool convertToUtf8,
                        TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer);
    // Until the command of that serial number has run (or the thread ended);
    // its own response only, which it takes.
    bool WaitForResponse(uint64_t serial, std::string& answer);
    // The response stored for the command of that serial number, taken; none
    // when it left none. The place kept for it goes with it.
    std::unique_ptr<TResponseItem> TakeResponse(uint64_t serial);
    bool ResponseIn(uint64_t serial);
    // The caller's result of a response (none: its command was not answered);
    // its outcome becomes the caller's.
    bool ResponseResult(std::unique_ptr<TResponseItem> response, std::string& answer);
    // An answer of category RebootNeeded was handed over.
    void NotifyRebootNeeded();

    bool OpenConnection(bool pingOnly);
    bool CloseConnection();
    // Ends the protocol manager's session of this connection once it was set up.
    void StopManagerSession();
    // Disconnecting and disconnected events around closing the socket. A
    // graceful close (the peer was asked to quit) ends our side first and
    // awaits the peer's close, at most kPeerCloseMs and the read time-out, so
    // that the peer has let the connection go once "Disconnected" comes.
    void CloseWithEvents(bool graceful = false);
    void AwaitPeerClose();
    static constexpr int64_t kPeerCloseMs = 2000;
    void CloseSocket();
    // Ends the socket's reads and writes from any thread; the thread closes it.
    void ShutdownSocket();
    bool PeerClosed() const;
    // Wakes the loop: a command was queued or got its kind, or the thread ends.
    void Wake();
    bool IsSocketConnected() const;
    // Socket events, in the order a connection goes through them.
    enum class SocketStep : uint8_t { Resolving, Connecting, Connected, Disconnecting, Disconnected };
    void SocketEvent(SocketStep event);
    void HandleSocketException(TConnectionStatus status, const std::string& message);
    void PlainExchange(TCommandItem& item);
    bool ReadPlainLine(TCommandItem& item, std::string& line, int seconds);
    void DetectProtocolVersion();
    void SendQuitPlain();
    bool LoginSession();
    void GetCommandVersion();
    void CheckVersion();
    // The result lines of the manager's last answer on this connection.
    void GenerateResultList(TResultList& results);
    void RunCommand(TCommandItem& item);
    void StoreResponse(const TCommandItem& item);
    void NotifyCommandDone(TCommandItem& item);

    void SetConnectionStatus(TConnectionStatus status, bool notify, const std::string& text = {});
    TCommandKind CurrentKind() const;
    // A command runs whose answer has not yet been handed to its handler.
    bool CurrentAwaitsAnswer() const;
    void DoSynchStatusChanged();
    void CallInMainThread(const std::function<void()>& fn);
    // In the user-interface thread: the progress posted by DoSynchProgress.
    void DeliverProgress();
    void Terminate();
    TProtocolManagerBinding* Manager() const;

    TTCPClientList* list_;
    std::string host_, login_, password_;
    uint16_t port_;
    bool endsItself_;
    // A thread that ends itself holds itself from its start to its end.
    std::shared_ptr<TTcpClientItem> self_;
    std::atomic<bool> silent_{false};
    std::unique_ptr<tcpc, void (*)(tcpc*)> client_;
    std::mutex socketMutex_;              // opening, shutting down and closing the socket
    std::atomic<bool> socketOpen_{false};

    std::atomic<TProtocolVersion> protocol_{0};
    std::atomic<int32_t> readTimeOut_{900}, connectTimeOut_{180};
    std::atomic<int32_t> keepAliveSeconds_{30};
    mutable std::recursive_mutex statusMutex_;
    TConnectionStatus status_ = ConnectionStatus::Disconnected;
    std::string statusText_;
    std::atomic<TCommandVersion> commandVersion_{0};
    std::atomic<bool> connectDone_{false}, running_{false}, stopping_{false},
        terminated_{false}, destroying_{false};
    bool versionAccepted_ = false;
    bool managerSetUp_ = false;   // SetupModule ran; StopSession is still due
    std::atomic<bool> pingConnected_{false};
    std::atomic<int32_t> successCount_{0};
    // The outcomes of each calling thread, and the connection's own.
    mutable std::mutex outcomeMutex_;
    mutable std::map<std::thread::id, TCommandOutcome> outcomes_;
    TCommandOutcome connectionOutcome_;
    std::unique_ptr<TCommandList> queue_;
    std::mutex creationMutex_;
    mutable std::mutex currentMutex_;
    std::unique_ptr<TCommandItem> current_;
    // A caller's thread runs a command (RunHere); the session's thread takes
    // no command and does not end until it is over. Under currentMutex_; it
    // falls, under wakeMutex_ too, as the caller's last step.
    bool callerRuns_ = false;
    std::atomic<uint64_t> lastActivityMs_;
    // The responses of the commands whose callers wait for them, by serial
    // number: a place is kept (empty) from the command's creation, filled when
    // it is answered and taken by its caller alone. A command no caller waits
    // for (a handler's, or one of a thread that ends itself) stores none.
    std::mutex responseMutex_;
    std::map<uint64_t, std::unique_ptr<TResponseItem>> responses_;
    std::atomic<uint64_t> nextSerial_{1}, completedSerial_{0};
    // The calls other threads are making (a worker's commands): the thread
    // goes only once they have left it.
    TCallsInProgress calls_;
    std::mutex answerMutex_;
    std::string lastAnswer_;
    // The progress on its way to the user-interface thread: its latest values,
    // whether a delivery is posted, which takes them when it runs, and whether
    // the handlers heard them.
    std::mutex progressMutex_;
    int64_t progressPosition_ = 0, progressMaximum_ = 0;
    bool progressPosted_ = false, progressHeard_ = false;

    std::mutex wakeMutex_;
    std::condition_variable wake_;   // the loop waits on it for work or the next keepalive
    TThreadSignal signal_;           // waiting callers in the user-interface thread
    std::thread thread_;
};

class TTCPClientList {
public:
    // Raises std::logic_error "Only one TTcpClientList by application." when one exists.
    TTCPClientList();
    ~TTCPClientList();
    TTCPClientList(const TTCPClientList&) = delete;
    TTCPClientList& operator=(const TTCPClientList&) = delete;

    int Count() const;
    void Add(TTcpClientItem* thread);
    void Remove(TTcpClientItem* thread);
    // A thread that ends itself is gone (its destructor ran).
    void Freed(TTcpClientItem* thread);
    // Aborts every thread that ends itself and waits up to 5 s for the list
    // to empty and for those threads to be gone.
    bool AbortAll();

    // Set before the sessions start: a session thread asks whether one is
    // set before it calls into the user-interface thread for it.
    TPasswordChangeHandler OnPasswordChange;
    TStatusChangedHandler OnStatusChanged;
    TProgressHandler OnProgress;
    TSerialCheckHandler OnSerialCheck;
    TThreadHandler OnRemove;
    TThreadHandler OnAdd;
    TAcceptVersionHandler OnAcceptVersion;

private:
    mutable std::mutex mutex_;
    std::vector<TTcpClientItem*> threads_;
    int endingThemselves_ = 0;   // threads that end themselves and are not yet gone
    TThreadSignal signal_;
};
