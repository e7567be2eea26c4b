/*
 * Binds the ranked log templates to the system log's container and row, so that the model adds
 * only its column table and the sort model only its source type.
 */
#pragma once

#include "crosspgui/kinds/system/ClientSystemLogContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/systemviews/RankedLogModel.h"

// The system log of one appliance: date, service and message.
class SystemLogModel : public RankedLogModel<SystemLogModel, ClientSystemLogContainer, SystemViews::SystemLogRow>
{
    Q_OBJECT

public:
    using RankedLogModel::RankedLogModel;

    static std::span<const ColumnEntry> columns();
};

class SystemLogSortModel : public RankedLogSortModel<SystemLogModel>
{
    Q_OBJECT

public:
    using RankedLogSortModel::RankedLogSortModel;
};
