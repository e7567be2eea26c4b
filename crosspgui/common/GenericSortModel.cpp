/*
 * Sorts a source model in natural order and filters it by per-column criteria and one text filter.
 * Sorting compares cached keys, one per top-level source row and for one column at a time; a
 * generation number tells which keys are still good. Changes in the source, a new sort column and
 * invalidate() raise that number, and lessThan() then rebuilds keys as it needs them. Filter
 * setters replace the criteria and call invalidateFilter(), which leads to filterAcceptsRow();
 * headerData() shows the column criteria as icons and tooltips.
 */
#include "crosspgui/common/GenericSortModel.h"

#include <QPixmap>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Tooltips per common operator (0 to 5, then 6 for mixed operators):
// not negated, negated.
const char *const filterToolTips[][2] = {
    {QT_TRANSLATE_NOOP("GenericSortModel", "Equals filtered:\n%1"), QT_TRANSLATE_NOOP("GenericSortModel", "Not equals filtered:\n%1")},
    {QT_TRANSLATE_NOOP("GenericSortModel", "Contains filtered:\n%1"), QT_TRANSLATE_NOOP("GenericSortModel", "Not contains filtered:\n%1")},
    {QT_TRANSLATE_NOOP("GenericSortModel", "Starts filtered:\n%1"), QT_TRANSLATE_NOOP("GenericSortModel", "Not starts filtered:\n%1")},
    {QT_TRANSLATE_NOOP("GenericSortModel", "Ends filtered:\n%1"), QT_TRANSLATE_NOOP("GenericSortModel", "Not ends filtered:\n%1")},
    {QT_TRANSLATE_NOOP("GenericSortModel", "Wildcard filtered:\n%1"), QT_TRANSLATE_NOOP("GenericSortModel", "Not wildcard filtered:\n%1")},
    {QT_TRANSLATE_NOOP("GenericSortModel", "Regex filtered:\n%1"), QT_TRANSLATE_NOOP("GenericSortModel", "Not regex filtered:\n%1")},
    {QT_TRANSLATE_NOOP("GenericSortModel", "Many filtered:\n%1"), QT_TRANSLATE_NOOP("GenericSortModel", "Not many filtered:\n%1")},
};

} // namespace

// The idle icon is made from m_filterIcon, and members are initialised in the order of their
// declaration, so m_filterIcon must be declared first.
GenericSortModel::GenericSortModel(QObject *parent)
    : QSortFilterProxyModel(parent),
      m_filterIcon(QStringLiteral(":/Resources/12x12/grid_filter.png")),
      m_idleFilterIcon(m_filterIcon.pixmap(12, 12, QIcon::Disabled))
{
    setDynamicSortFilter(true);
}

bool GenericSortModel::showFilterIcons() const
{
    return true;
}

void GenericSortModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    // Connections to the former source are cut one by one, as its signals would otherwise go on
    // discarding keys that belong to the new source.
    for (const QMetaObject::Connection &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    forgetSortKeys();
    // Connected before the proxy's own handlers, which sort with the keys.
    if (sourceModel) {
        const auto forget = [this] { forgetSortKeys(); };
        m_sourceConnections = {
            connect(sourceModel, &QAbstractItemModel::dataChanged, this, forget),
            connect(sourceModel, &QAbstractItemModel::rowsInserted, this, forget),
            connect(sourceModel, &QAbstractItemModel::rowsRemoved, this, forget),
            connect(sourceModel, &QAbstractItemModel::rowsMoved, this, forget),
            connect(sourceModel, &QAbstractItemModel::columnsInserted, this, forget),
            connect(sourceModel, &QAbstractItemModel::columnsRemoved, this, forget),
            connect(sourceModel, &QAbstractItemModel::columnsMoved, this, forget),
            connect(sourceModel, &QAbstractItemModel::layoutChanged, this, forget),
            connect(sourceModel, &QAbstractItemModel::modelReset, this, forget),
        };
    }
    // Must come last: Qt calls slots in the order of connection, so the keys are already discarded
    // when the base class reacts to the same signal.
    QSortFilterProxyModel::setSourceModel(sourceModel);
}

void GenericSortModel::forgetSortKeys() const
{
    // Outdates all keys at once without touching them; each slot is refilled when it is next read.
    ++m_sortKeysGeneration;
}

const NaturalKey &GenericSortModel::sortKey(const QModelIndex &index) const
{
    // The slot is chosen by row alone, so the caller must have made room for the row and set the
    // column the keys stand for. The returned reference is valid until m_sortKeys is resized or
    // the slot refilled.
    SortKey &slot = m_sortKeys[size_t(index.row())];
    if (slot.generation != m_sortKeysGeneration) {
        slot.key = NaturalKey(sourceModel()->data(index, Qt::DisplayRole).toString());
        slot.generation = m_sortKeysGeneration;
    }
    return slot.key;
}

bool GenericSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The rows under a parent have keys of their own: read each time.
    if (left.parent().isValid() || right.parent().isValid() || left.column() != right.column()) {
        const QAbstractItemModel *source = sourceModel();
        return naturalCompare(source->data(left, Qt::DisplayRole).toString(),
                              source->data(right, Qt::DisplayRole).toString(), false) < 0;
    }
    // Slots do not record their column, so keys of the former column must not survive the switch.
    if (left.column() != m_sortKeysColumn) {
        m_sortKeysColumn = left.column();
        forgetSortKeys();
    }
    // Room for both rows first: the first key must not move while the second is read.
    const size_t rows = size_t(std::max(left.row(), right.row())) + 1;
    // Grows to the full row count at once rather than row by row: comparing rows 3 and 7 of 100
    // needs 8 slots but makes 100.
    if (rows > m_sortKeys.size())
        m_sortKeys.resize(std::max(rows, size_t(sourceModel()->rowCount())));
    return naturalCompare(sortKey(left), sortKey(right)) < 0;
}

bool GenericSortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // With no filter of its own, the decision falls to the base class and its filter settings;
    // otherwise those are not consulted, and a row must pass both filters here.
    if (m_columnCriteria.isEmpty() && m_textFilter.isEmpty())
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    const QAbstractItemModel *source = sourceModel();
    return m_columnCriteria.acceptsRow(source, sourceRow, sourceParent)
        && m_textFilter.acceptsRow(source, sourceRow, sourceParent);
}

bool GenericSortModel::columnFilters(int column) const
{
    if (!m_columnCriteria.contains(column))
        return false;
    const ColumnCriteria criteria = m_columnCriteria.criteria(column);
    // An entry by values with an empty list does not count as a filter, so the header shows the
    // idle icon for it.
    return criteria.kind() == ColumnCriteria::NonEmpty
        || (criteria.kind() == ColumnCriteria::ByValues && !criteria.values().isEmpty());
}

QString GenericSortModel::filterToolTip(int column) const
{
    if (!columnFilters(column))
        return QString();
    const ColumnCriteria criteria = m_columnCriteria.criteria(column);
    if (criteria.kind() == ColumnCriteria::NonEmpty)
        return tr("Not empty value(s)");
    const int filterOperator = criteria.commonOperator();
    if (filterOperator < 0 || filterOperator >= int(std::size(filterToolTips)))
        return QString();
    // Operator 1, negated, with the texts "a" and "b" gives "Not contains filtered:" followed by a
    // and b on lines of their own.
    return tr(filterToolTips[filterOperator][criteria.isNegated() ? 1 : 0]).arg(criteria.texts().join(QLatin1Char('\n')));
}

QVariant GenericSortModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DecorationRole && showFilterIcons())
        return columnFilters(section) ? m_filterIcon : m_idleFilterIcon;
    if (role == Qt::ToolTipRole) {
        const QString toolTip = filterToolTip(section);
        // An empty text becomes an invalid variant, which views take as no tooltip.
        return toolTip.isEmpty() ? QVariant() : QVariant(toolTip);
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void GenericSortModel::setTextFilter(const QString &text, int filterOperator)
{
    m_textFilter.clear();
    ColumnCriteria criteria;
    criteria.addValue(FilterValue(filterOperator, text));
    // Stored under -1, which is no column index; the filter lives in its own object and so never
    // mixes with the column criteria.
    m_textFilter.setCriteria(-1, criteria);
    invalidateFilter();
}

void GenericSortModel::clearTextFilter()
{
    m_textFilter.clear();
    invalidateFilter();
}

void GenericSortModel::setColumnCriteria(int column, const QString &text, int filterOperator, bool include, bool clearOthers)
{
    // Either way the column's former values go; the flag decides whether the criteria of other
    // columns stay. With include false the new criterion is negated.
    if (clearOthers)
        m_columnCriteria.clear();
    else
        m_columnCriteria.remove(column);
    ColumnCriteria criteria;
    criteria.addValue(FilterValue(filterOperator, text));
    criteria.setNegated(!include);
    m_columnCriteria.setCriteria(column, criteria);
    invalidateFilter();
}

void GenericSortModel::addColumnValue(int column, const QString &text, int filterOperator)
{
    // Works on a copy that keeps the values already set for the column, so it must be put back
    // with setCriteria() to take effect.
    ColumnCriteria criteria = m_columnCriteria.criteria(column);
    criteria.addValue(FilterValue(filterOperator, text));
    criteria.setOperator(filterOperator);
    m_columnCriteria.setCriteria(column, criteria);
    invalidateFilter();
}

void GenericSortModel::clearFilters()
{
    // Clears the column criteria only; the text filter stays until clearTextFilter().
    m_columnCriteria.clear();
    invalidateFilter();
}

void GenericSortModel::invalidate()
{
    // Comes first, because the base class may sort again at once and would use the old keys.
    forgetSortKeys();
    QSortFilterProxyModel::invalidate();
}

void GenericSortModel::refreshAfterData(int rowsBefore)
{
    // A model that was empty before gets the full re-sort; one that had rows is only invalidated.
    if (rowsBefore != 0)
        invalidate();
    else
        refreshSort();
}

void GenericSortModel::refreshSort()
{
    // Column and order are read before the first sort(), which overwrites both.
    const int column = sortColumn();
    const Qt::SortOrder order = sortOrder();
    forgetSortKeys();
    // With dynamic sorting on, sort() returns at once if column and order are unchanged. Sorting
    // the other way first makes the second call, with the wanted order, do real work.
    sort(column, order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    invalidate();
    sort(column, order);
    invalidate();
}
