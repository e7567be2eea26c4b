// The monitor's connection layer against emulated appliances run by child
// processes (so that this process's CPU is the monitor's alone; each child
// gives its own CPU when asked), through one communication thread:
// - BM_RoundTrip: one command after the other on one appliance, against a
//   one-byte loopback round trip and the blocking loop of the smallest
//   client, both measured here; its wall time against the RTT plus the CPU
//   of both sides.
// - BM_Login: one appliance logged in, one login after the other: wall time
//   against the CPU of both sides.
// - BM_Fleet: a fleet logged in, idle for longer than the keep-alive interval
//   (so that the window holds the keep-alive commands: CPU and wake-ups, and
//   the context switches per keep-alive of the user interface's thread and
//   of the others),
//   then quiet with the keep-alives off, then polled once a second: the
//   answers per second it holds, the time a round takes, and what one
//   sendCommand call costs (at 100 connections and at 5,000); then idle
//   again after one command per connection spread over ten seconds, so that
//   the keep-alives come one after the other. The children
//   serve 2,000 appliances each: one appliance holds four descriptors.
// - BM_HostileGreetings: 30 hosts that answer VERSION without end, as hosts
//   at watched addresses may: how much the monitor's peak memory grows until
//   it has left them all, against 30 appliances logged in.
// The summary puts each figure beside its baseline.

#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/connection/FwConns.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/tests/MiniClient.h"

#include "bench/support/DescriptorLimit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What one child process serves: each appliance holds a listening socket, a
// wake-up pipe and its connection, so a fleet is spread over several.
constexpr int AppliancesPerChild = 2000;
constexpr int PollRounds = 5;
constexpr int RoundTrips = 2000;
constexpr int Logins = 20;
const QString PollCommand = QStringLiteral("VERSION");

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double contextSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_nvcsw + usage.ru_nivcsw);
}

double nowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs the event loop of this thread for ms.
void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One child process holding appliances of the farm until its pipe closes;
// it answers a "c" with its CPU seconds so far.
class FarmChild
{
public:
    FarmChild() = default;
    FarmChild(const FarmChild&) = delete;
    FarmChild& operator=(const FarmChild&) = delete;
    ~FarmChild()
    {
        if (pid <= 0)
            return;
        close(toChild);
        close(fromChild);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    bool start(appliance::ApplianceFarm& farm, int first, int count, QStringList& addresses, std::string& error,
               const std::function<void(appliance::Config&)>& change)
    {
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0) {
            error = "no pipe";
            return false;
        }
        pid = fork();
        if (pid < 0) {
            error = "no child process";
            return false;
        }
        if (pid == 0) {
            close(up[0]);
            close(down[1]);
            serve(farm, first, count, down[0], up[1], change);
        }
        close(up[1]);
        close(down[0]);
        fromChild = up[0];
        toChild = down[1];
        const std::string text = readUntil("\n\n");
        int started = 0;
        for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1Char('!'))) {
                error = line.mid(1).toStdString();
                return false;
            }
            addresses << line;
            ++started;
        }
        if (started != count) {
            error = "the farm did not start";
            return false;
        }
        return true;
    }

    double cpu()
    {
        if (write(toChild, "c", 1) != 1)
            return 0;
        return std::stod("0" + readUntil("\n"));
    }

private:
    // The child: its own block of loopback addresses, claimed at its first
    // appliance, so that children started one after the other never meet.
    // The serial numbers run on over the children: the monitor takes only
    // two connections to one appliance.
    [[noreturn]] static void serve(appliance::ApplianceFarm& farm, int first, int count, int in, int out,
                                   const std::function<void(appliance::Config&)>& change)
    {
        std::string lines;
        for (int i = 0; i < count; ++i) {
            std::string why;
            const auto serial = [&](appliance::Config& config) {
                config.serial = appliance::ApplianceFarm::serialOf(first + i);
                if (change)
                    change(config);
            };
            if (!farm.add(i, serial, &why)) {
                lines += "!" + why + "\n";
                break;
            }
            lines += appliance::ApplianceFarm::address(i) + "\n";
        }
        lines += "\n";
        if (write(out, lines.data(), lines.size()) != ssize_t(lines.size()))
            _exit(1);
        char byte;
        while (read(in, &byte, 1) > 0) {
            const std::string cpu = std::to_string(cpuSeconds(RUSAGE_SELF)) + "\n";
            if (write(out, cpu.data(), cpu.size()) != ssize_t(cpu.size()))
                _exit(1);
        }
        _exit(0);   // the parent's farm removes the folder
    }

    std::string readUntil(const char* end)
    {
        std::string text;
        char buffer[65536];
        ssize_t n;
        while (text.find(end) == std::string::npos && text != "\n" &&
               (n = read(fromChild, buffer, sizeof buffer)) > 0)
            text.append(buffer, size_t(n));
        return text;
    }

    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
};

// A fleet of count appliances over as many children as it takes.
struct Fleet {
    appliance::ApplianceFarm farm;   // its root signs the children's appliances and is trusted here
    std::vector<std::unique_ptr<FarmChild>> children;
    QStringList addresses;

    // A later child holds the pipes of the earlier ones: it ends first.
    ~Fleet()
    {
        while (!children.empty())
            children.pop_back();
    }
    // Adds count appliances, each configured by change when given.
    bool start(int count, std::string& error, const std::function<void(appliance::Config&)>& change = {})
    {
        const int before = int(addresses.size());
        for (int first = 0; first < count; first += AppliancesPerChild) {
            children.push_back(std::make_unique<FarmChild>());
            if (!children.back()->start(farm, before + first, std::min(count - first, AppliancesPerChild), addresses,
                                        error, change))
                return false;
        }
        return true;
    }
    double cpu()
    {
        double total = 0;
        for (auto& child : children)
            total += child->cpu();
        return total;
    }
};

// The monitor's dispatcher for one run, and the connections it logged in.
struct Monitor {
    Monitor() { ConnDispatcher::createInstance(1, "9.9.0"); }
    ~Monitor() { ConnDispatcher::destroyInstance(); }
    ConnDispatcher* dispatcher() const { return ConnDispatcher::instance(); }

    // Opens a connection to every address and waits until each has logged in.
    bool logIn(const QStringList& addresses, std::vector<int>& ids)
    {
        std::set<int> authenticated;
        QEventLoop logins;
        QTimer::singleShot(180000, &logins, &QEventLoop::quit);
        const QMetaObject::Connection watch = QObject::connect(
            dispatcher(), &ConnDispatcher::socketStateChanged,
            [&](int id, QAbstractSocket::SocketState, Authentication_n::State auth) {
                if (auth == Authentication_n::Authenticated)
                    authenticated.insert(id);
                if (authenticated.size() == size_t(addresses.size()))
                    logins.quit();
            });
        for (const QString& address : addresses)
            ids.push_back(dispatcher()->openConnection(address, "admin", "admin", 0x3, false));
        if (!addresses.isEmpty())
            logins.exec();
        QObject::disconnect(watch);
        return authenticated.size() == size_t(addresses.size());
    }

    // Opens a connection to every address and waits until each has ended.
    bool leave(const QStringList& addresses)
    {
        std::set<int> ended;
        QEventLoop waiting;
        QTimer::singleShot(180000, &waiting, &QEventLoop::quit);
        const QMetaObject::Connection watch = QObject::connect(
            dispatcher(), &ConnDispatcher::socketStateChanged,
            [&](int id, QAbstractSocket::SocketState socketState, Authentication_n::State) {
                if (socketState == QAbstractSocket::UnconnectedState)
                    ended.insert(id);
                if (ended.size() == size_t(addresses.size()))
                    waiting.quit();
            });
        for (const QString& address : addresses)
            dispatcher()->openConnection(address, "admin", "admin", 0x3, false);
        if (!addresses.isEmpty())
            waiting.exec();
        QObject::disconnect(watch);
        return ended.size() == size_t(addresses.size());
    }
};

// ----- baselines

// One byte to a child process and back over loopback TCP, as the
// appliance's answers travel: the median round trip in seconds.
double loopbackRtt()
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        const int peer = accept(listener, nullptr, nullptr);
        char byte;
        while (peer >= 0 && read(peer, &byte, 1) == 1 && write(peer, &byte, 1) == 1) {
        }
        _exit(0);
    }
    close(listener);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const int noDelay = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    std::vector<double> trips;
    if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        for (int i = 0; i < RoundTrips; ++i) {
            char byte = 'x';
            const double start = nowSeconds();
            if (write(client, &byte, 1) != 1 || read(client, &byte, 1) != 1)
                break;
            trips.push_back(nowSeconds() - start);
        }
    }
    close(client);
    int status = 0;
    waitpid(pid, &status, 0);
    if (trips.empty())
        return 0;
    std::nth_element(trips.begin(), trips.begin() + std::ptrdiff_t(trips.size() / 2), trips.end());
    return trips[trips.size() / 2];
}

// The context switches of this thread (the user interface's) and of the
// others (the communication thread's) so far, voluntary (a wake-up) or not
// (taken off the CPU, as a loaded machine does), and how many were not.
struct ThreadSwitches {
    double ui = 0;
    double others = 0;
    double preempted = 0;
};

void addTaskSwitches(const std::string& task, double& switches, double& preempted)
{
    std::ifstream status("/proc/self/task/" + task + "/status");
    for (std::string line; std::getline(status, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || line.find("ctxt_switches") == std::string::npos)
            continue;
        const double count = std::stod(line.substr(colon + 1));
        switches += count;
        preempted += line.rfind("nonvoluntary", 0) == 0 ? count : 0;
    }
}

ThreadSwitches threadSwitches()
{
    ThreadSwitches switches;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::string name = task.path().filename().string();
        addTaskSwitches(name, name == self ? switches.ui : switches.others, switches.preempted);
    }
    return switches;
}

struct Idle {
    double cpu = 0;        // of a core
    double switches = 0;   // per second
    double seconds = 0;
    ThreadSwitches threads;   // in the window
};

// This process's CPU and context switches (its wake-ups) while its event loop runs for ms.
Idle idleFor(int ms)
{
    const double cpuBefore = cpuSeconds(RUSAGE_SELF), switchesBefore = contextSwitches();
    const ThreadSwitches threadsBefore = threadSwitches();
    const double start = nowSeconds();
    runEvents(ms);
    const double seconds = nowSeconds() - start;
    const ThreadSwitches threadsAfter = threadSwitches();
    return {(cpuSeconds(RUSAGE_SELF) - cpuBefore) / seconds, (contextSwitches() - switchesBefore) / seconds, seconds,
            {threadsAfter.ui - threadsBefore.ui, threadsAfter.others - threadsBefore.others,
             threadsAfter.preempted - threadsBefore.preempted}};
}

// The figures the summary puts side by side.
std::map<std::string, double> figures;

// The figures of an idle window that holds one keep-alive per connection.
void reportKeepAlives(benchmark::State& state, const std::string& name, int count, const Idle& idle)
{
    state.counters[name + "_cpu_percent"] = idle.cpu * 100.0;
    state.counters[name + "_switches_per_s"] = idle.switches;
    const std::string suffix = " " + std::to_string(count);
    figures[name + " cpu" + suffix] = idle.cpu;
    if (count == 0)
        return;
    state.counters[name + "_switches_per_keepalive"] = idle.switches * idle.seconds / count;
    figures[name + " switches" + suffix] = idle.switches * idle.seconds / count;
    figures[name + " ui switches" + suffix] = idle.threads.ui / count;
    figures[name + " other switches" + suffix] = idle.threads.others / count;
    figures[name + " preempted switches" + suffix] = idle.threads.preempted / count;
}

// One line of /proc/self/status in KiB ("VmRSS", "VmHWM").
double statusKiB(const char* name)
{
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(name) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size()));
    return 0;
}

// What the process's peak memory grows by while run runs, in MiB (the peak
// is reset first); negative when run fails.
template <class Run> double peakGrowthMiB(Run run)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = statusKiB("VmRSS");
    if (!run())
        return -1;
    return (statusKiB("VmHWM") - before) / 1024.0;
}

// False, the benchmark skipped with the reason, when the fleet cannot start.
bool startFleet(benchmark::State& state, Fleet& fleet, int count)
{
    std::string error;
    if (count == 0 || fleet.start(count, error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_RoundTrip(benchmark::State& state)
{
    Fleet fleet;
    if (!startFleet(state, fleet, 1))
        return;
    for (auto _ : state) {
        const double rtt = loopbackRtt();

        // The careful user's blocking loop on the same appliance.
        emutest::MiniClient client;
        if (!client.logIn(1300, "base", "admin", "admin", 4, fleet.addresses.front().toStdString())) {
            state.SkipWithError("the direct client cannot log in");
            return;
        }
        const double directStart = nowSeconds();
        for (int i = 0; i < RoundTrips; ++i) {
            if (client.command(PollCommand.toStdString()).number() != 101) {
                state.SkipWithError("the direct client's command failed");
                return;
            }
        }
        const double direct = (nowSeconds() - directStart) / RoundTrips;
        client.close();

        Monitor monitor;
        std::vector<int> ids;
        if (!monitor.logIn(fleet.addresses, ids)) {
            state.SkipWithError("the monitor cannot log in");
            return;
        }
        // Each answer sends the next command, as a caller waiting for it would.
        int answered = 0;
        QEventLoop trips;
        QTimer::singleShot(120000, &trips, &QEventLoop::quit);
        QObject::connect(monitor.dispatcher(), &ConnDispatcher::commandResponse, [&](int, const TavrikResponse&) {
            if (++answered == RoundTrips)
                trips.quit();
            else
                monitor.dispatcher()->sendCommand(ids.front(), PollCommand);
        });
        const double cpuBefore = cpuSeconds(RUSAGE_SELF), applianceBefore = fleet.cpu();
        const double start = nowSeconds();
        monitor.dispatcher()->sendCommand(ids.front(), PollCommand);
        trips.exec();
        const double wall = (nowSeconds() - start) / RoundTrips;
        const double cpu = (cpuSeconds(RUSAGE_SELF) - cpuBefore) / RoundTrips;
        const double applianceCpu = (fleet.cpu() - applianceBefore) / RoundTrips;
        if (answered < RoundTrips) {
            state.SkipWithError("not every command was answered");
            return;
        }
        state.counters["rtt_us"] = rtt * 1e6;
        state.counters["direct_us"] = direct * 1e6;
        state.counters["monitor_us"] = wall * 1e6;
        state.counters["monitor_cpu_us"] = cpu * 1e6;
        state.counters["appliance_cpu_us"] = applianceCpu * 1e6;
        figures["rtt"] = rtt;
        figures["direct"] = direct;
        figures["trip"] = wall;
        figures["trip cpu"] = cpu;
        figures["trip appliance cpu"] = applianceCpu;
    }
}

void BM_Login(benchmark::State& state)
{
    Fleet fleet;
    if (!startFleet(state, fleet, 1))
        return;
    for (auto _ : state) {
        Monitor monitor;
        std::vector<double> ratios;
        double wallTotal = 0, cpuTotal = 0, applianceTotal = 0;
        for (int i = 0; i < Logins; ++i) {
            std::vector<int> ids;
            const double cpuBefore = cpuSeconds(RUSAGE_SELF), applianceBefore = fleet.cpu();
            const double start = nowSeconds();
            if (!monitor.logIn(fleet.addresses, ids)) {
                state.SkipWithError("the monitor cannot log in");
                return;
            }
            const double wall = nowSeconds() - start;
            const double cpu = cpuSeconds(RUSAGE_SELF) - cpuBefore, appliance = fleet.cpu() - applianceBefore;
            wallTotal += wall;
            cpuTotal += cpu;
            applianceTotal += appliance;
            ratios.push_back(wall / std::max(cpu + appliance, 1e-6));
            // The appliance takes one session of a login at a time: close this one first.
            QEventLoop closed;
            QTimer::singleShot(10000, &closed, &QEventLoop::quit);
            const QMetaObject::Connection watch = QObject::connect(
                monitor.dispatcher(), &ConnDispatcher::socketStateChanged,
                [&](int id, QAbstractSocket::SocketState socketState, Authentication_n::State) {
                    if (id == ids.front() && socketState == QAbstractSocket::UnconnectedState)
                        closed.quit();
                });
            monitor.dispatcher()->closeConnection(ids.front());
            closed.exec();
            QObject::disconnect(watch);
            runEvents(50);   // the item goes at the thread's next turns
        }
        std::sort(ratios.begin(), ratios.end());
        state.counters["login_wall_ms"] = wallTotal * 1000.0 / Logins;
        state.counters["login_cpu_ms"] = cpuTotal * 1000.0 / Logins;
        state.counters["appliance_cpu_ms"] = applianceTotal * 1000.0 / Logins;
        state.counters["median_wall_per_cpu"] = ratios[ratios.size() / 2];
        figures["login wall"] = wallTotal / Logins;
        figures["login cpu"] = cpuTotal / Logins;
        figures["login appliance cpu"] = applianceTotal / Logins;
        figures["login median ratio"] = ratios[ratios.size() / 2];
    }
}

void BM_Fleet(benchmark::State& state)
{
    const int count = int(state.range(0));
    Fleet fleet;
    if (!startFleet(state, fleet, count))
        return;
    for (auto _ : state) {
        Monitor monitor;
        std::vector<int> ids;
        const double loginCpuBefore = cpuSeconds(RUSAGE_SELF);
        const double loginStart = nowSeconds();
        if (!monitor.logIn(fleet.addresses, ids)) {
            state.SkipWithError("not every appliance logged in");
            return;
        }
        const double loginSeconds = std::max(nowSeconds() - loginStart, 1e-3);
        const double loginCpu = cpuSeconds(RUSAGE_SELF) - loginCpuBefore;

        // Idle: the window holds every connection's keep-alive; then a quiet
        // window with the keep-alives switched off.
        reportKeepAlives(state, "idle", count, idleFor(FwConns::keepAliveIdle() + 2000));
        if (count == 0)
            continue;
        for (int id : ids)
            monitor.dispatcher()->setKeepAlive(id, false);
        const Idle quiet = idleFor(10000);
        for (int id : ids)
            monitor.dispatcher()->setKeepAlive(id, true);
        state.counters["quiet_cpu_percent"] = quiet.cpu * 100.0;
        state.counters["quiet_switches_per_s"] = quiet.switches;
        figures["quiet cpu " + std::to_string(count)] = quiet.cpu;
        state.counters["logins_per_s"] = double(count) / loginSeconds;
        state.counters["login_cpu_ms"] = loginCpu * 1000.0 / double(count);

        // Polled once a second: every connection gets a command at the start
        // of each second; an answer counts when it comes within the rounds
        // (the last one has its second too).
        int answers = 0, roundAnswers = 0, round = 0, roundsDone = 0;
        double roundStart = 0, sendSeconds = 0, roundSeconds = 0;
        QEventLoop polls;
        QTimer::singleShot(PollRounds * 1000 + 30000, &polls, &QEventLoop::quit);
        QObject::connect(monitor.dispatcher(), &ConnDispatcher::commandResponse, [&](int, const TavrikResponse&) {
            ++answers;
            if (++roundAnswers == count) {
                roundSeconds += nowSeconds() - roundStart;
                ++roundsDone;
            }
        });
        const auto sendRound = [&] {
            if (round == PollRounds) {
                polls.quit();
                return;
            }
            ++round;
            roundAnswers = 0;
            roundStart = nowSeconds();
            for (int id : ids)
                monitor.dispatcher()->sendCommand(id, PollCommand);
            sendSeconds += nowSeconds() - roundStart;
        };
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, sendRound);
        sendRound();
        ticks.start(1000);
        polls.exec();
        ticks.stop();
        state.counters["answers_per_s"] = double(answers) / PollRounds;
        state.counters["rounds_answered"] = roundsDone;
        state.counters["round_ms"] = roundsDone > 0 ? roundSeconds * 1000.0 / roundsDone : 0;
        state.counters["send_us"] = sendSeconds * 1e6 / (double(PollRounds) * count);
        figures["answers " + std::to_string(count)] = double(answers) / PollRounds;
        figures["send " + std::to_string(count)] = sendSeconds / (double(PollRounds) * count);

        // Idle again after one command per connection spread over ten
        // seconds: the keep-alives then come one after the other.
        QEventLoop spreading;
        QTimer spread;
        spread.setTimerType(Qt::PreciseTimer);
        const size_t perTick = std::max<size_t>(1, ids.size() / 500);   // 500 ticks of 20 ms
        size_t next = 0;
        QObject::connect(&spread, &QTimer::timeout, [&] {
            for (size_t i = 0; i < perTick && next < ids.size(); ++i)
                monitor.dispatcher()->sendCommand(ids[next++], PollCommand);
            if (next == ids.size())
                spreading.quit();
        });
        spread.start(20);
        spreading.exec();
        spread.stop();
        reportKeepAlives(state, "staggered", count, idleFor(FwConns::keepAliveIdle() + 2000));
    }
}

void BM_HostileGreetings(benchmark::State& state)
{
    constexpr int Hosts = 30;
    Fleet fleet;
    std::string error;
    if (!fleet.start(Hosts, error)
        || !fleet.start(Hosts, error,
                        [](appliance::Config& c) { c.faults = {{"VERSION", appliance::FaultKind::EndlessBody, 0}}; })) {
        state.SkipWithError(error.c_str());
        return;
    }
    const QStringList good = fleet.addresses.mid(0, Hosts), hostile = fleet.addresses.mid(Hosts);
    for (auto _ : state) {
        Monitor monitor;
        std::vector<int> ids;
        const double logins = peakGrowthMiB([&] { return monitor.logIn(good, ids); });
        const double greetings = peakGrowthMiB([&] { return monitor.leave(hostile); });
        if (logins < 0 || greetings < 0) {
            state.SkipWithError("a login failed, or a hostile host was not left");
            return;
        }
        state.counters["logins_MiB"] = logins;
        state.counters["hostile_MiB"] = greetings;
        figures["hostile logins MiB"] = logins;
        figures["hostile greetings MiB"] = greetings;
    }
}

BENCHMARK(BM_RoundTrip)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Login)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Fleet)->Arg(0)->Arg(100)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_HostileGreetings)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void printSummary()
{
    const auto has = [](const char* name) { return figures.count(name) > 0; };
    if (has("trip")) {
        const double rtt = figures["rtt"], trip = figures["trip"];
        const double cpu = figures["trip cpu"] + figures["trip appliance cpu"];
        std::printf("round trip: %.1f us; loopback RTT %.1f us, CPU %.1f us (monitor %.1f, appliance %.1f); "
                    "(trip - CPU) / RTT: %.2f; the direct client's loop: %.1f us, monitor / direct: %.2f\n",
                    trip * 1e6, rtt * 1e6, cpu * 1e6, figures["trip cpu"] * 1e6, figures["trip appliance cpu"] * 1e6,
                    (trip - cpu) / std::max(rtt, 1e-9), figures["direct"] * 1e6, trip / figures["direct"]);
    }
    if (has("login wall"))
        std::printf("login: %.2f ms wall, CPU %.2f ms (monitor %.2f, appliance %.2f); wall / CPU: %.2f (median %.2f)\n",
                    figures["login wall"] * 1e3, (figures["login cpu"] + figures["login appliance cpu"]) * 1e3,
                    figures["login cpu"] * 1e3, figures["login appliance cpu"] * 1e3,
                    figures["login wall"] / (figures["login cpu"] + figures["login appliance cpu"]),
                    figures["login median ratio"]);
    // The context switches per keep-alive of a window, when it had connections.
    const auto switches = [&](const std::string& window, const std::string& count) {
        const std::string suffix = " " + count;
        if (!has((window + " switches" + suffix).c_str()))
            return std::string();
        char text[200];
        std::snprintf(text, sizeof text,
                      "; %.2f context switches per keep-alive (user interface %.2f, others %.2f; not voluntary %.2f)",
                      figures[window + " switches" + suffix], figures[window + " ui switches" + suffix],
                      figures[window + " other switches" + suffix], figures[window + " preempted switches" + suffix]);
        return std::string(text);
    };
    for (const auto& [name, value] : figures) {
        if (name.rfind("answers ", 0) == 0)
            std::printf("%s appliances polled once a second: %.0f answers/s (goal %s)\n", name.substr(8).c_str(),
                        value, name.substr(8).c_str());
        if (name.rfind("idle cpu ", 0) == 0)
            std::printf("idle with %s appliances, their keep-alives included: %.2f %% of a core%s\n",
                        name.substr(9).c_str(), value * 100.0, switches("idle", name.substr(9)).c_str());
        if (name.rfind("staggered cpu ", 0) == 0)
            std::printf("idle with %s appliances, their keep-alives one after the other: %.2f %% of a core%s\n",
                        name.substr(14).c_str(), value * 100.0, switches("staggered", name.substr(14)).c_str());
        if (name.rfind("quiet cpu ", 0) == 0)
            std::printf("idle with %s appliances, no keep-alive: %.2f %% of a core\n", name.substr(10).c_str(),
                        value * 100.0);
    }
    if (has("hostile greetings MiB"))
        std::printf("30 hosts answering VERSION without end: the peak memory grew by %.1f MiB until all were left, "
                    "30 logins by %.1f MiB; hostile / logins: %.2f\n",
                    figures["hostile greetings MiB"], figures["hostile logins MiB"],
                    figures["hostile greetings MiB"] / std::max(figures["hostile logins MiB"], 0.1));
    if (has("send 100") && has("send 5000"))
        std::printf("sendCommand: %.2f us at 100 connections, %.2f us at 5000; 5000 / 100: %.2f\n",
                    figures["send 100"] * 1e6, figures["send 5000"] * 1e6, figures["send 5000"] / figures["send 100"]);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RaiseDescriptorLimit();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
