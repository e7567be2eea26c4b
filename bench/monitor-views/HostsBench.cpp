// The hosts view's table over 50,000 hosts of an emulated appliance: the
// publication of a new list (the model's layout change and the proxy's new
// order), the sort by name and by incoming throughput, and a search over the
// 14 columns; the sorts against std::stable_sort of the same keys, the search
// against a plain pass over the same texts.

#include "bench/monitor-views/HostsBench.h"

#include "bench/monitor-views/BenchAppliance.h"
#include "bench/support/RateReporter.h"
#include "crosspgui/common/Comparisons.h"
#include "crosspgui/common/FilterValue.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/HostsSortModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/MonitorScenario.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Used both to size the emulated list and in the printed result, so the two stay in step.
constexpr int Hosts = 50000;
// Past the appliances of the other benchmarks.
constexpr int ApplianceIndex = 150;
const char* const SearchedText = "host4242";

using BenchAppliance::refreshed;
using BenchAppliance::waitFor;

// The farm keeps the emulator alive for as long as the benchmarks read from it; the two pointers
// are borrowed from the data manager.
struct HostsAppliance {
    appliance::ApplianceFarm farm;
    ClientDataContainer* container = nullptr;
    ClientHostsContainer* hosts = nullptr;
};

// Shared by the five benchmarks of the table, so that 50,000 hosts are set up by the first one to
// run and not by each.
std::unique_ptr<HostsAppliance> appliance_;

// The appliance with 50,000 hosts, logged in, its hosts fetched once.
HostsAppliance* hostsAppliance()
{
    // After a failed login or refresh the hosts pointer is still null, so the benchmarks that
    // follow are skipped without another wait.
    if (appliance_)
        return appliance_->hosts ? appliance_.get() : nullptr;
    appliance_ = std::make_unique<HostsAppliance>();
    std::string error;
    appliance::ApplianceEmulator* emulator
        = appliance_->farm.add(ApplianceIndex, [](appliance::Config& c) { c.monitorSize = 1; }, &error);
    if (!emulator) {
        std::fprintf(stderr, "hosts appliance: %s\n", error.c_str());
        return nullptr;
    }
    // Set before the login, so that the first fetch already brings the long list.
    emulator->monitor()->hosts().setCount(Hosts);
    const QString address = QString::fromStdString(appliance::ApplianceFarm::address(ApplianceIndex));
    if (!BenchAppliance::loggedIn(address, 0x400016)) {
        std::fprintf(stderr, "hosts appliance: no login\n");
        return nullptr;
    }
    const ClientId client(address, QString::fromStdString(appliance::ApplianceFarm::serialOf(ApplianceIndex)));
    appliance_->container = ClientDataManager::instance()->container(client, false);
    if (!appliance_->container) {
        std::fprintf(stderr, "hosts appliance: no data container\n");
        return nullptr;
    }
    // Refreshed one after the other, the hosts last; an absent kind counts as a failed refresh.
    for (int row : {TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow}) {
        if (!refreshed(appliance_->container->templateAt(row))) {
            std::fprintf(stderr, "hosts appliance: the kind of row %d was not refreshed\n", row);
            return nullptr;
        }
    }
    appliance_->hosts = qobject_cast<ClientHostsContainer*>(appliance_->container->templateAt(TrafficViews::HostsRow));
    return appliance_->hosts && appliance_->hosts->hosts().size() > Hosts ? appliance_.get() : nullptr;
}

// A hosts model under its sorting proxy, made anew by each benchmark that needs one so that no
// sort order or filter carries over. The proxy is declared after the model and therefore destroyed
// before its source.
struct Table {
    HostsModel model;
    HostsSortModel sorted;
    explicit Table(const ClientId& client)
    {
        model.setClientId(client);
        sorted.setSourceModel(&model);
    }
};

// From the start of the publication until the proxy, sorted by name, holds
// the new list in its order (the view invalidates it after a refresh).
void BM_HostsPublish(benchmark::State& state)
{
    HostsAppliance* a = hostsAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    Table table(a->container->client());
    // Gives the proxy an order to restore, so that invalidating it after a publication includes a
    // sort by name.
    table.sorted.sort(HostsModel::Name);
    QElapsedTimer clock;
    qint64 spent = 0;
    // Declared after the table, the clock and the result that the slots capture by reference. It
    // is destroyed first, which cuts both connections before those locals go, also on the early
    // return.
    QObject receiver;
    QObject::connect(a->hosts, &ClientDataTemplate::publishing, &receiver, [&] { clock.start(); });
    // The clock starts with the publishing signal and is read after the proxy is invalidated, so
    // fetching and decoding the answer stay out of the figure.
    QObject::connect(a->hosts, &ClientDataTemplate::published, &receiver, [&] {
        table.sorted.invalidate();
        spent = clock.nsecsElapsed();
    });
    for (auto _ : state) {
        // Zero stands for "nothing published yet". Without this reset, a refresh that published
        // nothing would report the time of the iteration before.
        spent = 0;
        if (!refreshed(a->hosts) || spent == 0) {
            state.SkipWithError("the refresh did not end");
            return;
        }
        // Manual time is given in seconds: 25,000,000 ns becomes 0.025 s, printed as 25.0 ms.
        state.SetIterationTime(double(spent) / 1e9);
    }
    state.SetItemsProcessed(state.iterations() * table.model.rowCount());
}

void BM_HostsSort(benchmark::State& state)
{
    HostsAppliance* a = hostsAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    Table table(a->container->client());
    const int column = int(state.range(0));
    for (auto _ : state) {
        // Drops the order left by the previous iteration; a repeated sort by the same column could
        // otherwise find nothing to do. The proxy's rebuilding is therefore part of the measured
        // time.
        table.sorted.invalidate();
        table.sorted.sort(column);
        // Asking for the row count inside the timed part also makes a proxy that maps its rows
        // lazily do that work here.
        benchmark::DoNotOptimize(table.sorted.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * table.model.rowCount());
}

// The same rows' keys, stable-sorted as the proxy compares them.
void BM_HostsSortKeys(benchmark::State& state)
{
    HostsAppliance* a = hostsAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    const MonHosts& hosts = a->hosts->hosts();
    const bool byName = state.range(0) == HostsModel::Name;
    std::vector<QString> names;
    std::vector<quint64> throughputs;
    for (const MonHost& host : hosts) {
        // A host without a name is sorted by its address, so the baseline compares no empty keys
        // for such rows.
        names.push_back(host.name().isEmpty() ? host.address() : host.name());
        throughputs.push_back(host.throughputIn().first);
    }
    for (auto _ : state) {
        if (byName) {
            // Every pass starts from the unsorted keys; sorting the same vector again would
            // measure input that is already in order.
            std::vector<QString> copy = names;
            std::stable_sort(copy.begin(), copy.end(),
                             [](const QString& x, const QString& y) { return naturalCompare(x, y, false) < 0; });
            benchmark::DoNotOptimize(copy.data());
        } else {
            std::vector<quint64> copy = throughputs;
            // Plain ascending integers: this baseline has no comparison function to pay for,
            // unlike the names.
            std::stable_sort(copy.begin(), copy.end());
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(hosts.size()));
}

// The search bar's text over every column of every host.
void BM_HostsSearch(benchmark::State& state)
{
    HostsAppliance* a = hostsAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    Table table(a->container->client());
    for (auto _ : state) {
        // Setting the filter and counting the rows that remain are timed together, so filtering
        // that is put off until the count is included.
        table.sorted.setTextFilter(QString::fromLatin1(SearchedText), FilterValue::Contains);
        benchmark::DoNotOptimize(table.sorted.rowCount());
        // Removing the filter brings every row back for the next pass. It is kept off the clock,
        // since only the search is compared with the plain pass.
        state.PauseTiming();
        table.sorted.clearTextFilter();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * table.model.rowCount());
}

// The same texts, read from the model and searched in one plain pass.
void BM_HostsSearchTexts(benchmark::State& state)
{
    HostsAppliance* a = hostsAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    Table table(a->container->client());
    const QString text = QString::fromLatin1(SearchedText);
    // Read once before the loop, as the model's list does not change while the texts are searched.
    const int rows = table.model.rowCount();
    for (auto _ : state) {
        int found = 0;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < HostsModel::ColumnCount; ++column) {
                // Goes through the model's index and variant like a view would, so the baseline
                // includes the cost of producing each text and not just of searching it.
                if (table.model.index(row, column).data().toString().contains(text, Qt::CaseInsensitive)) {
                    ++found;
                    // One matching column is enough, so a row counts once however many of its
                    // texts match. A row without a match costs a read of every column.
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Each argument registers a separate run and becomes part of its name, as in
// BM_HostsSort/<column>/real_time. The sort and its baseline both use this function, so their runs
// can be paired by column.
void SortColumns(benchmark::internal::Benchmark* b)
{
    b->Arg(HostsModel::Name)->Arg(HostsModel::ThroughputIn);
}

} // namespace

// The fixed count appears in the reported name as "iterations:5". Changing it here means changing
// the name looked up in printHostsResults as well, or the result is no longer printed.
BENCHMARK(BM_HostsPublish)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_HostsSort)->Apply(SortColumns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostsSortKeys)->Apply(SortColumns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostsSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostsSearchTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

void printHostsResults(const RateReporter& reporter)
{
    const double publish = reporter.time("BM_HostsPublish/iterations:5/manual_time");
    if (publish > 0)
        std::printf("hosts table, %d hosts: publication of a new list %.1f ms\n", Hosts, publish * 1000);
    // The same two columns as in SortColumns; one added there is measured but not printed until it
    // is added here too.
    for (int column : {int(HostsModel::Name), int(HostsModel::ThroughputIn)}) {
        const std::string args = std::to_string(column) + "/real_time";
        const double model = reporter.time("BM_HostsSort/" + args);
        const double plain = reporter.time("BM_HostsSortKeys/" + args);
        // A pair is printed only when both runs have a time, so a run left out by a benchmark
        // filter gives no line and no division by zero.
        if (model > 0 && plain > 0)
            std::printf("hosts sort by column %d: %.1f ms, %.1f ms std::stable_sort, ratio %.1f\n", column,
                        model * 1000, plain * 1000, model / plain);
    }
    const double search = reporter.time("BM_HostsSearch/real_time");
    const double texts = reporter.time("BM_HostsSearchTexts/real_time");
    if (search > 0 && texts > 0)
        std::printf("hosts search over the 14 columns: %.1f ms, %.1f ms a plain pass over the texts, ratio %.1f\n",
                    search * 1000, texts * 1000, search / texts);
}

void stopHostsAppliance()
{
    // Frees the farm before main destroys the dispatcher. A later call of hostsAppliance would set
    // up a new one.
    appliance_.reset();
}
