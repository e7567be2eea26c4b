#include "securechannel/netsock.h"

#include "securechannel/fileutil.h"
#include "securechannel/netaddr.h"
#include "securechannel/netio.h"
#include "securechannel/stime.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kReadStep = 4096;

// Closes a socket without losing the errno that explains the failure.
int closeFailed(int socket)
{
    int saved = errno;
    ::close(socket);
    errno = saved;
    return -1;
}

bool setBlocking(int socket, bool blocking)
{
    int flags = fcntl(socket, F_GETFL);
    if (flags < 0)
        return false;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(socket, F_SETFL, flags) == 0;
}

int64_t elapsedMs(const stime_t& start)
{
    stime_t now, d;
    stime_get(&now);
    if (stime_diff(&now, &start, &d) != 0)
        return 0;
    return d.sec * 1000 + d.usec / 1000;
}

// Polls for the events until one comes or ms milliseconds have passed
// (ms < 0: no limit); interrupted polls go on for the time left.
// The events seen, 0 on time-out (errno ETIMEDOUT), -1 on error.
int pollFor(int socket, short events, int64_t ms)
{
    stime_t start;
    stime_get(&start);
    for (;;) {
        int64_t left = ms < 0 ? -1 : std::clamp<int64_t>(ms - elapsedMs(start), 0, INT_MAX);
        pollfd p{socket, events, 0};
        int r = ::poll(&p, 1, int(left));
        if (r > 0 && (p.revents & POLLNVAL)) {
            errno = EBADF;
            return -1;
        }
        if (r > 0)
            return p.revents;
        if (r == 0) {
            errno = ETIMEDOUT;
            return 0;
        }
        if (errno != EINTR)
            return -1;
    }
}

// Reads exactly length bytes; timeoutResult is what a time-out gives.
ssize_t readExactly(int socket, void* buffer, size_t length, int timeout, ssize_t timeoutResult)
{
    if (!buffer)
        return 0;
    stime_t start;
    stime_get(&start);
    auto* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < length) {
        if (timeout > 0) {
            int w = sc::waitReadableSliced(socket, timeout, start);
            if (w == sc::kWaitTimedOut)
                return timeoutResult;
            if (w != sc::kWaitReadable)
                return 0;
        }
        ssize_t n = ::recv(socket, bytes + done, length - done, 0);
        if (n > 0)
            done += size_t(n);
        else if (n == 0 || errno != EINTR)
            return 0;  // the peer closed before all bytes came, or a receive error
    }
    return ssize_t(length);
}

// Sends every byte, going on after interruptions (and, when asked, after
// try-again errors); false on any other error.
bool sendAll(int socket, const void* data, size_t length, bool retryTryAgain)
{
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < length) {
        ssize_t n = ::send(socket, bytes + done, length - done, MSG_NOSIGNAL);
        if (n >= 0)
            done += size_t(n);
        else if (errno != EINTR && !(retryTryAgain && (errno == EAGAIN || errno == EWOULDBLOCK)))
            return false;
    }
    return true;
}

} // namespace

namespace sc {

int waitReadableSliced(int socket, int timeout, const stime_t& start)
{
    // A tenth of the time-out per wait, so that a long time-out is still
    // noticed in good time; milliseconds, so that short ones do not spin.
    int64_t slice = int64_t(timeout) * 100;
    for (;;) {
        if (stime_is_timeout(start, timeout, 0) == 1) {
            errno = ETIMEDOUT;
            return kWaitTimedOut;
        }
        int r = pollFor(socket, POLLIN, slice);
        if (r > 0)
            return kWaitReadable;
        if (r < 0)
            return kWaitError;
    }
}

int readLine(int socket, std::string& line, size_t max, int timeout)
{
    stime_t start;
    stime_get(&start);
    line.clear();
    for (;;) {
        if (line.size() >= max)
            return kLineFull;
        if (timeout > 0) {
            int w = waitReadableSliced(socket, timeout, start);
            if (w == kWaitTimedOut)
                return kLineTimedOut;
            if (w != kWaitReadable)
                return kLineError;
        }
        char c;
        ssize_t n = ::recv(socket, &c, 1, 0);
        if (n == 1) {
            line += c;
            if (c == '\n')
                return int(line.size());
        } else if (n == 0 || errno != EINTR) {
            return kLineError;
        }
    }
}

} // namespace sc

extern "C" {

int net_rtimeout(int socket, int seconds)
{
    int r = pollFor(socket, POLLIN, seconds > 0 ? int64_t(seconds) * 1000 : 0);
    return r > 0 ? 1 : -1;
}

int net_assignaddr(int socket, const char* host, uint16_t port)
{
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(port);
    if (!host || std::strcmp(host, "*") == 0) {
        if (port == 0)
            return 0;
        sin.sin_addr.s_addr = htonl(INADDR_ANY);
    } else {
        sin.sin_addr.s_addr = net_resolve(host);
        if (sin.sin_addr.s_addr == INADDR_NONE)
            return 0;
    }
    return ::bind(socket, reinterpret_cast<sockaddr*>(&sin), sizeof sin) == 0;
}

int net_connectipb(uint32_t address, uint16_t port, int timeout, const char* bind_host, uint16_t bind_port)
{
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    if (bind_host && !net_assignaddr(s, bind_host, bind_port))
        return closeFailed(s);
    if (!setBlocking(s, false))
        return closeFailed(s);

    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(port);
    sin.sin_addr.s_addr = address;
    if (::connect(s, reinterpret_cast<sockaddr*>(&sin), sizeof sin) != 0) {
        if (errno != EINPROGRESS && errno != EINTR)
            return closeFailed(s);
        int r = pollFor(s, POLLIN | POLLOUT, timeout > 0 ? int64_t(timeout) * 1000 : -1);
        if (r <= 0 || !(r & (POLLIN | POLLOUT | POLLERR | POLLHUP)))
            return closeFailed(s);
        // Whatever poll reported, the connection's own outcome decides.
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
            errno = ETIMEDOUT;
            return closeFailed(s);
        }
        if (error != 0) {
            errno = error;
            return closeFailed(s);
        }
    }
    if (!setBlocking(s, true))
        return closeFailed(s);
    return s;
}

int net_connectip(uint32_t address, uint16_t port, int timeout)
{
    return net_connectipb(address, port, timeout, nullptr, 0);
}

int net_connectb(struct sockaddr_in* sin, const char* host, uint16_t port, int timeout, const char* bind_host,
                 uint16_t bind_port)
{
    net_ip4_addr_t addr;
    if (!net_ip4_addr_from_dns_name(&addr, host))
        return -1;
    uint32_t address = net_ip4_addr_to_in_addr_t(&addr);
    if (address == INADDR_NONE)
        return -1;
    if (sin)
        net_ip4_addr_to_sockaddr_in(&addr, port, sin, nullptr);
    return net_connectipb(address, port, timeout, bind_host, bind_port);
}

int net_connect(struct sockaddr_in* sin, const char* host, uint16_t port, int timeout)
{
    return net_connectb(sin, host, port, timeout, nullptr, 0);
}

net_bound_t* net_bind(const char* host, uint16_t port)
{
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(port);
    if (!host || std::strcmp(host, "*") == 0) {
        sin.sin_addr.s_addr = htonl(INADDR_ANY);
    } else {
        sin.sin_addr.s_addr = net_resolve(host);
        if (sin.sin_addr.s_addr == INADDR_NONE)
            return nullptr;
    }
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return nullptr;
    int on = 1;
    socklen_t length = sizeof sin;
    if (::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(s, reinterpret_cast<sockaddr*>(&sin), sizeof sin) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&sin), &length) != 0 || ::listen(s, SOMAXCONN) != 0) {
        closeFailed(s);
        return nullptr;
    }
    auto* bound = static_cast<net_bound_t*>(std::calloc(1, sizeof(net_bound_t)));
    if (!bound) {
        closeFailed(s);
        return nullptr;
    }
    bound->socket = s;
    bound->port = ntohs(sin.sin_port);
    bound->addr = sin;
    return bound;
}

void net_boundfree(net_bound_t* bound)
{
    if (!bound)
        return;
    if (bound->socket >= 0)
        ::close(bound->socket);
    std::free(bound);
}

int net_accept(int socket, struct sockaddr_in* peer, int timeout)
{
    if (timeout > 0 && pollFor(socket, POLLIN, int64_t(timeout) * 1000) <= 0)
        return -1;
    sockaddr_in from{};
    for (;;) {
        socklen_t length = sizeof from;
        int s = ::accept4(socket, reinterpret_cast<sockaddr*>(&from), &length, SOCK_CLOEXEC);
        if (s >= 0) {
            if (peer)
                *peer = from;
            return s;
        }
        if (errno != EINTR)
            return -1;
    }
}

ssize_t base_net_read(int socket, void* buffer, size_t length, int timeout)
{
    return readExactly(socket, buffer, length, timeout, -1);
}

ssize_t net_rbuft(int socket, void* buffer, size_t length, int timeout)
{
    return readExactly(socket, buffer, length, timeout, 0);
}

ssize_t net_rbuf(int socket, char** buffer)
{
    if (!buffer)
        return 0;
    char* data = *buffer;
    size_t room = 0, used = 0;
    for (;;) {
        if (used == room) {
            data = static_cast<char*>(REALLOC(data, room + kReadStep));
            if (!data) {
                *buffer = nullptr;
                return 0;
            }
            room += kReadStep;
        }
        ssize_t n = ::recv(socket, data + used, room - used, 0);
        if (n > 0) {
            used += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EBADF) {
            *buffer = data;
            return 0;
        }
        break;
    }
    if (used == 0) {
        std::free(data);
        *buffer = nullptr;
        return 0;
    }
    char* shrunk = static_cast<char*>(std::realloc(data, used));
    *buffer = shrunk ? shrunk : data;
    return ssize_t(used);
}

ssize_t net_send(int socket, const void* data, size_t length)
{
    if (!data)
        return -1;
    return sendAll(socket, data, length, true) ? ssize_t(length) : -1;
}

ssize_t base_net_write(int socket, const void* data, size_t length)
{
    if (!data || length == 0)
        return 0;
    return sendAll(socket, data, length, false) ? ssize_t(length) : 0;
}

ssize_t net_vafprintf(int socket, const char* format, va_list arguments)
{
    if (!format)
        return -1;
    char* text = nullptr;
    int length = ::vasprintf(&text, format, arguments);
    if (length < 0)
        return -1;
    ssize_t written = base_net_write(socket, text, size_t(length));
    std::free(text);
    return written;
}

ssize_t net_fprintf(int socket, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ssize_t written = net_vafprintf(socket, format, arguments);
    va_end(arguments);
    return written;
}

} // extern "C"
