#include "securechannel/pstream.h"
#include "securechannel/pstream_seam.h"

#include "securechannel/cipher.h"
#include "securechannel/cipherstream.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr size_t kIvRoom = 16;
constexpr size_t kMacKeyLen = 20;
constexpr size_t kCipherKeyLen = 16;
constexpr size_t kSeqLen = 4;
constexpr uint32_t kMinRecord = 16;
constexpr size_t kSettingsLen = 10;   // without the IV

struct CipherInfo {
    uint8_t id;
    fwcrypto_cipher_fn encrypt;
    fwcrypto_cipher_fn decrypt;
    uint8_t keyLen;
    uint8_t ivLen;
    uint8_t blockSize;
};
const CipherInfo kCiphers[] = {
    {PSTREAM_CIPHER_AES128, fwcrypto_aes_encrypt_cbc, fwcrypto_aes_decrypt_cbc, 16, 16, 16},
    {PSTREAM_CIPHER_DES, fwcrypto_des_encrypt_cbc, fwcrypto_des_decrypt_cbc, 8, 8, 8},
    {PSTREAM_CIPHER_BLOWFISH, fwcrypto_bf_encrypt_cbc, fwcrypto_bf_decrypt_cbc, 7, 8, 8},
    {PSTREAM_CIPHER_NONE, fwcrypto_null_encrypt_cbc, fwcrypto_null_decrypt_cbc, 0, 0, 0},
    {PSTREAM_CIPHER_3DES, fwcrypto_3des_encrypt_cbc, fwcrypto_3des_decrypt_cbc, 16, 8, 8},
};

const CipherInfo* cipherInfo(uint8_t id)
{
    for (const CipherInfo& c : kCiphers)
        if (c.id == id)
            return &c;
    return nullptr;
}

uint8_t macLength(uint8_t id)
{
    return id == PSTREAM_MAC_HMAC_MD5 ? 16 : id == PSTREAM_MAC_HMAC_SHA1 ? 20 : 0;
}

// What a settings record installs.
struct Settings {
    uint8_t cipher = PSTREAM_CIPHER_NONE;
    uint8_t mac = PSTREAM_MAC_HMAC_SHA1;
    uint8_t third = PSTREAM_THIRD_ID;
    uint8_t macLen = 20;
    uint8_t blockSize = 0;
    uint8_t keyLen = 0;
    uint8_t ivLen = 0;
    unsigned char iv[kIvRoom] = {0};
};

size_t wireLength(const Settings& s, uint32_t recordSize)
{
    size_t plain = recordSize + s.macLen;
    return s.blockSize ? (plain / s.blockSize + 1) * s.blockSize : plain;
}

void putBe32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

uint32_t getBe32(const unsigned char* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

struct MacFree { void operator()(EVP_MAC* m) const { EVP_MAC_free(m); } };

// Freed with the library that holds it (at exit, or when it is unloaded).
EVP_MAC* hmac()
{
    static const std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
    return mac.get();
}

// Forks this process has been through as the child: a pool of padding
// drawn before the last fork belongs to the parent.
std::atomic<unsigned> forkCount{0};

void countFork()
{
    forkCount.fetch_add(1, std::memory_order_relaxed);
}

// Record padding: random bytes from OpenSSL's process-wide DRBG, drawn a
// block at a time for short paddings (one draw costs about as much as
// sealing a small record). Every byte serves once; a forked child draws
// a block of its own. Without the fork handler every padding is drawn
// on its own.
bool fillPadding(unsigned char* p, size_t n)
{
    struct Pool {
        unsigned char bytes[4096];
        size_t left = 0;
        unsigned generation = 0;
    };
    static const bool forksCounted = pthread_atfork(nullptr, nullptr, countFork) == 0;
    thread_local Pool pool;
    if (n == 0)
        return true;
    if (n > sizeof pool.bytes || !forksCounted)
        return RAND_bytes(p, static_cast<int>(n)) == 1;
    const unsigned generation = forkCount.load(std::memory_order_relaxed);
    if (pool.left < n || pool.generation != generation) {
        if (RAND_bytes(pool.bytes, static_cast<int>(sizeof pool.bytes)) != 1) {
            pool.left = 0;
            return false;
        }
        pool.left = sizeof pool.bytes;
        pool.generation = generation;
    }
    unsigned char* next = pool.bytes + sizeof pool.bytes - pool.left;
    memcpy(p, next, n);
    OPENSSL_cleanse(next, n);
    pool.left -= n;
    return true;
}

// One set of record settings with the contexts that seal and open under it,
// set up on first use: the cipher keyed once and restarted from the IV for
// every record, the HMAC keyed once and re-initialised for every record.
struct Suite {
    Settings s;
    bool ready = false;
    securechannel::CipherStream seal;
    securechannel::CipherStream open;
    std::unique_ptr<EVP_MAC_CTX, void (*)(EVP_MAC_CTX*)> mac{nullptr, EVP_MAC_CTX_free};

    explicit Suite(const Settings& settings = Settings()) : s(settings) {}
    ~Suite() { OPENSSL_cleanse(&s, sizeof s); }
    Suite(const Suite&) = delete;
    Suite& operator=(const Suite&) = delete;

    void change(const Settings& next)
    {
        s = next;
        ready = false;
    }
};

// Wipes a stack buffer's used part when it goes out of scope.
struct WipeOnExit {
    unsigned char* p;
    size_t n;
    ~WipeOnExit() { OPENSSL_cleanse(p, n); }
};

// Room of a record's plaintext with its MAC, and of its wire form.
constexpr size_t kPlainRoom = PSTREAM_MAX_RECORD + EVP_MAX_MD_SIZE;
constexpr size_t kWireRoom = kPlainRoom + kIvRoom;

} // namespace

struct pstream {
    unsigned char cipherKey[kCipherKeyLen] = {0};
    unsigned char macKey[kMacKeyLen] = {0};
    Suite suite;
    std::unique_ptr<Suite> previousIn;    // responder: the peer's settings before ours
    uint8_t version = 4;
    uint8_t flag = 0;
    uint32_t recordSize = PSTREAM_DEFAULT_RECORD;
    bool inSynced = false;                // the first input number has been taken
    uint32_t expectedIn = 0;
    uint32_t outNumber = 0;
    std::vector<uint8_t> proposal;        // counted lists of a received proposal

    ~pstream()
    {
        OPENSSL_cleanse(cipherKey, sizeof cipherKey);
        OPENSSL_cleanse(macKey, sizeof macKey);
    }
};

namespace {

// Sets up a suite's contexts once for the stream's keys: false when its
// cipher or MAC cannot be used.
bool prepare(const pstream& ps, Suite& suite)
{
    if (suite.ready)
        return true;
    const Settings& s = suite.s;
    const CipherInfo* c = cipherInfo(s.cipher);
    const char* digest = s.mac == PSTREAM_MAC_HMAC_MD5 ? "MD5" : "SHA1";
    size_t keyLen = s.mac == PSTREAM_MAC_HMAC_MD5 ? 16 : kMacKeyLen;
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>(digest), 0),
                           OSSL_PARAM_construct_end()};
    suite.mac.reset(hmac() ? EVP_MAC_CTX_new(hmac()) : nullptr);
    bool ok = c && suite.mac && EVP_MAC_init(suite.mac.get(), ps.macKey, keyLen, params) == 1;
    if (ok && s.cipher != PSTREAM_CIPHER_NONE)
        ok = suite.seal.open(c->encrypt, ps.cipherKey, s.keyLen, s.iv, s.ivLen) == FWCRYPTO_CIPHER_OK &&
             suite.open.open(c->decrypt, ps.cipherKey, s.keyLen, s.iv, s.ivLen) == FWCRYPTO_CIPHER_OK;
    suite.ready = ok;
    return ok;
}

// MAC of the first n bytes under a prepared suite.
bool recordMac(Suite& suite, const unsigned char* data, size_t n, unsigned char* out)
{
    size_t len = 0;
    return EVP_MAC_init(suite.mac.get(), nullptr, 0, nullptr) == 1 &&
           EVP_MAC_update(suite.mac.get(), data, n) == 1 &&
           EVP_MAC_final(suite.mac.get(), out, &len, suite.s.macLen) == 1 && len == suite.s.macLen;
}

// Runs n bytes through one direction of a suite's cipher from its IV (a copy
// without a cipher): the bytes produced, or false.
bool crypt(Suite& suite, securechannel::CipherStream& stream, const unsigned char* in, size_t n, unsigned char* out,
           size_t* produced)
{
    if (suite.s.cipher == PSTREAM_CIPHER_NONE) {
        memcpy(out, in, n);
        *produced = n;
        return true;
    }
    size_t body = 0, tail = 0;
    if (!stream.restart(suite.s.iv, suite.s.ivLen) || !stream.update(in, n, out, &body) ||
        !stream.finish(out + body, &tail))
        return false;
    *produced = body + tail;
    return true;
}

// Opens a wire record under the given settings in plain (room for the whole
// wire record): its first R bytes are then the record's plaintext. A refused
// record leaves plain wiped and the stream as it was.
bool openIn(pstream& ps, Suite& suite, const unsigned char* wire, size_t len, unsigned char* plain)
{
    const Settings& s = suite.s;
    size_t plainLen = ps.recordSize + s.macLen;
    if (len != wireLength(s, ps.recordSize) || len > kWireRoom || !prepare(ps, suite))
        return false;
    size_t got = 0;
    bool deciphered = crypt(suite, suite.open, wire, len, plain, &got) && got == plainLen;
    if (!deciphered)
        memset(plain, 0, len);
    // The MAC is computed whether or not deciphering worked, so that both
    // failures take the same time.
    unsigned char mac[EVP_MAX_MD_SIZE];
    bool macOk = recordMac(suite, plain, ps.recordSize, mac) &&
                 CRYPTO_memcmp(mac, plain + ps.recordSize, s.macLen) == 0;
    bool numberOk = deciphered && macOk;
    if (numberOk && ps.version >= 2) {
        uint32_t number = getBe32(plain + ps.recordSize - kSeqLen);
        numberOk = !ps.inSynced || number == ps.expectedIn;
        if (numberOk) {
            ps.inSynced = true;
            ps.expectedIn = number + 1;   // wraps from 4,294,967,295 to 0
        }
    }
    if (!numberOk)
        OPENSSL_cleanse(plain, len);
    return numberOk;
}

// Opens a wire record under the given settings into out (R bytes).
bool openWith(pstream& ps, Suite& suite, const unsigned char* wire, size_t len, unsigned char* out)
{
    unsigned char plain[kWireRoom];
    WipeOnExit wipe{plain, std::min(len, kWireRoom)};
    if (!openIn(ps, suite, wire, len, plain))
        return false;
    memcpy(out, plain, ps.recordSize);
    return true;
}

// Both settings a record may be under: the current ones, then the peer's
// earlier ones while they may still apply.
template <typename Open>
bool openEither(pstream& ps, Open open)
{
    if (open(ps.suite)) {
        ps.previousIn.reset();
        return true;
    }
    return ps.previousIn && open(*ps.previousIn);
}

bool applySettingsRecord(const unsigned char* rec, size_t len, Suite& suite, uint32_t& recordSize)
{
    if (len < kSettingsLen)
        return false;
    Settings next;
    next.cipher = rec[1];
    next.mac = rec[2];
    next.third = rec[3];
    uint32_t size = (uint32_t{rec[4]} << 8) | rec[5];
    next.macLen = rec[6];
    next.blockSize = rec[7];
    next.keyLen = rec[8];
    next.ivLen = rec[9];
    const CipherInfo* c = cipherInfo(next.cipher);
    // Fields that would make records unreadable or reach past the keys are refused.
    if (!c || next.ivLen > kIvRoom || len < kSettingsLen + next.ivLen || macLength(next.mac) == 0 ||
        next.macLen != macLength(next.mac) || next.blockSize != c->blockSize || next.keyLen > kCipherKeyLen ||
        size < kMinRecord || size > PSTREAM_MAX_RECORD)
        return false;
    memcpy(next.iv, rec + kSettingsLen, next.ivLen);
    suite.change(next);
    OPENSSL_cleanse(&next, sizeof next);
    recordSize = size;
    return true;
}

} // namespace

extern "C" {

pstream_t* pstream_new(const unsigned char* session_key, const unsigned char* salt, size_t salt_len, int flag,
                       int version)
{
    if (!session_key || (!salt && salt_len > 0) || version < 1 || version > 4)
        return nullptr;
    auto ps = std::make_unique<pstream>();
    ps->version = static_cast<uint8_t>(version);
    ps->flag = flag ? 1 : 0;
    memcpy(ps->cipherKey, session_key, kCipherKeyLen);
    // MAC key = SHA-1(session key || salt || 01 01 01 || twenty zero bytes)
    std::vector<unsigned char> material(session_key, session_key + PSTREAM_SESSION_KEY_LEN);
    material.insert(material.end(), salt, salt + salt_len);
    material.insert(material.end(), 3, 1);
    material.insert(material.end(), 20, 0);
    unsigned int len = 0;
    bool ok = EVP_Digest(material.data(), material.size(), ps->macKey, &len, EVP_sha1(), nullptr) == 1;
    OPENSSL_cleanse(material.data(), material.size());
    if (!ok)
        return nullptr;
    if (version >= 2) {
        unsigned char n[4];
        if (!fwcrypto_fillrand(n, sizeof n))
            return nullptr;
        ps->outNumber = getBe32(n);
    }
    return ps.release();
}

void pstream_free(pstream_t* ps)
{
    delete ps;
}

uint32_t pstream_record_size(const pstream_t* ps)
{
    return ps ? ps->recordSize : 0;
}

uint32_t pstream_mac_length(const pstream_t* ps)
{
    return ps ? ps->suite.s.macLen : 0;
}

uint32_t pstream_block_size(const pstream_t* ps)
{
    return ps ? ps->suite.s.blockSize : 0;
}

int pstream_version(const pstream_t* ps)
{
    return ps ? ps->version : 0;
}

size_t pstream_wire_length(const pstream_t* ps)
{
    return ps ? wireLength(ps->suite.s, ps->recordSize) : 0;
}

size_t pstream_previous_wire_length(const pstream_t* ps)
{
    return ps && ps->previousIn ? wireLength(ps->previousIn->s, ps->recordSize) : 0;
}

int pstream_set_record_size(pstream_t* ps, uint32_t size)
{
    if (!ps || size < kMinRecord || size > PSTREAM_MAX_RECORD)
        return 0;
    ps->recordSize = size;
    return 1;
}

size_t pstream_max_payload(const pstream_t* ps)
{
    if (!ps)
        return 0;
    return ps->recordSize - (ps->version >= 2 ? kSeqLen : 1);
}

int pstream_seal_record(pstream_t* ps, const unsigned char* payload, size_t len, unsigned char* out,
                        size_t* out_len)
{
    if (!ps || !payload || len == 0 || !out || !out_len || len > pstream_max_payload(ps))
        return 0;
    Suite& suite = ps->suite;
    const Settings& s = suite.s;
    size_t wire = wireLength(s, ps->recordSize);
    if (*out_len < wire || !prepare(*ps, suite))
        return 0;
    size_t r = ps->recordSize;
    unsigned char plain[kPlainRoom];
    WipeOnExit wipe{plain, r + s.macLen};
    memcpy(plain, payload, len);
    size_t end = len;
    if (ps->version <= 3 && end < r)
        plain[end++] = 0;
    // The record number takes the last bytes from version 2 on.
    const size_t padEnd = ps->version >= 2 ? r - kSeqLen : r;
    if (end < padEnd && !fillPadding(plain + end, padEnd - end))
        return 0;
    if (ps->version >= 2) {
        if (plain[0] == PSTREAM_REC_DATA && ps->version < 4)
            putBe32(plain + 3, ps->outNumber);
        putBe32(plain + r - kSeqLen, ps->outNumber);
    }
    size_t produced = 0;
    if (!recordMac(suite, plain, r, plain + r) || !crypt(suite, suite.seal, plain, r + s.macLen, out, &produced) ||
        produced != wire)
        return 0;
    if (ps->version >= 2)
        ++ps->outNumber;   // wraps from 4,294,967,295 to 0
    *out_len = produced;
    return 1;
}

void pstream_set_out_number(pstream_t* ps, uint32_t number)
{
    ps->outNumber = number;
}

int pstream_open_record(pstream_t* ps, const unsigned char* wire, size_t len, unsigned char* out,
                        size_t* out_len)
{
    if (!ps || !wire || !out || !out_len || *out_len < ps->recordSize)
        return 0;
    if (!openEither(*ps, [&](Suite& suite) { return openWith(*ps, suite, wire, len, out); }))
        return 0;
    *out_len = ps->recordSize;
    return 1;
}

int pstream_open_record_in(pstream_t* ps, const unsigned char* wire, size_t len, unsigned char* room,
                           size_t room_len)
{
    if (!ps || !wire || !room || room_len < len)
        return 0;
    return openEither(*ps, [&](Suite& suite) { return openIn(*ps, suite, wire, len, room); }) ? 1 : 0;
}

int pstream_setsetting(pstream_t* ps, const unsigned char* record, size_t len)
{
    if (!ps || !record || len == 0)
        return 0;
    switch (record[0]) {
    case PSTREAM_REC_SETTINGS:
        return applySettingsRecord(record, len, ps->suite, ps->recordSize) ? 1 : 0;
    case PSTREAM_REC_BLOCKSIZE:
        return len >= 3 && pstream_set_record_size(ps, (uint32_t{record[1]} << 8) | record[2]);
    case PSTREAM_REC_PROPOSAL: {
        // Three counted lists must fit in the record.
        size_t at = 1;
        for (int list = 0; list < 3; ++list) {
            if (at >= len || at + 1 + record[at] > len)
                return 0;
            at += 1 + record[at];
        }
        ps->proposal.assign(record + 1, record + at);
        return 1;
    }
    default:
        return 0;
    }
}

int pstream_proposal(unsigned char* buf, size_t size)
{
    static const unsigned char proposal[] = {PSTREAM_REC_PROPOSAL,
                                             4,
                                             PSTREAM_CIPHER_NONE,
                                             PSTREAM_CIPHER_DES,
                                             PSTREAM_CIPHER_AES128,
                                             PSTREAM_CIPHER_3DES,
                                             2,
                                             PSTREAM_MAC_HMAC_MD5,
                                             PSTREAM_MAC_HMAC_SHA1,
                                             1,
                                             PSTREAM_THIRD_ID};
    if (!buf || size < sizeof proposal)
        return 0;
    memcpy(buf, proposal, sizeof proposal);
    return static_cast<int>(sizeof proposal);
}

int pstream_settings_record(unsigned char* buf, size_t size)
{
    const unsigned char head[kSettingsLen] = {PSTREAM_REC_SETTINGS, PSTREAM_CIPHER_AES128, PSTREAM_MAC_HMAC_SHA1,
                                              PSTREAM_THIRD_ID,     2,  0, 20, 16, 16, 16};
    if (!buf || size < kSettingsLen + kIvRoom)
        return 0;
    memcpy(buf, head, sizeof head);
    if (!fwcrypto_fillrand(buf + kSettingsLen, kIvRoom))
        return 0;
    return static_cast<int>(kSettingsLen + kIvRoom);
}

int pstream_accept_setting(pstream_t* ps, const unsigned char* record, size_t len)
{
    if (!ps || !record)
        return 0;
    auto before = std::make_unique<Suite>(ps->suite.s);
    uint32_t size = ps->recordSize;   // the record size stays as it is
    if (len == 0 || record[0] != PSTREAM_REC_SETTINGS || !applySettingsRecord(record, len, ps->suite, size))
        return 0;
    ps->previousIn = std::move(before);
    return 1;
}

} // extern "C"
