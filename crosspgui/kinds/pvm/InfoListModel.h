#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientPvmDataContainer;
struct PvmInfo;

// The information events that the vulnerability manager of one appliance
// reports, in the manager's order.
class InfoListModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column { Name, Family, AffectedHosts, Id, ColumnCount };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The event of a row; null outside the table.
    const PvmInfo* info(int row) const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    ClientPvmDataContainer* pvmData() const;
};
