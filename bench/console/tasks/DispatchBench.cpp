// The object base deployment at size: a source snapshot of 300 hosts and 20
// host groups of 15 hosts each, copied to 1, 10 and 100 emulated destinations
// at once (each starting empty): the wall time of each run, the commands the
// destinations received, and the ratios of the 10- and 100-destination times
// to the one-destination time (the destinations run side by side). For the
// one-destination run, the wall time per command against twice its CPU time
// (the process's, so the emulator's side too) plus a loopback round trip
// measured here. Run it through isolated.sh.

#include "console/tasks/OObjectsDispatchingTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "tests/appliance/ApplianceFarm.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kHosts = 300, kGroups = 20, kMembers = 15;
constexpr int kFleets[] = {1, 10, 100};
constexpr int kAppliances = 1 + 10 + 100;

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
    size_t commands = 0;
};

double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The median round trip of one byte over a loopback TCP connection, in ms.
double LoopbackRttMs()
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    int client = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return -1;
    int server = accept(listener, nullptr, nullptr);
    int one = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::thread echo([server] {
        char byte;
        while (recv(server, &byte, 1, 0) == 1 && send(server, &byte, 1, 0) == 1) {
        }
    });
    std::vector<double> rounds;
    for (int i = 0; i < 2000; ++i) {
        char byte = 'x';
        auto start = std::chrono::steady_clock::now();
        if (send(client, &byte, 1, 0) != 1 || recv(client, &byte, 1, 0) != 1)
            break;
        rounds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    shutdown(client, SHUT_RDWR);
    echo.join();
    close(client);
    close(server);
    close(listener);
    if (rounds.empty())
        return -1;
    std::nth_element(rounds.begin(), rounds.begin() + rounds.size() / 2, rounds.end());
    return rounds[rounds.size() / 2];
}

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
        manager.Run();
        manager.WaitFor(3600 * 1000);
        result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        result.cpuMs = ProcessCpuMs() - cpuStart;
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
    const double rttMs = LoopbackRttMs();
    for (auto _ : state) {
        std::vector<RunResult> runs;
        int first = 0;
        for (int count : kFleets) {
            runs.push_back(Deploy(list, job, emulators, first, count));
            first += count;
            if (runs.back().wallMs <= 0) {
                state.SkipWithError(("a destination of " + std::to_string(count) + " did not finish").c_str());
                break;
            }
        }
        if (runs.size() != std::size(kFleets) || runs.back().wallMs <= 0)
            break;
        const RunResult& one = runs.front();
        const double commands = static_cast<double>(one.commands);
        state.counters["one_ms"] = one.wallMs;
        state.counters["one_commands"] = commands;
        state.counters["wall_per_command_ms"] = one.wallMs / commands;
        state.counters["cpu_per_command_ms"] = one.cpuMs / commands;
        state.counters["rtt_ms"] = rttMs;
        state.counters["ratio_wall_to_2cpu_plus_rtt"] = (one.wallMs / commands) / (2 * one.cpuMs / commands + rttMs);
        for (size_t i = 1; i < runs.size(); ++i) {
            const std::string fleet = std::to_string(kFleets[i]);
            state.counters["fleet" + fleet + "_ms"] = runs[i].wallMs;
            state.counters["fleet" + fleet + "_commands"] = static_cast<double>(runs[i].commands);
            state.counters["ratio_" + fleet + "_to_one"] = runs[i].wallMs / one.wallMs;
        }
    }
    list.AbortAll();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ObjectsDispatch)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
