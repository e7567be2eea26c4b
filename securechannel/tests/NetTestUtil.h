#pragma once

// Loopback peers for the socket and client tests: real sockets on 127.0.0.1
// with ports chosen by the system.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <dirent.h>
#include <functional>
#include <string>
#include <thread>

namespace nettest {

inline uint32_t loopback() { return htonl(INADDR_LOOPBACK); }

// A listening socket on 127.0.0.1 that the test itself accepts on (or never does).
class Listener {
public:
    explicit Listener(int backlog = 16)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sin{};
        sin.sin_family = AF_INET;
        sin.sin_addr.s_addr = loopback();
        socklen_t length = sizeof sin;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&sin), sizeof sin) != 0 || ::listen(fd_, backlog) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sin), &length) != 0)
            closeFd();
        port_ = ntohs(sin.sin_port);
    }
    ~Listener() { closeFd(); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int fd() const { return fd_; }
    uint16_t port() const { return port_; }
    // The next client within ms milliseconds, -1 when none came.
    int acceptOne(int ms = 5000) const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, ms) == 1 ? ::accept(fd_, nullptr, nullptr) : -1;
    }
    void closeFd()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
// Serves one client in a thread: handler runs on the accepted socket, which
// is closed after it returns. The destructor waits for the thread.
class Peer {
public:
    explicit Peer(std::function<void(int)> handler)
        : thread_([this, handler] {
              int s = listener_.acceptOne();
              if (s < 0)
                  return;
              handler(s);
              ::close(s);
          })
    {
    }
    ~Peer() { thread_.join(); }
    uint16_t port() const { return listener_.port(); }

private:
    Listener listener_;
    std::thread thread_;
};

inline void sendText(int s, const std::string& text) { ::send(s, text.data(), text.size(), MSG_NOSIGNAL); }

// One line up to its line feed (which is kept), "" when the client closed.
inline std::string recvLine(int s)
{
    std::string line;
    char c;
    while (::recv(s, &c, 1, 0) == 1) {
        line += c;
        if (c == '\n')
            break;
    }
    return line;
}

inline std::string recvExactly(int s, size_t n)
{
    std::string bytes(n, '\0');
    size_t done = 0;
    while (done < n) {
        ssize_t r = ::recv(s, bytes.data() + done, n - done, 0);
        if (r <= 0)
            break;
        done += size_t(r);
    }
    bytes.resize(done);
    return bytes;
}

// Waits until the client closes its side.
inline void awaitClose(int s)
{
    char c;
    while (::recv(s, &c, 1, 0) > 0) {
    }
}

inline void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

inline int openDescriptors()
{
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

// Seconds since the object was made.
class Stopwatch {
public:
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace nettest
