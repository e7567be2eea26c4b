// The check window's answer: 1,000 findings (100 object groups, 900
// configuration places of every module word) parsed and shown in the
// window's tree, next to a plain line split of the same answer. Prints the
// time of each and their ratio.

#include "firewall/modules/Check/src/CheckEditors.h"
#include "firewall/modules/Check/src/CheckLine.h"
#include "firewall/modules/Check/src/FCheck.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "bench/support/RateReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

// The bench stands in for the library: the modules it would bind get the program's objects.
const TModuleHost& CheckEditorHost()
{
    static const TModuleHost host = ProgramModuleHost(nullptr);
    return host;
}

namespace {

constexpr int kGroups = 100;
constexpr int kPlaces = 900;
constexpr int kFindings = kGroups + kPlaces;

const char* const kPlaceLines[] = {
    "module=VPNTunnel slot=%d",
    "module=GlobalFilter slot=%d",
    "module=Filter slot=%d",
    "module=Nat slot=%d",
    "module=LogComm section=Mail",
    "module=LogComm section=Systlog",
    "module=SSLVPN",
    "module=Authentication",
    "module=NTP",
    "module=DHCP",
    "module=NoSuchModule",
};

std::string Answer()
{
    std::string answer = "[Group]\n";
    for (int g = 0; g < kGroups; ++g)
        answer += "Group=\"remote sites " + std::to_string(g) + "\"\n";
    answer += "[Configuration]\n";
    char line[64];
    for (int p = 0; p < kPlaces; ++p) {
        std::snprintf(line, sizeof line, kPlaceLines[p % std::size(kPlaceLines)], p % 10 + 1);
        answer += line;
        answer += '\n';
    }
    return answer;
}

void BM_ShowAnswer(benchmark::State& state)
{
    const std::string answer = Answer();
    Tforcheck form;
    for (auto _ : state) {
        const int shown = form.ShowAnswer(answer);
        if (shown != kFindings) {
            state.SkipWithError("not every finding was shown");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFindings);
}
BENCHMARK(BM_ShowAnswer)->Unit(benchmark::kMillisecond);

void BM_SplitLines(benchmark::State& state)
{
    const std::string answer = Answer();
    for (auto _ : state) {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = answer.find('\n', start)) != std::string::npos; start = end + 1)
            lines.emplace_back(answer, start, end - start);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetItemsProcessed(state.iterations() * kFindings);
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv); // the window's tree needs it
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double shown = reporter.time("BM_ShowAnswer");
    const double split = reporter.time("BM_SplitLines");
    if (shown > 0 && split > 0)
        std::printf("%d findings parsed and shown: %.2f ms, %.3f ms splitting the answer into lines, ratio %.0f\n",
            kFindings, shown * 1000, split * 1000, shown / split);
    benchmark::Shutdown();
    return 0;
}
