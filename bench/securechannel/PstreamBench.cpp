// Protected-stream throughput, one way over a local socket pair, with records
// of 512 and 16,384 bytes (AES-128-CBC and HMAC-SHA1), next to the same bytes
// through OpenSSL's raw AES-128-CBC and HMAC-SHA1 alone (sealing and opening).
// Prints the MB/s of each and their ratio.

#include "securechannel/fwcrypto.h"
#include "securechannel/pstream.h"
#include "securechannel/tcpc.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMessage = 1 << 20;
const unsigned char kNonce[] = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYX";

// Two connections of one socket pair with the stream negotiated between them.
struct Pair {
    tcpc_t* writer = tcpc_new();
    tcpc_t* reader = tcpc_new();

    Pair()
    {
        int fds[2];
        socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        unsigned char key[40];
        for (int i = 0; i < 40; ++i)
            key[i] = static_cast<unsigned char>(i);
        for (tcpc_t* c : {writer, reader}) {
            c->socket = c == writer ? fds[0] : fds[1];
            c->kind = TCPC_KIND_PSTREAM;
            tcpc_pstream_init(c, key, kNonce, 32, 0, 4);
        }
        tcpc_pstream_client_negociation(writer);
        unsigned char buf[64];
        tcpc_pstream_read(reader, buf, sizeof buf);   // the proposal
        tcpc_pstream_sendsetting(reader);
        reader->state = TCPC_STATE_PSTREAM;
        tcpc_pstream_read(writer, buf, sizeof buf);   // the settings
    }
    ~Pair()
    {
        tcpc_free(writer);
        tcpc_free(reader);
    }
};

// Messages of at most two records are sent in 512-byte records; larger ones
// make the stream switch to 16,384-byte records.
void BM_ProtectedStream(benchmark::State& state)
{
    fw_libcrypto_init(nullptr);
    Pair pair;
    const size_t piece = state.range(0) == 512 ? 1024 : kMessage;
    std::vector<unsigned char> data(kMessage, 0x5A), sink(PSTREAM_MAX_RECORD);
    for (auto _ : state) {
        std::thread writer([&] {
            for (size_t at = 0; at < kMessage; at += piece)
                tcpc_pstream_write_rst(pair.writer, data.data() + at, piece, 1);
        });
        size_t got = 0;
        while (got < kMessage) {
            ssize_t n = tcpc_read(pair.reader, sink.data(), sink.size());
            if (n > 0)
                got += static_cast<size_t>(n);
            else if (pair.reader->error != TCPC_ERROR_EAGAIN)
                break;
        }
        writer.join();
        if (got != kMessage)
            state.SkipWithError("stream broke off");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMessage));
}

// The same bytes in records of the same size, through AES-128-CBC and
// HMAC-SHA1 directly: encipher and MAC, decipher and MAC again.
void BM_RawAesHmac(benchmark::State& state)
{
    const size_t record = static_cast<size_t>(state.range(0));
    const size_t payload = record - 7;
    unsigned char key[16] = {1}, iv[16] = {2}, macKey[20] = {3}, mac[20];
    std::vector<unsigned char> plain(record + 20, 0x5A), wire(record + 64), back(record + 64);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    for (auto _ : state) {
        for (size_t done = 0; done < kMessage; done += payload) {
            int n = 0, m = 0;
            unsigned int macLen = 0;
            HMAC(EVP_sha1(), macKey, sizeof macKey, plain.data(), record, plain.data() + record, &macLen);
            EVP_EncryptInit_ex2(ctx, EVP_aes_128_cbc(), key, iv, nullptr);
            EVP_EncryptUpdate(ctx, wire.data(), &n, plain.data(), static_cast<int>(record + 20));
            EVP_EncryptFinal_ex(ctx, wire.data() + n, &m);
            int len = n + m;
            EVP_DecryptInit_ex2(ctx, EVP_aes_128_cbc(), key, iv, nullptr);
            EVP_DecryptUpdate(ctx, back.data(), &n, wire.data(), len);
            EVP_DecryptFinal_ex(ctx, back.data() + n, &m);
            HMAC(EVP_sha1(), macKey, sizeof macKey, back.data(), record, mac, &macLen);
            benchmark::DoNotOptimize(mac);
        }
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMessage));
}

BENCHMARK(BM_ProtectedStream)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawAesHmac)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond);

// Keeps the bytes per second of each benchmark for the summary.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end())
                rates[run.benchmark_name()] = rate->second.value;
        }
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* size : {"512", "16384"}) {
        auto stream = reporter.rates.find(std::string("BM_ProtectedStream/") + size + "/real_time");
        auto raw = reporter.rates.find(std::string("BM_RawAesHmac/") + size);
        if (stream == reporter.rates.end() || raw == reporter.rates.end() || raw->second <= 0)
            continue;
        std::printf("records of %s bytes: protected stream %.1f MB/s, raw AES-128-CBC + HMAC-SHA1 %.1f MB/s, "
                    "ratio %.2f\n",
                    size, stream->second / 1e6, raw->second / 1e6, stream->second / raw->second);
    }
    return 0;
}
