// The vulnerability-management settings at catalogue size: decoding 50,000
// "CONFIG PVM DATA VULN" lines, the change test of two configurations with
// 50,000-entry catalogues (which leaves the catalogues out) and their whole
// comparison, and sorting the selection grid by its check column
// with 5,000 vulnerabilities chosen; each printed as a ratio to a plain copy
// of the same data.

#include "firewall/modules/PVM/src/ODataSourceVulneratilities.h"
#include "firewall/modules/PVM/src/ORvaCmd.h"

#include "bench/support/RateReporter.h"

#include "commonlib/ZelSection.h"

#include <QApplication>
#include <QSortFilterProxyModel>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// kept as a multiple of kChosen, so that the chosen entries lie evenly spaced, here every tenth.
// The labels printed in main spell both sizes out.
constexpr int kCatalogue = 50000;
constexpr int kChosen = 5000;

// Built once on the first call and then shared. It is const, so callers that need lines of their
// own take a copy.
const TSections& Answer()
{
    static const TSections answer = [] {
        TSections lines;
        // Entry 7, for example, has id=100007, family=7, severity=2, date=2026-8-01, remote=1 and
        // targetserver=0. The name is quoted because it contains blanks.
        for (int i = 0; i < kCatalogue; ++i)
            lines.Add("id=" + std::to_string(100000 + i) + " name=\"Vulnerability number " + std::to_string(i)
                      + " in a network service\" family=" + std::to_string(i % 40) + " severity="
                      + std::to_string(i % 5) + " date=2026-" + std::to_string(1 + i % 12) + "-01 remote="
                      + std::to_string(i % 2) + " targetclient=1 targetserver=" + std::to_string(i % 3 == 0));
        return lines;
    }();
    return answer;
}

// Two configurations with the same catalogue and the same edits: every
// comparison walks its lists to the end.
struct Configurations {
    TRvaConfigutation read, edited;
    Configurations()
    {
        TSections answer = Answer();
        TRvaCmd::DecodeVulnerabilities(answer, read.Vulnerabilities);
        TRvaProfile* profile = read.Profiles.Add();
        profile->Name = "servers";
        for (int i = 0; i < 20; ++i)
            profile->Add()->LineId = i + 1;
        // Must stay the last step: edited takes over what read holds at this moment, and anything
        // added to read later would make the two differ.
        edited.Assign(&read);
    }
};

// One pair serves all the benchmarks that need it, handed out as const so that none can alter what
// the next one measures.
const Configurations& Configs()
{
    static const Configurations configs;
    return configs;
}

void BM_DecodeVulnerabilities(benchmark::State& state)
{
    for (auto _ : state) {
        // The copy is inside the timed loop on purpose of comparison: BM_CopyLines makes the same
        // one, so both sides of the ratio carry it.
        TSections answer = Answer();
        TRvaVulnList list;
        TRvaCmd::DecodeVulnerabilities(answer, list);
        benchmark::DoNotOptimize(list.Count());
    }
    // Every benchmark here counts the whole catalogue as its items per iteration, which makes
    // their rates comparable.
    state.SetItemsProcessed(state.iterations() * kCatalogue);
}

void BM_CopyLines(benchmark::State& state)
{
    for (auto _ : state) {
        TSections answer = Answer();
        std::vector<std::string> copy(answer.begin(), answer.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kCatalogue);
}

// What the save and the window's question compare: the editable parts only.
void BM_ChangeTest(benchmark::State& state)
{
    const Configurations& c = Configs();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.edited.EditsDiffer(c.read));
    // Counts the catalogue although the test leaves it out, to match BM_CopyCatalogue, against
    // which it is printed.
    state.SetItemsProcessed(state.iterations() * kCatalogue);
}

// The whole comparison, catalogues included (by id maps).
void BM_CatalogueDiff(benchmark::State& state)
{
    const Configurations& c = Configs();
    for (auto _ : state)
        benchmark::DoNotOptimize(c.edited.Differs(&c.read));
    state.SetItemsProcessed(state.iterations() * kCatalogue);
}

void BM_CopyCatalogue(benchmark::State& state)
{
    const Configurations& c = Configs();
    for (auto _ : state) {
        // A new list each time, so allocating and freeing the entries belong to the cost of the
        // plain copy.
        TRvaVulnList copy;
        copy.Assign(c.edited.Vulnerabilities);
        benchmark::DoNotOptimize(copy.Count());
    }
    state.SetItemsProcessed(state.iterations() * kCatalogue);
}

void BM_SortSelection(benchmark::State& state)
{
    const Configurations& c = Configs();
    TRvaProfileVulnList chosen;
    // Chooses the ids 100000, 100010 and so on up to 149990, all of which exist in the catalogue.
    for (int i = 0; i < kChosen; ++i)
        chosen.Add()->Id = 100000 + i * (kCatalogue / kChosen);
    TVulnerabilitiesDataSource source(c.read);
    // The source receives the address of chosen, which is declared earlier and therefore outlives
    // it.
    source.SetSelection(&chosen);
    QSortFilterProxyModel rows;
    rows.setSourceModel(&source);
    for (auto _ : state) {
        // Column -1 returns the rows to the source order. Without it the proxy would find itself
        // already sorted by this column and order, and from the second round on the call would do
        // nothing.
        rows.sort(-1);
        rows.sort(TVulnerabilitiesDataSource::GridVulnerabilitiesColChecked, Qt::DescendingOrder);
        benchmark::DoNotOptimize(rows.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kCatalogue);
}

void BM_SortPlainCopy(benchmark::State& state)
{
    const Configurations& c = Configs();
    std::vector<std::pair<bool, int32_t>> plain;
    // Flags positions 0, 10, 20 and so on, the same 5,000 entries that BM_SortSelection chooses.
    for (int i = 0; i < c.read.Vulnerabilities.Count(); ++i)
        plain.emplace_back(i % (kCatalogue / kChosen) == 0, c.read.Vulnerabilities.GetItem(i)->Id);
    for (auto _ : state) {
        // Sorting a fresh copy gives each round the same unsorted input.
        std::vector<std::pair<bool, int32_t>> copy = plain;
        // Only the flag is compared: chosen entries move to the front, and the stable sort keeps
        // catalogue order within both groups.
        std::stable_sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kCatalogue);
}

// No fixed iteration count here, so the library picks one and the run names are the bare function
// names that main passes to printRatio.
BENCHMARK(BM_DecodeVulnerabilities)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueDiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPlainCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The label comes first, then the measured run, then the plain copy it is set against.
    // BM_CopyCatalogue is the yardstick for both comparisons.
    reporter.printRatio("decoding 50,000 catalogue lines", "BM_DecodeVulnerabilities", "BM_CopyLines");
    reporter.printRatio("change test with 50,000-entry catalogues", "BM_ChangeTest", "BM_CopyCatalogue");
    reporter.printRatio("whole comparison, 50,000-entry catalogues", "BM_CatalogueDiff", "BM_CopyCatalogue");
    reporter.printRatio("selection grid sorted by its checks, 5,000 chosen", "BM_SortSelection", "BM_SortPlainCopy");
    benchmark::Shutdown();
    return 0;
}
