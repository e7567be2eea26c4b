/*
 * Tests signature checking against certificates made on the spot: a root, a firmware signer and an
 * appliance. The fixture writes the root to a file, names it to the library and sets the trust
 * data, namely the file's SHA-1, the root's name hash and the signer's CN and OU. From there the
 * tests follow three paths: the check of the CA file itself, detached signatures over a header
 * block and data, and login signatures that carry their content. Path, trust settings and library
 * kind belong to the process, so the fixture sets them up before each test and frees the library
 * after it.
 */
#include "securechannel/fwcrypto.h"

#include "securechannel/str.h"
#include "tests/support/TestPki.h"
#include "securechannel/tests/TestUtil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace sctest;

namespace {

const char kSignerCn[] = "Tavrik Update Signer";
const char kSignerOu[] = "Firmware";

// A maker's root, its firmware signer, an appliance certificate it issued,
// and "tavrik.ca" holding the root, recorded as the library's CA file.
class FwcryptoTest : public ::testing::Test {
protected:
    // The order counts: the root must exist before it can issue the other two, the file must be
    // written before initialisation reads it, and the fingerprint is taken from the bytes on disk.
    void SetUp() override
    {
        root = issue({{"C", "FR"}, {"O", "Tavrik"}, {"CN", "Tavrik Root CA"}}, nullptr, true);
        signer = issue({{"O", "Tavrik"}, {"OU", kSignerOu}, {"CN", kSignerCn}}, &root, false);
        appliance = issue({{"O", "Tavrik"}, {"CN", "U70XXA0000001234"}}, &root, false);
        caPath = dir.file("tavrik.ca");
        writeFile(caPath, pem(root.cert.get()));
        fw_libcrypto_init(caPath.c_str());
        trustCa(readFile(caPath), nameHash(root.cert.get()));
    }
    void TearDown() override { fw_libcrypto_free(); }

    // Tests call this again after changing the file on purpose, so that the fingerprint matches
    // and a later check decides. The assertion leaves only this helper when it fails; the calling
    // test goes on.
    void trustCa(const std::string& caBytes, uint32_t rootHash)
    {
        std::string sha1 = sha1Hex(caBytes);
        fwcrypto_trust_t trust{sha1.c_str(), rootHash, kSignerCn, kSignerOu};
        ASSERT_EQ(fw_libcrypto_set_trust(&trust), 1);
    }

    // Builds the bytes that a signature covers when a header is given: the header filled with
    // zeros to 1,024 bytes, then the data. "[MAJ]" gets 1,019 zeros, so with "update" the block is
    // 1,030 bytes long. A longer header is kept whole.
    static std::string withHeader(const std::string& header, const std::string& data)
    {
        std::string block = header;
        if (block.size() < 1024)
            block.resize(1024, '\0');
        return block + data;
    }

    // A null header means that the signature covers the data alone, without a 1,024-byte block in
    // front.
    static int verifyMemory(const std::string& data, const char* header, const std::string& sig, int checkSigner)
    {
        return verify_signature_memory(reinterpret_cast<const unsigned char*>(data.data()), data.size(), header,
                                       reinterpret_cast<const unsigned char*>(sig.data()), sig.size(), checkSigner);
    }

    static std::string base64(const std::string& bytes)
    {
        // Base64 turns 3 bytes into 4 characters, so twice the size plus 4 leaves room for padding
        // and a terminator even for one byte. A failed conversion gives an empty string.
        std::string out(bytes.size() * 2 + 4, '\0');
        int n = str_b64_ntop(bytes.data(), bytes.size(), out.data(), out.size());
        out.resize(n > 0 ? static_cast<size_t>(n) : 0);
        return out;
    }

    TempDir dir;
    Identity root, signer, appliance;
    std::string caPath;
};

} // namespace

TEST_F(FwcryptoTest, CaFileIsCheckedByPathFingerprintAndRoot)
{
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_OK);

    std::string copy = dir.file("copy.ca");
    // The copy has the right content and is still refused, because only the recorded path is
    // accepted.
    writeFile(copy, readFile(caPath));
    EXPECT_EQ(fwcrypto_check_file(copy.c_str()), FWCRYPTO_ERR_CA_PATH);

    std::string bytes = readFile(caPath);
    // One flipped bit is enough to change the SHA-1. The file can still be opened, unlike after
    // its removal below.
    bytes[bytes.size() / 2] ^= 0x01;
    writeFile(caPath, bytes);
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_ERR_CA_FINGERPRINT);

    std::remove(caPath.c_str());
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_ERR_CA_OPEN);
}

// The start refuses a certificate-authority file OpenSSL cannot read.
TEST_F(FwcryptoTest, InitialisationRefusesAFileWithoutACertificate)
{
    const std::string refused = dir.file("refused.ca");
    struct Case {
        const char* what;
        const char* bytes;   // none: no file
    };
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "not a certificate\n\x01\x02"},
        {"a damaged certificate", "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"},
        {"missing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before wrote, otherwise the case without bytes would find a file.
        std::remove(refused.c_str());
        if (c.bytes != nullptr)
            writeFile(refused, c.bytes);
        EXPECT_EQ(fw_libcrypto_init(refused.c_str()), 0);
    }
    EXPECT_EQ(fw_libcrypto_init(caPath.c_str()), 1);
    EXPECT_EQ(fw_libcrypto_init(nullptr), 1);   // no file named, nothing to refuse
}

TEST_F(FwcryptoTest, KeptCaFileIsCheckedAgainOnceItChanges)
{
    const std::string original = readFile(caPath);
    std::string changed = original;
    // Keeps the size, so that a comparison of sizes could not notice the change.
    changed[changed.size() / 2] ^= 0x01;   // same size
    ASSERT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_OK);
    ASSERT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_OK);   // kept

    // Changed in place, its old date put back.
    struct stat before;
    ASSERT_EQ(stat(caPath.c_str(), &before), 0);
    writeFile(caPath, changed);
    // With the size equal and the write time put back, the inode's change time still differs, as
    // utimensat can't set it. A kept result that looked only at size and write time would accept
    // the changed file.
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, caPath.c_str(), times, 0), 0);
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_ERR_CA_FINGERPRINT);

    // Replaced by another file.
    writeFile(caPath, original);
    ASSERT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_OK);
    const std::string other = dir.file("other.ca");
    writeFile(other, changed);
    // Renaming puts a different inode under the same path, which is how a file is usually replaced
    // in one step.
    ASSERT_EQ(std::rename(other.c_str(), caPath.c_str()), 0);
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_ERR_CA_FINGERPRINT);

    // Other trust settings, and a file gone.
    writeFile(caPath, original);
    ASSERT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_OK);
    // The file is untouched and its fingerprint still fits; only the expected root name differs by
    // one bit. A kept result must therefore depend on the trust settings too.
    trustCa(original, nameHash(root.cert.get()) ^ 1u);
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_ERR_CA_VERIFY);
    trustCa(original, nameHash(root.cert.get()));
    ASSERT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_OK);
    std::remove(caPath.c_str());
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_ERR_CA_OPEN);
}

// Every certificate of the file is trusted: a signer whose issuer is the
// file's second certificate verifies, through the kept store as well.
TEST_F(FwcryptoTest, CaFileOfSeveralCertificatesTrustsEach)
{
    Identity intermediate = issue({{"O", "Tavrik"}, {"CN", "Tavrik Appliances CA"}}, &root, true);
    Identity issued = issue({{"O", "Tavrik"}, {"CN", "U70XXA0000005678"}}, &intermediate, false);
    const std::string both = pem(root.cert.get()) + pem(intermediate.cert.get());
    writeFile(caPath, both);
    trustCa(both, nameHash(root.cert.get()));
    const std::string text = base64(sign(issued, "nonce", false));
    // The first round builds the store from the file and the second goes through the one that was
    // kept. Both must know the second certificate.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        char serial[33];
        Owned content(reinterpret_cast<char*>(fwcrypto_verify_data(text.c_str(), text.size(), serial, sizeof serial)));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(str(content), "nonce");
        EXPECT_STREQ(serial, "U70XXA0000005678");
    }

    // The root alone does not know the second certificate.
    const std::string rootOnly = pem(root.cert.get());
    writeFile(caPath, rootOnly);
    // The settings match the shorter file, so the file itself passes and the refusal comes from
    // the signer's unknown issuer.
    trustCa(rootOnly, nameHash(root.cert.get()));
    EXPECT_EQ(fwcrypto_verify_data(text.c_str(), text.size(), nullptr, 0), nullptr);
}

TEST_F(FwcryptoTest, CaFileOfAnotherRootNameDoesNotVerify)
{
    // The fingerprint is right here and the name hash is off by one bit, which leads to the verify
    // error and not the fingerprint one.
    trustCa(readFile(caPath), nameHash(root.cert.get()) ^ 1u);
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_ERR_CA_VERIFY);
}

TEST_F(FwcryptoTest, CaFileWithoutTrustSettingsIsRefused)
{
    fwcrypto_trust_t bad{"not hex", 0, kSignerCn, kSignerOu};
    EXPECT_EQ(fw_libcrypto_set_trust(&bad), 0);
    EXPECT_EQ(fw_libcrypto_set_trust(nullptr), 0);
    // The earlier trust stays as it was.
    EXPECT_EQ(fwcrypto_check_file(caPath.c_str()), FWCRYPTO_OK);
}

TEST_F(FwcryptoTest, DetachedSignatureOverHeaderAndData)
{
    const std::string header = "[MAJ]\nv=1";   // 10 characters, padded to 1,024 bytes
    const std::string data(40000, 'f');
    const std::string sig = sign(signer, withHeader(header, data), true);

    Identity stranger = issue({{"CN", "Stranger CA"}}, nullptr, true);
    // Bears the maker's names under a foreign root, so names alone can't be what makes a signature
    // acceptable.
    Identity strangerSigner = issue({{"OU", kSignerOu}, {"CN", kSignerCn}}, &stranger, false);
    Identity expired = issue({{"OU", kSignerOu}, {"CN", kSignerCn}}, &root, false, -30, -1);

    std::string changedData = data;
    // Turns one f into F deep inside the data, far beyond the header block.
    changedData[12345] ^= 0x20;
    std::string changedSig = sig;
    // A byte this close to the end belongs to the signature value. The structure can still be
    // read, so the result is a signer error, while the one cut to 40 bytes is unreadable.
    changedSig[changedSig.size() - 3] ^= 0x01;

    struct Case {
        const char* what;
        std::string data;
        const char* header;
        std::string sig;
        int checkSigner;
        int expected;
    };
    // The chain to the root is checked with either value of checkSigner: the foreign root is
    // refused even with 0. A value of 1 also demands the maker's CN and OU, which the appliance
    // lacks. An expired signer of the root is still accepted.
    const Case cases[] = {
        {"maker's signer", data, header.c_str(), sig, 1, FWCRYPTO_OK},
        {"without the signer check", data, header.c_str(), sig, 0, FWCRYPTO_OK},
        {"changed content", changedData, header.c_str(), sig, 1, FWCRYPTO_ERR_SIGNER},
        {"header left out", data, nullptr, sig, 1, FWCRYPTO_ERR_SIGNER},
        {"changed signature", data, header.c_str(), changedSig, 1, FWCRYPTO_ERR_SIGNER},
        {"unreadable signature", data, header.c_str(), sig.substr(0, 40), 1, FWCRYPTO_ERR_UNREADABLE},
        {"signer of another root", data, header.c_str(), sign(strangerSigner, withHeader(header, data), true), 0,
         FWCRYPTO_ERR_SIGNER},
        {"expired signer of the root", data, header.c_str(), sign(expired, withHeader(header, data), true), 1,
         FWCRYPTO_OK},
        {"appliance, any signer", data, header.c_str(), sign(appliance, withHeader(header, data), true), 0,
         FWCRYPTO_OK},
        {"appliance, maker's signer required", data, header.c_str(),
         sign(appliance, withHeader(header, data), true), 1, FWCRYPTO_ERR_SIGNER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(verifyMemory(c.data, c.header, c.sig, c.checkSigner), c.expected);
    }
}

TEST_F(FwcryptoTest, FileAndStreamedChecksSeeTheSameData)
{
    const std::string header = "[MAJ]\nversion=9.1.0\n";
    std::string data;
    // As 7 is odd, the products run through all 256 byte values, zeros included.
    for (int i = 0; i < 50000; ++i)
        data += static_cast<char>(i * 7);
    const std::string sig = sign(signer, withHeader(header, data), true);
    const auto* sigBytes = reinterpret_cast<const unsigned char*>(sig.data());

    std::string path = dir.file("update.maj");
    writeFile(path, data);
    EXPECT_EQ(verify_signature(path.c_str(), header.c_str(), sigBytes, sig.size(), 1), FWCRYPTO_OK);

    fwcrypto_stream_check_t* check = nullptr;
    ASSERT_EQ(VerifyMajSignatureInit(header.c_str(), sigBytes, sig.size(), &check), 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // Pieces of 7,777 bytes fit no power of two: six full ones and a last one of 3,338 make up the
    // 50,000. The result must not depend on where the data is cut.
    for (size_t at = 0; at < data.size(); at += 7777)
        ASSERT_EQ(VerifyMajSignatureUpdate(check, bytes + at, std::min<size_t>(7777, data.size() - at)), 1);
    EXPECT_EQ(VerifyMajSignatureFinal(check, 1), FWCRYPTO_OK);

    // Changes the very last byte, which a reader that stopped early would miss.
    data.back() ^= 0x01;
    writeFile(path, data);
    EXPECT_EQ(verify_signature(path.c_str(), header.c_str(), sigBytes, sig.size(), 1), FWCRYPTO_ERR_SIGNER);
    EXPECT_EQ(verify_signature(dir.file("missing").c_str(), header.c_str(), sigBytes, sig.size(), 1),
              FWCRYPTO_ERR_UNREADABLE);
}

TEST_F(FwcryptoTest, ChangedCaFileRefusesEverySignature)
{
    const std::string data = "payload";
    const std::string sig = sign(signer, data, true);
    std::string bytes = readFile(caPath);
    // A newline in front leaves the certificate readable, so nothing but the fingerprint can
    // refuse the file.
    bytes.insert(bytes.begin(), '\n');
    writeFile(caPath, bytes);
    EXPECT_EQ(verifyMemory(data, nullptr, sig, 1), FWCRYPTO_ERR_CA_FINGERPRINT);

    fwcrypto_stream_check_t* check = nullptr;
    EXPECT_EQ(VerifyMajSignatureInit(nullptr, reinterpret_cast<const unsigned char*>(sig.data()), sig.size(),
                                     &check),
              0);
    // After a refused start there is no handle, so a caller has nothing to pass to the update and
    // final calls.
    EXPECT_EQ(check, nullptr);

    std::string text = base64(sign(appliance, "nonce", false));
    EXPECT_EQ(fwcrypto_verify_data(text.c_str(), text.size(), nullptr, 0), nullptr);
}

TEST_F(FwcryptoTest, OnlyTheNamedCaFileIsTrusted)
{
    // A root of the same name but another key, trusted nowhere but in a file
    // the program did not name, signs nothing that verifies.
    Identity twin = issue({{"C", "FR"}, {"O", "Tavrik"}, {"CN", "Tavrik Root CA"}}, nullptr, true);
    Identity twinSigner = issue({{"OU", kSignerOu}, {"CN", kSignerCn}}, &twin, false);
    writeFile(dir.file("other.ca"), pem(twin.cert.get()));
    // OpenSSL takes its default trust file from this variable. Were the library to load the
    // defaults, the twin root would become trusted and the signature would pass.
    setenv("SSL_CERT_FILE", dir.file("other.ca").c_str(), 1);
    EXPECT_EQ(verifyMemory("data", nullptr, sign(twinSigner, "data", true), 0), FWCRYPTO_ERR_SIGNER);
    // The variable holds for the whole process and must not reach later tests. The check above is
    // an EXPECT, so this line is reached even if it fails.
    unsetenv("SSL_CERT_FILE");
}

TEST_F(FwcryptoTest, LoginSignatureGivesContentAndSigner)
{
    const std::string nonce = "3q2+7wAAAAD/////3q2+7wAAAAD/";
    std::string text = base64(sign(appliance, nonce, false));

    // Room for 32 characters and the terminator.
    char serial[33];
    Owned content(reinterpret_cast<char*>(fwcrypto_verify_data(text.c_str(), text.size(), serial, sizeof serial)));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(str(content), nonce);
    EXPECT_STREQ(serial, "U70XXA0000001234");

    // A common name of 40 characters is cut to the 32 that fit. The check still succeeds, so a
    // caller can't tell a cut name from a complete one.
    Identity longName = issue({{"CN", std::string(40, 'S')}}, &root, false);
    text = base64(sign(longName, nonce, false));
    content.reset(reinterpret_cast<char*>(fwcrypto_verify_data(text.c_str(), text.size(), serial, sizeof serial)));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(std::string(serial), std::string(32, 'S'));

    Identity stranger = issue({{"CN", "Stranger CA"}}, nullptr, true);
    Identity strangerAppliance = issue({{"CN", "U70XXA0000001234"}}, &stranger, false);
    std::string der = sign(appliance, nonce, false);
    std::string changed = der;
    // The content is carried inside the DER bytes, so it can be found and altered there: the 3
    // becomes a 2 while lengths and structure stay valid.
    changed[changed.find("3q2+")] ^= 0x01;   // the content inside the structure
    struct Case {
        const char* what;
        std::string text;
    };
    // The detached signature is refused although its signer is known, since it carries no content
    // that could be returned.
    const Case refused[] = {
        {"changed content", base64(changed)},
        {"another root", base64(sign(strangerAppliance, nonce, false))},
        {"detached signature", base64(sign(appliance, nonce, true))},
        {"not base64", "***"},
        {"empty", ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fwcrypto_verify_data(c.text.c_str(), c.text.size(), serial, sizeof serial), nullptr);
    }
}

namespace {

// Signed data by signer over content, carrying the given certificates in
// place of the signer's own (the signer is found among them by issuer and
// serial number).
std::string signCarrying(const Identity& signer, const std::vector<X509*>& carried, const std::string& content,
                         bool detached)
{
    PKCS7* p7 = signedData(signer, content, detached);
    // The signature does not cover the list of certificates, so the list can be exchanged without
    // making the signature invalid. The old list is freed together with its certificates before
    // the new one takes its place.
    sk_X509_pop_free(p7->d.sign->cert, X509_free);
    p7->d.sign->cert = sk_X509_new_null();
    // Adding takes a reference of its own, so the identities keep their certificates after the
    // structure is freed.
    for (X509* cert : carried)
        require(PKCS7_add_certificate(p7, cert) == 1, "certificate");
    return derOf(p7);
}

// A certificate of the same subject, issuer and serial number as the given
// one, with a key of its own.
Identity twinOf(const Identity& original, const NameParts& subject, const Identity& issuer)
{
    // Made by the same issuer for the given subject, but with a new key and at first another
    // serial number.
    Identity twin = issue(subject, &issuer, false);
    ASN1_INTEGER_set(X509_get_serialNumber(twin.cert.get()),
                     ASN1_INTEGER_get(X509_get_serialNumber(original.cert.get())));
    // The serial number is part of the signed bytes, so changing it breaks the first signature and
    // the certificate has to be signed again.
    require(X509_sign(twin.cert.get(), issuer.key.get(), EVP_sha256()) > 0, "sign certificate");
    return twin;
}

} // namespace

// The certificates of the signatures checked before are not decoded again;
// a certificate that differs in any byte is its own, with its own key.
TEST_F(FwcryptoTest, ReplacedCertificateRefusesTheOldKeysSignature)
{
    const std::string nonce = "3q2+7wAAAAD/////3q2+7wAAAAD/";
    const Identity twin = twinOf(appliance, {{"O", "Tavrik"}, {"CN", "U70XXA0000001234"}}, root);
    const Identity twinSigner = twinOf(signer, {{"O", "Tavrik"}, {"OU", kSignerOu}, {"CN", kSignerCn}}, root);
    const std::string data = withHeader("[MAJ]", "update");
    struct Case {
        const char* what;
        std::string der;
        bool accepted;
    };
    // The order is part of the test: the first case makes the library meet the old certificate, so
    // the next would pass if a look-up went by issuer and serial number alone. Returning to the
    // appliance later shows that the twin has not pushed it aside. In the last case both
    // certificates match the signer's entry and the twin, which stands first, doesn't fit the key.
    const Case cases[] = {
        {"the appliance", sign(appliance, nonce, false), true},
        {"the old key under the new certificate", signCarrying(appliance, {twin.cert.get()}, nonce, false), false},
        {"the new certificate with its key", sign(twin, nonce, false), true},
        {"the new key under the old certificate", signCarrying(twin, {appliance.cert.get()}, nonce, false), false},
        {"the appliance again", sign(appliance, nonce, false), true},
        {"with the root carried", signCarrying(appliance, {root.cert.get(), appliance.cert.get()}, nonce, false),
         true},
        {"the new certificate beside the old one", signCarrying(appliance, {twin.cert.get(), appliance.cert.get()},
                                                                nonce, false),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = base64(c.der);
        char serial[33] = "unchanged";
        Owned content(reinterpret_cast<char*>(fwcrypto_verify_data(text.c_str(), text.size(), serial, sizeof serial)));
        if (c.accepted) {
            EXPECT_EQ(str(content), nonce);
            EXPECT_STREQ(serial, "U70XXA0000001234");
        } else {
            EXPECT_EQ(content, nullptr);
        }
    }

    // The same for an update file's signature.
    EXPECT_EQ(verifyMemory("update", "[MAJ]", sign(signer, data, true), 1), FWCRYPTO_OK);
    // Names, issuer and serial number all match, so only the key in the carried certificate can
    // give the mismatch away.
    EXPECT_EQ(verifyMemory("update", "[MAJ]", signCarrying(signer, {twinSigner.cert.get()}, data, true), 1),
              FWCRYPTO_ERR_SIGNER);
    EXPECT_EQ(verifyMemory("update", "[MAJ]", sign(twinSigner, data, true), 1), FWCRYPTO_OK);
    EXPECT_EQ(verifyMemory("update", "[MAJ]", signCarrying(twinSigner, {signer.cert.get()}, data, true), 1),
              FWCRYPTO_ERR_SIGNER);
}

// Sessions check their logins side by side, each with its own appliance, and
// more appliances than the library keeps the certificates of.
TEST_F(FwcryptoTest, LoginSignaturesCheckedSideBySide)
{
    struct Login {
        std::string serial;
        std::string text;
    };
    std::vector<Login> logins;
    for (int i = 0; i < 24; ++i) {
        const std::string serial = "U70XXA00000" + std::to_string(10000 + i);
        // The signed content is the serial itself, so a result mixed up between two logins shows
        // up in either value.
        logins.push_back({serial, base64(sign(issue({{"O", "Tavrik"}, {"CN", serial}}, &root, false), serial, false))});
    }
    // Each thread counts in its own element, so no lock is needed, and the vector keeps its size
    // while they run. It is read only after all have been joined.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> sessions;
    for (size_t t = 0; t < wrong.size(); ++t)
        sessions.emplace_back([&, t] {
            for (int round = 0; round < 3; ++round)
                for (size_t i = 0; i < logins.size(); ++i) {
                    // Gives each thread another route through the 24 logins: thread 0 takes 0, 1,
                    // 2 and so on, thread 1 takes 1, 3, 5, thread 2 takes 2, 5, 8. They meet on
                    // the same certificates at different moments.
                    const Login& login = logins[(i * (t + 1) + t) % logins.size()];
                    char serial[33];
                    Owned content(reinterpret_cast<char*>(
                        fwcrypto_verify_data(login.text.c_str(), login.text.size(), serial, sizeof serial)));
                    // The content is compared first. If it is wrong the serial is not looked at,
                    // which matters as a refused call may not have filled it.
                    if (str(content) != login.serial || login.serial != serial)
                        ++wrong[t];
                }
        });
    for (std::thread& session : sessions)
        session.join();
    EXPECT_EQ(wrong, std::vector<int>(wrong.size(), 0));
}

TEST_F(FwcryptoTest, SignerIdentityNeedsBothParts)
{
    auto identityOf = [](const Identity& id) {
        std::string der = sign(id, "x", true);
        // d2i_PKCS7 moves the pointer it is given, so it gets a copy and der keeps its own start.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(der.data());
        PKCS7* p7 = d2i_PKCS7(nullptr, &p, static_cast<long>(der.size()));
        int rc = fwcrypto_check_pkcs7(p7);
        PKCS7_free(p7);
        return rc;
    };
    EXPECT_EQ(identityOf(signer), FWCRYPTO_OK);
    EXPECT_EQ(identityOf(appliance), FWCRYPTO_ERR_SIGNER_ID);
    EXPECT_EQ(identityOf(issue({{"CN", kSignerCn}}, &root, false)), FWCRYPTO_ERR_SIGNER_ID);
    // The expected name followed by " 2" is refused, so the comparison covers the whole name and
    // not just its beginning.
    EXPECT_EQ(identityOf(issue({{"OU", kSignerOu}, {"CN", std::string(kSignerCn) + " 2"}}, &root, false)),
              FWCRYPTO_ERR_SIGNER_ID);

    PKCS7* data = PKCS7_new();
    // A well-formed structure of the plain data type has no signers at all, and gets the same code
    // as a null pointer.
    PKCS7_set_type(data, NID_pkcs7_data);
    EXPECT_EQ(fwcrypto_check_pkcs7(data), FWCRYPTO_ERR_NOT_SIGNED);
    PKCS7_free(data);
    EXPECT_EQ(fwcrypto_check_pkcs7(nullptr), FWCRYPTO_ERR_NOT_SIGNED);
}

TEST(FwcryptoNameText, SlotsInOrderFirstOccurrenceWins)
{
    struct Case {
        NameParts parts;
        const char* expected;
    };
    // The output follows a fixed order of slots, not that of the name: CN comes first in the input
    // and near the end in the text. A second CN is dropped, emailAddress is written as Email, and
    // UTF-8 bytes pass through unchanged.
    const Case cases[] = {
        {{{"CN", "box"}, {"C", "FR"}, {"OU", "fw"}, {"emailAddress", "a@b.c"}}, "/C=FR/OU=fw/CN=box/Email=a@b.c"},
        {{{"CN", "first"}, {"CN", "second"}, {"ST", "Nord"}, {"L", "Lille"}, {"O", "T"}},
         "/ST=Nord/O=T/L=Lille/CN=first"},
        {{{"CN", "\xc3\xa9t\xc3\xa9"}}, "/CN=\xc3\xa9t\xc3\xa9"},
    };
    for (const Case& c : cases) {
        X509_NAME* name = makeName(c.parts);
        Owned text(fwcrypto_name_text(name));
        EXPECT_EQ(str(text), c.expected);
        X509_NAME_free(name);
    }
    // A name with no part that has a slot gives null, not an empty text.
    X509_NAME* other = makeName({{"serialNumber", "42"}});
    EXPECT_EQ(fwcrypto_name_text(other), nullptr);
    X509_NAME_free(other);
}

// The library kind is process-wide and never returns to 7, so this runs in a
// process of its own.
TEST(FwcryptoInit, KindChangesWithTheFirstInitialisation)
{
    // Starts the child as a new process. A forked one would carry over the kind set by earlier
    // tests, and the first check would fail.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool before = fw_libcrypto_is_branch(7) == 1 && fw_libcrypto_is_branch(2) == 0 && !fw_libcrypto_is_init();
            fw_libcrypto_init(nullptr);
            bool after = fw_libcrypto_is_branch(7) == 0 && fw_libcrypto_is_branch(2) == 1 && fw_libcrypto_is_init();
            fw_libcrypto_free();
            bool freed = !fw_libcrypto_is_init() && fw_libcrypto_is_branch(2) == 1;
            std::exit(before && after && freed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(FwcryptoInit, PathIsRecordedAndCut)
{
    // The recorded path is cut to 1,023 characters. The full one of 2,000 therefore no longer
    // matches, while its first 1,023 do; that call gets past the path check and fails at opening,
    // as no such file exists.
    std::string longPath(2000, 'p');
    fw_libcrypto_ca_init(longPath.c_str());
    EXPECT_EQ(fwcrypto_check_file(longPath.c_str()), FWCRYPTO_ERR_CA_PATH);
    EXPECT_EQ(fwcrypto_check_file(longPath.substr(0, 1023).c_str()), FWCRYPTO_ERR_CA_OPEN);
    EXPECT_EQ(fw_libcrypto_ca_init(nullptr), 0);
    EXPECT_EQ(fwcrypto_check_file(""), FWCRYPTO_ERR_CA_PATH);
}
