// Protected-stream records of 512 and 16,384 bytes (AES-128-CBC and
// HMAC-SHA1, generation 4), next to a best-practice OpenSSL loop over the same
// record layout (cipher and HMAC contexts kept, the digest fetched once, the
// cipher restarted from its IV for every record, random padding drawn from
// the process DRBG only where a record has room for it):
// - sealing and opening in memory, one direction (seal) and both (seal, then open);
// - the stream one way over a local socket pair, against the same loop one
//   direction and both in memory, and against that loop over the same socket
//   pair with the kernel calls a careful user makes (one send per message,
//   one receive for what the socket holds).
// Prints the MB/s of each and their ratios.

#include "securechannel/fwcrypto.h"
#include "securechannel/pstream.h"
#include "securechannel/tcpc.h"

#include "bench/support/EvpRecords.h"
#include "bench/support/RateReporter.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMessage = 1 << 20;
constexpr size_t kHeader = 3;   // generation 4 data record: type and length
const unsigned char kNonce[] = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYX";

void sessionKey(unsigned char key[PSTREAM_SESSION_KEY_LEN])
{
    for (int i = 0; i < PSTREAM_SESSION_KEY_LEN; ++i)
        key[i] = static_cast<unsigned char>(i);
}

// Payload bytes of one full data record of size r.
size_t chunkOf(size_t r)
{
    return r - kHeader - EvpRecords::kSeq;
}

// A sealing and an opening stream under the responder's settings, with
// records of the given size.
struct RecordPair {
    pstream_t* sealer = nullptr;
    pstream_t* opener = nullptr;

    explicit RecordPair(uint32_t recordSize)
    {
        unsigned char key[PSTREAM_SESSION_KEY_LEN];
        sessionKey(key);
        sealer = pstream_new(key, kNonce, 32, 0, 4);
        opener = pstream_new(key, kNonce, 32, 0, 4);
        unsigned char settings[32];
        int len = pstream_settings_record(settings, sizeof settings);
        pstream_setsetting(sealer, settings, static_cast<size_t>(len));
        pstream_setsetting(opener, settings, static_cast<size_t>(len));
        pstream_set_record_size(sealer, recordSize);
        pstream_set_record_size(opener, recordSize);
    }
    ~RecordPair()
    {
        pstream_free(sealer);
        pstream_free(opener);
    }
};

void BM_PstreamRecords(benchmark::State& state, bool open)
{
    const size_t r = static_cast<size_t>(state.range(0));
    RecordPair pair(static_cast<uint32_t>(r));
    const size_t chunk = chunkOf(r);
    std::vector<unsigned char> payload(r, 0x5A), wire(r + 64), plain(r);
    payload[0] = PSTREAM_REC_DATA;
    payload[1] = static_cast<unsigned char>(chunk >> 8);
    payload[2] = static_cast<unsigned char>(chunk);
    for (auto _ : state) {
        for (size_t done = 0; done < kMessage; done += chunk) {
            size_t wireLen = wire.size(), plainLen = plain.size();
            if (!pstream_seal_record(pair.sealer, payload.data(), kHeader + chunk, wire.data(), &wireLen) ||
                (open && !pstream_open_record(pair.opener, wire.data(), wireLen, plain.data(), &plainLen))) {
                state.SkipWithError("record refused");
                return;
            }
            benchmark::DoNotOptimize(plain.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMessage));
}

void BM_EvpRecords(benchmark::State& state, bool open)
{
    const size_t r = static_cast<size_t>(state.range(0));
    EvpRecords records(r);
    const size_t chunk = chunkOf(r);
    std::vector<unsigned char> payload(r, 0x5A), wire(r + 64);
    for (auto _ : state) {
        for (size_t done = 0; done < kMessage; done += chunk) {
            size_t len = records.seal(payload.data(), kHeader + chunk, wire.data());
            if (open && !records.open(wire.data(), len)) {
                state.SkipWithError("record refused");
                return;
            }
            benchmark::DoNotOptimize(wire.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMessage));
}

// Two connections of one socket pair with the stream negotiated between them.
struct Pair {
    tcpc_t* writer = tcpc_new();
    tcpc_t* reader = tcpc_new();

    Pair()
    {
        int fds[2];
        socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        unsigned char key[PSTREAM_SESSION_KEY_LEN];
        sessionKey(key);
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
    Pair pair;
    const size_t piece = state.range(0) == 512 ? 2 * chunkOf(512) : kMessage;
    std::vector<unsigned char> data(kMessage, 0x5A), sink(PSTREAM_MAX_RECORD);
    for (auto _ : state) {
        std::thread writer([&] {
            for (size_t at = 0; at < kMessage; at += piece)
                tcpc_pstream_write_rst(pair.writer, data.data() + at, std::min(piece, kMessage - at), 1);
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

// The same messages over a local socket pair, the way a careful OpenSSL user
// writes the stream: the writer seals a message's records into one buffer and
// hands them to the socket with one send (a long message 64 KB at a time);
// the reader takes what the socket holds with one receive and opens the whole
// records it holds from there.
void BM_EvpStream(benchmark::State& state)
{
    const size_t r = static_cast<size_t>(state.range(0));
    const size_t chunk = chunkOf(r);
    const size_t piece = r == 512 ? 2 * chunk : kMessage;
    constexpr size_t kBatch = 65536;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    EvpRecords sealer(r), opener(r);
    const size_t wireLen = (r + EvpRecords::kMac) / 16 * 16 + 16;
    std::vector<unsigned char> payload(r, 0x5A), out(kBatch + wireLen), in(65536);
    payload[0] = PSTREAM_REC_DATA;
    const auto sendAll = [&](size_t len) {
        for (size_t sent = 0; sent < len;) {
            const ssize_t n = send(fds[0], out.data() + sent, len - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    };
    for (auto _ : state) {
        std::thread writer([&] {
            for (size_t at = 0; at < kMessage; at += piece) {
                const size_t message = std::min(piece, kMessage - at);
                size_t len = 0;
                for (size_t done = 0; done < message; done += chunk) {
                    const size_t n = std::min(chunk, message - done);
                    payload[1] = static_cast<unsigned char>(n >> 8);
                    payload[2] = static_cast<unsigned char>(n);
                    len += sealer.seal(payload.data(), kHeader + n, out.data() + len);
                    if (len >= kBatch) {
                        if (!sendAll(len))
                            return;
                        len = 0;
                    }
                }
                if (len > 0 && !sendAll(len))
                    return;
            }
        });
        size_t got = 0, held = 0;
        bool refused = false;
        while (got < kMessage && !refused) {
            const ssize_t n = recv(fds[1], in.data() + held, in.size() - held, 0);
            if (n <= 0)
                break;
            held += static_cast<size_t>(n);
            size_t at = 0;
            for (; held - at >= wireLen && !refused; at += wireLen) {
                refused = !opener.open(in.data() + at, wireLen);
                got += std::min(chunk, kMessage - got);
            }
            memmove(in.data(), in.data() + at, held - at);
            held -= at;
        }
        writer.join();
        if (got != kMessage || refused)
            state.SkipWithError("stream broke off");
    }
    close(fds[0]);
    close(fds[1]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMessage));
}

BENCHMARK_CAPTURE(BM_PstreamRecords, seal, false)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PstreamRecords, sealOpen, true)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EvpRecords, seal, false)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EvpRecords, sealOpen, true)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProtectedStream)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EvpStream)->Arg(512)->Arg(16384)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    fw_libcrypto_init(nullptr);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto print = [&](const char* what, const std::string& ours, const std::string& base) {
        const double a = reporter.rate(ours), b = reporter.rate(base);
        if (a > 0 && b > 0)
            std::printf("%-44s %8.1f MB/s, best-practice loop %8.1f MB/s, ratio %.2f\n", what, a / 1e6, b / 1e6,
                        a / b);
    };
    for (const char* size : {"512", "16384"}) {
        const std::string s(size);
        print(("records of " + s + " bytes, seal").c_str(), "BM_PstreamRecords/seal/" + s, "BM_EvpRecords/seal/" + s);
        print(("records of " + s + " bytes, seal and open").c_str(), "BM_PstreamRecords/sealOpen/" + s,
              "BM_EvpRecords/sealOpen/" + s);
        print(("stream of " + s + "-byte records, one direction").c_str(), "BM_ProtectedStream/" + s + "/real_time",
              "BM_EvpRecords/seal/" + s);
        print(("stream of " + s + "-byte records, both").c_str(), "BM_ProtectedStream/" + s + "/real_time",
              "BM_EvpRecords/sealOpen/" + s);
        print(("stream of " + s + "-byte records, same socket loop").c_str(), "BM_ProtectedStream/" + s + "/real_time",
              "BM_EvpStream/" + s + "/real_time");
    }
    return 0;
}
