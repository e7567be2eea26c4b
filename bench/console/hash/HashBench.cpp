// The local scan of the update folder proves each file by its SHA-1: the
// scan's check of one 500 MB firmware file (read from disk and hashed), next
// to hashing the same bytes already in memory. Prints both throughputs and
// their ratio.

#include "firewall/modules/src/webupdate/OUpdateTask.h"

#include "bench/support/RateReporter.h"

#include "commonlib/SHA1.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

namespace {

constexpr size_t kFileBytes = 500u * 1024 * 1024;

struct Sample {
    QTemporaryDir folder;
    std::string path, bytes, hash;
    Sample()
    {
        bytes.resize(kFileBytes);
        uint32_t state = 2463534242u;
        for (size_t i = 0; i < bytes.size(); i += 4) {   // xorshift: no run the disk or hash could shortcut
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            bytes[i] = static_cast<char>(state);
        }
        path = folder.path().toStdString() + "/Firmware_9.1.2.0_Tavrik_M_Europe.maj";
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        hash = SHA1FileHex(path);
    }
};

Sample& TheSample()
{
    static Sample sample;
    return sample;
}

void BM_ScanCheck(benchmark::State& state)
{
    Sample& sample = TheSample();
    for (auto _ : state)
        if (!TUpdateTask::CheckFileHash(sample.hash, sample.path))
            state.SkipWithError("hash mismatch");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

void BM_HashInMemory(benchmark::State& state)
{
    Sample& sample = TheSample();
    for (auto _ : state) {
        TSHA1Context context;
        SHA1Init(context);
        SHA1Update(context, sample.bytes.data(), sample.bytes.size());
        TSHA1Digest digest;
        SHA1Final(context, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

BENCHMARK(BM_ScanCheck)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HashInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double scan = reporter.rate("BM_ScanCheck/iterations:3");
    const double memory = reporter.rate("BM_HashInMemory/iterations:3");
    if (memory > 0)
        std::printf("scan check of a 500 MB file: %.2f of hashing it in memory (%.0f against %.0f MB/s)\n",
                    scan / memory, scan / 1e6, memory / 1e6);
    return 0;
}
