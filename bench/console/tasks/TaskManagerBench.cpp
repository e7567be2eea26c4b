// The task manager at size. 5,000 tasks whose one job ends after a random
// 0 to 50 ms, with 1, 8 and 100 tasks running at once: the wall time as a
// ratio to the ideal (the sum of the job times divided by the limit), the mean
// time of one pass of the manager and the most tasks seen running at once
// (never above the limit). Then 200 emulated appliances answering "COCKPIT
// GETINFOS", 32 at once: the wall time as a ratio to one appliance's time
// times 200 / 32. Run it in a network namespace of its own (the appliances
// listen on loopback addresses of their own), from the build folder:
//   unshare -n bash -c 'ip link set lo up && ./bin/task_manager_bench'

#include "console/tasks/OCockpitJobs.h"
#include "console/tasks/OTavrikConnectTask.h"

#include "console/project/OObjects.h"

#include "tests/appliance/ApplianceFarm.h"

#include "bench/support/DescriptorLimit.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFakeTasks = 5000;
constexpr int kFleet = 200;
constexpr int kFleetRunning = 32;

// Ends the jobs handed to it when their time has come, on a thread of its own.
class Finisher {
public:
    Finisher() : thread_([this] { Loop(); }) {}
    ~Finisher()
    {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    void At(Clock::time_point when, TCustomTask* task)
    {
        {
            std::lock_guard guard(lock_);
            due_.emplace(when, task);
        }
        changed_.notify_all();
    }

private:
    void Loop()
    {
        std::unique_lock guard(lock_);
        while (!stop_) {
            if (due_.empty()) {
                changed_.wait(guard);
                continue;
            }
            auto first = due_.begin();
            if (Clock::now() < first->first) {
                changed_.wait_until(guard, first->first);
                continue;
            }
            TCustomTask* task = first->second;
            due_.erase(first);
            guard.unlock();
            task->SetState(TaskState::WaitForJob);
            guard.lock();
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::multimap<Clock::time_point, TCustomTask*> due_;
    bool stop_ = false;
    std::thread thread_;
};

// Tasks in states 2 to 4 now, and the most at once.
struct RunningCount {
    std::atomic<int> now{0}, peak{0};
    void Enter()
    {
        int value = ++now;
        int seen = peak;
        while (value > seen && !peak.compare_exchange_weak(seen, value)) {
        }
    }
};

class TimedTask : public TCustomTask {
public:
    TimedTask(TCustomTaskManager* manager, Finisher& finisher, RunningCount& running, int jobMs)
        : TCustomTask(manager, {}), finisher_(finisher), running_(running), jobMs_(jobMs)
    {
        AddJob(0);
    }
    void StateChanged(TTaskState state) override
    {
        if (state == TaskState::Started)
            running_.Enter();
        else if (IsFinalState(state))
            --running_.now;
    }
    void ExecuteJob(int32_t) override { finisher_.At(Clock::now() + std::chrono::milliseconds(jobMs_), this); }

private:
    Finisher& finisher_;
    RunningCount& running_;
    int jobMs_;
};

// The manager with each pass timed.
class TimedManager : public TCustomTaskManager {
public:
    using TCustomTaskManager::TCustomTaskManager;
    void RunPass() override
    {
        auto start = Clock::now();
        TCustomTaskManager::RunPass();
        passTotalMs_ += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ++passes_;
    }
    double MeanPassMs() const { return passes_ ? passTotalMs_ / passes_ : 0; }

private:
    double passTotalMs_ = 0;
    int passes_ = 0;
};

void BM_FakeTasks(benchmark::State& state)
{
    const int maxRunning = static_cast<int>(state.range(0));
    std::mt19937 random(42);
    std::uniform_int_distribution<int> jobMs(0, 50);
    for (auto _ : state) {
        Finisher finisher;
        RunningCount running;
        TimedManager manager(maxRunning);
        double totalMs = 0;
        for (int i = 0; i < kFakeTasks; ++i) {
            int ms = jobMs(random);
            totalMs += ms;
            manager.AddTask(new TimedTask(&manager, finisher, running, ms), nullptr, LinkKind::Next);
        }
        auto start = Clock::now();
        manager.Run();
        manager.WaitFor(24 * 3600 * 1000);
        double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.counters["ratio_to_ideal"] = wallMs / (totalMs / maxRunning);
        state.counters["mean_pass_ms"] = manager.MeanPassMs();
        state.counters["peak_running"] = running.peak.load();
        state.counters["max_running"] = maxRunning;
    }
}
BENCHMARK(BM_FakeTasks)->Arg(1)->Arg(8)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

class InfosTask : public TTavrikConnectTask {
public:
    InfosTask(TTavrikConnectManager* manager, TTCPClientList* list, TClient* client)
        : TTavrikConnectTask(manager, list, client, kReadOnlyRights)
    {
        jobs_ = AddJobObject<TCockpitJobs>(CmdDomain::Cockpit);
        AddJob(0);
    }

protected:
    bool StartJob(int32_t) override { return jobs_->GetInfos(); }
    std::string ClassName() const override { return "InfosTask"; }
    const char* Caption() const override { return "Information collection"; }

private:
    TCockpitJobs* jobs_;
};

// One run of "COCKPIT GETINFOS" on the first count appliances; its wall time
// in ms, or a negative value when a task did not finish.
double RunInfos(TTCPClientList& list, int count, int maxRunning)
{
    std::vector<std::unique_ptr<TClient>> clients;
    TTavrikConnectManager manager(&list, maxRunning);
    for (int i = 0; i < count; ++i) {
        auto client = std::make_unique<TClient>("fw" + std::to_string(i));
        client->SetAddress(appliance::ApplianceFarm::address(i));
        client->SetLogin("admin");
        client->SetPassword("admin");
        manager.AddTask(new InfosTask(&manager, &list, client.get()));
        clients.push_back(std::move(client));
    }
    auto start = Clock::now();
    manager.Run();
    manager.WaitFor(600 * 1000);
    double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (int i = 0; i < count; ++i)
        if (manager.GetTask(i)->GetState() != TaskState::Finished)
            return -1;
    return wallMs;
}

void BM_ApplianceInfos(benchmark::State& state)
{
    appliance::ApplianceFarm farm;
    for (int i = 0; i < kFleet; ++i) {
        std::string error;
        if (!farm.add(i, {}, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    TTCPClientList list;
    list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    for (auto _ : state) {
        double one = RunInfos(list, 1, kFleetRunning);
        double fleet = RunInfos(list, kFleet, kFleetRunning);
        if (one <= 0 || fleet <= 0) {
            state.SkipWithError("a task did not finish");
            break;
        }
        state.counters["one_ms"] = one;
        state.counters["ratio_to_one_x_200_32"] = fleet / (one * kFleet / kFleetRunning);
    }
    list.AbortAll();
}
BENCHMARK(BM_ApplianceInfos)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    RaiseDescriptorLimit();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
