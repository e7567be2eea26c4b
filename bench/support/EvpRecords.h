/*
 * Builds each record in a scratch buffer as r bytes ending in a running number, appends a MAC over
 * those bytes and enciphers the whole; opening reverses this and compares MAC and number. The
 * contexts are set up once with their keys and only restarted for each record. Sealing and opening
 * keep separate counters, so records must be opened in the order they were sealed. Both share one
 * MAC context, so one object must not be used by two threads at once.
 */
#pragma once

// Protected-stream records (AES-128-CBC, HMAC-SHA1, the number in the last
// four bytes) sealed and opened with OpenSSL directly, the way a careful
// caller writes it: the baseline the stream's benchmarks compare with. Only
// the padding a record carries is drawn at random: a full record draws none.

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Records of r bytes.
class EvpRecords {
public:
    static constexpr size_t kSeq = 4;
    static constexpr size_t kMac = 20;

    // The extra 16 bytes in back_ leave room for one cipher block of padding.
    explicit EvpRecords(size_t r) : r_(r), plain_(r + kMac), back_(r + kMac + 16)
    {
        mac_ = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        cipher_ = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
        macCtx_ = EVP_MAC_CTX_new(mac_);
        enc_ = EVP_CIPHER_CTX_new();
        dec_ = EVP_CIPHER_CTX_new();
        char digest[] = "SHA1";
        OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_end()};
        EVP_MAC_init(macCtx_, macKey_, sizeof macKey_, params);
        EVP_EncryptInit_ex2(enc_, cipher_, key_, iv_, nullptr);
        EVP_DecryptInit_ex2(dec_, cipher_, key_, iv_, nullptr);
    }
    // A copy would free the same OpenSSL contexts twice.
    EvpRecords(const EvpRecords&) = delete;
    EvpRecords& operator=(const EvpRecords&) = delete;
    ~EvpRecords()
    {
        EVP_CIPHER_CTX_free(enc_);
        EVP_CIPHER_CTX_free(dec_);
        EVP_MAC_CTX_free(macCtx_);
        EVP_CIPHER_free(cipher_);
        EVP_MAC_free(mac_);
    }

    // One record: payload, padding, number, MAC, encipher.
    size_t seal(const unsigned char* payload, size_t len, unsigned char* wire)
    {
        unsigned char* p = plain_.data();
        memcpy(p, payload, len);
        if (len < r_ - kSeq)
            RAND_bytes(p + len, static_cast<int>(r_ - kSeq - len));
        putNumber(p + r_ - kSeq, out_++);
        size_t macLen = 0;
        // A null key restarts the MAC with the key and digest set in the constructor.
        EVP_MAC_init(macCtx_, nullptr, 0, nullptr);
        EVP_MAC_update(macCtx_, p, r_);
        EVP_MAC_final(macCtx_, p + r_, &macLen, kMac);
        int n = 0, m = 0;
        // Only the IV is given again, so each record starts its own CBC chain and deciphers
        // without the one before.
        EVP_EncryptInit_ex2(enc_, nullptr, nullptr, iv_, nullptr);
        EVP_EncryptUpdate(enc_, wire, &n, p, static_cast<int>(r_ + kMac));
        EVP_EncryptFinal_ex(enc_, wire + n, &m);
        OPENSSL_cleanse(p, r_ + kMac);
        return static_cast<size_t>(n + m);
    }
    // Decipher, MAC check and number check.
    bool open(const unsigned char* wire, size_t len)
    {
        unsigned char* p = back_.data();
        int n = 0, m = 0;
        EVP_DecryptInit_ex2(dec_, nullptr, nullptr, iv_, nullptr);
        bool ok = EVP_DecryptUpdate(dec_, p, &n, wire, static_cast<int>(len)) == 1 &&
                  EVP_DecryptFinal_ex(dec_, p + n, &m) == 1;
        unsigned char mac[EVP_MAX_MD_SIZE];
        size_t macLen = 0;
        EVP_MAC_init(macCtx_, nullptr, 0, nullptr);
        EVP_MAC_update(macCtx_, p, r_);
        EVP_MAC_final(macCtx_, mac, &macLen, sizeof mac);
        // The number is compared, and in_ advanced, only once deciphering and the MAC have passed.
        ok = ok && CRYPTO_memcmp(mac, p + r_, kMac) == 0 && number(p + r_ - kSeq) == in_++;
        OPENSSL_cleanse(p, r_ + kMac);
        return ok;
    }

private:
    static void putNumber(unsigned char* p, uint32_t v)
    {
        // Most significant byte first: 258 is stored as 0, 0, 1, 2.
        for (int i = 3; i >= 0; --i, v >>= 8)
            p[i] = static_cast<unsigned char>(v);
    }
    static uint32_t number(const unsigned char* p)
    {
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    }

    size_t r_;
    std::vector<unsigned char> plain_, back_;
    // The same in each object, so one object can open what another sealed.
    unsigned char key_[16] = {1}, iv_[16] = {2}, macKey_[kMac] = {3};
    uint32_t out_ = 0, in_ = 0;
    EVP_MAC* mac_;
    EVP_CIPHER* cipher_;
    EVP_MAC_CTX* macCtx_;
    EVP_CIPHER_CTX* enc_;
    EVP_CIPHER_CTX* dec_;
};

