#include "securechannel/signeddata.h"

#include <openssl/crypto.h>
#include <openssl/x509.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace securechannel {

namespace {

constexpr size_t kKeptCertificates = 16;
constexpr size_t kLargestKeptCertificate = 16384;

struct X509Free { void operator()(X509* x) const { X509_free(x); } };
using X509Ptr = std::unique_ptr<X509, X509Free>;

X509Ptr shared(X509* cert)
{
    return X509Ptr(cert && X509_up_ref(cert) == 1 ? cert : nullptr);
}

// The decoded certificates of the last signatures read, by their bytes.
class KeptCertificates {
public:
    // The certificates are freed before the library's own clean-up at exit.
    KeptCertificates() { OPENSSL_init_crypto(0, nullptr); }

    X509Ptr find(std::string_view der)
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (Entry& entry : entries_)
            if (entry.der == der) {
                entry.used = ++clock_;
                return shared(entry.cert.get());
            }
        return nullptr;
    }

    void keep(std::string_view der, X509* cert)
    {
        if (der.size() > kLargestKeptCertificate)
            return;
        X509Ptr kept = shared(cert);
        if (!kept)
            return;
        std::lock_guard<std::mutex> hold(lock_);
        Entry* slot = nullptr;
        for (Entry& entry : entries_) {
            if (entry.der == der)
                return;   // kept meanwhile by another check
            if (!slot || entry.used < slot->used)
                slot = &entry;
        }
        if (entries_.size() < kKeptCertificates)
            slot = &entries_.emplace_back();
        slot->der.assign(der);
        slot->cert = std::move(kept);
        slot->used = ++clock_;
    }

private:
    struct Entry {
        std::string der;
        X509Ptr cert;
        uint64_t used = 0;
    };
    std::mutex lock_;
    std::vector<Entry> entries_;
    uint64_t clock_ = 0;
};

KeptCertificates& keptCertificates()
{
    static KeptCertificates kept;
    return kept;
}

// One element of a DER text: its tag, where it starts, where its content
// starts and where it ends.
struct Element {
    unsigned char tag = 0;
    size_t start = 0, body = 0, end = 0;

    std::string_view bytes(const unsigned char* der) const
    {
        return {reinterpret_cast<const char*>(der) + start, end - start};
    }
};

// The element at `at`, which must end by `limit`; only the definite
// lengths and the one-byte tags of DER.
bool readElement(const unsigned char* der, size_t at, size_t limit, Element& element)
{
    if (at >= limit || limit - at < 2)
        return false;
    element.tag = der[at];
    if ((element.tag & 0x1f) == 0x1f)
        return false;
    size_t length = der[at + 1];
    size_t body = at + 2;
    if (length & 0x80) {
        const size_t count = length & 0x7f;
        if (count == 0 || count > 4 || limit - body < count)
            return false;
        length = 0;
        for (size_t i = 0; i < count; ++i)
            length = (length << 8) | der[body++];
    }
    if (length > limit - body)
        return false;
    element.start = at;
    element.body = body;
    element.end = body + length;
    return true;
}

void appendHeader(std::vector<unsigned char>& out, unsigned char tag, size_t length)
{
    out.push_back(tag);
    if (length < 0x80) {
        out.push_back(static_cast<unsigned char>(length));
        return;
    }
    unsigned char bytes[sizeof length];
    size_t count = 0;
    for (size_t rest = length; rest > 0; rest >>= 8)
        bytes[count++] = static_cast<unsigned char>(rest & 0xff);
    out.push_back(static_cast<unsigned char>(0x80 | count));
    while (count > 0)
        out.push_back(bytes[--count]);
}

size_t headerSize(size_t length)
{
    size_t size = 2;
    if (length >= 0x80)
        for (size_t rest = length; rest > 0; rest >>= 8)
            ++size;
    return size;
}

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kFirstContext = 0xa0;   // [0], constructed
constexpr std::string_view kSignedDataType("\x06\x09\x2a\x86\x48\x86\xf7\x0d\x01\x07\x02", 11);

// A signed-data structure read with its certificates, when it has a set of
// them, from the kept ones or decoded and kept. Null for any other shape or
// anything unread, which the full decoding then reads (or refuses) itself.
PKCS7* readWithKeptCertificates(const unsigned char* der, size_t len)
{
    Element outer, type, wrapper, body;
    if (!readElement(der, 0, len, outer) || outer.tag != kSequence ||
        !readElement(der, outer.body, outer.end, type) || type.bytes(der) != kSignedDataType ||
        !readElement(der, type.end, outer.end, wrapper) || wrapper.tag != kFirstContext ||
        wrapper.end != outer.end || !readElement(der, wrapper.body, wrapper.end, body) || body.tag != kSequence ||
        body.end != wrapper.end)
        return nullptr;

    // Version, digest algorithms, content, the certificates, then the
    // revocation lists and the signers.
    std::vector<Element> fields;
    for (size_t at = body.body; at < body.end;) {
        Element field;
        if (!readElement(der, at, body.end, field))
            return nullptr;
        if (field.tag == kFirstContext && fields.size() != 3)
            return nullptr;
        fields.push_back(field);
        at = field.end;
    }
    if (fields.size() < 4 || fields[3].tag != kFirstContext)
        return nullptr;
    const Element certificateSet = fields[3];

    // Each certificate from the kept ones, else decoded.
    struct Carried {
        Element item;
        X509Ptr cert;
        bool decoded = false;
    };
    std::vector<Carried> certificates;
    KeptCertificates& kept = keptCertificates();
    for (size_t at = certificateSet.body; at < certificateSet.end;) {
        Carried carried;
        if (!readElement(der, at, certificateSet.end, carried.item) || carried.item.tag != kSequence)
            return nullptr;
        carried.cert = kept.find(carried.item.bytes(der));
        if (!carried.cert) {
            const unsigned char* p = der + carried.item.start;
            carried.cert.reset(d2i_X509(nullptr, &p, static_cast<long>(carried.item.end - carried.item.start)));
            if (!carried.cert || p != der + carried.item.end)
                return nullptr;
            carried.decoded = true;
        }
        at = carried.item.end;
        certificates.push_back(std::move(carried));
    }
    if (certificates.empty())
        return nullptr;

    // The same structure without its certificate set.
    size_t fieldsLen = 0;
    for (size_t i = 0; i < fields.size(); ++i)
        if (i != 3)
            fieldsLen += fields[i].end - fields[i].start;
    const size_t wrapperLen = headerSize(fieldsLen) + fieldsLen;
    const size_t outerLen = (type.end - type.start) + headerSize(wrapperLen) + wrapperLen;
    std::vector<unsigned char> rest;
    rest.reserve(headerSize(outerLen) + outerLen);
    appendHeader(rest, kSequence, outerLen);
    rest.insert(rest.end(), der + type.start, der + type.end);
    appendHeader(rest, kFirstContext, wrapperLen);
    appendHeader(rest, kSequence, fieldsLen);
    for (size_t i = 0; i < fields.size(); ++i)
        if (i != 3)
            rest.insert(rest.end(), der + fields[i].start, der + fields[i].end);

    const unsigned char* p = rest.data();
    std::unique_ptr<PKCS7, void (*)(PKCS7*)> p7(d2i_PKCS7(nullptr, &p, static_cast<long>(rest.size())), PKCS7_free);
    if (!p7 || p != rest.data() + rest.size() || !PKCS7_type_is_signed(p7.get()))
        return nullptr;
    for (const Carried& carried : certificates)
        if (PKCS7_add_certificate(p7.get(), carried.cert.get()) != 1)
            return nullptr;
    for (const Carried& carried : certificates)
        if (carried.decoded)
            kept.keep(carried.item.bytes(der), carried.cert.get());
    return p7.release();
}

} // namespace

PKCS7* readPkcs7(const unsigned char* der, size_t len)
{
    if (!der || len == 0 || len > static_cast<size_t>(LONG_MAX))
        return nullptr;
    if (PKCS7* p7 = readWithKeptCertificates(der, len))
        return p7;
    const unsigned char* p = der;
    return d2i_PKCS7(nullptr, &p, static_cast<long>(len));
}

} // namespace securechannel
