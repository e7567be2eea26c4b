#pragma once

// The protocol managers' view of the caller's TCP line client (tcpc_t): line
// and exact-length reads that end by a deadline, line and byte writes with a
// time-out, and the kinds
// of transport failure, raised as ETcpFailure, that an exchange maps to a
// connection state. The connecting side (the session layer) raises the two
// connect kinds; the exchanges of a session raise the others.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

struct tcpc;

enum class TTcpFailureKind {
    ConnectTimeout, // the connection did not come up in time
    ConnectRefused, // the peer refused the connection
    SocketError, // the socket failed
    NotConnected, // there is no open connection
    ClosedGracefully, // the peer closed the connection
    ReadTimeout, // an exact-length read did not complete in time
};

class ETcpFailure : public std::runtime_error {
public:
    ETcpFailure(TTcpFailureKind kind, const std::string& message)
        : std::runtime_error(message)
        , kind_(kind)
    {
    }
    TTcpFailureKind Kind() const { return kind_; }

private:
    TTcpFailureKind kind_;
};

class TTcpLineClient {
public:
    explicit TTcpLineClient(tcpc* client)
        : client_(client)
    {
    }
    tcpc* Client() const { return client_; }

    // The peer's address and port as the connection knows them.
    std::string Host() const;
    int32_t Port() const;

    // A read's deadline on the monotonic clock (platform::monotonicMs): the
    // given seconds from now; NoDeadline for seconds of 0 or less.
    static constexpr uint64_t NoDeadline = UINT64_MAX;
    static uint64_t DeadlineIn(int seconds);

    // One line without its CR LF. A line that is not complete by the deadline
    // (however its bytes trickle in) gives an empty text and sets
    // ReadLnTimedOut; a closed connection raises.
    std::string ReadLn(uint64_t deadline);
    // Exactly count bytes by the deadline.
    void ReadBytes(unsigned char* buffer, size_t count, uint64_t deadline);
    // The text and CR LF.
    void WriteLn(const std::string& text, int seconds);
    void WriteBytes(const void* bytes, size_t count, int seconds);

    bool ReadLnTimedOut() const { return readLnTimedOut_; }
    bool ClosedGracefully() const { return closedGracefully_; }

private:
    [[noreturn]] void Fail(const char* operation);
    // Waits until the socket can be read or the deadline has passed; false then.
    bool WaitReadable(uint64_t deadline) const;
    bool HasBufferedLine() const;

    tcpc* client_;
    bool readLnTimedOut_ = false;
    bool closedGracefully_ = false;
};
