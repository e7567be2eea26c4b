#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/traffic/MonInterfaces.h"

#include <QHash>

class ClientInterfacesContainer;

// The shown interfaces of one appliance as a table of nine columns; the last
// one's tick box chooses the interfaces the statistics charts draw (ticked
// until unticked, kept by system name across appliances).
class InterfacesModel : public ClientListModel<InterfacesModel, MonInterfaces>
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 9;
    enum Column { Name, Type, Address, ThroughputIn, ThroughputOut, Connections, Media, Bandwidth, Stats };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The texts of the throughput columns, as the table shows them.
    static QString throughputInText(const MonInterface& itf);
    static QString throughputOutText(const MonInterface& itf, int commandVersion);

    ClientInterfacesContainer* interfacesContainer() const;
    // The interface of that system name is charted.
    bool isCharted(const QString& systemName) const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    QString rowKey(int row) const override;
    const MonInterfaces* rows() const override;
    QVariant recordData(const QModelIndex& index, const MonInterface& itf, int role) const override;

private:

    QHash<QString, bool> statsChecks;
};
