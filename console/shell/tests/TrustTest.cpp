/*
 * Checks how the trust settings are parsed and how gaps in them are reported. One settings object
 * is filled step by step until Problem() returns an empty text.
 */
#include "firewall/modules/src/OTrust.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include <QCryptographicHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(ConsoleTrust, TheHashReadsAsPrintedOrInDecimal)
{
    struct Case {
        const char* text;
        bool ok;
        uint32_t hash;
    };
    // The text alone decides the base: "12345" has only decimal digits and is read as decimal,
    // while "ab12" has letters and is read as hexadecimal. 4294967295 is the largest value that
    // fits in 32 bits.
    const Case cases[] = {{"0a1b2c3d", true, 0x0a1b2c3d}, {"0x1F", true, 0x1f}, {"4294967295", true, 4294967295u},
                          {"ab12", true, 0xab12},         {"12345", true, 12345},  {"", false, 0},
                          {"zz", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TConsoleTrust trust;
        trust.RootNameHash = c.text;
        uint32_t hash = 0;
        EXPECT_EQ(trust.ParseRootNameHash(hash), c.ok);
        if (c.ok) {
            EXPECT_EQ(hash, c.hash);
        }
    }
}

TEST(ConsoleTrust, AProblemNamesWhatToSet)
{
    QTemporaryDir dir;
    const std::string ca = (QStringToPath(dir.path()) / "tavrik.ca").Bytes();
    std::ofstream(ca) << "-----BEGIN CERTIFICATE-----\n";
    TConsoleTrust trust;
    trust.SignerCn = "Signer";
    const std::string missing = trust.Problem(ca);
    for (const char* name : {"CaSha1", "RootNameHash", "SignerOu", "[Trust]"})
        EXPECT_NE(missing.find(name), std::string::npos) << missing;
    EXPECT_EQ(missing.find("SignerCn"), std::string::npos);
    EXPECT_FALSE(trust.Apply());

    // A SHA-1 prints as 40 hex digits, so this value has the right length and the comparison with
    // the file is what fails.
    trust.CaSha1 = std::string(40, '0');
    trust.RootNameHash = "0a1b2c3d";
    trust.SignerOu = "Unit";
    EXPECT_NE(trust.Problem(ca).find("does not match"), std::string::npos);
    // The digest covers the exact bytes written to the file above, line end included; change both
    // literals together.
    trust.CaSha1 = QCryptographicHash::hash("-----BEGIN CERTIFICATE-----\n", QCryptographicHash::Sha1).toHex().toStdString();
    EXPECT_EQ(trust.Problem(ca), "");
}

} // namespace
