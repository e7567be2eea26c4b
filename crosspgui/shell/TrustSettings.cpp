/*
 * Carries the trust values from the settings to the secure channel library: load() fills a plain
 * struct, and apply() passes its members on.
 */
#include "crosspgui/shell/TrustSettings.h"

#include "securechannel/fwcrypto.h"

#include <QSettings>

TrustSettings TrustSettings::load(QSettings& settings)
{
    TrustSettings trust;
    settings.beginGroup(QStringLiteral("Trust"));
    trust.caSha1 = settings.value(QStringLiteral("CaSha1")).toString();
    trust.rootNameHash = settings.value(QStringLiteral("RootNameHash")).toUInt();
    trust.signerCn = settings.value(QStringLiteral("SignerCn")).toString();
    trust.signerOu = settings.value(QStringLiteral("SignerOu")).toString();
    settings.endGroup();
    return trust;
}

bool TrustSettings::apply() const
{
    // The struct below holds bare pointers into these three arrays, so they must be named locals
    // that live until the library call returns.
    const QByteArray sha1 = caSha1.toLatin1();
    const QByteArray cn = signerCn.toUtf8();
    const QByteArray ou = signerOu.toUtf8();
    const fwcrypto_trust_t values { sha1.constData(), rootNameHash, cn.constData(), ou.constData() };
    if (fw_libcrypto_set_trust(&values) == 1)
        return true;
    qWarning("The trust values of monitor.cfg (group Trust) are missing or malformed: no login will verify.");
    return false;
}
