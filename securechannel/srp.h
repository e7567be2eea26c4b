#pragma once

// SRP (RFC 2945 with SHA-1) client and server halves of the administration
// login, and the radix-64 number text in which their numbers travel.
// Every operation returns 0 or one of the codes below; srp_error_to_string
// gives its text.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    SRP_OK = 0,
    SRP_ERR_INTERNAL = 1,
    SRP_ERR_READ_PASSWD = 2,
    SRP_ERR_UNKNOWN_USER = 3,
    SRP_ERR_BUFFER = 4,
    SRP_ERR_AUTH = 5,
    SRP_ERR_PASSWORD = 6,
    SRP_ERR_READ_CONFIG = 7,
    SRP_ERR_CRYPT_SALT = 13,   // the crypt kind without a salt
    SRP_ERR_KIND = 14,         // a password kind outside the table
    SRP_ERR_ARGUMENT = 15,     // a missing argument
};

// Size of the session key both halves derive.
enum { SRP_KEY_LEN = 40 };

// Radix-64 text ("0-9A-Za-z./", most significant digit first, no leading
// zero digits) of the big-endian number num. Returns the text length, or -1
// when size cannot hold it and its terminator ((8 len + 5) / 6 + 2 always can).
int srp_num_to_text(const unsigned char* num, size_t len, char* text, size_t size);
// The minimal big-endian bytes of a radix-64 text (leading blanks, tabs and
// line feeds skipped): their count, 0 for a character outside the alphabet,
// -1 when the value needs more than size bytes.
int srp_text_to_num(const char* text, unsigned char* num, size_t size);

const char* srp_error_to_string(int code);

typedef struct srp_client srp_client_t;
typedef struct srp_server srp_server_t;

// Client: init, get_exp (A goes to the server), set_password, set_exp (the
// server's B), then get_key and reply (M1 goes to the server), verify (the
// server's M2), free.
srp_client_t* srp_client_init(const char* user, const char* n_text, const char* g_text, const char* s_text);
int srp_client_get_exp(srp_client_t* ctx, char* buf, size_t* len);
int srp_client_set_password(srp_client_t* ctx, const char* password, const char* kind, const char* kind_salt);
int srp_client_set_exp(srp_client_t* ctx, const char* b_text);
int srp_client_set_exp_v4(srp_client_t* ctx, const char* b_text);
int srp_client_reply(srp_client_t* ctx, char* buf, size_t* len);
int srp_client_reply_v4(srp_client_t* ctx, char* buf, size_t* len);
int srp_client_verify(srp_client_t* ctx, const char* m2_text);
int srp_client_verify_v4(srp_client_t* ctx, const char* m2_text);
// A new copy of the 40-byte session key (free), or null.
unsigned char* srp_client_get_key(srp_client_t* ctx);
// Wipes the secrets, then frees; null is ignored.
void srp_client_free(srp_client_t* ctx);

// Server: the user's verifier and salt come from the SRP password file; the
// group is always the built-in one.
srp_server_t* srp_server_init(const char* user, const char* passwd_path, int* result);
int srp_server_get_n(srp_server_t* ctx, char* buf, size_t* len);
int srp_server_get_g(srp_server_t* ctx, char* buf, size_t* len);
int srp_server_get_s(srp_server_t* ctx, char* buf, size_t* len);
int srp_server_get_exp(srp_server_t* ctx, char* buf, size_t* len);
int srp_server_set_exp(srp_server_t* ctx, const char* a_text);
int srp_server_verify(srp_server_t* ctx, const char* m1_text);
int srp_server_reply(srp_server_t* ctx, char* buf, size_t* len);
unsigned char* srp_server_get_key(srp_server_t* ctx);
void srp_server_free(srp_server_t* ctx);

#ifdef __cplusplus
}
#endif
