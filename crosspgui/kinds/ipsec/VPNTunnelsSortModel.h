#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort and filter proxy of the tunnels: a tunnel of one SA has the
// background of its state, the Lifetime column sorts by the number of
// seconds.
class VPNTunnelsSortModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
