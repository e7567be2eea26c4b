// The IPsec views: the pairing of the tunnels from 1,000 and 10,000 SAs with
// their policies (about ten times longer for ten times the SAs when the
// pairing is linear), and a full repaint of the policy table of an emulated
// appliance with 5,000 policies over 10,000 SAs (every page of the table
// drawn, the Negociated SAs column included).

#include "bench/monitor-views/IpsecBench.h"

#include "bench/monitor-views/BenchAppliance.h"
#include "bench/support/RateReporter.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/ipsec/MonVPNSAs.h"
#include "crosspgui/kinds/ipsec/MonVPNSPDs.h"
#include "crosspgui/kinds/ipsec/VPNTunnel.h"
#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"
#include "crosspgui/ipsec/VpnPolicySortModel.h"
#include "tests/appliance/ApplianceFarm.h"
#include "tests/appliance/MonitorIpsec.h"
#include "tests/appliance/MonitorScenario.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QScrollBar>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each tunnel has two SAs, so 5,000 policies go with 10,000 SAs.
constexpr int PaintedTunnels = 5000;
// Past the appliances of the other benchmarks.
constexpr int ApplianceIndex = 160;

// Ends every line with a newline, the last one included; no lines give an empty text.
QString joined(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines)
        text += QString::fromStdString(line) + QLatin1Char('\n');
    return text;
}

void BM_TunnelRebuild(benchmark::State& state)
{
    // The argument counts SAs and the generators count tunnels: 1,000 SAs come from 500 tunnels,
    // and the policies are generated for the same 500.
    const int tunnels = int(state.range(0)) / 2;
    MonVPNSAs sas;
    sas.decode(joined(appliance::MonitorIpsec::generatedSaLines(tunnels)), true);
    MonVPNSPDs policies;
    // Both lists are generated and decoded before the loop, so that only the pairing is timed.
    policies.decode(joined(appliance::MonitorIpsec::generatedPolicyLines(tunnels)), true);
    for (auto _ : state) {
        // A new object for each pass, so that no pass finds tunnels already built; making and
        // destroying it is included in the time.
        VPNTunnels built;
        built.build(sas, policies);
        benchmark::DoNotOptimize(built.size());
    }
    state.SetItemsProcessed(state.iterations() * sas.size());
}

// Keeps the client's identity for the models, which look their data up by it, and a flag set only
// when the whole setup has succeeded.
struct IpsecAppliance {
    appliance::ApplianceFarm farm;
    ClientId client;
    bool ready = false;
};

std::unique_ptr<IpsecAppliance> appliance_;

// The appliance, logged in, its SAs and policies fetched; null when it did not answer.
IpsecAppliance* ipsecAppliance()
{
    // A setup that failed is not tried again, which spares a second wait for the login or a
    // refresh.
    if (appliance_)
        return appliance_->ready ? appliance_.get() : nullptr;
    appliance_ = std::make_unique<IpsecAppliance>();
    std::string error;
    appliance::ApplianceEmulator* emulator
        = appliance_->farm.add(ApplianceIndex, [](appliance::Config& c) { c.monitorSize = 1; }, &error);
    if (!emulator)
        return nullptr;
    // Generated before the login, so that the refreshes below fetch the full set.
    emulator->monitor()->ipsec().generate(PaintedTunnels);
    const QString address = QString::fromStdString(appliance::ApplianceFarm::address(ApplianceIndex));
    if (!BenchAppliance::loggedIn(address, 0x800046))
        return nullptr;
    const ClientId client(address, QString::fromStdString(appliance::ApplianceFarm::serialOf(ApplianceIndex)));
    // The policies come first, then the SAs. The casts give the two container types the common
    // base that the list needs.
    for (ClientDataTemplate* kind : {static_cast<ClientDataTemplate*>(IpsecViews::spdContainer(client)),
                                     static_cast<ClientDataTemplate*>(IpsecViews::saContainer(client))}) {
        if (!BenchAppliance::refreshed(kind))
            return nullptr;
    }
    // Stored only after both refreshes, so a ready appliance has its policies and its SAs.
    appliance_->client = client;
    appliance_->ready = true;
    return appliance_.get();
}

void BM_PolicyRepaint(benchmark::State& state)
{
    IpsecAppliance* a = ipsecAppliance();
    if (!a) {
        state.SkipWithError("the appliance did not answer");
        return;
    }
    // Declared from source to view, hence destroyed from view to source: neither the proxy nor the
    // view outlives the model it reads.
    VpnPolicyModel model;
    VpnPolicySortModel sorted;
    sorted.setSourceModel(&model);
    model.setClientId(a->client);
    QTreeView view;
    // Lets the tree view take one row's height for all instead of measuring thousands of rows.
    view.setUniformRowHeights(true);
    view.setModel(&sorted);
    view.resize(1200, 800);
    // Shown so that the view is laid out and its scroll bar has a range to step through; main
    // selects the offscreen platform when none is set.
    view.show();
    QImage page(view.size(), QImage::Format_ARGB32);
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        // Moves down by one page step at a time and draws into the same image. A table that fits
        // on one page has a maximum of 0 and is still drawn once.
        for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            view.render(&page);
        }
    }
    // Counts the table's rows for each full pass, not the pages drawn.
    state.SetItemsProcessed(state.iterations() * model.rowCount());
}

} // namespace

BENCHMARK(BM_TunnelRebuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PolicyRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void printIpsecResults(const RateReporter& reporter)
{
    const double small = reporter.time("BM_TunnelRebuild/1000/real_time");
    const double large = reporter.time("BM_TunnelRebuild/10000/real_time");
    // Ten times the SAs in ten times the time gives 10.0, for instance 2 ms and 20 ms. Pairing
    // each SA with every policy would tend towards 100.
    if (small > 0 && large > 0)
        std::printf("tunnel rebuild: 1,000 SAs %.2f ms, 10,000 SAs %.2f ms, ratio %.1f (about 10 when linear)\n",
                    small * 1000, large * 1000, large / small);
    const double repaint = reporter.time("BM_PolicyRepaint/real_time");
    if (repaint > 0)
        std::printf("policy table, %d policies over %d SAs: full repaint %.1f ms\n", PaintedTunnels,
                    2 * PaintedTunnels, repaint * 1000);
}

void stopIpsecAppliance()
{
    // Called by main before the templates are removed and the dispatcher is destroyed, so the
    // emulator does not last until static destruction.
    appliance_.reset();
}
