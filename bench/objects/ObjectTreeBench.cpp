// Filling the rows of the objects database window with 20,000 hosts and
// 2,000 groups and sorting them by name, next to sorting the same names with
// the natural comparison alone. Prints the times and the ratio.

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

constexpr int kHosts = 20000;
constexpr int kGroups = 2000;

struct TObjectBase {
    std::vector<std::unique_ptr<TFWHostV2>> hosts;
    std::vector<std::unique_ptr<TFWGroupV2>> groups;
};

// Hosts and groups named as administrators name them, in no order.
const TObjectBase& Base()
{
    static const TObjectBase base = [] {
        TObjectBase made;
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
    model.BeginFill();
    model.Clear();
    TObjectTreeModel::TNode* hosts = model.AddRoot({fwoHOST, "Hosts"});
    TObjectTreeModel::TNode* groups = model.AddRoot({fwoGROUP, "Groups"});
    for (const auto& host : Base().hosts)
        model.AddRow(hosts, {fwoHOST, host->GetName(), host->GetAddress(), {}, {}, 5, host.get()}, false);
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
        std::vector<std::string> sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const std::string& a, const std::string& b) { return CompareNatural(a, b) > 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * (kHosts + kGroups));
}

BENCHMARK(BM_FillAndSortRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNamesNaturally)->Unit(benchmark::kMillisecond);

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
    return 0;
}
