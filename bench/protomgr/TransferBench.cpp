// Throughput of protomgr4's uploads (SendFiles) and downloads (GetFile) of a
// 10 MB file against the appliance emulator on loopback, and the peak memory
// of the client. The emulator runs in a child process, so the peak resident
// size of this process is the client's alone.

#include "firewall/modules/Comm/src/CommDef.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/tcpc.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/support/Plugin.h"

#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr size_t kFileSize = 10 * 1024 * 1024;

// What the child tells the client about its emulator.
struct TApplianceInfo {
    uint16_t port = 0;
    uint32_t rootNameHash = 0;
    char caSha1[48] = {};
    char caPath[1024] = {};
};

// Runs the emulator in a child until the client closes keepAlive.
pid_t StartApplianceProcess(TApplianceInfo& info, int& keepAlive)
{
    int toClient[2], toChild[2];
    if (pipe(toClient) != 0 || pipe(toChild) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(toClient[0]);
        close(toChild[1]);
        appliance::Config config;
        config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
        appliance::ApplianceEmulator emulator(config);
        std::string error;
        if (!emulator.start(&error))
            _exit(1);
        TApplianceInfo mine;
        mine.port = emulator.port();
        mine.rootNameHash = emulator.ca().rootNameHash();
        std::snprintf(mine.caSha1, sizeof mine.caSha1, "%s", emulator.ca().caSha1().c_str());
        std::snprintf(mine.caPath, sizeof mine.caPath, "%s", emulator.ca().caPath().c_str());
        if (write(toClient[1], &mine, sizeof mine) != sizeof mine)
            _exit(1);
        char byte;
        while (read(toChild[0], &byte, 1) > 0) { }
        emulator.stop();
        _exit(0);
    }
    close(toClient[1]);
    close(toChild[0]);
    const bool told = read(toClient[0], &info, sizeof info) == sizeof info;
    close(toClient[0]);
    keepAlive = toChild[1];
    return told ? child : -1;
}

long PeakResidentKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct TClient {
    TestPlugin sealib { "libsealib.so" };
    TestPlugin library { "protomgr4.so" };
    TSetupModuleProc setup = library.Get<TSetupModuleProc>("SetupModule");
    TStartSessionProc start = library.Get<TStartSessionProc>("StartSession");
    TStopSessionProc stop = library.Get<TStopSessionProc>("StopSession");
    TSendFilesProc sendFiles = library.Get<TSendFilesProc>("SendFiles");
    TGetFileProc getFile = library.Get<TGetFileProc>("GetFile");
    tcpc_t* conn = nullptr;
    int key = 0;
};

TClient* client = nullptr;
std::string folder;
long peakBeforeKb = 0;

void BM_Upload10MB(benchmark::State& state)
{
    TStringList files { folder + "/upload.bin" };
    for (auto _ : state) {
        std::string answer;
        uint8_t category = 0;
        if (!client->sendFiles(&client->key, "CONFIG FILE UPLOAD bench.bin", &files, answer, category, false)
            || category != 1) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
    state.SetItemsProcessed(state.iterations());
}

void BM_Download10MB(benchmark::State& state)
{
    const std::string local = folder + "/download.bin";
    for (auto _ : state) {
        std::string answer;
        uint8_t category = 0;
        if (!client->getFile(&client->key, "CONFIG FILE DOWNLOAD bench.bin", local, 0, answer, category, false)
            || category != 2 || std::filesystem::file_size(local) != kFileSize) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Upload10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Download10MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TApplianceInfo info;
    int keepAlive = -1;
    const pid_t child = StartApplianceProcess(info, keepAlive);
    if (child < 0) {
        std::fprintf(stderr, "the appliance emulator did not start\n");
        return 1;
    }
    folder = std::filesystem::temp_directory_path() / ("protomgr-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        std::mt19937 random(7);
        std::string bytes(kFileSize, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        std::ofstream(folder + "/upload.bin", std::ios::binary) << bytes;
    }

    TClient session;
    session.sealib.Get<int (*)(const char*)>("fw_libcrypto_init")(info.caPath);
    fwcrypto_trust_t trust { info.caSha1, info.rootNameHash, appliance::TestCa::signerCn(),
        appliance::TestCa::signerOu() };
    session.sealib.Get<int (*)(const fwcrypto_trust_t*)>("fw_libcrypto_set_trust")(&trust);
    session.conn = tcpc_new();
    std::string version;
    if (tcpc_init_ipv4(session.conn, TCPC_KIND_PLAIN, "127.0.0.1", info.port, 0, 0) != 0)
        return 1;
    session.setup(session.conn, &session.key, 30, {}, {}, {}, 0, 0, version);
    if (session.start(&session.key, "admin", "admin", 0x7) != ConnectionStatus::Connected) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    client = &session;
    peakBeforeKb = PeakResidentKb();

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const long peakKb = PeakResidentKb();

    session.stop(&session.key);
    tcpc_free(session.conn);
    std::filesystem::remove_all(folder);
    close(keepAlive);
    int status = 0;
    waitpid(child, &status, 0);

    for (const char* name : { "BM_Upload10MB", "BM_Download10MB" }) {
        const double rate = reporter.rate(std::string(name) + "/iterations:5/real_time");
        if (rate > 0)
            std::printf("%s: %.1f MB/s\n", name, rate * kFileSize / 1e6);
    }

    std::printf("peak resident size of the client: %.1f MB (%.1f MB before the transfers)\n", peakKb / 1024.0,
        peakBeforeKb / 1024.0);
    return 0;
}
