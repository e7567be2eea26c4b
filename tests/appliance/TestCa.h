#pragma once

// The certificates an emulated appliance needs, made at run time: a root
// certificate authority (written as "tavrik.ca"), the maker's signing
// identity, and the appliance's own certificate whose common name is its
// serial number. Clients trust the root through the trust values below.

#include "tests/support/TestPki.h"

#include <cstdint>
#include <string>

namespace appliance {

class TestCa {
public:
    // Makes the root, the signer and the certificate of serial, and writes the
    // root to folder/tavrik.ca. Throws std::runtime_error when OpenSSL fails.
    TestCa(const std::string& folder, const std::string& serial);
    // The certificate of serial issued by the root of issuer, whose root,
    // signer and "tavrik.ca" it shares: emulators made so are trusted together.
    TestCa(const TestCa& issuer, const std::string& serial);

    const std::string& caPath() const { return caPath_; }
    // What a client sets with fw_libcrypto_set_trust.
    const std::string& caSha1() const { return caSha1_; }
    uint32_t rootNameHash() const { return rootNameHash_; }
    static const char* signerCn() { return "Tavrik Test Signer"; }
    static const char* signerOu() { return "Test Signing"; }

    // The login signature: base64 of a DER PKCS#7 signed-data structure that
    // carries content, signed by the appliance's certificate. With stranger
    // set, by a certificate of another root that no client trusts.
    std::string signNonce(const std::string& content, bool stranger = false) const;
    // A detached DER signature of data by the maker's signing identity.
    std::string signDetached(const std::string& data) const;
    // Records the path and trust values in this process's secure channel library.
    void trustInProcess() const;

private:
    sctest::Identity root_, signer_, appliance_, strangerRoot_, stranger_;
    std::string caPath_;
    std::string caSha1_;
    uint32_t rootNameHash_ = 0;
};

} // namespace appliance
