#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QString>

class ClientPvmDataContainer;
struct Vuln;

// The vulnerabilities that the vulnerability manager of one appliance
// reports, one row per vulnerability in the manager's order.
class VulnListModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column { Severity, Name, AffectedHosts, Family, Target, Exploit, Solution, Release, Id, ColumnCount };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The vulnerability of a row; null outside the table.
    const Vuln* vuln(int row) const;
    // "server, client", "client" or "server" (also when neither is set).
    static QString targetText(const Vuln& vuln);

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    ClientPvmDataContainer* pvmData() const;
};
