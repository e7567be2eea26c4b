#pragma once

#include "crosspgui/common/ColumnCriteriaTable.h"
#include "crosspgui/common/Comparisons.h"

#include <QIcon>
#include <QSortFilterProxyModel>

#include <vector>

// The sort and filter proxy of every list: natural order of the display
// texts, filter criteria per source column, and the filter bar's criterion
// over all columns. The header shows which columns filter.
class GenericSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit GenericSortModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *sourceModel) override;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Whether the header shows the filter icons; a derived list may say no.
    virtual bool showFilterIcons() const;

    // The filter bar's criterion: rows where one column matches the text.
    void setTextFilter(const QString &text, int filterOperator);
    void clearTextFilter();
    const ColumnCriteriaTable &textFilter() const { return m_textFilter; }

    // One value for the column: clear-others empties every column's
    // criteria first, else only the column's own.
    void setColumnCriteria(int column, const QString &text, int filterOperator, bool include, bool clearOthers);
    // Appends a value to the column's criteria; all its values take the operator.
    void addColumnValue(int column, const QString &text, int filterOperator);
    // Empties the column criteria; the filter bar's criterion stays.
    void clearFilters();
    // Edited in place by the list's menus and dialogs, which re-filter with
    // invalidateFilter() afterwards.
    ColumnCriteriaTable &columnCriteria() { return m_columnCriteria; }
    const ColumnCriteriaTable &columnCriteria() const { return m_columnCriteria; }
    using QSortFilterProxyModel::invalidateFilter;

    // Re-sorts and re-filters, reading the sort texts anew: for a source that
    // changed its data without telling.
    void invalidate();
    // Forces a full re-sort and re-filter.
    void refreshSort();
    // After new data: re-filters and re-sorts when the list had rows before
    // (rowsBefore), else sorts anew.
    void refreshAfterData(int rowsBefore);

    const QIcon &filterIcon() const { return m_filterIcon; }
    const QIcon &idleFilterIcon() const { return m_idleFilterIcon; }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // The natural sort key of a top-level source row in the sort column,
    // read from the source once until the source changes; the row must be
    // within m_sortKeys.
    const NaturalKey &sortKey(const QModelIndex &index) const;
    void forgetSortKeys() const;

    bool columnFilters(int column) const;
    QString filterToolTip(int column) const;

    ColumnCriteriaTable m_columnCriteria;
    ColumnCriteriaTable m_textFilter;
    QIcon m_filterIcon;
    QIcon m_idleFilterIcon;

    struct SortKey {
        quint64 generation = 0; // valid while equal to m_sortKeysGeneration
        NaturalKey key;
    };
    mutable std::vector<SortKey> m_sortKeys;
    mutable int m_sortKeysColumn = -1;
    mutable quint64 m_sortKeysGeneration = 1;
    QList<QMetaObject::Connection> m_sourceConnections;
};
