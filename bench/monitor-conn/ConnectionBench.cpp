// Logs the monitor in to a fleet of 50, 1,000 and 2,000 emulated appliances
// (run by a child process, so this process's CPU is the monitor's alone)
// through one communication thread, then keeps them idle for longer than the
// keep-alive interval (so the window holds the keep-alive commands): the
// login rate, the CPU of the idle window and the context switches per second,
// which count the wake-ups. With no appliance, the idle cost of the
// communication thread alone; with one, the wall time of one login.

#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/connection/FwConns.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs the event loop of this thread for ms.
void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The appliances of a farm run by a child process until keepAlive closes;
// their addresses as the child gives them.
struct FarmProcess {
    pid_t pid = -1;
    int keepAlive = -1;
    QStringList addresses;

    ~FarmProcess()
    {
        if (pid <= 0)
            return;
        close(keepAlive);
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

bool startFarm(appliance::ApplianceFarm& farm, int count, FarmProcess& process, std::string& error)
{
    int toParent[2], toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) {
        error = "no pipe";
        return false;
    }
    process.pid = fork();
    if (process.pid == 0) {
        close(toParent[0]);
        close(toChild[1]);
        std::string lines;
        for (int i = 0; i < count; ++i) {
            std::string why;
            if (!farm.add(i, {}, &why)) {
                lines += "!" + why + "\n";
                break;
            }
            lines += appliance::ApplianceFarm::address(i) + "\n";
        }
        lines += "\n";
        if (write(toParent[1], lines.data(), lines.size()) != ssize_t(lines.size()))
            _exit(1);
        char byte;
        while (read(toChild[0], &byte, 1) > 0) {
        }
        _exit(0);   // the parent's farm removes the folder
    }
    close(toParent[1]);
    close(toChild[0]);
    process.keepAlive = toChild[1];
    std::string text;
    char buffer[65536];
    ssize_t n;
    while (text.find("\n\n") == std::string::npos && text != "\n" && (n = read(toParent[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    close(toParent[0]);
    for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1Char('!'))) {
            error = line.mid(1).toStdString();
            return false;
        }
        process.addresses << line;
    }
    if (process.addresses.size() != count) {
        error = "the farm did not start";
        return false;
    }
    return true;
}

void BM_LoginAndIdle(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int idleMs = int(state.range(1));
    appliance::ApplianceFarm farm;   // its root signs the child's appliances and is trusted here
    FarmProcess process;
    std::string error;
    if (count > 0 && !startFarm(farm, count, process, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        ConnDispatcher::createInstance(1, "9.9.0");
        ConnDispatcher* dispatcher = ConnDispatcher::instance();
        std::set<int> authenticated;
        QEventLoop logins;
        QTimer::singleShot(120000, &logins, &QEventLoop::quit);
        QObject::connect(dispatcher, &ConnDispatcher::socketStateChanged,
                         [&](int id, QAbstractSocket::SocketState, Authentication_n::State auth) {
                             if (auth == Authentication_n::Authenticated)
                                 authenticated.insert(id);
                             if (int(authenticated.size()) == count)
                                 logins.quit();
                         });
        const double loginCpuBefore = processCpuSeconds();
        QElapsedTimer timer;
        timer.start();
        for (const QString& address : process.addresses)
            dispatcher->openConnection(address, "admin", "admin", 0x3, false);
        if (count > 0)
            logins.exec();
        const double loginSeconds = std::max(double(timer.elapsed()) / 1000.0, 1e-3);
        const double loginCpu = processCpuSeconds() - loginCpuBefore;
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

        if (count > 0) {
            state.counters["logins_per_s"] = double(count) / loginSeconds;
            state.counters["login_wall_ms"] = loginSeconds * 1000.0 / double(count);
            state.counters["login_cpu_ms"] = loginCpu * 1000.0 / double(count);
        }
        state.counters["idle_cpu_percent"] = idleCpu * 100.0;
        state.counters["idle_switches_per_s"] = (contextSwitches() - switchesBefore) / idleSeconds;
        ConnDispatcher::destroyInstance();
    }
}

// The idle window holds two keep-alive intervals.
BENCHMARK(BM_LoginAndIdle)
    ->Args({0, 3 * KeepAliveMs})
    ->Args({1, 3 * KeepAliveMs})
    ->Args({50, 3 * KeepAliveMs})
    ->Args({1000, 3 * KeepAliveMs})
    ->Args({2000, 3 * KeepAliveMs})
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
