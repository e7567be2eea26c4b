// The statistics of 100,000 fetched filter-statistics lines (one row per
// counter, and the totals) against splitting the same lines at blanks.
// Prints the times and the ratio at the end.

#include "bench/support/RateReporter.h"
#include "bench/support/SplitAtBlanks.h"
#include "logdesk/data/LogStatistics.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kLines = 100000;

const std::vector<std::string>& Lines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> made;
        made.reserve(kLines);
        for (int line = 0; line < kLines; ++line)
            made.push_back("id=firewall time=\"2026-12-01 10:" + std::to_string(10 + line % 50)
                           + ":00\" fw=\"fw-paris\" tz=+0100 startime=\"2026-12-01 10:00:00\" Rule=" + std::to_string(line % 40)
                           + " SavedEvaluation=" + std::to_string(line * 3) + " HostMem=" + std::to_string(line % 100)
                           + " ConnMem=12 Logged=" + std::to_string(line) + " Accepted=42 Blocked=7 Byte="
                           + std::to_string(int64_t(line) * 4096) + " TCPPacket=900 TCPConn=12 UDPPacket=30");
        return made;
    }();
    return lines;
}

void BM_BuildStatistics(benchmark::State& state)
{
    for (auto _ : state) {
        // Table and error text are new in each iteration, so no pass adds to the rows of the one
        // before.
        TStatisticsTable table;
        std::string error;
        if (!BuildStatistics(tlFilterStat, Lines(), table, {}, error))
            state.SkipWithError(error.c_str());
        // Keeps the compiler from dropping the result as unused.
        benchmark::DoNotOptimize(table.Rows.data());
    }
    // Counts lines, not tables, so the rate is in lines per second.
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_SplitAtBlanks(benchmark::State& state)
{
    // The loop over state is left to the helper, which gets the same lines as the statistics.
    SplitLinesAtBlanks(state, Lines());
}

BENCHMARK(BM_BuildStatistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAtBlanks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Reads what the reporter gathered during the run, so it has to follow it; the names are those
    // of the registered functions.
    reporter.printRatio("statistics of " + std::to_string(kLines) + " lines (/ split at blanks)", "BM_BuildStatistics",
                        "BM_SplitAtBlanks");
    return 0;
}
