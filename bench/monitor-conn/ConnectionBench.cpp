// Logs the monitor in to many emulated appliances through one communication
// thread, then keeps them idle for longer than the keep-alive interval (so
// the window holds the keep-alive commands): prints the login rate, the CPU
// the process spends while idle (the emulators sleep in blocking reads) and
// the process's context switches per second, which count its wake-ups. With
// no appliance, the idle cost of the communication thread alone.

#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/connection/FwConns.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>

#include <sys/resource.h>

namespace {

constexpr int KeepAliveMs = 4000;

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double contextSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_nvcsw + usage.ru_nivcsw);
}

void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_LoginAndIdle(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int idleMs = int(state.range(1));
    appliance::ApplianceFarm farm;
    for (int i = 0; i < count; ++i) {
        std::string error;
        if (!farm.add(i, {}, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    FwConns::setKeepAliveIdle(KeepAliveMs);
    for (auto _ : state) {
        ConnDispatcher::createInstance(1, "9.9.0");
        ConnDispatcher* dispatcher = ConnDispatcher::instance();
        std::set<int> authenticated;
        QObject::connect(dispatcher, &ConnDispatcher::socketStateChanged,
                         [&](int id, QAbstractSocket::SocketState, Authentication_n::State auth) {
                             if (auth == Authentication_n::Authenticated)
                                 authenticated.insert(id);
                         });
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            dispatcher->openConnection(QString::fromStdString(appliance::ApplianceFarm::address(i)), "admin",
                                       "admin", 0x3, false);
        while (int(authenticated.size()) < count && timer.elapsed() < 120000)
            runEvents(10);
        const double loginSeconds = std::max(double(timer.elapsed()) / 1000.0, 1e-3);
        if (int(authenticated.size()) < count) {
            state.SkipWithError("not every appliance logged in");
            ConnDispatcher::destroyInstance();
            return;
        }

        const double cpuBefore = processCpuSeconds(), switchesBefore = contextSwitches();
        QElapsedTimer idle;
        idle.start();
        runEvents(idleMs);
        const double idleSeconds = double(idle.elapsed()) / 1000.0;
        const double idleCpu = (processCpuSeconds() - cpuBefore) / idleSeconds;

        if (count > 0)
            state.counters["logins_per_s"] = double(count) / loginSeconds;
        state.counters["idle_cpu_percent"] = idleCpu * 100.0;
        state.counters["idle_switches_per_s"] = (contextSwitches() - switchesBefore) / idleSeconds;
        ConnDispatcher::destroyInstance();
    }
}

// The idle window holds two keep-alive intervals.
BENCHMARK(BM_LoginAndIdle)
    ->Args({0, 3 * KeepAliveMs})
    ->Args({50, 3 * KeepAliveMs})
    ->Args({200, 3 * KeepAliveMs})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
