#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/kinds/pvm/HostsBySoftware.h"

#include <QDateTime>
#include <QString>

// One host affected by a given vulnerability or information event, from a
// line of "monitor pvm hostbypvmid pvmid=<id>": a line that names neither a
// service nor a product concerns a client.
struct HostByPvmId : HostBySoftware {
    HostByPvmId() = default;
    explicit HostByPvmId(const QString& line);

    QString displayVulnDetail;
    QDateTime detectionDate;
};

// Decoded on the user-interface thread by its owner.
using HostsByPvmId = MonObjectList<HostByPvmId>;
