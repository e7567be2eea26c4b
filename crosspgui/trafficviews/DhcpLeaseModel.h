#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/traffic/DhcpLeaseItem.h"

#include <QList>

class ClientDhcpLeaseContainer;

// The DHCP leases of one appliance as a table of six columns.
class DhcpLeaseModel : public ClientListModel<DhcpLeaseModel, QList<DhcpLeaseItem>>
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 6;
    enum Column { Address, Name, State, Start, End, MacAddress };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

    // The container of the appliance; null while it has none.
    ClientDhcpLeaseContainer* leaseContainer() const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const QList<DhcpLeaseItem>* rows() const override;
};
