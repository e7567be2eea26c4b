#pragma once

#include "crosspgui/kinds/pvm/PvmHostFinding.h"

#include <QHash>
#include <QList>
#include <QString>

// One vulnerability of a host.
struct PvmHostVuln : PvmHostFinding {
    PvmHostVuln() = default;
    PvmHostVuln(const QString& line, int commandVersion);

    // The software name shown: the service, else the product.
    QString softwareName() const;
    // What the vulnerability counts under in the host's software table:
    // from command set 7 the service (else the product) of a product, the
    // port and protocol ("80tcp") of a service alone; before, the port and
    // protocol when both are given, else the service, else the product.
    QString softwareKey() const;

    int severity = 0;
    QString detail;   // what is affected
    bool remote = false;
    bool solution = false;
};

// The vulnerabilities of a host, with their number per software key.
class PvmHostVulnList : public QList<PvmHostVuln>
{
public:
    // Replaces the list with the lines of text.
    void decode(const QString& text, int commandVersion);
    int countOf(const QString& softwareKey) const { return countByKey.value(softwareKey, 0); }

    int commandVersion = -1;

private:
    QHash<QString, int> countByKey;
};
