// The differences that an intrusion-prevention upload computes before it
// sends: 5,000 alarms of which 1% changed, and two 5,000-entry address lists
// of which 1% differ; each printed as a ratio to copying the same lists.

#include "firewall/modules/src/rules/OZEL.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace OZEL;

constexpr int kEntries = 5000;
// Entries 0, 100, 200 and so on up to 4900 are changed, 50 of the 5,000 in each pair of lists.
constexpr int kChangedEvery = 100; // 1%

// A list and its edited copy. The copy is made once the reference is complete and edited only
// afterwards, so the two have the same length and order and differ in nothing but the Action set
// below.
struct Alarms {
    TAlarmList reference, edited;
    Alarms()
    {
        for (int i = 0; i < kEntries; ++i) {
            TAlarmProperty* alarm = reference.Add();
            // Each alarm has its own number, from 1000 to 5999, while classifications, categories
            // and levels repeat.
            alarm->ID = 1000 + i;
            alarm->Classification = i % 12;
            alarm->Category = "Category " + std::to_string(i % 12);
            alarm->Msg = "Alarm message number " + std::to_string(i);
            alarm->Level = uint8_t(i % 3);
        }
        AssignAlarmList(edited, reference);
        for (int i = 0; i < kEntries; i += kChangedEvery)
            edited.GetItem(i)->Action = 1;
    }
};

// The same pairing for address lists: every second entry has an empty second name, and the edit
// gives entry 100 the first name Other_100 in place of Host_100.
struct Addresses {
    TAddressList reference, edited;
    Addresses()
    {
        for (int i = 0; i < kEntries; ++i) {
            TAddressListProperty* entry = reference.Add();
            entry->Name1 = "Host_" + std::to_string(i);
            entry->Name2 = i % 2 ? "Network_" + std::to_string(i) : std::string();
        }
        AssignAddressList(edited, reference);
        for (int i = 0; i < kEntries; i += kChangedEvery)
            edited.GetItem(i)->Name1 = "Other_" + std::to_string(i);
    }
};

// Built at the first call and const from then on, so the diff and the copy benchmark read the same
// unchanged lists.
const Alarms& AlarmLists()
{
    static const Alarms lists;
    return lists;
}

const Addresses& AddressLists()
{
    static const Addresses lists;
    return lists;
}

// The lists are fetched before the loop, so building them is not timed. The edited list goes first
// and the reference second, as in BM_AddressDiff.
void BM_AlarmDiff(benchmark::State& state)
{
    const Alarms& lists = AlarmLists();
    for (auto _ : state)
        benchmark::DoNotOptimize(ChangedAlarms(lists.edited, lists.reference));
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The baseline for the alarm difference: a full copy of the edited list into a new one, whose
// destruction is timed as well.
void BM_AlarmCopy(benchmark::State& state)
{
    const Alarms& lists = AlarmLists();
    for (auto _ : state) {
        TAlarmList copy;
        AssignAlarmList(copy, lists.edited);
        benchmark::DoNotOptimize(copy.Count());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_AddressDiff(benchmark::State& state)
{
    const Addresses& lists = AddressLists();
    for (auto _ : state)
        benchmark::DoNotOptimize(AddressListChanges(lists.edited, lists.reference));
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// Does for the address lists what BM_AlarmCopy does for the alarms, so each difference is measured
// against a copy of its own kind of entry.
void BM_AddressCopy(benchmark::State& state)
{
    const Addresses& lists = AddressLists();
    for (auto _ : state) {
        TAddressList copy;
        AssignAddressList(copy, lists.edited);
        benchmark::DoNotOptimize(copy.Count());
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

// The names serve as keys for the lookups in main() and have to stay equal to the strings there.
BENCHMARK(BM_AlarmDiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlarmCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddressDiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddressCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Gives milliseconds from the kept seconds, and 0 for a benchmark that did not run.
    const auto ms = [&](const char* name) { return reporter.seconds[name] * 1000; };
    std::printf("alarms: %d, %d changed: the difference takes %.2f ms, %.1f times a copy (%.2f ms)\n", kEntries,
                kEntries / kChangedEvery, ms("BM_AlarmDiff"), ms("BM_AlarmDiff") / ms("BM_AlarmCopy"),
                ms("BM_AlarmCopy"));
    std::printf("address lists: %d entries, %d differ: the difference takes %.2f ms, %.1f times a copy (%.2f ms)\n",
                kEntries, kEntries / kChangedEvery, ms("BM_AddressDiff"), ms("BM_AddressDiff") / ms("BM_AddressCopy"),
                ms("BM_AddressCopy"));
    benchmark::Shutdown();
    return 0;
}
