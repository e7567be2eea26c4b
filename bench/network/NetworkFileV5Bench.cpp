// The network file of an appliance of command version 1 with 70 sections
// and 2,000 lines, 500 of them static routes: decoding it into the model, and
// writing the model back into the downloaded file as a save does (no
// transfer), next to a plain section load of the same text (the summary of
// main prints the ratios).

#include "bench/network/NetworkFileV5Bench.h"

#include "firewall/modules/Network/src/ONetworkCmdV5.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

#include "commonlib/ZelSection.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kRoutes = 500;

void AddInterface(TStringList& lines, const std::string& section, const std::string& name, int number)
{
    const std::string n = std::to_string(number);
    // Adds 23 lines, the last one blank; NetworkFile relies on that blank line when it inserts
    // VLAN keys. The # comments on the header and the address, and the empty Gateway value, give
    // the parser more than plain pairs.
    lines.AddStrings({"[" + section + "]\t# " + name + " link", "State=1", "Name=" + name, "Protected=1", "Private=0",
        "Address=10." + n + ".0.1\t# main", "Mask=255.255.255.0", "Address1=10." + n + ".1.1", "Mask1=255.255.255.0",
        "Gateway=", "LocalGateway=0", "FastRoute=0", "MTU=1496", "Type=0", "Hidden=0", "Color=40A0FF",
        "ForwardIPX=0", "ForwardNetBios=0", "ForwardAppleTalk=0", "ForwardPPPoE=0", "ForwardIPv6=0",
        "MaxThroughPut=0", ""});
}

TStringList NetworkFile()
{
    TStringList lines;
    for (int i = 0; i < 4; ++i)
        AddInterface(lines, "Ethernet" + std::to_string(i), "eth" + std::to_string(i), i);
    for (int i = 0; i < 56; ++i) {
        AddInterface(lines, "Vlan" + std::to_string(i), "vlan" + std::to_string(i), 10 + i);
        // Count() - 1 is the position of the closing blank line, so Tag and then Physical land in
        // front of it, in that order.
        lines.Insert(lines.Count() - 1, "Tag=" + std::to_string(i + 2));
        lines.Insert(lines.Count() - 1, "Physical=Ethernet" + std::to_string(i % 4));
    }
    for (int i = 0; i < 2; ++i)
        lines.AddStrings({"[Dialup" + std::to_string(i) + "]", "Name=isp" + std::to_string(i), "dialmode=ddial",
            "dialtype=PPPoE", "dialinterface=eth0", "dialstatus=off", "Color=808040", ""});
    lines.AddStrings({"[Loopback1]", "Name=loop", "Address=127.0.0.2", "Mask=255.255.255.255", ""});
    for (int i = 0; i < 5; ++i)
        lines.AddStrings({"[Option" + std::to_string(i) + "]", "Value=" + std::to_string(i), ""});
    lines.AddStrings({"[Router]\t# main router", "Gateway=gw_host", ""});
    lines.Add("[StaticRoutes]");
    // Routes are bare lines without a key: i = 9 gives net9,eth1->gw2,FF8000 and a comment. With
    // them the file comes to 2,032 lines.
    for (int i = 0; i < kRoutes; ++i)
        lines.Add("net" + std::to_string(i) + ",eth" + std::to_string(i % 4) + "->gw" + std::to_string(i % 7) +
                  ",FF8000\t# route " + std::to_string(i));
    return lines;
}

TFirewallSession& OfflineSession()
{
    static TFirewallSession session(
        nullptr, "127.0.0.1", "admin", "admin", TSessionOptions { .NoMessages = true, .WaitWindowEnabled = false });
    // Matches the two [Dialup] sections of the generated file; setting it again on each call
    // changes nothing.
    session.Properties.Dialup = 2;
    return session;
}

void Limits(ONetworkV5_0::TNetworkConfig& config)
{
    config.SetInterfaceCounts(2, 64, 2, 4, 0);
}

void Decode(const TStringList& text, ONetworkV5_0::TNetworkConfig& config)
{
    TSections file;
    file.LoadFromStrings(text);
    ONetworkCmdV5::TNetworkCmd(&OfflineSession()).DecodeNetworkSections(config, file);
}

void BM_DecodeNetworkFileV5(benchmark::State& state)
{
    const TStringList text = NetworkFile();
    for (auto _ : state) {
        ONetworkV5_0::TNetworkConfig config;
        Limits(config);
        Decode(text, config);
        benchmark::DoNotOptimize(config.StaticRoutes().Count());
    }
    state.SetItemsProcessed(state.iterations() * text.Count());
}

void BM_SaveNetworkFileV5(benchmark::State& state)
{
    const TStringList text = NetworkFile();
    ONetworkV5_0::TNetworkConfig config;
    Limits(config);
    Decode(text, config);
    // No name in the generated text is "renamed", so the model differs from the file it is written
    // into.
    config.Interfaces().RealInterfaces.GetItem(1)->Name = "renamed";
    ONetworkCmdV5::TNetworkCmd command(&OfflineSession());
    for (auto _ : state) {
        // The write changes the sections, so each pass starts from the original text; otherwise
        // the second pass would find the new name already there. The save time therefore includes
        // one plain load.
        TSections file;
        file.LoadFromStrings(text);
        command.WriteNetworkSections(config, file);
        benchmark::DoNotOptimize(file.Count());
    }
    state.SetItemsProcessed(state.iterations() * text.Count());
}

void BM_PlainNetworkFileLoad(benchmark::State& state)
{
    const TStringList text = NetworkFile();
    for (auto _ : state) {
        TSections file;
        file.LoadFromStrings(text);
        benchmark::DoNotOptimize(file.GetSectionNames().Count());
    }
    state.SetItemsProcessed(state.iterations() * text.Count());
}

BENCHMARK(BM_DecodeNetworkFileV5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNetworkFileV5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainNetworkFileLoad)->Unit(benchmark::kMillisecond);

} // namespace

int NetworkFileV5Lines()
{
    // Builds the whole text again just to count it, so keep calls out of timed loops.
    return NetworkFile().Count();
}
