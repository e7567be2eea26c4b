#pragma once

// The rows of a log table grouped by one or more of its columns, outer level
// first: a group row for each run of rows with the same value of a grouped
// column (the rows come sorted by the grouped columns first), showing the
// column's caption, the value as the table shows it and the number of rows.
// A collapsed group shows its group row only; an expanded one its inner
// groups or rows, then, while row footers are on, a footer row with the sums
// of "Duration", "Sent" and "Received" of its rows. Without grouped columns
// the rows are the table's rows. Groups start collapsed and keep their state
// while the rows change; cells shown otherwise (another time mode) leave the
// groups as they are.

#include "logdesk/data/LogCellText.h"

#include <QAbstractProxyModel>

#include <set>
#include <vector>

class TLogGroupModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    enum TRowKind { rkData, rkGroup, rkFooter };
    // The row's TRowKind; for group rows their level (0 outermost) and whether expanded.
    static constexpr int RowKindRole = Qt::UserRole + 20;
    static constexpr int GroupLevelRole = Qt::UserRole + 21;
    static constexpr int ExpandedRole = Qt::UserRole + 22;

    explicit TLogGroupModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;

    // The source's columns the rows are grouped by, outer level first.
    void SetGroupColumns(std::vector<int> columns);
    const std::vector<int>& GroupColumns() const { return groupColumns_; }
    // A footer row closes each expanded group.
    void SetFooters(bool shown);
    bool Footers() const { return footers_; }

    TRowKind RowKind(int row) const;
    bool IsExpanded(int row) const;
    // Opens or closes the group of a group row; nothing on other rows.
    void SetExpanded(int row, bool expanded);
    // The sums of the rows of the group a group or footer row belongs to.
    TLogTotals GroupTotals(int row) const;

    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct TGroup {
        int Level;
        int First; // the first source row
        int Count;
        QString Path; // the values of the grouped columns down to this level
        std::vector<int> Children; // the inner groups
        TLogTotals Totals;
    };
    struct TRow {
        TRowKind Kind;
        int Index; // a source row, or a group
    };

    // The groups and the shown rows again, from the source's rows (inside a reset of this model).
    void Rebuild();
    // Groups of a level over the source rows [first, end); their numbers.
    std::vector<int> BuildGroups(int level, int first, int end, const QString& path);
    // The rows shown under an expanded group.
    void AppendContents(int group, std::vector<TRow>& rows) const;
    void AppendGroup(int group, std::vector<TRow>& rows) const;

    std::vector<int> groupColumns_;
    bool footers_ = false;
    std::vector<TGroup> groups_;
    std::vector<TRow> rows_;
    std::set<QString> expanded_; // paths of the expanded groups
    std::vector<QMetaObject::Connection> sourceConnections_;
};
