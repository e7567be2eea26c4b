/*
 * Declares the column set and the hooks through which the generic list model reads one host's
 * vulnerabilities.
 */
#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/pvm/PvmHostModel.h"
#include "crosspgui/kinds/pvm/PvmHostVulnList.h"

// The vulnerabilities of one host of one appliance.
class VulnByHostModel : public ClientListModel<VulnByHostModel, PvmHostVulnList, PvmHostModel>
{
    Q_OBJECT

public:
    // Same order as the column table in the source file; ColumnCount stays last because it gives
    // that table's size.
    enum Column {
        Severity, SoftwareName, Name, Family, SoftwareType, Target, Detected, Exploit, Solution, Port,
        InternetProtocol, Id, ColumnCount
    };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

protected:
    const PvmHostVulnList* rows() const override;
    QVariant recordData(const QModelIndex& index, const PvmHostVuln& vuln, int role) const override;
};
