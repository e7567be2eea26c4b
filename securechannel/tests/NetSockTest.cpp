#include "securechannel/netsock.h"

#include "NetTestUtil.h"
#include "tests/support/RefusedPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace nettest;

TEST(NetSock, BindReportsThePortTheSystemChose)
{
    net_bound_t* bound = net_bind(nullptr, 0);
    ASSERT_NE(bound, nullptr);
    sockaddr_in sin{};
    socklen_t length = sizeof sin;
    ASSERT_EQ(getsockname(bound->socket, reinterpret_cast<sockaddr*>(&sin), &length), 0);
    EXPECT_NE(bound->port, 0);
    EXPECT_EQ(bound->port, ntohs(sin.sin_port));
    EXPECT_EQ(ntohs(bound->addr.sin_port), bound->port);

    EXPECT_EQ(net_bind("127.0.0.1", bound->port), nullptr) << "the port is taken";
    net_boundfree(bound);
}

TEST(NetSock, AcceptTimesOutWithoutClient)
{
    net_bound_t* bound = net_bind("127.0.0.1", 0);
    ASSERT_NE(bound, nullptr);
    Stopwatch watch;
    EXPECT_EQ(net_accept(bound->socket, nullptr, 1), -1);
    EXPECT_GE(watch.seconds(), 0.9);
    EXPECT_LT(watch.seconds(), 3.0);
    net_boundfree(bound);
}

TEST(NetSock, ConnectsAndAcceptsOnLoopback)
{
    net_bound_t* bound = net_bind("127.0.0.1", 0);
    ASSERT_NE(bound, nullptr);

    sockaddr_in target{};
    int client = net_connect(&target, "localhost", bound->port, 2);
    ASSERT_GE(client, 0);
    EXPECT_EQ(target.sin_family, AF_INET);
    EXPECT_EQ(target.sin_addr.s_addr, loopback());
    EXPECT_EQ(ntohs(target.sin_port), bound->port);

    sockaddr_in peer{};
    int server = net_accept(bound->socket, &peer, 1);
    ASSERT_GE(server, 0);
    EXPECT_EQ(peer.sin_addr.s_addr, loopback());
    EXPECT_EQ(net_send(client, "x", 1), 1);
    char c = 0;
    EXPECT_EQ(base_net_read(server, &c, 1, 1), 1);
    EXPECT_EQ(c, 'x');
    close(client);
    close(server);

    // From a given local address; the connected socket is back in blocking mode.
    client = net_connectipb(loopback(), bound->port, 2, "127.0.0.1", 0);
    ASSERT_GE(client, 0);
    EXPECT_EQ(fcntl(client, F_GETFL) & O_NONBLOCK, 0);
    close(client);
    net_boundfree(bound);
}

TEST(NetSock, LocalAddressRules)
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(net_assignaddr(s, nullptr, 0), 0) << "any address and any port";
    EXPECT_EQ(net_assignaddr(s, "*", 0), 0);
    EXPECT_EQ(net_assignaddr(s, "127.0.0.1", 0), 1);
    close(s);
    testsupport::RefusedPort refused;
    EXPECT_EQ(net_connectipb(loopback(), refused.Port(), 2, "*", 0), -1);
}

TEST(NetSock, ConnectToClosedPortFailsAndLeavesNoSocket)
{
    testsupport::RefusedPort refused;
    uint16_t port = refused.Port();
    int before = openDescriptors();
    errno = 0;
    EXPECT_EQ(net_connectip(loopback(), port, 2), -1);
    EXPECT_EQ(errno, ECONNREFUSED);
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(net_connect(nullptr, nullptr, port, 2), -1);
}

TEST(NetSock, ConnectTimesOutWhenThePeerNeverAnswers)
{
    // A listener with a full queue that never accepts drops further attempts.
    Listener full(0);
    int first = net_connectip(loopback(), full.port(), 2);
    ASSERT_GE(first, 0);
    int before = openDescriptors();
    Stopwatch watch;
    errno = 0;
    EXPECT_EQ(net_connectip(loopback(), full.port(), 1), -1);
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_GE(watch.seconds(), 0.9);
    EXPECT_LT(watch.seconds(), 3.0);
    EXPECT_EQ(openDescriptors(), before);
    close(first);
}

TEST(NetSock, ReadsExactlyWhatWasAskedAcrossPieces)
{
    Peer peer([](int s) {
        sendText(s, "0123");
        pause(50);
        sendText(s, "456789");
        awaitClose(s);
    });
    int s = net_connectip(loopback(), peer.port(), 2);
    ASSERT_GE(s, 0);
    char buffer[10];
    EXPECT_EQ(base_net_read(s, buffer, sizeof buffer, 2), 10);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(base_net_read(s, nullptr, 1, 2), 0);
    close(s);
}

TEST(NetSock, TimedReadsEndWhenThePeerStaysSilent)
{
    // The connection is queued by the kernel but never accepted: nothing comes.
    Listener silent;
    int s = net_connectip(loopback(), silent.port(), 2);
    ASSERT_GE(s, 0);
    char buffer[4];

    Stopwatch watch;
    errno = 0;
    EXPECT_EQ(base_net_read(s, buffer, sizeof buffer, 1), -1);
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_GE(watch.seconds(), 0.9);
    EXPECT_LT(watch.seconds(), 3.0);

    EXPECT_EQ(net_rbuft(s, buffer, sizeof buffer, 1), 0) << "net_rbuft reports a time-out as 0";

    errno = 0;
    EXPECT_EQ(net_rtimeout(s, 0), -1) << "0 seconds only polls";
    EXPECT_EQ(errno, ETIMEDOUT);
    close(s);
}

TEST(NetSock, ReadsEndWhenThePeerClosesEarly)
{
    for (int timeout : {0, 5}) {
        SCOPED_TRACE(timeout);
        Peer peer([](int s) { sendText(s, "abc"); });
        int s = net_connectip(loopback(), peer.port(), 2);
        ASSERT_GE(s, 0);
        char buffer[10];
        Stopwatch watch;
        EXPECT_EQ(base_net_read(s, buffer, sizeof buffer, timeout), 0);
        EXPECT_LT(watch.seconds(), 2.0) << "no wait for the time-out";
        close(s);
    }
}

TEST(NetSock, ReadsEverythingUntilThePeerCloses)
{
    std::string payload(10000, '\0');
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = char('a' + i % 26);
    Peer peer([&](int s) {
        sendText(s, payload.substr(0, 5000));
        pause(20);
        sendText(s, payload.substr(5000));
    });
    int s = net_connectip(loopback(), peer.port(), 2);
    ASSERT_GE(s, 0);
    char* buffer = static_cast<char*>(std::malloc(10));  // an earlier block is grown
    ssize_t n = net_rbuf(s, &buffer);
    ASSERT_EQ(n, 10000);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(buffer, size_t(n)), payload);
    std::free(buffer);
    close(s);

    Peer quiet([](int) {});
    s = net_connectip(loopback(), quiet.port(), 2);
    ASSERT_GE(s, 0);
    buffer = nullptr;
    EXPECT_EQ(net_rbuf(s, &buffer), 0);
    EXPECT_EQ(buffer, nullptr);
    close(s);
}

TEST(NetSock, WritesWholeBuffersAndFormattedText)
{
    std::string received;
    std::string big(200000, 'z');
    {
        Peer peer([&](int s) {
            char chunk[4096];
            ssize_t n;
            while ((n = recv(s, chunk, sizeof chunk, 0)) > 0)
                received.append(chunk, size_t(n));
        });
        int s = net_connectip(loopback(), peer.port(), 2);
        ASSERT_GE(s, 0);
        EXPECT_EQ(net_send(s, big.data(), big.size()), ssize_t(big.size()));
        EXPECT_EQ(base_net_write(s, "ab", 2), 2);
        EXPECT_EQ(net_fprintf(s, "%s=%d%c|", "n", 42, 0), 6) << "a NUL from %c is sent too";
        EXPECT_EQ(net_send(s, nullptr, 1), -1);
        EXPECT_EQ(base_net_write(s, "ab", 0), 0);
        close(s);
    }
    EXPECT_EQ(received, big + "ab" + std::string("n=42\0|", 6));
}

TEST(NetSock, WritingToAClosedPeerFailsWithoutSignal)
{
    Peer peer([](int) {});
    int s = net_connectip(loopback(), peer.port(), 2);
    ASSERT_GE(s, 0);
    pause(50);
    std::string block(65536, 'q');
    ssize_t r = 0;
    for (int i = 0; i < 100 && r >= 0; ++i)
        r = net_send(s, block.data(), block.size());
    EXPECT_EQ(r, -1);
    EXPECT_EQ(base_net_write(s, block.data(), block.size()), 0);
    close(s);
}
