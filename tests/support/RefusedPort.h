#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>

namespace testsupport {

// A loopback port that refuses every connection for as long as the object
// lives. Its socket is bound and never listens: a port found free and closed
// again may go to the next listener that a test running alongside opens,
// this one goes to none.
class RefusedPort {
public:
    RefusedPort()
    {
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            if (socket_ >= 0)
                ::close(socket_);
            throw std::runtime_error("no loopback port could be bound");
        }
        port_ = ntohs(address.sin_port);
    }
    ~RefusedPort() { ::close(socket_); }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    uint16_t Port() const { return port_; }

private:
    int socket_ = -1;
    uint16_t port_ = 0;
};

} // namespace testsupport
