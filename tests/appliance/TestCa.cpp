/*
 * Issues a small certificate hierarchy for tests and signs with it. The first constructor creates
 * the root, then the identities that depend on it, and derives the trust values from the root; the
 * second reuses another object's root and signer but issues its own appliance certificate. The
 * signing methods and trustInProcess() work from what the constructors stored.
 */
#include "tests/appliance/TestCa.h"

#include "securechannel/fwcrypto.h"
#include "securechannel/str.h"

#include <fstream>

namespace appliance {

namespace {

std::string base64(const std::string& bytes)
{
    // Three bytes become four characters; the extra 8 cover a partial group and the terminator.
    // Ten bytes get 20 places and need 17.
    std::string out(bytes.size() / 3 * 4 + 8, '\0');
    int n = str_b64_ntop(bytes.data(), bytes.size(), out.data(), out.size());
    sctest::require(n > 0, "base64");
    out.resize(static_cast<size_t>(n));
    return out;
}

} // namespace

TestCa::TestCa(const std::string& folder, const std::string& serial)
{
    using sctest::issue;
    root_ = issue({{"C", "FR"}, {"O", "Tavrik"}, {"CN", "Tavrik Test Root CA"}}, nullptr, true);
    signer_ = issue({{"O", "Tavrik"}, {"OU", signerOu()}, {"CN", signerCn()}}, &root_, false);
    appliance_ = issue({{"O", "Tavrik"}, {"CN", serial}}, &root_, false);
    strangerRoot_ = issue({{"CN", "Stranger Root CA"}}, nullptr, true);
    // Same subject as the appliance's certificate, so only the issuing root tells the two apart.
    stranger_ = issue({{"O", "Tavrik"}, {"CN", serial}}, &strangerRoot_, false);

    const std::string pem = sctest::pem(root_.cert.get());
    caPath_ = folder + "/tavrik.ca";
    // Binary mode keeps the file byte for byte equal to pem, which caSha1_ is computed from.
    std::ofstream out(caPath_, std::ios::binary | std::ios::trunc);
    out << pem;
    out.close();
    sctest::require(static_cast<bool>(out), "write tavrik.ca");
    caSha1_ = sctest::sha1Hex(pem);
    rootNameHash_ = sctest::nameHash(root_.cert.get());
}

namespace {

sctest::Identity share(const sctest::Identity& id)
{
    // Both identities will own the same OpenSSL objects, so each takes its own reference;
    // otherwise the second release would free them again.
    X509_up_ref(id.cert.get());
    EVP_PKEY_up_ref(id.key.get());
    return {sctest::KeyPtr(id.key.get()), sctest::CertPtr(id.cert.get())};
}

} // namespace

TestCa::TestCa(const TestCa& issuer, const std::string& serial)
    : root_(share(issuer.root_))
    , signer_(share(issuer.signer_))
    , caPath_(issuer.caPath_)
    , caSha1_(issuer.caSha1_)
    , rootNameHash_(issuer.rootNameHash_)
{
    using sctest::issue;
    appliance_ = issue({{"O", "Tavrik"}, {"CN", serial}}, &root_, false);
    strangerRoot_ = issue({{"CN", "Stranger Root CA"}}, nullptr, true);
    stranger_ = issue({{"O", "Tavrik"}, {"CN", serial}}, &strangerRoot_, false);
}

std::string TestCa::signNonce(const std::string& content, bool stranger) const
{
    return base64(sctest::sign(stranger ? stranger_ : appliance_, content, false));
}

std::string TestCa::signDetached(const std::string& data) const
{
    return sctest::sign(signer_, data, true);
}

void TestCa::trustInProcess() const
{
    fw_libcrypto_init(caPath_.c_str());
    fwcrypto_trust_t trust{caSha1_.c_str(), rootNameHash_, signerCn(), signerOu()};
    sctest::require(fw_libcrypto_set_trust(&trust) == 1, "trust");
}

} // namespace appliance
