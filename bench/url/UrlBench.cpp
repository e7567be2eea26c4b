// The URL filtering work that grows with the appliance's configuration, on an
// emulated appliance: (a) the checks of 1,000 URL rules over 5,000 address
// objects, as they run after every edit; (b) 50 URL groups of 5,000 patterns
// each: their text decoded, merged into the group list, filled into the group
// editor's grid, and the editor's change test at Cancel. Each is printed with
// its ratio to a plain line split of the same text.

#include "firewall/modules/Url/src/FUrlGroups.h"
#include "firewall/modules/Url/src/OUrlCmd.h"
#include "firewall/modules/Url/src/UrlChecks.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OUrl.h"

#include "bench/support/EmulatedSession.h"
#include "bench/support/RateReporter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kRules = 1000;
// The four counts add up to the 5,000 address objects. The rules built in Start() take their
// object numbers modulo these counts, so a generated n, h, r or g name stays within what
// ObjectsArea() defines.
constexpr int kHosts = 2500, kNetworks = 1500, kRanges = 500, kHostGroups = 500;
constexpr int kGroups = 50, kPatterns = 5000;

// Gives the first three octets of an address; the caller appends the last. For n = 300 the result
// is 10.1.44: 300 / 65536 is 0, 300 / 256 is 1 and the remainder is 44.
std::string Octets(int n)
{
    return std::to_string(10 + n / 65536 % 200) + "." + std::to_string(n / 256 % 256) + "." + std::to_string(n % 256);
}

std::string ObjectsArea()
{
    std::string text;
    for (int i = 0; i < kHosts; ++i)
        text += "[host h" + std::to_string(i) + "]\nip=" + Octets(i) + ".1\n";
    for (int i = 0; i < kNetworks; ++i)
        text += "[network n" + std::to_string(i) + "]\nip=" + Octets(i) + ".0\nmask=24\n";
    for (int i = 0; i < kRanges; ++i)
        text += "[range r" + std::to_string(i) + "]\nbegin=" + Octets(i) + ".10\nend=" + Octets(i) + ".20\n";
    // Group i holds hosts i and i + 1. The highest member, h500, exists because there are 2,500
    // hosts.
    for (int i = 0; i < kHostGroups; ++i)
        text += "[group g" + std::to_string(i) + "]\nmember=h" + std::to_string(i) + "\nmember=h"
            + std::to_string(i + 1) + "\n";
    return text;
}

std::string GroupsArea()
{
    std::string text;
    for (int g = 0; g < kGroups; ++g) {
        text += "[group u" + std::to_string(g) + "]\nmodify=1\ncomment=group " + std::to_string(g) + "\n";
        for (int p = 0; p < kPatterns; ++p)
            text += "url=*.site" + std::to_string(p) + ".example" + std::to_string(g) + ".com/*\n";
    }
    return text;
}

// The lines of a text, as the plain pass cuts it.
size_t SplitLines(const std::string& text)
{
    size_t lines = 0;
    for (size_t from = 0; from < text.size();) {
        // After the last newline find() gives npos, which min() turns into the end of the text, so
        // a final line without a newline still counts.
        const size_t end = std::min(text.find('\n', from), text.size());
        // The comparison adds 1 for a line with text and 0 for an empty one.
        lines += end > from;
        from = end + 1;
    }
    return lines;
}

// The inputs that the benchmarks share. Members are destroyed before the EmulatedSession base, so
// the editor goes before the session whose pointer it was given.
struct Appliance : EmulatedSession {
    TUrlConfig rules;
    TUrlGroupConfig groups;
    TStringList groupText;
    std::string slotText;
    std::unique_ptr<TdlgUrlGroupsEdit> editor;

    // The session has to run before the objects and groups can be read through it. The first step
    // that fails ends the setup with false.
    bool Start()
    {
        if (!EmulatedSession::Start({ { "objects.txt", ObjectsArea() }, { "urlgroups.txt", GroupsArea() } }, {}, 9))
            return false;
        if (!session->GetObjectList().LoadRuleObjects("bench"))
            return false;
        if (!OUrlCmd::TUrlCmd(session.get()).DownloadGroups(groups))
            return false;
        // Encoded from the groups just downloaded, so the decode and the split it is compared with
        // work on the same text.
        groupText = EncodeUrlGroups(groups);
        // Every kind of source, a tenth of them unknown, and rules that earlier ones cover.
        TStringList lines;
        for (int i = 0; i < kRules; ++i) {
            const std::string group = "u" + std::to_string(i % kGroups);
            std::string source;
            // Five kinds of source in turn, 200 rules each; rule 1 becomes "h7,u1=Pass". Ranges
            // and groups wrap at 500, so rule 502 repeats the line of rule 2, "r2,u2=BlockQuick".
            switch (i % 5) {
            case 0: source = "n" + std::to_string(i % kNetworks); break;
            case 1: source = "h" + std::to_string((i * 7) % kHosts); break;
            case 2: source = "r" + std::to_string(i % kRanges); break;
            case 3: source = "g" + std::to_string(i % kHostGroups); break;
            // Rule 4 names missing4, which no area defines, while rule 9 gets the plain address
            // 10.0.9.9.
            default: source = i % 10 == 4 ? "missing" + std::to_string(i) : Octets(i) + ".9"; break;
            }
            lines.Add(source + "," + group + "=" + (i % 2 ? "Pass" : "BlockQuick"));
        }
        std::string error;
        std::unique_ptr<TUrlConfig> read = TUrlConfig::RulesFromLines(lines, error);
        if (!read)
            return false;
        rules.CopyFrom(*read);
        TStringList written;
        // The rules written back as text are what the baseline of the rule check splits.
        rules.SaveToStrings(written, 9, false);
        slotText = written.Text();
        editor = std::make_unique<TdlgUrlGroupsEdit>(session.get());
        return true;
    }
};

// Kept at namespace scope so that main() can destroy it early. Left to static destruction, it
// would outlive the QApplication, which is local to main().
std::unique_ptr<Appliance> shared;

Appliance& Shared()
{
    return StartedOnce(shared, "url_bench");
}

// Shared() is called ahead of the loop, which keeps the setup out of the measured time. Items are
// rules, so the reported rate is rules per second.
void BM_CheckRules(benchmark::State& state)
{
    Appliance& a = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckUrlRules(a.rules, a.session->GetObjectList(), a.groups));
    state.SetItemsProcessed(state.iterations() * kRules);
}

void BM_SplitSlotText(benchmark::State& state)
{
    Appliance& a = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitLines(a.slotText));
}

void BM_DecodeGroups(benchmark::State& state)
{
    Appliance& a = Shared();
    for (auto _ : state) {
        // A new config for each iteration keeps decoded groups from piling up; its destruction is
        // part of the measured time.
        TUrlGroupConfig decoded;
        DecodeUrlGroups(a.groupText, decoded, true);
        benchmark::DoNotOptimize(decoded.Count());
    }
}

void BM_MergeGroups(benchmark::State& state)
{
    Appliance& a = Shared();
    for (auto _ : state) {
        // The target is rebuilt with the bare group names each time, because a list that has
        // already been merged would not be the same starting point.
        TUrlGroupConfig listed;
        for (int i = 0; i < a.groups.Count(); ++i)
            listed.Add(std::make_unique<TUrlGroup>(a.groups.GetGroup(i)->Name));
        listed.Merge(a.groups);
        benchmark::DoNotOptimize(listed.Count());
    }
}

void BM_DownloadAndFillGrid(benchmark::State& state)
{
    Appliance& a = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(a.editor->Load());
}

void BM_ChangeTestAtCancel(benchmark::State& state)
{
    Appliance& a = Shared();
    // The test needs loaded groups. An error set ahead of the loop keeps the loop body from
    // running.
    if (!a.editor->Load())
        state.SkipWithError("groups not read");
    for (auto _ : state) {
        bool modified = true;
        a.editor->IsModified(modified);
        benchmark::DoNotOptimize(modified);
    }
}

void BM_SplitGroupText(benchmark::State& state)
{
    Appliance& a = Shared();
    // Joined once before the loop, so that only the split is timed.
    const std::string text = a.groupText.Text();
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitLines(text));
}

// The function names are the keys under which the reporter keeps the times. Renaming one, or
// giving it arguments, means changing the strings in main() too, or its ratio is no longer
// printed.
BENCHMARK(BM_CheckRules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitSlotText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeGroups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadAndFillGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeTestAtCancel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitGroupText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the QApplication is made, which picks its platform then; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The editor must go while the QApplication still exists. The ratios below need only the
    // reporter.
    shared.reset();
    reporter.printRatio("checks of 1000 rules over 5000 objects, per edit", "BM_CheckRules", "BM_SplitSlotText");
    reporter.printRatio("decode of 50 x 5000 patterns", "BM_DecodeGroups", "BM_SplitGroupText");
    reporter.printRatio("merge into the group list", "BM_MergeGroups", "BM_SplitGroupText");
    reporter.printRatio("download and grid fill", "BM_DownloadAndFillGrid", "BM_SplitGroupText");
    reporter.printRatio("change test at Cancel", "BM_ChangeTestAtCancel", "BM_SplitGroupText");
    return 0;
}
