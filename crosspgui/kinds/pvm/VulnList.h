#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QDateTime>
#include <QString>

// One vulnerability that the vulnerability manager found, from one line of
// "monitor pvm vuln".
struct Vuln {
    Vuln() = default;
    explicit Vuln(const QString& line);

    int id = -1;
    QString name;
    QString family;   // the family's number, named by the appliance's family table
    int severity = 0;
    QDateTime date;   // of the release
    bool remote = false;
    bool solution = false;
    int affectedHosts = 0;
    bool targetClient = false;
    bool targetServer = false;
};

// The vulnerabilities of an appliance, with their counts by severity (low to
// critical; information counts nowhere) and of those exploitable remotely.
class VulnList : public ThreadDecoderObject, public MonObjectList<Vuln>
{
public:
    void decode(int id) override;

    int lowCount = 0;
    int moderateCount = 0;
    int highCount = 0;
    int criticalCount = 0;
    int remoteCount = 0;
};
