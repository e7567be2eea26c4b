#pragma once

#include "crosspgui/kinds/pvm/PvmHostModel.h"

struct PvmHostInfo;

// The information events of one host of one appliance.
class InfoByHostModel : public PvmHostModel
{
    Q_OBJECT

public:
    enum Column { Name, Family, SoftwareType, Detail, Detected, Port, InternetProtocol, Id, ColumnCount };

    using PvmHostModel::PvmHostModel;

    // The event of a row; null outside the table.
    const PvmHostInfo* info(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
