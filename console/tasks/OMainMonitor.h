#pragma once

// The periodic information collection of global mode: a thread of its own
// that, once a pass, looks whether the project's period has elapsed and then
// runs a collection over the project's monitored appliances, refreshes the
// views while it runs and tells whether monitoring is on and a collection
// running. The collection works on copies of the appliances taken in the
// main thread; what it learns is written back in the main thread to the
// project's appliances of the same identifiers that still exist, so that an
// appliance deleted or a project closed meanwhile is never touched.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TClient;
class TCustomTask;
class TGetInfosManager;
class TProject;
class TTCPClientList;
class TThreadSignal;

// The clock of the monitor: the pass, the length of one minute of the
// project's period setting and the least time between two view refreshes.
struct TMonitorTiming {
    std::chrono::milliseconds Pass{1000};
    std::chrono::milliseconds Minute{60000};
    std::chrono::milliseconds Refresh{5000};
};

class TMainMonitor {
public:
    static constexpr uint8_t kMonitoringOn = 1, kCollecting = 2;

    // Starts the thread at once. project gives the open project (or none); it
    // is asked in the main thread only.
    TMainMonitor(TTCPClientList* clientList, std::function<TProject*()> project, TMonitorTiming timing = {});
    ~TMainMonitor();
    TMainMonitor(const TMainMonitor&) = delete;
    TMainMonitor& operator=(const TMainMonitor&) = delete;

    // Stops the running collection without waiting for its end.
    void CancelCollection();
    // The next pass starts a collection when monitoring is on.
    void RestartPeriod();
    // Cancels the collection, ends the thread and waits for both.
    void StopMonitoring();

    uint8_t Flags() const { return flags_; }
    // The appliance that the last collection found still connecting at its end, when it still exists.
    TClient* LastChangedClient() const;
    // The running collection, or none (main thread).
    TGetInfosManager* Manager() const { return manager_.get(); }

    // Main thread.
    std::function<void(uint8_t flags)> OnStateChange;
    std::function<void(TMainMonitor* monitor)> OnRefresh;

private:
    using TClock = std::chrono::steady_clock;

    void Execute();
    // One pass, in the main thread.
    void Pass();
    void SetFlags(uint8_t value);
    void StartCollection(TProject& project);
    void CancelDisabledClients(TProject& project);
    void FreeCollection();
    void Refresh();
    void FinishCollection();
    // Writes a copy's reachability to the project's appliance of its identifier;
    // once collected, its state and dates too; when its attributes changed,
    // those as well, and the project is marked modified.
    void Apply(const TClient& copy, bool collected, bool changed);
    TClient* Live(int32_t id) const;

    TTCPClientList* clientList_;
    std::function<TProject*()> project_;
    const TMonitorTiming timing_;
    std::atomic<uint8_t> flags_{0};
    std::atomic<bool> terminated_{false}, ended_{false};
    std::unique_ptr<TThreadSignal> signal_;
    std::thread thread_;

    // Main thread only.
    TClock::time_point lastRefresh_{}, lastStart_{};
    bool started_ = false, collectionEnded_ = false;
    TProject* collected_ = nullptr;   // the project the collection's copies were taken from
    std::unique_ptr<TProject> settings_;   // its settings that the collection's tasks read
    std::vector<std::unique_ptr<TClient>> copies_;
    std::unique_ptr<TGetInfosManager> manager_;
    int32_t lastChangedId_ = -1;
};
