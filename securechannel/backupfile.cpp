/*
 * Turns an archive into a password-protected backup file and back again. seal fixes the text
 * header at its full size, appends the parameters, and then lets gcm encipher the archive with
 * everything written so far as authenticated data. open walks the same layout at fixed offsets, so
 * a change to the order of the fields must be made in both. It tests size, magic, version and
 * iteration count before the costly key derivation, and compares the check value before it
 * deciphers. Both functions work on local strings and assign the caller's output only on success.
 */
#include "securechannel/backupfile.h"

#include "securechannel/cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace securechannel::backup {

namespace {

const char kMagic[4] = {'T', 'V', 'B', 'K'};
constexpr unsigned char kVersion = 1;
constexpr unsigned char kPbkdf2Sha256 = 1;
constexpr size_t kSalt = 16, kCheck = 16, kNonce = 12, kTag = 16;
// 4 + 2 + 4 + 16 + 16 + 12 = 54 bytes, so the enciphered archive starts at offset 1078 and the
// shortest acceptable file has 1094 bytes.
constexpr size_t kParameters = sizeof kMagic + 2 + 4 + kSalt + kCheck + kNonce;
constexpr unsigned kMaxIterations = 10000000;   // a damaged count must not hold the reader for hours

struct CtxFree { void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); } };

// The cipher key and the check value, wiped when they go.
struct Keys {
    unsigned char bytes[64];
    ~Keys() { OPENSSL_cleanse(bytes, sizeof bytes); }
    const unsigned char* cipher() const { return bytes; }
    const unsigned char* check() const { return bytes + 32; }
};

bool derive(const std::string& password, const unsigned char* salt, unsigned iterations, Keys& keys)
{
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSalt,
                             static_cast<int>(iterations), EVP_sha256(), sizeof keys.bytes, keys.bytes) == 1;
}

const unsigned char* bytesOf(const std::string& s, size_t at = 0)
{
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

// Runs AES-256-GCM over in with the authenticated data aad; tag is written
// when sealing and checked when opening.
bool gcm(bool sealing, const unsigned char* key, const unsigned char* nonce, const std::string& aad,
         const unsigned char* in, size_t length, std::string& out, unsigned char* tag)
{
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    out.assign(length, '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    // The nonce length has to be set between choosing the cipher and supplying key and nonce,
    // hence two init calls; -1 keeps the direction chosen by the first. A null output pointer
    // marks aad as authenticated but not enciphered.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, sealing ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1 ||
        EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key, nonce, -1) != 1 ||
        EVP_CipherUpdate(ctx.get(), nullptr, &n, bytesOf(aad), static_cast<int>(aad.size())) != 1)
        return false;
    // EVP_CipherUpdate takes an int length, so the input goes in pieces of at most 1 MiB. An empty
    // archive skips the loop, and the tag then covers aad alone.
    for (size_t at = 0; at < length;) {
        int chunk = static_cast<int>(std::min<size_t>(length - at, 1 << 20));
        if (EVP_CipherUpdate(ctx.get(), o + at, &n, in + at, chunk) != 1)
            return false;
        at += static_cast<size_t>(chunk);
    }
    // The expected tag must be in place before the final call, which does the comparison. On a
    // mismatch out already holds unauthenticated plaintext, so a caller must discard it when gcm
    // returns false.
    if (!sealing && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag) != 1)
        return false;
    if (EVP_CipherFinal_ex(ctx.get(), o + length, &n) != 1)
        return false;
    return !sealing || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag) == 1;
}

int refuse(std::string& why, int result, const char* text)
{
    why = text;
    return result;
}

} // namespace

// Without a zero byte find gives npos, and the whole 1024 bytes are returned.
std::string headerOf(const std::string& file)
{
    if (file.size() < kHeaderSize)
        return {};
    std::string header = file.substr(0, kHeaderSize);
    return header.substr(0, header.find('\0'));
}

bool seal(const std::string& header, const std::string& archive, const std::string& password, std::string& file,
          unsigned iterations)
{
    // At least one zero byte of padding must remain, and a zero inside the text would cut headerOf
    // short. The caller supplies the leading "[BACKUP]" that open demands.
    if (header.size() >= kHeaderSize || header.find('\0') != std::string::npos || iterations == 0 ||
        iterations > kMaxIterations)
        return false;
    std::string out = header;
    out.resize(kHeaderSize, '\0');
    unsigned char salt[kSalt], nonce[kNonce];
    Keys keys;
    if (!fwcrypto_fillrand(salt, sizeof salt) || !fwcrypto_fillrand(nonce, sizeof nonce) ||
        !derive(password, salt, iterations, keys))
        return false;
    out.append(kMagic, sizeof kMagic);
    out += static_cast<char>(kVersion);
    out += static_cast<char>(kPbkdf2Sha256);
    // Most significant byte first: 100000 is stored as 00 01 86 A0.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((iterations >> shift) & 0xFF);
    out.append(reinterpret_cast<const char*>(salt), kSalt);
    out.append(reinterpret_cast<const char*>(keys.check()), kCheck);
    out.append(reinterpret_cast<const char*>(nonce), kNonce);
    std::string enciphered;
    unsigned char tag[kTag];
    // out is exactly the header and parameters here; appending anything before this call would
    // change the authenticated data that open rebuilds.
    if (!gcm(true, keys.cipher(), nonce, out, bytesOf(archive), archive.size(), enciphered, tag))
        return false;
    out += enciphered;
    out.append(reinterpret_cast<const char*>(tag), kTag);
    file = std::move(out);
    return true;
}

int open(const std::string& file, const std::string& password, std::string& archive, std::string& why)
{
    // The size test comes first because the fixed offsets below, and the subtraction that gives
    // the archive's length, rely on it.
    if (file.size() < kHeaderSize + kParameters + kTag || headerOf(file).rfind("[BACKUP]", 0) != 0 ||
        std::memcmp(file.data() + kHeaderSize, kMagic, sizeof kMagic) != 0)
        return refuse(why, kNotABackup, "The file is not a configuration backup.");
    const unsigned char* p = bytesOf(file, kHeaderSize + sizeof kMagic);
    if (p[0] != kVersion || p[1] != kPbkdf2Sha256)
        return refuse(why, kUnsupportedVersion, "The backup is of a format version this program does not know.");
    unsigned iterations = (unsigned(p[2]) << 24) | (unsigned(p[3]) << 16) | (unsigned(p[4]) << 8) | p[5];
    const unsigned char* salt = p + 6;
    const unsigned char* check = salt + kSalt;
    const unsigned char* nonce = check + kCheck;
    if (iterations == 0 || iterations > kMaxIterations)
        return refuse(why, kDamaged, "The backup is damaged.");
    Keys keys;
    if (!derive(password, salt, iterations, keys))
        return refuse(why, kCipherFailure, "The backup could not be deciphered.");
    // A changed salt, iteration count or stored check value also ends here, since the derived
    // bytes no longer match.
    if (CRYPTO_memcmp(keys.check(), check, kCheck) != 0)
        return refuse(why, kWrongPassword, "The password of the backup is wrong.");
    const size_t body = kHeaderSize + kParameters;
    std::string aad = file.substr(0, body);
    unsigned char tag[kTag];
    std::memcpy(tag, file.data() + file.size() - kTag, kTag);
    std::string plain;
    if (!gcm(false, keys.cipher(), nonce, aad, bytesOf(file, body), file.size() - body - kTag, plain, tag))
        return refuse(why, kDamaged, "The backup is damaged.");
    archive = std::move(plain);
    why.clear();
    return kOpened;
}

} // namespace securechannel::backup
