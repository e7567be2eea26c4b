#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// What identifies the maker's certificates when an appliance signs its login:
// the certificate-authority file "tavrik.ca" beside the program and the group
// "Trust" of monitor.cfg ("CaSha1": SHA-1 of "tavrik.ca" in hex,
// "RootNameHash": the OpenSSL name hash of the root's issuer, in hex as the
// appliance emulator and "openssl x509 -hash" print it, or in decimal,
// "SignerCn" and "SignerOu": the maker's signing identity). Until they are set
// no login signature verifies.
struct TrustSettings {
    // The values as the settings file holds them now (read afresh when it
    // changed since).
    static TrustSettings load(QSettings& settings);
    // The certificate-authority file the program checks logins with.
    static QString caFile();

    // Hands the values to the secure channel library. A hash that reads both
    // as hex and as decimal is taken in the form that matches the root of
    // caFile.
    void apply(const QString& caFile) const;
    // Why logins cannot verify with these values and caFile, naming what to
    // set; empty when nothing is wrong that can be seen here.
    QString problem(const QString& caFile) const;
    // What to set, and where, after a problem.
    static QString advice(const QString& configFile);

    bool groupPresent = false;
    QString caSha1;
    QString rootNameHash;
    QString signerCn;
    QString signerOu;

private:
    // The numbers the hash text can stand for, the preferred first.
    QList<quint32> hashReadings() const;
    quint32 chosenHash(const QString& caFile) const;
};
