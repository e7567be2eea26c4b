#pragma once

// What the parts of the session thread (OConnectClient*.cpp) share: the
// thread's state and its machinery behind the face the session's users see,
// the command queue's own types and the helpers of its parts.

#include "firewall/modules/src/MainThread.h"
#include "firewall/modules/src/OConnectClient.h"

#include "commonlib/StringList.h"

#include <QTemporaryFile>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TProtocolManagerBinding;

// The kind of a queued command.
using TCommandKind = uint8_t;

namespace CommandKind {
constexpr TCommandKind None = 0, Connect = 1, Disconnect = 2, SendFile = 3, SendData = 4, GetFile = 5, Other = 6,
                       Ping = 7, Nop = 8, SendCmd = 9;
}

// One queued command.
class TCommandItem {
public:
    std::string Command;
    std::atomic<TCommandKind> Kind { CommandKind::None };
    TAnswerHandler OnAnswer;
    std::string Answer;
    int32_t Tag = 0;
    bool ResponseReceived = false;
    bool Success = false;
    uint8_t TraceAnswer = 1;
    // The lines a text upload sends.
    TStringList Data;
    // The local files of a transfer: those an upload sends, in their order,
    // or the one a download writes.
    std::vector<TPath> Files;
    // The UTF-8 copies a text upload sends in place of the caller's files;
    // they live as long as the command.
    std::vector<std::unique_ptr<QTemporaryFile>> TextCopies;
    TResponseCategory Category = ::Category::Unknown;
    // The result lines of its answer.
    TResultList Results;
    uint8_t ExtraOption = 0;
    uint64_t Serial = 0; // order of creation in its thread
    // Its answer is in and handed to OnAnswer: only the thread's return from
    // the command is left, so a disconnect need not abort it.
    std::atomic<bool> Answered { false };
    // It runs on the thread that sent it, which also hears its answer.
    bool RunByCaller = false;

    // Everything but ExtraOption back to the start values.
    void Reset();
};

// What a waiting caller receives: the answer of the command of its serial number.
struct TResponseItem {
    uint64_t Serial = 0;
    int32_t Tag = 0;
    std::string Command;
    std::string Answer;
    bool Success = false;
    TResponseCategory Category = ::Category::Unknown;
    TResultList Results;
    bool Ready = false;
};

// First in, first out, under its own lock.
class TCommandList {
public:
    int Count() const;
    // The first command is there and has a kind (one of kind None waits).
    bool HeadReady() const;
    std::unique_ptr<TCommandItem> Pop();
    void Push(std::unique_ptr<TCommandItem> item);
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::unique_ptr<TCommandItem>> items_;
};

// The session thread behind its face: what the face's calls do, the thread's
// own work, and the calls the protocol manager makes into it on the thread.
// The face is the thread as its users, its handlers and the protocol manager
// know it (the session key); the state lives as long as the face.
struct TTcpClientItem::TState {
    TState(TTcpClientItem& face, TTCPClientList* list, std::string host, std::string login, std::string password,
           bool endsItself, uint16_t port);
    // Ends the connection and the thread: the face goes once it returned.
    void Shutdown();

    // ---- The face's calls

    bool Connect();
    bool Disconnect();
    void Abort();
    void Stop();
    bool Ping();
    bool RunHere(const std::string& command, TAnswerHandler onAnswer, uint8_t traceAnswer, uint8_t extraOption,
                 TRunResult* result);
    bool IsAuthenticated() const;
    TConnectionStatus GetStatus() const;
    std::string GetStatusText() const;
    bool GetSessionProperties(TSessionProperties& properties);
    bool SetSessionLevel(uint32_t rights);
    TCommandOutcome Outcome() const;
    TResponseCategory LastCategory() const;
    const TResultList& ResultList() const;
    void KeepOutcome(TCommandOutcome outcome);

    // ---- Called by the protocol manager on the thread

    bool CheckSerial(const std::string& serial);
    bool PasswordPrompt(const std::string& serial, std::string& newPassword, bool& changed);
    // Hands the progress to the handlers in the user-interface thread without
    // waiting for them: updates that come while one is on its way join it,
    // and the handlers hear the latest values (the last one always reaches
    // them, before the calls this thread makes into that thread later); the
    // values they heard last are not handed again.
    void DoSynchProgress(int64_t position, int64_t maximum);

    // ---- The thread's own

    // One call of a caller in progress: a worker's is counted until it
    // leaves (calls_); one of the user-interface thread holds the thread
    // until it leaves, so that an owner letting go of it meanwhile (in an
    // event that the call's wait serves) frees nothing the call still uses.
    class TCall {
    public:
        explicit TCall(TState& state);

    private:
        std::shared_ptr<TTcpClientItem> self_;   // destroyed last
        TCallsInProgress::THold hold_;
    };
    // Makes an outcome the calling thread's while it lives (a handler's
    // call); the one before comes back after.
    class TOutcomeFrame {
    public:
        TOutcomeFrame(TState& state, TCommandOutcome outcome);
        ~TOutcomeFrame();
        TOutcomeFrame(const TOutcomeFrame&) = delete;
        TOutcomeFrame& operator=(const TOutcomeFrame&) = delete;

    private:
        TState& state_;
        TCommandOutcome saved_;
    };
    // The connection's own outcome: its login's, or that of the last command
    // the connection ran, which the status handlers read.
    TCommandOutcome ConnectionOutcome() const;
    void KeepConnectionOutcome(const TCommandOutcome& outcome);

    void Execute();
    bool IsKeepAliveDue() const;
    // Queues one command; its serial number, 0 when none was queued. held
    // receives the item, which only a command of kind None keeps in the queue;
    // files and textCopies go with the item.
    uint64_t CreateCommand(const std::string& command, TCommandKind kind, uint8_t traceAnswer, uint8_t extraOption,
                           TAnswerHandler onAnswer, int32_t tag, const std::string* dataText = nullptr,
                           TCommandItem** held = nullptr, std::vector<TPath> files = {},
                           std::vector<std::unique_ptr<QTemporaryFile>> textCopies = {});
    // Queues the upload of the files in their order; with convertToUtf8 UTF-8
    // copies go out instead (Utf8CopyOf) and the caller's files stay as they are.
    uint64_t QueueFiles(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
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

    TTcpClientItem& face_;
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

// The threads of the list, and the wait for the end of those that end themselves.
struct TTCPClientList::TState {
    mutable std::mutex mutex_;
    std::vector<TTcpClientItem*> threads_;
    int endingThemselves_ = 0;   // threads that end themselves and are not yet gone
    TThreadSignal signal_;
};

namespace connectclient {

// Serialises the calls of the list's handlers, so that the dialogs of
// different sessions never overlap.
std::recursive_mutex& handlerLock();

void traceException(const char* format, const std::exception& e);

} // namespace connectclient
