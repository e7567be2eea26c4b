#pragma once

// The reachability check of project items: an appliance is probed by opening
// a connection to its administration service, any other item with an address
// by ICMP echo requests. Every check is a task of one manager, so that only
// the project's number of checks runs at a time; each result also sets the
// item's reachability in the project.

#include "firewall/modules/src/tasks/OTask.h"

#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OFirewallSessionRelease.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class TEntity;
class TTCPClientList;

// One ICMP echo request to an IPv4 address.
class TPingProbe {
public:
    virtual ~TPingProbe() = default;
    // True when an echo reply arrived within timeoutMs.
    virtual bool Echo(const std::string& address, int timeoutMs) = 0;
};

// An unprivileged ICMP datagram socket (the system decides who may open one).
class TIcmpSocketProbe : public TPingProbe {
public:
    TIcmpSocketProbe();
    ~TIcmpSocketProbe() override;
    // False when the system refuses the socket.
    bool IsOpen() const { return socket_ >= 0; }
    bool Echo(const std::string& address, int timeoutMs) override;

private:
    int socket_ = -1;
    uint16_t sequence_ = 0;
};

// The system's ping program, one request per echo, started without a shell.
class TPingCommandProbe : public TPingProbe {
public:
    explicit TPingCommandProbe(std::string program = "ping") : program_(std::move(program)) {}
    bool Echo(const std::string& address, int timeoutMs) override;

private:
    std::string program_;
};

// The ICMP socket when the system allows one, else the ping program.
std::unique_ptr<TPingProbe> CreatePingProbe();

// Pings a host in a thread of its own: up to the number of attempts, one echo
// request with a 3000 ms time-out each, 500 ms apart (also after the last
// failed one). A host name that cannot be looked up fails every attempt.
// Before each attempt it passes its gate, which holds it while the run is paused.
class TCustomPingThread {
public:
    using TResultEvent = std::function<void(TCustomPingThread* thread, const std::string& host, bool reachable)>;
    using TGate = std::function<void()>;

    TCustomPingThread(std::string host, TResultEvent onResult, uint8_t attempts);
    // Tells the thread to end and waits for it.
    virtual ~TCustomPingThread();
    TCustomPingThread(const TCustomPingThread&) = delete;
    TCustomPingThread& operator=(const TCustomPingThread&) = delete;

    // Starts the thread; probe (none: CreatePingProbe) sends the requests.
    void Start(std::unique_ptr<TPingProbe> probe = nullptr);
    // The result is no longer reported; the thread ends after its current request.
    void Terminate() { terminated_ = true; }
    bool Reachable() const { return reachable_; }

    static constexpr int kEchoTimeoutMs = 3000, kRetryPauseMs = 500;

    // Passed before every attempt; none: the thread never waits.
    TGate Gate;

protected:
    // Runs in the ping thread at the end, unless terminated; the base calls
    // the result event (in the ping thread: it must hand over to the main
    // thread itself).
    virtual void Report();

private:
    void Execute(std::unique_ptr<TPingProbe> probe);
    // Sleeps in short steps; false when terminated meanwhile.
    bool Pause(int milliseconds) const;

    std::string host_;
    TResultEvent onResult_;
    uint8_t attempts_;
    std::atomic<bool> reachable_{false}, terminated_{false};
    std::thread thread_;
};

class TEntityTaskManager;

// The ping thread of a project item: its result goes to the manager's ping
// result callback, queued to the main thread.
class TEntityPingThread : public TCustomPingThread {
public:
    TEntityPingThread(TEntity* entity, TEntityTaskManager* manager, uint8_t attempts);

protected:
    void Report() override;

private:
    TEntity* entity_;
    TEntityTaskManager* manager_;
};

// The check of one item: job 0 starts the session probe of an appliance or
// the ping thread of any other item; a callback then sets the task to 3.
class TEntityTask : public TCustomTask {
public:
    TEntityTask(TEntityTaskManager* manager, TEntity* entity);
    ~TEntityTask() override;

    void ExecuteJob(int32_t job) override;
    // The appliance's probe connection is closed on 5 and 6.
    void StateChanged(TTaskState state) override;

    TEntity* Entity() const { return entity_; }
    // The thread of the appliance's probe session; null for other items or before the start.
    TTcpClientItem* SessionThread() const { return sessionThread_; }

    static constexpr int32_t kProbeTimeoutSeconds = 10;
    static constexpr uint8_t kPingAttempts = 3;

private:
    TEntityTaskManager& Owner() const;
    void StartProbe();

    TEntity* entity_;
    std::unique_ptr<TFirewallSession> session_;
    std::atomic<TTcpClientItem*> sessionThread_{nullptr};
    std::unique_ptr<TEntityPingThread> ping_;
};

class TEntityTaskManager : public TCustomTaskManager {
public:
    // clientList: the program's sessions, on which the appliances are probed.
    TEntityTaskManager(TTCPClientList* clientList, int32_t maxRunning);
    ~TEntityTaskManager() override;

    // Appends the task to the chain of tasks started one after another.
    int AddTask(TCustomTask* task, TCustomTask* relative = nullptr, TLinkKind kind = LinkKind::Next) override;
    // The check waiting for the probe that runs on the thread, or none.
    TEntityTask* TaskOfSessionThread(const TTcpClientItem* thread) const;
    int IndexOfEntity(const TEntity* entity) const;

    // The connection states of the appliances' probes (main thread).
    void SessionStatusChanged(TTcpClientItem* sender, TConnectionStatus status);
    // The answer of an item's ping thread (main thread).
    void PingResult(TEntity* entity, bool reachable);

    // An item's result: the task, the item, reachable (main thread).
    std::function<void(TEntityTask* task, TEntity* entity, bool reachable)> OnItemResult;
    // Sends the echo requests of the items' ping threads; none: CreatePingProbe.
    std::function<std::unique_ptr<TPingProbe>()> MakeProbe;
    TTCPClientList* ClientList() const { return clientList_; }

private:
    void Report(TEntityTask& task, TEntity& entity, bool reachable);

    TTCPClientList* clientList_;
};
