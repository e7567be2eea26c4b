// The first fetch of an appliance's alarms and activity logs: eleven
// categories of 20,000 lines each, from their last ids minus 20,000, asked of
// an emulated appliance on loopback and decoded into alarm entries until the
// refresh ends. Printed as lines per second and as a ratio to splitting the
// same lines on blanks.
//
// The appliance listens on a loopback address: run it in a network namespace
// of its own.

#include "bench/support/RateReporter.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientSessionsContainer.h"
#include "crosspgui/systemviews/ClientMonLogsContainer.h"
#include "crosspgui/systemviews/SystemViews.h"
#include "crosspgui/tests/DataFramework.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/MonitorScenario.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

constexpr int LinesPerCategory = 20000;
constexpr int WaitMs = 120000;
const char* const Categories[] = {"alarm", "connection", "plugin", "web",  "smtp", "ftp",
                                  "pop3",  "filter",     "ssl",    "auth", "xvpn"};

bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(WaitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct Bench {
    appliance::ApplianceFarm farm;
    appliance::ApplianceEmulator* emulator = nullptr;
    ClientMonLogsContainer* logs = nullptr;
    QStringList lines;   // the same lines, for the baseline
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

BENCHMARK(BM_FirstFetch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SplitOnBlanks)->Unit(benchmark::kMillisecond);

// An appliance of command set 9 with 20,000 lines in every category, logged
// in, with the kinds the alarms wait for fed.
bool setUp(Bench& b, FakeDataSources& sources)
{
    std::string error;
    b.emulator = b.farm.add(0, [](appliance::Config& c) { c.monitorSize = 1; }, &error);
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
    ConnDispatcher::instance()->openConnection(QString::fromStdString(appliance::ApplianceFarm::address(0)), "admin",
                                               "admin", 0x400016, false);
    if (!waitFor([&] { return loggedIn; }))
        return false;
    const QList<ClientDataContainer*> containers = ClientDataManager::instance()->containers();
    if (containers.isEmpty())
        return false;
    ClientDataContainer* container = containers.first();
    for (int row : {1, SystemViews::FwRow, SystemViews::ServicesRow, SystemViews::LogSpaceRow}) {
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
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    Paths::createDirectories(1, "9.1");
    SystemViews::installTemplates();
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
            bench = nullptr;
        } else {
            std::fprintf(stderr, "monitor_views_bench: the appliance did not answer\n");
            exitCode = 1;
        }
    }
    benchmark::Shutdown();
    SystemViews::removeTemplates();
    ConnDispatcher::destroyInstance();
    return exitCode;
}
