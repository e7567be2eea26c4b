// The host filter of the DHCP window's host selection, asked once per
// candidate as the selection window does: 5,000 host objects against 20
// interfaces and a range table of 200 rows, printed as a ratio to a plain
// walk of the same candidates.

#include "firewall/modules/dhcp/src/FDHCPConfiguration.h"

#include "bench/support/EmulatedSession.h"
#include "bench/support/RateReporter.h"

#include "commonlib/TransConsts.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Builds the configuration text of an emulated appliance, opens the DHCP window on it and times
// HostAccepted over the loaded hosts. The three area functions must agree on interface numbers and
// range names, because Window::Start checks that the range rows and the hosts all arrived. Both
// benchmarks get the one global window through StartedOnce, and main releases it before the
// application object goes.
constexpr int kHosts = 5000;
constexpr int kInterfaces = 20;
constexpr int kRanges = 200;

std::string Octets(int a, int b, int c, int d)
{
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
}

std::string NetworkArea()
{
    std::string text;
    for (int i = 0; i < kInterfaces; ++i)
        text += "[interface Ethernet" + std::to_string(i) + "]\nState=1\nName=net" + std::to_string(i) +
                "\nAddress=" + Octets(10, i, 0, 1) + "\nMask=255.255.0.0\n";
    return text;
}

std::string ObjectsArea()
{
    std::string text;
    for (int i = 0; i < kHosts; ++i) {
        char mac[32];
        std::snprintf(mac, sizeof mac, "02:00:00:00:%02x:%02x", i / 256, i % 256);
        text += "[host bench_host_" + std::to_string(i) + "]\nip=" +
                Octets(10 + (i % 7 == 0 ? 100 : 0), i % kInterfaces, i / 250, 1 + i % 250) + "\nmac=" + mac + "\n";
    }
    for (int r = 0; r < kRanges; ++r)
        text += "[range bench_range_" + std::to_string(r) + "]\nbegin=" +
                Octets(10, r % kInterfaces, 100 + r / kInterfaces, 1) + "\nend=" +
                Octets(10, r % kInterfaces, 100 + r / kInterfaces, 50) + "\n";
    return text;
}

std::string DhcpArea()
{
    std::string text = "[dhcp]\nstate=on\n";
    // The names repeat those of ObjectsArea, so that each row refers to a range object that
    // exists.
    for (int r = 0; r < kRanges; ++r)
        text += "[range bench_range_" + std::to_string(r) + "]\ngate=auto\n";
    return text;
}

// Members are destroyed in reverse order, so the form goes before the session it was given. The
// pointers in hosts are not owned here.
struct Window {
    EmulatedSession appliance;
    std::unique_ptr<TforDHCPConfiguration> form;
    std::vector<TFWObjectV2*> hosts;

    bool Start()
    {
        if (!appliance.Start({{"network.txt", NetworkArea()}, {"objects.txt", ObjectsArea()}, {"dhcp.txt", DhcpArea()}},
                             {}, 7))
            return false;
        TFWObjectV2List& objects = appliance.session->GetObjectList();
        if (!objects.LoadAll(true))
            return false;
        form = std::make_unique<TforDHCPConfiguration>(appliance.session.get());
        if (!form->Init() || form->tlRange->topLevelItemCount() != kRanges)
            return false;
        for (int i = 0; i < kHosts; ++i)
            if (TFWObjectV2* host = objects.FindObjectOfKinds("bench_host_" + std::to_string(i), KindSet({fwoHOST})))
                hosts.push_back(host);
        // A host that is not found is left out above, so a short list makes the start fail instead
        // of timing fewer candidates than kHosts says.
        return hosts.size() == size_t(kHosts);
    }
};

std::unique_ptr<Window> window;

void BM_HostFilter(benchmark::State& state)
{
    Window& w = StartedOnce(window, "dhcp");
    if (!w.form) {
        state.SkipWithError("the window did not open on the emulated appliance");
        return;
    }
    int accepted = 0;
    for (auto _ : state)
        for (TFWObjectV2* host : w.hosts)
            accepted += w.form->HostAccepted(*host, nullptr) ? 1 : 0;
    benchmark::DoNotOptimize(accepted);
    state.SetItemsProcessed(state.iterations() * kHosts);
}

// The plain walk: every candidate visited and its name read.
void BM_PlainWalk(benchmark::State& state)
{
    Window& w = StartedOnce(window, "dhcp");
    size_t length = 0;
    for (auto _ : state)
        for (TFWObjectV2* host : w.hosts)
            length += host->GetName().size();
    benchmark::DoNotOptimize(length);
    state.SetItemsProcessed(state.iterations() * kHosts);
}

BENCHMARK(BM_HostFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TranslateCommonConsts();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("host filter over 5000 hosts, 20 interfaces, 200 ranges", "BM_HostFilter", "BM_PlainWalk");
    // The window is a global and would otherwise be destroyed after the local QApplication, which
    // Qt widgets must not outlive.
    window.reset();
    return 0;
}
