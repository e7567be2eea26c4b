// The first fetch of an appliance's alarms and activity logs: eleven
// categories of 20,000 lines each, from their last ids minus 20,000, asked of
// an emulated appliance on loopback and decoded into alarm entries until the
// refresh ends. Printed as lines per second and as a ratio to splitting the
// same lines on blanks.
//
// The merge of the vulnerability manager's summaries into 50,000 hosts (every
// host known, plus a thousand it alone knows), decoded in the decoder thread.
//
// The activity view over 4 appliances of 20,000 alarms, sorted by date and
// filtered on a wildcard: the longest stall of the user-interface thread in
// a refresh bringing 100 alarms, against std::stable_sort of the dates.
//
// The alarm view's table over 10 and 100 appliances of 20,000 alarms each,
// invalidated and sorted by the log date and by the details, against
// std::stable_sort of the same keys (100 appliances hold two million entries:
// run it on a release build).
//
// A connection answer of 20,000 records (and one of 100,000 with the display
// limit raised to match): decoded with the roll-up of the children and the
// cut to the limit (a quarter more records than the limit come in), then
// the connection tree's proxy sorted by a text column (Destination) and a
// counter column (Sent), and every top-level row expanded in a tree view.
// Printed as times, the sorts also as a ratio to std::stable_sort of the same
// keys (the top-level rows' display texts in natural order, and their byte
// counts).
//
// The hosts table over 50,000 hosts: HostsBench.cpp.
//
// The tunnel pairing and the policy table's repaint: IpsecBench.cpp.
//
// The vulnerability manager's refresh and aggregate sort: PvmBench.cpp.
//
// The dashboard's host and interface panels: DashboardBench.cpp.
//
// The synthesis report of 20,000 alarms: ReportBench.cpp.
//
// The appliance listens on a loopback address: run it in a network namespace
// of its own.

#include "bench/monitor-views/BenchAppliance.h"
#include "bench/monitor-views/DashboardBench.h"
#include "bench/monitor-views/HostsBench.h"
#include "bench/monitor-views/IpsecBench.h"
#include "bench/monitor-views/PvmBench.h"
#include "bench/monitor-views/ReportBench.h"
#include "bench/support/RateReporter.h"
#include "crosspgui/common/Comparisons.h"
#include "crosspgui/common/FilterValue.h"
#include "crosspgui/data/GroupAggregateModel.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/data/ThreadDecoder.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/MonLogsAggregateModel.h"
#include "crosspgui/kinds/system/MonLogsAggregateSortModel.h"
#include "crosspgui/systemviews/MonLogsDialog.h"
#include "crosspgui/systemviews/MonLogsWidget.h"
#include "crosspgui/kinds/system/MonLogsModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/DataFramework.h"
#include "crosspgui/trafficviews/AbstractConnectionsModel.h"
#include "crosspgui/trafficviews/ConnectionsSortModel.h"
#include "crosspgui/kinds/traffic/MonConnections.h"
#include "crosspgui/kinds/traffic/MonHosts.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/MonitorHosts.h"
#include "tests/appliance/MonitorScenario.h"
#include "tests/appliance/MonitorTraffic.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <map>
#include <memory>

#include <cstdio>
#include <functional>

namespace {

constexpr int LinesPerCategory = 20000;
constexpr int MergedHosts = 50000;
const char* const Categories[]
    = { "alarm", "connection", "plugin", "web", "smtp", "ftp", "pop3", "filter", "ssl", "auth", "xvpn" };

using BenchAppliance::waitFor;

struct Bench {
    appliance::ApplianceFarm farm;
    appliance::ApplianceEmulator* emulator = nullptr;
    ClientMonLogsContainer* logs = nullptr;
    QStringList lines; // the same lines, for the baseline
    // The appliances of the alarm view, their alarms fetched.
    QList<ClientId> alarmAppliances;
    QList<appliance::ApplianceEmulator*> alarmEmulators;
};

Bench* bench = nullptr;

void BM_FirstFetch(benchmark::State& state)
{
    qint64 lines = 0;
    for (auto _ : state) {
        bench->logs->clearLogs();
        for (int category = LogAlarm; category <= LogXvpn; category <<= 1)
            bench->logs->setLastRank(category, -1);
        if (!bench->logs->forceRefreshInfos(false)
            || !waitFor([] { return !bench->logs->isBusy() && !bench->logs->isDecoding(); })) {
            state.SkipWithError("the refresh did not end");
            return;
        }
        lines += bench->logs->monLogs().size();
    }
    state.SetItemsProcessed(lines);
}

void BM_SplitOnBlanks(benchmark::State& state)
{
    qint64 lines = 0;
    for (auto _ : state) {
        for (const QString& line : std::as_const(bench->lines))
            benchmark::DoNotOptimize(line.split(QLatin1Char(' ')));
        lines += bench->lines.size();
    }
    state.SetItemsProcessed(lines);
}

// The hosts' traffic and summaries as the appliance sends them.
struct HostAnswers {
    QString traffic;
    QString summaries;
};

const HostAnswers& hostAnswers()
{
    static const HostAnswers answers = [] {
        HostAnswers made;
        for (int i = 0; i < MergedHosts; ++i) {
            const QString address = QString::fromStdString(appliance::MonitorHosts::address(i));
            made.traffic += QStringLiteral("name=host%1 addr=%2 interface=in byte=%3 throughput=100,0\n")
                                .arg(i)
                                .arg(address)
                                .arg(i * 7);
        }
        // In another order than the traffic, as the vulnerability manager keeps them.
        for (int i = MergedHosts + 1000; i-- > 0;) {
            const QString address = QString::fromStdString(appliance::MonitorHosts::address(i));
            made.summaries
                += QStringLiteral("hostid=%1 addr=%1 vuln=%2 info=1 port=3 os=Debian_12\n").arg(address).arg(i % 9);
        }
        return made;
    }();
    return answers;
}

bool decoded(MonHosts& hosts, const QString& text, int id)
{
    bool done = false;
    QObject receiver;
    QObject::connect(
        ThreadDecoder::instance(), &ThreadDecoder::objectDecoded, &receiver,
        [&](ThreadDecoderObject* object, int) { done = done || object == &hosts; }, Qt::QueuedConnection);
    return hosts.queueDecoding(text, id) && waitFor([&] { return done; });
}

void BM_PvmMerge(benchmark::State& state)
{
    const HostAnswers& answers = hostAnswers();
    for (auto _ : state) {
        state.PauseTiming();
        MonHosts hosts;
        const bool traffic = decoded(hosts, answers.traffic, MonHosts::HostAnswer);
        state.ResumeTiming();
        if (!traffic || !decoded(hosts, answers.summaries, MonHosts::PvmAnswer) || hosts.size() != MergedHosts + 1000) {
            state.SkipWithError("the merge did not end");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * (MergedHosts + 1000));
}

// Appliances with 20,000 alarms each (no other log) until there are count,
// each logged in and its alarms fetched once.
bool alarmAppliances(int count)
{
    for (int i = int(bench->alarmAppliances.size()) + 1; i <= count; ++i) {
        std::string error;
        appliance::ApplianceEmulator* emulator = bench->farm.add(
            i, [](appliance::Config& c) { c.monitorSize = 1; }, &error);
        if (!emulator)
            return false;
        appliance::MonitorLogStore& store = emulator->monitor()->logs();
        store.setBlockSize(LinesPerCategory);
        for (const char* name : Categories)
            store.setLastId(name, std::string(name) == "alarm" ? LinesPerCategory : 0);
        bool loggedIn = false;
        QObject receiver;
        QObject::connect(ConnDispatcher::instance(), &ConnDispatcher::socketStateChanged, &receiver,
            [&](int, QAbstractSocket::SocketState, Authentication_n::State auth) {
                loggedIn = loggedIn || auth == Authentication_n::Authenticated;
            });
        ConnDispatcher::instance()->openConnection(
            QString::fromStdString(appliance::ApplianceFarm::address(i)), "admin", "admin", 0x400016, false);
        if (!waitFor([&] { return loggedIn; }))
            return false;
        ClientDataContainer* container = ClientDataManager::instance()->containers().last();
        for (int row :
            { 1, SystemViews::FwRow, TrafficViews::StatsRow, TrafficViews::InterfacesRow, SystemViews::ServicesRow,
                SystemViews::LogSpaceRow, SystemViews::MonLogsRow }) {
            ClientDataTemplate* kind = container->templateAt(row);
            if (!kind || !kind->forceRefreshInfos(true)
                || !waitFor([&] { return kind->isFed() && !kind->isBusy() && !kind->isDecoding(); }))
                return false;
        }
        bench->alarmAppliances.append(container->client());
        bench->alarmEmulators.append(emulator);
    }
    return true;
}

// The longest time the event loop did not turn while it ran.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, this, [this] {
            longestNs = std::max(longestNs, clock.nsecsElapsed());
            clock.restart();
        });
        clock.start();
        ticks.start();
    }
    double longestSeconds() const { return double(std::max(longestNs, clock.nsecsElapsed())) / 1e9; }

private:
    QTimer ticks;
    QElapsedTimer clock;
    qint64 longestNs = 0;
};

// The activity view over four appliances of 20,000 alarms, newest first
// and filtered on a wildcard source: a refresh of one appliance that brings
// 100 alarms, timed as the longest stall of the user-interface thread from
// the refresh's start to the view re-sorted.
void BM_AlarmsViewRefresh(benchmark::State& state)
{
    constexpr int Appliances = 4;
    if (!alarmAppliances(Appliances)) {
        state.SkipWithError("the appliances did not answer");
        return;
    }
    ClientSelection selection = ClientSelection::none();
    for (int i = 0; i < Appliances; ++i)
        selection.add(bench->alarmAppliances.at(i));
    MonLogsDialog dialog;
    dialog.setClientId(selection);
    MonLogsWidget* widget = dialog.monLogsWidget();
    widget->sortModel()->setColumnCriteria(MonLogsWidget::Source, QStringLiteral("10.0.*"), FilterValue::Wildcard,
                                           true, true);
    ClientDataTemplate* logs = SystemViews::monLogsContainer(bench->alarmAppliances.first());
    appliance::MonitorLogStore& store = bench->alarmEmulators.first()->monitor()->logs();
    for (auto _ : state) {
        store.appendLines("alarm", 100);
        StallMeter meter;
        if (!logs->forceRefreshInfos(true)
            || !waitFor([&] { return !logs->isBusy() && !logs->isDecoding() && !widget->sortModel()->isResortPending(); })) {
            state.SkipWithError("the refresh did not end");
            return;
        }
        state.SetIterationTime(meter.longestSeconds());
    }
    state.counters["rows"] = widget->sortModel()->rowCount();
}

// The baseline of the sorts: a copy of the keys, stable-sorted.
template <typename Key, typename Less>
void sortedCopy(const std::vector<Key>& keys, Less less)
{
    std::vector<Key> copy = keys;
    std::stable_sort(copy.begin(), copy.end(), less);
    benchmark::DoNotOptimize(copy.data());
}

bool naturalLess(const QString& a, const QString& b)
{
    return naturalCompare(a, b, false) < 0;
}

void BM_AggregateSort(benchmark::State& state)
{
    if (!alarmAppliances(int(state.range(0)))) {
        state.SkipWithError("the appliances did not answer");
        return;
    }
    MonLogsAggregateModel aggregate;
    MonLogsAggregateSortModel sorted;
    sorted.setSourceModel(&aggregate);
    ClientSelection selection = ClientSelection::none();
    for (int i = 0; i < state.range(0); ++i)
        selection.add(bench->alarmAppliances.at(i));
    aggregate.setClientId(selection);
    const int column = 1 + int(state.range(1));
    for (auto _ : state) {
        sorted.invalidate();
        sorted.sort(column);
        benchmark::DoNotOptimize(sorted.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * aggregate.rowCount());
}

// The same rows' keys, sorted as the proxy compares them.
void BM_StableSortKeys(benchmark::State& state)
{
    if (!alarmAppliances(int(state.range(0)))) {
        state.SkipWithError("the appliances did not answer");
        return;
    }
    MonLogsAggregateModel aggregate;
    ClientSelection selection = ClientSelection::none();
    for (int i = 0; i < state.range(0); ++i)
        selection.add(bench->alarmAppliances.at(i));
    aggregate.setClientId(selection);
    const bool byDate = state.range(1) == MonLogsModel::DateLog;
    std::vector<QDateTime> dates;
    std::vector<QString> texts;
    for (int row = 0; row < aggregate.rowCount(); ++row) {
        const QModelIndex index = aggregate.mapToSource(aggregate.index(row, 1 + int(state.range(1))));
        const auto* model = qobject_cast<const MonLogsModel*>(index.model());
        if (byDate)
            dates.push_back(model->record(index.row())->time());
        else
            texts.push_back(index.data().toString());
    }
    for (auto _ : state) {
        if (byDate)
            sortedCopy(dates, std::less<QDateTime>());
        else
            sortedCopy(texts, naturalLess);
    }
    state.SetItemsProcessed(state.iterations() * qint64(byDate ? dates.size() : texts.size()));
}

void SortArguments(benchmark::internal::Benchmark* b)
{
    for (int appliances : { 10, 100 }) {
        for (int column : { int(MonLogsModel::DateLog), int(MonLogsModel::Details) })
            b->Args({ appliances, column });
    }
}

// A connection answer of count records over limit (the limit being four
// fifths of the count), made once per size.
const QString& connectionAnswer(int count)
{
    static std::map<int, QString> answers;
    QString& answer = answers[count];
    if (answer.isEmpty()) {
        const appliance::MonitorTraffic traffic(1, count);
        for (int i = 0; i < count; ++i)
            answer += QString::fromStdString(traffic.connectionLine(i)) + QLatin1Char('\n');
    }
    return answer;
}

int connectionLimit(int count)
{
    return count * 4 / 5;
}

void BM_ConnectionDecode(benchmark::State& state)
{
    const int count = int(state.range(0)) * 5 / 4;
    const QString& answer = connectionAnswer(count);
    for (auto _ : state) {
        MonConnections list;
        list.decodeWithLimit(answer, connectionLimit(count));
        benchmark::DoNotOptimize(list.topLevelCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The tree of a fixed list, as a view's model shows its container's.
class FixedConnectionsModel : public AbstractConnectionsModel
{
public:
    explicit FixedConnectionsModel(std::shared_ptr<const MonConnections> list)
        : list(std::move(list))
    {
    }
protected:
    std::shared_ptr<const MonConnections> fetchConnections() const override { return list; }

private:
    std::shared_ptr<const MonConnections> list;
};

std::shared_ptr<const MonConnections> decodedConnections(int records)
{
    const int count = records * 5 / 4;
    auto list = std::make_shared<MonConnections>();
    list->decodeWithLimit(connectionAnswer(count), connectionLimit(count));
    return list;
}

void BM_ConnectionSort(benchmark::State& state)
{
    FixedConnectionsModel model(decodedConnections(int(state.range(0))));
    ConnectionsSortModel sorted;
    sorted.setSourceModel(&model);
    const int column = int(state.range(1));
    for (auto _ : state) {
        sorted.invalidate();
        sorted.sort(column);
        benchmark::DoNotOptimize(sorted.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * model.rowCount());
}

// The top-level rows' keys, sorted as the proxy compares them.
void BM_ConnectionSortKeys(benchmark::State& state)
{
    const std::shared_ptr<const MonConnections> list = decodedConnections(int(state.range(0)));
    FixedConnectionsModel model(list);
    const int column = int(state.range(1));
    std::vector<QString> texts;
    std::vector<qint64> counts;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, column);
        if (column == AbstractConnectionsModel::Sent)
            counts.push_back(list->byId(qint32(index.internalId()))->sent);
        else
            texts.push_back(index.data().toString());
    }
    for (auto _ : state) {
        if (column == AbstractConnectionsModel::Sent)
            sortedCopy(counts, std::less<qint64>());
        else
            sortedCopy(texts, naturalLess);
    }
    state.SetItemsProcessed(state.iterations() * model.rowCount());
}

void BM_ConnectionExpand(benchmark::State& state)
{
    FixedConnectionsModel model(decodedConnections(int(state.range(0))));
    ConnectionsSortModel sorted;
    sorted.setSourceModel(&model);
    QTreeView view;
    view.setUniformRowHeights(true);
    view.setModel(&sorted);
    for (auto _ : state) {
        view.collapseAll();
        view.expandToDepth(0);
        benchmark::DoNotOptimize(view.isExpanded(sorted.index(0, 0)));
    }
    state.SetItemsProcessed(state.iterations() * model.rowCount());
}

void ConnectionSizes(benchmark::internal::Benchmark* b)
{
    for (int records : { 20000, 100000 })
        b->Args({ records });
}

void ConnectionSortArguments(benchmark::internal::Benchmark* b)
{
    for (int records : { 20000, 100000 }) {
        for (int column : { int(AbstractConnectionsModel::Destination), int(AbstractConnectionsModel::Sent) })
            b->Args({ records, column });
    }
}

BENCHMARK(BM_ConnectionDecode)->Apply(ConnectionSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConnectionSort)->Apply(ConnectionSortArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConnectionSortKeys)->Apply(ConnectionSortArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConnectionExpand)->Apply(ConnectionSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AggregateSort)->Apply(SortArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StableSortKeys)->Apply(SortArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AlarmsViewRefresh)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StableSortKeys)->Args({ 4, int(MonLogsModel::DateLog) })->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PvmMerge)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstFetch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SplitOnBlanks)->Unit(benchmark::kMillisecond);

// An appliance of command set 9 with 20,000 lines in every category, logged
// in, with the kinds the alarms wait for fed.
bool setUp(Bench& b, FakeDataSources& sources)
{
    std::string error;
    b.emulator = b.farm.add(
        0, [](appliance::Config& c) { c.monitorSize = 1; }, &error);
    if (!b.emulator) {
        std::fprintf(stderr, "monitor_views_bench: %s\n", error.c_str());
        return false;
    }
    appliance::MonitorLogStore& store = b.emulator->monitor()->logs();
    store.setBlockSize(LinesPerCategory);
    for (const char* name : Categories) {
        store.setLastId(name, LinesPerCategory);
        const auto answer = store.answer(std::string("monitor log ") + name + " all", {});
        // The body lies between the opening status line and the closing ".".
        for (size_t i = 1; answer && i + 2 < answer->size(); ++i)
            b.lines << QString::fromStdString(answer->at(i));
    }
    sources.params.memoryLimits.maxDisplayedMonLog = LinesPerCategory * int(std::size(Categories));
    bool loggedIn = false;
    QObject::connect(ConnDispatcher::instance(), &ConnDispatcher::socketStateChanged, qApp,
        [&](int, QAbstractSocket::SocketState, Authentication_n::State auth) {
            loggedIn = auth == Authentication_n::Authenticated;
        });
    ConnDispatcher::instance()->openConnection(
        QString::fromStdString(appliance::ApplianceFarm::address(0)), "admin", "admin", 0x400016, false);
    if (!waitFor([&] { return loggedIn; }))
        return false;
    const QList<ClientDataContainer*> containers = ClientDataManager::instance()->containers();
    if (containers.isEmpty())
        return false;
    ClientDataContainer* container = containers.first();
    for (int row : { 1, SystemViews::FwRow, TrafficViews::StatsRow, TrafficViews::InterfacesRow, SystemViews::ServicesRow,
             SystemViews::LogSpaceRow }) {
        ClientDataTemplate* kind = container->templateAt(row);
        if (!kind || !kind->forceRefreshInfos(true) || !waitFor([&] { return kind->isFed() && !kind->isBusy(); }))
            return false;
    }
    b.logs = qobject_cast<ClientMonLogsContainer*>(container->templateAt(SystemViews::MonLogsRow));
    return b.logs != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);   // the alarm table's icons and the tree view need it
    benchmark::Initialize(&argc, argv);
    Paths::createDirectories(1, "9.1");
    SystemViews::installTemplates();
    TrafficViews::installTemplates();
    IpsecViews::installTemplates();
    PvmViews::installTemplates();
    ConnDispatcher::createInstance(1, "9.9.0", QThread::NormalPriority);
    int exitCode = 0;
    {
        FakeDataSources sources;
        ClientDataManager::instance()->setActive(false);
        Bench b;
        if (setUp(b, sources)) {
            bench = &b;
            RateReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            const double fetch = reporter.time("BM_FirstFetch/real_time");
            const double split = reporter.time("BM_SplitOnBlanks");
            if (fetch > 0 && split > 0)
                std::printf("first fetch of %lld lines: %.0f lines per second, %.1f times splitting them on blanks\n",
                    static_cast<long long>(b.lines.size()), reporter.rate("BM_FirstFetch/real_time"), fetch / split);
            std::printf("merge of %d host summaries into %d hosts: %.1f ms\n", MergedHosts + 1000, MergedHosts,
                reporter.time("BM_PvmMerge/real_time") * 1000);
            for (const char* args : { "10/0", "10/28", "100/0", "100/28" }) {
                const double model = reporter.time(std::string("BM_AggregateSort/") + args + "/real_time");
                const double plain = reporter.time(std::string("BM_StableSortKeys/") + args + "/real_time");
                if (model > 0 && plain > 0)
                    std::printf(
                        "alarm view sort %s (appliances/column): %.1f ms, %.1f ms std::stable_sort, ratio %.1f\n", args,
                        model * 1000, plain * 1000, model / plain);
            }
            const double stall = reporter.time("BM_AlarmsViewRefresh/manual_time");
            const double keys = reporter.time("BM_StableSortKeys/4/0/real_time");
            if (stall > 0 && keys > 0)
                std::printf("activity view, 4 appliances x %d alarms, refresh bringing 100: longest UI stall %.1f ms, "
                            "%.1f ms std::stable_sort of the dates, ratio %.1f\n",
                    LinesPerCategory, stall * 1000, keys * 1000, stall / keys);
            for (int records : { 20000, 100000 }) {
                const std::string size = std::to_string(records);
                std::printf("connections, %d records (%d received): decode, roll-up and cut %.1f ms; expand %.1f ms\n",
                    records, records * 5 / 4, reporter.time("BM_ConnectionDecode/" + size + "/real_time") * 1000,
                    reporter.time("BM_ConnectionExpand/" + size + "/real_time") * 1000);
                for (int column : { int(AbstractConnectionsModel::Destination), int(AbstractConnectionsModel::Sent) }) {
                    const std::string args = size + "/" + std::to_string(column);
                    const double model = reporter.time("BM_ConnectionSort/" + args + "/real_time");
                    const double plain = reporter.time("BM_ConnectionSortKeys/" + args + "/real_time");
                    if (model > 0 && plain > 0)
                        std::printf("connection sort %s (records/column): %.1f ms, %.1f ms std::stable_sort, ratio %.1f\n",
                            args.c_str(), model * 1000, plain * 1000, model / plain);
                }
            }
            printHostsResults(reporter);
            printIpsecResults(reporter);
            printPvmResults(reporter);
            printDashboardResults(reporter);
            printReportResults(reporter);
            stopHostsAppliance();
            stopDashboardAppliance();
            stopReportAppliance();
            stopIpsecAppliance();
            stopPvmAppliances();
            bench = nullptr;
        } else {
            std::fprintf(stderr, "monitor_views_bench: the appliance did not answer\n");
            exitCode = 1;
        }
    }
    benchmark::Shutdown();
    SystemViews::removeTemplates();
    TrafficViews::removeTemplates();
    IpsecViews::removeTemplates();
    PvmViews::removeTemplates();
    ConnDispatcher::destroyInstance();
    return exitCode;
}
