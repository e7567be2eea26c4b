// Filling the rows of the objects database window with 20,000 hosts and
// 2,000 groups and sorting them by name, next to sorting the same names with
// the natural comparison alone; and filtering the 20,000 hosts by name,
// address and comment, next to filling the window with them unfiltered.
// Prints the times and the ratios.

#include "firewall/modules/ObjectsDB/src/ObjectFilterPatterns.h"
#include "firewall/modules/ObjectsDB/src/ObjectTree.h"
#include "firewall/modules/src/model/OFWGroupV2.h"
#include "firewall/modules/src/model/OFWHostV2.h"

#include "bench/support/RateReporter.h"

#include "commonlib/ZelString.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Builds one fixed set of hosts and groups and times the object tree and the host filter on it.
// Base owns the objects, and Fill hands their names, addresses and raw pointers to a tree model.
// Hosts copies the same names and addresses into a TFWHostsV2 container, which the unfiltered fill
// and the filter pass both read, so their times compare like with like. Both sets are function
// statics built on first use, and they outlive the models that point into them.
constexpr int kHosts = 20000;
constexpr int kGroups = 2000;

// Owns the objects through pointers, so their addresses stay the same while the vectors grow and
// when the struct is moved. Groups are declared after hosts and so are destroyed first, before the
// hosts they were given as members.
struct TObjectBase {
    std::vector<std::unique_ptr<TFWHostV2>> hosts;
    std::vector<std::unique_ptr<TFWGroupV2>> groups;
};

// Hosts and groups named as administrators name them, in no order.
const TObjectBase& Base()
{
    static const TObjectBase base = [] {
        TObjectBase made;
        // The fixed seed repeats the same data on every run with the same standard library, which
        // keeps times comparable. Numbers are drawn independently, so names can repeat.
        std::mt19937 random(20261227);
        std::uniform_int_distribution<int> number(0, 99999), byte(0, 255);
        const char* const prefixes[] = {"srv", "ws", "Printer", "gw", "db"};
        for (int i = 0; i < kHosts; ++i) {
            auto host = std::make_unique<TFWHostV2>(nullptr, std::string(prefixes[i % 5]) + "-"
                                                                 + std::to_string(number(random)),
                                                    false);
            host->SetAddress("10." + std::to_string(byte(random)) + "." + std::to_string(byte(random)) + "."
                             + std::to_string(byte(random)));
            made.hosts.push_back(std::move(host));
        }
        for (int i = 0; i < kGroups; ++i) {
            auto group = std::make_unique<TFWGroupV2>(nullptr, "grp" + std::to_string(number(random)), false);
            // Group i takes the ten hosts from i * 10 on: group 3 gets hosts 30 to 39 and group
            // 1999 gets 19990 to 19999. With these counts each host is in exactly one group and
            // the modulo never wraps; it keeps the index in range if kGroups is raised.
            for (int m = 0; m < 10; ++m)
                group->MemberItems().AddSorted(made.hosts[size_t((i * 10 + m) % kHosts)].get());
            made.groups.push_back(std::move(group));
        }
        return made;
    }();
    return base;
}

void Fill(TObjectTreeModel& model)
{
    // The clear and all added rows sit between BeginFill and EndFill, and each pass rebuilds both
    // roots from an empty model.
    model.BeginFill();
    model.Clear();
    TObjectTreeModel::TNode* hosts = model.AddRoot({fwoHOST, "Hosts", "", "", ""});
    TObjectTreeModel::TNode* groups = model.AddRoot({fwoGROUP, "Groups", "", "", ""});
    for (const auto& host : Base().hosts)
        model.AddRow(hosts, {fwoHOST, host->GetName(), host->GetAddress(), {}, {}, 5, host.get()}, false);
    // The fixed text agrees with the ten members that Base gives each group; change both together.
    for (const auto& group : Base().groups)
        model.AddRow(groups, {fwoGROUP, group->GetName(), "10 members in this group", {}, {}, 25, group.get()},
                     true);
    model.EndFill();
}

void BM_FillAndSortRows(benchmark::State& state)
{
    TObjectTreeModel model;
    model.sort(TObjectTreeModel::colObjects, Qt::DescendingOrder); // a fill sorts by the current order
    for (auto _ : state) {
        Fill(model);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * (kHosts + kGroups));
}

void BM_SortNamesNaturally(benchmark::State& state)
{
    std::vector<std::string> names;
    for (const auto& host : Base().hosts)
        names.push_back(host->GetName());
    for (const auto& group : Base().groups)
        names.push_back(group->GetName());
    for (auto _ : state) {
        // Each pass sorts a fresh copy, since sorting an already sorted list would be different
        // work. The copying is timed too.
        std::vector<std::string> sorted = names;
        // Comparing with > 0 sorts in descending order, as the tree does above. Equal names yield
        // false both ways, which the sort requires, and they keep their input order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const std::string& a, const std::string& b) { return CompareNatural(a, b) > 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * (kHosts + kGroups));
}

// The hosts as the window's host container holds them.
TFWHostsV2& Hosts()
{
    // The inner static owns the container and the outer one only binds a reference to it, so the
    // container is filled once and never copied or moved.
    static TFWHostsV2& hosts = [] () -> TFWHostsV2& {
        static TFWHostsV2 made(nullptr);
        int i = 0;
        for (const auto& host : Base().hosts) {
            // The flag is true for every seventh host. Every third host gets a comment, and for
            // those i % 9 can only be 0, 3 or 6: host 12 has the flag false and the comment "Floor
            // 3", while host 13 has an empty comment.
            TFWHostV2* kept = made.AddHost(host->GetName(), i % 7 == 0);
            kept->SetAddress(host->GetAddress());
            kept->SetComment(i % 3 == 0 ? "Floor " + std::to_string(i % 9) : "");
            ++i;
        }
        return made;
    }();
    return hosts;
}

void BM_FillHostRowsUnfiltered(benchmark::State& state)
{
    TObjectTreeModel model;
    // Fetched before the loop so that building the container is not timed.
    TFWHostsV2& hosts = Hosts();
    for (auto _ : state) {
        model.BeginFill();
        model.Clear();
        TObjectTreeModel::TNode* root = model.AddRoot({fwoHOST, "Hosts", "", "", ""});
        for (int i = 0; i < hosts.Count(); ++i)
            model.AddRow(root, {fwoHOST, hosts.Object(i)->GetName(), hosts.Object(i)->GetAddress(), {}, {}, 5,
                                hosts.Object(i)},
                         false);
        model.EndFill();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kHosts);
}

// One filter pass as Apply runs it with the detail panel open.
void BM_FilterHosts(benchmark::State& state)
{
    TFWHostsV2& hosts = Hosts();
    for (auto _ : state) {
        // Every pass sets the filter up from scratch, so preparing the patterns is timed along
        // with applying them.
        hosts.ResetFilter();
        // Names starting with srv belong to every fifth host and comments to every third, so hosts
        // 0, 15, 30 and so on have both. The stored comments begin with a capital F, hence the
        // case-insensitive form of the lower-case pattern.
        hosts.Filter.Name = NamePattern("srv", false);
        hosts.Filter.Address = DetailPattern("10.1");
        hosts.Filter.Comment = CaseInsensitivePattern(DetailPattern("*floor"));
        hosts.Filter.Scope = {true, true};
        hosts.ApplyFilter();
        benchmark::DoNotOptimize(hosts.Filtered.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kHosts);
}

BENCHMARK(BM_FillAndSortRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNamesNaturally)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillHostRowsUnfiltered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterHosts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double rows = reporter.time("BM_FillAndSortRows"), names = reporter.time("BM_SortNamesNaturally");
    std::printf("filling and sorting %d hosts and %d groups: %.2f ms\n", kHosts, kGroups, rows * 1e3);
    if (names > 0)
        std::printf("against sorting the names alone (%.2f ms): %.1f\n", names * 1e3, rows / names);
    // The unfiltered fill is the yardstick here: a ratio below 1 means that filtering the hosts
    // takes less time than showing them all.
    const double fill = reporter.time("BM_FillHostRowsUnfiltered"), filter = reporter.time("BM_FilterHosts");
    std::printf("filtering %d hosts by name, address and comment: %.2f ms\n", kHosts, filter * 1e3);
    if (fill > 0)
        std::printf("against filling the window with them unfiltered (%.2f ms): %.2f\n", fill * 1e3, filter / fill);
    return 0;
}
