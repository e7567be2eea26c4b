#pragma once

#include "crosspgui/kinds/pvm/PvmHostModel.h"

struct PvmHostSoftware;

// The services and products of one host of one appliance, with the number
// of the host's vulnerabilities each counts.
class SoftwareByHostModel : public PvmHostModel
{
    Q_OBJECT

public:
    enum Column { Version, Vulnerabilities, Family, Type, Port, InternetProtocol, ColumnCount };

    using PvmHostModel::PvmHostModel;

    // The software of a row; null outside the table.
    const PvmHostSoftware* software(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
