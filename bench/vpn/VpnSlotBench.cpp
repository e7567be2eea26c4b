// Loading an IPsec slot of 500 tunnels with 4 policies each (about 1 MB)
// into the section store and writing it back, each printed as a ratio to a
// plain split of the same text into lines.

#include "firewall/modules/Vpn/src/ZelBTree.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kTunnels = 500;
constexpr int kPolicies = 4;

const std::string& SlotText()
{
    static const std::string text = [] {
        std::string t = "[Global]\r\nTunnels=";
        for (int n = 1; n <= kTunnels; ++n)
            t += (n > 1 ? "," : "") + std::string("Tunnel_") + std::to_string(n);
        t += "\r\nDumpCA=1\r\n\r\n";
        for (int n = 1; n <= kTunnels; ++n) {
            const std::string tunnel = "Tunnel_" + std::to_string(n);
            t += "[" + tunnel + "]\r\nName=branch office " + std::to_string(n) +
                 "\r\nMethod=PSK\r\nMode=MAIN\r\nLifetime=28800\r\nCheckMode=Claim\r\nResponderOnly=0\r\n"
                 "AdvancedMode=0\r\ndpd_mode=passive\r\nSrc=Firewall_out\r\nPeer=gateway_" +
                 std::to_string(n) + "\r\nState=1\r\n"
                 "# branch gateway with a leased line and a backup link over the public network\r\n\r\n";
            t += "[" + tunnel + "_1_1]\r\nDh=14\r\nHash=1/160\r\nEnc=2/256\r\n"
                 "# proposal kept for the older gateways of the branch offices until their replacement\r\n\r\n";
            for (int m = 1; m <= kPolicies; ++m)
                t += "[" + tunnel + "_2_" + std::to_string(m) +
                     "]\r\nMode=ESP,TUNNEL\r\nAuth=1/160,3/256\r\nEnc=2/128,2/192,2/256\r\nDh=14\r\n"
                     "Lifetime=3600\r\nSrc=lan_network_" + std::to_string(m) + "\r\nDst=remote_network_" +
                     std::to_string(n) + "_" + std::to_string(m) + "\r\nkeepalive=30\r\n"
                     "# policy kept for the branch's servers and its backup link, reviewed each quarter\r\n"
                     "# traffic: accounting, file shares, printing, telephony and the nightly replication of the "
                     "branch database to the head office\r\n\r\n";
        }
        return t;
    }();
    return text;
}

void BM_SlotLoad(benchmark::State& state)
{
    TBTreeSections store;
    for (auto _ : state)
        store.LoadFromText(SlotText());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SlotText().size()));
}

void BM_SlotText(benchmark::State& state)
{
    TBTreeSections store;
    store.LoadFromText(SlotText());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetText(false));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SlotText().size()));
}

void BM_LineSplit(benchmark::State& state)
{
    for (auto _ : state) {
        TStringList lines;
        lines.SetTextStr(SlotText());
        benchmark::DoNotOptimize(lines.Count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SlotText().size()));
}

BENCHMARK(BM_SlotLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineSplit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ms = [&](const char* name) { return reporter.seconds[name] * 1000; };
    std::printf("slot of %d tunnels x %d policies, %zu bytes; a plain line split takes %.2f ms\n", kTunnels, kPolicies,
                SlotText().size(), ms("BM_LineSplit"));
    std::printf("loading takes %.2f ms (%.1f times the split), its text %.2f ms (%.1f times the split)\n",
                ms("BM_SlotLoad"), ms("BM_SlotLoad") / ms("BM_LineSplit"), ms("BM_SlotText"),
                ms("BM_SlotText") / ms("BM_LineSplit"));
    benchmark::Shutdown();
    return 0;
}
