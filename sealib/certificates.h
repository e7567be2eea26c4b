#pragma once

// Certificate helpers of sealib on files given by path: what a file holds,
// whether a key belongs to a certificate, conversion to PEM and unpacking of
// PKCS#12 containers. Each returns its own result code.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    CERT_END_ENTITY = 3,   // CertificateType
    CERT_AUTHORITY = 4,
    CERT_FORMAT_PEM = 1,   // PrivateKeyFormat, CrlFormat
    CERT_FORMAT_DER = 2,
    CERT_KEY_MATCHES = 8,  // CoherenceInKprvCertFile
    CERT_PEM_ALREADY = 1,  // ConvertCertificateInPEM
    CERT_PEM_WRITTEN = 2,
    KEY_PEM_ALREADY = 6,   // ConvertPrivateKeyInPEM
    KEY_PEM_WRITTEN = 7,
    CRL_PEM_ALREADY = 10,  // ConvertCrlInPEM
    CRL_PEM_WRITTEN = 7,

    CERT_ERR_READ = -1,          // the file cannot be read
    CERT_ERR_NOT_CERT = -2,
    CERT_ERR_WRITE = -3,         // the target cannot be written
    CERT_ERR_NOT_CRL = -5,
    CERT_ERR_NOT_KEY = -6,
    CERT_ERR_KEY_READ = -7,
    CERT_ERR_MISMATCH = -8,

    P12_ERR_NOT_P12 = -6,
    P12_ERR_PASSWORD = -7,
    P12_ERR_STRUCTURE = -8,
    P12_ERR_EMPTY = -10,
};

int CertificateType(const char* cert_path);
int PrivateKeyFormat(const char* key_path);
int CoherenceInKprvCertFile(const char* key_path, const char* cert_path);
int CrlFormat(const char* crl_path);
int ConvertCertificateInPEM(const char* source, const char* target);
int ConvertPrivateKeyInPEM(const char* source, const char* target);
int ConvertCrlInPEM(const char* source, const char* target);
// Writes the container's certificates as <base>_1.cer to <base>_<count>.cer and
// its private key, when it has one, as <base>.rsa (readable by the owner only).
int ReadPKCS12(const char* container, const char* base, const char* password, int32_t* count);

#ifdef __cplusplus
}
#endif
