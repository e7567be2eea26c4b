#pragma once

#include "crosspgui/kinds/pvm/PvmHostModel.h"

struct PvmHostVuln;

// The vulnerabilities of one host of one appliance.
class VulnByHostModel : public PvmHostModel
{
    Q_OBJECT

public:
    enum Column {
        Severity, SoftwareName, Name, Family, SoftwareType, Target, Detected, Exploit, Solution, Port,
        InternetProtocol, Id, ColumnCount
    };

    using PvmHostModel::PvmHostModel;

    // The vulnerability of a row; null outside the table.
    const PvmHostVuln* vuln(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
