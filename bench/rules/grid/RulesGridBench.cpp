// The filter rules grid at 5,000 rules: the highlighting at the start of a
// drag (the cells that take a host marked) and one in-place cell edit
// (written, the row refreshed and measured, the rules renumbered), each
// printed as a ratio to one full repaint of the same grid.

#include "firewall/modules/filter/src/FrFilterRulesEdition.h"

#include "firewall/modules/src/model/OFWHostV2.h"

#include "bench/support/RateReporter.h"

#include "commonlib/TransConsts.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// This also fixes the row the cell edit works on and the figure in the printed lines, so a change
// here moves all of them together.
constexpr int kRules = 5000;

// The frame is handed the address of rules and the drag the address of host. Members are destroyed
// in reverse order, so the frame goes before the rules it was set up with; keep rules declared
// first.
struct TGrid {
    TGrid()
    {
        for (int i = 0; i < kRules; ++i) {
            auto rule = std::make_unique<TFilterRule>();
            const std::string n = std::to_string(i);
            const std::string line = i % 50 == 0 ? "# Color=E8E8FF Collapse=0 Comment=\"Section " + n + "\""
                : i % 3 == 0 ? "pass log on in proto tcp from lan" + n + " to web" + n + " port http rulename r" + n
                : i % 3 == 1 ? "block proto udp from any to 10.0." + std::to_string(i % 250) + ".0/255.255.255.0 port 53"
                             : "pass count rate 1,2,3 proto icmp type 8 code 0 from host" + n + " to any";
            rule->Decode(line, 9);
            rules.Add(std::move(rule));
        }
        frame.resize(1280, 800);
        frame.Setup(nullptr, &rules, true, nullptr, nullptr, false);
        frame.SetExpandedMode(true);
        frame.show();
        // Handles the events that show() queued, so layout and first painting are not charged to
        // the first bench.
        QApplication::processEvents();
        host.Kind = fwoHOST;
        drag.Object = &host;
    }
    TFilterConfig rules;
    TfrmFilterRulesEdition frame;
    TFWHostV2 host { nullptr, "web", false };
    TFWObjectDrag drag { "web", 13 };
};

// Made once the application is up, freed before it goes.
std::unique_ptr<TGrid> grid;

TGrid& Grid()
{
    if (!grid)
        grid = std::make_unique<TGrid>();
    return *grid;
}

void BM_FullRepaint(benchmark::State& state)
{
    TGrid& grid = Grid();
    // repaint() paints before it returns, whereas update() would only queue a paint and leave the
    // loop nothing to time.
    for (auto _ : state)
        grid.frame.TreeRules->viewport()->repaint();
}

void BM_DragStartHighlight(benchmark::State& state)
{
    TGrid& grid = Grid();
    for (auto _ : state) {
        // The highlight is ended inside the loop so that the next pass starts from an unmarked
        // grid; the time therefore covers both calls.
        grid.frame.HighlightDropTargets(&grid.drag);
        grid.frame.EndDropHighlight();
    }
}

void BM_CellEdit(benchmark::State& state)
{
    TGrid& grid = Grid();
    const QModelIndex index = grid.frame.TreeRules->model()->index(kRules / 2, TfrmFilterRulesEdition::colComment);
    int n = 0;
    // The remainder runs 1 to 6, then 0, so successive edits in a run write different text.
    for (auto _ : state)
        grid.frame.VSTEditor->OnApplyText(index, QString("comment %1").arg(++n % 7));
}

BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStartHighlight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TranslateCommonConsts();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    grid.reset();
    const double repaint = reporter.time("BM_FullRepaint");
    if (repaint > 0) {
        std::printf("%d rules: drag-start highlighting / one full repaint: %.2f\n", kRules,
            reporter.time("BM_DragStartHighlight") / repaint);
        std::printf("%d rules: one cell edit / one full repaint: %.2f\n", kRules, reporter.time("BM_CellEdit") / repaint);
    }
    return 0;
}
