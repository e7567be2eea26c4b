#pragma once

#include "crosspgui/data/ClientListSortModel.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"

// The sort and filter proxy of the tunnels: a tunnel of one SA has the
// background of its state, the Lifetime column sorts by the number of
// seconds.
class VPNTunnelsSortModel : public ClientListSortModel<VPNTunnelsModel>
{
    Q_OBJECT

public:
    using ClientListSortModel::ClientListSortModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
