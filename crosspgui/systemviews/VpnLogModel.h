#pragma once

#include "crosspgui/kinds/system/ClientVpnLogContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/systemviews/RankedLogModel.h"

#include <QStringList>

// The VPN log of one appliance as a table of 15 columns.
class VpnLogModel : public RankedLogModel<VpnLogModel, ClientVpnLogContainer, SystemViews::VpnLogRow>
{
    Q_OBJECT

public:
    using RankedLogModel::RankedLogModel;

    static std::span<const ColumnEntry> columns();

protected:
    QVariant recordData(const QModelIndex& index, const MonVpnLog& log, int role) const override;
};

class VpnLogSortModel : public RankedLogSortModel<VpnLogModel>
{
    Q_OBJECT

public:
    using RankedLogSortModel::RankedLogSortModel;
};

// The columns the VPN log view hides until the user chose.
QStringList vpnLogDefaultHiddenColumns();
