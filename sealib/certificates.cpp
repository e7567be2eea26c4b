/*
 * Tells what certificate, key and CRL files hold, converts them from DER to PEM, and unpacks
 * PKCS#12 containers into PEM files. The entry points read a file whole into memory and answer
 * with a code; all but ReadPKCS12 let the content decide between PEM and DER. Owning pointers free
 * the OpenSSL objects on early returns as well. Containers alone are read under a separate library
 * context, which is set back before anything is written.
 */
#include "sealib/certificates.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct X509Free { void operator()(X509* x) const { X509_free(x); } };
struct CrlFree { void operator()(X509_CRL* c) const { X509_CRL_free(c); } };
struct KeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct BioFree { void operator()(BIO* b) const { BIO_free(b); } };
using CertPtr = std::unique_ptr<X509, X509Free>;
using CrlPtr = std::unique_ptr<X509_CRL, CrlFree>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

// OpenSSL keeps failures in a queue for each thread, and a failed parse is an ordinary answer
// here. Clearing the queue on return keeps such errors from being taken for those of the caller's
// next OpenSSL call. Errors queued before the call go as well.
struct ErrorQueueGuard {
    ~ErrorQueueGuard() { ERR_clear_error(); }
};

// An empty file counts as read and leaves bytes empty; it is the parsing that then fails.
bool readWhole(const char* path, std::string& bytes)
{
    if (!path)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// Password-protected PEM is not read: no prompt for a pass phrase.
int noPassword(char*, int, int, void*)
{
    return 0;
}

bool looksPem(const std::string& bytes)
{
    // Searched for in the whole text, as PEM files may carry readable lines before the marker.
    return bytes.find("-----BEGIN") != std::string::npos;
}

// The BIO reads the string's bytes in place, without a copy: the string must outlive it and stay
// unchanged meanwhile.
BioPtr memory(const std::string& bytes)
{
    return BioPtr(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
}

// An object of the file, in PEM or DER form; pem tells which it was.
template <typename T, typename Ptr, typename PemRead, typename DerRead>
Ptr parse(const std::string& bytes, bool& pem, PemRead pemRead, DerRead derRead)
{
    // Set before parsing, so the callers know the form even if no object comes out.
    pem = looksPem(bytes);
    BioPtr bio = memory(bytes);
    if (!bio)
        return nullptr;
    return Ptr(pem ? pemRead(bio.get(), nullptr, noPassword, nullptr) : derRead(bio.get(), nullptr));
}

CertPtr parseCert(const std::string& bytes, bool& pem)
{
    return parse<X509, CertPtr>(bytes, pem, PEM_read_bio_X509, d2i_X509_bio);
}

CrlPtr parseCrl(const std::string& bytes, bool& pem)
{
    return parse<X509_CRL, CrlPtr>(bytes, pem, PEM_read_bio_X509_CRL, d2i_X509_CRL_bio);
}

KeyPtr parseKey(const std::string& bytes, bool& pem)
{
    pem = looksPem(bytes);
    BioPtr bio = memory(bytes);
    if (!bio)
        return nullptr;
    return KeyPtr(pem ? PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassword, nullptr)
                      : d2i_PrivateKey_bio(bio.get(), nullptr));
}

// Writes a file through fn(FILE*); private files are readable by the owner only.
template <typename Write>
bool writeFile(const std::string& path, bool privateFile, Write write)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, privateFile ? 0600 : 0644);
    FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    // If fdopen fails the descriptor is still ours to close; once it succeeds, fclose closes both.
    if (!f) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    bool ok = write(f) == 1;
    // fclose stands first in the && so that it runs even after a failed write. Its result counts
    // because buffered bytes may reach the disk only now.
    ok = fclose(f) == 0 && ok;
    if (!ok)
        unlink(path.c_str());
    return ok;
}

// Results of one conversion to PEM.
struct Conversion {
    // The callers fill this struct by position, so the order of the fields must match their lists:
    // two failures, two successes, then the flag for writeFile.
    int readError;
    int parseError;
    int already;
    int written;
    bool privateFile;
};

// Reads source (PEM or DER); a DER object is written to target in PEM form.
template <typename Parse, typename WritePem>
int convertToPem(const char* source, const char* target, Parse parse, WritePem writePem, const Conversion& codes)
{
    // Declared first and so destroyed last, after the object and its BIO are gone.
    ErrorQueueGuard guard;
    std::string bytes;
    if (!readWhole(source, bytes))
        return codes.readError;
    bool pem;
    auto object = parse(bytes, pem);
    if (!object)
        return codes.parseError;
    // A PEM source ends here: target is not written and may even be null, and the caller goes on
    // with the source.
    if (pem)
        return codes.already;
    if (!target || !writeFile(target, codes.privateFile, [&](FILE* f) { return writePem(f, object.get()); }))
        return CERT_ERR_WRITE;
    return codes.written;
}

} // namespace

namespace {

// Older containers protect their certificates with RC2, which only OpenSSL's
// legacy provider offers. They are read in a library context of their own that
// holds the legacy and the default providers, so that no other part of the
// program can reach the legacy ciphers; nothing is ever written with them.
OSSL_LIB_CTX* Pkcs12ReadingContext()
{
    static OSSL_LIB_CTX* context = nullptr;
    static std::once_flag made;
    // Threads that arrive together wait for one of them to build the context. A failure is kept as
    // well: later calls get null without another try.
    std::call_once(made, [] {
        context = OSSL_LIB_CTX_new();
        // Loading a provider by name turns off the automatic loading of the default one, so both
        // are named. If either is missing, the half-filled context is given up.
        if (context && (!OSSL_PROVIDER_load(context, "default") || !OSSL_PROVIDER_load(context, "legacy"))) {
            OSSL_LIB_CTX_free(context);
            context = nullptr;
        }
    });
    return context;
}

// Makes the context the calling thread's default for its lifetime.
class TDefaultContext {
public:
    // Setting the default returns the thread's former one, which the destructor puts back. With a
    // null context nothing is switched, previous_ stays null and reading goes on in the usual
    // context, without the legacy ciphers.
    explicit TDefaultContext(OSSL_LIB_CTX* context)
        : previous_(context ? OSSL_LIB_CTX_set0_default(context) : nullptr)
    {
    }
    ~TDefaultContext()
    {
        if (previous_)
            OSSL_LIB_CTX_set0_default(previous_);
    }
    // A copy would put the former context back a second time, perhaps too early.
    TDefaultContext(const TDefaultContext&) = delete;
    TDefaultContext& operator=(const TDefaultContext&) = delete;

private:
    OSSL_LIB_CTX* previous_;
};

} // namespace

extern "C" {

int CertificateType(const char* cert_path)
{
    ErrorQueueGuard guard;
    std::string bytes;
    if (!readWhole(cert_path, bytes))
        return CERT_ERR_READ;
    bool pem;
    CertPtr cert = parseCert(bytes, pem);
    if (!cert)
        return CERT_ERR_NOT_CERT;
    // X509_check_ca has several positive answers for the ways to be an authority: 1 for the usual
    // extension, 3 for a self-signed version 1 certificate. Hence the test for more than 0 and not
    // for 1.
    return X509_check_ca(cert.get()) > 0 ? CERT_AUTHORITY : CERT_END_ENTITY;
}

int PrivateKeyFormat(const char* key_path)
{
    ErrorQueueGuard guard;
    std::string bytes;
    if (!readWhole(key_path, bytes))
        return CERT_ERR_KEY_READ;
    bool pem;
    // The condition runs parseKey first, so pem is set by the time the inner choice reads it.
    return parseKey(bytes, pem) ? (pem ? CERT_FORMAT_PEM : CERT_FORMAT_DER) : CERT_ERR_NOT_KEY;
}

int CoherenceInKprvCertFile(const char* key_path, const char* cert_path)
{
    ErrorQueueGuard guard;
    std::string keyBytes, certBytes;
    bool pem;
    if (!readWhole(key_path, keyBytes))
        return CERT_ERR_KEY_READ;
    // The form is not used here, so key and certificate may differ in it. The key is judged first:
    // if both files are bad, the key's code is returned.
    KeyPtr key = parseKey(keyBytes, pem);
    if (!key)
        return CERT_ERR_NOT_KEY;
    if (!readWhole(cert_path, certBytes))
        return CERT_ERR_READ;
    CertPtr cert = parseCert(certBytes, pem);
    if (!cert)
        return CERT_ERR_NOT_CERT;
    // Compares the public key in the certificate with the public part of the private key.
    return X509_check_private_key(cert.get(), key.get()) == 1 ? CERT_KEY_MATCHES : CERT_ERR_MISMATCH;
}

int CrlFormat(const char* crl_path)
{
    ErrorQueueGuard guard;
    std::string bytes;
    if (!readWhole(crl_path, bytes))
        return CERT_ERR_READ;
    bool pem;
    return parseCrl(bytes, pem) ? (pem ? CERT_FORMAT_PEM : CERT_FORMAT_DER) : CERT_ERR_NOT_CRL;
}

int ConvertCertificateInPEM(const char* source, const char* target)
{
    return convertToPem(source, target, parseCert, [](FILE* f, X509* c) { return PEM_write_X509(f, c); },
                        {CERT_ERR_READ, CERT_ERR_NOT_CERT, CERT_PEM_ALREADY, CERT_PEM_WRITTEN, false});
}

int ConvertPrivateKeyInPEM(const char* source, const char* target)
{
    // No cipher is given, so the key is written without a pass phrase; the closing true asks
    // writeFile for mode 0600.
    return convertToPem(
        source, target, parseKey,
        [](FILE* f, EVP_PKEY* k) { return PEM_write_PrivateKey(f, k, nullptr, nullptr, 0, nullptr, nullptr); },
        {CERT_ERR_KEY_READ, CERT_ERR_NOT_KEY, KEY_PEM_ALREADY, KEY_PEM_WRITTEN, true});
}

int ConvertCrlInPEM(const char* source, const char* target)
{
    return convertToPem(source, target, parseCrl, [](FILE* f, X509_CRL* c) { return PEM_write_X509_CRL(f, c); },
                        {CERT_ERR_READ, CERT_ERR_NOT_CRL, CRL_PEM_ALREADY, CRL_PEM_WRITTEN, false});
}

// Writes the certificates as base_1.cer, base_2.cer and so on, and the key as base.rsa. A
// container with a key, its certificate and two chain certificates gives base_1.cer to base_3.cer,
// base.rsa and a count of 3. The count is set at the very end, so it reads 0 after a failure.
int ReadPKCS12(const char* container, const char* base, const char* password, int32_t* count)
{
    ErrorQueueGuard guard;
    if (count)
        *count = 0;
    std::string bytes;
    if (!base || !count || !readWhole(container, bytes) || bytes.empty())
        return P12_ERR_EMPTY;
    EVP_PKEY* rawKey = nullptr;
    X509* rawCert = nullptr;
    STACK_OF(X509)* others = nullptr;
    {
        // Covers decoding, the password check and the decryption, all of which may need the legacy
        // ciphers. The block ends before the files are written, so that happens in the usual
        // context.
        const TDefaultContext reading(Pkcs12ReadingContext());
        BioPtr bio = memory(bytes);
        std::unique_ptr<PKCS12, void (*)(PKCS12*)> p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr, PKCS12_free);
        if (!p12)
            return P12_ERR_NOT_P12;
        const char* pass = password ? password : "";
        // Checked apart from the parsing, so that a wrong password gets its own code; a failure of
        // PKCS12_parse after this is laid to the content.
        if (PKCS12_verify_mac(p12.get(), pass, -1) != 1)
            return P12_ERR_PASSWORD;
        if (PKCS12_parse(p12.get(), pass, &rawKey, &rawCert, &others) != 1)
            return P12_ERR_STRUCTURE;
    }
    // From here the owners free what was parsed, whichever return is taken.
    KeyPtr key(rawKey);
    CertPtr cert(rawCert);
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> chain(
        others, [](STACK_OF(X509)* s) { sk_X509_pop_free(s, X509_free); });
    // A container that holds only a key counts as empty, and no file is written for it.
    if (!cert && (!chain || sk_X509_num(chain.get()) == 0))
        return P12_ERR_EMPTY;

    int32_t written = 0;
    auto writeCert = [&](X509* c) {
        std::string path = std::string(base) + "_" + std::to_string(written + 1) + ".cer";
        if (!writeFile(path, false, [&](FILE* f) { return PEM_write_X509(f, c); }))
            return false;
        // Counted only after a successful write, so the file numbers have no gaps.
        ++written;
        return true;
    };
    // The certificate that belongs to the key comes first and gets number 1; without one, the
    // chain starts at 1.
    if (cert && !writeCert(cert.get()))
        return CERT_ERR_WRITE;
    for (int i = 0; chain && i < sk_X509_num(chain.get()); ++i)
        if (!writeCert(sk_X509_value(chain.get(), i)))
            return CERT_ERR_WRITE;
    if (key && !writeFile(std::string(base) + ".rsa", true, [&](FILE* f) {
            return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        }))
        return CERT_ERR_WRITE;
    *count = written;
    return 0;
}

} // extern "C"
