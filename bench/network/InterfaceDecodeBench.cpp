// Reading the interface listing of an appliance with 500 VLANs into the
// network model, and one difference test of that model against its copy
// (a full walk: nothing differs), next to a plain section parse of the same
// answer. Prints the time of each and the ratios to the plain parse.

#include "bench/network/NetworkFileV5Bench.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "bench/support/RateReporter.h"

#include "commonlib/ZelSection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Generates one interface listing in memory and measures three stages of work on it. The text is
// split into sections by TSections, Decode turns those sections into a TInterfaces model, and the
// model is then compared with its clone. The plain parse stops after the first stage, so the
// ratios show what the model adds to it. main runs the registered benchmarks through one
// RateReporter and reads the times back by benchmark name, so a renamed function needs its string
// there changed too.
constexpr int kVlans = 500;

// Four Ethernet interfaces and kVlans VLANs on them, as the appliance lists them.
TStringList InterfaceAnswer()
{
    TStringList lines;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        lines.AddStrings({"[Ethernet" + n + "]", "State=1", "Name=eth" + n, "Address=192.168." + n + ".1",
            "Mask=255.255.255.0", "Color=40A0FF", "MTU=1500", "Protected=1"});
    }
    for (int i = 0; i < kVlans; ++i) {
        const std::string n = std::to_string(i);
        // For i = 499 this gives [Vlan499] with Tag=501, Physical=Ethernet3 and
        // Address=10.1.249.1. Splitting i at 250 keeps the third octet at 249 or below. The tab
        // and # text after the address make the parser handle a trailing comment in every VLAN
        // section.
        lines.AddStrings({"[Vlan" + n + "]", "State=1", "Name=vlan" + n, "Tag=" + std::to_string(i + 2),
            "Physical=Ethernet" + std::to_string(i % 4), "Address=10." + std::to_string(i / 250) + "."
                + std::to_string(i % 250) + ".1\t# vlan " + n,
            "Mask=255.255.255.0", "Comment=\"bench vlan " + n + "\""});
    }
    return lines;
}

TFirewallSession& OfflineSession()
{
    // Constructed on the first call and kept until the process ends, so later decodes reuse it.
    static TFirewallSession session(
        nullptr, "127.0.0.1", "admin", "admin", TSessionOptions { .WaitWindowEnabled = false });
    return session;
}

void Decode(const TStringList& answer, TInterfaces& interfaces)
{
    TSections sections;
    sections.LoadFromStrings(answer);
    TNetworkCmd(&OfflineSession()).DecodeInterfaces(sections, interfaces);
}

void BM_DecodeInterfaces(benchmark::State& state)
{
    const TStringList answer = InterfaceAnswer();
    for (auto _ : state) {
        // A new model for each pass keeps one decode from adding to the last; its construction and
        // destruction are timed with it.
        TInterfaces interfaces;
        Decode(answer, interfaces);
        benchmark::DoNotOptimize(interfaces.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kVlans);
}

void BM_DiffersOverTheModel(benchmark::State& state)
{
    TInterfaces interfaces;
    Decode(InterfaceAnswer(), interfaces);
    // Cloned before the loop, so only the comparison is timed, and neither side changes between
    // passes.
    const auto copy = interfaces.Clone();
    for (auto _ : state)
        benchmark::DoNotOptimize(interfaces.Differs(*copy));
    state.SetItemsProcessed(state.iterations() * kVlans);
}

void BM_PlainSectionParse(benchmark::State& state)
{
    const TStringList answer = InterfaceAnswer();
    for (auto _ : state) {
        TSections sections;
        sections.LoadFromStrings(answer);
        // Looking up the VLAN sections uses the parsed result and is part of the timed baseline.
        benchmark::DoNotOptimize(sections.GetNumberedSections("Vlan").Count());
    }
    state.SetItemsProcessed(state.iterations() * kVlans);
}

BENCHMARK(BM_DecodeInterfaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffersOverTheModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSectionParse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double decode = reporter.time("BM_DecodeInterfaces"), differs = reporter.time("BM_DiffersOverTheModel"),
                 plain = reporter.time("BM_PlainSectionParse");
    std::printf("decoding %d VLANs: %.2f ms; one difference test: %.3f ms\n", kVlans, decode * 1e3, differs * 1e3);
    if (plain > 0)
        std::printf("against a plain section parse (%.2f ms): decoding %.1f, difference test %.2f\n", plain * 1e3,
            decode / plain, differs / plain);
    // These three are registered in NetworkFileV5Bench.cpp and run in the same pass, because
    // Google Benchmark keeps one registry for the whole program.
    const double v5Decode = reporter.time("BM_DecodeNetworkFileV5"), v5Save = reporter.time("BM_SaveNetworkFileV5"),
                 v5Plain = reporter.time("BM_PlainNetworkFileLoad");
    // Guards the divisions by v5Plain below.
    if (v5Plain > 0)
        std::printf("older-firmware network file of %d lines: decoding %.2f ms (%.1f x a plain section load of "
                    "%.2f ms), saving %.2f ms (%.1f x)\n",
            NetworkFileV5Lines(), v5Decode * 1e3, v5Decode / v5Plain, v5Plain * 1e3, v5Save * 1e3, v5Save / v5Plain);
    return 0;
}
