#pragma once

// One cipher context of a member of the cipher family, from its first byte to
// its last: what the family's members and the buffer and file encipherment
// share.

#include "securechannel/cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace securechannel {

class CipherStream {
public:
    CipherStream() = default;
    CipherStream(const CipherStream&) = delete;
    CipherStream& operator=(const CipherStream&) = delete;

    // Selects member's cipher and sets it up with the key and IV: 0, or
    // FWCRYPTO_CIPHER_NOT_MEMBER, _KEY_LONG, _IV_LONG, _KIND, _ERROR.
    int open(fwcrypto_cipher_fn member, const unsigned char* key, size_t keyLen, const unsigned char* iv,
             size_t ivLen);
    // False for the no-cipher member (and anything that is not a member).
    static bool isCipherMember(fwcrypto_cipher_fn member);

    // Output room that in_len bytes of input may need.
    size_t roomFor(size_t inLen) const;
    // Block of the room rule: the cipher's block for ECB and CBC, 1 otherwise.
    size_t roomBlock() const { return roomBlock_; }
    // Largest output of one update of n bytes.
    size_t updateRoom(size_t n) const { return n + blockSize_; }

    // Starts over with the same cipher and key from a new IV (zero-padded
    // like open's); false when the stream was never opened.
    bool restart(const unsigned char* iv, size_t ivLen);

    bool update(const unsigned char* in, size_t n, unsigned char* out, size_t* produced);
    bool finish(unsigned char* out, size_t* produced);

private:
    struct CtxFree { void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); } };
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx_;
    bool encrypt_ = true;
    size_t roomBlock_ = 1;
    size_t blockSize_ = 1;
};

} // namespace securechannel
