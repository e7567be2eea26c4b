#include "firewall/modules/Comm/src/TcpLineClient.h"

#include "securechannel/tcpc.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <memory>

std::string TTcpLineClient::Host() const
{
    char text[INET_ADDRSTRLEN] = "";
    in_addr address { client_->peer_addr };
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

int32_t TTcpLineClient::Port() const
{
    return ntohs(client_->peer_port);
}

void TTcpLineClient::Fail(const char* operation)
{
    const std::string message = std::string(operation) + ": " + tcpc_error_tostr(client_);
    switch (client_->error) {
    case TCPC_ERROR_EOF:
        closedGracefully_ = true;
        throw ETcpFailure(TTcpFailureKind::ClosedGracefully, message);
    case TCPC_ERROR_TIMEOUT:
        throw ETcpFailure(TTcpFailureKind::ReadTimeout, message);
    case TCPC_ERROR_NOLINE:
    case TCPC_ERROR_MEMORY:
        throw std::runtime_error(message); // not a failure of the transport itself
    default:
        throw ETcpFailure(TTcpFailureKind::SocketError, message);
    }
}

std::string TTcpLineClient::ReadLn(int seconds)
{
    readLnTimedOut_ = false;
    if (client_->socket < 0)
        throw ETcpFailure(TTcpFailureKind::NotConnected, "read: not connected");
    std::unique_ptr<char, decltype(&std::free)> line(tcpc_getline_tm(client_, seconds), &std::free);
    if (line)
        return line.get();
    if (client_->error == TCPC_ERROR_TIMEOUT) {
        readLnTimedOut_ = true;
        return {};
    }
    Fail("read line");
}

void TTcpLineClient::ReadBytes(unsigned char* buffer, size_t count, int seconds)
{
    if (client_->socket < 0)
        throw ETcpFailure(TTcpFailureKind::NotConnected, "read: not connected");
    size_t done = 0;
    // Bytes the line reader has taken in already come first.
    if (client_->line_buf && client_->line_count > 0) {
        done = std::min<size_t>(count, client_->line_count);
        std::memcpy(buffer, client_->line_buf, done);
        std::memmove(client_->line_buf, client_->line_buf + done, client_->line_count - done);
        client_->line_count -= static_cast<uint32_t>(done);
    }
    while (done < count) {
        const ssize_t n = tcpc_read_tm(client_, buffer + done, count - done, seconds);
        if (n == 0) {
            client_->error = TCPC_ERROR_EOF;
            Fail("read");
        }
        if (n < 0)
            Fail("read");
        done += static_cast<size_t>(n);
    }
}

void TTcpLineClient::WriteLn(const std::string& text, int seconds)
{
    const std::string line = text + "\r\n";
    WriteBytes(line.data(), line.size(), seconds);
}

void TTcpLineClient::WriteBytes(const void* bytes, size_t count, int seconds)
{
    if (client_->socket < 0)
        throw ETcpFailure(TTcpFailureKind::NotConnected, "write: not connected");
    const auto* data = static_cast<const unsigned char*>(bytes);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = tcpc_write_tm(client_, data + done, count - done, seconds);
        if (n <= 0) {
            if (client_->error == TCPC_ERROR_TIMEOUT)
                client_->error = TCPC_ERROR_SOCKET; // a write that cannot go out is a broken socket
            Fail("write");
        }
        done += static_cast<size_t>(n);
    }
}
