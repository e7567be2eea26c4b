// The log grid painted screen by screen while it is scrolled through
// 100,000 alarm lines with the alarm layout's columns: with the grid's cell
// delegate (pictures beside the texts, link columns) against the same view
// with a plain QStyledItemDelegate. Prints the times and the ratio at the end.

#include "bench/support/RateReporter.h"
#include "logdesk/data/LogGridLayout.h"
#include "logdesk/data/LogTableModel.h"
#include "logdesk/data/SimpleDataSet.h"
#include "logdesk/views/LogCellDelegate.h"
#include "tests/appliance/ApplianceLogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 100000;
// Scroll positions painted in one iteration, and the items counted, so the reported rate is
// screens per second.
constexpr int kScreens = 200;

const TSimpleDataSet& Rows()
{
    // Built on the first call and kept until exit, so both benchmarks paint the same rows.
    static const std::unique_ptr<TSimpleDataSet> rows = [] {
        appliance::Config config;
        config.logLines = kLines;
        config.logLinesPerStep = 3;
        std::vector<std::string> lines;
        lines.reserve(kLines);
        for (long long i = 0; i < kLines; ++i)
            lines.push_back(appliance::generatedLogLine(config, "alarm", i) + (i % 3 == 0 ? " arg=PCKT" : ""));
        auto made = std::make_unique<TSimpleDataSet>(tlAlarm);
        QDateTime resume;
        made->FastLoad(lines, resume);
        return made;
    }();
    return *rows;
}

// Everything up to the loop over state is untimed setup; the two runs differ only in the delegate.
void PaintScrolling(benchmark::State& state, bool delegate)
{
    // Declared before the view, so that the view is destroyed first and does not outlive its
    // model.
    TLogTableModel model;
    model.SetDataSet(&Rows());
    TLogTableModel::TView view;
    view.Type = tlAlarm;
    model.SetView(view);
    QTableView grid;
    grid.setModel(&model);
    // A view does not own its delegate; the parent passed here deletes it.
    if (delegate)
        grid.setItemDelegate(new TLogCellDelegate(&grid));
    else
        grid.setItemDelegate(new QStyledItemDelegate(&grid));
    const TLogGridLayout layout = DefaultLayout(tlAlarm);
    for (const TLogColumnLayout& column : layout.Columns)
        grid.setColumnHidden(LogFieldIndex(column.Field), !layout.IsVisible(column.Field));
    grid.resize(1280, 800);
    // Showing the view lays it out, so it has to come before the viewport size and the scroll
    // range are read.
    grid.show();
    QImage screen(grid.viewport()->size(), QImage::Format_ARGB32);
    QScrollBar* bar = grid.verticalScrollBar();
    // Spreads the screens over the whole scroll range: a maximum of 99,970 gives steps of 499 and
    // a last position of 199 * 499 = 99,301. A range shorter than kScreens still moves by 1, and
    // the bar clamps what goes past its end.
    const int step = std::max(1, bar->maximum() / kScreens);
    for (auto _ : state) {
        for (int screenNumber = 0; screenNumber < kScreens; ++screenNumber) {
            bar->setValue(screenNumber * step);
            // Paints into the image at once, so no event loop has to run between two scroll
            // positions.
            grid.viewport()->render(&screen);
        }
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kScreens);
}

void BM_PlainDelegate(benchmark::State& state) { PaintScrolling(state, false); }
void BM_GridDelegate(benchmark::State& state) { PaintScrolling(state, true); }

BENCHMARK(BM_PlainDelegate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridDelegate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is made, so this must come first. A value
    // set by the caller is kept; unset or empty means offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The two names must match the registered benchmark functions.
    reporter.printRatio(std::to_string(kScreens) + " screens of " + std::to_string(kLines)
                            + " lines painted with the grid's delegate (/ a plain delegate)",
                        "BM_GridDelegate", "BM_PlainDelegate");
    return 0;
}
