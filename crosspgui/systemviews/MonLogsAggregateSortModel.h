#pragma once

#include "crosspgui/common/GenericSortModel.h"

#include <QList>

class MonLogsModel;

// The sort and filter proxy of the alarm view: the dates by their instants,
// the duration as a number, the other columns in natural order of their
// texts; the data-source column keeps the aggregate's order. Always 54
// columns, with or without appliances. A comparison finds its two rows'
// appliances in logarithmic time, however many appliances there are.
class MonLogsAggregateSortModel : public GenericSortModel {
    Q_OBJECT

public:
    static constexpr int ColumnCount = 54;

    using GenericSortModel::GenericSortModel;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    void setSourceModel(QAbstractItemModel* source) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct Located {
        const MonLogsModel* model = nullptr; // null: no appliance's row
        int row = -1;
    };
    // The appliance model and row of an aggregate row, by a binary search
    // in the rows where each appliance's entries start.
    Located locate(int row) const;

    // Kept until the aggregate's rows change.
    mutable QList<int> starts;
    mutable bool startsKnown = false;
};
