#pragma once

#include "crosspgui/data/MonObjectList.h"

#include <QString>

// One host that runs a given software, from a line of "monitor pvm
// hostbyos|hostbyproduct|hostbyservice".
struct HostBySoftware {
    HostBySoftware() = default;
    explicit HostBySoftware(const QString& line);

    // The name, or the address of a host without name.
    QString shownName() const { return name.isEmpty() ? address : name; }

    QString hostId;
    QString address;
    QString name;
    QString port;
    QString protocol;
    QString software;
    QString displaySoftware;
    QString os;
    QString displayOs;
    // A product when the line names one, else a service when it names one,
    // else the type given to the constructor.
    int type = 0;
    QString typeText;

protected:
    HostBySoftware(const QString& line, int typeOfNeither);
};

// Decoded on the user-interface thread by its owner.
using HostsBySoftware = MonObjectList<HostBySoftware>;
