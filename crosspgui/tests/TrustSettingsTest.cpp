/*
 * Checks how the [Trust] group of monitor.cfg is read and how it is compared with a certificate
 * authority file. The fixture makes an authority in a temporary folder and writes a settings text
 * beside it; TrustSettings::load reads that text and problem() judges it against the authority
 * file. An empty answer means that the two agree. Most failing cases change one setting, the
 * others change or remove the authority file, so the good values have to come from the same
 * authority object.
 */
#include "crosspgui/common/TrustSettings.h"
#include "crosspgui/tests/TestFiles.h"
#include "tests/appliance/TestCa.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// monitor.cfg as a user writes it, and the authority of an emulated appliance.
class TrustSettingsTest : public ::testing::Test {
protected:
    TrustSettingsTest()
        : ca(dir.path().toStdString(), "SN1")
    {
    }

    // Each call writes monitor.cfg again and returns the settings read from it, so one test can
    // try many texts in turn. Only the settings change here; the authority file stays as the test
    // left it.
    TrustSettings loaded(const QByteArray& text)
    {
        writeFile(dir.filePath("monitor.cfg"), text);
        QSettings settings(dir.filePath("monitor.cfg"), QSettings::IniFormat);
        return TrustSettings::load(settings);
    }
    // Only the fingerprint and the hash vary; the signer names are the test authority's own. An
    // empty argument leaves the key in place with no value, which the tests expect to be reported
    // as missing.
    QByteArray group(const QByteArray& sha1, const QByteArray& hash) const
    {
        return "[General]\nSplashScreen=false\n\n[Trust]\nCaSha1=" + sha1 + "\nRootNameHash=" + hash
            + "\nSignerCn=" + appliance::TestCa::signerCn() + "\nSignerOu=" + appliance::TestCa::signerOu() + "\n";
    }
    QByteArray sha1() const { return QByteArray::fromStdString(ca.caSha1()); }
    // Padded on the left to eight digits, so a hash of 0x1a2b becomes "00001a2b".
    QByteArray hex() const { return QByteArray::number(ca.rootNameHash(), 16).rightJustified(8, '0'); }
    QByteArray decimal() const { return QByteArray::number(ca.rootNameHash()); }
    QString caFile() const { return QString::fromStdString(ca.caPath()); }

    // Must stay above ca: members are built in the order of their declaration, and the constructor
    // hands the path of dir to ca.
    QTemporaryDir dir;
    appliance::TestCa ca;
};

} // namespace

TEST_F(TrustSettingsTest, TheHashIsReadInHexAsPrintedAndInDecimal)
{
    for (const QByteArray& hash : { hex(), hex().toUpper(), "0x" + hex(), decimal(), " " + decimal() + " " }) {
        SCOPED_TRACE(hash.toStdString());
        EXPECT_EQ(loaded(group(sha1(), hash)).problem(caFile()), QString());
    }
    // The fingerprint is taken in any letter case.
    EXPECT_EQ(loaded(group(sha1().toUpper(), hex())).problem(caFile()), QString());
}

TEST_F(TrustSettingsTest, EachProblemIsNamed)
{
    // Forty hexadecimal digits, so it passes the check of the form and fails only in the
    // comparison.
    const QByteArray otherSha1(40, 'a');
    struct Case {
        const char* name;
        QByteArray settings;
        QByteArray caContent; // "keep": the emulator's authority
        const char* problem; // the start of the text
    };
    // Each case breaks one thing and keeps the rest valid, so that the expected text can come only
    // from that fault. The hash "1" is the same number in hex and in decimal, which leaves the
    // mismatch as the one possible complaint.
    const Case cases[] = {
        { "no group", "[General]\nSplashScreen=false\n", "keep", "monitor.cfg has no [Trust] group." },
        { "no fingerprint", group("", hex()), "keep", "CaSha1 of the [Trust] group is missing." },
        { "short fingerprint", group("abc", hex()), "keep", "CaSha1 of the [Trust] group is not 40 hexadecimal" },
        { "other fingerprint", group(otherSha1, hex()), "keep", "CaSha1 of the [Trust] group does not match" },
        { "no hash", group(sha1(), ""), "keep", "RootNameHash of the [Trust] group is missing." },
        { "hash not a number", group(sha1(), "0xZZ"), "keep", "RootNameHash of the [Trust] group is not a number" },
        { "other hash", group(sha1(), "1"), "keep", "RootNameHash of the [Trust] group does not match" },
        { "empty CA file", group(sha1(), hex()), "", "The file " },
        { "no certificate", group(sha1(), hex()), "not a certificate\n", "The file " },
    };
    // Kept before the loop, because the last two cases overwrite the authority file.
    const QByteArray authority = readFile(caFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(caFile(), c.caContent == "keep" ? authority : c.caContent);
        const QString problem = loaded(c.settings).problem(caFile());
        EXPECT_TRUE(problem.startsWith(c.problem)) << problem.toStdString();
    }
    // The table checks only that these two texts start with "The file "; their endings tell an
    // empty file from one without a certificate.
    writeFile(caFile(), "");
    EXPECT_TRUE(loaded(group(sha1(), hex())).problem(caFile()).endsWith("is empty."));
    writeFile(caFile(), "not a certificate\n");
    EXPECT_TRUE(loaded(group(sha1(), hex())).problem(caFile()).endsWith("holds no certificate."));
    QFile::remove(caFile());
    EXPECT_TRUE(loaded(group(sha1(), hex())).problem(caFile()).startsWith("There is no \"tavrik.ca\""));
}

TEST_F(TrustSettingsTest, TheAdviceNamesTheFileAndTheKeys)
{
    const QString advice = TrustSettings::advice("/home/u/monitor.cfg");
    for (const char* part : { "/home/u/monitor.cfg", "[Trust]", "CaSha1=", "RootNameHash=", "SignerCn=", "SignerOu=" })
        EXPECT_TRUE(advice.contains(part)) << part;
}
