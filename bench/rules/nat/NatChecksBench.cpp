// The checks of 1,000 translation rules over an object base of 5,000 objects
// (hosts, networks, ranges and services, read from an emulated appliance):
// one full check of every rule, next to one plain pass that only resolves
// the object names the rules hold. Prints the time of each and their ratio.

#include "firewall/modules/Nat/src/NatChecks.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/OEthernet.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/ONat.h"

#include "bench/support/EmulatedSession.h"
#include "bench/support/RateReporter.h"

#include "commonlib/ZelString.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kRules = 1000;
// Together these make the 5,000 objects. The rule generator takes its indexes modulo these counts,
// so the names it builds from them stay within the base.
constexpr int kHosts = 2500, kNetworks = 1000, kRanges = 500, kServices = 1000;

// Gives the first three octets of an address, and the caller appends the fourth. For n = 2499 the
// result is 10.9.195, since 2499 = 9 * 256 + 195; the first octet moves past 10 only from n =
// 65,536.
std::string Octets(int n)
{
    return std::to_string(10 + n / 65536 % 200) + "." + std::to_string(n / 256 % 256) + "." + std::to_string(n % 256);
}

std::string ObjectsArea()
{
    std::string text;
    for (int i = 0; i < kHosts; ++i)
        text += "[host h" + std::to_string(i) + "]\nip=" + Octets(i) + ".1\n";
    for (int i = 0; i < kNetworks; ++i)
        text += "[network n" + std::to_string(i) + "]\nip=" + Octets(i) + ".0\nmask=24\n";
    for (int i = 0; i < kRanges; ++i)
        text += "[range r" + std::to_string(i) + "]\nbegin=" + Octets(i) + ".10\nend=" + Octets(i) + ".20\n";
    for (int i = 0; i < kServices; ++i)
        text += "[service s" + std::to_string(i) + "]\nport=" + std::to_string(1000 + i) + "\nproto=tcp\n";
    return text;
}

struct Appliance : EmulatedSession {
    TNatConfig rules;

    // Takes no arguments because StartedOnce calls it that way, and it hides the base class's
    // Start, hence the qualified call. The object text goes in there because the base writes the
    // state folder before it starts the emulator.
    bool Start()
    {
        if (!EmulatedSession::Start({ { "objects.txt", ObjectsArea() } }, {}, 9))
            return false;
        TEthernet* out = session->GetNetworkConfig().Interfaces().AddEthernet("Ethernet0");
        // Each rule below names this interface, so the two strings have to stay equal.
        out->Name = "out";
        if (!session->GetObjectList().LoadRuleObjects("bench"))
            return false;
        // The usual kinds of rule, every tenth naming an object the base lacks.
        for (int i = 0; i < kRules; ++i) {
            auto rule = std::make_unique<TNatRule>();
            const std::string n = std::to_string(i);
            rule->Interface = "out";
            switch (i % 4) {
            case 0:
                rule->Type = TNatRuleType::Map;
                rule->Source = "n" + std::to_string(i % kNetworks);
                rule->MappedAddress = "h" + std::to_string(i % kHosts);
                rule->MappedPort = "s" + std::to_string(i % kServices);
                break;
            case 1:
                rule->Type = TNatRuleType::Rdr;
                rule->Source = "any";
                // The factors 7, 3, 11 and 13 spread the rules over the hosts instead of using the
                // first thousand in order. Rule 401 gets destination h307 (2807 % 2500) and mapped
                // address h1203.
                rule->Destination = "h" + std::to_string((i * 7) % kHosts);
                rule->DestinationPort = "s" + std::to_string(i % kServices);
                rule->MappedAddress = "h" + std::to_string((i * 3) % kHosts);
                rule->MappedPort = rule->DestinationPort;
                break;
            case 2:
                rule->Type = TNatRuleType::Bimap;
                rule->Source = "r" + std::to_string(i % kRanges);
                // This case already needs i % 4 == 2, so both conditions meet when i % 20 is 2:
                // rules 2, 22, 42 and so on, 50 of the 1,000. Rule 502 maps r2 to missing502, rule
                // 506 maps r6 to h566.
                rule->MappedAddress = i % 10 == 2 ? "missing" + n : "h" + std::to_string((i * 11) % kHosts);
                break;
            default:
                rule->Type = TNatRuleType::Nomap;
                rule->Source = "h" + std::to_string((i * 13) % kHosts);
                break;
            }
            rules.Add(std::move(rule));
        }
        return true;
    }
};

std::unique_ptr<Appliance> shared;

Appliance& Shared()
{
    // The first bench to run pays for the start, but outside its timed loop; later calls get the
    // same appliance with its rules and objects.
    return StartedOnce(shared, "nat_rules_bench");
}

void BM_CheckAllRules(benchmark::State& state)
{
    Appliance& appliance = Shared();
    TFWObjectV2List& objects = appliance.session->GetObjectList();
    const TInterfaces& interfaces = appliance.session->GetNetworkConfig().Interfaces();
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckNatRules(appliance.rules, objects, interfaces));
    // Counts rules rather than passes, so the items per second of both benches compare directly.
    state.SetItemsProcessed(state.iterations() * kRules);
}

void BM_ResolveRuleNames(benchmark::State& state)
{
    Appliance& appliance = Shared();
    TFWObjectV2List& objects = appliance.session->GetObjectList();
    // Address fields and service fields are looked up among different kinds, and groups count in
    // both.
    const TFWObjectTypes addresses = KindSet({ fwoHOST, fwoRANGE, fwoNETWORK, fwoGROUP });
    const TFWObjectTypes services = KindSet({ fwoSERVICE, fwoSERVICEGROUP });
    for (auto _ : state) {
        int found = 0;
        // With the fields a rule leaves unset being empty or "any", a pass makes 2,500 lookups:
        // 250 rules of each type with 3, 4, 2 and 1 names. The missing names cost a lookup too but
        // do not raise found.
        const auto resolve = [&](const std::string& name, TFWObjectTypes kinds) {
            if (!name.empty() && !SameText(name, "any"))
                found += objects.FindObjectOfKinds(name, kinds) != nullptr;
        };
        for (int i = 0; i < appliance.rules.Count(); ++i) {
            const TNatRule& rule = *appliance.rules.GetRule(i);
            for (const std::string* name : { &rule.Source, &rule.Destination, &rule.MappedAddress })
                resolve(*name, addresses);
            for (const std::string* name : { &rule.DestinationPort, &rule.MappedPort })
                resolve(*name, services);
        }
        // Keeps the count observable, so the compiler cannot drop the lookups as unused work.
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kRules);
}

BENCHMARK(BM_CheckAllRules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveRuleNames)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The session and emulator have to be gone before the application object, which leaves only at
    // the end of main; a global would otherwise outlive it.
    shared.reset();
    const double check = reporter.time("BM_CheckAllRules"), resolve = reporter.time("BM_ResolveRuleNames");
    std::printf("checking %d rules over %d objects: %.2f ms; resolving their names once: %.2f ms\n", kRules,
        kHosts + kNetworks + kRanges + kServices, check * 1e3, resolve * 1e3);
    // Guards the division when no time was measured for the plain pass.
    if (resolve > 0)
        std::printf("a full check takes %.2f times the plain pass\n", check / resolve);
    return 0;
}
