#pragma once

#include "crosspgui/common/GenericSortModel.h"

// The sort proxy of the data sources: check boxes, uptime and session count
// sort by their values, every other column by its text.
class DataSourceSortedModel : public GenericSortModel {
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
