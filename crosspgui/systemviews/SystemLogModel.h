#pragma once

#include "crosspgui/kinds/system/ClientSystemLogContainer.h"
#include "crosspgui/systemviews/RankedLogModel.h"
#include "crosspgui/kinds/system/SystemViews.h"

// The system log of one appliance: date, service and message.
class SystemLogModel : public RankedLogModel<ClientSystemLogContainer, SystemViews::SystemLogRow>
{
    Q_OBJECT

public:
    using RankedLogModel::RankedLogModel;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

class SystemLogSortModel : public RankedLogSortModel<SystemLogModel>
{
    Q_OBJECT

public:
    using RankedLogSortModel::RankedLogSortModel;
};
