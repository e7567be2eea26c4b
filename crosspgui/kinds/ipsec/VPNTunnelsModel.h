#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QStringList>

class ClientSAContainer;
class MonVPNSA;
class VPNTunnel;

// The tunnels of one appliance, one row per tunnel of its SA container.
// Role Qt::UserRole carries the numbers the delegate draws from ("out/in"
// bytes, "lifetime/max lifetime"), Qt::UserRole + 1 the column names.
class VPNTunnelsModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column {
        Source, SourceAddress, Bytes, Destination, DestinationAddress, State, Lifetime, Authentication,
        Encryption, OutSpi, InSpi, OutReqid, InReqid, ColumnCount
    };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    ClientSAContainer* saContainer() const;
    // The tunnel of a row; null outside the table.
    const VPNTunnel* tunnel(int row) const;

    // "source -> destination" by name, else address; empty for an empty SA.
    static QString saEndpointsText(const MonVPNSA& sa);
    static QStringList defaultHiddenTunnelColumns();

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
};
