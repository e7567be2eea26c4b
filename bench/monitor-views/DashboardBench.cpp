// The dashboard's refresh of its top-five panels over an emulated appliance
// of 5,000 hosts and 64 shown interfaces: the host panel and the interface
// panel (load warnings and top five), against std::partial_sort of the same
// keys (the five first of both throughputs of every host and interface).

#include "bench/monitor-views/DashboardBench.h"

#include "bench/monitor-views/BenchAppliance.h"
#include "bench/support/RateReporter.h"
#include "crosspgui/dashboard/DashboardDialog.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/MonitorScenario.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Hosts = 5000;
// Counts the usual interfaces too: 64 shown are the 4 usual ones plus 60 extra.
constexpr int Interfaces = 64;
// The interfaces of the emulated appliance that have an address.
constexpr int UsualInterfaces = 4;
// Past the appliances of the other benchmarks.
constexpr int ApplianceIndex = 151;

using BenchAppliance::refreshed;

// Members are destroyed in reverse order, so the dialog goes first and the farm with its emulator
// last. The three raw pointers are only borrowed from the data manager's container and are not
// deleted here.
struct DashboardAppliance {
    appliance::ApplianceFarm farm;
    ClientDataContainer* container = nullptr;
    ClientHostsContainer* hosts = nullptr;
    ClientInterfacesContainer* interfaces = nullptr;
    std::unique_ptr<DashboardDialog> dashboard;
};

// Built by the first benchmark that needs it and shared by the next, so the login and the fetches
// are paid once and stay outside the timed loops.
std::unique_ptr<DashboardAppliance> appliance_;

// The appliance logged in with the right to read logs, its interfaces and
// hosts fetched once, and its dashboard open.
DashboardAppliance* dashboardAppliance()
{
    // The dialog is created last, so its presence marks a setup that succeeded. After a failure
    // the structure remains without a dialog, and the next benchmark is skipped at once instead of
    // waiting for the same timeouts again.
    if (appliance_)
        return appliance_->dashboard ? appliance_.get() : nullptr;
    appliance_ = std::make_unique<DashboardAppliance>();
    std::string error;
    appliance::ApplianceEmulator* emulator
        = appliance_->farm.add(ApplianceIndex, [](appliance::Config& c) { c.monitorSize = 1; }, &error);
    if (!emulator) {
        std::fprintf(stderr, "dashboard appliance: %s\n", error.c_str());
        return nullptr;
    }
    // The sizes are set before the login, so that the fetches below already bring the full lists.
    emulator->monitor()->hosts().setCount(Hosts);
    emulator->monitor()->interfaceRates().setExtraCount(Interfaces - UsualInterfaces);
    const QString address = QString::fromStdString(appliance::ApplianceFarm::address(ApplianceIndex));
    if (!BenchAppliance::loggedIn(address, 0x400016)) {
        std::fprintf(stderr, "dashboard appliance: no login\n");
        return nullptr;
    }
    const ClientId client(address, QString::fromStdString(appliance::ApplianceFarm::serialOf(ApplianceIndex)));
    appliance_->container = ClientDataManager::instance()->container(client, false);
    if (!appliance_->container) {
        std::fprintf(stderr, "dashboard appliance: no data container\n");
        return nullptr;
    }
    // Each kind is fed and idle before the next one is asked for; the first that fails ends the
    // setup.
    for (int row : {TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow}) {
        if (!refreshed(appliance_->container->templateAt(row))) {
            std::fprintf(stderr, "dashboard appliance: the kind of row %d was not refreshed\n", row);
            return nullptr;
        }
    }
    appliance_->hosts = qobject_cast<ClientHostsContainer*>(appliance_->container->templateAt(TrafficViews::HostsRow));
    appliance_->interfaces
        = qobject_cast<ClientInterfacesContainer*>(appliance_->container->templateAt(TrafficViews::InterfacesRow));
    // More hosts than asked for are accepted, fewer are not, while the interfaces must be exactly
    // 64. A short list would make the panels look faster than they are.
    if (!appliance_->hosts || appliance_->hosts->hosts().size() < Hosts || !appliance_->interfaces
        || appliance_->interfaces->interfaces().count() != Interfaces) {
        std::fprintf(stderr, "dashboard appliance: not every host or interface came\n");
        return nullptr;
    }
    appliance_->dashboard = std::make_unique<DashboardDialog>();
    appliance_->dashboard->setClientId(ClientSelection(client));
    return appliance_.get();
}

// The host and interface panels, as a refresh of kinds 4 and 10 redraws them.
void BM_DashboardTopFive(benchmark::State& state)
{
    DashboardAppliance* a = dashboardAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    DashboardWidget* widget = a->dashboard->dashboardWidget();
    for (auto _ : state) {
        // The panels are redrawn directly from the data already held; the loop asks for no
        // refresh.
        widget->updateHostPanel();
        widget->updateInterfacePanel();
    }
}

// The five first of the same keys, each throughput of hosts and interfaces.
void BM_DashboardTopFiveKeys(benchmark::State& state)
{
    DashboardAppliance* a = dashboardAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    // Four separate lists, as each ranking is made on its own: incoming then outgoing for the
    // hosts, and the same for the interfaces. With 5,000 hosts and 64 interfaces that makes 10,128
    // keys.
    std::vector<std::vector<quint64>> keys(4);
    for (const MonHost& host : a->hosts->hosts()) {
        keys[0].push_back(host.throughputIn().first);
        keys[1].push_back(host.throughputOut().first);
    }
    const MonInterfaces& interfaces = a->interfaces->interfaces();
    for (int i = 0; i < interfaces.count(); ++i) {
        keys[2].push_back(interfaces.at(i).values.throughput[1]);
        keys[3].push_back(interfaces.at(i).values.throughputOut[1]);
    }
    for (auto _ : state) {
        for (const std::vector<quint64>& list : keys) {
            // partial_sort reorders its input, so each pass needs a fresh copy; the copying is
            // part of the baseline's time.
            std::vector<quint64> copy = list;
            // The bound keeps the middle iterator within the list: a list of three keys is sorted
            // whole, and an empty one is left alone.
            std::partial_sort(copy.begin(), copy.begin() + std::min<std::ptrdiff_t>(5, std::ptrdiff_t(copy.size())),
                              copy.end(), std::greater<quint64>());
            benchmark::DoNotOptimize(copy.data());
        }
    }
}

} // namespace

// UseRealTime adds "/real_time" to the reported name, which printDashboardResults has to spell the
// same way.
BENCHMARK(BM_DashboardTopFive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DashboardTopFiveKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

void printDashboardResults(const RateReporter& reporter)
{
    const double panels = reporter.time("BM_DashboardTopFive/real_time");
    const double keys = reporter.time("BM_DashboardTopFiveKeys/real_time");
    // Both times must be positive, which also keeps the division defined. They are in seconds:
    // 0.002 against 0.0005 prints 2.00 ms, 0.500 ms and a ratio of 4.0.
    if (panels > 0 && keys > 0)
        std::printf("dashboard host and interface panels, %d hosts and %d interfaces: %.2f ms, %.3f ms "
                    "std::partial_sort of the keys, ratio %.1f\n",
                    Hosts, Interfaces, panels * 1000, keys * 1000, panels / keys);
}

void stopDashboardAppliance()
{
    // Called from main while the QApplication still exists. Left to static destruction, the dialog
    // would be destroyed after the application object, which Qt widgets do not allow.
    appliance_.reset();
}
