// Reading a filter slot (and reading it again into its rules, and reading it
// and writing it back): the slot text of 1,000, 10,000 and 100,000 rules cut
// into lines and read into rules, next to a split of the same text into lines
// and blank-separated tokens kept as strings. Prints the time per rule of
// each size (equal times per rule: the cost grows linearly, beside the
// split's own growth) and the ratios to the split.

#include "firewall/modules/src/rules/OFilter.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

// The slot text as it comes from the appliance: one text of CR LF lines.
std::string RawSlot(int count)
{
    return SlotText(count).Text();
}

// The rules of the slot text raw, read as the session reads a downloaded slot.
void ReadSlot(const std::string& raw, TFilterConfig& config)
{
    TStringList text;
    text.SetTextStr(raw);
    config.DecodeSlotText(std::move(text), 9, nullptr);
}

void BM_ReadSlot(benchmark::State& state)
{
    const std::string raw = RawSlot(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TFilterConfig config;
        ReadSlot(raw, config);
        benchmark::DoNotOptimize(config.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Reading the slot again into the rules read from it before (a reload).
void BM_ReloadSlot(benchmark::State& state)
{
    const std::string raw = RawSlot(static_cast<int>(state.range(0)));
    TFilterConfig config;
    ReadSlot(raw, config);
    for (auto _ : state) {
        ReadSlot(raw, config);
        benchmark::DoNotOptimize(config.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ReadAndWriteSlot(benchmark::State& state)
{
    const std::string raw = RawSlot(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TFilterConfig config;
        ReadSlot(raw, config);
        TStringList written;
        config.SaveToStrings(written, 9, true);
        benchmark::DoNotOptimize(written.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same text cut into lines and each line into its blank-separated
// tokens, every one kept as a string.
void BM_SplitRawText(benchmark::State& state)
{
    const std::string raw = RawSlot(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::vector<std::string>> lines;
        size_t start = 0;
        while (start < raw.size()) {
            size_t end = raw.find('\n', start);
            if (end == std::string::npos)
                end = raw.size();
            std::string_view line(raw.data() + start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            auto& tokens = lines.emplace_back();
            size_t at = 0;
            while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
                const size_t stop = std::min(line.find(' ', at), line.size());
                tokens.emplace_back(line.substr(at, stop - at));
                at = stop;
            }
            start = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_ReadSlot)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReloadSlot)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndWriteSlot)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitRawText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double split = reporter.rate("BM_SplitRawText/10000");
    for (const char* count : { "1000", "10000", "100000" }) {
        const double read = reporter.rate(std::string("BM_ReadSlot/") + count);
        if (read > 0)
            std::printf("reading %s rules: %.0f ns per rule\n", count, 1e9 / read);
    }
    const double small = reporter.rate("BM_ReadSlot/1000"), large = reporter.rate("BM_ReadSlot/100000");
    // What the rules read keep grows with them: the split keeping its tokens
    // shows what that memory alone costs at size.
    const double smallSplit = reporter.rate("BM_SplitRawText/1000"), largeSplit = reporter.rate("BM_SplitRawText/100000");
    if (small > 0 && large > 0)
        std::printf("time per rule, 100,000 against 1,000 rules: %.2f (1.00 is linear; the split's own: %.2f)\n",
            small / large, largeSplit > 0 ? smallSplit / largeSplit : 0.0);
    const double smallReload = reporter.rate("BM_ReloadSlot/1000"), largeReload = reporter.rate("BM_ReloadSlot/100000");
    if (smallReload > 0 && largeReload > 0)
        std::printf("time per rule reloading, 100,000 against 1,000 rules: %.2f (1.00 is linear)\n",
            smallReload / largeReload);
    const double read = reporter.rate("BM_ReadSlot/10000"), both = reporter.rate("BM_ReadAndWriteSlot/10000");
    if (small > 0 && split > 0)
        std::printf("reading 1,000 rules / split into lines and tokens, per rule: %.2f\n", split / small);
    if (read > 0 && split > 0)
        std::printf("reading 10,000 rules / split into lines and tokens: %.2f\n", split / read);
    if (both > 0 && split > 0)
        std::printf("reading and writing 10,000 rules / split into lines and tokens: %.2f\n", split / both);
    return 0;
}
