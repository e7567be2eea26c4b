#pragma once

#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/kinds/system/SystemDiskItem.h"

// The log disks of one appliance as a table (type, device, state with its
// LED, size, formatted), read from the displayed list of its disk kind.
class SystemDiskModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column { Type, DeviceId, State, Size, Formatted, ColumnCount };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    const SystemDiskList* disks() const;
};
