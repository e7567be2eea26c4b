/*
 * Tests of the certificate helpers on real files. The fixture issues a small set of certificates
 * and keys with OpenSSL and writes them in PEM and DER to a temporary folder; the tests then pass
 * paths to the helpers and compare the result codes. Output files are checked by feeding them back
 * to the helpers, by their bytes or by their permissions. PKCS#12 containers are built in the
 * tests themselves, once with current defaults and once with older ciphers.
 */
#include "sealib/certificates.h"

#include "tests/support/TestPki.h"
#include "securechannel/tests/TestUtil.h"

#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

using namespace sctest;

namespace {

// Wraps OpenSSL's i2d functions, which allocate the buffer themselves when the pointer they are
// given is null and return the length. The bytes are copied before OPENSSL_free; a failed encoding
// gives an empty string.
template <typename Fn>
std::string der(Fn write)
{
    unsigned char* out = nullptr;
    int len = write(&out);
    std::string bytes(reinterpret_cast<char*>(out), len > 0 ? static_cast<size_t>(len) : 0);
    OPENSSL_free(out);
    return bytes;
}

// The key is written unencrypted, since no cipher or passphrase is passed.
std::string keyPem(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    // The data pointer leads into the BIO's own memory, so it must be copied before the BIO is
    // freed.
    std::string out(data, static_cast<size_t>(len));
    BIO_free(bio);
    return out;
}

// Permission bits only: a regular file with st_mode 0100600 gives 0600. A missing file gives 0,
// which fails a comparison with 0600 as well.
unsigned mode(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A CA, a user certificate it issued with its key, and a revocation list, as files.
class CertificatesTest : public ::testing::Test {
protected:
    // The CA comes first because it issues the user certificate and signs the revocation list.
    void SetUp() override
    {
        ca = issue({{"CN", "Site CA"}}, nullptr, true);
        user = issue({{"CN", "gateway"}}, &ca, false);
        X509_CRL* crl = X509_CRL_new();
        // X.509 counts versions from zero, so 1 means a version 2 list.
        X509_CRL_set_version(crl, 1);
        X509_CRL_set_issuer_name(crl, X509_get_subject_name(ca.cert.get()));
        ASN1_TIME* now = X509_gmtime_adj(nullptr, 0);
        // set1 copies the time, so the caller still owns now and frees it.
        X509_CRL_set1_lastUpdate(crl, now);
        ASN1_TIME_free(now);
        // Signing comes after the fields are set, since the signature covers them.
        X509_CRL_sign(crl, ca.key.get(), EVP_sha256());
        crlDer = der([&](unsigned char** out) { return i2d_X509_CRL(crl, out); });
        X509_CRL_free(crl);
        writeFile(file("ca.pem"), pem(ca.cert.get()));
        writeFile(file("user.pem"), pem(user.cert.get()));
        writeFile(file("user.der"), der([&](unsigned char** out) { return i2d_X509(user.cert.get(), out); }));
        writeFile(file("user.key"), keyPem(user.key.get()));
        writeFile(file("user.key.der"), der([&](unsigned char** out) { return i2d_PrivateKey(user.key.get(), out); }));
        writeFile(file("ca.crl.der"), crlDer);
        // Readable but neither certificate nor key: it separates the "wrong content" codes from
        // the "cannot read" ones.
        writeFile(file("text"), "not a certificate at all");
    }
    std::string file(const std::string& name) const { return dir.file(name); }

    // <name>.p12 unpacks into the user certificate, then the CA's, and the user's key.
    void ExpectUnpacked(const std::string& name, const char* password) const
    {
        const std::string base = file(name);
        // Starts at a value no unpacking gives, so a count of 2 must have been written by the
        // call.
        int32_t count = -1;
        ASSERT_EQ(ReadPKCS12(file(name + ".p12").c_str(), base.c_str(), password, &count), 0);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(CertificateType((base + "_1.cer").c_str()), CERT_END_ENTITY);
        EXPECT_EQ(CertificateType((base + "_2.cer").c_str()), CERT_AUTHORITY);
        // Ties the unpacked key to the first certificate, which shows that the user's certificate
        // is numbered before the CA's.
        EXPECT_EQ(CoherenceInKprvCertFile((base + ".rsa").c_str(), (base + "_1.cer").c_str()), CERT_KEY_MATCHES);
        EXPECT_EQ(mode(base + ".rsa"), 0600u);
    }

    TempDir dir;
    // Each holds a certificate and its key, and keeps ownership of both for the whole test.
    Identity ca, user;
    std::string crlDer;
};

} // namespace

// One table covers three helpers of the same signature. For each there is valid input, a readable
// file of the wrong kind and a missing file, which must give different codes.
TEST_F(CertificatesTest, WhatAFileHolds)
{
    struct Case {
        const char* what;
        int (*fn)(const char*);
        // A string of its own: file() returns a temporary, so a plain pointer would dangle once
        // the table is built.
        std::string path;
        int expected;
    };
    const Case cases[] = {
        {"CA certificate", CertificateType, file("ca.pem"), CERT_AUTHORITY},
        {"user certificate", CertificateType, file("user.pem"), CERT_END_ENTITY},
        {"user certificate, DER", CertificateType, file("user.der"), CERT_END_ENTITY},
        {"text as certificate", CertificateType, file("text"), CERT_ERR_NOT_CERT},
        {"missing certificate", CertificateType, file("none"), CERT_ERR_READ},
        {"PEM key", PrivateKeyFormat, file("user.key"), CERT_FORMAT_PEM},
        {"DER key", PrivateKeyFormat, file("user.key.der"), CERT_FORMAT_DER},
        {"certificate as key", PrivateKeyFormat, file("user.pem"), CERT_ERR_NOT_KEY},
        {"missing key", PrivateKeyFormat, file("none"), CERT_ERR_KEY_READ},
        {"DER revocation list", CrlFormat, file("ca.crl.der"), CERT_FORMAT_DER},
        {"certificate as revocation list", CrlFormat, file("ca.pem"), CERT_ERR_NOT_CRL},
        {"missing revocation list", CrlFormat, file("none"), CERT_ERR_READ},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(c.path.c_str()), c.expected) << c.what;

    EXPECT_EQ(CoherenceInKprvCertFile(file("user.key").c_str(), file("user.pem").c_str()), CERT_KEY_MATCHES);
    // Key and certificate are both DER here, so the comparison must not depend on PEM input.
    EXPECT_EQ(CoherenceInKprvCertFile(file("user.key.der").c_str(), file("user.der").c_str()), CERT_KEY_MATCHES);
    // The key is valid and so is the certificate, but they belong to different identities.
    EXPECT_EQ(CoherenceInKprvCertFile(file("user.key").c_str(), file("ca.pem").c_str()), CERT_ERR_MISMATCH);
}

TEST_F(CertificatesTest, ConversionsToPem)
{
    std::string target = file("out.pem");
    EXPECT_EQ(ConvertCertificateInPEM(file("user.pem").c_str(), target.c_str()), CERT_PEM_ALREADY);
    // Checked before the next conversion writes to the same target: a source that is already PEM
    // must produce no file.
    EXPECT_FALSE(std::ifstream(target).good());
    EXPECT_EQ(ConvertCertificateInPEM(file("user.der").c_str(), target.c_str()), CERT_PEM_WRITTEN);
    // The DER round trip must give the same PEM text as encoding the certificate directly.
    EXPECT_EQ(readFile(target), pem(user.cert.get()));

    std::string keyTarget = file("out.key");
    EXPECT_EQ(ConvertPrivateKeyInPEM(file("user.key").c_str(), keyTarget.c_str()), KEY_PEM_ALREADY);
    EXPECT_EQ(ConvertPrivateKeyInPEM(file("user.key.der").c_str(), keyTarget.c_str()), KEY_PEM_WRITTEN);
    // A private key must be readable and writable by its owner alone.
    EXPECT_EQ(mode(keyTarget), 0600u);
    EXPECT_EQ(CoherenceInKprvCertFile(keyTarget.c_str(), file("user.pem").c_str()), CERT_KEY_MATCHES);
    EXPECT_EQ(ConvertPrivateKeyInPEM(file("text").c_str(), keyTarget.c_str()), CERT_ERR_NOT_KEY);

    std::string crlTarget = file("out.crl");
    EXPECT_EQ(ConvertCrlInPEM(file("ca.crl.der").c_str(), crlTarget.c_str()), CRL_PEM_WRITTEN);
    EXPECT_EQ(CrlFormat(crlTarget.c_str()), CERT_FORMAT_PEM);
    EXPECT_EQ(ConvertCrlInPEM(crlTarget.c_str(), file("again.crl").c_str()), CRL_PEM_ALREADY);
    // The source is good and the directory is missing, so the write is the step that fails.
    EXPECT_EQ(ConvertCertificateInPEM(file("user.der").c_str(), file("no/such/dir/x.pem").c_str()), CERT_ERR_WRITE);
}

TEST_F(CertificatesTest, Pkcs12ContainersUnpack)
{
    STACK_OF(X509)* chain = sk_X509_new_null();
    // The push takes no reference of its own. sk_X509_free below releases only the stack, and the
    // certificate stays with the fixture.
    sk_X509_push(chain, ca.cert.get());
    // The zeros leave ciphers and iteration counts to OpenSSL's defaults.
    PKCS12* p12 = PKCS12_create("pass", "gateway", user.key.get(), user.cert.get(), chain, 0, 0, 0, 0, 0);
    sk_X509_free(chain);
    ASSERT_NE(p12, nullptr);
    writeFile(file("bundle.p12"), der([&](unsigned char** out) { return i2d_PKCS12(p12, out); }));
    PKCS12_free(p12);

    ExpectUnpacked("bundle", "pass");
    int32_t count = -1;

    writeFile(file("empty.p12"), "");
    struct Case {
        const char* what;
        std::string path;
        const char* password;
        int expected;
    };
    // An empty file and a missing one share a code; a DER certificate is read but recognized as no
    // container.
    const Case cases[] = {
        {"wrong password", file("bundle.p12"), "nope", P12_ERR_PASSWORD},
        {"not a container", file("user.der"), "pass", P12_ERR_NOT_P12},
        {"empty file", file("empty.p12"), "pass", P12_ERR_EMPTY},
        {"missing file", file("none.p12"), "pass", P12_ERR_EMPTY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPKCS12(c.path.c_str(), file("x").c_str(), c.password, &count), c.expected) << c.what;
}

// Older containers: the certificates under 40-bit RC2 and the key under triple
// DES, made here in a library context of the test's own that holds the legacy
// provider, as older programs wrote them.
TEST_F(CertificatesTest, OlderRc2ContainersAreRead)
{
    OSSL_LIB_CTX* legacy = OSSL_LIB_CTX_new();
    ASSERT_NE(legacy, nullptr);
    OSSL_PROVIDER* legacyProvider = OSSL_PROVIDER_load(legacy, "legacy");
    // Needed explicitly: once a provider is loaded by hand into a context, the default one is no
    // longer added by itself, and the legacy provider alone lacks SHA-1 and triple DES.
    OSSL_PROVIDER* defaultProvider = OSSL_PROVIDER_load(legacy, "default");
    ASSERT_TRUE(legacyProvider && defaultProvider);
    STACK_OF(X509)* chain = sk_X509_new_null();
    sk_X509_push(chain, ca.cert.get());
    PKCS12* p12 = PKCS12_create_ex("old pass", "gateway", user.key.get(), user.cert.get(), chain,
        NID_pbe_WithSHA1And3_Key_TripleDES_CBC, NID_pbe_WithSHA1And40BitRC2_CBC, 2048, 1, 0, legacy, nullptr);
    sk_X509_free(chain);
    ASSERT_NE(p12, nullptr);
    writeFile(file("old.p12"), der([&](unsigned char** out) { return i2d_PKCS12(p12, out); }));
    // The container was made in the legacy context, so it is released before the providers and the
    // context go.
    PKCS12_free(p12);
    OSSL_PROVIDER_unload(legacyProvider);
    OSSL_PROVIDER_unload(defaultProvider);
    OSSL_LIB_CTX_free(legacy);

    // The test's providers are gone by now, so the helper has to find the older ciphers on its
    // own.
    ExpectUnpacked("old", "old pass");
    int32_t count = -1;
    EXPECT_EQ(ReadPKCS12(file("old.p12").c_str(), file("x").c_str(), "nope", &count), P12_ERR_PASSWORD);

    // The legacy ciphers stay out of the program's own library context.
    EVP_CIPHER* rc2 = EVP_CIPHER_fetch(nullptr, "RC2-40-CBC", nullptr);
    // Runs after the unpacking, so a legacy provider loaded into the default context by ReadPKCS12
    // would be noticed here.
    EXPECT_EQ(rc2, nullptr);
    EVP_CIPHER_free(rc2);
}
