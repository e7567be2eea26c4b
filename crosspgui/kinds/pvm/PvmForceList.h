#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QList>
#include <QString>

// One operating system or service that the vulnerability manager may be
// told a host runs.
struct PvmForceItem {
    QString name;
    // The name with its underscores as blanks.
    QString displayName;
    bool family = false;
};

// The forced operating systems or services of the vulnerability manager,
// decoded from the answer to "monitor pvm force list type=os|service": one
// key=value line per entry ("name", "family").
class PvmForceList : public ThreadDecoderObject, public QList<PvmForceItem>
{
public:
    void decode(int id) override;
    // The first entry of that display name; -1 when none.
    int indexOfDisplayName(const QString& displayName) const;
};
