#pragma once

#include "crosspgui/kinds/pvm/PvmHostFinding.h"

#include <QList>
#include <QString>

// One information event of a host.
struct PvmHostInfo : PvmHostFinding {
    PvmHostInfo() = default;
    using PvmHostFinding::PvmHostFinding;

    // The service, else the product, else the event's name.
    QString softwareName() const;
};

class PvmHostInfoList : public QList<PvmHostInfo>
{
public:
    // Replaces the list with the lines of text.
    void decode(const QString& text, int commandVersion);

    int commandVersion = -1;
};
