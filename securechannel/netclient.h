#pragma once

// Small clients over the socket helpers: a SOCKS 5 CONNECT request, a mail
// sender speaking SMTP, and an ident (RFC 1413) query. Each opens and closes
// its own connection.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Connects to the proxy and asks it for target_host:target_port; the socket, or -1.
int net_socks_connect(const char* proxy_host, uint16_t proxy_port, const char* target_host, uint16_t target_port,
                      int timeout);
// The SOCKS 5 exchange on a connected socket: 1 success, -1 failure.
int net_socks_put_s5info(int socket, const char* target_host, uint16_t target_port, int timeout);

// Sends one mail; 1 when every step succeeded, 0 otherwise. port 0 means 25;
// server may be 'host:port'. to is a comma-separated list of recipients, of
// which at least one must be accepted. helo, from, to and subject must not
// hold CR or LF (the mail is refused before anything is sent). The body is
// sent with its lines dot-stuffed; with headers_included it brings its own
// headers and the empty line after them. The connection is plain TCP: when
// the server offers AUTH LOGIN or PLAIN and a user and password are given,
// they are sent only when allow_clear_auth is non-zero; otherwise the mail is
// refused. A server that offers neither gets the mail without authentication.
int net_smtpclient(const char* helo, const char* from, const char* to, uint16_t port, const char* subject,
                   const char* body, const char* server, const char* bind_host, int headers_included,
                   const char* user, const char* password, int allow_clear_auth);

// Asks the peer's ident service who owns the connection from peer_port (on
// the peer, address in network order) to local_port; 1 with *user a new string.
int net_ident(char** user, uint16_t local_port, uint32_t peer_address, uint16_t peer_port, int timeout);

#ifdef __cplusplus
}
#endif
