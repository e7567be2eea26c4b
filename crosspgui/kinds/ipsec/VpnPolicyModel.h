#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QStringList>

class ClientSAContainer;
class ClientSPDContainer;
class MonVPNSPD;

// The IPsec policies of one appliance, one row per policy of its SPD
// container; the last column counts the appliance's SAs of the policy's
// reqid. Role Qt::UserRole + 1 carries the column names.
class VpnPolicyModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column {
        Source, SourceAddress, SourceGateway, SourceGatewayAddress, Way, Protocol, DestinationGateway,
        DestinationGatewayAddress, Destination, DestinationAddress, Level, MaxLifetime, NegotiatedSas, ColumnCount
    };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    ClientSPDContainer* spdContainer() const;
    ClientSAContainer* saContainer() const;
    // The policy of a row; null outside the table.
    const MonVPNSPD* policy(int row) const;

    static QStringList defaultHiddenPolicyColumns();

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
};
