#pragma once

// The rows of an in-memory data set as a table: one column per field of the
// log model, captions as headers, each cell as RenderLogCell shows it for
// the family and time mode of the view. Detached, it shows no row. The cells
// of the rows asked for last are kept as shown (a row's common values read
// once, each cell rendered once for all its roles, which a view may read in
// one call) until the data set, the view or the model's rows change.

#include "logdesk/data/LogCellRender.h"
#include "logdesk/data/SimpleDataSet.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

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

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Every role asked of a cell answered from its one kept cell.
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // A cell as data() gives it.
    struct TShownCell {
        uint64_t Filled = 0; // the filling of its row it belongs to; 0: none
        TIconList Icons = TIconList::None;
        int Icon = -1;
        bool Centred = false;
        QString Text;
        QString Hint;
        QColor Background;
    };
    // Where a row's context reads its values.
    struct TRowSource {
        const TSimpleDataSet* DataSet = nullptr;
        int Row = -1;
        std::vector<std::string_view> Values; // by field, read once
        std::string Line; // the row's number when it has no "line" value
    };
    // The kept cells of one row; slot (row % kKeptRows). The slots are made
    // once: their contexts read their own sources.
    struct TKeptRow {
        int Row = -1;
        uint64_t Filled = 0;
        TRowSource Source;
        TLogRowContext Context;
        TLogRowFacts Facts;
        QString Hint; // Facts.Hint
        TLogCellLook Look; // the cell being rendered
        std::vector<TShownCell> Cells;
    };
    static constexpr int kKeptRows = 32;
    TLogRowContext RowContext(TRowSource& source) const;
    const TShownCell& Shown(int row, int column) const;
    // The kept row of the row, filled from the data set when it held another.
    TKeptRow& Kept(int row) const;
    // The index is of a row of the data set.
    bool Holds(const QModelIndex& index) const
    {
        return dataSet_ && index.isValid() && index.row() < dataSet_->RowCount();
    }
    // The value of the role of a cell held; cell: the kept cell of the index once found.
    QVariant RoleValue(const QModelIndex& index, int role, const TShownCell*& cell) const;
    // Forgets every kept cell: they are made again from the data set as it is now.
    void Forget() const;

    const TSimpleDataSet* dataSet_ = nullptr;
    std::vector<TLogCellKind> kinds_; // by column
    TView view_;
    mutable std::vector<TKeptRow> kept_;
    mutable uint64_t fillings_ = 0;
    mutable uint64_t keptStamp_ = 0; // the data set's stamp the kept cells were made from
};
