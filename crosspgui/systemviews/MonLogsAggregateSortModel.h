#pragma once

#include "crosspgui/common/GenericSortModel.h"

class MonLogsModel;

// The sort and filter proxy of the alarm view: the dates by their instants,
// the duration as a number, the other columns in natural order of their
// texts; the data-source column keeps the aggregate's order. Always 54
// columns, with or without appliances.
class MonLogsAggregateSortModel : public GenericSortModel {
    Q_OBJECT

public:
    static constexpr int ColumnCount = 54;

    using GenericSortModel::GenericSortModel;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct Located {
        const MonLogsModel* model = nullptr; // null: no appliance's row
        int row = -1;
    };
    // The appliance model and row of an aggregate row.
    Located locate(int row) const;
};
