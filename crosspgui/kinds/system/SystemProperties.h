#pragma once

#include "crosspgui/data/MonObject.h"
#include "crosspgui/data/ThreadDecoderObject.h"

#include <QString>

// What an appliance is as a machine, from "system property" (section
// "Result"), with its name from "system ident": the option flags tell the
// high-availability, RAID and crypto-card kinds whether to ask anything.
class SystemProperties : public MonObject, public ThreadDecoderObject
{
public:
    // Every key of the answer; the name is left as it is.
    void decode(const QString& text) override;
    void decode(int id) override;

    QString type;
    QString model;
    QString version;
    QString zelVersion;
    QString serialNumber;
    QString name;
    int ethernet = 0;
    int vlan = 0;
    int wifi = 0;
    int dialup = 0;
    int pptp = 0;
    int serial = 0;
    int loopback = 0;
    int watchdog = 0;
    // Not 0 when the appliance has a backup partition.
    int clone = 0;
    int haDialup = 0;
    bool raid = false;
    bool antiviral = false;
    bool highAvail = false;
    bool cryptoCard = false;
    bool led = false;
};
