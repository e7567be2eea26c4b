#pragma once

// A TCP line client on one end of a socket pair whose other end the test
// reads and writes.

#include "securechannel/tcpc.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <unistd.h>

struct TSocketPair {
    TSocketPair()
    {
        int fds[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        conn = tcpc_new();
        conn->socket = fds[0];
        peer = fds[1];
    }
    ~TSocketPair()
    {
        tcpc_free(conn);
        if (peer >= 0)
            close(peer);
    }
    TSocketPair(const TSocketPair&) = delete;
    TSocketPair& operator=(const TSocketPair&) = delete;

    void Send(const std::string& bytes) { ASSERT_EQ(write(peer, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    // Bytes waiting at the test's end, without waiting.
    size_t Pending() const
    {
        char buffer[64];
        const ssize_t n = recv(peer, buffer, sizeof buffer, MSG_DONTWAIT);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }

    tcpc_t* conn;
    int peer;
};
