#pragma once

#include "crosspgui/common/GenericSortModel.h"

#include <QTimer>

#include <optional>
#include <vector>

class MonLogsModel;

// The sort and filter proxy of the alarm view: the dates by their instants,
// the duration as a number, the other columns in natural order of their
// texts; the data-source column keeps the aggregate's order. Always 54
// columns, with or without appliances.
class MonLogsAggregateSortModel : public GenericSortModel {
    Q_OBJECT

public:
    static constexpr int ColumnCount = 54;

    explicit MonLogsAggregateSortModel(QObject* parent = nullptr);

    // The pause after the last of a burst of re-sort requests.
    static constexpr int ResortDelayMs = 200;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    // Re-sorts and re-filters the whole table once (one invalidation, one
    // layout change), ResortDelayMs after the last request: the alarm view
    // asks after every appliance's refresh, and with many appliances those
    // come in bursts.
    void requestResort();
    bool isResortPending() const { return m_resortTimer.isActive(); }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    struct Located {
        const MonLogsModel* model = nullptr; // null: no appliance's row
        int row = -1;
    };
    // The appliance model and row of an aggregate row.
    Located locate(int row) const;
    // The display text of an aggregate cell, asked of the source once per
    // row while a sort lasts: a sort compares each row many times.
    QString sortText(const QModelIndex& index) const;
    void forgetSortTexts();

    mutable int m_sortTextColumn = -1;
    mutable std::vector<std::optional<QString>> m_sortTexts;
    std::vector<QMetaObject::Connection> m_sourceConnections;
    QTimer m_resortTimer;
};
