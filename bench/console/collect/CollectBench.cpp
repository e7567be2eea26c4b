// The periodic collection of global mode at size: one collection of the
// monitor over one emulated appliance, then over 200 with 32 at once, each
// timed from the monitor's "collecting" report to the end of that report;
// the 200-appliance time as a ratio to the one-appliance time x 200 / 32.
// Run it in a network namespace of its own (the appliances listen on loopback
// addresses of their own), from the build folder:
//   unshare -n bash -c 'ip link set lo up && ./bin/collect_bench'

#include "console/tasks/OMainMonitor.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "tests/appliance/ApplianceFarm.h"

#include "bench/support/DescriptorLimit.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kFleet = 200;
constexpr int kFleetRunning = 32;

// One collection over the first count appliances; its wall time in ms, or a
// negative value when an appliance was not collected.
double RunCollection(TTCPClientList& list, int count)
{
    TProject project;
    project.WebSettings.SimultaneousUpdate = kFleetRunning;
    project.WebSettings.TimeoutForConnection = 60;
    project.WebSettings.TimeoutForRead = 120;
    project.AutomaticGetInfos = true;
    project.GetInfosFrequency = 60;   // one collection in the run
    for (int i = 0; i < count; ++i) {
        auto client = std::make_unique<TClient>("fw" + std::to_string(i));
        client->SetAddress(appliance::ApplianceFarm::address(i));
        client->SetLogin("admin");
        client->SetPassword("admin");
        client->Attributs().SetValue("CommandVersion", "9");
        project.AddClient(std::move(client));
    }
    QEventLoop loop;
    Clock::time_point start, end;
    bool collecting = false;
    TMainMonitor monitor(&list, [&project] { return &project; }, {10ms, 60000ms, 5000ms});
    monitor.OnStateChange = [&](uint8_t flags) {
        if (flags & TMainMonitor::kCollecting) {
            collecting = true;
            start = Clock::now();
        } else if (collecting) {
            end = Clock::now();
            loop.quit();
        }
    };
    QTimer::singleShot(600s, &loop, &QEventLoop::quit);
    loop.exec();
    monitor.StopMonitoring();
    for (const TClient* client : project.Clients().Items())
        if (client->LastGetInfosDate <= 0)
            return -1;
    return collecting ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

void BM_PeriodicCollection(benchmark::State& state)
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
        const double one = RunCollection(list, 1);
        const double fleet = RunCollection(list, kFleet);
        if (one <= 0 || fleet <= 0) {
            state.SkipWithError("an appliance was not collected");
            break;
        }
        state.counters["one_ms"] = one;
        state.counters["fleet_ms"] = fleet;
        state.counters["ratio_to_one_x_200_32"] = fleet / (one * kFleet / kFleetRunning);
    }
    list.AbortAll();
}
BENCHMARK(BM_PeriodicCollection)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
