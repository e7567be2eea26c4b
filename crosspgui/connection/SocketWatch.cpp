#include "crosspgui/connection/SocketWatch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <sys/epoll.h>
#include <unistd.h>

namespace {

// Sockets handled per turn of the loop; more ready ones wait for the next.
constexpr int MaxEventsPerTurn = 256;

} // namespace

SocketWatch::SocketWatch(Handler handler)
    : handler(std::move(handler))
    , epollFd(epoll_create1(EPOLL_CLOEXEC))
{
    if (epollFd < 0) {
        qWarning("Cannot watch sockets: epoll_create1: %s", std::strerror(errno));
        return;
    }
    notifier = new QSocketNotifier(epollFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SocketWatch::readReady);
}

SocketWatch::~SocketWatch()
{
    delete notifier;
    if (epollFd >= 0)
        ::close(epollFd);
}

bool SocketWatch::set(int fd, void* key, bool read, bool write)
{
    if (epollFd < 0) {
        errno = EBADF;
        return false;
    }
    const uint32_t events = (read ? uint32_t(EPOLLIN) : 0u) | (write ? uint32_t(EPOLLOUT) : 0u);
    Entry& entry = entries[fd];
    const bool inSet = entry.events != 0;
    if (entry.key == key && entry.events == events)
        return true;
    entry.key = key;
    // A socket watched for nothing leaves the set: the kernel would still
    // report its hang-up or error, over and over. A descriptor already
    // closed has left it with its last reference.
    if (events == 0) {
        if (inSet)
            epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
        entry.events = 0;
        return true;
    }
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    int done = epoll_ctl(epollFd, inSet ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &event);
    // A descriptor closed and opened again for another socket may have left
    // the set meanwhile, or still be in it.
    if (done != 0 && errno == ENOENT)
        done = epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
    else if (done != 0 && errno == EEXIST)
        done = epoll_ctl(epollFd, EPOLL_CTL_MOD, fd, &event);
    if (done != 0) {
        const int error = errno;
        entry.events = 0;
        errno = error;
        return false;
    }
    entry.events = events;
    return true;
}

void SocketWatch::remove(int fd, const void* key)
{
    const auto found = entries.find(fd);
    if (found == entries.end() || found->second.key != key)
        return;
    if (found->second.events != 0)
        epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);   // gone already when the descriptor was closed
    entries.erase(found);
}

void SocketWatch::readReady()
{
    epoll_event events[MaxEventsPerTurn];
    const int count = epoll_wait(epollFd, events, MaxEventsPerTurn, 0);
    if (count < 0) {
        if (errno != EINTR)
            qWarning("Cannot watch sockets: epoll_wait: %s", std::strerror(errno));
        return;
    }
    for (int i = 0; i < count; ++i) {
        const auto found = entries.find(events[i].data.fd);
        if (found == entries.end() || found->second.events == 0)
            continue;
        const Entry entry = found->second;
        // A hang-up or an error is news for whichever direction is watched.
        const bool failed = events[i].events & (EPOLLERR | EPOLLHUP);
        const bool readable = (entry.events & EPOLLIN) && (failed || (events[i].events & EPOLLIN));
        const bool writable = (entry.events & EPOLLOUT) && (failed || (events[i].events & EPOLLOUT));
        if (readable || writable)
            handler(entry.key, readable, writable);
    }
}
