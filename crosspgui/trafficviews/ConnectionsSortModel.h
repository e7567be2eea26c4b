#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the connection trees: the time and the
// counter columns by value, the others in natural order of their texts,
// within each parent; child connections drawn in a colour of their own.
class ConnectionsSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    static const QColor ChildColor;

    using GenericSortModel::GenericSortModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
