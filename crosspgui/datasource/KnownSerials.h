#pragma once

#include <QString>

class QSettings;

// The serial number each appliance address presented at the last login the
// user accepted, kept in monitor.cfg (group "KnownSerials"), so that the trust
// question is asked on first sight and whenever the serial changes, whether or
// not an address book is open.
class KnownSerials {
public:
    explicit KnownSerials(QSettings* settings);

    // "" when no serial was accepted at this address yet.
    QString serialOf(const QString& address) const;
    void remember(const QString& address, const QString& serial);

    // The question to ask before going on with an appliance at address that
    // presents serial, given the serial known for it: "" when they are the same.
    static QString question(const QString& address, const QString& known, const QString& serial);

private:
    static QString keyOf(const QString& address);

    QSettings* file;
};
