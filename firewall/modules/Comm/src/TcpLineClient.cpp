/*
 * Reads lines and exact byte counts from a borrowed tcpc connection and writes to it, turning its
 * error codes into exceptions. Reads loop between WaitReadable, which sleeps in poll until the
 * deadline, and a read that takes whatever has come; the deadline is one fixed moment, so slow
 * bytes never extend it. Line and byte reads share the client's line buffer, so ReadBytes must
 * drain it before touching the socket. Failures are routed through the client's error field: a
 * method sets it where the client did not, then Fail picks the exception. A late line is the
 * exception to this, as ReadLn returns normally and sets a flag.
 */
#include "firewall/modules/Comm/src/TcpLineClient.h"

#include "securechannel/tcpc.h"

#include "platform/MonotonicClock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>

// The address is handed to inet_ntop as it stands, which expects network byte order, so peer_addr
// must not be swapped first.
std::string TTcpLineClient::Host() const
{
    char text[INET_ADDRSTRLEN] = "";
    in_addr address { client_->peer_addr };
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

int32_t TTcpLineClient::Port() const
{
    // The port is kept in network byte order: 443 is stored as the bytes 01 BB, which a
    // little-endian machine would read as 47873 without the swap.
    return ntohs(client_->peer_port);
}

// Every path throws, so callers put no return after it. It judges only by client_->error, which
// therefore has to be right before the call.
void TTcpLineClient::Fail(const char* operation)
{
    const std::string message = std::string(operation) + ": " + tcpc_error_tostr(client_);
    switch (client_->error) {
    case TCPC_ERROR_EOF:
        // Set before the throw so that the state outlives the exception; nothing in this class
        // clears it again.
        closedGracefully_ = true;
        throw ETcpFailure(TTcpFailureKind::ClosedGracefully, message);
    case TCPC_ERROR_TIMEOUT:
        throw ETcpFailure(TTcpFailureKind::ReadTimeout, message);
    // These leave as a plain runtime_error, so a handler for ETcpFailure alone does not catch
    // them.
    case TCPC_ERROR_NOLINE:
    case TCPC_ERROR_MEMORY:
        throw std::runtime_error(message); // not a failure of the transport itself
    default:
        throw ETcpFailure(TTcpFailureKind::SocketError, message);
    }
}

uint64_t TTcpLineClient::DeadlineIn(int seconds)
{
    // The cast comes before the multiplication, so a large number of seconds cannot overflow int.
    // With the clock at 12000 ms, 5 seconds give 17000, while 0 or -1 gives NoDeadline.
    return seconds > 0 ? platform::monotonicMs() + static_cast<uint64_t>(seconds) * 1000 : NoDeadline;
}

// The search is bounded by line_count, not by a closing zero, and a part of a line without its LF
// does not count. A buffer not yet allocated gives false.
bool TTcpLineClient::HasBufferedLine() const
{
    return client_->line_buf && std::memchr(client_->line_buf, '\n', client_->line_count) != nullptr;
}

// True means that a read is worth trying, not that data is there: an end of stream or a socket
// error also wakes poll. Callers must therefore cope with a read that yields nothing and come back
// with the same deadline.
bool TTcpLineClient::WaitReadable(uint64_t deadline) const
{
    // Bytes the client has already taken from the socket no longer make it readable, so poll could
    // sleep although data is at hand.
    if (tcpc_buffered(client_))
        return true;
    for (;;) {
        // A negative time-out lets poll wait without limit, which is what NoDeadline asks for.
        int wait = -1;
        if (deadline != NoDeadline) {
            const uint64_t now = platform::monotonicMs();
            // Tested before the subtraction below, which is unsigned and would wrap to a huge wait
            // once the deadline has passed.
            if (now >= deadline)
                return false;
            // The cap keeps the value within int. A deadline 150 seconds away is waited for in
            // slices of 60, 60 and 30 seconds, each computed from a fresh clock reading.
            wait = static_cast<int>(std::min<uint64_t>(deadline - now, 60000));
        }
        pollfd watched { client_->socket, POLLIN, 0 };
        const int ready = poll(&watched, 1, wait);
        if (ready > 0)
            return true;
        // An interrupted poll and a slice that ran out both go round again, and the deadline test
        // at the top decides whether to go on.
        if (ready < 0 && errno != EINTR)
            return true; // the read that follows reports the socket's failure
    }
}

// An empty line from the peer and a missed deadline both return an empty text; only ReadLnTimedOut
// tells them apart, and it speaks of the latest call alone.
std::string TTcpLineClient::ReadLn(uint64_t deadline)
{
    readLnTimedOut_ = false;
    if (client_->socket < 0)
        throw ETcpFailure(TTcpFailureKind::NotConnected, "read: not connected");
    // Each read takes what has come; the line's deadline holds however
    // slowly its bytes arrive.
    for (;;) {
        // A complete line in the buffer is delivered even when the deadline has passed. An
        // incomplete one still has to wait for more bytes.
        if (!HasBufferedLine() && !WaitReadable(deadline)) {
            readLnTimedOut_ = true;
            return {};
        }
        // The returned line is the caller's to free; the holder does so on every way out,
        // including a throw from the copy into std::string.
        std::unique_ptr<char, decltype(&std::free)> line(tcpc_getline_ex(client_, 0), &std::free);
        if (line)
            return line.get();
        // EAGAIN only says that the line is not complete yet, so the loop waits again for the rest
        // under the unchanged deadline.
        if (client_->error != TCPC_ERROR_EAGAIN)
            Fail("read line");
    }
}

// Bytes are consumed as they arrive, so after an exception the buffer may be partly filled and
// those bytes cannot be read again.
void TTcpLineClient::ReadBytes(unsigned char* buffer, size_t count, uint64_t deadline)
{
    if (client_->socket < 0)
        throw ETcpFailure(TTcpFailureKind::NotConnected, "read: not connected");
    size_t done = 0;
    // Bytes the line reader has taken in already come first.
    if (client_->line_buf && client_->line_count > 0) {
        // With 10 bytes wanted and 4 buffered, 4 are copied and 6 come from the connection. With 4
        // wanted and 10 buffered, the connection is not read and 6 bytes stay for the next read.
        done = std::min<size_t>(count, client_->line_count);
        std::memcpy(buffer, client_->line_buf, done);
        // The remainder moves to the front because readers start at line_buf. Source and target
        // can overlap, hence memmove, and the old line_count is still needed here, so it is
        // reduced afterwards.
        std::memmove(client_->line_buf, client_->line_buf + done, client_->line_count - done);
        client_->line_count -= static_cast<uint32_t>(done);
    }
    while (done < count) {
        if (!WaitReadable(deadline)) {
            // The wait ran out in poll, outside the client, so its error field knows nothing of
            // it; setting it makes Fail raise ReadTimeout.
            client_->error = TCPC_ERROR_TIMEOUT;
            Fail("read");
        }
        const ssize_t n = tcpc_read(client_, buffer + done, count - done);
        // At least one byte is still wanted here, so 0 means that the peer has ended the stream.
        // It is recorded as EOF to be raised as ClosedGracefully.
        if (n == 0) {
            client_->error = TCPC_ERROR_EOF;
            Fail("read");
        }
        // The socket woke but gave no bytes to hand over yet; the wait resumes with the same
        // deadline.
        if (n < 0 && client_->error == TCPC_ERROR_EAGAIN)
            continue;
        if (n < 0)
            Fail("read");
        done += static_cast<size_t>(n);
    }
}

void TTcpLineClient::WriteLn(const std::string& text, int seconds)
{
    // Text and line end are joined first so that they go to WriteBytes as one block. Line breaks
    // inside the text are not touched and would reach the peer as further lines.
    const std::string line = text + "\r\n";
    WriteBytes(line.data(), line.size(), seconds);
}

// The seconds are passed anew to each partial write, unlike a read's deadline, which covers the
// whole request. A count of 0 writes nothing but still requires an open connection.
void TTcpLineClient::WriteBytes(const void* bytes, size_t count, int seconds)
{
    if (client_->socket < 0)
        throw ETcpFailure(TTcpFailureKind::NotConnected, "write: not connected");
    const auto* data = static_cast<const unsigned char*>(bytes);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = tcpc_write_tm(client_, data + done, count - done, seconds);
        // A result of 0 counts as a failure too, since repeating a write that makes no progress
        // could loop without end.
        if (n <= 0) {
            // Left as a time-out, the error would make Fail raise ReadTimeout, a kind meant for
            // reads.
            if (client_->error == TCPC_ERROR_TIMEOUT)
                client_->error = TCPC_ERROR_SOCKET; // a write that cannot go out is a broken socket
            Fail("write");
        }
        // A write may take only part of the data: if 1000 of 4096 bytes went out, the next round
        // starts at offset 1000 with 3096 left.
        done += static_cast<size_t>(n);
    }
}
