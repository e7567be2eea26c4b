// One status report over a project of 2,000 appliances in 50 topologies, with
// the flat view, the topological view and the diagram of one topology open:
// every client's status changes and is announced (NotifyClientChanged), then
// the three are repainted. Measured with the topologies' sums worked out once
// per report, and with every cell summing its topology's sub-tree again as it
// is painted (both look the session pool up for each status cell). Prints the
// two times and their ratio.
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "console/views/FFlatView.h"
#include "console/views/FTopoView.h"
#include "console/views/FrTopology.h"
#include "console/views/OTopoTreeModel.h"

#include "console/project/OProject.h"
#include "console/project/OTopology.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>

#include <cstdio>
#include <memory>

namespace {

constexpr int Clients = 2000;
constexpr int Topologies = 50;

struct TBench {
    std::unique_ptr<TforMain> main;
    TforFlatView* flat = nullptr;
    TforTopologicalView* topo = nullptr;
    int64_t report = 0;
};

TBench* bench = nullptr;

void Fill(TProject& project)
{
    std::vector<TTopology*> topologies;
    for (int t = 0; t < Topologies; ++t) {
        TTopology& parent = t % 5 == 0 || topologies.empty() ? project.Root() : *topologies[size_t(t - t % 5)];
        topologies.push_back(project.AddTopology(parent, "site-" + std::to_string(t)));
    }
    for (int n = 0; n < Clients; ++n) {
        auto client = std::make_unique<TClient>("fw-" + std::to_string(n));
        client->SetObjectType(KindFromStoredName("TVU250"));
        client->SetAddress("10." + std::to_string(n / 256) + "." + std::to_string(n % 256) + ".1");
        client->Attributs().SetValue("Firmware", "9.1.4");
        client->ReachableState = osReachable;
        client->Status.BootDate = 46000;
        client->Status.SetCurrentMajorId(100);
        client->Status.SetCurrentMinorId(100);
        topologies[size_t(n % Topologies)]->Entities().Add(project.AddClient(std::move(client)));
    }
    project.SetModified(false);
}

// One report: new levels and alarms for every client, announced, then the views painted.
void Report(TBench& b)
{
    ++b.report;
    TViewContext& views = b.main->Views();
    for (TClient* client : b.main->Project().Clients().Items()) {
        client->Status.SetSystemStatus(std::to_string((client->ID + b.report) % 100) + "/100");
        client->Status.SetSecurityStatus(std::to_string((client->ID * 3 + b.report) % 100) + "/100");
        client->Status.SetCurrentMajorId(100 + b.report);
        views.NotifyClientChanged(client);
    }
    b.flat->grid->viewport()->repaint();
    b.topo->tvMain->viewport()->repaint();
    b.topo->Frame->FlowMain->viewport()->repaint();
}

void BM_StatusReport(benchmark::State& state)
{
    bench->topo->model->CacheSums = state.range(0) == 1;
    for (auto _ : state)
        Report(*bench);
    bench->topo->model->CacheSums = true;
    state.SetItemsProcessed(state.iterations() * Clients);
}
BENCHMARK(BM_StatusReport)->Arg(1)->Arg(0)->ArgName("cached")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterFlatView();
    RegisterTopologicalView();
    TBench b;
    b.main = std::make_unique<TforMain>(true);
    b.main->resize(1280, 900);
    b.main->show();
    Fill(b.main->Project());
    b.main->DisplayView(vtFlat, true);
    b.main->DisplayView(vtTopological, true);
    b.flat = qobject_cast<TforFlatView*>(b.main->Views().FindViewForm(vtFlat));
    b.topo = qobject_cast<TforTopologicalView*>(b.main->Views().FindViewForm(vtTopological));
    if (!b.flat || !b.topo || !b.topo->Frame) {
        std::fprintf(stderr, "the views did not open\n");
        return 1;
    }
    QApplication::processEvents();
    bench = &b;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double cached = reporter.time("BM_StatusReport/cached:1/real_time");
    const double perPaint = reporter.time("BM_StatusReport/cached:0/real_time");
    if (cached > 0 && perPaint > 0)
        std::printf("status report of %d clients to repainted views: %.1f ms with the sums kept, %.1f ms with "
                    "the sums recomputed per painted cell: %.2f times as fast\n",
                    Clients, cached * 1e3, perPaint * 1e3, perPaint / cached);
    bench = nullptr;
    return 0;
}
