// Loading an IPsec slot of 500 tunnels with 4 policies each (about 1 MB)
// into the section store and writing it back, each printed as a ratio to a
// plain split of the same text into lines; the check of the whole slot
// before it is sent, as a ratio to one pass reading the same tunnels and
// policies (its duplicate scans must not compare every pair); and the tree's
// tunnel move (two tunnels change places with their members) and the delete
// of the first tunnel (every later one renumbered), each as a ratio to
// loading and to writing the same slot.

#include "firewall/modules/Vpn/src/VpnCheck.h"
#include "firewall/modules/Vpn/src/VpnKeys.h"
#include "firewall/modules/Vpn/src/VpnSlot.h"
#include "firewall/modules/Vpn/src/ZelBTree.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// BM_TunnelMove names tunnels 250 and 251 and policy 4 literally, so its check needs at least 251
// tunnels and 4 policies.
constexpr int kTunnels = 500;
constexpr int kPolicies = 4;

// Builds the text at the first call and returns the same string from then on, so all benchmarks
// work on identical input. With one [Global] section and six sections for each tunnel it holds
// 3,001 sections.
const std::string& SlotText()
{
    static const std::string text = [] {
        std::string t = "[Global]\r\nTunnels=";
        // The comma goes before every name but the first, giving Tunnel_1,Tunnel_2 and so on up to
        // Tunnel_500.
        for (int n = 1; n <= kTunnels; ++n)
            t += (n > 1 ? "," : "") + std::string("Tunnel_") + std::to_string(n);
        t += "\r\nDumpCA=1\r\n\r\n";
        for (int n = 1; n <= kTunnels; ++n) {
            const std::string tunnel = "Tunnel_" + std::to_string(n);
            // The end names have to fit TKnownObjects: Src is the same local end for every tunnel,
            // while Peer differs, as in gateway_7 for tunnel 7.
            t += "[" + tunnel + "]\r\nName=branch office " + std::to_string(n) +
                 "\r\nMethod=PSK\r\nMode=MAIN\r\nLifetime=28800\r\nCheckMode=Claim\r\nResponderOnly=0\r\n"
                 "AdvancedMode=0\r\ndpd_mode=passive\r\nSrc=Firewall_out\r\nPeer=gateway_" +
                 std::to_string(n) + "\r\nState=1\r\n"
                 "# branch gateway with a leased line and a backup link over the public network\r\n\r\n";
            // The section names carry the tunnel number, then 1 for the proposal or 2 for a
            // policy, then a running number: Tunnel_7_1_1 is a proposal and Tunnel_7_2_3 the third
            // policy of tunnel 7.
            t += "[" + tunnel + "_1_1]\r\nDh=14\r\nHash=1/160\r\nEnc=2/256\r\n"
                 "# proposal kept for the older gateways of the branch offices until their replacement\r\n\r\n";
            // Src repeats from tunnel to tunnel, but Dst holds both numbers, as in
            // remote_network_7_3, so no two policies share the same pair of ends.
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

// The store outlives the loop, so each iteration after the first loads over a filled store.
// Setting the bytes makes the reporter keep a rate in bytes per second.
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
    // Loaded once outside the loop, so only the writing is timed.
    store.LoadFromText(SlotText());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetText(false));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SlotText().size()));
}

// The baseline for loading and writing: the same text cut into a new line list in each iteration.
void BM_LineSplit(benchmark::State& state)
{
    for (auto _ : state) {
        TStringList lines;
        lines.SetTextStr(SlotText());
        benchmark::DoNotOptimize(lines.Count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SlotText().size()));
}

// Every object and interface the slot names exists.
class TKnownObjects : public IVpnObjects {
public:
    bool IsHost(const std::string& name) override { return name.starts_with("gateway_"); }
    // A search anywhere in the name is needed here, since both lan_network_1 and
    // remote_network_7_3 have to match.
    bool IsNetwork(const std::string& name) override { return name.find("network_") != std::string::npos; }
    bool IsGroup(const std::string&) override { return false; }
    bool IsLocalEnd(const std::string& name, bool) override { return name == "Firewall_out"; }
};

// The rows must cover what SlotText() uses: 1/160 and 3/256 as hashes, and 2/128, 2/192 and 2/256
// as encryption, which the row numbered 2 fits with 128, 256 and 64.
TVpnAlgorithmTables Algorithms()
{
    TVpnAlgorithms list;
    list.Hash = {{1, "hmac-sha1", true, true, 160, 160, 0, ""}, {3, "hmac-sha256", true, true, 256, 256, 0, ""}};
    list.Encryption = {{2, "aes", true, true, 128, 256, 64, ""}};
    return AlgorithmTables(list);
}

void BM_SlotCheck(benchmark::State& state)
{
    TBTreeSections store;
    store.LoadFromText(SlotText());
    const TVpnAlgorithmTables algorithms = Algorithms();
    TStaticKeyConfig keys;
    TKnownObjects objects;
    // The tables, keys and objects are declared before the context, so they are destroyed after
    // it.
    const TVpnCheckContext context{algorithms, keys, objects, 9, false, 1};
    for (auto _ : state) {
        // The slot has to pass: a change to its names or algorithms in SlotText() needs a matching
        // change in TKnownObjects or Algorithms(), or the benchmark is reported as an error.
        const TVpnCheckReport report = CheckSlot(store, context);
        if (!report.Ok)
            state.SkipWithError("the bench slot should pass its check");
    }
}

// What the check reads at the least: each tunnel's ends and each policy's.
void BM_TunnelPass(benchmark::State& state)
{
    TBTreeSections store;
    store.LoadFromText(SlotText());
    for (auto _ : state) {
        size_t length = 0;
        for (int n = 1; n <= kTunnels; ++n) {
            length += store.ReadString(TunnelSection(n), "Src", "").size() +
                      store.ReadString(TunnelSection(n), "Peer", "").size();
            // Policies are numbered from 1 without gaps, so the first missing section ends the
            // scan: m = 5 here. Each tunnel costs two reads for its own ends and eight for its
            // policies, 5,000 reads in a pass.
            for (int m = 1; store.SectionExists(PolicySection(n, m)); ++m)
                length += store.ReadString(PolicySection(n, m), "Src", "").size() +
                          store.ReadString(PolicySection(n, m), "Dst", "").size();
        }
        benchmark::DoNotOptimize(length);
    }
}

// Tunnels 250 and 251 change places through the spare name "X", as the
// editor's move does; each iteration swaps them again.
void BM_TunnelMove(benchmark::State& state)
{
    TBTreeSections store;
    store.LoadFromText(SlotText());
    TStaticKeyConfig keys;
    for (auto _ : state) {
        // Tunnel 251 steps aside first, because its name must be free before 250 can take it. The
        // last call then gives the parked tunnel the name that 250 left.
        RenameTunnelSections(store, keys, 1, "251", "X");
        RenameTunnelSections(store, keys, 1, "250", "251");
        RenameTunnelSections(store, keys, 1, "X", "250");
    }
    // The store keeps its state between iterations: after an odd number of swaps Tunnel_250 holds
    // "branch office 251", after an even number "branch office 250", so both are accepted. Policy
    // 4 of tunnel 251 shows that members moved along, and no Tunnel_X may remain.
    const std::string name = store.ReadString("Tunnel_250", "Name", "");
    if ((name != "branch office 250" && name != "branch office 251") || !store.SectionExists("Tunnel_251_2_4") ||
        store.SectionExists("Tunnel_X"))
        state.SkipWithError("the moves should only swap the two tunnels");
}

void BM_TunnelDelete(benchmark::State& state)
{
    TBTreeSections store;
    TStaticKeyConfig keys;
    for (auto _ : state) {
        // Each delete takes a tunnel away, so the full slot is loaded again before the next one.
        // The pause keeps that load out of the measured time.
        state.PauseTiming();
        store.LoadFromText(SlotText());
        state.ResumeTiming();
        DeleteTunnelSections(store, keys, 1, 1, kTunnels);
    }
    // Looks at the store after the last delete: 499 tunnels remain, so the number 500 is gone and
    // the former tunnel 2 now stands as Tunnel_1.
    if (store.SectionExists(TunnelSection(kTunnels)) || store.ReadString("Tunnel_1", "Name", "") != "branch office 2")
        state.SkipWithError("the delete should renumber every later tunnel");
}

// main() looks the times up by these function names, so a renamed benchmark has to be renamed
// there as well.
BENCHMARK(BM_SlotLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TunnelMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TunnelDelete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TunnelPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Turns the kept seconds into milliseconds. The map's operator[] adds a 0 for a name that did
    // not run, for example under a filter.
    const auto ms = [&](const char* name) { return reporter.seconds[name] * 1000; };
    std::printf("slot of %d tunnels x %d policies, %zu bytes; a plain line split takes %.2f ms\n", kTunnels, kPolicies,
                SlotText().size(), ms("BM_LineSplit"));
    std::printf("loading takes %.2f ms (%.1f times the split), its text %.2f ms (%.1f times the split)\n",
                ms("BM_SlotLoad"), ms("BM_SlotLoad") / ms("BM_LineSplit"), ms("BM_SlotText"),
                ms("BM_SlotText") / ms("BM_LineSplit"));
    std::printf("the whole-slot check takes %.2f ms, %.1f times one pass over the tunnels and policies (%.2f ms)\n",
                ms("BM_SlotCheck"), ms("BM_SlotCheck") / ms("BM_TunnelPass"), ms("BM_TunnelPass"));
    // The std::string in the comparison makes it compare the text of the names and not the
    // pointers. Both operations are set against the load and the write of the whole slot.
    for (const char* name : {"BM_TunnelMove", "BM_TunnelDelete"})
        std::printf("%s takes %.3f ms: %.3f times the load, %.3f times writing the text\n",
                    name == std::string("BM_TunnelMove") ? "moving a tunnel" : "deleting the first tunnel", ms(name),
                    ms(name) / ms("BM_SlotLoad"), ms(name) / ms("BM_SlotText"));
    benchmark::Shutdown();
    return 0;
}
