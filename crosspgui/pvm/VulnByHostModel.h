#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QString>

class ClientPvmHostContainer;
class PvmHost;
struct PvmHostVuln;

// The vulnerabilities of one host of one appliance, as the vulnerability
// manager last described the host; nothing until a host is set.
class VulnByHostModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column {
        Severity, SoftwareName, Name, Family, SoftwareType, Target, Detected, Exploit, Solution, Port,
        InternetProtocol, Id, ColumnCount
    };

    using ClientDataModel::ClientDataModel;

    // Shows another host; the same host changes nothing.
    void setHostId(const QString& hostId);
    const QString& hostId() const { return m_hostId; }
    // The host shown; an empty host (not valid) when none is known.
    const PvmHost& host() const;
    // The vulnerability of a row; null outside the table.
    const PvmHostVuln* vuln(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void clientChanged() override;
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    ClientPvmHostContainer* hosts() const;

    QString m_hostId;
};
