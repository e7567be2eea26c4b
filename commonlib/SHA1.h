#pragma once

#include "commonlib/FileSystemName.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct evp_md_ctx_st;

// SHA-1 digests (FIPS 180-1) of buffers and files. OpenSSL failures and I/O errors
// throw std::runtime_error.
using TSHA1Digest = std::array<uint8_t, 20>;

class TSHA1Context {
public:
    TSHA1Context();
    ~TSHA1Context();
    TSHA1Context(const TSHA1Context&) = delete;
    TSHA1Context& operator=(const TSHA1Context&) = delete;
    evp_md_ctx_st* Handle() const { return ctx_.get(); }

private:
    struct Free {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> ctx_;
};

void SHA1Init(TSHA1Context& context);
void SHA1Update(TSHA1Context& context, const void* buffer, size_t length);
// Writes the digest and clears the context (SHA1Init starts a new message).
void SHA1Final(TSHA1Context& context, TSHA1Digest& digest);
void SHA1File(const TPath& fileName, TSHA1Digest& digest);
// SHA1File as 40 upper-case hexadecimal digits.
std::string SHA1FileHex(const TPath& fileName);
