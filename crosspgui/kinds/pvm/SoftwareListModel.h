#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientPvmDataContainer;
struct PvmSoftware;

// The operating systems, services and products that the vulnerability
// manager of one appliance knows, in the manager's order.
class SoftwareListModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column { Name, Family, SoftwareType, Instance, ColumnCount };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The software of a row; null outside the table.
    const PvmSoftware* software(int row) const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    ClientPvmDataContainer* pvmData() const;
};
