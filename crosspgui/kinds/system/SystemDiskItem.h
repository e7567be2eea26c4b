#pragma once

#include <QList>
#include <QString>

enum SystemDiskType { DiskUnknown = 0, DiskInternal = 1, DiskSdCard = 2, DiskAdditional = 3 };

enum SystemDiskState { StateUnknown = 0, StateUsed = 1, StateUnused = 2, StateInconsistent = 3 };

// One disk an appliance can keep its logs on.
struct SystemDiskItem {
    SystemDiskType type = DiskUnknown;
    quint64 size = 0;   // bytes
    bool formatted = false;
    QString deviceId;   // names the disk within one answer (case counts)
    SystemDiskState state = StateUnused;
};

using SystemDiskList = QList<SystemDiskItem>;

// The number of disks of the list in that state.
int countInState(const SystemDiskList& disks, SystemDiskState state);
