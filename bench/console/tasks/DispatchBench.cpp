// The object base deployment at size: a source snapshot of 2,000 hosts and
// 50 host groups of 40 hosts each, copied to one emulated destination, then
// to 10 and to 100 at once (each starting empty, as many running tasks as
// destinations): the wall time of each run, the commands the destinations
// received, the ratio of the 10-destination time to the one-destination
// time with the CPU time a command takes in each (side by side the commands
// share the machine's cores), and for one destination the wall time of a
// command beside its CPU time (the whole process: console and emulated
// appliance) and the round trip of a line on loopback, measured here by a
// plain socket loop. The one- and ten-destination runs come in pairs, one
// right after the other, so that a swing of the machine's load meets both
// runs of a pair; the figures are the medians of the pairs (the ratio's
// lowest and highest beside it). Beside them, the context switches and the
// thread migrations a command costs in each (the process's software
// counters, over every thread of the console and the emulated appliances;
// the switches from getrusage when the counters cannot be opened).
//
// BM_ObjectsDispatchAt/N runs the same pairs with N destinations in place of
// ten, beside the machine's CPU count: each destination keeps two threads
// busy in turn (its task and its emulated appliance), so from about half as
// many destinations as CPUs a woken thread more often finds its last CPU
// taken and moves; beside the N destinations' time, when the first of them
// was done. Then the same pairs again with every CPU kept from going idle by
// spinners of the idle scheduling class (TAwakeCpus: their CPU time is not
// counted, a thread that wakes takes their CPU at once); an empty copy
// (the logins, which the protocol manager runs one at a time, and the first
// listing) to one and to N destinations; and the same turn-taking with no
// deployment in it: N pairs of threads answering each other over plain
// sockets, each end doing the same piece of work per turn, against one pair,
// for work that touches no memory, streams through a buffer, or walks
// dependent loads through 64 KiB or 1 MiB (PingPongPairs), with the CPU
// time that work took per turn at one pair and at N. Run it in a network
// namespace of its own, from the build folder:
//   unshare -n bash -c 'ip link set lo up && ./bin/task_manager_bench --benchmark_filter=ObjectsDispatch'

#include "console/tasks/OObjectsDispatchingTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "tests/appliance/ApplianceFarm.h"

#include <benchmark/benchmark.h>

#include <linux/perf_event.h>
#include <pthread.h>
#include <sched.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kHosts = 2000, kGroups = 50, kMembers = 40;
constexpr int kTen = 10, kHundred = 100, kPairs = 5;

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The process's context switches and thread migrations: software counters
// opened before any other thread starts, so that every thread made later
// counts too.
class TSchedulerCounters {
public:
    TSchedulerCounters()
        : switches_(Open(PERF_COUNT_SW_CONTEXT_SWITCHES))
        , migrations_(Open(PERF_COUNT_SW_CPU_MIGRATIONS))
    {
    }
    ~TSchedulerCounters()
    {
        for (int fd : {switches_, migrations_})
            if (fd >= 0)
                ::close(fd);
    }
    TSchedulerCounters(const TSchedulerCounters&) = delete;
    TSchedulerCounters& operator=(const TSchedulerCounters&) = delete;

    // Without the counter, the voluntary and involuntary switches of getrusage.
    double Switches() const
    {
        if (switches_ >= 0)
            return Read(switches_);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw);
    }
    // Negative when the counter cannot be opened.
    double Migrations() const { return migrations_ >= 0 ? Read(migrations_) : -1; }

private:
    static int Open(uint64_t config)
    {
        perf_event_attr attr{};
        attr.size = sizeof attr;
        attr.type = PERF_TYPE_SOFTWARE;
        attr.config = config;
        attr.inherit = 1;
        return static_cast<int>(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    static double Read(int fd)
    {
        uint64_t value = 0;
        return ::read(fd, &value, sizeof value) == sizeof value ? static_cast<double>(value) : 0;
    }
    int switches_;
    int migrations_;
};

TSchedulerCounters& Counters()
{
    static TSchedulerCounters counters;
    return counters;
}

// Both ends of a loopback TCP connection, Nagle off on both; false (nothing
// left open) when a socket call fails.
bool LoopbackConnection(int& client, int& server)
{
    client = server = -1;
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool listening = listener >= 0 &&
                           ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           ::listen(listener, 1) == 0 &&
                           ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (listening && (client = ::socket(AF_INET, SOCK_STREAM, 0)) >= 0 &&
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        server = ::accept(listener, nullptr, nullptr);
    if (listener >= 0)
        ::close(listener);
    if (server < 0) {
        if (client >= 0)
            ::close(client);
        client = -1;
        return false;
    }
    int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return true;
}

// The mean round trip of a 32-byte line and its answer over a loopback TCP
// connection (Nagle off on both sides), in ms; negative when the sockets fail.
double LoopbackRoundTripMs(int rounds)
{
    int client, server;
    if (!LoopbackConnection(client, server))
        return -1;
    std::thread echo([server, rounds] {
        char answer[32];
        for (int i = 0; i < rounds; ++i)
            if (::recv(server, answer, sizeof answer, MSG_WAITALL) != sizeof answer ||
                ::send(server, answer, sizeof answer, 0) != sizeof answer)
                return;
    });
    char line[32] = {};
    bool ok = true;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds && ok; ++i)
        ok = ::send(client, line, sizeof line, 0) == sizeof line &&
             ::recv(client, line, sizeof line, MSG_WAITALL) == sizeof line;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ::shutdown(client, SHUT_RDWR);
    echo.join();
    ::close(client);
    ::close(server);
    return ok ? ms / rounds : -1;
}

// What each end of the plain turn-taking does between its read and its
// write: arithmetic alone (no memory touched), a pass over 128 KiB of its
// own and the same arithmetic, or a walk of dependent loads through a ring
// of its own of 64 KiB or of 1 MiB (each step a load whose address the last
// one gave, as a list or a tree is read). Each takes tens of microseconds on
// one end alone, about what each side of a deployment's command takes.
enum class TTurnWork { Arithmetic, PassAndArithmetic, Chase64K, Chase1M };

struct TTurnWorkKind {
    TTurnWork work;
    const char* name;
};
constexpr TTurnWorkKind kTurnWorks[] = {{TTurnWork::Arithmetic, "arith"},
                                        {TTurnWork::PassAndArithmetic, "pass"},
                                        {TTurnWork::Chase64K, "chase64k"},
                                        {TTurnWork::Chase1M, "chase1m"}};

struct TTurnsResult {
    double wallMs = -1;
    double workCpuUs = 0;   // the thread CPU time of one end's work per turn, mean of the ends
};

double ThreadCpuUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// The same turn-taking with no deployment in it: `pairs` pairs of threads,
// each pair a plain loopback TCP connection (Nagle off) whose two ends
// answer each other's 32-byte line `rounds` times, each end doing the same
// piece of work between its read and its write. The wall time of all the
// pairs (negative when the sockets fail) and the CPU time of the work.
TTurnsResult PingPongPairs(int pairs, int rounds, TTurnWork work)
{
    constexpr size_t kBuffer = 128 * 1024;
    constexpr int kSteps = 20000, kChaseSteps64K = 4000, kChaseSteps1M = 2000;
    const size_t ring = work == TTurnWork::Chase64K ? 64 * 1024 / sizeof(uint32_t)
                        : work == TTurnWork::Chase1M ? 1024 * 1024 / sizeof(uint32_t)
                                                     : 0;
    struct End {
        int socket = -1;
        std::vector<unsigned char> buffer;
        std::vector<uint32_t> next;   // the ring: one random cycle through every slot
        uint64_t sink = 1;
        double workCpuUs = 0;
        bool ok = true;
    };
    const auto arithmetic = [](uint64_t x) {
        for (int i = 0; i < kSteps; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
        }
        return x;
    };
    const auto doWork = [&](End& end) {
        uint64_t x = end.sink;
        switch (work) {
        case TTurnWork::Arithmetic:
            x = arithmetic(x);
            break;
        case TTurnWork::PassAndArithmetic:
            for (size_t i = 0; i < end.buffer.size(); i += 64)
                x += end.buffer[i]++;
            x = arithmetic(x);
            break;
        case TTurnWork::Chase64K:
        case TTurnWork::Chase1M: {
            const int steps = work == TTurnWork::Chase64K ? kChaseSteps64K : kChaseSteps1M;
            uint32_t at = static_cast<uint32_t>(x % end.next.size());
            for (int i = 0; i < steps; ++i)
                at = end.next[at];
            x = at;
            break;
        }
        }
        end.sink = x;
    };
    std::vector<End> ends(static_cast<size_t>(2 * pairs));
    std::mt19937 random(7);
    for (End& end : ends) {
        if (work == TTurnWork::PassAndArithmetic)
            end.buffer.assign(kBuffer, 1);
        if (ring > 0) {
            std::vector<uint32_t> order(ring);
            std::iota(order.begin(), order.end(), 0u);
            std::shuffle(order.begin(), order.end(), random);
            end.next.resize(ring);
            for (size_t i = 0; i < ring; ++i)
                end.next[order[i]] = order[(i + 1) % ring];
        }
    }
    bool made = true;
    for (int p = 0; p < pairs && made; ++p)
        made = LoopbackConnection(ends[static_cast<size_t>(2 * p)].socket, ends[static_cast<size_t>(2 * p + 1)].socket);
    TTurnsResult result;
    if (made) {
        std::vector<std::thread> threads;
        auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < ends.size(); ++i)
            threads.emplace_back([&, i] {
                End& end = ends[i];
                char line[32] = {};
                const bool asks = i % 2 == 0;
                for (int r = 0; r < rounds && end.ok; ++r) {
                    if (asks)
                        end.ok = ::send(end.socket, line, sizeof line, 0) == sizeof line;
                    end.ok = end.ok && ::recv(end.socket, line, sizeof line, MSG_WAITALL) == sizeof line;
                    const double workStart = ThreadCpuUs();
                    doWork(end);
                    end.workCpuUs += ThreadCpuUs() - workStart;
                    if (!asks)
                        end.ok = end.ok && ::send(end.socket, line, sizeof line, 0) == sizeof line;
                }
                if (!end.ok)
                    ::shutdown(end.socket, SHUT_RDWR);   // the other end stops too
            });
        for (std::thread& thread : threads)
            thread.join();
        result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!std::all_of(ends.begin(), ends.end(), [](const End& end) { return end.ok; }))
            result.wallMs = -1;
        for (const End& end : ends)
            result.workCpuUs += end.workCpuUs / (static_cast<double>(ends.size()) * rounds);
    }
    for (End& end : ends)
        if (end.socket >= 0)
            ::close(end.socket);
    return result;
}

// Keeps every CPU from going idle: one thread per CPU, held on it, of the
// idle scheduling class (any other thread that wakes there takes the CPU at
// once), spinning until destroyed. What the spinners spend is kept apart.
class TAwakeCpus {
public:
    TAwakeCpus()
    {
        const unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
        clocks_.resize(cpus, kNoSpinner);
        std::atomic<unsigned> ready{0};
        for (unsigned cpu = 0; cpu < cpus; ++cpu)
            threads_.emplace_back([this, cpu, &ready] {
                cpu_set_t set;
                CPU_ZERO(&set);
                CPU_SET(cpu, &set);
                pthread_setaffinity_np(pthread_self(), sizeof set, &set);
                sched_param idle{};
                // A spinner of the normal class would compete with the
                // deployment: without the idle class it does not spin.
                const bool spins = pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) == 0 &&
                                   pthread_getcpuclockid(pthread_self(), &clocks_[cpu]) == 0;
                if (!spins)
                    clocks_[cpu] = kNoSpinner;
                ready.fetch_add(1);
                while (spins && !stop_.load(std::memory_order_relaxed)) {
                }
            });
        while (ready.load() < cpus)
            std::this_thread::yield();
    }
    ~TAwakeCpus()
    {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    TAwakeCpus(const TAwakeCpus&) = delete;
    TAwakeCpus& operator=(const TAwakeCpus&) = delete;

    // How many CPUs have a spinner.
    unsigned Spinning() const
    {
        return static_cast<unsigned>(std::count_if(clocks_.begin(), clocks_.end(),
                                                   [](clockid_t clock) { return clock != kNoSpinner; }));
    }
    // The CPU time the spinners have taken, in ms.
    double CpuMs() const
    {
        double ms = 0;
        for (clockid_t clock : clocks_) {
            if (clock == kNoSpinner)
                continue;
            timespec used{};
            clock_gettime(clock, &used);
            ms += used.tv_sec * 1e3 + used.tv_nsec / 1e6;
        }
        return ms;
    }

private:
    // A CPU without a spinner: no thread's clock is the caller's own thread clock.
    static constexpr clockid_t kNoSpinner = CLOCK_THREAD_CPUTIME_ID;
    std::atomic<bool> stop_{false};
    std::vector<clockid_t> clocks_;
    std::vector<std::thread> threads_;
};

// prefix followed by the number (appended: a literal before a temporary
// string trips a false warning of the compiler at -O2).
std::string Numbered(const char* prefix, int number)
{
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

void FillSnapshot(TVirtualObjectsList& snapshot)
{
    snapshot.FreeAll();
    for (int i = 0; i < kHosts; ++i) {
        auto host = std::make_unique<TVirtualHost>();
        host->Name = host->DisplayName = Numbered("h", i);
        host->Address = Numbered("10.", i / 250) + Numbered(".", i % 250) + ".1";
        host->HostType = 1;
        host->Resolve = 1;
        snapshot.Hosts.push_back(std::move(host));
    }
    for (int g = 0; g < kGroups; ++g) {
        auto group = std::make_unique<TVirtualGroup>();
        group->Name = group->DisplayName = Numbered("g", g);
        for (int m = 0; m < kMembers; ++m)
            group->Members.push_back(snapshot.Hosts[static_cast<size_t>(g * kMembers + m)].get());
        snapshot.HostGroups.push_back(std::move(group));
    }
}

struct RunResult {
    double wallMs = -1;
    double cpuMs = 0;
    double switches = 0;
    double migrations = 0;
    size_t commands = 0;
    double firstDoneMs = -1;   // when the first destination had all its commands, if watched
};

// Waits for every task of the run. Given the commands a destination takes,
// it also looks at the destinations every millisecond between waits of the
// manager (which serve what the sessions ask of this thread; a few hundred
// looks against tens of thousands of commands) and gives when the first of
// them had received them all.
void WaitForTasks(TTavrikConnectManager& manager, const std::vector<appliance::ApplianceEmulator*>& destinations,
                  size_t commandsEach, std::chrono::steady_clock::time_point start, RunResult& result)
{
    const auto sinceStart = [start] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const auto done = [commandsEach](const appliance::ApplianceEmulator* d) {
        return d->commandCount() >= commandsEach;
    };
    if (commandsEach > 0) {
        const auto deadline = start + std::chrono::hours(1);
        while (!manager.WaitFor(1) && std::chrono::steady_clock::now() < deadline)
            if (result.firstDoneMs < 0 && std::any_of(destinations.begin(), destinations.end(), done))
                result.firstDoneMs = sinceStart();
        if (result.firstDoneMs < 0)
            result.firstDoneMs = sinceStart();
    }
    manager.WaitFor(3600 * 1000);
}

// Deploys to the appliances first .. first + count - 1.
// The CPU time is the process's less what spinners of `awake` took.
RunResult Deploy(TTCPClientList& list, TDispatching& job, std::vector<appliance::ApplianceEmulator*>& emulators,
                 int first, int count, const TAwakeCpus* awake, size_t commandsEach)
{
    std::vector<std::unique_ptr<TClient>> clients;
    RunResult result;
    {
        TTavrikConnectManager manager(&list, count);
        for (int i = first; i < first + count; ++i) {
            auto client = std::make_unique<TClient>(Numbered("fw", i));
            client->ID = i;
            client->SetAddress(appliance::ApplianceFarm::address(i));
            client->SetLogin("admin");
            client->SetPassword("admin");
            manager.AddTask(new TObjectsDispatchingTaskV6(&manager, &list, client.get(), job));
            clients.push_back(std::move(client));
        }
        auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuMs() - (awake ? awake->CpuMs() : 0);
        const double switchesStart = Counters().Switches(), migrationsStart = Counters().Migrations();
        manager.Run();
        const std::vector<appliance::ApplianceEmulator*> destinations(emulators.begin() + first,
                                                                      emulators.begin() + first + count);
        WaitForTasks(manager, destinations, commandsEach, start, result);
        result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        result.cpuMs = ProcessCpuMs() - (awake ? awake->CpuMs() : 0) - cpuStart;
        result.switches = Counters().Switches() - switchesStart;
        result.migrations = Counters().Migrations() - migrationsStart;
        for (int i = 0; i < count; ++i)
            if (manager.GetTask(i)->GetState() != TaskState::Finished)
                result.wallMs = -1;
    }
    for (int i = first; i < first + count; ++i)
        result.commands += emulators[static_cast<size_t>(i)]->commands().size();
    return result;
}

// The emulated appliances of a run, each starting with no object.
class TDestinations {
public:
    explicit TDestinations(int count)
        : folder_((std::filesystem::temp_directory_path() / "dispatch-bench-state").string())
    {
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ + "/objects.txt") << "# empty\n";
        farm_ = std::make_unique<appliance::ApplianceFarm>(folder_);
        for (int i = 0; i < count; ++i) {
            appliance::ApplianceEmulator* emulator = farm_->add(i, {}, &error_);
            if (!emulator)
                return;
            emulators_.push_back(emulator);
        }
        list_.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
        list_.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    }
    ~TDestinations()
    {
        list_.AbortAll();
        farm_.reset();
        std::filesystem::remove_all(folder_);
    }
    TDestinations(const TDestinations&) = delete;
    TDestinations& operator=(const TDestinations&) = delete;

    // Empty when every appliance started.
    const std::string& error() const { return error_; }
    RunResult deploy(TDispatching& job, int first, int count, const TAwakeCpus* awake = nullptr,
                     size_t commandsEach = 0)
    {
        return Deploy(list_, job, emulators_, first, count, awake, commandsEach);
    }

private:
    std::string folder_;
    std::string error_;
    std::unique_ptr<appliance::ApplianceFarm> farm_;
    std::vector<appliance::ApplianceEmulator*> emulators_;
    TTCPClientList list_;
};

// The job of the runs: the hosts and host groups of the snapshot (none for
// an empty copy).
void PrepareJob(TDispatching& job, bool withObjects)
{
    job.SourceCommandVersion = 9;
    job.ObjectKinds.fill(false);
    job.ObjectKinds[okHosts] = job.ObjectKinds[okGroups] = true;
    if (withObjects)
        FillSnapshot(job.ObjectSnapshot);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Figure>
std::vector<double> Each(const std::vector<RunResult>& runs, Figure figure)
{
    std::vector<double> values;
    for (const RunResult& r : runs)
        values.push_back(figure(r));
    return values;
}

double PerCommand(const std::vector<RunResult>& runs, double RunResult::*figure)
{
    return Median(Each(runs, [figure](const RunResult& r) { return r.*figure / static_cast<double>(r.commands); }));
}

bool AllFinished(const std::vector<RunResult>& runs)
{
    return std::all_of(runs.begin(), runs.end(), [](const RunResult& r) { return r.wallMs > 0 && r.commands > 0; });
}

// kPairs pairs of runs, to one destination and right after to `many`, from
// the appliance `first` on; the median ratio of their wall times. With
// watchEach, each `many` run also gives when the first of its destinations
// had received the commands of the one before it.
struct PairsResult {
    std::vector<RunResult> ones, manys;
    std::vector<double> ratios;
};

PairsResult DeployPairs(TDestinations& destinations, TDispatching& job, int first, int many,
                        const TAwakeCpus* awake = nullptr, bool watchEach = false)
{
    PairsResult result;
    for (int pair = 0; pair < kPairs; ++pair) {
        const int at = first + pair * (1 + many);
        result.ones.push_back(destinations.deploy(job, at, 1, awake));
        result.manys.push_back(
            destinations.deploy(job, at + 1, many, awake, watchEach ? result.ones.back().commands : 0));
        result.ratios.push_back(result.manys.back().wallMs / result.ones.back().wallMs);
    }
    return result;
}

void BM_ObjectsDispatch(benchmark::State& state)
{
    Counters();   // before the emulators' threads
    TDestinations destinations(kPairs * (1 + kTen) + kHundred);
    if (!destinations.error().empty()) {
        state.SkipWithError(destinations.error().c_str());
        return;
    }
    TDispatching job;
    PrepareJob(job, true);
    for (auto _ : state) {
        const double rttMs = LoopbackRoundTripMs(2000);
        const PairsResult pairs = DeployPairs(destinations, job, 0, kTen);
        const std::vector<RunResult>& ones = pairs.ones;
        const std::vector<RunResult>& tens = pairs.manys;
        RunResult hundred = destinations.deploy(job, kPairs * (1 + kTen), kHundred);
        if (rttMs <= 0 || !AllFinished(ones) || !AllFinished(tens) || hundred.wallMs <= 0) {
            state.SkipWithError("a destination did not finish");
            break;
        }
        const double commands = static_cast<double>(ones[0].commands);
        const double oneMs = Median(Each(ones, [](const RunResult& r) { return r.wallMs; }));
        const double oneCpuMs = Median(Each(ones, [](const RunResult& r) { return r.cpuMs; }));
        state.counters["rtt_us"] = rttMs * 1e3;
        state.counters["one_ms"] = oneMs;
        state.counters["one_commands"] = commands;
        state.counters["one_wall_per_cmd_us"] = oneMs * 1e3 / commands;
        state.counters["one_cpu_per_cmd_us"] = oneCpuMs * 1e3 / commands;
        state.counters["ratio_wall_to_2cpu_plus_rtt"] = oneMs / (2 * oneCpuMs + commands * rttMs);
        state.counters["ten_ms"] = Median(Each(tens, [](const RunResult& r) { return r.wallMs; }));
        state.counters["ten_commands"] = static_cast<double>(tens[0].commands);
        state.counters["ratio_ten_to_one"] = Median(pairs.ratios);
        state.counters["ratio_ten_to_one_lowest"] = *std::min_element(pairs.ratios.begin(), pairs.ratios.end());
        state.counters["ratio_ten_to_one_highest"] = *std::max_element(pairs.ratios.begin(), pairs.ratios.end());
        state.counters["ten_cpu_per_cmd_us"] = 1e3 * PerCommand(tens, &RunResult::cpuMs);
        state.counters["one_switches_per_cmd"] = PerCommand(ones, &RunResult::switches);
        state.counters["ten_switches_per_cmd"] = PerCommand(tens, &RunResult::switches);
        if (Counters().Migrations() >= 0) {
            state.counters["one_migrations_per_cmd"] = PerCommand(ones, &RunResult::migrations);
            state.counters["ten_migrations_per_cmd"] = PerCommand(tens, &RunResult::migrations);
        }
        state.counters["hundred_ms"] = hundred.wallMs;
        state.counters["hundred_commands"] = static_cast<double>(hundred.commands);
        state.counters["ratio_hundred_to_one"] = hundred.wallMs / oneMs;
    }
}
BENCHMARK(BM_ObjectsDispatch)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The pairs with N destinations (the argument), and one pair of empty copies.
void BM_ObjectsDispatchAt(benchmark::State& state)
{
    Counters();
    const int many = static_cast<int>(state.range(0));
    const int pairsEnd = kPairs * (1 + many);
    TDestinations destinations(2 * pairsEnd + 1 + many);
    if (!destinations.error().empty()) {
        state.SkipWithError(destinations.error().c_str());
        return;
    }
    TDispatching job, empty;
    PrepareJob(job, true);
    PrepareJob(empty, false);
    for (auto _ : state) {
        const PairsResult pairs = DeployPairs(destinations, job, 0, many, nullptr, true);
        PairsResult awake;
        unsigned spinning = 0;
        {
            const TAwakeCpus spinners;
            spinning = spinners.Spinning();
            awake = DeployPairs(destinations, job, pairsEnd, many, &spinners, true);
        }
        const RunResult emptyOne = destinations.deploy(empty, 2 * pairsEnd, 1);
        const RunResult emptyMany = destinations.deploy(empty, 2 * pairsEnd + 1, many);
        // The plain turn-taking, in pairs of runs as the deployments, for each kind of work.
        const int rounds = static_cast<int>(pairs.ones[0].commands);
        struct TTurnFigures {
            std::vector<double> ratios, oneMs, migrations, oneCpuUs, manyCpuUs;
        };
        std::vector<TTurnFigures> turns(std::size(kTurnWorks));
        bool turnsFailed = false;
        for (int pair = 0; pair < kPairs; ++pair)
            for (size_t k = 0; k < std::size(kTurnWorks); ++k) {
                const TTurnsResult onePair = PingPongPairs(1, rounds, kTurnWorks[k].work);
                const double migrationsStart = Counters().Migrations();
                const TTurnsResult manyPairs = PingPongPairs(many, rounds, kTurnWorks[k].work);
                TTurnFigures& figures = turns[k];
                figures.migrations.push_back((Counters().Migrations() - migrationsStart) /
                                             (static_cast<double>(many) * rounds));
                turnsFailed = turnsFailed || onePair.wallMs <= 0 || manyPairs.wallMs <= 0;
                figures.ratios.push_back(manyPairs.wallMs / onePair.wallMs);
                figures.oneMs.push_back(onePair.wallMs);
                figures.oneCpuUs.push_back(onePair.workCpuUs);
                figures.manyCpuUs.push_back(manyPairs.workCpuUs);
            }
        if (!AllFinished(pairs.ones) || !AllFinished(pairs.manys) || !AllFinished(awake.ones) ||
            !AllFinished(awake.manys) || emptyOne.wallMs <= 0 || emptyMany.wallMs <= 0 || turnsFailed) {
            state.SkipWithError("a destination did not finish");
            break;
        }
        state.counters["cpus"] = static_cast<double>(std::thread::hardware_concurrency());
        state.counters["ratio_many_to_one"] = Median(pairs.ratios);
        const auto wall = [](const RunResult& r) { return r.wallMs; };
        const auto firstDone = [](const RunResult& r) { return r.firstDoneMs; };
        state.counters["one_ms"] = Median(Each(pairs.ones, wall));
        state.counters["many_first_done_ms"] = Median(Each(pairs.manys, firstDone));
        state.counters["many_ms"] = Median(Each(pairs.manys, wall));
        state.counters["one_cpu_per_cmd_us"] = 1e3 * PerCommand(pairs.ones, &RunResult::cpuMs);
        state.counters["many_cpu_per_cmd_us"] = 1e3 * PerCommand(pairs.manys, &RunResult::cpuMs);
        if (Counters().Migrations() >= 0) {
            state.counters["one_migrations_per_cmd"] = PerCommand(pairs.ones, &RunResult::migrations);
            state.counters["many_migrations_per_cmd"] = PerCommand(pairs.manys, &RunResult::migrations);
        }
        state.counters["awake_cpus"] = spinning;
        state.counters["awake_ratio_many_to_one"] = Median(awake.ratios);
        state.counters["awake_one_ms"] = Median(Each(awake.ones, wall));
        state.counters["awake_many_first_done_ms"] = Median(Each(awake.manys, firstDone));
        state.counters["awake_many_ms"] = Median(Each(awake.manys, wall));
        state.counters["awake_one_cpu_per_cmd_us"] = 1e3 * PerCommand(awake.ones, &RunResult::cpuMs);
        state.counters["awake_many_cpu_per_cmd_us"] = 1e3 * PerCommand(awake.manys, &RunResult::cpuMs);
        if (Counters().Migrations() >= 0)
            state.counters["awake_many_migrations_per_cmd"] = PerCommand(awake.manys, &RunResult::migrations);
        state.counters["empty_one_ms"] = emptyOne.wallMs;
        state.counters["empty_many_ms"] = emptyMany.wallMs;
        for (size_t k = 0; k < std::size(kTurnWorks); ++k) {
            const auto counter = [&](const char* figure) -> benchmark::Counter& {
                std::string key = "turns_";
                key.append(kTurnWorks[k].name).append(figure);
                return state.counters[key];
            };
            const TTurnFigures& figures = turns[k];
            counter("_one_ms") = Median(figures.oneMs);
            counter("_ratio_many_to_one") = Median(figures.ratios);
            counter("_one_work_cpu_us") = Median(figures.oneCpuUs);
            counter("_many_work_cpu_us") = Median(figures.manyCpuUs);
            if (Counters().Migrations() >= 0)
                counter("_many_migrations_per_round") = Median(figures.migrations);
        }
    }
}
BENCHMARK(BM_ObjectsDispatchAt)->Arg(4)->Arg(7)->Arg(8)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
