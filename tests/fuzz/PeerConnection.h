#pragma once

// A connection whose peer has sent the fuzz input and closed its side: a line
// client of the secure channel library on one end of a socket pair, for the
// targets that read what an appliance sends.

#include "tests/fuzz/FuzzTarget.h"

#include "securechannel/tcpc.h"

#include <string>

#include <sys/socket.h>
#include <unistd.h>

class TFuzzPeerConnection {
public:
    // The most bytes sent: what the socket pair holds without a reader.
    static constexpr size_t MaxBytes = 65536;

    explicit TFuzzPeerConnection(const std::string& bytes)
    {
        int fds[2];
        FUZZ_CHECK(socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0, "no socket pair");
        client_ = tcpc_new();
        client_->socket = fds[0];
        peer_ = fds[1];
        FUZZ_CHECK(write(peer_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "short write");
        shutdown(peer_, SHUT_WR);
    }
    ~TFuzzPeerConnection()
    {
        tcpc_free(client_);
        close(peer_);
    }
    TFuzzPeerConnection(const TFuzzPeerConnection&) = delete;
    TFuzzPeerConnection& operator=(const TFuzzPeerConnection&) = delete;

    tcpc_t* Client() const { return client_; }
    // The peer's end, to read what the client sent.
    int Peer() const { return peer_; }

private:
    tcpc_t* client_;
    int peer_;
};
