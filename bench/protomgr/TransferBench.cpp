// Throughput of protomgr4's uploads (SendFiles) and downloads (GetFile) of
// files of 1, 10 and 100 MB against the appliance emulator on loopback, and
// the client's peak memory in each phase (the emulator runs in a child
// process, so the resident size of this process is the client's alone). Next
// to them, the raw record limit for the same payload bytes: their base64
// lines sealed and opened in records of the size each direction uses (512
// bytes up, 16,384 down) by a best-practice OpenSSL loop. The files live in
// memory (/dev/shm) unless TMPDIR names a folder: a download ends with the
// flush of its file and the rename that puts it in place of the former one,
// which on a disk take the disk's time (a few milliseconds for 1 MB, more
// while others write), not the transfer's: the flush and rename of a file of
// each size written by a plain loop are measured and printed beside the
// downloads.

#include "firewall/modules/Comm/src/CommDef.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/tcpc.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/appliance/TestCa.h"
#include "tests/support/Plugin.h"

#include "bench/support/EvpRecords.h"
#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr size_t kMB = 1024 * 1024;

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
        // The emulator is destroyed before the child ends, so that its work folder goes with it.
        const int code = [&] {
            appliance::Config config;
            config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
            appliance::ApplianceEmulator emulator(config);
            std::string error;
            if (!emulator.start(&error))
                return 1;
            TApplianceInfo mine;
            mine.port = emulator.port();
            mine.rootNameHash = emulator.ca().rootNameHash();
            std::snprintf(mine.caSha1, sizeof mine.caSha1, "%s", emulator.ca().caSha1().c_str());
            std::snprintf(mine.caPath, sizeof mine.caPath, "%s", emulator.ca().caPath().c_str());
            if (write(toClient[1], &mine, sizeof mine) != sizeof mine)
                return 1;
            char byte;
            while (read(toChild[0], &byte, 1) > 0) { }
            return 0;
        }();
        _exit(code);
    }
    close(toClient[1]);
    close(toChild[0]);
    const bool told = read(toClient[0], &info, sizeof info) == sizeof info;
    close(toClient[0]);
    keepAlive = toChild[1];
    return told ? child : -1;
}

// A value of /proc/self/status in kB ("VmHWM", "VmRSS").
long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0 && line.size() > strlen(key) && line[strlen(key)] == ':')
            return std::atol(line.c_str() + strlen(key) + 1);
    return 0;
}

// Starts a phase: its peak is measured from the resident size now.
long StartPhase()
{
    std::ofstream("/proc/self/clear_refs") << "5";   // the peak resident size starts over
    return StatusKb("VmRSS");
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

std::string UploadName(size_t megabytes)
{
    return folder + "/upload-" + std::to_string(megabytes) + ".bin";
}

std::string BenchName(size_t megabytes)
{
    return "bench-" + std::to_string(megabytes) + ".bin";
}

// A file of random bytes, written a block at a time.
void WriteTestFile(const std::string& path, size_t size)
{
    std::mt19937 random(7);
    std::ofstream out(path, std::ios::binary);
    std::string block(kMB, '\0');
    for (size_t done = 0; done < size; done += block.size()) {
        for (char& c : block)
            c = static_cast<char>(random());
        out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - done)));
    }
}

void ReportPhase(benchmark::State& state, long startKb)
{
    state.counters["peak_growth_MB"] = double(StatusKb("VmHWM") - startKb) / 1024.0;
}

// The bench file of a size, written here, and its upload to the appliance.
struct TBenchUpload {
    explicit TBenchUpload(size_t megabytes)
        : files { UploadName(megabytes) }
        , command("CONFIG FILE UPLOAD " + BenchName(megabytes))
    {
        WriteTestFile(UploadName(megabytes), megabytes * kMB);
    }
    bool Send() const
    {
        std::string answer;
        TResponseCategory category = Category::Unknown;
        return client->sendFiles(&client->key, command.c_str(), &files, answer, category, false)
            && category == Category::Ok;
    }
    std::vector<TPath> files;
    std::string command;
};

// The sizes whose bench file the appliance has from this run.
std::set<size_t> uploaded;

// The bench file of that size on the appliance, uploaded once when no upload
// of this run left it there.
bool PutOnAppliance(size_t megabytes)
{
    if (!uploaded.count(megabytes) && TBenchUpload(megabytes).Send())
        uploaded.insert(megabytes);
    return uploaded.count(megabytes) > 0;
}

void BM_Upload(benchmark::State& state)
{
    const size_t megabytes = static_cast<size_t>(state.range(0));
    const TBenchUpload upload(megabytes);
    const long startKb = StartPhase();
    for (auto _ : state) {
        if (!upload.Send()) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    if (state.iterations() > 0 && !state.error_occurred())
        uploaded.insert(megabytes);
    ReportPhase(state, startKb);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * megabytes * kMB));
}

void BM_Download(benchmark::State& state)
{
    const size_t megabytes = static_cast<size_t>(state.range(0));
    const std::string local = folder + "/download.bin";
    const std::string command = "CONFIG FILE DOWNLOAD " + BenchName(megabytes);
    if (!PutOnAppliance(megabytes)) {   // not timed: the file BM_Upload would have left there
        state.SkipWithError("the file to download could not be uploaded");
        return;
    }
    const long startKb = StartPhase();
    for (auto _ : state) {
        std::string answer;
        TResponseCategory category = Category::Unknown;
        if (!client->getFile(&client->key, command.c_str(), local, 0, answer, category, false)
            || category != Category::Download || std::filesystem::file_size(local) != megabytes * kMB) {
            state.SkipWithError("download failed");
            break;
        }
    }
    ReportPhase(state, startKb);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * megabytes * kMB));
}

// The disk's own part of a download: a file of the same size that a plain
// loop has written (the writing itself not timed) flushed and put in place of
// the former file by a rename, as a download replaces its local file.
void BM_DiskFlush(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0)) * kMB;
    const std::string path = folder + "/flush.bin", temporary = path + ".new";
    const std::vector<char> block(kMB, 0x5A);
    {
        std::ofstream former(path, std::ios::binary);   // the file that the first flush replaces
        for (size_t done = 0; done < size; done += block.size())
            former.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        bool written = fd >= 0;
        for (size_t done = 0; written && done < size; done += block.size())
            written = write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
        state.ResumeTiming();
        written = written && fdatasync(fd) == 0 && close(fd) == 0 && rename(temporary.c_str(), path.c_str()) == 0;
        if (!written) {
            state.SkipWithError("the flush file could not be written");
            break;
        }
    }
    unlink(path.c_str());
}

// The payload of 10 MB as base64 lines of 12,160-byte blocks, in records of
// the given size (a text or data record's header and number around each
// piece), sealed and opened.
void BM_RawRecords(benchmark::State& state)
{
    const size_t record = static_cast<size_t>(state.range(0));
    const size_t payload = 10 * kMB;
    const size_t text = (payload / 12160 + 1) * (16216 + 2);   // base64 lines with CR LF
    const size_t piece = record - 8;
    EvpRecords records(record);
    std::vector<unsigned char> plain(record, 0x41), wire(record + 64);
    for (auto _ : state) {
        for (size_t done = 0; done < text; done += piece) {
            const size_t len = records.seal(plain.data(), std::min(piece, text - done) + 4, wire.data());
            if (!records.open(wire.data(), len)) {
                state.SkipWithError("record refused");
                return;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload));
}

// Transfers of each size repeated until about 100 MB have passed (at least
// three times), so that a short transfer's figure is not one moment's load.
int TransferIterations(size_t megabytes)
{
    return static_cast<int>(std::max<size_t>(3, 100 / megabytes));
}

void TimedTransfer(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Upload)->Apply(TimedTransfer)->Arg(1)->Iterations(TransferIterations(1));
BENCHMARK(BM_Upload)->Apply(TimedTransfer)->Arg(10)->Iterations(TransferIterations(10));
BENCHMARK(BM_Upload)->Apply(TimedTransfer)->Arg(100)->Iterations(TransferIterations(100));
BENCHMARK(BM_Download)->Apply(TimedTransfer)->Arg(1)->Iterations(TransferIterations(1));
BENCHMARK(BM_Download)->Apply(TimedTransfer)->Arg(10)->Iterations(TransferIterations(10));
BENCHMARK(BM_Download)->Apply(TimedTransfer)->Arg(100)->Iterations(TransferIterations(100));
BENCHMARK(BM_DiskFlush)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_RawRecords)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond);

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
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path base = tmp && *tmp ? std::filesystem::path(tmp)
        : std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                    : std::filesystem::temp_directory_path();
    folder = base / ("protomgr-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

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

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    session.stop(&session.key);
    tcpc_free(session.conn);
    std::filesystem::remove_all(folder);
    close(keepAlive);
    int status = 0;
    waitpid(child, &status, 0);

    const double up = reporter.rate("BM_RawRecords/512"), down = reporter.rate("BM_RawRecords/16384");
    for (const char* size : { "1", "10", "100" }) {
        for (const auto& [name, raw] : { std::pair { "Upload", up }, std::pair { "Download", down } }) {
            const std::string run = std::string("BM_") + name + "/" + size + "/iterations:" +
                std::to_string(TransferIterations(std::stoul(size))) + "/real_time";
            const double rate = reporter.rate(run);
            if (rate <= 0)
                continue;
            if (raw > 0)
                std::printf("%-8s %3s MB: %6.1f MB/s, %.2f of the raw record limit (%.1f MB/s); peak %.1f MB above "
                            "the start of the phase\n",
                    name, size, rate / 1e6, rate / raw, raw / 1e6, reporter.counter(run, "peak_growth_MB"));
            else
                std::printf("%-8s %3s MB: %6.1f MB/s (the raw record limit is measured by BM_RawRecords, not run); "
                            "peak %.1f MB above the start of the phase\n",
                    name, size, rate / 1e6, reporter.counter(run, "peak_growth_MB"));
            // A download ends with the flush of its file: the disk's own time for one of that size beside it.
            const double flush = reporter.time(std::string("BM_DiskFlush/") + size + "/iterations:3/real_time");
            if (std::string(name) == "Download" && flush > 0)
                std::printf("%-8s %3s MB: the disk's own flush and replace of a file of this size %.1f ms (a "
                            "download's write-back starts while it is received)\n",
                    "", size, flush * 1e3);
        }
    }
    return 0;
}
