// Logins against the appliance emulator on loopback: the whole generation-4
// login (signed nonce, SRP proofs, protected stream, rights) on a new
// connection each time. The client's CPU time per login (the emulator works
// on threads of its own) is set against the crypto a login cannot do without,
// priced with OpenSSL in the same run:
// - client: g^x (160-bit x), g^a (256-bit a) and (B - 3v)^(a + ux) (about 320
//   bits), and the two ECDSA P-256 verifications of the login signature (the
//   signer's signature and its certificate's);
// - appliance: g^b and t^b (256-bit b) and v^u (160-bit u).
// The login signature check is also set against its two ECDSA verifications.

#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/appliance/tests/MiniClient.h"

#include "securechannel/cipher.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/srpmath.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

appliance::ApplianceEmulator* emulator = nullptr;

// User and system CPU seconds of the calling thread.
void threadCpu(double& user, double& system)
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    user = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
    system = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

// The client's CPU per login, in user space and in the kernel (which on
// loopback also carries the peer's side of the packets).
void BM_Login(benchmark::State& state)
{
    double user0 = 0, system0 = 0;
    threadCpu(user0, system0);
    for (auto _ : state) {
        emutest::MiniClient client;
        bool ok = client.connect(emulator->port()) && client.login("admin", "secret").failedStep == 0 &&
                  client.startStream(4, false) && client.command("AUTH ReqLevel=base").number() == 101;
        if (!ok) {
            state.SkipWithError("login failed");
            break;
        }
    }
    double user1 = 0, system1 = 0;
    threadCpu(user1, system1);
    const double logins = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["user_ms"] = (user1 - user0) * 1000.0 / logins;
    state.counters["system_ms"] = (system1 - system0) * 1000.0 / logins;
    state.SetItemsProcessed(state.iterations());
}

// One exponentiation modulo the built-in 2,048-bit group with an exponent of
// the given number of bits, as the login computes them.
void BM_ModExp(benchmark::State& state)
{
    using namespace securechannel::srp;
    Bytes exponent(static_cast<size_t>(state.range(0)) / 8);
    fwcrypto_fillrand(exponent.data(), exponent.size());
    exponent[0] |= 0x80;
    Bytes base(builtinN().size() - 1), out;
    fwcrypto_fillrand(base.data(), base.size());
    for (auto _ : state) {
        if (!modExp(base, exponent, builtinN(), out)) {
            state.SkipWithError("modExp failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// One ECDSA P-256 verification of a SHA-256 signature over a block the size
// of a PKCS#7 structure's signed attributes.
void BM_EcdsaVerify(benchmark::State& state)
{
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::vector<unsigned char> data(120, 0x42), sig(128);
    size_t sigLen = sig.size();
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!key || EVP_DigestSignInit(md.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(md.get(), sig.data(), &sigLen, data.data(), data.size()) != 1) {
        state.SkipWithError("signing failed");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> v(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        if (EVP_DigestVerifyInit(v.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
            EVP_DigestVerify(v.get(), sig.data(), sigLen, data.data(), data.size()) != 1) {
            state.SkipWithError("verification failed");
            break;
        }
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

BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModExp)->Arg(160)->Arg(256)->Arg(320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EcdsaVerify)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SignatureCheck)->Unit(benchmark::kMicrosecond);

// Makes the CA file look installed: the checks keep the store of a file that
// has not changed for a few seconds. Its modification time is dated back; its
// change time (now, after that) cannot be, so the caller waits it out.
bool ageFile(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    timespec times[2] = {{st.st_atime - 3600, 0}, {st.st_mtime - 3600, 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        return false;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return true;
}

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
    if (!ageFile(instance.ca().caPath())) {
        std::fprintf(stderr, "cannot date the CA file back\n");
        return 1;
    }
    emulator = &instance;

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    emulator = nullptr;
    instance.stop();
    fw_libcrypto_free();

    // Milliseconds of one run of a benchmark, 0 when it did not run.
    auto ms = [&](const std::string& name) {
        const double rate = reporter.rate(name);
        return rate > 0 ? 1000.0 / rate : 0.0;
    };
    const double loginCpu = reporter.cpuTime("BM_Login") * 1000.0, loginWall = reporter.time("BM_Login") * 1000.0;
    const double loginUser = reporter.counter("BM_Login", "user_ms"),
                 loginSystem = reporter.counter("BM_Login", "system_ms");
    const double e160 = ms("BM_ModExp/160"), e256 = ms("BM_ModExp/256"), e320 = ms("BM_ModExp/320");
    const double ecdsa = ms("BM_EcdsaVerify"), check = ms("BM_SignatureCheck");
    if (loginCpu <= 0 || e160 <= 0 || e256 <= 0 || e320 <= 0 || ecdsa <= 0 || check <= 0)
        return 0;
    const double client = e160 + e256 + e320 + 2 * ecdsa, server = e256 + e160 + e256;
    std::printf("login: %.2f ms wall, %.2f ms CPU of the client (%.2f ms in user space, %.2f ms in the kernel)\n",
                loginWall, loginCpu, loginUser, loginSystem);
    std::printf("client's mandatory crypto: %.2f ms (exponentiations of 160, 256 and 320 bits, two ECDSA "
                "verifications); the login's user-space CPU is %.2f times that, all its CPU %.2f times\n",
                client, loginUser / client, loginCpu / client);
    std::printf("appliance's mandatory crypto: %.2f ms; both sides: %.2f ms, %.0f%% of the login's wall time\n",
                server, client + server, 100.0 * (client + server) / loginWall);
    std::printf("login signature check: %.3f ms, %.2f times its two ECDSA verifications (%.3f ms)\n", check,
                check / (2 * ecdsa), 2 * ecdsa);
    return 0;
}
