#pragma once

// The rows the log database gave for a statistics or service kind, as a
// table with one column per column of the kind's layout, each cell as the
// statistics grid shows it in the chosen time display.

#include "logdesk/data/StatisticsGridLayout.h"
#include "logdesk/data/dmCustomBddFwLogs.h"

#include <QAbstractTableModel>

class TStatisticsDbModel : public QAbstractTableModel {
public:
    explicit TStatisticsDbModel(QObject* parent = nullptr);

    // Shows the rows under the layout's columns (taken over).
    void SetContent(TLog kind, TStatGridLayout layout, TStatRows rows);
    // No row; the layout stays.
    void ClearRows();
    void SetTimeDisplay(TTimeDisplay mode, int stationOffset);

    const TStatGridLayout& Layout() const { return layout_; }
    TStatGridLayout& Layout() { return layout_; }
    const TStatRows& Rows() const { return rows_; }
    TStatCellLook Look(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TLog kind_ = tlNone;
    TStatGridLayout layout_;
    TStatRows rows_;
    TTimeDisplay timeMode_ = tdAppliance;
    int stationOffset_ = 0;
};
