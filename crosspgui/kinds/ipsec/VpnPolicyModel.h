#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/ipsec/MonVPNSPDs.h"

#include <QStringList>

class ClientSAContainer;
class ClientSPDContainer;

// The IPsec policies of one appliance, one row per policy of its SPD
// container; the last column counts the appliance's SAs of the policy's
// reqid. Role Qt::UserRole + 1 carries the column names.
class VpnPolicyModel : public ClientListModel<VpnPolicyModel, MonVPNSPDs>
{
    Q_OBJECT

public:
    enum Column {
        Source, SourceAddress, SourceGateway, SourceGatewayAddress, Way, Protocol, DestinationGateway,
        DestinationGatewayAddress, Destination, DestinationAddress, Level, MaxLifetime, NegotiatedSas, ColumnCount
    };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

    ClientSPDContainer* spdContainer() const;
    ClientSAContainer* saContainer() const;

    static QStringList defaultHiddenPolicyColumns();

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const MonVPNSPDs* rows() const override;
    QVariant recordData(const QModelIndex& index, const MonVPNSPD& policy, int role) const override;
};
