/*
 * Supplies the arithmetic for the SRP exchange: it converts between big-endian bytes, OpenSSL
 * numbers and radix-64 text, checks groups, and derives x and the session key. Numbers pass
 * between these functions as byte vectors, and results come back without leading zeros, so both
 * sides hash equal bytes for equal numbers. The functions keep no state apart from the built-in
 * group, which is decoded on first use.
 */
#include "securechannel/srpmath.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

namespace securechannel::srp {
namespace {

// The position of a character is its value: 'A' is 10, 'a' is 36 and '/' is 63. The order differs
// from that of base64, so the two texts cannot be exchanged.
const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz./";

int digitValue(char c)
{
    // strchr also finds the terminator, which would give the value 64, so a zero character is
    // excluded first.
    const char* p = c ? strchr(kDigits, c) : nullptr;
    return p ? static_cast<int>(p - kDigits) : -1;
}

// The 2048-bit MODP prime of RFC 3526 (a safe prime for which 11 is a
// quadratic non-residue), as radix-64 text.
const char kBuiltinN[] =
    "3//////////yaFsg8XQC8qnCPYYu3S7D4f0au8YcVCT08BlgOx4viYKKe8UOuq1DtlbHcppJf36p0h2ctoNnGtJ.4rRMrHmaNaXRL"
    "sObv.nlHCGkccD.rh2/zSjlG6j.tkE6lxMecVfQwV915yIn/cIIXcKUpaMpt207oueME/1PZQI3OSLTEQQHO/gFqapr.3PLqZtAEjb"
    "XnYyrOWXLAxdjKf1t2Mbcrd33LEIhoO1F5qR0ZA625yCf1UHYuspZlZddSi60w60vidWwBi1wAFjSLTy6zCKidUAylsbLWN63cLINp"
    "gbMhb5T8c69Zw1H0LSevQYgogQF//////////";

// Odd primes below 256, for cheap division before the costly tests.
const unsigned kSmallPrimes[] = {3,   5,   7,   11,  13,  17,  19,  23,  29,  31,  37,  41,  43,  47,
                                 53,  59,  61,  67,  71,  73,  79,  83,  89,  97,  101, 103, 107, 109,
                                 113, 127, 131, 137, 139, 149, 151, 157, 163, 167, 173, 179, 181, 191,
                                 193, 197, 199, 211, 223, 227, 229, 233, 239, 241, 251};

} // namespace

Bn toBn(const Bytes& bytes)
{
    return Bn(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

Bytes toBytes(const BIGNUM* n)
{
    // Zero has no bytes in OpenSSL's count and so becomes an empty vector; toBn turns that back
    // into zero.
    Bytes out(static_cast<size_t>(BN_num_bytes(n)));
    BN_bn2bin(n, out.data());
    return out;
}

std::string toText(const Bytes& bytes)
{
    size_t start = 0;
    while (start < bytes.size() && bytes[start] == 0)
        ++start;
    // Digits are cut from the low end, so the top digit may have fewer than 6 bits. The byte FF
    // has 8 bits and needs 2 digits: the low six give 63, '/', and the upper two give 3, so the
    // text is "3/".
    size_t bits = (bytes.size() - start) * 8;
    size_t count = (bits + 5) / 6;
    std::string text(count, '0');
    for (size_t d = 0; d < count; ++d) {   // digit d holds bits 6d to 6d + 5 from the low end
        unsigned value = 0;
        for (size_t k = 0; k < 6 && 6 * d + k < bits; ++k) {
            size_t bit = 6 * d + k;
            if ((bytes[bytes.size() - 1 - bit / 8] >> (bit % 8)) & 1)
                value |= 1u << k;
        }
        text[count - 1 - d] = kDigits[value];
    }
    // The top digit can still be 0, as for the byte 01, which first yields "01" and then "1". Zero
    // yields an empty text.
    size_t lead = text.find_first_not_of('0');
    return lead == std::string::npos ? std::string() : text.substr(lead);
}

int fromText(const char* text, size_t room, Bytes& out)
{
    out.clear();
    while (*text == ' ' || *text == '\t' || *text == '\n')
        ++text;
    size_t count = strlen(text);
    // Rounded up to whole bytes: "3/" has 12 bits and gets 2 bytes, which fill to 00 FF and are
    // returned as FF with the count 1.
    Bytes bytes((count * 6 + 7) / 8, 0);
    for (size_t d = 0; d < count; ++d) {
        int value = digitValue(text[count - 1 - d]);
        if (value < 0)
            return 0;
        for (size_t k = 0; k < 6; ++k)
            if ((value >> k) & 1) {
                size_t bit = 6 * d + k;
                bytes[bytes.size() - 1 - bit / 8] |= static_cast<unsigned char>(1u << (bit % 8));
            }
    }
    size_t start = 0;
    while (start < bytes.size() && bytes[start] == 0)
        ++start;
    // Measured after leading zeros are gone, so padding digits do not count against room. A value
    // of zero returns 0, just like a bad character, so callers that need a number test for <= 0.
    if (bytes.size() - start > room)
        return -1;
    out.assign(bytes.begin() + static_cast<long>(start), bytes.end());
    return static_cast<int>(out.size());
}

Digest sha1(const Bytes& data)
{
    Digest d{};
    EVP_Digest(data.data(), data.size(), d.data(), nullptr, EVP_sha1(), nullptr);
    return d;
}

const Bytes& builtinN()
{
    // Decoded once, on the first call; C++ makes the initialization of a local static thread-safe,
    // and the reference stays valid afterwards.
    static const Bytes n = [] {
        Bytes b;
        fromText(kBuiltinN, kMaxNumber, b);
        return b;
    }();
    return n;
}

const Bytes& builtinG()
{
    static const Bytes g = {11};
    return g;
}

bool srp_is_prime(const BIGNUM* n, BN_CTX* ctx)
{
    for (unsigned p : kSmallPrimes) {
        BN_ULONG rest = BN_mod_word(n, p);
        if (rest == static_cast<BN_ULONG>(-1))
            return false;
        // A number divisible by p is prime only if it is p itself: 3 passes here, 15 does not.
        if (rest == 0)
            return BN_is_word(n, p);
    }
    Bn two(BN_new()), result(BN_new());
    // Fermat test to base 2: an odd prime n gives 2^n mod n = 2. It rejects most composites with
    // one exponentiation before the longer BN_check_prime.
    if (!two || !result || !BN_set_word(two.get(), 2) || !BN_mod_exp(result.get(), two.get(), n, n, ctx) ||
        !BN_is_word(result.get(), 2))
        return false;
    return BN_check_prime(n, ctx, nullptr) == 1;
}

bool groupAcceptable(const Bytes& n, const Bytes& g)
{
    if (n == builtinN() && g == builtinG())
        return true;
    if (n.size() != kMaxNumber)
        return false;
    BnCtx ctx(BN_CTX_new());
    Bn bn = toBn(n), bg = toBn(g), nMinus1(BN_new()), q(BN_new()), power(BN_new());
    // The shift gives q = (N - 1) / 2, which must be prime too.
    if (!ctx || !bn || !bg || !nMinus1 || !q || !power || !BN_sub(nMinus1.get(), bn.get(), BN_value_one()) ||
        !BN_rshift1(q.get(), nMinus1.get()))
        return false;
    // 1 < g < N - 1: g = N - 1 passes the power test but generates only {1, N - 1}.
    if (BN_cmp(bg.get(), BN_value_one()) <= 0 || BN_cmp(bg.get(), nMinus1.get()) >= 0)
        return false;
    if (!srp_is_prime(bn.get(), ctx.get()) || !srp_is_prime(q.get(), ctx.get()))
        return false;
    // g^q = N - 1 means that g generates the whole group. With N = 23 and q = 11, g = 5 gives 22
    // and passes, while g = 2 gives 1 and fails.
    return BN_mod_exp(power.get(), bg.get(), q.get(), bn.get(), ctx.get()) && BN_cmp(power.get(), nMinus1.get()) == 0;
}

std::string hashedUser(const char* user)
{
    // srp_client_init keeps this text for both H(user) and x, so both see the same cut.
    return std::string(user, strnlen(user, kUserRoom));
}

Digest computeX(const std::string& user, const std::string& p, const Bytes& salt)
{
    Bytes inner(user.begin(), user.end());
    inner.push_back(':');
    inner.insert(inner.end(), p.begin(), p.end());
    Digest innerHash = sha1(inner);
    OPENSSL_cleanse(inner.data(), inner.size());
    // x = H(salt || H(user ":" p)). The salt goes first, and any change to this layout would no
    // longer fit stored verifiers.
    Bytes outer = salt;
    outer.insert(outer.end(), innerHash.begin(), innerHash.end());
    Digest x = sha1(outer);
    OPENSSL_cleanse(outer.data(), outer.size());
    OPENSSL_cleanse(innerHash.data(), innerHash.size());
    return x;
}

bool modExp(const Bytes& g, const Bytes& e, const Bytes& n, Bytes& out)
{
    BnCtx ctx(BN_CTX_new());
    Bn bg = toBn(g), be = toBn(e), bn = toBn(n), r(BN_new());
    if (!ctx || !bg || !be || !bn || !r || BN_is_zero(bn.get()))
        return false;
    BN_set_flags(be.get(), BN_FLG_CONSTTIME);
    if (!BN_mod_exp(r.get(), bg.get(), be.get(), bn.get(), ctx.get()))
        return false;
    // Written only on success, so out keeps its old value after a failure.
    out = toBytes(r.get());
    return true;
}

bool srp_session_key(const Bytes& s, unsigned char key[SRP_KEY_LEN])
{
    size_t start = 0;
    while (start < s.size() && s[start] == 0)
        ++start;
    const unsigned char* t = s.data() + start;
    size_t n = s.size() - start;
    // At least one byte is needed for each half; with fewer, key is left untouched.
    if (n < 2)
        return false;
    size_t m = n / 2;
    Bytes e(m), f(m);
    // The bytes of T are dealt alternately to two halves. With n = 5, m is 2: e takes t[4] and
    // t[2], f takes t[3] and t[1], and the odd first byte t[0] is unused.
    for (size_t j = 0; j < m; ++j) {   // taken from the end of T
        e[j] = t[n - 1 - 2 * j];
        f[j] = t[n - 2 - 2 * j];
    }
    Digest g = sha1(e), h = sha1(f);
    // The two 20-byte digests are interleaved, which fills the 40 bytes of the key.
    for (size_t j = 0; j < SHA_DIGEST_LENGTH; ++j) {
        key[2 * j] = g[j];
        key[2 * j + 1] = h[j];
    }
    OPENSSL_cleanse(e.data(), e.size());
    OPENSSL_cleanse(f.data(), f.size());
    OPENSSL_cleanse(g.data(), g.size());
    OPENSSL_cleanse(h.data(), h.size());
    return true;
}

int putText(const std::string& text, char* buf, size_t* len)
{
    // *len holds the room on entry. On success it becomes the text length without the terminator;
    // on failure it becomes the room needed with it, and buf is not touched.
    if (*len < text.size() + 1) {
        *len = text.size() + 1;
        return SRP_ERR_BUFFER;
    }
    memcpy(buf, text.c_str(), text.size() + 1);
    *len = text.size();
    return SRP_OK;
}

} // namespace securechannel::srp
