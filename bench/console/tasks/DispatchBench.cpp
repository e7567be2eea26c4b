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
// the switches from getrusage when the counters cannot be opened). Run it
// in a network namespace of its own, from the build folder:
//   unshare -n bash -c 'ip link set lo up && ./bin/task_manager_bench --benchmark_filter=ObjectsDispatch'

#include "console/tasks/OObjectsDispatchingTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "tests/appliance/ApplianceFarm.h"

#include <benchmark/benchmark.h>

#include <linux/perf_event.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kHosts = 2000, kGroups = 50, kMembers = 40;
constexpr int kTen = 10, kHundred = 100, kPairs = 5, kAppliances = kPairs * (1 + kTen) + kHundred;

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

// The mean round trip of a 32-byte line and its answer over a loopback TCP
// connection (Nagle off on both sides), in ms; negative when the sockets fail.
double LoopbackRoundTripMs(int rounds)
{
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    if (client < 0 || ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(listener);
        if (client >= 0)
            ::close(client);
        return -1;
    }
    int server = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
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

void FillSnapshot(TVirtualObjectsList& snapshot)
{
    snapshot.FreeAll();
    for (int i = 0; i < kHosts; ++i) {
        auto host = std::make_unique<TVirtualHost>();
        host->Name = host->DisplayName = "h" + std::to_string(i);
        host->Address = "10." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".1";
        host->HostType = 1;
        host->Resolve = 1;
        snapshot.Hosts.push_back(std::move(host));
    }
    for (int g = 0; g < kGroups; ++g) {
        auto group = std::make_unique<TVirtualGroup>();
        group->Name = group->DisplayName = "g" + std::to_string(g);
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
};

// Deploys to the appliances first .. first + count - 1.
RunResult Deploy(TTCPClientList& list, TDispatching& job, std::vector<appliance::ApplianceEmulator*>& emulators,
                 int first, int count)
{
    std::vector<std::unique_ptr<TClient>> clients;
    RunResult result;
    {
        TTavrikConnectManager manager(&list, count);
        for (int i = first; i < first + count; ++i) {
            auto client = std::make_unique<TClient>("fw" + std::to_string(i));
            client->ID = i;
            client->SetAddress(appliance::ApplianceFarm::address(i));
            client->SetLogin("admin");
            client->SetPassword("admin");
            manager.AddTask(new TObjectsDispatchingTaskV6(&manager, &list, client.get(), job));
            clients.push_back(std::move(client));
        }
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ProcessCpuMs();
        const double switchesStart = Counters().Switches(), migrationsStart = Counters().Migrations();
        manager.Run();
        manager.WaitFor(3600 * 1000);
        result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        result.cpuMs = ProcessCpuMs() - cpuStart;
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

void BM_ObjectsDispatch(benchmark::State& state)
{
    Counters();   // before the emulators' threads
    const std::string folder = (std::filesystem::temp_directory_path() / "dispatch-bench-state").string();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/objects.txt") << "# empty\n";
    appliance::ApplianceFarm farm(folder);
    std::vector<appliance::ApplianceEmulator*> emulators;
    for (int i = 0; i < kAppliances; ++i) {
        std::string error;
        appliance::ApplianceEmulator* emulator = farm.add(i, {}, &error);
        if (!emulator) {
            state.SkipWithError(error.c_str());
            return;
        }
        emulators.push_back(emulator);
    }
    TTCPClientList list;
    list.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    list.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    TDispatching job;
    job.SourceCommandVersion = 9;
    job.ObjectKinds.fill(false);
    job.ObjectKinds[okHosts] = job.ObjectKinds[okGroups] = true;
    FillSnapshot(job.ObjectSnapshot);
    for (auto _ : state) {
        const double rttMs = LoopbackRoundTripMs(2000);
        std::vector<RunResult> ones, tens;
        for (int pair = 0; pair < kPairs; ++pair) {
            const int first = pair * (1 + kTen);
            ones.push_back(Deploy(list, job, emulators, first, 1));
            tens.push_back(Deploy(list, job, emulators, first + 1, kTen));
        }
        RunResult hundred = Deploy(list, job, emulators, kPairs * (1 + kTen), kHundred);
        auto finished = [](const RunResult& r) { return r.wallMs > 0 && r.commands > 0; };
        const bool allFinished = std::all_of(ones.begin(), ones.end(), finished) &&
                                 std::all_of(tens.begin(), tens.end(), finished);
        if (rttMs <= 0 || !allFinished || hundred.wallMs <= 0) {
            state.SkipWithError("a destination did not finish");
            break;
        }
        auto median = [](std::vector<double> values) {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        };
        auto each = [](const std::vector<RunResult>& runs, auto figure) {
            std::vector<double> values;
            for (const RunResult& r : runs)
                values.push_back(figure(r));
            return values;
        };
        std::vector<double> ratios;
        for (int pair = 0; pair < kPairs; ++pair)
            ratios.push_back(tens[pair].wallMs / ones[pair].wallMs);
        const double commands = static_cast<double>(ones[0].commands);
        const double oneMs = median(each(ones, [](const RunResult& r) { return r.wallMs; }));
        const double oneCpuMs = median(each(ones, [](const RunResult& r) { return r.cpuMs; }));
        state.counters["rtt_us"] = rttMs * 1e3;
        state.counters["one_ms"] = oneMs;
        state.counters["one_commands"] = commands;
        state.counters["one_wall_per_cmd_us"] = oneMs * 1e3 / commands;
        state.counters["one_cpu_per_cmd_us"] = oneCpuMs * 1e3 / commands;
        state.counters["ratio_wall_to_2cpu_plus_rtt"] = oneMs / (2 * oneCpuMs + commands * rttMs);
        state.counters["ten_ms"] = median(each(tens, [](const RunResult& r) { return r.wallMs; }));
        state.counters["ten_commands"] = static_cast<double>(tens[0].commands);
        state.counters["ratio_ten_to_one"] = median(ratios);
        state.counters["ratio_ten_to_one_lowest"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["ratio_ten_to_one_highest"] = *std::max_element(ratios.begin(), ratios.end());
        state.counters["ten_cpu_per_cmd_us"] =
            median(each(tens, [](const RunResult& r) { return r.cpuMs * 1e3 / static_cast<double>(r.commands); }));
        const auto perCommand = [&](const std::vector<RunResult>& runs, double RunResult::*figure) {
            return median(each(runs, [figure](const RunResult& r) {
                return r.*figure / static_cast<double>(r.commands);
            }));
        };
        state.counters["one_switches_per_cmd"] = perCommand(ones, &RunResult::switches);
        state.counters["ten_switches_per_cmd"] = perCommand(tens, &RunResult::switches);
        if (Counters().Migrations() >= 0) {
            state.counters["one_migrations_per_cmd"] = perCommand(ones, &RunResult::migrations);
            state.counters["ten_migrations_per_cmd"] = perCommand(tens, &RunResult::migrations);
        }
        state.counters["hundred_ms"] = hundred.wallMs;
        state.counters["hundred_commands"] = static_cast<double>(hundred.commands);
        state.counters["ratio_hundred_to_one"] = hundred.wallMs / oneMs;
    }
    list.AbortAll();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ObjectsDispatch)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
