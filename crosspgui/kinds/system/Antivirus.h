#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One antivirus engine of an appliance.
struct Antivirus {
    QString name;
    QString version;
    bool selected = false;
    QDateTime lastUpdate;   // null when not given
};

// The antivirus engines of an appliance, decoded from the answer to
// "monitor antivirus": every section that names an engine, in the order of
// the answer.
class AntivirusList : public QList<Antivirus>, public ThreadDecoderObject
{
public:
    void decode(int id) override;
};

// The on/off states of the appliance's antispam engines, decoded from
// "config antispam vr show" (id 0) and "config antispam dnsbl show" (id 1).
class Antispam : public ThreadDecoderObject
{
public:
    enum Answer { VadeRetroAnswer = 0, DnsblAnswer = 1 };

    void decode(int id) override;

    bool vadeRetroState = false;
    bool dnsblState = false;
};
