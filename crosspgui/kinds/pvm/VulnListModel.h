#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/pvm/VulnList.h"

#include <QString>

class ClientPvmDataContainer;

// The vulnerabilities that the vulnerability manager of one appliance
// reports, one row per vulnerability in the manager's order.
class VulnListModel : public ClientListModel<VulnListModel, VulnList>
{
    Q_OBJECT

public:
    enum Column { Severity, Name, AffectedHosts, Family, Target, Exploit, Solution, Release, Id, ColumnCount };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();
    // "server, client", "client" or "server" (also when neither is set).
    static QString targetText(const Vuln& vuln);

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const VulnList* rows() const override;
    QVariant recordData(const QModelIndex& index, const Vuln& vuln, int role) const override;

private:
    ClientPvmDataContainer* pvmData() const;
};
