/*
 * Reads the trust values from the settings, checks them against the certificate-authority file and
 * hands them to the secure channel library. load() fills a plain value object; apply() and
 * problem() work from that copy but read the certificate file anew at each call, so a replaced
 * file counts without another load(). Both interpret the hash text through hashReadings(), so the
 * number handed over and the one checked come from the same list. apply() reports nothing itself:
 * problem() returns the first obstacle it meets and advice() the text on what to set.
 */
#include "crosspgui/common/TrustSettings.h"

#include "securechannel/fwcrypto.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>

namespace {

// TrustSettings is no QObject and has no tr() of its own; the context name given here is the one
// its translations are looked up under.
QString tr(const char* text)
{
    return QCoreApplication::translate("TrustSettings", text);
}

bool isHexDigits(const QString& text, int length)
{
    if (text.size() != length)
        return false;
    for (const QChar c : text) {
        if (!isxdigit(c.toLatin1()))
            return false;
    }
    return true;
}

// The name hash of the root certificate in the PEM bytes, none when they
// hold no certificate.
std::optional<quint32> rootHashOf(const QByteArray& pem)
{
    // The BIO reads the bytes in place, so pem must outlive it. Both handles free themselves on
    // every return path.
    std::unique_ptr<BIO, int (*)(BIO*)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    std::unique_ptr<X509, void (*)(X509*)> cert(
        bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, X509_free);
    if (!cert)
        return std::nullopt;
    // ok tells a failed computation from a hash that happens to be 0.
    int ok = 0;
    const unsigned long hash = X509_NAME_hash_ex(X509_get_issuer_name(cert.get()), nullptr, nullptr, &ok);
    if (!ok)
        return std::nullopt;
    return quint32(hash);
}

// An unopened file and an empty one both give an empty array; readable tells them apart.
QByteArray contentsOf(const QString& path, bool* readable)
{
    QFile file(path);
    *readable = file.open(QIODevice::ReadOnly);
    return *readable ? file.readAll() : QByteArray();
}

} // namespace

TrustSettings TrustSettings::load(QSettings& settings)
{
    // The file may have been rewritten since it was read (a new certificate
    // authority of the appliances): its values now count.
    settings.sync();
    TrustSettings trust;
    trust.groupPresent = settings.childGroups().contains(QStringLiteral("Trust"));
    settings.beginGroup(QStringLiteral("Trust"));
    // Lower case, because problem() compares it with toHex(), which writes lower-case digits.
    trust.caSha1 = settings.value(QStringLiteral("CaSha1")).toString().trimmed().toLower();
    trust.rootNameHash = settings.value(QStringLiteral("RootNameHash")).toString().trimmed();
    trust.signerCn = settings.value(QStringLiteral("SignerCn")).toString();
    trust.signerOu = settings.value(QStringLiteral("SignerOu")).toString();
    settings.endGroup();
    return trust;
}

QString TrustSettings::caFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tavrik.ca"));
}

QList<quint32> TrustSettings::hashReadings() const
{
    QString text = rootNameHash;
    const bool prefixed = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    if (prefixed)
        text = text.mid(2);
    bool hexOk = false;
    bool decimalOk = false;
    // More than eight hexadecimal digits would not fit 32 bits. Such a text can still be a decimal
    // number: "4000000000" reads only as decimal.
    const quint32 hex = text.size() <= 8 ? text.toUInt(&hexOk, 16) : 0;
    const quint32 decimal = prefixed ? 0 : text.toUInt(&decimalOk, 10);
    QList<quint32> readings;
    // Eight digits are the printed hex form; other lengths read as decimal first.
    if (hexOk && (prefixed || text.size() == 8 || !decimalOk))
        readings << hex;
    if (decimalOk)
        readings << decimal;
    // Adds the less likely hex reading last. "1234567" gives 1234567, then 0x1234567; "12345678"
    // gives 0x12345678, then 12345678; "7" gives a single entry, as both forms are equal.
    if (hexOk && !readings.contains(hex))
        readings << hex;
    return readings;
}

quint32 TrustSettings::chosenHash(const QString& caFile) const
{
    const QList<quint32> readings = hashReadings();
    // 0 stands for a text that is no number. Otherwise a reading equal to the root's hash wins,
    // and the preferred one is taken when none matches or the file holds no certificate.
    if (readings.isEmpty())
        return 0;
    bool readable = false;
    const std::optional<quint32> root = rootHashOf(contentsOf(caFile, &readable));
    return root && readings.contains(*root) ? *root : readings.first();
}

void TrustSettings::apply(const QString& caFile) const
{
    // The arrays are named locals because values holds bare pointers into them: they must live
    // until the library call returns.
    const QByteArray sha1 = caSha1.toLatin1();
    const QByteArray cn = signerCn.toUtf8();
    const QByteArray ou = signerOu.toUtf8();
    const fwcrypto_trust_t values { sha1.constData(), chosenHash(caFile), cn.constData(), ou.constData() };
    // A malformed fingerprint leaves the library without trust values: every
    // login then fails, and problem() tells the user why.
    fw_libcrypto_set_trust(&values);
}

QString TrustSettings::problem(const QString& caFile) const
{
    const QString ca = QDir::toNativeSeparators(caFile);
    // The order matters: the later comparisons need the bytes and the root hash that the file
    // checks obtain first, and each message assumes that the earlier tests passed.
    if (!QFileInfo::exists(caFile))
        return tr("There is no \"tavrik.ca\" beside the program (%1).").arg(ca);
    bool readable = false;
    const QByteArray pem = contentsOf(caFile, &readable);
    if (!readable)
        return tr("The file %1 cannot be read.").arg(ca);
    if (pem.isEmpty())
        return tr("The file %1 is empty.").arg(ca);
    const std::optional<quint32> root = rootHashOf(pem);
    if (!root)
        return tr("The file %1 holds no certificate.").arg(ca);
    if (!groupPresent)
        return tr("monitor.cfg has no [Trust] group.");
    if (caSha1.isEmpty())
        return tr("CaSha1 of the [Trust] group is missing.");
    if (!isHexDigits(caSha1, 40))
        return tr("CaSha1 of the [Trust] group is not 40 hexadecimal digits.");
    // The fingerprint covers the raw bytes of the file, so even converted line endings change it.
    if (QString::fromLatin1(QCryptographicHash::hash(pem, QCryptographicHash::Sha1).toHex()) != caSha1)
        return tr("CaSha1 of the [Trust] group does not match %1.").arg(ca);
    if (rootNameHash.isEmpty())
        return tr("RootNameHash of the [Trust] group is missing.");
    const QList<quint32> readings = hashReadings();
    if (readings.isEmpty())
        return tr("RootNameHash of the [Trust] group is not a number (hexadecimal or decimal).");
    if (!readings.contains(*root))
        return tr("RootNameHash of the [Trust] group does not match the root certificate of %1.").arg(ca);
    return QString();
}

QString TrustSettings::advice(const QString& configFile)
{
    return tr("Set the values your appliances' maker gives (the appliance emulator prints them) in %1:\n"
              "[Trust]\n"
              "CaSha1=<SHA-1 of tavrik.ca, 40 hexadecimal digits>\n"
              "RootNameHash=<name hash of its root, hexadecimal or decimal>\n"
              "SignerCn=<common name of the maker's signer>\n"
              "SignerOu=<organisational unit of the maker's signer>\n"
              "Then connect again.")
        .arg(QDir::toNativeSeparators(configFile));
}
