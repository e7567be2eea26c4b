/*
 * Builds AES block encryption and a byte-wise feedback mode on OpenSSL's EVP ciphers. RijndaelInit
 * gives a context two ECB ciphers, one for each direction, and loads the shift register; the block
 * calls run one of them through RunBlock. The CFB calls share one loop that moves the register on
 * with each byte, so successive calls on a context continue one stream. Running a block before
 * RijndaelInit or after RijndaelBurn throws ERijndaelError.
 */
#include "commonlib/Rijndael.h"

#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>

void TRijndaelContext::CtxFree::operator()(evp_cipher_ctx_st* ctx) const
{
    EVP_CIPHER_CTX_free(ctx); // clears the key schedule
}

TRijndaelContext::TRijndaelContext() = default;

TRijndaelContext::~TRijndaelContext()
{
    RijndaelBurn(*this);
}

void RijndaelBurn(TRijndaelContext& context)
{
    context.encrypt.reset();
    context.decrypt.reset();
    context.rounds = 0;
    // OPENSSL_cleanse is used because a plain memset of memory that is not read again may be
    // optimised away.
    OPENSSL_cleanse(context.iv, sizeof context.iv);
    OPENSSL_cleanse(context.feedback, sizeof context.feedback);
}

namespace {

std::unique_ptr<evp_cipher_ctx_st, TRijndaelContext::CtxFree> MakeEcb(const EVP_CIPHER* cipher,
                                                                       const uint8_t* key, bool forEncryption)
{
    std::unique_ptr<evp_cipher_ctx_st, TRijndaelContext::CtxFree> ctx(EVP_CIPHER_CTX_new());
    // Padding is off so that an update hands back each 16-byte block at once. With it on, a
    // decrypting cipher holds the last block back for a final call, and RunBlock would see 0 bytes
    // written.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, nullptr, forEncryption ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw ERijndaelError("Rijndael: cipher set-up failed");
    return ctx;
}

void RunBlock(evp_cipher_ctx_st* ctx, const uint8_t* in, uint8_t* out)
{
    if (!ctx)
        throw ERijndaelError("Rijndael: context is not set up");
    int written = 0;
    if (EVP_CipherUpdate(ctx, out, &written, in, 16) != 1 || written != 16)
        throw ERijndaelError("Rijndael: block operation failed");
}

void Cfb(TRijndaelContext& context, const uint8_t* in, uint8_t* out, size_t count, bool encrypting)
{
    uint8_t stream[16];
    for (size_t i = 0; i < count; ++i) {
        // CFB runs the cipher forwards in both directions, so decryption uses the encrypting
        // cipher too; one whole block is computed for each byte and only its first byte is used.
        RunBlock(context.encrypt.get(), context.feedback, stream);
        // Taken before out is written: when both are the same buffer, decryption still needs the
        // cipher byte for the register.
        uint8_t input = in[i];
        uint8_t output = input ^ stream[0];
        out[i] = output;
        std::memmove(context.feedback, context.feedback + 1, 15);
        // The register takes in the cipher byte either way, which is the output when encrypting
        // and the input when decrypting; this keeps the key stream the same on both sides.
        context.feedback[15] = encrypting ? output : input;
    }
    OPENSSL_cleanse(stream, sizeof stream);
}

} // namespace

void RijndaelInit(TRijndaelContext& context, const uint8_t* key, int keyLength, const uint8_t* iv)
{
    if (keyLength < 1 || keyLength > 32)
        throw ERijndaelError("Rijndael: Key length must be between 1 and 32 bytes");
    // Wiping first zeroes iv and feedback, which is what a null iv relies on.
    RijndaelBurn(context);
    if (iv) {
        std::memcpy(context.iv, iv, 16);
        std::memcpy(context.feedback, iv, 16);
    }
    uint8_t padded[32] = {};
    // A 5-byte key gets 11 zero bytes and runs as AES-128; a 20-byte key gets 4 and runs as
    // AES-192.
    std::memcpy(padded, key, static_cast<size_t>(keyLength));
    const EVP_CIPHER* cipher = keyLength <= 16 ? EVP_aes_128_ecb() : keyLength <= 24 ? EVP_aes_192_ecb()
                                                                                   : EVP_aes_256_ecb();
    context.rounds = keyLength <= 16 ? 10 : keyLength <= 24 ? 12 : 14;
    try {
        context.encrypt = MakeEcb(cipher, padded, true);
        context.decrypt = MakeEcb(cipher, padded, false);
    } catch (...) {
        // The padded key copy is wiped on the failing path as well, before the exception goes on.
        OPENSSL_cleanse(padded, sizeof padded);
        throw;
    }
    OPENSSL_cleanse(padded, sizeof padded);
}

void RijndaelEncryptBlock(TRijndaelContext& context, const uint8_t* in, uint8_t* out)
{
    RunBlock(context.encrypt.get(), in, out);
}

void RijndaelDecryptBlock(TRijndaelContext& context, const uint8_t* in, uint8_t* out)
{
    RunBlock(context.decrypt.get(), in, out);
}

void CfbEncryptBytes(TRijndaelContext& context, const uint8_t* in, uint8_t* out, size_t count)
{
    Cfb(context, in, out, count, true);
}

void CfbDecryptBytes(TRijndaelContext& context, const uint8_t* in, uint8_t* out, size_t count)
{
    Cfb(context, in, out, count, false);
}

bool RijndaelSelfTest()
{
    static const uint8_t kExpected[16] = {0x5a, 0x6e, 0x04, 0x57, 0x08, 0xfb, 0x71, 0x96,
                                          0xf0, 0x2e, 0x55, 0x3d, 0x02, 0xc3, 0xa6, 0x92};
    uint8_t key[32], plain[16], cipher[16], back[16];
    for (int i = 0; i < 32; ++i)
        key[i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 16; ++i)
        plain[i] = static_cast<uint8_t>(i);
    try {
        TRijndaelContext context;
        RijndaelInit(context, key, 32, nullptr);
        RijndaelEncryptBlock(context, plain, cipher);
        RijndaelDecryptBlock(context, cipher, back);
    } catch (const ERijndaelError&) {
        return false;
    }
    return std::memcmp(cipher, kExpected, 16) == 0 && std::memcmp(back, plain, 16) == 0;
}
