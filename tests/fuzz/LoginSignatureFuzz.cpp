// The login signature an appliance sends: base64 of a DER PKCS#7 structure
// that carries the nonce, checked by sealib's VerifySignData as a login does,
// against a root and trust values made at start-up. The first byte chooses
// what the rest is:
//   even:  the DER itself, as a hostile peer would send it;
//   odd:   a content length byte, the content, then (offset, offset, xor)
//          triples that damage the structure the appliance (or, with bit 1,
//          a stranger of another root) signed over that content.
// Whatever the bytes, a signature the library takes is one OpenSSL's own
// check takes against the same root, with the same content; an undamaged
// signature of the appliance is taken with its nonce and serial, and one of
// the stranger never is.

#include "tests/fuzz/FuzzTarget.h"

#include "sealib/sealib.h"
#include "securechannel/fwcrypto.h"
#include "securechannel/str.h"
#include "tests/appliance/TestCa.h"
#include "tests/support/SealibTrust.h"

#include <openssl/err.h>
#include <openssl/pkcs7.h>
#include <openssl/x509_vfy.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

const char kSerial[] = "U70XXA0000001234";

struct TFixture {
    appliance::TestCa ca { FuzzFolder(), kSerial };
    TestPlugin sealib { "libsealib.so" };
    decltype(&VerifySignData) verify = sealib.Get<decltype(&VerifySignData)>("VerifySignData");

    TFixture() { FUZZ_CHECK(TrustEmulatorInSealib(ca), "the trust values are refused"); }
};

const TFixture& Fixture()
{
    static const TFixture fixture;
    return fixture;
}

struct TVerdict {
    int code = -1;
    std::string serial;
    std::string buffer; // the whole nonce buffer
};

// The nonce buffer a login would hold after content was taken.
std::string Buffer(const std::string& content)
{
    std::string buffer = content;
    buffer.resize(33, '\0');
    return buffer;
}

// What a login does with the decoded bytes: a 32-character serial and a
// nonce buffer of 33 bytes.
TVerdict Verify(const std::string& der)
{
    char serial[32];
    unsigned char content[33];
    TVerdict verdict;
    verdict.code = Fixture().verify(reinterpret_cast<const unsigned char*>(der.data()), der.size(), serial,
        sizeof serial, content, sizeof content, 1);
    FUZZ_CHECK(std::memchr(serial, '\0', sizeof serial) != nullptr, "the serial is not terminated");
    verdict.serial = serial;
    verdict.buffer.assign(reinterpret_cast<const char*>(content), sizeof content);
    return verdict;
}

// OpenSSL's own verification of the structure against the root file: the
// signed content, or nothing when it does not verify.
std::optional<std::string> OpenSslVerify(const std::string& der)
{
    const auto* at = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<PKCS7, decltype(&PKCS7_free)> p7(d2i_PKCS7(nullptr, &at, long(der.size())), PKCS7_free);
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    FUZZ_CHECK(store && X509_STORE_load_file(store.get(), Fixture().ca.caPath().c_str()) == 1, "root not loaded");
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
    if (!p7 || PKCS7_verify(p7.get(), nullptr, store.get(), nullptr, out.get(), PKCS7_BINARY) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    char* data = nullptr;
    const long length = BIO_get_mem_data(out.get(), &data);
    return std::string(data, size_t(length));
}

std::string Decode(const std::string& base64)
{
    std::vector<unsigned char> der(base64.size() / 4 * 3 + 3);
    const int length = str_b64_pton(base64.c_str(), der.data(), der.size());
    FUZZ_CHECK(length > 0, "the emulator's signature is not base64");
    return std::string(reinterpret_cast<const char*>(der.data()), size_t(length));
}

void CheckAgainstOpenSsl(const std::string& der, const TVerdict& verdict)
{
    if (verdict.code != FWCRYPTO_OK)
        return;
    const std::optional<std::string> reference = OpenSslVerify(der);
    FUZZ_CHECK(reference.has_value(), "a signature OpenSSL refuses is taken");
    FUZZ_CHECK(reference->size() < 33 && verdict.buffer == Buffer(*reference),
        "the content taken is not the content signed");
    FUZZ_CHECK(!verdict.serial.empty(), "a signature taken names no serial");
}

} // namespace

TAVRIK_FUZZ_TARGET(loginsignature)
{
    if (size < 1)
        return;
    const uint8_t mode = data[0];
    if (mode % 2 == 0) {
        const std::string der(reinterpret_cast<const char*>(data + 1), size - 1);
        CheckAgainstOpenSsl(der, Verify(der));
        return;
    }
    if (size < 2)
        return;
    const size_t contentLength = std::min<size_t>(data[1] % 48, size - 2);
    const std::string content(reinterpret_cast<const char*>(data + 2), contentLength);
    const bool stranger = mode & 2;
    std::string der = Decode(Fixture().ca.signNonce(content, stranger));
    bool damaged = false;
    for (size_t at = 2 + contentLength; at + 2 < size; at += 3) {
        const size_t offset = ((size_t(data[at]) << 8) | data[at + 1]) % der.size();
        der[offset] = char(der[offset] ^ data[at + 2]);
        damaged = damaged || data[at + 2] != 0;
    }
    const TVerdict verdict = Verify(der);
    CheckAgainstOpenSsl(der, verdict);
    if (damaged)
        return;
    // The nonce is taken only when it leaves its buffer's terminator, and
    // only from the appliance.
    if (stranger) {
        FUZZ_CHECK(verdict.code != FWCRYPTO_OK, "a stranger's signature is taken");
    } else if (content.size() >= 33) {
        FUZZ_CHECK(verdict.code == SEALIB_ERR_CONTENT_ROOM, "a nonce too long for its buffer is not refused");
        FUZZ_CHECK(verdict.serial.empty() && verdict.buffer == Buffer(""), "a refused signature leaves a value");
    } else {
        FUZZ_CHECK(verdict.code == FWCRYPTO_OK, "the appliance's own signature is refused");
        FUZZ_CHECK(verdict.serial == kSerial, "the serial read is " + verdict.serial);
        FUZZ_CHECK(verdict.buffer == Buffer(content), "the nonce read is not the nonce signed");
    }
}
