#pragma once

// A small PKI made at test time: a root certificate authority, certificates
// it issues, and PKCS#7 signatures by them. No key is kept anywhere.

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sctest {

struct KeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct CertFree { void operator()(X509* x) const { X509_free(x); } };
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

inline void require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

struct Identity {
    KeyPtr key;
    CertPtr cert;
};

// Name attributes as (short name, value) pairs, in order.
using NameParts = std::vector<std::pair<std::string, std::string>>;

inline X509_NAME* makeName(const NameParts& parts)
{
    X509_NAME* name = X509_NAME_new();
    for (const auto& [field, value] : parts)
        require(X509_NAME_add_entry_by_txt(name, field.c_str(), MBSTRING_UTF8,
                                           reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1, 0) == 1,
                "name entry");
    return name;
}

inline KeyPtr newKey()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key");
    return key;
}

inline void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    require(ext && X509_add_ext(cert, ext, -1) == 1, "extension");
    X509_EXTENSION_free(ext);
}

// A certificate for subject, signed by issuer (self-signed when issuer is null),
// valid from notBeforeDays to notAfterDays around now; altNames, when given,
// is the subject alternative name extension ("IP:127.0.0.1,DNS:localhost").
inline Identity issue(const NameParts& subject, const Identity* issuer, bool ca, long notBeforeDays = -1,
                      long notAfterDays = 365, const char* altNames = nullptr)
{
    static long serial = 1;
    Identity id{newKey(), CertPtr(X509_new())};
    X509* cert = id.cert.get();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), notBeforeDays * 86400);
    X509_gmtime_adj(X509_getm_notAfter(cert), notAfterDays * 86400);
    X509_NAME* name = makeName(subject);
    X509_set_subject_name(cert, name);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer->cert.get()) : name);
    X509_NAME_free(name);
    X509_set_pubkey(cert, id.key.get());
    X509* issuerCert = issuer ? issuer->cert.get() : cert;
    if (ca) {
        addExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    if (altNames)
        addExtension(cert, issuerCert, NID_subject_alt_name, altNames);
    require(X509_sign(cert, issuer ? issuer->key.get() : id.key.get(), EVP_sha256()) > 0, "sign certificate");
    return id;
}

inline std::string pem(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    long len = BIO_get_mem_data(bio, &data);
    std::string out(data, static_cast<size_t>(len));
    BIO_free(bio);
    return out;
}

// The DER bytes of a PKCS#7 structure, which is freed.
inline std::string derOf(PKCS7* p7)
{
    unsigned char* der = nullptr;
    int len = i2d_PKCS7(p7, &der);
    PKCS7_free(p7);
    require(len > 0, "i2d_PKCS7");
    std::string out(reinterpret_cast<char*>(der), static_cast<size_t>(len));
    OPENSSL_free(der);
    return out;
}

// PKCS#7 signed data over content by signer; detached leaves the content out.
inline PKCS7* signedData(const Identity& signer, const std::string& content, bool detached)
{
    BIO* in = BIO_new_mem_buf(content.data(), static_cast<int>(content.size()));
    int flags = PKCS7_BINARY | (detached ? PKCS7_DETACHED : 0);
    PKCS7* p7 = PKCS7_sign(signer.cert.get(), signer.key.get(), nullptr, in, flags);
    BIO_free(in);
    require(p7 != nullptr, "PKCS7_sign");
    return p7;
}

// DER PKCS#7 signed data over content by signer; detached leaves the content out.
inline std::string sign(const Identity& signer, const std::string& content, bool detached)
{
    return derOf(signedData(signer, content, detached));
}

inline uint32_t nameHash(X509* cert)
{
    int ok = 0;
    return static_cast<uint32_t>(X509_NAME_hash_ex(X509_get_subject_name(cert), nullptr, nullptr, &ok));
}

inline std::string sha1Hex(const std::string& bytes)
{
    unsigned char md[20];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha1(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < len; ++i) {
        snprintf(two, sizeof two, "%02x", md[i]);
        hex += two;
    }
    return hex;
}

} // namespace sctest
