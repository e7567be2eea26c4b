#pragma once

// The computations the SRP client, the SRP server and the SRP password file
// share: numbers as bytes and big numbers, SHA-1, the built-in group, x and
// the session key.

#include "securechannel/srp.h"

#include <openssl/bn.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace securechannel::srp {

using Bytes = std::vector<unsigned char>;
using Digest = std::array<unsigned char, SHA_DIGEST_LENGTH>;

// Longest numbers of the group (bytes) and longest user name that enters the hashes.
constexpr size_t kMaxNumber = 256;
constexpr size_t kUserRoom = 31;

struct BnFree { void operator()(BIGNUM* b) const { BN_clear_free(b); } };
struct BnCtxFree { void operator()(BN_CTX* c) const { BN_CTX_free(c); } };
using Bn = std::unique_ptr<BIGNUM, BnFree>;
using BnCtx = std::unique_ptr<BN_CTX, BnCtxFree>;

Bn toBn(const Bytes& bytes);
// Minimal big-endian bytes (empty for zero).
Bytes toBytes(const BIGNUM* n);
// The radix-64 text of a number's bytes.
std::string toText(const Bytes& bytes);
// A radix-64 text as minimal bytes: their count, 0 for a bad digit, -1 for
// more than room bytes.
int fromText(const char* text, size_t room, Bytes& out);

Digest sha1(const Bytes& data);

// The built-in group: a 2048-bit safe prime with generator 11.
const Bytes& builtinN();
const Bytes& builtinG();
// Known groups are accepted as they are; others must be 2048-bit safe primes
// with a generator whose powers are not confined to a small subgroup.
bool groupAcceptable(const Bytes& n, const Bytes& g);
// Trial division by the odd primes up to 251, a base-2 Fermat test and
// OpenSSL's probabilistic test.
bool srp_is_prime(const BIGNUM* n, BN_CTX* ctx);

// The first kUserRoom characters of a user name: what enters the hashes.
std::string hashedUser(const char* user);
// x = H(s || H(user || ":" || p)), as a digest (the inner hash enters whole).
Digest computeX(const std::string& user, const std::string& p, const Bytes& salt);
// g^e mod n.
bool modExp(const Bytes& g, const Bytes& e, const Bytes& n, Bytes& out);
// The 40-byte session key of S; false when S has fewer than 2 bytes.
bool srp_session_key(const Bytes& s, unsigned char key[SRP_KEY_LEN]);

// Writes text (with its terminator) into buf of *len bytes: 0, or
// SRP_ERR_BUFFER with the size needed in *len.
int putText(const std::string& text, char* buf, size_t* len);

} // namespace securechannel::srp

// Fixed private exponents, for tests that pin the values on the wire: the
// same as srp_client_get_exp and srp_server_get_exp after the draw.
int srp_client_get_exp_with(srp_client_t* ctx, const unsigned char* a, size_t a_len, char* buf, size_t* len);
int srp_server_get_exp_with(srp_server_t* ctx, const unsigned char* b, size_t b_len, char* buf, size_t* len);

// What srp_client_free and srp_server_free do before they free: the secrets
// are overwritten and the context can no longer be used. The _wiped tests
// tell whether they were.
void srp_client_wipe(srp_client_t* ctx);
bool srp_client_secrets_wiped(const srp_client_t* ctx);
void srp_server_wipe(srp_server_t* ctx);
bool srp_server_secrets_wiped(const srp_server_t* ctx);
