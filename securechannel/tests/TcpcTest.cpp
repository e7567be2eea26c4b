#include "securechannel/tcpc.h"

#include "securechannel/fwcrypto.h"
#include "securechannel/tests/TestUtil.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace sctest;

namespace {

struct TcpcFree { void operator()(tcpc_t* c) const { tcpc_free(c); } };
using Conn = std::unique_ptr<tcpc_t, TcpcFree>;
using Bytes = std::vector<unsigned char>;
using Line = std::unique_ptr<char, FreeDeleter>;

const unsigned char kNonce[] = "3q2+7wAAAAD/////3q2+7wAAAAD/AAAA";

Bytes sessionKey()
{
    Bytes key(40);
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(200 - i);
    return key;
}

std::string line(tcpc_t* c, int seconds = 5)
{
    Line l(tcpc_getline_tm(c, seconds));
    return l ? std::string(l.get()) : std::string("<null: ") + tcpc_error_tostr(c) + ">";
}

// Reads exactly n bytes through the connection (protected stream or not).
Bytes readAll(tcpc_t* c, size_t n)
{
    Bytes out;
    unsigned char buf[5000];
    while (out.size() < n) {
        ssize_t got = tcpc_read_tm(c, buf, sizeof buf, 5);
        if (got <= 0)
            break;
        out.insert(out.end(), buf, buf + got);
    }
    return out;
}

// A client and the connection its listener accepted, on loopback.
class TcpcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fw_libcrypto_init(nullptr);
        connectPair();
    }

    void connectPair()
    {
        listener.reset(tcpc_new());
        ASSERT_EQ(tcpc_init_ipv4(listener.get(), TCPC_KIND_PSTREAM, "127.0.0.1", 0, 4, 1), 0);
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        getsockname(listener->socket, reinterpret_cast<sockaddr*>(&addr), &len);
        client.reset(tcpc_new());
        ASSERT_EQ(tcpc_init_ipv4(client.get(), TCPC_KIND_PSTREAM, "127.0.0.1", ntohs(addr.sin_port), 0, 0), 0);
        server.reset(tcpc_accept_addr(listener.get()));
        ASSERT_TRUE(server);
        EXPECT_EQ(server->state, static_cast<uint32_t>(TCPC_STATE_ACCEPTED));
        EXPECT_EQ(server->server, 1);
        EXPECT_EQ(server->peer_addr, htonl(INADDR_LOOPBACK));
    }

    // Initiator and responder on the same key; the initiator writes its
    // first record before it has read the responder's settings.
    void startStream(int version)
    {
        Bytes key = sessionKey();
        ASSERT_EQ(tcpc_pstream_init(client.get(), key.data(), kNonce, 32, 0, version), 0);
        ASSERT_EQ(tcpc_pstream_init(server.get(), key.data(), kNonce, 32, 0, version), 0);
        ASSERT_EQ(tcpc_pstream_client_negociation(client.get()), 1);
        EXPECT_EQ(client->state, static_cast<uint32_t>(TCPC_STATE_PSTREAM));
        ASSERT_EQ(tcpc_putline(client.get(), "AUTH ReqLevel=\r\n"), 16);

        unsigned char buf[64];
        EXPECT_EQ(tcpc_pstream_read(server.get(), buf, sizeof buf), -1);
        EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_EAGAIN));   // the proposal
        ASSERT_EQ(tcpc_pstream_sendsetting(server.get()), 1);
        server->state = TCPC_STATE_PSTREAM;
        EXPECT_EQ(line(server.get()), "AUTH ReqLevel=");
        ASSERT_GT(tcpc_putline(server.get(), "101 level=admin\r\n"), 0);
        EXPECT_EQ(line(client.get()), "101 level=admin");   // after the settings record
        EXPECT_EQ(pstream_block_size(client->pstream), 16u);
    }

    Conn listener, client, server;
};

} // namespace

TEST_F(TcpcTest, PlainLines)
{
    ASSERT_EQ(tcpc_putline(client.get(), "VERSION\r\nsecond\n\nthird"), 22);
    EXPECT_EQ(line(server.get()), "VERSION");
    EXPECT_EQ(line(server.get()), "second");
    EXPECT_EQ(line(server.get()), "");
    EXPECT_EQ(tcpc_printf(server.get(), "Protocol=%d\r\n", 4), 12);
    EXPECT_EQ(line(client.get()), "Protocol=4");
    Line none(tcpc_getline_ex(server.get(), 1));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_EAGAIN));
    EXPECT_EQ(tcpc_pending(server.get()), 1);   // "third" waits for its line end

    EXPECT_EQ(tcpc_getline_tm(server.get(), 1), nullptr);
    EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_TIMEOUT));

    client.reset();
    char buf[16];
    EXPECT_EQ(tcpc_read(server.get(), buf, sizeof buf), 0);
    EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_EOF));
}

TEST_F(TcpcTest, OverlongLinesAreDroppedNotStuck)
{
    std::string longLine(40000, 'x');
    std::thread writer([&] {
        tcpc_putline(client.get(), (longLine + "\nnext\n").c_str());
    });
    EXPECT_EQ(tcpc_getline_tm(server.get(), 5), nullptr);
    EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_NOLINE));
    // The caller chose to read on: the connection still delivers lines.
    std::string next;
    for (int i = 0; i < 5 && next != "next"; ++i)
        next = line(server.get());
    EXPECT_EQ(next, "next");
    writer.join();

    ASSERT_GT(tcpc_putline(client.get(), std::string(17000, 'y').c_str()), 0);
    Line l;
    for (int i = 0; i < 20 && server->error != TCPC_ERROR_NOLINE; ++i)
        l.reset(tcpc_getline_ex(server.get(), 0));
    EXPECT_EQ(l, nullptr);
    EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_NOLINE));
    EXPECT_EQ(tcpc_pending(server.get()), 0);
}

Bytes message(size_t size)
{
    Bytes m(size);
    for (size_t i = 0; i < size; ++i)
        m[i] = static_cast<unsigned char>(i * 13 + size);
    return m;
}

TEST_F(TcpcTest, ProtectedStreamBothWaysWithLargeMessages)
{
    startStream(4);
    for (size_t size : {size_t{1000}, size_t{2 * 512}, size_t{2 * 512 + 1}, size_t{100000}}) {
        SCOPED_TRACE(size);
        Bytes m = message(size);
        std::thread writer(
            [&] { EXPECT_EQ(tcpc_pstream_write_rst(client.get(), m.data(), size, 1), static_cast<ssize_t>(size)); });
        EXPECT_EQ(readAll(server.get(), size), m);
        writer.join();
        EXPECT_EQ(pstream_record_size(server->pstream), 512u);   // back after the last record of the message
        std::thread answer(
            [&] { EXPECT_EQ(tcpc_pstream_write_rst(server.get(), m.data(), size, 1), static_cast<ssize_t>(size)); });
        EXPECT_EQ(readAll(client.get(), size), m);
        answer.join();
    }
}

// What the reader sees of the records of one message of size bytes: each
// record's payload length, 0 for a control record, and the record size after it.
std::vector<std::pair<ssize_t, uint32_t>> recordsOf(tcpc_t* reader, size_t size, Bytes& received)
{
    std::vector<std::pair<ssize_t, uint32_t>> seen;
    unsigned char buf[PSTREAM_MAX_RECORD];
    while (received.size() < size) {
        ssize_t n = tcpc_pstream_read(reader, buf, sizeof buf);
        if (n < 0 && reader->error != TCPC_ERROR_EAGAIN)
            break;
        seen.emplace_back(std::max<ssize_t>(n, 0), pstream_record_size(reader->pstream));
        if (n > 0)
            received.insert(received.end(), buf, buf + n);
    }
    return seen;
}

TEST_F(TcpcTest, AMessageHandedOutInPiecesGoesInTheRecordsOfTheWholeMessage)
{
    startStream(4);
    for (size_t size : {size_t{1000}, size_t{2 * 512 + 1}, size_t{200000}}) {
        SCOPED_TRACE(size);
        Bytes m = message(size);
        std::thread whole([&] { EXPECT_EQ(tcpc_pstream_write_rst(server.get(), m.data(), size, 1), ssize_t(size)); });
        Bytes first, second;
        const auto wholeRecords = recordsOf(client.get(), size, first);
        whole.join();

        struct Source {
            const Bytes& bytes;
            size_t at = 0;
        } source{m};
        const tcpc_fill_fn fill = [](void* ctx, unsigned char* out, size_t len) {
            auto* s = static_cast<Source*>(ctx);
            memcpy(out, s->bytes.data() + s->at, len);
            s->at += len;
            return 1;
        };
        std::thread pieces([&] { EXPECT_EQ(tcpc_pstream_write_from(server.get(), size, 1, fill, &source), ssize_t(size)); });
        const auto pieceRecords = recordsOf(client.get(), size, second);
        pieces.join();
        EXPECT_EQ(pieceRecords, wholeRecords);
        EXPECT_EQ(second, m);
        EXPECT_EQ(first, m);
    }

    // A source that runs dry ends the message with a failure.
    const tcpc_fill_fn dry = [](void*, unsigned char*, size_t) { return 0; };
    EXPECT_EQ(tcpc_pstream_write_from(server.get(), 100, 1, dry, nullptr), -1);
    EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_ERROR));
}

TEST_F(TcpcTest, ConnectionsSendSmallMessagesWithoutDelay)
{
    for (tcpc_t* c : {client.get(), server.get()}) {
        int on = 0;
        socklen_t len = sizeof on;
        ASSERT_EQ(getsockopt(c->socket, IPPROTO_TCP, TCP_NODELAY, &on, &len), 0);
        EXPECT_NE(on, 0);
    }
}

TEST_F(TcpcTest, FullNonBlockingSocketSendsEveryByteOnce)
{
    startStream(4);
    int small = 4096;
    ASSERT_EQ(setsockopt(client->socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
    ASSERT_EQ(tcpc_setnonblocking(client.get()), 0);
    const size_t size = 3 << 20;
    Bytes m = message(size);
    std::thread reader([&] { EXPECT_TRUE(readAll(server.get(), size) == m); });
    size_t done = 0;
    int partial = 0;
    // What the socket could not take stays pending: a write of nothing sends it.
    while (done < size || client->out_rec) {
        ssize_t n = tcpc_write(client.get(), m.data() + done, std::min<size_t>(size - done, 100000));
        if (n > 0)
            done += static_cast<size_t>(n);
        if (n < 0 && client->error != TCPC_ERROR_EAGAIN)
            break;
        if (client->out_rec) {
            ++partial;
            pollfd p{client->socket, POLLOUT, 0};
            poll(&p, 1, 1000);
        }
    }
    reader.join();
    EXPECT_EQ(done, size);
    EXPECT_GT(partial, 0);
}

TEST_F(TcpcTest, OlderVersionsCloseLargeMessagesWithABlockSizeRecord)
{
    startStream(3);
    Bytes m = message(100000);
    std::thread writer(
        [&] { EXPECT_EQ(tcpc_pstream_write_rst(client.get(), m.data(), m.size(), 1), 100000); });
    EXPECT_EQ(readAll(server.get(), m.size()), m);
    writer.join();
    EXPECT_EQ(pstream_record_size(client->pstream), 512u);
    unsigned char buf[16];
    EXPECT_EQ(tcpc_pstream_read(server.get(), buf, sizeof buf), -1);   // the closing block-size record
    EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_EAGAIN));
    EXPECT_EQ(pstream_record_size(server->pstream), 512u);
}

TEST_F(TcpcTest, RecordSizeFollowsBlockSizeRecords)
{
    startStream(4);
    Bytes exact(2 * 512, 'e');
    ASSERT_EQ(tcpc_pstream_write_rst(client.get(), exact.data(), exact.size(), 0), 1024);
    EXPECT_EQ(readAll(server.get(), exact.size()), exact);
    EXPECT_EQ(pstream_record_size(server->pstream), 512u);   // no block-size record

    Bytes more(2 * 512 + 1, 'm');
    ASSERT_EQ(tcpc_pstream_write_rst(client.get(), more.data(), more.size(), 0), 1025);
    EXPECT_EQ(readAll(server.get(), more.size()), more);
    EXPECT_EQ(pstream_record_size(server->pstream), 1040u);   // 1025 + 8, rounded to 16

    ASSERT_EQ(tcpc_pstream_send_blocksize(client.get(), 20000), 1);
    EXPECT_EQ(pstream_record_size(client->pstream), 16384u);
}

TEST_F(TcpcTest, RefusedRecordsHandNothingOver)
{
    startStream(4);
    // An endpoint of the same keys that writes raw wire records.
    Bytes key = sessionKey();
    unsigned char payload[] = {PSTREAM_REC_DATA, 0, 4, 'd', 'a', 't', 'a'};
    auto sealed = [&](pstream_t* ps) {
        Bytes wire(600);
        size_t len = wire.size();
        EXPECT_EQ(pstream_seal_record(ps, payload, sizeof payload, wire.data(), &len), 1);
        wire.resize(len);
        return wire;
    };
    // Take over the client's stream: its next records are what the server expects.
    pstream_t* ps = client->pstream;
    Bytes r1 = sealed(ps), r2 = sealed(ps), r3 = sealed(ps);
    Bytes changed = r2;
    changed[200] ^= 0x04;

    unsigned char buf[64];
    memset(buf, 0xEE, sizeof buf);
    struct Case {
        const char* what;
        Bytes wire;
        ssize_t expected;
        int error;
    };
    const Case cases[] = {
        {"in order", r1, 4, TCPC_ERROR_NO_ERROR},
        {"replayed", r1, -1, TCPC_ERROR_PSTREAM},
        {"changed byte", changed, -1, TCPC_ERROR_PSTREAM},
        {"skipped", r3, -1, TCPC_ERROR_PSTREAM},
        {"next in order", r2, 4, TCPC_ERROR_NO_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(tcpc_clear_write(client.get(), c.wire.data(), c.wire.size()), static_cast<ssize_t>(c.wire.size()));
        memset(buf, 0xEE, sizeof buf);
        EXPECT_EQ(tcpc_read(server.get(), buf, sizeof buf), c.expected);
        EXPECT_EQ(server->error, static_cast<uint32_t>(c.error));
        if (c.expected < 0) {
            EXPECT_EQ(buf[0], 0xEE);
        }
    }

    // A truncated record, then the peer goes: nothing is delivered.
    Bytes cut(r3.begin(), r3.begin() + 300);
    ASSERT_EQ(tcpc_clear_write(client.get(), cut.data(), cut.size()), 300);
    client.reset();
    memset(buf, 0xEE, sizeof buf);
    EXPECT_LT(tcpc_read(server.get(), buf, sizeof buf), 1);
    EXPECT_EQ(server->error, static_cast<uint32_t>(TCPC_ERROR_EOF));
    EXPECT_EQ(buf[0], 0xEE);
}

TEST_F(TcpcTest, SmallReadBuffersLoseNothing)
{
    startStream(4);
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz";
    ASSERT_EQ(tcpc_write(client.get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
    std::string got;
    char buf[5];
    while (got.size() < text.size()) {
        ssize_t n = tcpc_read(server.get(), buf, sizeof buf);
        ASSERT_GT(n, 0);
        got.append(buf, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, text);
}

TEST_F(TcpcTest, RecordsThatCameTogetherAreTakenInOneReadAndHandedOutWithoutTheSocket)
{
    startStream(4);
    const std::vector<std::string> lines = {"first", "second", "third"};
    for (const std::string& text : lines)
        ASSERT_GT(tcpc_putline(client.get(), (text + "\r\n").c_str()), 0);
    // All three records wait on the socket before the first read.
    const int wire = static_cast<int>(3 * pstream_wire_length(server->pstream));
    int queued = 0;
    for (int i = 0; i < 500 && queued < wire; ++i) {
        poll(nullptr, 0, 10);
        ASSERT_EQ(ioctl(server->socket, FIONREAD, &queued), 0);
    }
    ASSERT_EQ(queued, wire);
    EXPECT_EQ(line(server.get(), 1), lines[0]);
    ASSERT_EQ(ioctl(server->socket, FIONREAD, &queued), 0);
    EXPECT_EQ(queued, 0) << "one read takes what the socket holds";
    EXPECT_EQ(tcpc_buffered(server.get()), 1);
    // A reader that waits for the socket first is given the records held.
    EXPECT_EQ(line(server.get(), 1), lines[1]);
    EXPECT_EQ(line(server.get(), 1), lines[2]);
    EXPECT_EQ(tcpc_buffered(server.get()), 0);
}

TEST(Tcpc, ArgumentsAndErrorTexts)
{
    Conn c(tcpc_new());
    EXPECT_EQ(c->kind, -1);
    EXPECT_EQ(c->socket, -1);
    EXPECT_EQ(tcpc_init_ipv4(c.get(), 2, "127.0.0.1", 1300, 0, 0), -1);
    EXPECT_STREQ(tcpc_error_tostr(c.get()), "TCPC_ERROR_ERROR");
    c->error = 99;
    EXPECT_STREQ(tcpc_error_tostr(c.get()), "unspecified error");
    EXPECT_EQ(tcpc_read(nullptr, nullptr, 0), -1);
    char buf[4];
    EXPECT_EQ(tcpc_read(c.get(), buf, 0), -1);
    EXPECT_EQ(tcpc_printf(c.get(), nullptr), -1);
    Bytes key = sessionKey();
    c->kind = 0;
    EXPECT_EQ(tcpc_pstream_init(c.get(), key.data(), kNonce, 32, 0, 4), -1);
    c->kind = 1;
    EXPECT_EQ(tcpc_pstream_init(c.get(), key.data(), kNonce, 32, 0, 5), -1);
    EXPECT_STREQ(tcpc_error_tostr(c.get()), "TCPC_ERROR_PSTREAM");
    EXPECT_EQ(tcpc_pstream_client_negociation(c.get()), 0);   // no socket
    tcpc_free(nullptr);
}
