/*
 * Enciphers or deciphers whole buffers and files in one pass, and fills buffers with random bytes.
 * The cipher_* functions open a TrailerCipher, then hand toBuffer or toFile a callback that feeds
 * it the input. Bytes pass from feed through the cipher stream and emit into a Sink, which writes
 * to the caller's buffer or to a temporary file. finish has to come last, as it adds or compares
 * the trailer, and only its success lets the output stand: otherwise the buffer's bytes are wiped
 * or the temporary file is dropped. The random functions use none of this and key a generator of
 * their own.
 */
#include "securechannel/cipher.h"

#include "platform/SecureRandom.h"
#include "securechannel/cipherstream.h"
#include "securechannel/crc32.h"
#include "securechannel/stime.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using securechannel::CipherStream;

namespace {

// Largest piece given to the cipher at once, so the work buffer stays small however long the input
// is.
constexpr size_t kBlock = 16384;
constexpr size_t kTrailer = 4;

// Wipes a secret buffer when it goes out of scope.
struct Cleanse {
    // Not owned. Declare the Cleanse after its buffer: locals are destroyed in reverse order, so
    // the buffer still exists when it is wiped.
    void* p;
    size_t n;
    ~Cleanse() { OPENSSL_cleanse(p, n); }
};

// One AES-128 block in ECB with the generator's key.
bool aesBlock(EVP_CIPHER_CTX* ctx, const unsigned char in[16], unsigned char out[16])
{
    // Callers use out at once and never run a final step, so the whole block has to come out of
    // this one call.
    int n = 0;
    return EVP_EncryptUpdate(ctx, out, &n, in, 16) == 1 && n == 16;
}

void xor16(const unsigned char* a, const unsigned char* b, unsigned char* out)
{
    for (int i = 0; i < 16; ++i)
        out[i] = a[i] ^ b[i];
}

using Sink = std::function<bool(const unsigned char*, size_t)>;

// A member's cipher context with the CRC-32 trailer of the buffer and file
// functions: mode 1 appends the CRC of the plaintext before the cipher's end,
// mode 2 holds the last four bytes of the plaintext back and checks them.
class TrailerCipher {
public:
    // The CRC and the held bytes are not reset here, so one object serves one message: open once,
    // feed as often as needed, finish once.
    int open(fwcrypto_cipher_fn member, const unsigned char* key, size_t keyLen, const unsigned char* iv,
             size_t ivLen, int crcMode)
    {
        if (crcMode < CIPHER_CRC_NONE || crcMode > CIPHER_CRC_CHECK)
            return FWCRYPTO_CIPHER_CRC_MODE;
        // The no-cipher functions are not in the stream's member table, so they are refused here
        // although they can be called directly.
        if (!CipherStream::isCipherMember(member))
            return FWCRYPTO_CIPHER_NOT_MEMBER;
        crcMode_ = crcMode;
        return stream_.open(member, key, keyLen, iv, ivLen);
    }

    size_t roomFor(size_t inLen) const
    {
        size_t room = stream_.roomFor(inLen);
        // The four trailer bytes can push the data into another block. With a 16-byte block, 13
        // bytes alone need 16, but 13 + 4 = 17 need 32; the bound here gives 16 + 13 + 4 = 33.
        if (crcMode_ == CIPHER_CRC_APPEND)
            room = std::max(room, stream_.roomBlock() + inLen + kTrailer);
        return room;
    }

    bool feed(const unsigned char* in, size_t n, const Sink& sink)
    {
        // With n 0 the loop does not run, so a null in is never touched.
        while (n > 0) {
            size_t piece = std::min(n, kBlock);
            // When appending, the CRC covers the input as it goes in; when checking, emit computes
            // it over the output instead.
            if (crcMode_ == CIPHER_CRC_APPEND)
                crc_ = update_crc32(in, piece, crc_);
            if (!run(in, piece, sink))
                return false;
            in += piece;
            n -= piece;
        }
        return true;
    }

    int finish(const Sink& sink)
    {
        // The trailer goes through the cipher like any other data, most significant byte first, so
        // it must be run before the stream is finished and padded.
        if (crcMode_ == CIPHER_CRC_APPEND) {
            const unsigned char trailer[kTrailer] = {static_cast<unsigned char>(crc_ >> 24),
                                                     static_cast<unsigned char>(crc_ >> 16),
                                                     static_cast<unsigned char>(crc_ >> 8),
                                                     static_cast<unsigned char>(crc_)};
            if (!run(trailer, kTrailer, sink))
                return FWCRYPTO_CIPHER_ERROR;
        }
        size_t produced = 0;
        work_.resize(stream_.updateRoom(0));
        // The last bytes also pass through emit: when checking, part or all of the trailer may
        // only appear in this final block.
        if (!stream_.finish(work_.data(), &produced) || !emit(work_.data(), produced, sink))
            return FWCRYPTO_CIPHER_ERROR;
        if (crcMode_ != CIPHER_CRC_CHECK)
            return FWCRYPTO_CIPHER_OK;
        // Fewer than four bytes are held only if the whole plaintext was shorter than a trailer,
        // which counts as a mismatch.
        if (held_.size() != kTrailer)
            return FWCRYPTO_CIPHER_CRC;
        uint32_t stored = (uint32_t{held_[0]} << 24) | (uint32_t{held_[1]} << 16) | (uint32_t{held_[2]} << 8) |
                          uint32_t{held_[3]};
        return stored == crc_ ? FWCRYPTO_CIPHER_OK : FWCRYPTO_CIPHER_CRC;
    }

    ~TrailerCipher()
    {
        OPENSSL_cleanse(work_.data(), work_.size());
        OPENSSL_cleanse(held_.data(), held_.size());
    }

private:
    bool run(const unsigned char* in, size_t n, const Sink& sink)
    {
        size_t produced = 0;
        // update is given no output size, so work_ must be large enough for this piece beforehand.
        work_.resize(stream_.updateRoom(n));
        return stream_.update(in, n, work_.data(), &produced) && emit(work_.data(), produced, sink);
    }

    bool emit(const unsigned char* p, size_t n, const Sink& sink)
    {
        if (crcMode_ != CIPHER_CRC_CHECK)
            return sink(p, n);
        // It is not known yet which bytes are the last four, so four are kept back each time. If
        // 10 bytes arrive, 6 go on and 4 stay; if 3 more follow, 7 are held, 3 go on and 4 stay.
        // The bytes that go on are added to the CRC, the held ones are not. The sink thus gets
        // plaintext before the check, and has to be undone if finish fails.
        held_.insert(held_.end(), p, p + n);
        if (held_.size() <= kTrailer)
            return true;
        size_t ready = held_.size() - kTrailer;
        crc_ = update_crc32(held_.data(), ready, crc_);
        bool ok = sink(held_.data(), ready);
        OPENSSL_cleanse(held_.data(), ready);
        held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(ready));
        return ok;
    }

    CipherStream stream_;
    int crcMode_ = CIPHER_CRC_NONE;
    uint32_t crc_ = 0xFFFFFFFFu;
    std::vector<unsigned char> work_;
    std::vector<unsigned char> held_;
};

// Output of the file functions: written beside the destination and moved
// over it only when complete, so a wrong key or damaged input never replaces
// an existing file.
class OutputFile {
public:
    // The temporary name lies in the destination's directory, so the later rename stays within one
    // file system and replaces the old file in one step.
    explicit OutputFile(const std::string& path) : path_(path), temp_(path + ".XXXXXX")
    {
        // mkstemp overwrites the X characters in temp_ itself, so temp_ then holds the real name
        // for rename and unlink. It creates the file for the owner only, and the rename keeps that
        // mode.
        int fd = mkstemp(temp_.data());
        if (fd >= 0 && !(file_ = fdopen(fd, "wb")))
            close(fd);
    }
    ~OutputFile()
    {
        // A stream still open here was never committed, so its partial file is removed.
        if (file_) {
            fclose(file_);
            unlink(temp_.c_str());
        }
    }
    bool isOpen() const { return file_ != nullptr; }
    bool write(const unsigned char* p, size_t n) { return n == 0 || fwrite(p, 1, n, file_) == n; }
    bool commit()
    {
        FILE* f = file_;
        // Cleared first so that the destructor neither closes the stream again nor unlinks the
        // name after the rename.
        file_ = nullptr;
        // fclose writes out what is still buffered and can fail, for example on a full disk, so
        // its result is checked before the rename. Call commit only when isOpen() is true.
        if (fclose(f) != 0 || rename(temp_.c_str(), path_.c_str()) != 0) {
            unlink(temp_.c_str());
            return false;
        }
        return true;
    }

private:
    std::string path_;
    std::string temp_;
    FILE* file_ = nullptr;
};

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

FilePtr openInput(const char* path)
{
    // If fopen fails the pointer is empty, and unique_ptr does not call fclose on null.
    return FilePtr(fopen(path, "rb"), fclose);
}

// Runs the whole input file through the cipher.
bool feedFile(FILE* in, TrailerCipher& cipher, const Sink& sink)
{
    std::vector<unsigned char> buf(kBlock);
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), in)) > 0)
        if (!cipher.feed(buf.data(), n, sink))
            return false;
    // fread returns 0 both at the end and on a read error; without this test a truncated read
    // would pass as a complete file.
    return !ferror(in);
}

// Every return before commit leaves the destination as it was, because the destructor of out
// deletes the temporary file.
int toFile(const char* outPath, TrailerCipher& cipher, const std::function<bool(const Sink&)>& produce)
{
    OutputFile out(outPath);
    if (!out.isOpen())
        return FWCRYPTO_CIPHER_ERROR;
    Sink sink = [&out](const unsigned char* p, size_t n) { return out.write(p, n); };
    if (!produce(sink))
        return FWCRYPTO_CIPHER_ERROR;
    int rc = cipher.finish(sink);
    if (rc != FWCRYPTO_CIPHER_OK)
        return rc;
    return out.commit() ? FWCRYPTO_CIPHER_OK : FWCRYPTO_CIPHER_ERROR;
}

int toBuffer(unsigned char* out, size_t* outLen, size_t need, TrailerCipher& cipher,
             const std::function<bool(const Sink&)>& produce)
{
    // Checked before any input is consumed, so the caller can retry with the size now in *outLen.
    // The size is an upper bound; on success *outLen holds the exact count.
    if (*outLen < need) {
        *outLen = need;
        return FWCRYPTO_CIPHER_ROOM;
    }
    size_t room = *outLen, at = 0;
    Sink sink = [&](const unsigned char* p, size_t n) {
        // at never exceeds room, so the subtraction cannot wrap.
        if (n > room - at)
            return false;
        if (n > 0)
            memcpy(out + at, p, n);
        at += n;
        return true;
    };
    int rc = produce(sink) ? cipher.finish(sink) : FWCRYPTO_CIPHER_ERROR;
    // Deciphered bytes may already be in out when the padding or the CRC proves wrong, so they are
    // wiped and the length is set to 0.
    if (rc != FWCRYPTO_CIPHER_OK) {
        OPENSSL_cleanse(out, at);
        *outLen = 0;
        return rc;
    }
    *outLen = at;
    return FWCRYPTO_CIPHER_OK;
}

} // namespace

extern "C" {

int fwcrypto_fillrand(unsigned char* buf, size_t n)
{
    if (!buf)
        return 0;
    if (n == 0)
        return 1;
    // ANSI X9.31 A.2.4 with AES-128, keyed and seeded afresh for every call.
    unsigned char key[16], v[16], dt[16] = {0}, i[16], r[16], t[16];
    // These destructors run on each return below, so the key and the generator's state are wiped
    // on failure too.
    Cleanse wipe[] = {{key, 16}, {v, 16}, {dt, 16}, {i, 16}, {r, 16}, {t, 16}};
    (void)wipe;
    char text[15];
    time_t now = time_get(nullptr);
    if (!platform::secureRandomBytes(key, sizeof key) || !platform::secureRandomBytes(v, sizeof v) ||
        date_get_gmt_sortable(&now, text, sizeof text) != 0)
        return 0;
    // Only the 14 characters are copied, without the terminator; the last two bytes of dt stay
    // zero.
    memcpy(dt, text, 14);

    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex2(ctx.get(), EVP_aes_128_ecb(), key, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 || !aesBlock(ctx.get(), dt, i))
        return 0;
    // Each round makes r = E(i ^ v) as output and v = E(r ^ i) for the next round, while i stays
    // the same for the whole call. For n = 20 the first round gives 16 bytes and the second gives
    // 4.
    for (size_t done = 0; done < n;) {
        xor16(i, v, t);
        if (!aesBlock(ctx.get(), t, r)) {
            // Blocks from earlier rounds are wiped as well, so a failed call leaves no partial
            // random data.
            OPENSSL_cleanse(buf, n);
            return 0;
        }
        size_t take = std::min<size_t>(16, n - done);
        memcpy(buf + done, r, take);
        done += take;
        xor16(r, i, t);
        if (!aesBlock(ctx.get(), t, v)) {
            OPENSSL_cleanse(buf, n);
            return 0;
        }
    }
    return 1;
}

uint32_t fwcrypto_fillrand_32(void)
{
    unsigned char b[4];
    if (!fwcrypto_fillrand(b, sizeof b))
        return 0;
    // The first byte becomes the highest: 01 02 03 04 gives 0x01020304. Zero can also be drawn, so
    // it does not prove a failure.
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

uint64_t fwcrypto_fillrand_64(void)
{
    unsigned char b[8];
    if (!fwcrypto_fillrand(b, sizeof b))
        return 0;
    uint64_t value = 0;
    for (unsigned char byte : b)
        value = (value << 8) | byte;
    return value;
}

int cipher_bufftobuff(const unsigned char* in, size_t in_len, unsigned char* out, size_t* out_len,
                      const unsigned char* key, size_t key_len, const unsigned char* iv, size_t iv_len,
                      int /*reserved*/, int crc_mode, fwcrypto_cipher_fn member)
{
    if ((!in && in_len > 0) || !out || !out_len || !key)
        return FWCRYPTO_CIPHER_ERROR;
    TrailerCipher cipher;
    int rc = cipher.open(member, key, key_len, iv, iv_len, crc_mode);
    if (rc != FWCRYPTO_CIPHER_OK)
        return rc;
    // roomFor depends on the cipher's block size, so it may only be called after open has
    // succeeded.
    return toBuffer(out, out_len, cipher.roomFor(in_len), cipher,
                    [&](const Sink& sink) { return cipher.feed(in, in_len, sink); });
}

int cipher_filetofile(const char* in_path, const char* out_path, const unsigned char* key, size_t key_len,
                      const unsigned char* iv, size_t iv_len, int /*reserved*/, int crc_mode,
                      fwcrypto_cipher_fn member)
{
    if (!in_path || !out_path || !key)
        return FWCRYPTO_CIPHER_ERROR;
    TrailerCipher cipher;
    int rc = cipher.open(member, key, key_len, iv, iv_len, crc_mode);
    if (rc != FWCRYPTO_CIPHER_OK)
        return rc;
    // Opened before toFile creates anything, so a missing input leaves no temporary file behind.
    FilePtr in = openInput(in_path);
    if (!in)
        return FWCRYPTO_CIPHER_ERROR;
    return toFile(out_path, cipher, [&](const Sink& sink) { return feedFile(in.get(), cipher, sink); });
}

int cipher_filetobuff(const char* in_path, unsigned char* out, size_t* out_len, const unsigned char* key,
                      size_t key_len, const unsigned char* iv, size_t iv_len, int /*reserved*/, int crc_mode,
                      fwcrypto_cipher_fn member)
{
    if (!in_path || !out || !out_len || !key)
        return FWCRYPTO_CIPHER_ERROR;
    TrailerCipher cipher;
    int rc = cipher.open(member, key, key_len, iv, iv_len, crc_mode);
    if (rc != FWCRYPTO_CIPHER_OK)
        return rc;
    FilePtr in = openInput(in_path);
    struct stat st;
    if (!in || fstat(fileno(in.get()), &st) != 0)
        return FWCRYPTO_CIPHER_ERROR;
    // The room comes from the size at this moment. If the file grows while it is read, the sink
    // refuses what no longer fits and the call fails.
    return toBuffer(out, out_len, cipher.roomFor(static_cast<size_t>(st.st_size)), cipher,
                    [&](const Sink& sink) { return feedFile(in.get(), cipher, sink); });
}

int cipher_bufftofile(const unsigned char* in, size_t in_len, const char* out_path, const unsigned char* key,
                      size_t key_len, const unsigned char* iv, size_t iv_len, int /*reserved*/, int crc_mode,
                      fwcrypto_cipher_fn member)
{
    if ((!in && in_len > 0) || !out_path || !key)
        return FWCRYPTO_CIPHER_ERROR;
    TrailerCipher cipher;
    int rc = cipher.open(member, key, key_len, iv, iv_len, crc_mode);
    if (rc != FWCRYPTO_CIPHER_OK)
        return rc;
    return toFile(out_path, cipher, [&](const Sink& sink) { return cipher.feed(in, in_len, sink); });
}

} // extern "C"
