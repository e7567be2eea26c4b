#pragma once

#include "crosspgui/kinds/system/ClientVpnLogContainer.h"
#include "crosspgui/systemviews/RankedLogModel.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QStringList>

// The VPN log of one appliance as a table of 15 columns.
class VpnLogModel : public RankedLogModel<ClientVpnLogContainer, SystemViews::VpnLogRow>
{
    Q_OBJECT

public:
    using RankedLogModel::RankedLogModel;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

class VpnLogSortModel : public RankedLogSortModel<VpnLogModel>
{
    Q_OBJECT

public:
    using RankedLogSortModel::RankedLogSortModel;
};

// The columns the VPN log view hides until the user chose.
QStringList vpnLogDefaultHiddenColumns();
