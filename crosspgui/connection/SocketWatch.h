#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <unordered_map>

class QSocketNotifier;

// Many sockets watched through one epoll set, itself watched by one notifier
// of the event loop of the thread that makes it: a turn of that loop costs
// what the ready sockets cost, not the number of sockets watched. Readiness is
// level-triggered, as with a socket notifier of each: a socket stays
// reported while it is ready and watched. Used by that thread only.
class SocketWatch : public QObject
{
public:
    // handler(key, readable, writable) for every watched socket found ready.
    using Handler = std::function<void(void* key, bool readable, bool writable)>;

    explicit SocketWatch(Handler handler);
    ~SocketWatch() override;
    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;

    // False when the epoll set could not be made.
    bool isValid() const { return epollFd >= 0; }
    // Watches fd on behalf of key for reading, writing, both, or (both false)
    // not at all until the next call; false, with errno, when the kernel
    // refuses it.
    bool set(int fd, void* key, bool read, bool write);
    // Forgets fd, if key is still the one watching it (a descriptor closed
    // and reused by another socket keeps the new one's watch).
    void remove(int fd, const void* key);

private:
    struct Entry {
        void* key = nullptr;
        uint32_t events = 0; // 0: out of the epoll set
    };
    void readReady();

    Handler handler;
    int epollFd = -1;
    QSocketNotifier* notifier = nullptr;
    std::unordered_map<int, Entry> entries;
};
