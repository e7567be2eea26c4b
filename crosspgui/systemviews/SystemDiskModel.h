#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/system/SystemDiskItem.h"

// The log disks of one appliance as a table (type, device, state with its
// LED, size, formatted), read from the displayed list of its disk kind. The
// size's Qt::UserRole is its number of bytes.
class SystemDiskModel : public ClientListModel<SystemDiskModel, SystemDiskList>
{
    Q_OBJECT

public:
    enum Column { Type, DeviceId, State, Size, Formatted, ColumnCount };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const SystemDiskList* rows() const override;
    QVariant recordData(const QModelIndex& index, const SystemDiskItem& disk, int role) const override;
};
