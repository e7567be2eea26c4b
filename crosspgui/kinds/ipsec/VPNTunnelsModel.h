#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/ipsec/VPNTunnel.h"

#include <QStringList>

class ClientSAContainer;

// The tunnels of one appliance, one row per tunnel of its SA container.
// Role Qt::UserRole carries the numbers the delegate draws from ("out/in"
// bytes, "lifetime/max lifetime"), Qt::UserRole + 1 the column names.
class VPNTunnelsModel : public ClientListModel<VPNTunnelsModel, VPNTunnels>
{
    Q_OBJECT

public:
    enum Column {
        Source, SourceAddress, Bytes, Destination, DestinationAddress, State, Lifetime, Authentication,
        Encryption, OutSpi, InSpi, OutReqid, InReqid, ColumnCount
    };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

    ClientSAContainer* saContainer() const;

    // "source -> destination" by name, else address; empty for an empty SA.
    static QString saEndpointsText(const MonVPNSA& sa);
    static QStringList defaultHiddenTunnelColumns();

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const VPNTunnels* rows() const override;
    QVariant recordData(const QModelIndex& index, const VPNTunnel& tunnel, int role) const override;
};
