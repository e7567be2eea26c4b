// A fleet of stateful emulated appliances in one process, as the console's
// global mode meets it: log in to every appliance (each keeping its session
// open), then run one command on each. Measured for one appliance alone and
// for 200; the summary gives the time per appliance and the ratio of the two.

#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/fwcrypto.h"

#include "bench/support/DescriptorLimit.h"
#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>


#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFleet = 200;
const char kHostList[] = "config object list type=host start=0 limit=65535 search=0 searchfield=global";

void BM_Fleet(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<emutest::MiniClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<emutest::MiniClient>());
            if (!clients.back()->logIn(1300, "base", "admin", "admin", 4, appliance::ApplianceFarm::address(i))) {
                state.SkipWithError(("login failed on " + appliance::ApplianceFarm::address(i)).c_str());
                return;
            }
        }
        for (auto& client : clients) {
            if (client->command(kHostList).number() != 101) {
                state.SkipWithError("the command failed");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_Fleet)->Arg(1)->Arg(kFleet)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RaiseDescriptorLimit();
    appliance::ApplianceFarm farm(appliance::ApplianceEmulator::defaultState());
    for (int i = 0; i < kFleet; ++i) {
        std::string error;
        if (!farm.add(i, {}, &error)) {
            std::fprintf(stderr, "appliance %d: %s\n", i, error.c_str());
            return 1;
        }
    }

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    fw_libcrypto_free();

    const double alone = reporter.rate("BM_Fleet/1/real_time"),
                 fleet = reporter.rate("BM_Fleet/" + std::to_string(kFleet) + "/real_time");
    if (alone > 0)
        std::printf("one appliance alone: %.2f ms\n", 1000.0 / alone);
    if (fleet > 0)
        std::printf("%d appliances: %.2f ms per appliance\n", kFleet, 1000.0 / fleet);
    if (alone > 0 && fleet > 0)
        std::printf("time per appliance in the fleet / alone: %.2f\n", alone / fleet);
    return 0;
}
