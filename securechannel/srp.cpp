/*
 * Runs both ends of an SRP login over SHA-1, each as a context that the caller steps through in
 * order. The client starts from user, group and salt texts, the server from a password file entry
 * and the built-in group; each side sends a public number, takes the other's and derives the same
 * 40-byte key. The public numbers go into running hashes as the steps succeed, so the call order
 * fixes the order of the hashed bytes, and flags in the contexts refuse steps out of turn. The
 * finished hashes become the proofs M1 and M2, with which each side shows that it holds the key.
 */
#include "securechannel/srp.h"

#include "securechannel/cipher.h"
#include "securechannel/srpmath.h"
#include "securechannel/srppasswd.h"
#include "securechannel/str.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

// The traditional DES-based crypt(3) has no EVP form.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <openssl/des.h>
#pragma GCC diagnostic pop

#include <cstdlib>
#include <iterator>
#include <cstring>
#include <memory>
#include <string>

using namespace securechannel::srp;

namespace {

// Longest texts accepted from the peer (numbers of 256 bytes need 343
// characters) and of the salt (32 bytes).
constexpr size_t kNumberTextRoom = 344;
constexpr size_t kSaltTextRoom = 44;
constexpr size_t kSaltRoom = 32;
constexpr size_t kExponentRoom = 32;
// Counted in bytes. Both init functions refuse a longer user name instead of cutting it.
constexpr size_t kUserMax = 32;
constexpr size_t kPreparedRoom = 127;
// A 20-byte proof takes 28 base64 characters. The same constant bounds the received text, whose
// length must stay below 30, and sizes the buffer it is decoded into.
constexpr size_t kProofB64Room = 30;
// 20 bytes are 160 bits: 26 digits of 6 bits hold just 156 of them, so 27 are needed. The
// terminator is not counted.
constexpr size_t kProofR64Max = 27;

struct MdFree { void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); } };
using Md = std::unique_ptr<EVP_MD_CTX, MdFree>;

// Returns null both when the allocation and when the SHA-1 setup fails, so the init functions need
// a single pointer test for each hash.
Md newHash()
{
    Md md(EVP_MD_CTX_new());
    if (md && EVP_DigestInit_ex(md.get(), EVP_sha1(), nullptr) != 1)
        md.reset();
    return md;
}

bool hashIn(EVP_MD_CTX* md, const unsigned char* p, size_t n)
{
    return EVP_DigestUpdate(md, p, n) == 1;
}
bool hashIn(EVP_MD_CTX* md, const Bytes& b)
{
    return hashIn(md, b.data(), b.size());
}

// Ends the running hash: its digest can be taken once and no data may follow. Callers must
// therefore have fed every part before they come here.
bool hashOut(EVP_MD_CTX* md, Digest& out)
{
    return EVP_DigestFinal_ex(md, out.data(), nullptr) == 1;
}

// H(N) xor H(g) || H(user) || s: how the RFC 2945 client proof begins.
bool hashGroupAndUser(EVP_MD_CTX* md, const Bytes& n, const Bytes& g, const std::string& user, const Bytes& s)
{
    // Both sides must hash identical bytes for N and g, which holds because both keep them in the
    // form without leading zeros that fromText yields.
    Digest hn = sha1(n), hg = sha1(g);
    for (size_t i = 0; i < hn.size(); ++i)
        hn[i] ^= hg[i];
    Digest hu = sha1(Bytes(user.begin(), user.end()));
    // A failure in the middle leaves md partly fed, so both callers give up the whole context when
    // this returns false.
    return hashIn(md, hn.data(), hn.size()) && hashIn(md, hu.data(), hu.size()) && hashIn(md, s);
}

// u: the first four bytes of H(B), big-endian.
Bytes scramble(const Bytes& b)
{
    Digest h = sha1(b);
    // Leading zero bytes are dropped because u is used as a number. The bytes 00 01 02 03 become
    // 01 02 03, and a u of zero becomes empty, which clientKey tests for.
    Bytes u(h.begin(), h.begin() + 4);
    size_t start = 0;
    while (start < u.size() && u[start] == 0)
        ++start;
    return Bytes(u.begin() + static_cast<long>(start), u.end());
}

std::string base64(const unsigned char* p, size_t n)
{
    // Four characters for each started group of three bytes, plus one: 20 bytes give 4 * 7 + 1 =
    // 29. The string is then cut to the length the encoder reports, or to nothing if it reports an
    // error.
    std::string out(4 * ((n + 2) / 3) + 1, '\0');
    int len = str_b64_ntop(p, n, out.data(), out.size());
    out.resize(len > 0 ? static_cast<size_t>(len) : 0);
    return out;
}

// A proof received as base64: SRP_OK with its 20 bytes, or SRP_ERR_BUFFER when
// it is not base64. Other lengths decode to something that never matches.
int proofFromBase64(const char* text, Bytes& out)
{
    unsigned char buf[kProofB64Room];
    int n = str_b64_pton(text, buf, sizeof buf);
    if (n < 0)
        return SRP_ERR_BUFFER;
    out.assign(buf, buf + n);
    return SRP_OK;
}

bool sameProof(const Bytes& got, const Digest& expected)
{
    // The lengths are compared first because CRYPTO_memcmp reads 20 bytes from both sides. Its
    // running time does not depend on where the bytes differ.
    return got.size() == expected.size() && CRYPTO_memcmp(got.data(), expected.data(), expected.size()) == 0;
}

template <typename Digestish>
std::string digestBase64(const Digestish& d)
{
    return base64(d.data(), d.size());
}

// The text that enters the SRP computation for a password of the given kind.
int preparePassword(const char* password, const char* kind, const char* kindSalt, std::string& out)
{
    // Builds base64(H(password || salt) || salt). The salt arrives as radix-64 text of at most 64
    // bytes; a larger one makes the lambda return false, which ends as SRP_ERR_INTERNAL. Without a
    // salt the result equals the unsalted form.
    auto saltedDigest = [&](const EVP_MD* md) {
        Bytes salt;
        if (kindSalt && fromText(kindSalt, 64, salt) < 0)
            return false;
        Bytes data(password, password + strlen(password));
        data.insert(data.end(), salt.begin(), salt.end());
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        bool ok = EVP_Digest(data.data(), data.size(), digest, &len, md, nullptr) == 1;
        Bytes joined(digest, digest + len);
        joined.insert(joined.end(), salt.begin(), salt.end());
        out = base64(joined.data(), joined.size());
        // These buffers hold the password or values derived from it, so they are overwritten
        // before their memory is released.
        OPENSSL_cleanse(data.data(), data.size());
        OPENSSL_cleanse(joined.data(), joined.size());
        OPENSSL_cleanse(digest, sizeof digest);
        return ok;
    };
    auto digest = [&](const EVP_MD* md) {
        unsigned char d[EVP_MAX_MD_SIZE];
        unsigned int len = 0;
        bool ok = EVP_Digest(password, strlen(password), d, &len, md, nullptr) == 1;
        out = base64(d, len);
        OPENSSL_cleanse(d, sizeof d);
        return ok;
    };

    bool ok;
    if (!strcmp(kind, "PURE_SRP") || !strcmp(kind, "PLAIN_SRP")) {
        out = password;
        ok = true;
    } else if (!strcmp(kind, "CRYPT_SRP")) {
        if (!kindSalt || !*kindSalt)
            return SRP_ERR_CRYPT_SALT;
        // A DES crypt result has 13 characters: two of salt and eleven of hash, plus the
        // terminator. The algorithm looks at no more than the first eight characters of the
        // password.
        char crypted[14] = {0};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        ok = DES_fcrypt(password, kindSalt, crypted) != nullptr;
#pragma GCC diagnostic pop
        out = crypted;
        OPENSSL_cleanse(crypted, sizeof crypted);
    } else if (!strcmp(kind, "MD5_SRP")) {
        ok = digest(EVP_md5());
    } else if (!strcmp(kind, "SHA1_SRP")) {
        ok = digest(EVP_sha1());
    } else if (!strcmp(kind, "SMD5_SRP")) {
        ok = saltedDigest(EVP_md5());
    } else if (!strcmp(kind, "SSHA1_SRP")) {
        ok = saltedDigest(EVP_sha1());
    } else {
        return SRP_ERR_KIND;
    }
    // Just the plain kinds can reach this limit: the longest salted form, 20 digest bytes and 64
    // salt bytes, has 112 characters. Bytes of a plain password after the 127th do not enter x.
    if (out.size() > kPreparedRoom)
        out.resize(kPreparedRoom);
    return ok ? SRP_OK : SRP_ERR_INTERNAL;
}

void wipe(Bytes& b)
{
    // The bytes must be overwritten before clear(), which sets the size to zero but leaves the old
    // contents in the allocated memory.
    OPENSSL_cleanse(b.data(), b.size());
    b.clear();
}

bool isZero(const unsigned char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

} // namespace

// Client state from init to free. The flags form a small state machine: hasExp and hasPassword
// must both be set before clientKey runs, keyed opens reply, verify and get_key, and failed blocks
// get_exp and clientKey for good.
struct srp_client {
    Bytes n, g, s;
    Bytes a, A, x, v;
    // Fed in three steps: init adds everything up to s, get_exp adds A, and clientKey adds B and
    // K. Another order of calls would give a digest the server does not expect.
    Md proof;         // (H(N) xor H(g)) || H(user) || s || A || B || K
    Md serverProof;   // A || M1 || K
    std::string user;
    unsigned char key[SRP_KEY_LEN] = {0};
    // Both proofs are computed as soon as the key exists: m1 is what the client sends, m2 is what
    // it expects back.
    Digest m1{}, m2{};
    bool hasExp = false, hasPassword = false, keyed = false, failed = false;
};

// Server state from init to free. It keeps hashes for two kinds of client proof side by side,
// because it learns which kind the client uses only when M1 arrives.
struct srp_server {
    int groupIndex = 0;
    Bytes n, g, v, s;
    Bytes b, B, A;
    Md proof;              // RFC 2945 client proof
    // Accepted as an alternative to the RFC form. A client that sends it is answered from
    // shortServerProof, otherwise from serverProof.
    Md shortProof;         // B || K
    Md serverProof;        // A || M1 || K
    Md shortServerProof;   // A || K
    std::string user;
    unsigned char key[SRP_KEY_LEN] = {0};
    Digest m2{};
    // keyed is set by set_exp, cleared while a proof is being checked and set again when the proof
    // matches; verified opens the reply.
    bool hasExp = false, keyed = false, verified = false, failed = false;
};

// Makes A = g^a mod N from a given exponent; srp_client_get_exp calls it with a random one. It
// succeeds once per context, because A may enter the two hashes only once.
int srp_client_get_exp_with(srp_client_t* ctx, const unsigned char* a, size_t a_len, char* buf, size_t* len)
{
    if (!ctx || !buf || !len || !a)
        return SRP_ERR_ARGUMENT;
    if (ctx->hasExp || ctx->failed)
        return SRP_ERR_INTERNAL;
    Bytes exp(a, a + a_len), pub;
    if (!modExp(ctx->g, exp, ctx->n, pub)) {
        wipe(exp);
        return SRP_ERR_INTERNAL;
    }
    // The text is delivered before anything is hashed or stored. If buf is too small, the context
    // is unchanged and the call can be repeated with the size now in *len.
    int rc = putText(toText(pub), buf, len);
    if (rc != SRP_OK) {
        wipe(exp);
        return rc;
    }
    if (!hashIn(ctx->proof.get(), pub) || !hashIn(ctx->serverProof.get(), pub)) {
        wipe(exp);
        // One of the hashes may already contain A, so a repeated call would add it twice. The
        // context is therefore given up.
        ctx->failed = true;
        return SRP_ERR_INTERNAL;
    }
    // Moving hands over the buffer itself, so no second copy of the secret exponent is left to
    // wipe.
    ctx->a = std::move(exp);
    ctx->A = std::move(pub);
    ctx->hasExp = true;
    return SRP_OK;
}

// The server's counterpart of srp_client_get_exp_with, with the same rules for a short buffer and
// for a failed hash. B goes into shortProof here but into proof only in srp_server_set_exp, since
// A has to come before it there.
int srp_server_get_exp_with(srp_server_t* ctx, const unsigned char* b, size_t b_len, char* buf, size_t* len)
{
    if (!ctx || !buf || !len || !b)
        return SRP_ERR_ARGUMENT;
    if (ctx->hasExp || ctx->failed)
        return SRP_ERR_INTERNAL;
    // B = (3v + g^b) mod N
    BnCtx bnCtx(BN_CTX_new());
    Bytes exp(b, b + b_len), gb;
    Bn bv = toBn(ctx->v), bn = toBn(ctx->n), three(BN_new()), sum(BN_new());
    bool ok = bnCtx && bv && bn && three && sum && modExp(ctx->g, exp, ctx->n, gb) && BN_set_word(three.get(), 3) &&
              BN_mul(sum.get(), bv.get(), three.get(), bnCtx.get());
    Bn bgb = ok ? toBn(gb) : nullptr;
    // 3v may exceed N; the modular addition brings the sum back into range. With N = 23, v = 10
    // and g^b = 2, B is 32 mod 23 = 9. A B of zero is refused here, as clientKey would reject it.
    ok = ok && bgb && BN_mod_add(sum.get(), sum.get(), bgb.get(), bn.get(), bnCtx.get()) && !BN_is_zero(sum.get());
    if (!ok) {
        wipe(exp);
        return SRP_ERR_INTERNAL;
    }
    Bytes pub = toBytes(sum.get());
    int rc = putText(toText(pub), buf, len);
    if (rc != SRP_OK) {
        wipe(exp);
        return rc;
    }
    if (!hashIn(ctx->shortProof.get(), pub)) {
        wipe(exp);
        ctx->failed = true;
        return SRP_ERR_INTERNAL;
    }
    ctx->b = std::move(exp);
    ctx->B = std::move(pub);
    ctx->hasExp = true;
    return SRP_OK;
}

void srp_client_wipe(srp_client_t* ctx)
{
    // The group and the user name stay, as they are not secret. Setting failed keeps a wiped
    // context from being started again.
    for (Bytes* b : {&ctx->a, &ctx->x, &ctx->v, &ctx->A, &ctx->s})
        wipe(*b);
    OPENSSL_cleanse(ctx->key, sizeof ctx->key);
    OPENSSL_cleanse(ctx->m1.data(), ctx->m1.size());
    OPENSSL_cleanse(ctx->m2.data(), ctx->m2.size());
    ctx->proof.reset();
    ctx->serverProof.reset();
    ctx->keyed = ctx->hasExp = ctx->hasPassword = false;
    ctx->failed = true;
}

bool srp_client_secrets_wiped(const srp_client_t* ctx)
{
    // A and s are left out because both travel openly between the two sides.
    return ctx->a.empty() && ctx->x.empty() && ctx->v.empty() && isZero(ctx->key, sizeof ctx->key) &&
           isZero(ctx->m1.data(), ctx->m1.size()) && isZero(ctx->m2.data(), ctx->m2.size());
}

void srp_server_wipe(srp_server_t* ctx)
{
    for (Bytes* b : {&ctx->b, &ctx->v, &ctx->s, &ctx->B, &ctx->A})
        wipe(*b);
    OPENSSL_cleanse(ctx->key, sizeof ctx->key);
    OPENSSL_cleanse(ctx->m2.data(), ctx->m2.size());
    // The running hashes have taken in the key or are about to, so they are released with the
    // other secrets.
    for (Md* md : {&ctx->proof, &ctx->shortProof, &ctx->serverProof, &ctx->shortServerProof})
        md->reset();
    ctx->keyed = ctx->hasExp = ctx->verified = false;
    ctx->failed = true;
}

bool srp_server_secrets_wiped(const srp_server_t* ctx)
{
    return ctx->b.empty() && ctx->v.empty() && isZero(ctx->key, sizeof ctx->key) &&
           isZero(ctx->m2.data(), ctx->m2.size());
}

namespace {

// S = (B - k v)^(a + u x) mod N on the client, k = 3 (or 1 for the _v4 form).
int clientKey(srp_client_t* ctx, const char* bText, unsigned k)
{
    if (!ctx || !bText)
        return SRP_ERR_ARGUMENT;
    // Bad arguments, an overlong text and a call out of turn are reported before failed is set, so
    // they do not spoil the context. Errors after that point do.
    if (strlen(bText) >= kNumberTextRoom)
        return SRP_ERR_BUFFER;
    if (!ctx->hasExp || !ctx->hasPassword || ctx->keyed || ctx->failed)
        return SRP_ERR_INTERNAL;
    ctx->failed = true;   // until the key is made
    Bytes b;
    if (fromText(bText, kMaxNumber, b) <= 0)
        return SRP_ERR_INTERNAL;
    Bytes u = scramble(b);
    BnCtx bnCtx(BN_CTX_new());
    Bn bn = toBn(ctx->n), bb = toBn(b), bv = toBn(ctx->v), bu = toBn(u), bx = toBn(ctx->x), ba = toBn(ctx->a),
       kv(BN_new()), base(BN_new()), exp(BN_new()), s(BN_new());
    if (!bnCtx || !bn || !bb || !bv || !bu || !bx || !ba || !kv || !base || !exp || !s)
        return SRP_ERR_INTERNAL;
    // B must lie between 1 and N - 1, and u must not be zero, since the password's x would then
    // drop out of the exponent a + u x.
    if (u.empty() || BN_is_zero(bb.get()) || BN_cmp(bb.get(), bn.get()) >= 0)
        return SRP_ERR_INTERNAL;
    // The exponent combines the secrets a and x, so BN_mod_exp is asked for its constant-time
    // method.
    BN_set_flags(exp.get(), BN_FLG_CONSTTIME);
    // Subtracting k v leaves g^b. With N = 23, g = 5, x = 3, v = 10, b = 2 and B = 9, the base is
    // 9 - 30 = -21, which is 2 mod 23. With a = 6 and u = 1 the exponent is 9, and S = 2^9 mod 23
    // = 6.
    if (!BN_mul_word(bv.get(), k) || !BN_mod_sub(base.get(), bb.get(), bv.get(), bn.get(), bnCtx.get()) ||
        !BN_mul(exp.get(), bu.get(), bx.get(), bnCtx.get()) || !BN_add(exp.get(), exp.get(), ba.get()) ||
        !BN_mod_exp(s.get(), base.get(), exp.get(), bn.get(), bnCtx.get()))
        return SRP_ERR_INTERNAL;
    Bytes sBytes = toBytes(s.get());
    bool ok = srp_session_key(sBytes, ctx->key);
    wipe(sBytes);
    // The order matters: B and K complete M1, and M1 has to be finished before it can enter the
    // hash for M2, which K then closes.
    if (!ok || !hashIn(ctx->proof.get(), b) || !hashIn(ctx->proof.get(), ctx->key, SRP_KEY_LEN) ||
        !hashOut(ctx->proof.get(), ctx->m1) || !hashIn(ctx->serverProof.get(), ctx->m1.data(), ctx->m1.size()) ||
        !hashIn(ctx->serverProof.get(), ctx->key, SRP_KEY_LEN) || !hashOut(ctx->serverProof.get(), ctx->m2))
        return SRP_ERR_INTERNAL;
    ctx->keyed = true;
    ctx->failed = false;
    return SRP_OK;
}

int clientVerify(srp_client_t* ctx, const Bytes& proof)
{
    if (!ctx->keyed)
        return SRP_ERR_INTERNAL;
    // The context does not change, even on a mismatch: keyed stays set, so the returned code is
    // the caller's only sign that the server's proof was wrong.
    return sameProof(proof, ctx->m2) ? SRP_OK : SRP_ERR_AUTH;
}

unsigned char* keyCopy(const unsigned char* key)
{
    // Allocated with malloc because callers of the C interface release it with free(). Null when
    // memory runs out.
    auto* out = static_cast<unsigned char*>(malloc(SRP_KEY_LEN));
    if (out)
        memcpy(out, key, SRP_KEY_LEN);
    return out;
}

} // namespace

extern "C" {

int srp_num_to_text(const unsigned char* num, size_t len, char* text, size_t size)
{
    if ((!num && len > 0) || !text)
        return -1;
    std::string t = toText(Bytes(num, num + len));
    if (size < t.size() + 1)
        return -1;
    memcpy(text, t.c_str(), t.size() + 1);
    return static_cast<int>(t.size());
}

int srp_text_to_num(const char* text, unsigned char* num, size_t size)
{
    if (!text || !num)
        return 0;
    Bytes out;
    int n = fromText(text, size, out);
    // num is written only for a positive count, so it keeps its old contents after 0 or -1.
    if (n > 0)
        memcpy(num, out.data(), out.size());
    return n;
}

const char* srp_error_to_string(int code)
{
    static const char* const texts[] = {"Success",
                                        "Internal error",
                                        "Read password file failed",
                                        "Unknown user",
                                        "Buffer too short",
                                        "Authentication Failed",
                                        "User password not valid",
                                        "Read configuration failed",
                                        "User password not found on LDAP",
                                        "User not found on LDAP",
                                        "User auth method not found",
                                        "User auth method unknown",
                                        "Error with LDAP",
                                        "Unknown error"};
    // The table ends at 13, so the codes 13, 14 and 15 all read "Unknown error", as do negative
    // ones.
    return code >= 0 && code < static_cast<int>(std::size(texts)) ? texts[code] : "Unknown error";
}

srp_client_t* srp_client_init(const char* user, const char* n_text, const char* g_text, const char* s_text)
{
    if (!user || !n_text || !g_text || !s_text || strlen(user) > kUserMax || strlen(n_text) >= kNumberTextRoom ||
        strlen(g_text) >= kNumberTextRoom || strlen(s_text) >= kSaltTextRoom)
        return nullptr;
    auto ctx = std::make_unique<srp_client>();
    // The lower bound of 64 bytes also catches the 0 and -1 of a failed conversion.
    // groupAcceptable is costly for a group other than the built-in one, so it comes last.
    if (fromText(n_text, kMaxNumber, ctx->n) < 64 || fromText(g_text, kMaxNumber, ctx->g) <= 0 ||
        fromText(s_text, kSaltRoom, ctx->s) < 0 || !groupAcceptable(ctx->n, ctx->g))
        return nullptr;
    ctx->user = hashedUser(user);
    ctx->proof = newHash();
    ctx->serverProof = newHash();
    if (!ctx->proof || !ctx->serverProof || !hashGroupAndUser(ctx->proof.get(), ctx->n, ctx->g, ctx->user, ctx->s))
        return nullptr;
    return ctx.release();
}

int srp_client_get_exp(srp_client_t* ctx, char* buf, size_t* len)
{
    if (!ctx || !buf || !len)
        return SRP_ERR_ARGUMENT;
    unsigned char a[kExponentRoom];
    // Accepted groups are larger than kExponentRoom, so 32 bytes are drawn. A retry after
    // SRP_ERR_BUFFER draws a new exponent and thus gives a different A.
    size_t aLen = std::min(ctx->n.size(), kExponentRoom);
    if (!fwcrypto_fillrand(a, aLen))
        return SRP_ERR_INTERNAL;
    int rc = srp_client_get_exp_with(ctx, a, aLen, buf, len);
    OPENSSL_cleanse(a, sizeof a);
    return rc;
}

int srp_client_set_password(srp_client_t* ctx, const char* password, const char* kind, const char* kind_salt)
{
    if (!ctx || !password || !kind)
        return SRP_ERR_ARGUMENT;
    std::string prepared;
    int rc = preparePassword(password, kind, kind_salt, prepared);
    if (rc == SRP_OK) {
        // Password setup feeds no running hash, so it may come before or after get_exp. It must
        // come before set_exp, which needs both x and v = g^x mod N.
        Digest x = computeX(ctx->user, prepared, ctx->s);
        ctx->x.assign(x.begin(), x.end());
        OPENSSL_cleanse(x.data(), x.size());
        rc = modExp(ctx->g, ctx->x, ctx->n, ctx->v) ? SRP_OK : SRP_ERR_INTERNAL;
        ctx->hasPassword = rc == SRP_OK;
    }
    OPENSSL_cleanse(prepared.data(), prepared.size());
    return rc;
}

int srp_client_set_exp(srp_client_t* ctx, const char* b_text)
{
    return clientKey(ctx, b_text, 3);
}

int srp_client_set_exp_v4(srp_client_t* ctx, const char* b_text)
{
    return clientKey(ctx, b_text, 1);
}

int srp_client_reply(srp_client_t* ctx, char* buf, size_t* len)
{
    if (!ctx || !buf || !len)
        return SRP_ERR_ARGUMENT;
    if (!ctx->keyed)
        return SRP_ERR_INTERNAL;
    return putText(digestBase64(ctx->m1), buf, len);
}

int srp_client_reply_v4(srp_client_t* ctx, char* buf, size_t* len)
{
    if (!ctx || !buf || !len)
        return SRP_ERR_ARGUMENT;
    if (!ctx->keyed)
        return SRP_ERR_INTERNAL;
    // Room for the longest text of a 20-byte proof, whatever this one's length.
    if (*len < kProofR64Max + 1) {
        *len = kProofR64Max + 1;
        return SRP_ERR_BUFFER;
    }
    return putText(toText(Bytes(ctx->m1.begin(), ctx->m1.end())), buf, len);
}

int srp_client_verify(srp_client_t* ctx, const char* m2_text)
{
    if (!ctx || !m2_text)
        return SRP_ERR_ARGUMENT;
    if (strlen(m2_text) >= kProofB64Room)
        return SRP_ERR_AUTH;
    Bytes proof;
    int rc = proofFromBase64(m2_text, proof);
    return rc == SRP_OK ? clientVerify(ctx, proof) : rc;
}

int srp_client_verify_v4(srp_client_t* ctx, const char* m2_text)
{
    if (!ctx || !m2_text)
        return SRP_ERR_ARGUMENT;
    if (strlen(m2_text) > kProofR64Max)
        return SRP_ERR_AUTH;
    Bytes proof;
    if (fromText(m2_text, SHA_DIGEST_LENGTH, proof) < 0)
        return SRP_ERR_AUTH;
    // Number text loses leading zeros, so a proof that starts with one zero byte arrives as 19
    // bytes and gets it back here. The subtraction cannot wrap, because fromText has refused more
    // than 20 bytes.
    proof.insert(proof.begin(), SHA_DIGEST_LENGTH - proof.size(), 0);   // back to 20 bytes
    return clientVerify(ctx, proof);
}

unsigned char* srp_client_get_key(srp_client_t* ctx)
{
    return ctx && ctx->keyed ? keyCopy(ctx->key) : nullptr;
}

void srp_client_free(srp_client_t* ctx)
{
    if (!ctx)
        return;
    srp_client_wipe(ctx);
    delete ctx;
}

srp_server_t* srp_server_init(const char* user, const char* passwd_path, int* result)
{
    if (!user || !passwd_path || strlen(user) > kUserMax)
        return nullptr;
    int rc = SRP_OK;
    std::unique_ptr<srp_server> ctx;
    srp_pwent_t entry;
    rc = srp_local_get_pwent(passwd_path, user, &entry);
    if (rc == SRP_OK) {
        ctx = std::make_unique<srp_server>();
        ctx->groupIndex = entry.index;
        ctx->user = entry.name;
        ctx->v.assign(entry.verifier, entry.verifier + entry.verifier_len);
        ctx->s.assign(entry.salt, entry.salt + entry.salt_len);
        ctx->n = builtinN();
        ctx->g = builtinG();
        for (Md* md : {&ctx->proof, &ctx->shortProof, &ctx->serverProof, &ctx->shortServerProof})
            *md = newHash();
        // Any failure after the entry was found is reported as SRP_ERR_READ_CONFIG, and the
        // half-built context is wiped before it is freed.
        if (ctx->n.empty() || !ctx->proof || !ctx->shortProof || !ctx->serverProof || !ctx->shortServerProof ||
            !hashGroupAndUser(ctx->proof.get(), ctx->n, ctx->g, ctx->user, ctx->s)) {
            srp_server_wipe(ctx.get());
            ctx.reset();
            rc = SRP_ERR_READ_CONFIG;
        }
    }
    // The entry on the stack still holds the user's verifier, which the context has copied.
    OPENSSL_cleanse(&entry, sizeof entry);
    if (result)
        *result = rc;
    return ctx.release();
}

int srp_server_get_n(srp_server_t* ctx, char* buf, size_t* len)
{
    // This and the two getters below depend on no flag, so the client can be given N, g and s
    // before the server has made its B.
    return ctx && buf && len ? putText(toText(ctx->n), buf, len) : SRP_ERR_ARGUMENT;
}

int srp_server_get_g(srp_server_t* ctx, char* buf, size_t* len)
{
    return ctx && buf && len ? putText(toText(ctx->g), buf, len) : SRP_ERR_ARGUMENT;
}

int srp_server_get_s(srp_server_t* ctx, char* buf, size_t* len)
{
    return ctx && buf && len ? putText(toText(ctx->s), buf, len) : SRP_ERR_ARGUMENT;
}

int srp_server_get_exp(srp_server_t* ctx, char* buf, size_t* len)
{
    if (!ctx || !buf || !len)
        return SRP_ERR_ARGUMENT;
    unsigned char b[kExponentRoom];
    size_t bLen = std::min(ctx->n.size(), kExponentRoom);
    if (!fwcrypto_fillrand(b, bLen))
        return SRP_ERR_INTERNAL;
    int rc = srp_server_get_exp_with(ctx, b, bLen, buf, len);
    OPENSSL_cleanse(b, sizeof b);
    return rc;
}

int srp_server_set_exp(srp_server_t* ctx, const char* a_text)
{
    if (!ctx || !a_text)
        return SRP_ERR_ARGUMENT;
    if (strlen(a_text) >= kNumberTextRoom)
        return SRP_ERR_BUFFER;
    if (!ctx->hasExp || ctx->keyed || ctx->failed)
        return SRP_ERR_INTERNAL;
    // From here on a bad A spends the context, and the client has to begin a new login.
    ctx->failed = true;   // until the key is made
    Bytes a;
    if (fromText(a_text, kMaxNumber, a) <= 0)
        return SRP_ERR_INTERNAL;
    Bytes u = scramble(ctx->B);
    // t = A v^u mod N must be neither 0, 1 nor N - 1; S = t^b mod N.
    BnCtx bnCtx(BN_CTX_new());
    Bn bn = toBn(ctx->n), ba = toBn(a), bv = toBn(ctx->v), bu = toBn(u), bb = toBn(ctx->b), t(BN_new()),
       nMinus1(BN_new()), s(BN_new());
    if (!bnCtx || !bn || !ba || !bv || !bu || !bb || !t || !nMinus1 || !s)
        return SRP_ERR_INTERNAL;
    BN_set_flags(bb.get(), BN_FLG_CONSTTIME);
    // With N = 23, v = 10, u = 1 and A = 8, t is 80 mod 23 = 11, and b = 2 gives S = 121 mod 23 =
    // 6, the value the client reaches from a = 6 and x = 3.
    if (!BN_mod_exp(t.get(), bv.get(), bu.get(), bn.get(), bnCtx.get()) ||
        !BN_mod_mul(t.get(), t.get(), ba.get(), bn.get(), bnCtx.get()) ||
        !BN_sub(nMinus1.get(), bn.get(), BN_value_one()))
        return SRP_ERR_INTERNAL;
    // A t of 0, 1 or N - 1 would confine S to those same values whatever b is, so the key could be
    // known without the password. The first comparison covers both 0 and 1.
    if (BN_cmp(t.get(), BN_value_one()) <= 0 || BN_cmp(t.get(), nMinus1.get()) == 0)
        return SRP_ERR_INTERNAL;
    if (!BN_mod_exp(s.get(), t.get(), bb.get(), bn.get(), bnCtx.get()))
        return SRP_ERR_INTERNAL;
    Bytes sBytes = toBytes(s.get());
    bool ok = srp_session_key(sBytes, ctx->key);
    wipe(sBytes);
    // A, B and K complete the RFC proof, and K completes the two short hashes. serverProof gets
    // just A for now, because M1 must follow it and is not yet known.
    if (!ok || !hashIn(ctx->proof.get(), a) || !hashIn(ctx->proof.get(), ctx->B) ||
        !hashIn(ctx->proof.get(), ctx->key, SRP_KEY_LEN) || !hashIn(ctx->serverProof.get(), a) ||
        !hashIn(ctx->shortServerProof.get(), a) || !hashIn(ctx->shortProof.get(), ctx->key, SRP_KEY_LEN) ||
        !hashIn(ctx->shortServerProof.get(), ctx->key, SRP_KEY_LEN))
        return SRP_ERR_INTERNAL;
    ctx->A = std::move(a);
    ctx->keyed = true;
    ctx->failed = false;
    return SRP_OK;
}

int srp_server_verify(srp_server_t* ctx, const char* m1_text)
{
    if (!ctx || !m1_text)
        return SRP_ERR_ARGUMENT;
    Bytes proof;
    // A text that is too long or not base64 is turned away before any hash is finished, so the
    // client may still send a proper proof.
    if (strlen(m1_text) >= kProofB64Room || proofFromBase64(m1_text, proof) != SRP_OK)
        return SRP_ERR_BUFFER;
    if (!ctx->keyed || ctx->verified)
        return SRP_ERR_INTERNAL;
    Digest shortForm{}, rfcForm{};
    if (!hashOut(ctx->shortProof.get(), shortForm) || !hashOut(ctx->proof.get(), rfcForm)) {
        ctx->keyed = false;
        return SRP_ERR_INTERNAL;
    }
    // Both running hashes are used up: a second attempt needs a new login.
    ctx->keyed = false;
    bool ok = false;
    // The form that matched selects the reply: H(A || K) for the short proof, H(A || M1 || K) for
    // the RFC one.
    if (sameProof(proof, shortForm))
        ok = hashOut(ctx->shortServerProof.get(), ctx->m2);
    else if (sameProof(proof, rfcForm))
        ok = hashIn(ctx->serverProof.get(), rfcForm.data(), rfcForm.size()) &&
             hashIn(ctx->serverProof.get(), ctx->key, SRP_KEY_LEN) && hashOut(ctx->serverProof.get(), ctx->m2);
    else
        return SRP_ERR_AUTH;
    if (!ok)
        return SRP_ERR_INTERNAL;
    // Restored only after a match, so srp_server_get_key returns null once a proof has been
    // refused.
    ctx->keyed = true;
    ctx->verified = true;
    return SRP_OK;
}

int srp_server_reply(srp_server_t* ctx, char* buf, size_t* len)
{
    if (!ctx || !buf || !len)
        return SRP_ERR_ARGUMENT;
    // M2 is withheld until the client has proved itself, so the server gives out nothing derived
    // from the key before that.
    if (!ctx->verified)
        return SRP_ERR_INTERNAL;
    return putText(digestBase64(ctx->m2), buf, len);
}

unsigned char* srp_server_get_key(srp_server_t* ctx)
{
    return ctx && ctx->keyed ? keyCopy(ctx->key) : nullptr;
}

void srp_server_free(srp_server_t* ctx)
{
    if (!ctx)
        return;
    srp_server_wipe(ctx);
    delete ctx;
}

} // extern "C"
