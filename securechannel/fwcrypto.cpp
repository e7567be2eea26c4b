#include "securechannel/fwcrypto.h"

#include "securechannel/signeddata.h"
#include "securechannel/str.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs7.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <array>
#include <climits>
#include <cstdio>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kPathRoom = 1024;
constexpr size_t kFileBlock = 16384;
constexpr size_t kHeaderBlock = 1024;
constexpr size_t kSlotRoom = 255;

struct Trust {
    std::string caSha1;
    uint32_t rootNameHash = 0;
    bool hasRootNameHash = false;
    std::string signerCn;
    std::string signerOu;
};

// Process-wide state: the path, the flag and the kind are set at start-up
// before other threads use the library; the trust values may be set again
// before a login while other sessions check theirs, so they are read and
// written under their lock.
std::string g_caPath;
bool g_initialised = false;
int g_kind = FW_LIBCRYPTO_KIND_UNINITIALISED;
std::mutex g_trustLock;
Trust g_trust;
unsigned g_trustGeneration = 0;   // grows with every change of the path or the trust

Trust currentTrust()
{
    std::lock_guard<std::mutex> hold(g_trustLock);
    return g_trust;
}

unsigned trustGeneration()
{
    std::lock_guard<std::mutex> hold(g_trustLock);
    return g_trustGeneration;
}

struct BioFree { void operator()(BIO* b) const { BIO_free_all(b); } };
struct StoreFree { void operator()(X509_STORE* s) const { X509_STORE_free(s); } };
struct StoreCtxFree { void operator()(X509_STORE_CTX* c) const { X509_STORE_CTX_free(c); } };
struct Pkcs7Free { void operator()(PKCS7* p) const { PKCS7_free(p); } };
struct X509Free { void operator()(X509* x) const { X509_free(x); } };
using BioPtr = std::unique_ptr<BIO, BioFree>;
using StorePtr = std::unique_ptr<X509_STORE, StoreFree>;
using StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, StoreCtxFree>;
using Pkcs7Ptr = std::unique_ptr<PKCS7, Pkcs7Free>;
using X509Ptr = std::unique_ptr<X509, X509Free>;

// The checks leave no OpenSSL errors behind for the next caller.
struct ErrorQueueGuard {
    ~ErrorQueueGuard() { ERR_clear_error(); }
};

void recordPath(const char* path)
{
    g_caPath = path ? std::string(path, strnlen(path, kPathRoom - 1)) : std::string();
    std::lock_guard<std::mutex> hold(g_trustLock);
    ++g_trustGeneration;
}

void initialiseOpenSsl()
{
    if (!g_initialised) {
        OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS |
                                OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_NO_LOAD_CONFIG,
                            nullptr);
        ERR_clear_error();
        g_initialised = true;
        g_kind = FW_LIBCRYPTO_KIND_INITIALISED;
    }
}

bool isHex40(const char* text)
{
    if (!text || strlen(text) != 40)
        return false;
    for (const char* p = text; *p; ++p)
        if (!isxdigit(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

// The seven slots of a name text, in their order.
struct Slot { int nid; const char* label; };
constexpr std::array<Slot, 7> kSlots = {{
    {NID_countryName, "/C="},
    {NID_stateOrProvinceName, "/ST="},
    {NID_organizationName, "/O="},
    {NID_organizationalUnitName, "/OU="},
    {NID_localityName, "/L="},
    {NID_commonName, "/CN="},
    {NID_pkcs9_emailAddress, "/Email="},
}};
constexpr size_t kSlotCommonName = 5;
constexpr size_t kSlotUnit = 3;

using NameSlots = std::array<std::string, kSlots.size()>;

// Slot values of a name; false when the name has none of the slot attributes.
bool nameSlots(const X509_NAME* name, NameSlots& slots)
{
    bool any = false;
    if (!name)
        return false;
    for (size_t s = 0; s < kSlots.size(); ++s) {
        int index = X509_NAME_get_index_by_NID(name, kSlots[s].nid, -1);
        if (index < 0)
            continue;
        const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
        unsigned char* utf8 = nullptr;
        int len = ASN1_STRING_to_UTF8(&utf8, value);
        if (len < 0)
            continue;
        slots[s].assign(reinterpret_cast<char*>(utf8), std::min<size_t>(static_cast<size_t>(len), kSlotRoom));
        OPENSSL_free(utf8);
        any = any || !slots[s].empty();
    }
    return any;
}

std::string nameText(const NameSlots& slots)
{
    std::string text;
    for (size_t s = 0; s < kSlots.size(); ++s)
        if (!slots[s].empty())
            text += kSlots[s].label + slots[s];
    return text;
}

bool hasNameText(const X509_NAME* name)
{
    NameSlots slots;
    return nameSlots(name, slots);
}

// The whole of a file; false when it cannot be opened or read, or when it
// is longer than a memory channel holds.
bool readWholeFile(const char* path, std::string& bytes)
{
    bytes.clear();
    std::unique_ptr<FILE, int (*)(FILE*)> file(fopen(path, "rb"), fclose);
    if (!file)
        return false;
    std::vector<char> buf(kFileBlock);
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), file.get())) > 0) {
        if (bytes.size() + n > static_cast<size_t>(INT_MAX))
            return false;
        bytes.append(buf.data(), n);
    }
    return !ferror(file.get());
}

struct X509InfoStackFree {
    void operator()(STACK_OF(X509_INFO)* infos) const { sk_X509_INFO_pop_free(infos, X509_INFO_free); }
};

// A store that trusts the certificates (and knows the revocation lists) of
// a certificate-authority file's text and nothing else; null when the text
// holds none.
StorePtr caStore(const std::string& pem)
{
    StorePtr store(X509_STORE_new());
    BioPtr in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    std::unique_ptr<STACK_OF(X509_INFO), X509InfoStackFree> infos(
        in ? PEM_X509_INFO_read_bio(in.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!store || !infos)
        return nullptr;
    int loaded = 0;
    for (int i = 0; i < sk_X509_INFO_num(infos.get()); ++i) {
        const X509_INFO* info = sk_X509_INFO_value(infos.get(), i);
        if (info->x509 && X509_STORE_add_cert(store.get(), info->x509) != 1)
            return nullptr;
        if (info->crl && X509_STORE_add_crl(store.get(), info->crl) != 1)
            return nullptr;
        loaded += (info->x509 ? 1 : 0) + (info->crl ? 1 : 0);
    }
    if (loaded == 0)
        return nullptr;
    X509_STORE_set_verify_cb(store.get(), fwcrypto_verify_callback);
    return store;
}

// The store of the certificate-authority file that passed its check, kept
// while the file's text, its path and the trust settings stay as they were.
struct VerifiedCa {
    std::mutex lock;
    bool valid = false;
    std::string path;
    unsigned generation = 0;
    std::string text;
    StorePtr store;
};

VerifiedCa& verifiedCa()
{
    static VerifiedCa ca;
    return ca;
}

StorePtr sharedStore(X509_STORE* store)
{
    return StorePtr(store && X509_STORE_up_ref(store) == 1 ? store : nullptr);
}

// The full check of a certificate-authority file's text: its fingerprint,
// then its certificate against a store of it. The store on success.
int checkCaText(const std::string& pem, StorePtr& store)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLen = 0;
    if (EVP_Digest(pem.data(), pem.size(), digest, &digestLen, EVP_sha1(), nullptr) != 1)
        return FWCRYPTO_ERR_CA_MEMORY;
    char hex[2 * EVP_MAX_MD_SIZE + 1];
    for (unsigned int i = 0; i < digestLen; ++i)
        snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    if (currentTrust().caSha1 != hex)
        return FWCRYPTO_ERR_CA_FINGERPRINT;

    BioPtr in(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    X509Ptr cert(in ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr) : nullptr);
    StorePtr checked = caStore(pem);
    StoreCtxPtr ctx(X509_STORE_CTX_new());
    if (!cert || !checked || !ctx || X509_STORE_CTX_init(ctx.get(), checked.get(), cert.get(), nullptr) != 1 ||
        X509_verify_cert(ctx.get()) != 1)
        return FWCRYPTO_ERR_CA_VERIFY;
    store = std::move(checked);
    return FWCRYPTO_OK;
}

// The certificate-authority file at the recorded path, checked, and the
// store of its certificates: the one kept from an earlier check while the
// file reads the same, else a new one. What is compared is the text itself,
// so a file rewritten within one tick of its file system's clock, or put
// back with its old dates, is checked again all the same; the fingerprint
// and the store come from that one reading.
int checkedCaStore(const char* path, StorePtr& store)
{
    if (!path || g_caPath.empty() || g_caPath != path)
        return FWCRYPTO_ERR_CA_PATH;
    std::string text;
    if (!readWholeFile(path, text))
        return FWCRYPTO_ERR_CA_OPEN;
    const unsigned generation = trustGeneration();
    VerifiedCa& ca = verifiedCa();
    std::lock_guard<std::mutex> hold(ca.lock);
    if (ca.valid && ca.path == path && ca.generation == generation && ca.text == text) {
        store = sharedStore(ca.store.get());
        return store ? FWCRYPTO_OK : FWCRYPTO_ERR_CA_MEMORY;
    }
    ca.valid = false;
    ca.store.reset();
    int rc = checkCaText(text, store);
    if (rc == FWCRYPTO_OK) {
        ca.store = sharedStore(store.get());
        ca.valid = ca.store != nullptr;
        ca.path = path;
        ca.generation = generation;
        ca.text = std::move(text);
    }
    return rc;
}

std::vector<unsigned char> headerBlock(const char* header)
{
    std::vector<unsigned char> block;
    if (header) {
        size_t len = strlen(header);
        block.assign(header, header + len);
        if (len < kHeaderBlock)
            block.resize(kHeaderBlock, 0);
    }
    return block;
}

int verifySigners(X509_STORE* store, BIO* channel, PKCS7* p7)
{
    STACK_OF(PKCS7_SIGNER_INFO)* signers = PKCS7_get_signer_info(p7);
    if (!signers || sk_PKCS7_SIGNER_INFO_num(signers) == 0)
        return FWCRYPTO_ERR_NO_SIGNER;
    StoreCtxPtr ctx(X509_STORE_CTX_new());
    if (!ctx)
        return FWCRYPTO_ERR_UNREADABLE;
    for (int i = 0; i < sk_PKCS7_SIGNER_INFO_num(signers); ++i)
        if (PKCS7_dataVerify(store, ctx.get(), channel, p7, sk_PKCS7_SIGNER_INFO_value(signers, i)) <= 0)
            return FWCRYPTO_ERR_SIGNER;
    return FWCRYPTO_OK;
}

// Reads a channel to its end, so that its digests see every byte.
bool drain(BIO* channel, std::vector<unsigned char>* keep)
{
    std::vector<unsigned char> buf(kFileBlock);
    for (;;) {
        int n = BIO_read(channel, buf.data(), static_cast<int>(buf.size()));
        if (n > 0) {
            if (keep)
                keep->insert(keep->end(), buf.begin(), buf.begin() + n);
            continue;
        }
        return n == 0 || !BIO_should_retry(channel);
    }
}

Pkcs7Ptr readDer(const unsigned char* der, size_t len)
{
    return Pkcs7Ptr(securechannel::readPkcs7(der, len));
}

} // namespace

struct fwcrypto_stream_check {
    Pkcs7Ptr p7;
    StorePtr store;
    BIO* source = nullptr;   // end of the channel, owned by it
    BioPtr channel;
    bool failed = false;
};

namespace {

bool feed(fwcrypto_stream_check& check, const unsigned char* data, size_t len)
{
    while (len > 0 && !check.failed) {
        int piece = static_cast<int>(std::min(len, kFileBlock));
        if (BIO_write(check.source, data, piece) != piece || !drain(check.channel.get(), nullptr))
            check.failed = true;
        data += piece;
        len -= piece;
    }
    return !check.failed;
}

int openStreamCheck(const char* header, const unsigned char* sig, size_t sig_len,
                    std::unique_ptr<fwcrypto_stream_check>& check)
{
    check = std::make_unique<fwcrypto_stream_check>();
    int rc = checkedCaStore(g_caPath.c_str(), check->store);
    if (rc != FWCRYPTO_OK)
        return rc;
    check->p7 = readDer(sig, sig_len);
    if (!check->p7)
        return FWCRYPTO_ERR_UNREADABLE;
    if (!PKCS7_type_is_signed(check->p7.get()) && !PKCS7_type_is_signedAndEnveloped(check->p7.get()))
        return FWCRYPTO_ERR_NOT_SIGNED;
    BioPtr source(BIO_new(BIO_s_mem()));
    if (!source)
        return FWCRYPTO_ERR_UNREADABLE;
    BIO_set_mem_eof_return(source.get(), 0);
    check->channel.reset(PKCS7_dataInit(check->p7.get(), source.get()));
    if (!check->channel)
        return FWCRYPTO_ERR_UNREADABLE;
    check->source = source.release();
    std::vector<unsigned char> block = headerBlock(header);
    return feed(*check, block.data(), block.size()) ? FWCRYPTO_OK : FWCRYPTO_ERR_UNREADABLE;
}

int finishStreamCheck(fwcrypto_stream_check& check, int check_signer)
{
    if (check.failed)
        return FWCRYPTO_ERR_UNREADABLE;
    int rc = verifySigners(check.store.get(), check.channel.get(), check.p7.get());
    if (rc == FWCRYPTO_OK && check_signer && fwcrypto_check_pkcs7(check.p7.get()) != FWCRYPTO_OK)
        rc = FWCRYPTO_ERR_SIGNER;
    return rc;
}

} // namespace

extern "C" {

int fw_libcrypto_init(const char* ca_path)
{
    recordPath(ca_path);
    initialiseOpenSsl();
    if (g_caPath.empty())
        return 1;
    ErrorQueueGuard guard;
    std::string text;
    return readWholeFile(g_caPath.c_str(), text) && caStore(text) ? 1 : 0;
}

int fw_libcrypto_ca_init(const char* ca_path)
{
    recordPath(ca_path);
    return ca_path ? 1 : 0;
}

int fw_libcrypto_noengine_init(void)
{
    initialiseOpenSsl();
    return 1;
}

void fw_libcrypto_free(void)
{
    // OpenSSL 3 releases its tables itself at exit; what is ours to drop is
    // the calling thread's error queue and the initialised flag.
    if (g_initialised) {
        ERR_clear_error();
        g_initialised = false;
    }
}

void fw_libcrypto_noengine_free(void)
{
    fw_libcrypto_free();
}

int fw_libcrypto_is_init(void)
{
    return g_initialised ? 1 : 0;
}

int fw_libcrypto_is_branch(int n)
{
    return n == g_kind ? 1 : 0;
}

int fw_libcrypto_set_trust(const fwcrypto_trust_t* trust)
{
    if (!trust || !trust->signer_cn || !trust->signer_ou || !isHex40(trust->ca_sha1))
        return 0;
    Trust values;
    values.caSha1 = trust->ca_sha1;
    for (char& c : values.caSha1)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    values.rootNameHash = trust->root_name_hash;
    values.hasRootNameHash = true;
    values.signerCn = trust->signer_cn;
    values.signerOu = trust->signer_ou;
    std::lock_guard<std::mutex> hold(g_trustLock);
    // The same values again keep the checked certificate authority.
    if (values.caSha1 != g_trust.caSha1 || !g_trust.hasRootNameHash || values.rootNameHash != g_trust.rootNameHash ||
        values.signerCn != g_trust.signerCn || values.signerOu != g_trust.signerOu) {
        g_trust = std::move(values);
        ++g_trustGeneration;
    }
    return 1;
}

int fwcrypto_check_file(const char* path)
{
    ErrorQueueGuard guard;
    StorePtr store;
    return checkedCaStore(path, store);
}

int fwcrypto_verify_callback(int ok, X509_STORE_CTX* ctx)
{
    X509* current = X509_STORE_CTX_get_current_cert(ctx);
    if (!current || !hasNameText(X509_get_subject_name(current)) || !hasNameText(X509_get_issuer_name(current)))
        return 0;
    int error = X509_STORE_CTX_get_error(ctx);
    if (!ok && (error == X509_V_ERR_CERT_NOT_YET_VALID || error == X509_V_ERR_CERT_HAS_EXPIRED)) {
        X509_STORE_CTX_set_error(ctx, X509_V_OK);
        ok = 1;
    }

    // Follow the chain from the current certificate up to a self-issued root.
    STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(ctx);
    int depth = X509_STORE_CTX_get_error_depth(ctx);
    X509* root = nullptr;
    for (int i = depth; chain && i < sk_X509_num(chain); ++i) {
        X509* c = sk_X509_value(chain, i);
        if (X509_NAME_cmp(X509_get_subject_name(c), X509_get_issuer_name(c)) == 0) {
            root = c;
            break;
        }
    }
    const Trust trust = currentTrust();
    if (!root || !trust.hasRootNameHash)
        return 0;
    int hashOk = 0;
    unsigned long hash = X509_NAME_hash_ex(X509_get_issuer_name(root), nullptr, nullptr, &hashOk);
    if (!hashOk || hash != trust.rootNameHash)
        return 0;
    return ok;
}

char* fwcrypto_name_text(const X509_NAME* name)
{
    NameSlots slots;
    if (!nameSlots(name, slots))
        return nullptr;
    return strdup(nameText(slots).c_str());
}

int fwcrypto_verify_der(const unsigned char* der, size_t der_len, char* signer, size_t signer_size,
                        unsigned char** content, size_t* content_len)
{
    ErrorQueueGuard guard;
    if (!content || !content_len)
        return FWCRYPTO_ERR_UNREADABLE;
    *content = nullptr;
    *content_len = 0;
    if (signer && signer_size > 0)
        signer[0] = '\0';
    StorePtr store;
    int rc = checkedCaStore(g_caPath.c_str(), store);
    if (rc != FWCRYPTO_OK)
        return rc;
    Pkcs7Ptr p7 = readDer(der, der_len);
    if (!p7)
        return FWCRYPTO_ERR_UNREADABLE;
    if (!PKCS7_type_is_signed(p7.get()) || PKCS7_get_detached(p7.get()))
        return FWCRYPTO_ERR_NOT_SIGNED;
    BioPtr channel(PKCS7_dataInit(p7.get(), nullptr));
    std::vector<unsigned char> data;
    if (!channel || !drain(channel.get(), &data))
        return FWCRYPTO_ERR_UNREADABLE;
    rc = verifySigners(store.get(), channel.get(), p7.get());
    if (rc != FWCRYPTO_OK)
        return rc;

    if (signer && signer_size > 0) {
        STACK_OF(X509)* signers = PKCS7_get0_signers(p7.get(), nullptr, 0);
        NameSlots slots;
        if (signers && sk_X509_num(signers) > 0 &&
            nameSlots(X509_get_subject_name(sk_X509_value(signers, 0)), slots)) {
            const std::string& cn = slots[kSlotCommonName];
            std::string name = cn.substr(0, cn.find_first_of(",/"));
            snprintf(signer, signer_size, "%s", name.c_str());
        }
        sk_X509_free(signers);
    }

    auto* out = static_cast<unsigned char*>(malloc(data.size() + 1));
    if (!out)
        return FWCRYPTO_ERR_UNREADABLE;
    if (!data.empty())
        memcpy(out, data.data(), data.size());
    out[data.size()] = 0;
    *content = out;
    *content_len = data.size();
    return FWCRYPTO_OK;
}

unsigned char* fwcrypto_verify_data(const char* text, size_t text_len, char* signer, size_t signer_size)
{
    if (!text)
        return nullptr;
    std::string b64(text, strnlen(text, text_len));
    std::vector<unsigned char> der(b64.size() + 1);
    int derLen = str_b64_pton(b64.c_str(), der.data(), der.size());
    if (derLen <= 0)
        return nullptr;
    unsigned char* content = nullptr;
    size_t contentLen = 0;
    fwcrypto_verify_der(der.data(), static_cast<size_t>(derLen), signer, signer_size, &content, &contentLen);
    return content;
}

int verify_signature(const char* path, const char* header, const unsigned char* sig, size_t sig_len,
                     int check_signer)
{
    ErrorQueueGuard guard;
    std::unique_ptr<fwcrypto_stream_check> check;
    int rc = openStreamCheck(header, sig, sig_len, check);
    if (rc != FWCRYPTO_OK)
        return rc;
    std::unique_ptr<FILE, int (*)(FILE*)> file(path ? fopen(path, "rb") : nullptr, fclose);
    if (!file)
        return FWCRYPTO_ERR_UNREADABLE;
    std::vector<unsigned char> buf(kFileBlock);
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), file.get())) > 0)
        feed(*check, buf.data(), n);
    if (ferror(file.get()))
        return FWCRYPTO_ERR_UNREADABLE;
    return finishStreamCheck(*check, check_signer);
}

int verify_signature_memory(const unsigned char* data, size_t data_len, const char* header,
                            const unsigned char* sig, size_t sig_len, int check_signer)
{
    ErrorQueueGuard guard;
    if (!data && data_len > 0)
        return FWCRYPTO_ERR_UNREADABLE;
    std::unique_ptr<fwcrypto_stream_check> check;
    int rc = openStreamCheck(header, sig, sig_len, check);
    if (rc != FWCRYPTO_OK)
        return rc;
    feed(*check, data, data_len);
    return finishStreamCheck(*check, check_signer);
}

int VerifyMajSignatureInit(const char* header, const unsigned char* sig, size_t sig_len,
                           fwcrypto_stream_check_t** check)
{
    ErrorQueueGuard guard;
    if (!check)
        return 0;
    *check = nullptr;
    std::unique_ptr<fwcrypto_stream_check> opened;
    if (openStreamCheck(header, sig, sig_len, opened) != FWCRYPTO_OK)
        return 0;
    *check = opened.release();
    return 1;
}

int VerifyMajSignatureUpdate(fwcrypto_stream_check_t* check, const unsigned char* data, size_t len)
{
    ErrorQueueGuard guard;
    if (!check || (!data && len > 0))
        return 0;
    return feed(*check, data, len) ? 1 : 0;
}

int VerifyMajSignatureFinal(fwcrypto_stream_check_t* check, int check_signer)
{
    ErrorQueueGuard guard;
    std::unique_ptr<fwcrypto_stream_check> owned(check);
    if (!owned)
        return FWCRYPTO_ERR_UNREADABLE;
    return finishStreamCheck(*owned, check_signer);
}

int fwcrypto_check_pkcs7(const PKCS7* p7)
{
    if (!p7 || (!PKCS7_type_is_signed(p7) && !PKCS7_type_is_signedAndEnveloped(p7)))
        return FWCRYPTO_ERR_NOT_SIGNED;
    STACK_OF(X509)* certs = PKCS7_type_is_signed(p7) ? p7->d.sign->cert : p7->d.signed_and_enveloped->cert;
    if (!certs || sk_X509_num(certs) == 0)
        return FWCRYPTO_ERR_SIGNER_ID;
    const Trust trust = currentTrust();
    int found = 0;
    for (int i = 0; i < sk_X509_num(certs); ++i) {
        NameSlots slots;
        if (!nameSlots(X509_get_subject_name(sk_X509_value(certs, i)), slots))
            return FWCRYPTO_ERR_NOT_SIGNED;
        if (!trust.signerCn.empty() && slots[kSlotCommonName] == trust.signerCn)
            ++found;
        if (!trust.signerOu.empty() && slots[kSlotUnit] == trust.signerOu)
            ++found;
    }
    return found == 2 ? FWCRYPTO_OK : FWCRYPTO_ERR_SIGNER_ID;
}

} // extern "C"
