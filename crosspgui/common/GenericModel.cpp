/*
 * Gives table models the index handling they share, with no parent links and empty data by
 * default.
 */
#include "crosspgui/common/GenericModel.h"

QModelIndex GenericModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || row >= rowCount(parent) || column >= columnCount(parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex GenericModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QVariant GenericModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

void GenericModel::refresh()
{
    // A reset makes views drop their selection and persistent indexes.
    beginResetModel();
    endResetModel();
}
