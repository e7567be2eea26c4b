#pragma once

// The rows of an in-memory data set as a table: one column per field of the
// log model, captions as headers, each cell as RenderLogCell shows it for
// the family and time mode of the view. Detached, it shows no row.

#include "logdesk/data/LogCellRender.h"
#include "logdesk/data/SimpleDataSet.h"

#include <QAbstractTableModel>

class TLogTableModel : public QAbstractTableModel {
public:
    // Longer values are shown cut, with "..." at the end.
    static constexpr int MaxShownLength = 2000;
    // The picture of a cell: its list (TIconList) and its number in the list
    // (none: -1), and whether it stands alone in the middle of the cell.
    static constexpr int IconListRole = Qt::UserRole + 1;
    static constexpr int IconRole = Qt::UserRole + 2;
    static constexpr int CentredRole = Qt::UserRole + 3;
    // The value as the data set holds it, before rendering.
    static constexpr int RawValueRole = Qt::UserRole + 4;

    explicit TLogTableModel(QObject* parent = nullptr);

    // Shows the data set's rows (none: detached), following its changes.
    void SetDataSet(const TSimpleDataSet* dataSet);
    const TSimpleDataSet* DataSet() const { return dataSet_; }

    // The family shown, the time mode and what the cells depend on.
    struct TView {
        TLog Type = tlNone;
        TTimeDisplay TimeMode = tdAppliance;
        int StationOffset = 0;
        bool DatabaseSource = false;
        std::optional<int> ApplianceOffset;
        std::string ApplianceName;
    };
    void SetView(TView view);
    // How the cell of the row and field looks.
    TLogCellLook Look(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const TSimpleDataSet* dataSet_ = nullptr;
    TView view_;
};
