// The series of 50,000 "monitor" lines (parsed, then the points a chart
// keeps) against splitting the same lines at blanks. Prints the times and
// the ratio at the end.

#include "bench/support/RateReporter.h"
#include "bench/support/SplitAtBlanks.h"
#include "logdesk/data/MonitorSerieList.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

// Times the parsing of generated monitor lines together with the choice of the points to keep, and
// a plain split of the same lines as the yardstick. Lines builds the text once and hands both
// benchmarks the same vector, so the ratio compares equal input. main runs both and prints one
// time over the other.
constexpr int kLines = 50000;

const std::vector<std::string>& Lines()
{
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> made;
        made.reserve(kLines);
        for (int line = 0; line < kLines; ++line) {
            const int minute = line % 1440;
            made.push_back("id=firewall time=\"2026-12-" + std::to_string(10 + line / 1440) + " "
                           + std::to_string(10 + minute / 60 % 14) + ":" + std::to_string(10 + minute % 50)
                           + ":00\" fw=\"fw-paris\" tz=+0100 security=" + std::to_string(line % 40) + " system="
                           + std::to_string(20 + line % 30) + " CPU=\"12,1," + std::to_string(line % 9)
                           + "\" Pvm=\"1,2,3,4,5,6,7,8,9,10,11\" Ethernet0=\"out," + std::to_string(line * 17 % 90000)
                           + ",95000,40000,52000\" Ethernet1=\"in,8000,9000,7000,7500\" Ethernet2=\"dmz,100,200,"
                           + std::to_string(line % 300) + ",400\" Qid0=\"web,5000,6000,4000,4500\" Qid1=\"mail,10,20,30,40\"");
        }
        return made;
    }();
    return lines;
}

void BM_ParseAndThin(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh list in each iteration, so that points do not pile up from one parse to the
        // next.
        TMonitorSerieList list;
        ParseMonitorLines(Lines(), nullptr, list);
        const std::vector<int> kept = list.KeptPoints(list.PointCount());
        benchmark::DoNotOptimize(kept.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_SplitAtBlanks(benchmark::State& state)
{
    SplitLinesAtBlanks(state, Lines());
}

BENCHMARK(BM_ParseAndThin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitAtBlanks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The two names must be those of the functions registered above, since the reporter knows the
    // times by them.
    reporter.printRatio("charts of " + std::to_string(kLines) + " monitor lines (/ split at blanks)", "BM_ParseAndThin",
                        "BM_SplitAtBlanks");
    return 0;
}
