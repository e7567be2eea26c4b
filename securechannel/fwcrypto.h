#pragma once

// Library-wide cryptographic initialisation, the certificate-authority file
// check and the PKCS#7 signature checks of login nonces and update files.

#include <openssl/types.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Result codes of the signature checks.
enum {
    FWCRYPTO_OK = 0,
    FWCRYPTO_ERR_UNREADABLE = 1,     // signature not readable, or memory ran out
    FWCRYPTO_ERR_SIGNER_ID = 3,      // signer identity does not match, or no certificates
    FWCRYPTO_ERR_NO_SIGNER = 6,      // no signer information
    FWCRYPTO_ERR_SIGNER = 7,         // a signer does not verify, or the identity check failed
    FWCRYPTO_ERR_CA_OPEN = 11,       // certificate-authority file cannot be opened
    FWCRYPTO_ERR_CA_FINGERPRINT = 19,
    FWCRYPTO_ERR_CA_PATH = 20,       // not the recorded certificate-authority path
    FWCRYPTO_ERR_NOT_SIGNED = 21,    // not a signed PKCS#7 structure
    FWCRYPTO_ERR_CA_VERIFY = 25,     // the certificate-authority certificate does not verify
    FWCRYPTO_ERR_CA_MEMORY = 29,
};

// Library kinds reported by fw_libcrypto_is_branch.
enum { FW_LIBCRYPTO_KIND_INITIALISED = 2, FW_LIBCRYPTO_KIND_UNINITIALISED = 7 };

// What identifies the maker's certificates. The program sets it at start-up,
// from its settings, before any check; until then no check succeeds.
typedef struct fwcrypto_trust {
    const char* ca_sha1;       // SHA-1 of the certificate-authority file, 40 hex digits
    uint32_t root_name_hash;   // OpenSSL name hash of the root's issuer name
    const char* signer_cn;     // common name of the maker's signing identity
    const char* signer_ou;     // organisational unit of the maker's signing identity
} fwcrypto_trust_t;

// Records the certificate-authority path (cut to 1,023 characters, null: empty)
// and, on the first call, initialises OpenSSL. Returns 1, or 0 when a path is
// given and the file there holds no certificate OpenSSL can read.
int fw_libcrypto_init(const char* ca_path);
// Records the path only. 1, or 0 (path emptied) for null.
int fw_libcrypto_ca_init(const char* ca_path);
// The initialisation of fw_libcrypto_init without touching the path. Returns 1.
int fw_libcrypto_noengine_init(void);
// Releases what the initialisation set up and clears the initialised flag.
void fw_libcrypto_free(void);
void fw_libcrypto_noengine_free(void);
int fw_libcrypto_is_init(void);
// 1 when n is the current library kind (7 before initialisation, 2 after it).
int fw_libcrypto_is_branch(int n);
// Replaces the trust values (copied); may be called again while other threads
// check signatures. Values equal to the current ones change nothing. 1, or 0
// for a null argument or a fingerprint that is not 40 hexadecimal digits.
int fw_libcrypto_set_trust(const fwcrypto_trust_t* trust);

// Checks the certificate-authority file: recorded path, fingerprint, and its
// certificate verifying against itself. 0 or a code.
int fwcrypto_check_file(const char* path);

// Certificate-verification callback installed on every store of these checks.
int fwcrypto_verify_callback(int ok, X509_STORE_CTX* ctx);

// "/C=../ST=../O=../OU=../L=../CN=../Email=.." text of a name as a new string
// (free), or null when the name has none of these attributes.
char* fwcrypto_name_text(const X509_NAME* name);

// Verifies a login signature given as base64 text of a DER PKCS#7 structure
// that carries its content. Returns the content as a new zero-terminated
// buffer (free), or null. When signer is given, it receives the signer's common
// name, cut to signer_size - 1 characters.
unsigned char* fwcrypto_verify_data(const char* text, size_t text_len, char* signer, size_t signer_size);

// The same check on the DER bytes of the structure: 0 with the content (a new
// zero-terminated buffer, free) and its length, or a code.
int fwcrypto_verify_der(const unsigned char* der, size_t der_len, char* signer, size_t signer_size,
                        unsigned char** content, size_t* content_len);

// Detached DER PKCS#7 signature over the header block followed by the whole file
// (or the data). check_signer non-zero also requires the maker's signing identity.
int verify_signature(const char* path, const char* header, const unsigned char* sig, size_t sig_len,
                     int check_signer);
int verify_signature_memory(const unsigned char* data, size_t data_len, const char* header,
                            const unsigned char* sig, size_t sig_len, int check_signer);

// A streamed check: Init reads the signature and takes the header block; the
// caller passes the rest of the signed data through Update, then Final
// verifies the signers and releases the check.
typedef struct fwcrypto_stream_check fwcrypto_stream_check_t;
int VerifyMajSignatureInit(const char* header, const unsigned char* sig, size_t sig_len,
                           fwcrypto_stream_check_t** check);
int VerifyMajSignatureUpdate(fwcrypto_stream_check_t* check, const unsigned char* data, size_t len);
int VerifyMajSignatureFinal(fwcrypto_stream_check_t* check, int check_signer);

// Signer identity of a signed PKCS#7 structure: 0, 3 or 21.
int fwcrypto_check_pkcs7(const struct pkcs7_st* p7);

#ifdef __cplusplus
}
#endif
