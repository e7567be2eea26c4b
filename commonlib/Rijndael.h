#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

// AES (FIPS-197) through OpenSSL, with the byte-wise CFB-8 mode (NIST SP
// 800-38A) of the console family's stored values.

class ERijndaelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct evp_cipher_ctx_st;

// One cipher operation's state; RijndaelBurn (or the destructor) wipes it.
struct TRijndaelContext {
    TRijndaelContext();
    ~TRijndaelContext();
    TRijndaelContext(const TRijndaelContext&) = delete;
    TRijndaelContext& operator=(const TRijndaelContext&) = delete;

    int rounds = 0;
    uint8_t iv[16] = {};
    uint8_t feedback[16] = {}; // the CFB shift register
    struct CtxFree {
        void operator()(evp_cipher_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_cipher_ctx_st, CtxFree> encrypt;
    std::unique_ptr<evp_cipher_ctx_st, CtxFree> decrypt;
};

// AES-256 known-answer test (key 00..1f, block 00..0f) in both directions.
bool RijndaelSelfTest();
// Keys of 1 to 32 bytes, padded with zeros to 16, 24 or 32 bytes (10, 12 or 14
// rounds); any other length raises ERijndaelError. A null iv is all zeros.
void RijndaelInit(TRijndaelContext& context, const uint8_t* key, int keyLength, const uint8_t* iv);
void RijndaelEncryptBlock(TRijndaelContext& context, const uint8_t* in, uint8_t* out);
void RijndaelDecryptBlock(TRijndaelContext& context, const uint8_t* in, uint8_t* out);
// CFB-8 over count bytes, continuing from the context's shift register; in and
// out may be the same buffer.
void CfbEncryptBytes(TRijndaelContext& context, const uint8_t* in, uint8_t* out, size_t count);
void CfbDecryptBytes(TRijndaelContext& context, const uint8_t* in, uint8_t* out, size_t count);
void RijndaelBurn(TRijndaelContext& context);
