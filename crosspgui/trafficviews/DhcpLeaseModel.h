#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientDhcpLeaseContainer;
class DhcpLeaseItem;

// The DHCP leases of one appliance as a table of six columns.
class DhcpLeaseModel : public ClientDataModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 6;
    enum Column { Address, Name, State, Start, End, MacAddress };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The container of the appliance; null while it has none.
    ClientDhcpLeaseContainer* leaseContainer() const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
};
