#pragma once

#include <QString>

class QSettings;

// What identifies the maker's certificates when an appliance signs its login:
// the group "Trust" of monitor.cfg ("CaSha1": SHA-1 of "tavrik.ca" in hex,
// "RootNameHash": the OpenSSL name hash of the root's issuer, "SignerCn" and
// "SignerOu": the maker's signing identity). Until they are set no login
// signature verifies.
struct TrustSettings {
    static TrustSettings load(QSettings& settings);
    // Hands the values to the secure channel library; false (with a warning)
    // when they are missing or malformed.
    bool apply() const;

    QString caSha1;
    quint32 rootNameHash = 0;
    QString signerCn;
    QString signerOu;
};
