#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/system/ServicesModel.h"

// The sorted and filtered services table: uptimes and processor loads sort
// as numbers, and the restart warning's red shades alternate by displayed
// row.
class ServicesSortModel : public ClientListSortModel<ServicesModel>
{
    Q_OBJECT

public:
    using ClientListSortModel::ClientListSortModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
