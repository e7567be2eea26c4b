// Sending the edited SMTP filter rules of one profile (50, 200 and 500
// rules; the first deleted, the last moved to the top, one rule edited) to
// an emulated appliance that answers each filter command after 5 ms:
// prints the lines sent, the time, and the ratio of the lines to the
// smallest edit script (removals and additions outside a longest common
// subsequence of the two lists).

#include "firewall/modules/Proxy/src/OProxyCmd.h"

#include "bench/support/EmulatedSession.h"
#include "bench/support/RateReporter.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDelayMs = 5;

// Profile 00 carries the rules; 01 to 03 exist with empty names.
std::string ProxyArea(int rules)
{
    std::string text = "[proxy smtp]\nstate=on\n[profile smtp 00]\nname=Mail\n";
    // Rules 0, 3, 6 and so on block and the others pass. The number in the sender makes each rule
    // unique, so a rule of one list can match at most one rule of the other.
    for (int i = 0; i < rules; ++i)
        text += "rule=status=on action=" + std::string(i % 3 ? "pass" : "block") + " from=user" + std::to_string(i)
            + "@example.net to=*@*\n";
    for (const char* id : { "01", "02", "03" })
        text += std::string("[profile smtp ") + id + "]\nname=\n";
    return text;
}

// Removals and additions of the smallest edit script from a to b.
int SmallestScript(const TSmtpRuleList& a, const TSmtpRuleList& b)
{
    // Cell (i, j) holds the length of the longest common subsequence of a from i on and b from j
    // on. The extra last row and column stay 0 as the empty case, and the loops run backwards
    // because a cell reads its neighbours at i + 1 and j + 1.
    std::vector<std::vector<int>> lcs(size_t(a.Count()) + 1, std::vector<int>(size_t(b.Count()) + 1, 0));
    for (int i = a.Count() - 1; i >= 0; --i)
        for (int j = b.Count() - 1; j >= 0; --j)
            lcs[size_t(i)][size_t(j)] = a.Rule(i)->SameAs(*b.Rule(j))
                ? lcs[size_t(i) + 1][size_t(j) + 1] + 1
                : std::max(lcs[size_t(i) + 1][size_t(j)], lcs[size_t(i)][size_t(j) + 1]);
    // Rules outside the common part are removed from a or added from b. Deleting one of 50 gives
    // 50 + 49 - 2 * 49 = 1; moving or editing one gives 50 + 50 - 2 * 49 = 2.
    return a.Count() + b.Count() - 2 * lcs[0][0];
}

using TEdit = std::function<void(TSmtpRuleList&)>;

// Downloads the rules, applies edit to them and times only the upload. Each iteration starts its
// own appliance, since an upload changes the rules it holds.
void SendEditedRules(benchmark::State& state, const TEdit& edit)
{
    const int rules = int(state.range(0));
    double lines = 0, smallest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmulatedSession a;
        // The order of these locals matters: they are destroyed in reverse, so the command goes
        // before the session it was given, and the list before the profiles it was built from.
        TProfileList profiles;
        std::unique_ptr<TProxySMTPPropertyList> list;
        std::unique_ptr<TZELProxyCmd> command;
        bool ready = a.Start({ { "proxy.txt", ProxyArea(rules) } },
            { { "CONFIG PROXY SMTP FILTER *", appliance::FaultKind::Delay, kDelayMs } }, 7);
        if (ready) {
            command = std::make_unique<TZELProxyCmd>(a.session.get());
            // The profiles come first because the property list is built from them; only then can
            // the rules of its first entry be downloaded.
            ready = command->LoadSmtpProfiles(profiles);
            list = std::make_unique<TProxySMTPPropertyList>(profiles);
            ready = ready && command->DownloadSmtpProfile(*list->Items(0));
        }
        // ready is tested first because list is still null when the start failed. The count check
        // keeps a partly read list from being measured.
        if (!ready || list->Items(0)->Rules.Count() != rules) {
            state.SkipWithError("no emulated appliance with the rules");
            return;
        }
        TProxySMTPProperty& property = *list->Items(0);
        edit(property.Rules);
        // Compares the reference rules with the edited ones while the clock is stopped: with 500
        // rules the table takes about 250,000 comparisons.
        smallest = SmallestScript(property.RefProperty->Rules, property.Rules);
        const size_t before = a.emulator->commands().size();
        state.ResumeTiming();
        if (!command->UploadSMTPConfig(*list)) {
            state.SkipWithError("the send failed");
            return;
        }
        state.PauseTiming();
        lines = 0;
        const auto& received = a.emulator->commands();
        for (size_t i = before; i < received.size(); ++i)
            lines += received[i].line.rfind("CONFIG PROXY SMTP FILTER", 0) == 0 ? 1 : 0;
        // Destroyed while the clock is stopped, so that its teardown stays out of the time.
        command.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    state.counters["smallest"] = smallest;
}

void BM_DeleteFirst(benchmark::State& state)
{
    SendEditedRules(state, [](TSmtpRuleList& r) { r.Extract(0); });
}

void BM_MoveLastToTop(benchmark::State& state)
{
    // The argument is evaluated before Insert runs, so the index refers to the full list: of 50
    // rules, number 49 is taken out and becomes number 0.
    SendEditedRules(state, [](TSmtpRuleList& r) { r.Insert(0, r.Extract(r.Count() - 1)); });
}

void BM_EditOne(benchmark::State& state)
{
    // Changes the recipient of the middle rule, number 25 of 50, and leaves the count and the
    // order as they were.
    SendEditedRules(state, [](TSmtpRuleList& r) { r.Rule(r.Count() / 2)->To = "boss@example.net"; });
}

// Arg supplies state.range(0) and also enters the run's name, so main's list of sizes must match
// these.
BENCHMARK(BM_DeleteFirst)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_MoveLastToTop)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_EditOne)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("%-18s %6s %8s %10s %9s %7s\n", "edit", "rules", "lines", "time (ms)", "smallest", "ratio");
    for (const char* edit : { "BM_DeleteFirst", "BM_MoveLastToTop", "BM_EditOne" })
        for (int rules : { 50, 200, 500 }) {
            const std::string name = std::string(edit) + "/" + std::to_string(rules) + "/iterations:1/real_time";
            const double lines = reporter.counter(name, "lines"), smallest = reporter.counter(name, "smallest");
            // edit + 3 skips the "BM_" prefix in the printed name.
            std::printf("%-18s %6d %8.0f %10.0f %9.0f %7.1f\n", edit + 3, rules, lines, reporter.time(name) * 1e3,
                smallest, smallest > 0 ? lines / smallest : 0.0);
        }
    return 0;
}
