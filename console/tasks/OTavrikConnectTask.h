#pragma once

// The appliance task: one administration session of its own, opened when the
// manager starts the task and closed when it ends; its jobs are asynchronous
// appliance commands whose answers the job objects interpret. Its manager
// turns the connection events of all its tasks' sessions into task states,
// status texts and the reachability of the appliances.
//
// Sessions, clients and job starters are touched in the main thread only: the
// manager thread hands each job start to it, and every session event arrives
// there. Jobs that wait for their answers run on a thread of their task
// instead, which also sends their commands and hears their answers (the
// session's connection events still arrive in the main thread), so that the
// tasks of a run work side by side.
//
// A task that ended keeps its place among the running tasks until its
// session's connection is closed at the appliance: the next task starts only
// then, so an appliance never sees more sessions than the run allows.

#include "console/tasks/OCmdJobs.h"
#include "firewall/modules/src/tasks/OTask.h"

#include "firewall/modules/src/OFirewallSession.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>

class TClient;
class TTavrikConnectManager;

// Requested levels: every right, or all but modify (0x1) and monitor-write (0x8000).
constexpr uint32_t kAllRights = 0x1FFFFFF, kReadOnlyRights = 0x1FF7FFE;
constexpr uint32_t kModifyRight = 0x1;

class TTavrikConnectTask : public TCustomTask {
public:
    TTavrikConnectTask(TTavrikConnectManager* manager, TTCPClientList* clientList, TClient* client,
                       uint32_t requestedLevel, std::string name = {});
    ~TTavrikConnectTask() override;

    // Sets the project's time-outs and opens the session; stays "Started"
    // until the connection events move it on.
    TTaskState Start() override;
    // Closes the session on 5 and 6, holding the task's place until it is closed.
    void StateChanged(TTaskState state) override;
    // Hands the job to the main thread, where StartJob sends it (to the
    // task's job thread for a task whose jobs wait for their answers).
    void ExecuteJob(int32_t job) final;
    // A job still on the job thread: the session is aborted, which ends its
    // waits, and the job's end is awaited.
    void EndJobs() override;

    // A failed command aborts the task with the appliance's error texts.
    virtual void HandleCommandError(const std::string& message);
    void Abort(const std::string& text);
    // The text with its control characters (line breaks...) as blanks, for a status line.
    static std::string ShownText(std::string text);
    // The status text of a job whose start sent nothing and said nothing:
    // the task's caption and the job's step.
    std::string JobNotStartedText(int32_t job) const;
    // Aborts with "Command class not implemented in %s: %s".
    void CommandNotImplemented(const std::string& where, int32_t id);
    // The destination's command version differs from the source's: aborted
    // with "Versions incompatibility"; false.
    bool VersionsMatch(uint8_t sourceCommandVersion);
    TTcpClientItem* GetHandle() const;
    void Disconnect();

    TFirewallSession& Session() { return *session_; }
    TClient* Client() const { return client_; }
    uint32_t RequestedLevel() const { return session_->RequestedLevel; }

protected:
    // Starts one job in the main thread (the task is "Working..."); false when
    // nothing was sent, the task then aborted with a status text.
    virtual bool StartJob(int32_t job) = 0;
    // Jobs that send their commands and wait for the answers run on the
    // task's job thread: waiting in the main thread would nest the waits of
    // several tasks there. They touch only their own session.
    virtual bool JobsWaitForAnswers() const { return false; }
    // The task's name in traces, "<class>.CommandCallback".
    virtual std::string ClassName() const = 0;
    // The task as its user knows it ("Configuration backup"), in English:
    // status texts show its translation.
    virtual const char* Caption() const = 0;
    // The step a job does as its user knows it, translated; empty for a job
    // without a name of its own.
    virtual std::string JobName(int32_t job) const;
    // Every answer of the task's commands, before its job object handles it.
    virtual void AnswerReceived(TResponseCategory) {}
    // The job object that serves the answers of a domain; owned.
    template <class J, class... A>
    J* AddJobObject(int32_t domain, A&&... args)
    {
        auto jobs = std::make_unique<J>(this, callback_, std::forward<A>(args)...);
        J* made = jobs.get();
        jobObjects_[domain] = std::move(jobs);
        return made;
    }

private:
    void CommandCallback(TTcpClientItem* sender, void* session, int32_t id, const std::string& command,
                         const std::string& answer, TResponseCategory category);
    // Main thread: closes the session; the place goes once its thread has ended.
    void CloseSession();

    std::unique_ptr<TFirewallSession> session_;
    TTCPClientList* clientList_;
    TClient* client_;
    TAnswerHandler callback_;
    std::map<int32_t, std::unique_ptr<TCmdJobs>> jobObjects_;
    // The job thread runs one job at a time; jobRunning_ holds until its job returned.
    std::thread jobThread_;
    std::atomic<bool> jobRunning_{false};
    std::unique_ptr<TThreadSignal> jobEnded_;
};

// A client left "working" by a run that ended: reachable as its last online state says.
void EndWorkingState(TClient& client);

class TTavrikConnectManager : public TCustomTaskManager {
public:
    TTavrikConnectManager(TTCPClientList* clientList, int32_t maxRunning);
    // Restores the reachability of the clients left "working".
    ~TTavrikConnectManager() override;

    // At the end of the first root's Next chain.
    int AddTask(TCustomTask* task, TCustomTask* relative = nullptr, TLinkKind kind = LinkKind::Next) override;

    // The connection events of the tasks' sessions (main thread).
    virtual void ConnectionStateChange(TTcpClientItem* sender, TConnectionStatus status, const std::string& text);
    virtual void ProgressChanged(TTcpClientItem* sender, void* handle, int64_t position, int64_t maximum);

    TTavrikConnectTask* GetTaskByConnectionHandle(const TTcpClientItem* handle) const;
    int IndexOfSerial(const std::string& serial, int from = 0) const;
    int IndexOfClientId(int32_t id, int from = 0) const;

    // The project's time-outs in seconds, applied when a task starts.
    int32_t TimeoutForConnection = 180, TimeoutForRead = 900;
    std::function<void(TTavrikConnectTask* task, TConnectionStatus status)> OnConnectionState;
    TTCPClientList* ClientList() const { return clientList_; }

private:
    void ApplyStatus(TTavrikConnectTask& task, TConnectionStatus status, const std::string& text);
    void LoginRefused(TTavrikConnectTask& task, TConnectionStatus status);
    void Authenticated(TTavrikConnectTask& task);

    TTCPClientList* clientList_;
};
