// The useless-rule analysis: passes over 500, 2,000 and 5,000 rules whose
// sources are host groups of 100 to 1,000 members and whose destination ports
// are service groups of 200 services, next to the same pair loop with only
// the cheap field tests and the loop comparing every pair in full; a
// generated realistic rule base of 10,000 rules, the pass next to the loop
// over every pair; and the range operations (merge, invert, inclusion) at 100
// and 10,000 ranges. Prints the pass time, the time per pair of the full pair
// loop as a ratio to the field tests, the pass as a ratio to the full pair
// loop, the 2,000 -> 5,000 time ratio beside the pair count ratio, and the
// cost per range of each operation.

#include "firewall/modules/filter/src/FilterAnalysis.h"
#include "firewall/modules/filter/src/tests/GeneratedRuleBase.h"

#include "bench/support/RateReporter.h"

#include "commonlib/TransConsts.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Builds rule bases and address lists in memory, runs them through the analysis and the range
// operations, and turns the collected times into printed comparisons. Snapshot makes regular rules
// from shared groups; BM_Pass, BM_FieldTestsOnly and BM_AllPairs take it at the same rule counts,
// so their times can be divided by one another. Spread feeds the three range benchmarks. main
// looks results up by benchmark name and argument, so a renamed benchmark or a changed Arg must be
// changed there too.
constexpr int kGroups = 20;
constexpr int kServiceGroups = 5;

// A host group's members: separate addresses, so that nothing merges.
rangealgebra::TRanges GroupRanges(int group, int members)
{
    TIPRangeList list;
    list.SuspendMerging();
    for (int m = 0; m < members; ++m)
        list.AddAddress("10." + std::to_string(group) + "." + std::to_string(m / 100) + "." + std::to_string(2 * (m % 100)));
    list.ResumeMerging();
    return list.Values();
}

rangealgebra::TRanges ServiceRanges(int group)
{
    TPortRangeList list;
    list.SuspendMerging();
    // Odd ports only, so no two touch: group 4 runs from 4001 to 4399 in 200 separate ports. The
    // groups start 1000 apart and do not overlap.
    for (int s = 0; s < 200; ++s)
        list.AddPort(1000 * group + 2 * s + 1);
    list.ResumeMerging();
    return list.Values();
}

std::unique_ptr<TAnalysisSnapshot> Snapshot(int rules)
{
    auto snapshot = std::make_unique<TAnalysisSnapshot>();
    std::vector<rangealgebra::TRanges> groups, services;
    std::vector<const TAnalysisObject*> groupObjects, serviceObjects;
    for (int g = 0; g < kGroups; ++g) {
        auto object = std::make_unique<TAnalysisObject>();
        object->Name = "hosts" + std::to_string(g);
        object->Kind = fwoGROUP;
        groups.push_back(GroupRanges(g, 100 + (g % 10) * 100));
        // The plain pointer is taken before the snapshot becomes the owner. Moving the unique_ptr
        // leaves the object where it is, so the rules can point to it as long as the snapshot
        // keeps it.
        groupObjects.push_back(object.get());
        snapshot->Objects.emplace("A:" + object->Name, std::move(object));
    }
    for (int g = 0; g < kServiceGroups; ++g) {
        auto object = std::make_unique<TAnalysisObject>();
        object->Name = "services" + std::to_string(g);
        object->Kind = fwoSERVICEGROUP;
        services.push_back(ServiceRanges(g));
        serviceObjects.push_back(object.get());
        snapshot->Objects.emplace("S:" + object->Name, std::move(object));
    }
    for (int i = 0; i < rules; ++i) {
        auto rule = std::make_unique<TAnalysisRule>();
        rule->Enabled = true;
        rule->Number = i + 1;
        rule->Action = TFilterAction::Pass;
        rule->Interface = "auto";
        rule->Protocol = "all";
        // 5 divides 20, so rules with the same host group also share the service group: rules at
        // index 3 and 23 both have hosts3 and services3. For such a pair only the destination
        // tells the rules apart.
        rule->Source.Object = groupObjects[size_t(i % kGroups)];
        rule->Source.Ranges = groups[size_t(i % kGroups)];
        rule->SourcePort.Any = true;
        // Each rule has a destination of its own: few rules cover one another.
        rule->Destination.Ranges = rangealgebra::TRanges { { 0xC0A80000u + uint64_t(i), 0xC0A80000u + uint64_t(i) } };
        rule->DestinationPort.Object = serviceObjects[size_t(i % kServiceGroups)];
        rule->DestinationPort.Tcp = services[size_t(i % kServiceGroups)];
        snapshot->Rules.push_back(std::move(rule));
    }
    return snapshot;
}

// Each rule is paired with the ones after it: 5,000 rules give 12,497,500 pairs. The cast comes
// before the product, which would overflow a 32-bit int above about 46,000 rules.
int64_t Pairs(int rules)
{
    return int64_t(rules) * (rules - 1) / 2;
}

void BM_Pass(benchmark::State& state)
{
    const auto snapshot = Snapshot(int(state.range(0)));
    TDiagnosticMessageList messages;
    for (auto _ : state)
        FindHiddenRules(*snapshot, messages, 500, [] { return false; }, [](int64_t, int64_t) {});
    state.SetItemsProcessed(state.iterations() * Pairs(int(state.range(0))));
}

// The same pair loop with the field tests only.
void BM_FieldTestsOnly(benchmark::State& state)
{
    const auto snapshot = Snapshot(int(state.range(0)));
    const auto& rules = snapshot->Rules;
    for (auto _ : state) {
        int covered = 0;
        for (size_t i = 0; i + 1 < rules.size(); ++i)
            for (size_t j = i + 1; j < rules.size(); ++j)
                covered += FieldsAllowCover(*rules[j], *rules[i]) ? 1 : 0;
        benchmark::DoNotOptimize(covered);
    }
    state.SetItemsProcessed(state.iterations() * Pairs(int(state.range(0))));
}

// The loop over every pair, each compared in full, as a pass without the index.
int AllPairs(const TAnalysisSnapshot& snapshot)
{
    const auto& rules = snapshot.Rules;
    // A rule counts once however many earlier rules cover it: if rules 0 and 1 both cover rule 2,
    // the pair (0, 2) marks it and (1, 2) is skipped. A marked rule is still tried as the covering
    // side for later ones.
    std::vector<char> marked(rules.size(), 0);
    int hidden = 0;
    for (size_t i = 0; i + 1 < rules.size(); ++i) {
        if (!rules[i]->Enabled || rules[i]->Separator)
            continue;
        for (size_t j = i + 1; j < rules.size(); ++j)
            if (!marked[j] && rules[j]->Enabled && !rules[j]->Separator && IsCoveredBy(*rules[j], *rules[i])) {
                marked[j] = 1;
                ++hidden;
            }
    }
    return hidden;
}

void BM_AllPairs(benchmark::State& state)
{
    const auto snapshot = Snapshot(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AllPairs(*snapshot));
    state.SetItemsProcessed(state.iterations() * Pairs(int(state.range(0))));
}

constexpr int kGeneratedRules = 10000;

void BM_GeneratedPass(benchmark::State& state)
{
    const auto snapshot = generatedrules::GenerateRuleBase(kGeneratedRules, 7);
    TDiagnosticMessageList messages;
    for (auto _ : state)
        FindHiddenRules(*snapshot, messages, 500, [] { return false; }, [](int64_t, int64_t) {});
    state.counters["hidden"] = double(messages.size());
}

void BM_GeneratedAllPairs(benchmark::State& state)
{
    const auto snapshot = generatedrules::GenerateRuleBase(kGeneratedRules, 7);
    int hidden = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(hidden = AllPairs(*snapshot));
    state.counters["hidden"] = hidden;
}

TIPRangeList Spread(int count, int offset)
{
    TIPRangeList list;
    list.SuspendMerging();
    for (int i = count - 1; i >= 0; --i)
        list.AddRange(FormatIPv4(uint32_t(4 * i + offset)), FormatIPv4(uint32_t(4 * i + offset + 1)));
    return list;
}

void BM_Merge(benchmark::State& state)
{
    for (auto _ : state) {
        // A merged list would leave the next Merge little to do, so a fresh one is built in each
        // iteration, and its building is part of the time.
        TIPRangeList list = Spread(int(state.range(0)), 0);
        list.Merge();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Invert(benchmark::State& state)
{
    TIPRangeList list = Spread(int(state.range(0)), 0);
    list.Merge();
    for (auto _ : state)
        list.Invert();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Inclusion(benchmark::State& state)
{
    // Both lists hold the same ranges, so no missing range can settle the answer early.
    TIPRangeList outer = Spread(int(state.range(0)), 0), inner = Spread(int(state.range(0)), 0);
    outer.Merge();
    inner.Merge();
    for (auto _ : state)
        benchmark::DoNotOptimize(inner.IsIncludedIn(outer));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Pass)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldTestsOnly)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPairs)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedAllPairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Merge)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Invert)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Inclusion)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TranslateCommonConsts();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* rules : { "500", "2000", "5000" }) {
        const double pass = reporter.time(std::string("BM_Pass/") + rules);
        const double base = reporter.time(std::string("BM_FieldTestsOnly/") + rules);
        if (pass <= 0)
            continue;
        const double all = reporter.time(std::string("BM_AllPairs/") + rules);
        std::printf("%s rules: pass %.1f ms; every pair compared %.1f ns per pair, %.2f x the field tests alone; "
                    "pass %.3f x every pair\n",
            rules, pass * 1e3, all * 1e9 / double(Pairs(std::stoi(rules))), base > 0 ? all / base : 0.0,
            all > 0 ? pass / all : 0.0);
    }
    const double generated = reporter.time("BM_GeneratedPass"), generatedAll = reporter.time("BM_GeneratedAllPairs");
    if (generated > 0 && generatedAll > 0)
        std::printf("generated base of 10,000 rules: pass %.1f ms, every pair %.1f ms, pass %.3f x every pair\n",
            generated * 1e3, generatedAll * 1e3, generated / generatedAll);
    // The pairs grow by 6.25 (12,497,500 / 1,999,000) while the rules grow by 2.5. A time ratio
    // under 6.25 shows a pass that grows more slowly than the number of pairs.
    const double small = reporter.time("BM_Pass/2000"), large = reporter.time("BM_Pass/5000");
    if (small > 0 && large > 0)
        std::printf("2,000 -> 5,000 rules: time x %.2f, pairs x %.2f\n", large / small,
            double(Pairs(5000)) / double(Pairs(2000)));
    for (const char* operation : { "BM_Merge", "BM_Invert", "BM_Inclusion" }) {
        const double few = reporter.time(std::string(operation) + "/100"), many = reporter.time(std::string(operation) + "/10000");
        // operation + 3 drops the leading BM_. An operation whose cost grows in step with the
        // ranges gives x 1.00: 10 microseconds at 100 and 1 ms at 10,000 are both 100 ns per
        // range.
        if (few > 0 && many > 0)
            std::printf("%s: %.1f ns per range at 100, %.1f ns per range at 10,000 (x %.2f)\n", operation + 3,
                few * 1e9 / 100, many * 1e9 / 10000, (many / 10000) / (few / 100));
    }
    return 0;
}
