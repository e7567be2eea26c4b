// The object base deployment at size: a source snapshot of 2,000 hosts and
// 50 host groups of 40 hosts each, copied to one emulated destination, then
// to 20 at once (each starting empty): the wall time of each run, the
// commands the destinations received, and the ratio of the 20-destination
// time to the one-destination time. Run it through isolated.sh.

#include "console/tasks/OObjectsDispatchingTask.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "tests/appliance/ApplianceFarm.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kHosts = 2000, kGroups = 50, kMembers = 40, kDestinations = 20;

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
        manager.Run();
        manager.WaitFor(3600 * 1000);
        result.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
    for (int i = 0; i <= kDestinations; ++i) {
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
        RunResult one = Deploy(list, job, emulators, 0, 1);
        RunResult fleet = Deploy(list, job, emulators, 1, kDestinations);
        if (one.wallMs <= 0 || fleet.wallMs <= 0) {
            state.SkipWithError("a destination did not finish");
            break;
        }
        state.counters["one_ms"] = one.wallMs;
        state.counters["one_commands"] = static_cast<double>(one.commands);
        state.counters["fleet_ms"] = fleet.wallMs;
        state.counters["fleet_commands"] = static_cast<double>(fleet.commands);
        state.counters["ratio_fleet_to_one"] = fleet.wallMs / one.wallMs;
    }
    list.AbortAll();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ObjectsDispatch)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
