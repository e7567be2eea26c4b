#pragma once

// The rows of an in-memory data set as a table: one column per field of the
// log model, captions as headers. Detached, it shows no row.

#include "logdesk/data/SimpleDataSet.h"

#include <QAbstractTableModel>

class TLogTableModel : public QAbstractTableModel {
public:
    // Longer values are shown cut, with "..." at the end.
    static constexpr int MaxShownLength = 2000;

    explicit TLogTableModel(QObject* parent = nullptr);

    // Shows the data set's rows (none: detached). Call again after the data
    // set changed.
    void SetDataSet(const TSimpleDataSet* dataSet);
    const TSimpleDataSet* DataSet() const { return dataSet_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TSimpleDataSet* dataSet_ = nullptr;
};
