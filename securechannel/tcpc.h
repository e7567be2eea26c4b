#pragma once

// The TCP line client: one tcpc_t per connection with a peer of the
// administration protocol. It connects or listens, reads and writes bytes with
// optional time-outs, cuts incoming bytes into lines and writes lines; once
// the protected stream is on, every read and write passes through it.
// Operations return -1 (or null) on failure and leave the cause in the
// connection's error field (tcpc_error_tostr).

#include "securechannel/pstream.h"

#include <netinet/in.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TCPC_ERROR_NO_ERROR = 0,
    TCPC_ERROR_ERROR = 1,
    TCPC_ERROR_SOCKET = 2,
    TCPC_ERROR_SSL = 3,
    TCPC_ERROR_BIND = 4,
    TCPC_ERROR_CONNECT = 5,
    TCPC_ERROR_LISTEN = 6,
    TCPC_ERROR_NOLINE = 7,
    TCPC_ERROR_EAGAIN = 8,
    TCPC_ERROR_MEMORY = 9,
    TCPC_ERROR_PSTREAM = 10,
    TCPC_ERROR_EOF = 11,
    TCPC_ERROR_TIMEOUT = 12,
    TCPC_ERROR_BAD_UTF8 = 13,
    TCPC_ERROR_NEGOTIATE = 14,
};

// Connection kinds and states.
enum { TCPC_KIND_PLAIN = 0, TCPC_KIND_PSTREAM = 1 };
enum { TCPC_STATE_NEW = 0, TCPC_STATE_ACCEPTED = 2, TCPC_STATE_PSTREAM = 6 };

typedef struct tcpc {
    int32_t kind;
    uint32_t state;
    uint32_t error;
    int32_t server;
    int32_t socket;
    uint32_t peer_addr;   // network order
    uint16_t peer_port;   // network order
    pstream_t* pstream;
    unsigned char* line_buf;
    uint32_t line_count;
    unsigned char* out_buf;
    uint32_t out_size;
    uint32_t out_count;
    // Input and pending output records of the protected stream. The input
    // holds what the socket gave, from in_pos to in_fill; in_len is the wire
    // length of the record being read (0 between records).
    unsigned char* in_rec;
    uint32_t in_len;
    uint32_t in_fill;
    uint32_t in_pos;
    unsigned char* out_rec;
    uint32_t out_len;
    uint32_t out_sent;
    // Payload of a data record that did not fit the caller's buffer: handed
    // out by the next reads.
    unsigned char* rest_buf;
    uint32_t rest_len;
    uint32_t rest_pos;
    // Receive and send time-outs (seconds, 0 none) last set on the socket by
    // the timed reads and writes, which change them only when they differ.
    int32_t rcv_timeout;
    int32_t snd_timeout;
} tcpc_t;

typedef struct tcpc_init {
    int kind;
    const struct sockaddr_in* local;   // optional, client only
    struct sockaddr_in remote;         // peer (client) or listening address (server)
    int backlog;                       // > 0: listen
    int reuse;
    int nonblocking;                   // 0 blocking, 1 stays non-blocking after connect
    int connect_timeout;               // seconds; 0 does not wait
    int rcvbuf;
    int sndbuf;
} tcpc_init_t;

int libtvtcpc_init(void);
tcpc_t* tcpc_new(void);
void tcpc_free(tcpc_t* conn);
int tcpc_init_bind(tcpc_t* conn, const tcpc_init_t* params);
int tcpc_init_ipv4(tcpc_t* conn, int kind, const char* host, uint16_t port, int backlog, int reuse);
tcpc_t* tcpc_accept_addr(tcpc_t* listener);

ssize_t tcpc_read(tcpc_t* conn, void* buf, size_t size);
ssize_t tcpc_write(tcpc_t* conn, const void* data, size_t len);
ssize_t tcpc_clear_read(tcpc_t* conn, void* buf, size_t size);
ssize_t tcpc_clear_write(tcpc_t* conn, const void* data, size_t len);
ssize_t tcpc_read_tm(tcpc_t* conn, void* buf, size_t size, int seconds);
ssize_t tcpc_write_tm(tcpc_t* conn, const void* data, size_t len, int seconds);
int tcpc_setblocking(tcpc_t* conn);
int tcpc_setnonblocking(tcpc_t* conn);
int tcpc_pending(const tcpc_t* conn);
// 1 when the protected stream holds input that a read hands out without
// the socket (a whole record, or payload kept from one): a caller that
// waits for the socket to be readable asks this first.
int tcpc_buffered(const tcpc_t* conn);
const char* tcpc_error_tostr(const tcpc_t* conn);

// The next line without its line end (new string, free), or null.
char* tcpc_getline_ex(tcpc_t* conn, int nowait);
// As tcpc_getline_ex, waiting up to seconds. A full buffer without a line end
// fails with TCPC_ERROR_NOLINE and drops the buffered bytes; the caller then
// reads on or closes.
char* tcpc_getline_tm(tcpc_t* conn, int seconds);
ssize_t tcpc_putline(tcpc_t* conn, const char* text);
ssize_t tcpc_printf(tcpc_t* conn, const char* format, ...) __attribute__((format(printf, 2, 3)));
ssize_t tcpc_vaprintf(tcpc_t* conn, const char* format, va_list args);
ssize_t tcpc_putoneline(tcpc_t* conn, const char* text, int end);

// The protected stream on a connection of kind 1.
int tcpc_pstream_init(tcpc_t* conn, const unsigned char* session_key, const unsigned char* salt, size_t salt_len,
                      int flag, int version);
int tcpc_pstream_client_negociation(tcpc_t* conn);
int tcpc_pstream_sendsetting(tcpc_t* conn);
int tcpc_pstream_setsetting(tcpc_t* conn, const unsigned char* record, size_t len);
int tcpc_pstream_send_blocksize(tcpc_t* conn, uint32_t n);
ssize_t tcpc_pstream_write_rst(tcpc_t* conn, const void* data, size_t n, int end);
// Copies the next len bytes of a message to out: 1, or 0 when they cannot be had.
typedef int (*tcpc_fill_fn)(void* ctx, unsigned char* out, size_t len);
// As tcpc_pstream_write_rst of n bytes that fill hands out in order, the same
// records, without the message in one buffer. A fill that fails ends the
// message there (the records sealed before it go out) with -1.
ssize_t tcpc_pstream_write_from(tcpc_t* conn, size_t n, int end, tcpc_fill_fn fill, void* ctx);
ssize_t tcpc_pstream_read(tcpc_t* conn, void* buf, size_t size);

#ifdef __cplusplus
}
#endif
