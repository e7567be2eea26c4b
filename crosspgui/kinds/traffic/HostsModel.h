#pragma once

#include "crosspgui/data/ClientDataModel.h"

class ClientHostsContainer;
class MonHost;

// The hosts an appliance has seen as a table of fourteen columns. The
// vulnerability manager's columns need command set 6 ("<n/a>" before); the
// software column shows the software total from 7, the open ports before.
class HostsModel : public ClientDataModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 14;
    enum Column {
        Name,
        Address,
        Users,
        OsVersion,
        Vulnerabilities,
        Softwares,
        Informations,
        OpenedPort,
        LastEvent,
        Interface,
        BytesIn,
        BytesOut,
        ThroughputIn,
        ThroughputOut
    };

    using ClientDataModel::ClientDataModel;

    // The texts of the name and throughput cells of a host (the outgoing
    // throughput is known from command set 6 on).
    static QString nameText(const MonHost& host);
    static QString throughputInText(const MonHost& host);
    static QString throughputOutText(const MonHost& host, int version);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    ClientHostsContainer* hostsContainer() const;
    // The host of a row; null outside the rows.
    const MonHost* host(int row) const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    QString rowKey(int row) const override;

private:
    QVariant display(const MonHost& host, int column, int version) const;
    QVariant decoration(const MonHost& host, int column, int version) const;
    QVariant toolTip(const MonHost& host, int column, int version) const;
};
