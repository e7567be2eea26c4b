#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sorted and filtered services table: uptimes and processor loads sort
// as numbers, and the restart warning's red shades alternate by displayed
// row.
class ServicesSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
