/*
 * Drives the line client over a local socket pair, with the test acting as the peer. Lines and raw
 * bytes come from one stream, so the tests mix both kinds of read, then let them time out, lose
 * the peer and face a slow sender. Deadlines are points in time made by DeadlineIn just before
 * each read.
 */
#include "firewall/modules/Comm/src/TcpLineClient.h"

#include "firewall/modules/Comm/src/tests/TestSocketPair.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

TEST(TcpLineClient, LinesThenBytesTakenInByTheLineReaderFirst)
{
    TSocketPair c;
    // The client works on a connection that the pair frees, so the pair is declared first and
    // outlives it.
    TTcpLineClient client(c.conn);
    // Line and record go out in one write, so the line reader may already hold the record's bytes
    // when ReadBytes asks for them.
    c.Send("101 code=0 msg=\"x\"\r\nRECORD");
    EXPECT_EQ(client.ReadLn(TTcpLineClient::DeadlineIn(1)), "101 code=0 msg=\"x\"");
    unsigned char bytes[6];
    client.ReadBytes(bytes, sizeof bytes, TTcpLineClient::DeadlineIn(1)); // read ahead by the line reader
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6), "RECORD");
    client.WriteLn("QUIT", 1);
    char back[6] = {};
    EXPECT_EQ(read(c.peer, back, sizeof back), 6);
    EXPECT_EQ(std::string(back, 6), "QUIT\r\n");
}

TEST(TcpLineClient, TimeOutsAndClosedConnections)
{
    TSocketPair c;
    TTcpLineClient client(c.conn);
    // A line read reports its time-out by an empty string and a flag, whereas ReadBytes throws.
    // Callers have to check each in its own way.
    EXPECT_EQ(client.ReadLn(TTcpLineClient::DeadlineIn(1)), "");
    EXPECT_TRUE(client.ReadLnTimedOut());
    unsigned char bytes[4];
    try {
        client.ReadBytes(bytes, sizeof bytes, TTcpLineClient::DeadlineIn(1));
        ADD_FAILURE() << "no time-out";
    } catch (const ETcpFailure& e) {
        EXPECT_EQ(e.Kind(), TTcpFailureKind::ReadTimeout);
    }
    close(c.peer);
    // The pair's destructor closes any peer that is not negative; -1 keeps it from closing this
    // descriptor number a second time.
    c.peer = -1;
    try {
        client.ReadLn(TTcpLineClient::DeadlineIn(1));
        ADD_FAILURE() << "no failure";
    } catch (const ETcpFailure& e) {
        EXPECT_EQ(e.Kind(), TTcpFailureKind::ClosedGracefully);
        EXPECT_TRUE(client.ClosedGracefully());
    }
}

TEST(TcpLineClient, ADeadlineHoldsHoweverSlowlyTheBytesCome)
{
    // Bytes that keep coming, one every 50 ms, never make a line or the
    // bytes asked for: the read ends at its deadline, not a time-out after
    // the last byte.
    const std::function<void(TTcpLineClient&, uint64_t)> reads[] = {
        [](TTcpLineClient& client, uint64_t deadline) {
            EXPECT_EQ(client.ReadLn(deadline), "");
            EXPECT_TRUE(client.ReadLnTimedOut());
        },
        [](TTcpLineClient& client, uint64_t deadline) {
            // At one byte per 50 ms, 1000 bytes would take about 50 seconds, so the one-second
            // deadline comes first, after some 20 bytes.
            unsigned char bytes[1000];
            try {
                client.ReadBytes(bytes, sizeof bytes, deadline);
                ADD_FAILURE() << "no time-out";
            } catch (const ETcpFailure& e) {
                EXPECT_EQ(e.Kind(), TTcpFailureKind::ReadTimeout);
            }
        },
    };
    // Inside this loop the name read means the case's function and hides the system call.
    for (const auto& read : reads) {
        TSocketPair c;
        TTcpLineClient client(c.conn);
        std::atomic<bool> stop { false };
        std::thread drip([&] {
            while (!stop) {
                if (write(c.peer, "x", 1) != 1)
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        const auto start = std::chrono::steady_clock::now();
        read(client, TTcpLineClient::DeadlineIn(1));
        const auto took = std::chrono::steady_clock::now() - start;
        stop = true;
        // The thread uses the pair and the flag by reference, so it must end before they go out of
        // scope. A std::thread destroyed while still joinable would also terminate the program.
        drip.join();
        EXPECT_GE(took, std::chrono::milliseconds(950)); // the deadline counts whole milliseconds
        // The bound leaves a second for scheduling delays, yet a time-out restarted by each byte
        // would overrun it.
        EXPECT_LT(took, std::chrono::milliseconds(2000));
    }
}
