// Loading 200 QoS queues from an emulated appliance that answers each
// command after 5 ms (the load asks once per queue which slots use it),
// printing the round trips and the ratio to one queue list; and the
// difference of the 200 queues against their reference after one edit.

#include "firewall/modules/Qos/src/OQosCmd.h"

#include "bench/support/EmulatedSession.h"
#include "bench/support/RateReporter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Also the count a full load must reach to be accepted; it stays below the max_qids=256 written
// into the area.
constexpr int kQueues = 200;
constexpr int kDelayMs = 5;

// Odd numbers become PRIQ queues (p1, p3, ...) and even ones CBQ queues (c0, c2, ...), 100 of
// each, so the load meets both kinds of fields.
std::string QosArea()
{
    std::string text = "[qos]\nbandwidth=100000\ndrop=0\nmax_qids=256\npolicy=RED\n";
    for (int i = 0; i < kQueues; ++i) {
        const std::string n = std::to_string(i);
        if (i % 2)
            text += "[qid p" + n + "]\ntype=PRIQ\npri=" + std::to_string(i % 8) + "\ncolor=FF8000\ncomment=queue " + n + "\n";
        else
            text += "[qid c" + n + "]\ntype=CBQ\nmin=" + std::to_string(i) + "\nmax=50%\nmin_rev=0\nmax_rev=0\n"
                    "color=00A0FF\ncomment=queue " + n + "\n";
    }
    return text;
}

// Adds a Start without arguments that carries this benchmark's areas and delay. The slot rule
// names p1, a queue that exists because 1 is odd, so one of the queues is in use by a slot.
struct Appliance : EmulatedSession {
    bool Start()
    {
        return EmulatedSession::Start({ { "qos.txt", QosArea() },
                                          { "slots.txt", "[filter 1]\nname=Office\nline=pass from any to any qid p1\n" } },
                                      { { "CONFIG OBJECT QOS *", appliance::FaultKind::Delay, kDelayMs } });
    }
};

// Kept at namespace scope so that the benchmarks share one appliance and main can release it at a
// chosen moment.
std::unique_ptr<Appliance> shared;

Appliance& Shared()
{
    return StartedOnce(shared, "qos_bench");
}

void BM_LoadQueues(benchmark::State& state)
{
    Appliance& a = Shared();
    TZelCmdQos command(a.session.get());
    size_t commands = 0;
    for (auto _ : state) {
        const size_t before = a.emulator->commands().size();
        // A new configuration each time, so that every load starts from an empty one.
        TQosConfig config;
        // A load that reports success but delivers fewer queues also counts as failed.
        if (!command.Load(config, cmFull) || config.Count() != kQueues) {
            state.SkipWithError("the load failed");
            return;
        }
        // Counts every command received during the load, whatever its kind; the last iteration's
        // figure is the one reported.
        commands = a.emulator->commands().size() - before;
    }
    state.counters["round_trips"] = double(commands);
    state.SetItemsProcessed(state.iterations() * kQueues);
}

void BM_OneQueueList(benchmark::State& state)
{
    Appliance& a = Shared();
    TZelCmdQos command(a.session.get());
    for (auto _ : state) {
        TQosConfig config;
        // The minimal mode is the yardstick for one queue list, to which main relates the full
        // load.
        if (!command.Load(config, cmMinimal)) {
            state.SkipWithError("the list failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kQueues);
}

void BM_ComputeDiffAfterOneEdit(benchmark::State& state)
{
    Appliance& a = Shared();
    TQosConfig config;
    TZelCmdQos(a.session.get()).Load(config, cmMedium);
    // Makes the loaded queues the reference, so that the edit below is the only difference to be
    // found.
    config.Commit();
    TQosId* edited = config.GetItem(kQueues / 2);
    uint32_t step = 0;
    for (auto _ : state) {
        // The growing number gives the queue a new comment in each iteration, one that never
        // equals the loaded "queue ..." text.
        edited->SetStrProp(qpComment, "edit " + std::to_string(++step));
        benchmark::DoNotOptimize(config.IsModified(true));
    }
    state.SetItemsProcessed(state.iterations() * kQueues);
}

// The fixed iteration counts and real time enter the run names looked up in main. The difference
// benchmark sets neither and is found by its bare name.
BENCHMARK(BM_LoadQueues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OneQueueList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ComputeDiffAfterOneEdit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Releases the appliance while the application object still exists; left to static
    // destruction, it would go only after main has returned.
    shared.reset();
    const std::string loadName = "BM_LoadQueues/iterations:3/real_time";
    const double load = reporter.time(loadName), list = reporter.time("BM_OneQueueList/iterations:10/real_time"),
                 diff = reporter.time("BM_ComputeDiffAfterOneEdit");
    std::printf("loading %d queues (%d ms per answer): %.0f ms in %.0f round trips; one queue list: %.1f ms\n", kQueues,
                kDelayMs, load * 1e3, reporter.counter(loadName, "round_trips"), list * 1e3);
    // Guards the division. A load of 1.05 s against a list of 10.5 ms prints 100.0 times.
    if (list > 0)
        std::printf("the load takes %.1f times one queue list; the difference after one edit: %.1f us\n", load / list,
                    diff * 1e6);
    return 0;
}
