// The log grid's data side on 100,000 appliance log lines: loading them into
// the in-memory data set and its model, then sorting by time and by source,
// each against a baseline of splitting the same lines at blanks and
// std::sort of the same keys; and a fetch of 100,000 rows from the log
// database against a plain libpq fetch of the same request; and the texts of
// every shown cell of the alarm layout as the grid's model renders them (its
// rows one after the other, as a filter or an export reads them), and apart
// each cell's text, background and pictures read in one call as a view
// paints them, against the raw values of the same cells read in place from
// the data set; and the rows grouped by their
// source with the groups' sums, as the grid's group model makes them, against
// a plain count of the runs of equal sources with the same sums.
// Prints the times and the ratios at the end.

#include "bench/support/RateReporter.h"
#include "bench/support/SplitAtBlanks.h"
#include "logdesk/data/LogGridLayout.h"
#include "logdesk/data/LogGroupModel.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogTableModel.h"
#include "logdesk/data/SimpleDataSet.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "tests/appliance/ApplianceLogs.h"
#include "tests/pgserver/TestPgServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kLines = 100000;

const std::vector<std::string>& Lines()
{
    static const std::vector<std::string> lines = [] {
        appliance::Config config;
        config.logLines = kLines;
        config.logLinesPerStep = 3;
        std::vector<std::string> made;
        made.reserve(kLines);
        // Sources and times out of order, as several appliances' lines are.
        for (long long i = 0; i < kLines; ++i)
            made.push_back(appliance::generatedLogLine(config, "alarm", (i * 7919) % kLines));
        return made;
    }();
    return lines;
}


// The value of a key among the parts split at blanks (quotes kept).
std::string_view PartValue(const std::vector<std::string_view>& parts, std::string_view key)
{
    for (std::string_view part : parts)
        if (part.size() > key.size() && part.substr(0, key.size()) == key && part[key.size()] == '=')
            return part.substr(key.size() + 1);
    return {};
}

void BM_SplitAtBlanks(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::vector<std::string_view>> rows;
        rows.reserve(Lines().size());
        for (const std::string& line : Lines())
            rows.push_back(SplitAtBlanks(line));
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_LoadDataSetAndModel(benchmark::State& state)
{
    for (auto _ : state) {
        TSimpleDataSet dataSet(tlAlarm);
        QDateTime resume;
        dataSet.FastLoad(Lines(), resume);
        TLogTableModel model;
        model.SetDataSet(&dataSet);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The alarm layout's shown columns.
std::vector<int> ShownColumns()
{
    std::vector<int> columns;
    const TLogGridLayout layout = DefaultLayout(tlAlarm);
    for (const TLogColumnLayout& column : layout.Columns)
        if (layout.IsVisible(column.Field))
            columns.push_back(LogFieldIndex(column.Field));
    return columns;
}

// What a cell shows: the number of characters of its text.
size_t ShownText(const QModelIndex& index)
{
    return static_cast<size_t>(index.data().toString().size());
}

// What a view reads of a cell to paint it, in one call for its roles, as
// it reads an item's style: the roles the cell's rendering gives (text,
// background, picture). The number of characters shown.
size_t ShownRoles(const QModelIndex& index)
{
    std::array<QModelRoleData, 4> roles{QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::BackgroundRole),
                                        QModelRoleData(TLogTableModel::IconListRole),
                                        QModelRoleData(TLogTableModel::IconRole)};
    index.multiData(roles);
    benchmark::DoNotOptimize(roles[1].data().isValid());
    benchmark::DoNotOptimize(roles[2].data().toInt() + roles[3].data().toInt());
    return static_cast<size_t>(roles[0].data().toString().size());
}

enum class TCells { Raw, Text, Roles };

void CellsOf(benchmark::State& state, TCells read)
{
    TSimpleDataSet dataSet(tlAlarm);
    QDateTime resume;
    dataSet.FastLoad(Lines(), resume);
    TLogTableModel model;
    model.SetDataSet(&dataSet);
    TLogTableModel::TView view;
    view.Type = tlAlarm;
    view.TimeMode = tdGmt;
    model.SetView(view);
    const std::vector<int> columns = ShownColumns();
    for (auto _ : state) {
        size_t characters = 0;
        for (int row = 0; row < dataSet.RowCount(); ++row)
            for (int column : columns)
                characters += read == TCells::Raw    ? dataSet.Value(row, column).size()
                              : read == TCells::Text ? ShownText(model.index(row, column))
                                                     : ShownRoles(model.index(row, column));
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_RawCells(benchmark::State& state)
{
    CellsOf(state, TCells::Raw);
}

void BM_RenderedCells(benchmark::State& state)
{
    CellsOf(state, TCells::Text);
}

void BM_RenderedCellRoles(benchmark::State& state)
{
    CellsOf(state, TCells::Roles);
}

void GroupsOf(benchmark::State& state, bool model)
{
    TSimpleDataSet dataSet(tlAlarm);
    QDateTime resume;
    dataSet.FastLoad(Lines(), resume);
    const int source = LogFieldIndex("src"), sent = LogFieldIndex("sent"), received = LogFieldIndex("rcvd"),
              duration = LogFieldIndex("duration");
    dataSet.Sort(source, true);
    TLogTableModel table;
    table.SetDataSet(&dataSet);
    QSortFilterProxyModel filter;
    filter.setSourceModel(&table);
    TLogGroupModel groups;
    groups.setSourceModel(&filter);
    groups.SetFooters(true);
    for (auto _ : state) {
        if (model) {
            groups.SetGroupColumns({source});
            benchmark::DoNotOptimize(groups.rowCount());
            groups.SetGroupColumns({});
            continue;
        }
        int runs = 0;
        TLogTotals totals;
        for (int row = 0; row < dataSet.RowCount(); ++row) {
            if (row == 0 || dataSet.Value(row, source) != dataSet.Value(row - 1, source))
                ++runs;
            AddToLogTotals(totals, dataSet.Value(row, sent), dataSet.Value(row, received), dataSet.Value(row, duration));
        }
        benchmark::DoNotOptimize(runs);
        benchmark::DoNotOptimize(totals.Sent);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_PlainGroupRuns(benchmark::State& state)
{
    GroupsOf(state, false);
}

void BM_GroupModel(benchmark::State& state)
{
    GroupsOf(state, true);
}

void StdSortOf(benchmark::State& state, std::string_view key)
{
    std::vector<std::vector<std::string_view>> rows;
    for (const std::string& line : Lines())
        rows.push_back(SplitAtBlanks(line));
    for (auto _ : state) {
        std::vector<std::string_view> keys;
        keys.reserve(rows.size());
        for (const auto& parts : rows)
            keys.push_back(PartValue(parts, key));
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void DataSetSortOf(benchmark::State& state, const char* field)
{
    TSimpleDataSet loaded(tlAlarm);
    QDateTime resume;
    loaded.FastLoad(Lines(), resume);
    const int index = LogFieldIndex(field);
    bool ascending = true;
    for (auto _ : state) {
        loaded.Sort(index, ascending);
        ascending = !ascending;
        benchmark::DoNotOptimize(loaded.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_StdSortTime(benchmark::State& state) { StdSortOf(state, "time"); }
void BM_StdSortSource(benchmark::State& state) { StdSortOf(state, "src"); }
void BM_DataSetSortTime(benchmark::State& state) { DataSetSortOf(state, "time"); }
void BM_DataSetSortSource(benchmark::State& state) { DataSetSortOf(state, "src"); }

// The database, seeded once with 100,000 alarm lines of one appliance.
TdmBddFwLogsPgSql& Database()
{
    static TdmBddFwLogsPgSql* database = [] {
        auto& server = pgserver::TestPgServer::Shared();
        auto* layer = new TdmBddFwLogsPgSql;
        layer->SetPort(server.Port());
        if (layer->Connect(pgserver::TestPgServer::Host, server.Password()) != dcrOk || !layer->CreateSchema()
            || !layer->Exec("INSERT INTO Log_Alarm (fw, Log_Time, \"date\", \"time\", timezone, src, dst, srcport, "
                            "dstport, proto, action, msg, \"user\", sent, rcvd, duration, line) "
                            "SELECT 'fw', t, t::date, t::time, 0, '10.0.' || (g % 250) || '.' || (g % 200 + 1), "
                            "'192.168.1.' || (g % 250 + 1), (1024 + g % 60000)::text, '443', 'https', 'block', "
                            "'alarm line ' || g, 'alice', g * 100, g * 40, g % 90, 'id=firewall' "
                            "FROM (SELECT g, timestamp '2026-12-01' + g * interval '1 second' AS t "
                            "FROM generate_series(1, $1::integer) AS g) AS generated",
                            {std::to_string(kLines)})) {
            std::fprintf(stderr, "logdesk_grid_bench: the database could not be seeded: %s\n",
                         layer->LastError().c_str());
            std::exit(1);
        }
        layer->SetSelectedAppliances({"fw"});
        return layer;
    }();
    return *database;
}

const QDateTime kFirst = ParseLogTime("2026-12-01 00:00:00"), kLast = ParseLogTime("2026-12-03 00:00:00");

void BM_DatabaseFetch(benchmark::State& state)
{
    TdmBddFwLogsPgSql& database = Database();
    for (auto _ : state)
        if (database.OpenRelLogData(tlAlarm, kFirst, kLast) != kLines)
            state.SkipWithError("the fetch failed");
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_PlainLibpqFetch(benchmark::State& state)
{
    TdmBddFwLogsPgSql& database = Database();
    TdmBddFwLogsPgSql::TRequest request;
    database.BuildLogRequest(tlAlarm, kFirst, kLast, false, request);
    for (auto _ : state) {
        const TPgResult result = database.Exec(request.Sql, request.Values);
        if (!result || PQntuples(result.get()) != kLines) {
            state.SkipWithError("the fetch failed");
            continue;
        }
        size_t bytes = 0;
        for (int row = 0; row < PQntuples(result.get()); ++row)
            for (int column = 0; column < PQnfields(result.get()); ++column)
                bytes += static_cast<size_t>(PQgetlength(result.get(), row, column));
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_SplitAtBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDataSetAndModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetSortTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetSortSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLibpqFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DatabaseFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderedCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderedCellRoles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGroupRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupModel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::string of = std::to_string(kLines) + " lines, ";
    reporter.printRatio(of + "load into the data set and model (/ split at blanks)", "BM_LoadDataSetAndModel",
                        "BM_SplitAtBlanks");
    reporter.printRatio(of + "sort by time (/ std::sort of the keys)", "BM_DataSetSortTime", "BM_StdSortTime");
    reporter.printRatio(of + "sort by source (/ std::sort of the keys)", "BM_DataSetSortSource", "BM_StdSortSource");
    reporter.printRatio(of + "database fetch (/ plain libpq)", "BM_DatabaseFetch", "BM_PlainLibpqFetch");
    reporter.printRatio(of + "shown cells as rendered (/ raw values)", "BM_RenderedCells", "BM_RawCells");
    reporter.printRatio(of + "shown cells' text, background and pictures read together (/ raw values)",
                        "BM_RenderedCellRoles", "BM_RawCells");
    reporter.printRatio(of + "grouped by source with sums (/ plain count of the runs)", "BM_GroupModel",
                        "BM_PlainGroupRuns");
    return 0;
}
