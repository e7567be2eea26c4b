#pragma once

// A program of the console family set up as its user sets it up for an
// appliance's certificate authority: the authority's "tavrik.ca" at the given
// path (beside the program) and its trust values in the user's settings
// "\Software\Tavrik\Trust", as StartSecurityLibrary and every login read them.

#include "tests/appliance/TestCa.h"

#include <QChar>
#include <QFile>
#include <QSettings>
#include <QString>

// The authority's trust values in the "Trust" group of settings (the
// console family's and the monitor's alike).
inline void WriteTrustValues(QSettings& settings, const appliance::TestCa& ca)
{
    settings.setValue("Trust/CaSha1", QString::fromStdString(ca.caSha1()));
    settings.setValue("Trust/RootNameHash", QString("%1").arg(ca.rootNameHash(), 8, 16, QChar('0')));
    settings.setValue("Trust/SignerCn", appliance::TestCa::signerCn());
    settings.setValue("Trust/SignerOu", appliance::TestCa::signerOu());
}

inline bool InstallTrustInSettings(const appliance::TestCa& ca, const QString& authority)
{
    QFile::remove(authority);
    if (!QFile::copy(QString::fromStdString(ca.caPath()), authority))
        return false;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Tavrik", "Tavrik");
    WriteTrustValues(settings, ca);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
