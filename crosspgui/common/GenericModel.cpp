#include "crosspgui/common/GenericModel.h"

QVariant GenericModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

void GenericModel::refresh()
{
    beginResetModel();
    endResetModel();
}
