// Sorting and filtering a list of 100,000 rows through the monitor's sort
// and filter model, next to Qt's stock proxy and std::stable_sort of the
// same keys, both with the same natural comparison (and a plain scan of the
// same texts for the filter).
// Prints the times and the ratio of the model to the plain form.

#include "crosspgui/common/Comparisons.h"
#include "crosspgui/common/GenericModel.h"
#include "crosspgui/common/GenericSortModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Columns = 3;

// Host, address and service texts as the host lists show them.
const std::vector<QStringList> &rowTexts()
{
    static const std::vector<QStringList> rows = [] {
        std::mt19937 random(20261221);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> number(0, 99999);
        const char *const services[] = {"http", "https", "ssh", "dns", "smtp", "imap"};
        std::vector<QStringList> result;
        result.reserve(Rows);
        for (int r = 0; r < Rows; ++r) {
            result.push_back({QStringLiteral("host%1.example").arg(number(random)),
                              QStringLiteral("10.%1.%2.%3").arg(byte(random)).arg(byte(random)).arg(byte(random)),
                              QString::fromLatin1(services[r % 6])});
        }
        return result;
    }();
    return rows;
}

class TextTableModel : public GenericModel {
public:
    QModelIndex index(int row, int column, const QModelIndex &parent) const override
    {
        return parent.isValid() ? QModelIndex() : createIndex(row, column);
    }
    QModelIndex parent(const QModelIndex &) const override { return QModelIndex(); }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : Columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return GenericModel::data(index, role);
        return rowTexts()[size_t(index.row())].at(index.column());
    }
};

// A new proxy of the rows sorted by the first column.
template <class Proxy>
void SortThrough(benchmark::State &state)
{
    TextTableModel source;
    for (auto _ : state) {
        Proxy proxy;
        proxy.setSourceModel(&source);
        proxy.sort(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(proxy.index(0, 0));
    }
}

void BM_ModelSort(benchmark::State &state)
{
    SortThrough<GenericSortModel>(state);
}

// Qt's stock proxy with the same natural comparison of the display texts.
class NaturalProxy : public QSortFilterProxyModel {
protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        return naturalCompare(left.data().toString(), right.data().toString(), false) < 0;
    }
};

void BM_StockProxySort(benchmark::State &state)
{
    SortThrough<NaturalProxy>(state);
}

void BM_StableSort(benchmark::State &state)
{
    QStringList keys;
    for (const QStringList &row : rowTexts())
        keys.append(row.at(0));
    for (auto _ : state) {
        QStringList sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const QString &a, const QString &b) { return naturalCompare(a, b, false) < 0; });
        benchmark::DoNotOptimize(sorted.constData());
    }
}

void BM_ModelFilter(benchmark::State &state)
{
    TextTableModel source;
    GenericSortModel proxy;
    proxy.setSourceModel(&source);
    proxy.sort(0, Qt::AscendingOrder);
    bool odd = false;
    for (auto _ : state) {
        // Two texts in turn, so every pass re-filters.
        proxy.setTextFilter(odd ? QStringLiteral("ssh") : QStringLiteral("HOST1"), FilterValue::Contains);
        odd = !odd;
        benchmark::DoNotOptimize(proxy.rowCount());
    }
}

void BM_PlainScan(benchmark::State &state)
{
    bool odd = false;
    for (auto _ : state) {
        const QString text = odd ? QStringLiteral("ssh") : QStringLiteral("HOST1");
        odd = !odd;
        const auto passes = std::count_if(rowTexts().cbegin(), rowTexts().cend(), [&](const QStringList &row) {
            return std::any_of(row.cbegin(), row.cend(),
                               [&](const QString &cell) { return cell.contains(text, Qt::CaseInsensitive); });
        });
        benchmark::DoNotOptimize(passes);
    }
}

BENCHMARK(BM_ModelSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockProxySort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond);

// Keeps the real time per iteration of each benchmark for the summary.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        }
    }
    std::map<std::string, double> seconds;
};

void printRatio(const TimeReporter &reporter, const char *what, const std::string &model, const std::string &plain)
{
    const auto m = reporter.seconds.find(model);
    const auto p = reporter.seconds.find(plain);
    if (m == reporter.seconds.end() || p == reporter.seconds.end() || p->second <= 0)
        return;
    std::printf("%s of %d rows: %.1f ms, %.1f ms plain, ratio %.2f\n", what, Rows, m->second * 1000, p->second * 1000,
                m->second / p->second);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);   // the model's header icons need the GUI
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatio(reporter, "sort (model / Qt's proxy with the natural comparison)", "BM_ModelSort", "BM_StockProxySort");
    printRatio(reporter, "sort (model / std::stable_sort)", "BM_ModelSort", "BM_StableSort");
    printRatio(reporter, "filter (model / plain scan)", "BM_ModelFilter", "BM_PlainScan");
    return 0;
}
