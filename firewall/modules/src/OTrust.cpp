/*
 * Starts the security library with the certificate authority found beside the program and checks,
 * before a login, that the user's trust values fit it. StartSecurityLibrary has to succeed first:
 * it records the authority's path in ConsoleAuthorityFile, and LoginTrustProblem and
 * RefreshSecurityTrust do nothing while that path is empty. The trust values are not kept between
 * calls; they are loaded from the settings anew each time, so an edit is seen at the next call.
 */
#include "firewall/modules/src/OTrust.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelFile.h"
#include "securechannel/fwcrypto.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QString>

namespace {

constexpr const char* kTrustKey = "\\Software\\Tavrik\\Trust";

std::string TrustPlace()
{
    return "the group [Trust] of " + PathToAnsi(TRegistry(kTrustKey, HKEY_CURRENT_USER).FileName());
}

std::string Lowered(std::string text)
{
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can hold.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TPath& ConsoleAuthorityFile()
{
    static TPath file;
    return file;
}

std::string StartSecurityLibrary(const TPath& programFile)
{
    // /opt/app/console gives /opt/app/tavrik.ca; a name without a slash leaves the folder part
    // empty.
    const size_t slash = programFile.Bytes().rfind('/');
    const TPath authority
        = TPath(slash == std::string::npos ? std::string() : programFile.Bytes().substr(0, slash + 1)) / "tavrik.ca";
    if (!SafeFileExists(authority))
        return "File not found: " + PathToAnsi(authority);
    if (fw_libcrypto_init(authority.c_str()) != 1)
        return "The security library refused " + PathToAnsi(authority) + ": it holds no certificate it can read";
    // Recorded only after the library accepted the file, since a path that is not empty is what
    // switches on the later checks. The result of Apply is not looked at, so missing or malformed
    // values do not stop the start.
    ConsoleAuthorityFile() = authority;
    TConsoleTrust::Load().Apply();
    return std::string();
}

std::string LoginTrustProblem()
{
    return ConsoleAuthorityFile().empty() ? std::string() : TConsoleTrust::Load().Problem(ConsoleAuthorityFile());
}

void RefreshSecurityTrust()
{
    if (!ConsoleAuthorityFile().empty())
        TConsoleTrust::Load().Apply();
}

std::string LoginSignatureRefusedText()
{
    const std::string authority
        = ConsoleAuthorityFile().empty() ? std::string("the program's tavrik.ca") : PathToAnsi(ConsoleAuthorityFile());
    return "The appliance's login signature was refused: its certificate does not verify against the certificate "
           "authority "
        + authority + " (trust values: " + TrustPlace()
        + "). The password was not tried.\r\n\r\nIf the appliance's certificate authority changed, put its new "
          "tavrik.ca in place of "
        + authority + ", set CaSha1 and RootNameHash in [Trust] to its values, and log in again.";
}

TConsoleTrust TConsoleTrust::Load()
{
    TZELRegistry key(kTrustKey, HKEY_CURRENT_USER);
    TConsoleTrust trust;
    // Lower case because Problem compares it with the output of toHex, which is lower case.
    trust.CaSha1 = Lowered(key.ReadString("CaSha1", ""));
    trust.RootNameHash = key.ReadString("RootNameHash", "");
    trust.SignerCn = key.ReadString("SignerCn", "");
    trust.SignerOu = key.ReadString("SignerOu", "");
    return trust;
}

bool TConsoleTrust::ParseRootNameHash(uint32_t& hash) const
{
    QString text = QString::fromStdString(RootNameHash).trimmed();
    const bool prefixed = text.startsWith("0x", Qt::CaseInsensitive);
    if (prefixed)
        text = text.mid(2);
    bool ok = false;
    // Eight digits are the printed hex form, and so is any text with a hex letter; others read as decimal.
    const bool hexLetters = text.contains(QRegularExpression("[a-fA-F]"));
    // So 12345678 reads as hexadecimal 0x12345678, 1234567 as decimal and 0x10 as 16; a bare 0x
    // leaves no digits and fails.
    if (prefixed || hexLetters || text.size() == 8)
        hash = text.toUInt(&ok, 16);
    else
        hash = text.toUInt(&ok, 10);
    return ok && !text.isEmpty();
}

std::string TConsoleTrust::Problem(const TPath& caFile) const
{
    const std::string where = TrustPlace();
    std::string missing;
    for (const auto& [name, value] : {std::pair{"CaSha1", &CaSha1}, {"RootNameHash", &RootNameHash},
                                      {"SignerCn", &SignerCn}, {"SignerOu", &SignerOu}})
        if (value->empty())
            missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (!missing.empty())
        return "The appliances' login signatures cannot be checked: set " + missing + " in " + where
            + " (the values of your appliances' maker; the appliance emulator prints them).";
    uint32_t hash = 0;
    if (!ParseRootNameHash(hash))
        return "RootNameHash in " + where + " is not a number (hexadecimal or decimal).";
    QFile file(PathToQString(caFile));
    if (!file.open(QIODevice::ReadOnly))
        return "The certificate-authority file " + PathToAnsi(caFile) + " cannot be read.";
    // Hashes the file's bytes as they are on disk now, so a replaced tavrik.ca with the old CaSha1
    // shows up here.
    const std::string sha1 = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().toStdString();
    if (sha1 != CaSha1)
        return "CaSha1 in " + where + " does not match " + PathToAnsi(caFile) + ".";
    return std::string();
}

bool TConsoleTrust::Apply() const
{
    uint32_t hash = 0;
    // Only CaSha1 and the name hash are demanded here; an empty SignerCn or SignerOu is still
    // handed over, and Problem is what reports it.
    if (CaSha1.empty() || !ParseRootNameHash(hash))
        return false;
    const fwcrypto_trust_t values{CaSha1.c_str(), hash, SignerCn.c_str(), SignerOu.c_str()};
    return fw_libcrypto_set_trust(&values) == 1;
}
