// Logins per second against the appliance emulator on loopback: the whole
// generation-4 login (signed nonce, SRP proofs, protected stream, rights) on
// a new connection each time. Measured in the same run: one 2048-bit modular
// exponentiation with an SRP-sized exponent and one check of the login
// signature, so that the summary gives their share of a login (the client
// and the server each compute three such exponentiations).

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/cipher.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/srpmath.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

appliance::ApplianceEmulator* emulator = nullptr;

void BM_Login(benchmark::State& state)
{
    for (auto _ : state) {
        emutest::MiniClient client;
        bool ok = client.connect(emulator->port()) && client.login("admin", "secret").failedStep == 0 &&
                  client.startStream(4, false) && client.command("AUTH ReqLevel=base").number() == 101;
        if (!ok) {
            state.SkipWithError("login failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ModExp2048(benchmark::State& state)
{
    using namespace securechannel::srp;
    Bytes exponent(32);
    fwcrypto_fillrand(exponent.data(), exponent.size());
    Bytes out;
    for (auto _ : state) {
        if (!modExp(builtinG(), exponent, builtinN(), out)) {
            state.SkipWithError("modExp failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SignatureCheck(benchmark::State& state)
{
    const std::string nonce = "bmljZSBub25jZSBvZiAyNCBieXRlcyEh";
    const std::string sign = emulator->ca().signNonce(nonce);
    for (auto _ : state) {
        char signer[33];
        unsigned char* content = fwcrypto_verify_data(sign.c_str(), sign.size(), signer, sizeof signer);
        if (!content) {
            state.SkipWithError("signature check failed");
            break;
        }
        std::free(content);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond)->UseRealTime();   // the peer works on its own threads
BENCHMARK(BM_ModExp2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignatureCheck)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    appliance::Config config;
    config.users = {appliance::User("admin", "secret")};
    appliance::ApplianceEmulator instance(config);
    std::string error;
    if (!instance.start(&error)) {
        std::fprintf(stderr, "appliance emulator: %s\n", error.c_str());
        return 1;
    }
    instance.ca().trustInProcess();
    emulator = &instance;

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    emulator = nullptr;
    instance.stop();
    fw_libcrypto_free();

    const double logins = reporter.rate("BM_Login/real_time"), modexps = reporter.rate("BM_ModExp2048"),
                 checks = reporter.rate("BM_SignatureCheck");
    if (logins > 0)
        std::printf("logins: %.1f/s (%.2f ms each)\n", logins, 1000.0 / logins);
    if (logins > 0 && modexps > 0 && checks > 0) {
        const double cryptoMs = 3000.0 / modexps + 1000.0 / checks;
        std::printf("three 2048-bit exponentiations and one signature check: %.2f ms, %.0f%% of a login\n",
                    cryptoMs, 100.0 * cryptoMs * logins / 1000.0);
    }
    return 0;
}
