// The network window on a model of 500 VLANs: filling its interface tree
// (the frame's set-up), and the modified test the window makes after an edit
// (one difference test of the model against the copy taken at loading),
// next to copying the model, which the window does once at loading. Prints
// the time of each and the ratios to the copy.

#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frLanConfiguration.h"
#include "firewall/modules/Network/src/frNetworkConfiguration.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "bench/support/RateReporter.h"

#include "commonlib/ZelSection.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kVlans = 500;

TFirewallSession& OfflineSession()
{
    static TFirewallSession session(
        nullptr, "127.0.0.1", "admin", "admin", TSessionOptions { .WaitWindowEnabled = false });
    return session;
}

// Four Ethernet interfaces, a bridge over two of them and kVlans VLANs on
// the others, decoded into the session's model.
void LoadModel(TNetworkConfig& config)
{
    TStringList lines;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        lines.AddStrings({"[Ethernet" + n + "]", "State=1", "Name=eth" + n, "Address=192.168." + n + ".1",
                          "Mask=255.255.255.0", "Protected=1"});
        if (i >= 2)
            lines.Add("Bridge=Bridge0");
    }
    lines.AddStrings({"[Bridge0]", "State=1", "Name=br", "Address=10.200.0.1", "Mask=255.255.255.0"});
    for (int i = 0; i < kVlans; ++i) {
        const std::string n = std::to_string(i);
        lines.AddStrings({"[Vlan" + n + "]", "State=1", "Name=vlan" + n, "Tag=" + std::to_string(i + 2),
                          "Physical=Ethernet" + std::to_string(i % 2),
                          "Address=10." + std::to_string(i / 250) + "." + std::to_string(i % 250) + ".1",
                          "Mask=255.255.255.0", "Comment=\"bench vlan " + n + "\""});
    }
    TSections sections;
    sections.LoadFromStrings(lines);
    TNetworkCmd(&OfflineSession()).DecodeInterfaces(sections, config.Interfaces());
}

void BM_FillTree(benchmark::State& state)
{
    TFirewallSession& session = OfflineSession();
    LoadModel(session.GetNetworkConfig());
    TfrmNetworkConfiguration frame;
    frame.frmEthernet->LoadDynamicDnsClients = [](TDDNSConfigList&) { return true; };
    for (auto _ : state) {
        frame.Setup(&session);
        benchmark::DoNotOptimize(frame.TreeInterfaces->topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * kVlans);
}

void BM_DiffersPerEdit(benchmark::State& state)
{
    TNetworkConfig config;
    LoadModel(config);
    TNetworkConfig saved;
    saved.Assign(config);
    TInterface* last = config.Interfaces().FindByName("vlan" + std::to_string(kVlans - 1));
    int edit = 0;
    for (auto _ : state) {
        last->Comment = "edit " + std::to_string(++edit);
        benchmark::DoNotOptimize(config.Differs(saved));
    }
    state.SetItemsProcessed(state.iterations() * kVlans);
}

void BM_CopyModel(benchmark::State& state)
{
    TNetworkConfig config;
    LoadModel(config);
    for (auto _ : state) {
        TNetworkConfig saved;
        saved.Assign(config);
        benchmark::DoNotOptimize(saved.Interfaces().GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kVlans);
}

BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffersPerEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyModel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double fill = reporter.time("BM_FillTree"), differs = reporter.time("BM_DiffersPerEdit"),
                 copy = reporter.time("BM_CopyModel");
    std::printf("%d VLANs: tree filled in %.2f ms, one difference test per edit %.3f ms\n", kVlans, fill * 1e3,
                differs * 1e3);
    if (copy > 0)
        std::printf("against copying the model (%.2f ms): tree fill %.1f, difference test %.2f\n", copy * 1e3,
                    fill / copy, differs / copy);
    return 0;
}
