#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/traffic/MonHosts.h"

class ClientHostsContainer;

// The hosts an appliance has seen as a table of fourteen columns. The
// vulnerability manager's columns need command set 6 ("<n/a>" before); the
// software column shows the software total from 7, the open ports before.
class HostsModel : public ClientListModel<HostsModel, MonHosts>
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

    using ClientListModel::ClientListModel;

    // The texts of the name and throughput cells of a host (the outgoing
    // throughput is known from command set 6 on).
    static QString nameText(const MonHost& host);
    static QString throughputInText(const MonHost& host);
    static QString throughputOutText(const MonHost& host, int version);

    static std::span<const ColumnEntry> columns();

    ClientHostsContainer* hostsContainer() const;

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    QString rowKey(int row) const override;
    const MonHosts* rows() const override;
    QVariant recordData(const QModelIndex& index, const MonHost& host, int role) const override;

private:
    QVariant decoration(const MonHost& host, int column, int version) const;
    QVariant toolTip(const MonHost& host, int column, int version) const;
};
