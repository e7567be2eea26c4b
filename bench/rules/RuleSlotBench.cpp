// Reading and writing a filter slot: a slot of 1,000 and one of 10,000 rules
// read into rules and written back, next to a plain split of the same text
// into lines and blank-separated words. Prints the time per rule of each size
// (equal times per rule: the cost grows linearly) and the ratio to the split.

#include "firewall/modules/src/rules/OFilter.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A slot text of count rules of the usual kinds, with a separator every 50 rules.
TStringList SlotText(int count)
{
    TStringList text = { "[Config]", "Name=bench", "", "[Filter]" };
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 50 == 0 ? 4 : i % 4) {
        case 0:
            text.Add("pass log level minor on eth" + std::to_string(i % 4) + " proto tcp from lan" + n
                + " port > 1024 to srv" + n + " port 80:90  # web " + n);
            break;
        case 1:
            text.Add("block from user" + n + "@!10.0." + std::to_string(i % 250) + ".0/255.255.255.0 to any port http");
            break;
        case 2:
            text.Add("pass count rate 1,2,3 qid q" + n + " fairness host zel conf 3 nomatch from \"host group " + n
                + "\" to dmz rulename r" + n);
            break;
        case 3:
            text.Add("off reset proto icmp type 8 code 0 from any to 192.168.1." + std::to_string(i % 250));
            break;
        default:
            text.Add("# Color=FF0000 Collapse=0 Comment=\"Block " + n + "\"");
            break;
        }
    }
    return text;
}

void BM_ReadAndWriteSlot(benchmark::State& state)
{
    const TStringList text = SlotText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TFilterConfig config;
        config.DecodeSlotText(text, 9, nullptr);
        TStringList written;
        config.SaveToStrings(written, 9, true);
        benchmark::DoNotOptimize(written.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainSplit(benchmark::State& state)
{
    const TStringList text = SlotText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        size_t words = 0;
        for (const std::string& line : text) {
            size_t at = 0;
            while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
                ++words;
                at = line.find(' ', at);
            }
        }
        benchmark::DoNotOptimize(words);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ReadAndWriteSlot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSplit)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double small = reporter.rate("BM_ReadAndWriteSlot/1000");
    const double large = reporter.rate("BM_ReadAndWriteSlot/10000");
    const double split = reporter.rate("BM_PlainSplit/10000");
    if (small > 0)
        std::printf("1,000 rules: %.0f ns per rule\n", 1e9 / small);
    if (large > 0)
        std::printf("10,000 rules: %.0f ns per rule\n", 1e9 / large);
    if (small > 0 && large > 0)
        std::printf("time per rule, 10,000 against 1,000 rules: %.2f (1.00 is linear)\n", small / large);
    if (large > 0 && split > 0)
        std::printf("read and write / plain split: %.1f\n", split / large);
    return 0;
}
