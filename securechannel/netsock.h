#pragma once

// Blocking IPv4 TCP helpers: connecting and accepting with a time-out,
// waiting for readability, reading and writing whole buffers. Sockets are
// plain descriptors, -1 meaning none. Time-outs are whole seconds; 0 or less
// means no time-out where a function allows it. A time-out leaves errno
// ETIMEDOUT; other failures leave the system's code.

#include <netinet/in.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

// A listening socket made by net_bind.
typedef struct net_bound {
    int socket;
    uint16_t port;  // as bound by the system (host order): port 0 yields the one it chose
    struct sockaddr_in addr;
} net_bound_t;

// ---- connecting and listening ----
// address in network order, ports in host order; returns a blocking socket or -1.
int net_connectipb(uint32_t address, uint16_t port, int timeout, const char* bind_host, uint16_t bind_port);
int net_connectip(uint32_t address, uint16_t port, int timeout);
// host is a dotted address or a name; the optional sin receives the peer address.
int net_connectb(struct sockaddr_in* sin, const char* host, uint16_t port, int timeout, const char* bind_host,
                 uint16_t bind_port);
int net_connect(struct sockaddr_in* sin, const char* host, uint16_t port, int timeout);
// host null or "*" means any address (then port 0 is refused).
int net_assignaddr(int socket, const char* host, uint16_t port);
net_bound_t* net_bind(const char* host, uint16_t port);
void net_boundfree(net_bound_t* bound);
// timeout 0 waits without limit; the optional peer receives the client's address.
int net_accept(int socket, struct sockaddr_in* peer, int timeout);

// ---- waiting, reading, writing ----
// 1 readable, -1 on time-out or error; 0 seconds polls.
int net_rtimeout(int socket, int seconds);
// Exactly length bytes: length; -1 time-out; 0 error or the peer closed first.
ssize_t base_net_read(int socket, void* buffer, size_t length, int timeout);
// As base_net_read, but a time-out also gives 0.
ssize_t net_rbuft(int socket, void* buffer, size_t length, int timeout);
// Everything until the peer closes, into a heap buffer (an earlier one is grown).
ssize_t net_rbuf(int socket, char** buffer);
// All bytes: length, -1 on error.
ssize_t net_send(int socket, const void* data, size_t length);
// All bytes: the number sent, 0 on error or nothing to send.
ssize_t base_net_write(int socket, const void* data, size_t length);
// The formatted text, written whole: bytes written, -1 for a bad format.
ssize_t net_vafprintf(int socket, const char* format, va_list arguments);
ssize_t net_fprintf(int socket, const char* format, ...) __attribute__((format(printf, 2, 3)));

#ifdef __cplusplus
}
#endif
