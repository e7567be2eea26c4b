// The vulnerability manager of two emulated appliances of 10,000
// vulnerabilities each: one refresh of the first (its answers fetched,
// decoded in the decoder thread and published to a table attached), and the
// sort of the two appliances' aggregate by severity, against std::stable_sort
// of the same keys.

#include "bench/monitor-views/PvmBench.h"

#include "bench/monitor-views/BenchAppliance.h"
#include "bench/support/RateReporter.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientSelection.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/pvm/VulnListAggregateModel.h"
#include "crosspgui/kinds/pvm/VulnListAggregateSortModel.h"
#include "crosspgui/kinds/pvm/VulnListModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/MonitorScenario.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Times three things on one shared pair of emulated appliances: a full refresh, a severity sort
// through the aggregate models, and a plain sort of the same severities. Whichever benchmark runs
// first builds the pair through pvmAppliances(), and the others reuse it, so setup stays outside
// the timed loops. The print function looks results up by benchmark name, so the registrations and
// the name strings have to agree. The appliances live until stopPvmAppliances() is called.
constexpr int Vulnerabilities = 10000;
// Past the appliances of the other benchmarks.
constexpr int FirstIndex = 170;

// The farm sits in the same object as the client ids, so the emulators last as long as the ids
// that refer to them.
struct PvmAppliances {
    appliance::ApplianceFarm farm;
    ClientId clients[2];
    // Set only after both appliances have passed every step; a half-built pair keeps it false.
    bool ready = false;
};

std::unique_ptr<PvmAppliances> appliances_;

// The two appliances, logged in, their vulnerabilities fetched; null when one did not answer.
PvmAppliances* pvmAppliances()
{
    // A failed setup is not tried again: the object already exists with ready false, so later
    // benchmarks get null at once instead of repeating the logins.
    if (appliances_)
        return appliances_->ready ? appliances_.get() : nullptr;
    appliances_ = std::make_unique<PvmAppliances>();
    for (int i = 0; i < 2; ++i) {
        const int index = FirstIndex + i;
        std::string error;
        appliance::ApplianceEmulator* emulator
            = appliances_->farm.add(index, [](appliance::Config& c) { c.monitorSize = 1; }, &error);
        if (!emulator)
            return nullptr;
        // The count is set before the login and the fetches below, so the first list fetched
        // already has its full size.
        emulator->monitor()->pvm().setVulnCount(Vulnerabilities);
        const QString address = QString::fromStdString(appliance::ApplianceFarm::address(index));
        if (!BenchAppliance::loggedIn(address, 0x3))
            return nullptr;
        const ClientId client(address, QString::fromStdString(appliance::ApplianceFarm::serialOf(index)));
        const ClientDataContainer* container = ClientDataManager::instance()->container(client, false);
        if (!container)
            return nullptr;
        // Each kind is refreshed and waited for in turn, and the first failure abandons the setup
        // with ready still false.
        for (int row : {1, SystemViews::FwRow, PvmViews::PvmDataRow}) {
            if (!BenchAppliance::refreshed(container->templateAt(row)))
                return nullptr;
        }
        appliances_->clients[i] = client;
    }
    appliances_->ready = true;
    return appliances_.get();
}

void BM_VulnRefresh(benchmark::State& state)
{
    PvmAppliances* a = pvmAppliances();
    if (!a) {
        state.SkipWithError("the appliances did not answer");
        return;
    }
    // The model is attached before the loop, so each timed refresh includes the cost of publishing
    // to it.
    VulnListModel model;
    model.setClientId(a->clients[0]);
    ClientPvmDataContainer* data = PvmViews::pvmDataContainer(a->clients[0]);
    for (auto _ : state) {
        // The row count is checked as well as the refresh, so an answer that leaves the table
        // short or empty ends the run with an error instead of giving a flattering time.
        if (!BenchAppliance::refreshed(data) || model.rowCount() != Vulnerabilities) {
            state.SkipWithError("the refresh did not end");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * Vulnerabilities);
}

void BM_VulnAggregateSort(benchmark::State& state)
{
    PvmAppliances* a = pvmAppliances();
    if (!a) {
        state.SkipWithError("the appliances did not answer");
        return;
    }
    ClientSelection both(a->clients[0]);
    both.add(a->clients[1]);
    VulnListAggregateModel aggregate;
    aggregate.setClientId(both);
    VulnListAggregateSortModel sorted;
    sorted.setSourceModel(&aggregate);
    for (auto _ : state) {
        // Column -1 is Qt's way of asking a sort proxy for source order. Without this step, passes
        // after the first would start from rows already sorted by severity. Its cost is part of
        // the measured time.
        sorted.sort(-1);
        // The aggregate's columns are one further right than those of VulnListModel, hence the 1
        // added to Severity.
        sorted.sort(1 + VulnListModel::Severity, Qt::DescendingOrder);
        benchmark::DoNotOptimize(sorted.index(0, 0));
    }
    state.SetItemsProcessed(state.iterations() * sorted.rowCount());
}

void BM_VulnSeverityKeys(benchmark::State& state)
{
    PvmAppliances* a = pvmAppliances();
    if (!a) {
        state.SkipWithError("the appliances did not answer");
        return;
    }
    // The severities of both appliances go into one vector in client order, outside the timed
    // loop. With 10,000 from each, 20,000 keys are sorted.
    std::vector<int> keys;
    for (const ClientId& client : a->clients) {
        for (const Vuln& vuln : PvmViews::pvmDataContainer(client)->vulnList())
            keys.push_back(vuln.severity);
    }
    for (auto _ : state) {
        // Each pass sorts a fresh copy, since sorting keys in place would hand later passes sorted
        // input. The copy is timed too.
        std::vector<int> copy = keys;
        std::stable_sort(copy.begin(), copy.end(), std::greater<>());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * qint64(keys.size()));
}

} // namespace

// UseRealTime counts the wall clock, which includes the wait for the decoder thread. The fixed
// iteration count becomes part of the reported name, so changing 5 here means changing the string
// in printPvmResults().
BENCHMARK(BM_VulnRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_VulnAggregateSort)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VulnSeverityKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

void printPvmResults(const RateReporter& reporter)
{
    const double refresh = reporter.time("BM_VulnRefresh/iterations:5/real_time");
    // Times come in seconds and are printed in milliseconds. A result that is not positive prints
    // nothing.
    if (refresh > 0)
        std::printf("vulnerability manager, %d vulnerabilities: fetch, decode and publish %.1f ms\n", Vulnerabilities,
                    refresh * 1000);
    const double model = reporter.time("BM_VulnAggregateSort/real_time");
    const double plain = reporter.time("BM_VulnSeverityKeys/real_time");
    // Both times are needed, and the check also keeps the ratio from dividing by zero. For
    // example, 0.050 s against 0.002 s prints 50.0 ms, 2.00 ms and ratio 25.0.
    if (model > 0 && plain > 0)
        std::printf("vulnerabilities of two appliances by severity: %.1f ms, %.2f ms std::stable_sort, ratio %.1f\n",
                    model * 1000, plain * 1000, model / plain);
}

void stopPvmAppliances()
{
    // Destroys the farm along with the client ids. A later call to pvmAppliances() would build a
    // new pair.
    appliances_.reset();
}
