#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QHash>

class ClientInterfacesContainer;
class MonInterface;

// The shown interfaces of one appliance as a table of nine columns; the last
// one's tick box chooses the interfaces the statistics charts draw (ticked
// until unticked, kept by system name across appliances).
class InterfacesModel : public ClientDataModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 9;
    enum Column { Name, Type, Address, ThroughputIn, ThroughputOut, Connections, Media, Bandwidth, Stats };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The texts of the throughput columns, as the table shows them.
    static QString throughputInText(const MonInterface& itf);
    static QString throughputOutText(const MonInterface& itf, int commandVersion);

    ClientInterfacesContainer* interfacesContainer() const;
    // The interface of a row; null outside the rows.
    const MonInterface* interfaceAt(int row) const;
    // The interface of that system name is charted.
    bool isCharted(const QString& systemName) const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    QString rowKey(int row) const override;

private:
    QVariant display(const MonInterface& itf, int column) const;

    QHash<QString, bool> statsChecks;
};
