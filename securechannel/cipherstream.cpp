/*
 * Maps each cipher function to an algorithm, mode and direction, and runs it on an OpenSSL
 * context. The address of an exported function serves as its identity: it passes itself to
 * runMember, and CipherStream::open looks it up in kMembers, checks the key and IV lengths, and
 * takes the fetched cipher from a table built on first use. After open, data goes through update
 * any number of times and then finish; restart begins a new message under the same key. The
 * no-cipher functions stand apart and just copy.
 */
#include "securechannel/cipherstream.h"

#include "securechannel/fwcrypto.h"

#include <openssl/crypto.h>
#include <openssl/provider.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace securechannel {
namespace {

// The values index kLimits, kOtherNames and the cipher arrays, so a new entry needs a row or
// column at the same position in each.
enum Alg { kAes, kDes, kTripleDes, kBlowfish, kAlgCount };
enum Mode { kEcb, kCbc, kCfb, kOfb, kCfb8, kModeCount };

struct Member {
    fwcrypto_cipher_fn fn;
    Alg alg;
    Mode mode;
    bool encrypt;
};

// clang-format off
#define FWCRYPTO_CIPHER_MEMBERS(X) \
    X(aes, kAes, ecb, kEcb)  X(aes, kAes, cbc, kCbc)  X(aes, kAes, cfb, kCfb)  X(aes, kAes, ofb, kOfb) \
    X(aes, kAes, cfb8, kCfb8) \
    X(des, kDes, ecb, kEcb)  X(des, kDes, cbc, kCbc)  X(des, kDes, cfb, kCfb)  X(des, kDes, ofb, kOfb) \
    X(des, kDes, cfb8, kCfb8) \
    X(3des, kTripleDes, ecb, kEcb) X(3des, kTripleDes, cbc, kCbc) X(3des, kTripleDes, cfb, kCfb) \
    X(3des, kTripleDes, ofb, kOfb) \
    X(bf, kBlowfish, ecb, kEcb) X(bf, kBlowfish, cbc, kCbc) X(bf, kBlowfish, cfb, kCfb) \
    X(bf, kBlowfish, ofb, kOfb)
// clang-format on

#define FWCRYPTO_MEMBER_ROWS(alg, a, mode, m)                                                          \
    {fwcrypto_##alg##_encrypt_##mode, a, m, true}, {fwcrypto_##alg##_decrypt_##mode, a, m, false},
// Each X entry gives two rows, encrypt and decrypt, so the 18 entries make 36 members. The same
// list produces the function definitions further down, which keeps the table and the functions in
// step.
const Member kMembers[] = {FWCRYPTO_CIPHER_MEMBERS(FWCRYPTO_MEMBER_ROWS)};
#undef FWCRYPTO_MEMBER_ROWS

const Member* findMember(fwcrypto_cipher_fn fn)
{
    // A null fn equals no row, so it ends as not found.
    for (const Member& m : kMembers)
        if (m.fn == fn)
            return &m;
    return nullptr;
}

// ivRoom is the longest IV accepted, and needsInit bars the algorithm in every mode until the
// library is initialised.
struct AlgLimits {
    size_t maxKey;
    size_t ivRoom;
    bool needsInit;
};
// Rows follow the order of Alg. Triple DES takes at most 16 bytes, matching the two-key DES-EDE
// ciphers named below.
constexpr std::array<AlgLimits, kAlgCount> kLimits = {{
    {32, 16, false},  // AES: before initialisation only CBC with a 16-byte key
    {8, 8, false},
    {16, 8, true},
    {32, 8, true},
}};

// OpenSSL names per algorithm variant and mode; AES has three key sizes.
const char* const kAesNames[3][kModeCount] = {
    {"AES-128-ECB", "AES-128-CBC", "AES-128-CFB", "AES-128-OFB", "AES-128-CFB8"},
    {"AES-192-ECB", "AES-192-CBC", "AES-192-CFB", "AES-192-OFB", "AES-192-CFB8"},
    {"AES-256-ECB", "AES-256-CBC", "AES-256-CFB", "AES-256-OFB", "AES-256-CFB8"},
};
// The empty first row stands for AES, so that an Alg value can be used as the index directly. Each
// nullptr is a mode that has no member for that algorithm.
const char* const kOtherNames[kAlgCount][kModeCount] = {
    {},
    {"DES-ECB", "DES-CBC", "DES-CFB", "DES-OFB", "DES-CFB8"},
    {"DES-EDE-ECB", "DES-EDE-CBC", "DES-EDE-CFB", "DES-EDE-OFB", nullptr},
    {"BF-ECB", "BF-CBC", "BF-CFB", "BF-OFB", nullptr},
};

// Single DES and Blowfish live in OpenSSL's legacy provider; the family
// fetches all its ciphers from a library context of its own that holds the
// default and the legacy provider, so the rest of the process keeps OpenSSL's
// defaults.
class CipherTable {
public:
    CipherTable()
    {
        libctx_ = OSSL_LIB_CTX_new();
        // On failure the cipher pointers stay null, and open then reports an error for each
        // member.
        if (!libctx_ || !(providers_[0] = OSSL_PROVIDER_load(libctx_, "default")) ||
            !(providers_[1] = OSSL_PROVIDER_load(libctx_, "legacy")))
            return;
        for (int v = 0; v < 3; ++v)
            for (int m = 0; m < kModeCount; ++m)
                aes_[v][m] = EVP_CIPHER_fetch(libctx_, kAesNames[v][m], nullptr);
        for (int a = kDes; a < kAlgCount; ++a)
            for (int m = 0; m < kModeCount; ++m)
                if (kOtherNames[a][m])
                    other_[a][m] = EVP_CIPHER_fetch(libctx_, kOtherNames[a][m], nullptr);
    }
    // Freed with the library that holds the table (at exit, or when it is unloaded).
    ~CipherTable()
    {
        // Ciphers go before the providers they were fetched from, and the context last.
        // EVP_CIPHER_free and OSSL_LIB_CTX_free accept null, so a table that was only partly built
        // is handled too.
        for (auto& ciphers : aes_)
            for (EVP_CIPHER* cipher : ciphers)
                EVP_CIPHER_free(cipher);
        for (auto& ciphers : other_)
            for (EVP_CIPHER* cipher : ciphers)
                EVP_CIPHER_free(cipher);
        for (OSSL_PROVIDER* provider : providers_)
            if (provider)
                OSSL_PROVIDER_unload(provider);
        OSSL_LIB_CTX_free(libctx_);
    }
    CipherTable(const CipherTable&) = delete;
    CipherTable& operator=(const CipherTable&) = delete;
    const EVP_CIPHER* get(Alg alg, Mode mode, size_t aesVariant) const
    {
        // aesVariant counts only for AES: 0, 1 and 2 stand for 128, 192 and 256 bits. The result
        // is null if the fetch failed.
        return alg == kAes ? aes_[aesVariant][mode] : other_[alg][mode];
    }

private:
    OSSL_LIB_CTX* libctx_ = nullptr;
    OSSL_PROVIDER* providers_[2] = {};
    EVP_CIPHER* aes_[3][kModeCount] = {};
    EVP_CIPHER* other_[kAlgCount][kModeCount] = {};
};

const CipherTable& cipherTable()
{
    // Built once, on first use, and concurrent first callers wait for it. A failed build is kept
    // as well, so loading is not tried again later.
    static const CipherTable table;
    return table;
}

} // namespace

bool CipherStream::isCipherMember(fwcrypto_cipher_fn member)
{
    return findMember(member) != nullptr;
}

int CipherStream::open(fwcrypto_cipher_fn member, const unsigned char* key, size_t keyLen,
                       const unsigned char* iv, size_t ivLen)
{
    const Member* m = findMember(member);
    if (!m)
        return FWCRYPTO_CIPHER_NOT_MEMBER;
    const AlgLimits& limits = kLimits[m->alg];
    // Both limits must be tested before the copies below, because they keep memcpy inside keyBuf
    // and ivBuf.
    if (keyLen > limits.maxKey)
        return FWCRYPTO_CIPHER_KEY_LONG;
    if (ivLen > limits.ivRoom)
        return FWCRYPTO_CIPHER_IV_LONG;
    // Before initialisation this leaves single DES in all its modes, and AES only in CBC with at
    // most 16 key bytes.
    if (!fw_libcrypto_is_branch(FW_LIBCRYPTO_KIND_INITIALISED) &&
        (limits.needsInit || (m->alg == kAes && (m->mode != kCbc || keyLen > 16))))
        return FWCRYPTO_CIPHER_KIND;
    if (!key)
        return FWCRYPTO_CIPHER_ERROR;

    // The key length picks the smallest AES key that holds it. A 20-byte key selects AES-192 and
    // is filled up with four zero bytes.
    size_t aesVariant = keyLen <= 16 ? 0 : keyLen <= 24 ? 1 : 2;
    const EVP_CIPHER* cipher = cipherTable().get(m->alg, m->mode, aesVariant);
    if (!cipher)
        return FWCRYPTO_CIPHER_ERROR;

    // Key and IV go into zeroed buffers of the algorithm's room: shorter ones are zero-padded.
    unsigned char keyBuf[32] = {0};
    unsigned char ivBuf[16] = {0};
    memcpy(keyBuf, key, keyLen);
    if (iv)
        memcpy(ivBuf, iv, ivLen);

    ctx_.reset(EVP_CIPHER_CTX_new());
    int enc = m->encrypt ? 1 : 0;
    // The first call sets only cipher and direction, because the key length has to be changed
    // before the key is loaded; the second call then loads key and IV.
    bool ok = ctx_ && EVP_CipherInit_ex2(ctx_.get(), cipher, nullptr, nullptr, enc, nullptr) == 1;
    if (ok && m->alg == kBlowfish)   // Blowfish takes the key at its own length
        ok = EVP_CIPHER_CTX_set_key_length(ctx_.get(), static_cast<int>(keyLen)) == 1;
    ok = ok && EVP_CipherInit_ex2(ctx_.get(), nullptr, keyBuf, ivBuf, enc, nullptr) == 1;
    OPENSSL_cleanse(keyBuf, sizeof keyBuf);
    OPENSSL_cleanse(ivBuf, sizeof ivBuf);
    if (!ok) {
        // Without a context, update with data, finish and restart all fail, so a half-set-up
        // stream cannot be used.
        ctx_.reset();
        return FWCRYPTO_CIPHER_ERROR;
    }
    encrypt_ = m->encrypt;
    blockSize_ = static_cast<size_t>(EVP_CIPHER_get_block_size(cipher));
    // Only ECB and CBC pad to whole blocks; in the other modes the output is as long as the input,
    // so a unit of 1 is enough.
    roomBlock_ = (m->mode == kEcb || m->mode == kCbc) ? blockSize_ : 1;
    return FWCRYPTO_CIPHER_OK;
}

// Passing no key keeps the one loaded by open. Unlike open, which refuses an IV that is too long,
// this uses only its first 16 bytes.
bool CipherStream::restart(const unsigned char* iv, size_t ivLen)
{
    unsigned char ivBuf[16] = {0};
    if (iv)
        memcpy(ivBuf, iv, std::min(ivLen, sizeof ivBuf));
    return ctx_ && EVP_CipherInit_ex2(ctx_.get(), nullptr, nullptr, ivBuf, encrypt_ ? 1 : 0, nullptr) == 1;
}

size_t CipherStream::roomFor(size_t inLen) const
{
    // Padding adds at least one byte, so a full last block needs another one: with 16-byte blocks,
    // 13 bytes need 16 and 16 bytes need 32. With a unit of 1 the result is one byte more than the
    // input. Deciphering never yields more than it was given.
    return encrypt_ ? (inLen / roomBlock_ + 1) * roomBlock_ : inLen;
}

bool CipherStream::update(const unsigned char* in, size_t n, unsigned char* out, size_t* produced)
{
    *produced = 0;
    while (n > 0) {
        // OpenSSL counts in int, so longer input is split. Half of INT_MAX leaves space for an
        // output count that exceeds the piece by a block.
        int piece = static_cast<int>(std::min<size_t>(n, INT_MAX / 2));
        int written = 0;
        // Block modes keep back an incomplete block, so written may be less than piece:
        // enciphering 20 bytes in AES-CBC gives 16 here, and the other 4 come out in finish.
        if (!ctx_ || EVP_CipherUpdate(ctx_.get(), out + *produced, &written, in, piece) != 1)
            return false;
        *produced += static_cast<size_t>(written);
        in += piece;
        n -= static_cast<size_t>(piece);
    }
    return true;
}

bool CipherStream::finish(unsigned char* out, size_t* produced)
{
    int written = 0;
    *produced = 0;
    // For ECB and CBC this writes the padded last block, or checks and strips the padding when
    // deciphering, which fails on damaged padding or a partial block. The other modes have no
    // padding, so a wrong key goes unnoticed here.
    if (!ctx_ || EVP_CipherFinal_ex(ctx_.get(), out, &written) != 1)
        return false;
    *produced = static_cast<size_t>(written);
    return true;
}

namespace {

int runMember(fwcrypto_cipher_fn fn, const unsigned char* in, size_t inLen, unsigned char* out, size_t* outLen,
              const unsigned char* key, size_t keyLen, const unsigned char* iv, size_t ivLen)
{
    // A null input is accepted with length 0; enciphering nothing in ECB or CBC still yields one
    // block of padding.
    if ((!in && inLen > 0) || !out || !outLen || !key)
        return FWCRYPTO_CIPHER_ERROR;
    CipherStream stream;
    int rc = stream.open(fn, key, keyLen, iv, ivLen);
    if (rc != FWCRYPTO_CIPHER_OK)
        return rc;
    size_t need = stream.roomFor(inLen);
    // Nothing has been written yet, so the caller can repeat the call with the room reported.
    if (*outLen < need) {
        *outLen = need;
        return FWCRYPTO_CIPHER_ROOM;
    }
    size_t body = 0, tail = 0;
    // finish continues where update stopped. Deciphering 32 bytes of AES-CBC that hold 20 bytes of
    // text gives body = 16, as the last block waits for its padding check, then tail = 4.
    if (!stream.update(in, inLen, out, &body) || !stream.finish(out + body, &tail)) {
        // need is at most *outLen at this point, so the wipe stays inside the caller's buffer. The
        // length is left unchanged.
        OPENSSL_cleanse(out, need);
        return FWCRYPTO_CIPHER_ERROR;
    }
    *outLen = body + tail;
    return FWCRYPTO_CIPHER_OK;
}

} // namespace
} // namespace securechannel

extern "C" {

#define FWCRYPTO_MEMBER_DEFS(alg, a, mode, m)                                                          \
    FWCRYPTO_CIPHER_MEMBER(fwcrypto_##alg##_encrypt_##mode)                                            \
    {                                                                                                  \
        return securechannel::runMember(fwcrypto_##alg##_encrypt_##mode, in, in_len, out, out_len, key, \
                                        key_len, iv, iv_len);                                          \
    }                                                                                                  \
    FWCRYPTO_CIPHER_MEMBER(fwcrypto_##alg##_decrypt_##mode)                                            \
    {                                                                                                  \
        return securechannel::runMember(fwcrypto_##alg##_decrypt_##mode, in, in_len, out, out_len, key, \
                                        key_len, iv, iv_len);                                          \
    }
// Each function passes its own address, which is the key that findMember searches for.
FWCRYPTO_CIPHER_MEMBERS(FWCRYPTO_MEMBER_DEFS)
#undef FWCRYPTO_MEMBER_DEFS

FWCRYPTO_CIPHER_MEMBER(fwcrypto_null_encrypt_ecb)
{
    // key and iv are not looked at, so both may be null here, unlike in the real ciphers.
    if ((!in && in_len > 0) || !out || !out_len)
        return FWCRYPTO_CIPHER_ERROR;
    if (*out_len < in_len) {
        *out_len = in_len;
        return FWCRYPTO_CIPHER_ROOM;
    }
    // memmove allows in and out to overlap, and the test avoids passing it a null in.
    if (in_len > 0)
        memmove(out, in, in_len);
    *out_len = in_len;
    return FWCRYPTO_CIPHER_OK;
}

// An alias needs its target defined in the same translation unit under its plain symbol name,
// which extern "C" provides. All these names share one address, so comparing the function pointers
// cannot tell them apart.
#define FWCRYPTO_NULL_ALIAS(name)                                                                      \
    FWCRYPTO_CIPHER_MEMBER(name) __attribute__((alias("fwcrypto_null_encrypt_ecb")));
FWCRYPTO_NULL_ALIAS(fwcrypto_null_decrypt_ecb)
FWCRYPTO_NULL_ALIAS(fwcrypto_null_encrypt_cbc)
FWCRYPTO_NULL_ALIAS(fwcrypto_null_decrypt_cbc)
FWCRYPTO_NULL_ALIAS(fwcrypto_null_encrypt_cfb)
FWCRYPTO_NULL_ALIAS(fwcrypto_null_decrypt_cfb)
FWCRYPTO_NULL_ALIAS(fwcrypto_null_encrypt_ofb)
FWCRYPTO_NULL_ALIAS(fwcrypto_null_decrypt_ofb)
#undef FWCRYPTO_NULL_ALIAS

} // extern "C"
