/*
 * Computes SHA-1 digests through OpenSSL's EVP interface, step by step or for a whole file. A
 * message goes through SHA1Init, any number of SHA1Update calls and SHA1Final, and Check turns a
 * failed step into std::runtime_error. SHA1File feeds a file through these steps block by block,
 * and SHA1FileHex spells its digest out.
 */
#include "commonlib/SHA1.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <openssl/evp.h>

#include <stdexcept>

namespace {

void Check(int ok, const char* what)
{
    if (ok != 1)
        throw std::runtime_error(std::string("SHA-1: ") + what + " failed");
}

} // namespace

void TSHA1Context::Free::operator()(evp_md_ctx_st* ctx) const
{
    EVP_MD_CTX_free(ctx);
}

TSHA1Context::TSHA1Context() : ctx_(EVP_MD_CTX_new())
{
    if (!ctx_)
        throw std::runtime_error("SHA-1: no context");
}

TSHA1Context::~TSHA1Context() = default;

void SHA1Init(TSHA1Context& context)
{
    Check(EVP_DigestInit_ex(context.Handle(), EVP_sha1(), nullptr), "init");
}

void SHA1Update(TSHA1Context& context, const void* buffer, size_t length)
{
    Check(EVP_DigestUpdate(context.Handle(), buffer, length), "update");
}

void SHA1Final(TSHA1Context& context, TSHA1Digest& digest)
{
    unsigned int size = 0;
    Check(EVP_DigestFinal_ex(context.Handle(), digest.data(), &size), "final");
    Check(size == digest.size() ? 1 : 0, "digest size");
    // The reset also drops the choice of SHA-1, so the context takes no more data until SHA1Init
    // sets it again.
    Check(EVP_MD_CTX_reset(context.Handle()), "reset");
}

void SHA1File(const TPath& fileName, TSHA1Digest& digest)
{
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot open " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString()));
    TSHA1Context context;
    SHA1Init(context);
    char block[8192];
    for (;;) {
        // Only the n bytes read are hashed: a file of 10000 bytes goes in as 8192 and then 1808.
        // Zero means the end, a negative count an error.
        const qint64 n = file.read(block, sizeof block);
        if (n < 0)
            throw std::runtime_error("Cannot read " + PathToAnsi(fileName) + ": " + QStringToAnsi(file.errorString()));
        if (n == 0)
            break;
        SHA1Update(context, block, size_t(n));
    }
    SHA1Final(context, digest);
}

std::string SHA1FileHex(const TPath& fileName)
{
    TSHA1Digest digest;
    SHA1File(fileName, digest);
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : digest) {
        // The high half comes first, so the byte 0xA5 becomes "A5" and a small one keeps its
        // leading zero.
        text += hex[b >> 4];
        text += hex[b & 15];
    }
    return text;
}
