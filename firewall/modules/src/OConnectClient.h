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
// This header is what the session's users see; the thread's state and the
// calls the protocol manager makes into it are in OConnectClientInternal.h.
// The thread's parts: its life, state, connection calls and the list
// (OConnectClient.cpp); the queue and the callers' commands through it
// (OConnectClientQueue.cpp); the connection and its plain phase
// (OConnectClientPlain.cpp); the loop (...Thread.cpp); the login (...Login.cpp).

#include "firewall/modules/src/OResultList.h"

#include "firewall/modules/Comm/src/CommDef.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TTcpClientItem;
class TTCPClientList;

// "1" to "9" (without regard to case) as command versions 1 to 9; 0 otherwise.
TCommandVersion CommandVersionFromName(std::string_view name);

// The display text of a connection state, translated when the list was made.
const std::string& ConnectionStatusText(TConnectionStatus status);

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

// What one command was answered: its category, its result lines and the
// answer's text.
struct TCommandOutcome {
    TResponseCategory Category = ::Category::Unknown;
    TResultList Results;
    std::string Answer;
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
    bool SendFiles(const std::string& command, const std::vector<TPath>& files, bool convertToUtf8,
                   TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer);
    bool GetFile(const std::string& command, const TPath& localFile, uint8_t extraOption,
                 TAnswerHandler onAnswer, int32_t tag, uint8_t traceAnswer);
    bool GetFile(const std::string& command, const TPath& localFile, uint8_t extraOption, std::string& answer,
                 uint8_t traceAnswer);
    bool SendStrings(const std::string& command, const TStringList& lines, std::string& answer, uint8_t traceAnswer);
    bool SendStringsNotify(const std::string& command, const TStringList& lines, TAnswerHandler onAnswer,
                           int32_t tag, uint8_t traceAnswer);
    bool SendFilesWait(const std::string& command, const std::vector<TPath>& files, std::string& answer,
                       bool convertToUtf8, uint8_t traceAnswer);
    // "MODIFY [monitor] on|off [force]" once authenticated with a known command version.
    bool SendModify(bool on, bool monitor, bool force);

    bool IsAuthenticated() const;
    TConnectionStatus GetStatus() const;
    std::string GetStatusText() const;
    bool IsStopping() const;
    bool IsTerminated() const;
    bool EndsItself() const;
    // The thread works without user interaction (a task's session): its
    // handlers must not ask the user anything.
    bool IsSilent() const;
    void SetSilent(bool silent);
    // At least 3 seconds.
    void SetTimeOut(TTimeOutKind kind, int32_t seconds);
    int32_t GetTimeOut(TTimeOutKind kind) const;
    // Idle seconds of an authenticated session after which "NOP" is sent (30).
    void SetKeepAliveInterval(int32_t seconds);
    bool GetSessionProperties(TSessionProperties& properties);
    bool SetSessionLevel(uint32_t rights);

    TProtocolVersion Protocol() const;
    TCommandVersion CommandVersion() const;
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
    int32_t SuccessCount() const;
    void ResetSuccessCount();
    void* SessionHandle() { return this; }
    const std::string& Host() const;
    const std::string& Login() const;
    const std::string& Password() const;

    uint32_t RequestedLevel = 0;

    // Handlers of the session object; set and read in the user-interface thread.
    TSerialCheckHandler OnSerialCheck;
    TProgressHandler OnProgress;
    TPasswordChangeHandler OnPasswordChange;
    TStatusChangedHandler OnStatusChanged;
    TAcceptVersionHandler OnAcceptVersion;
    std::function<void()> OnRebootNeeded;
    std::function<void()> OnTerminate;

private:
    // The thread's connection, queue, outcomes and its own thread, with the
    // calls the protocol manager makes into it (OConnectClientInternal.h).
    struct TState;

    TTcpClientItem(TTCPClientList* list, std::string host, std::string login, std::string password, bool endsItself,
                   uint16_t port);

    std::unique_ptr<TState> state_;   // last: it goes first, its thread ended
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
    // Its threads and the wait for their end (OConnectClientInternal.h).
    struct TState;
    std::unique_ptr<TState> state_;
};
