#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/Comparisons.h"

#include <QPixmap>

#include <iterator>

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

bool GenericSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QAbstractItemModel *source = sourceModel();
    return naturalCompare(source->data(left, Qt::DisplayRole).toString(),
                          source->data(right, Qt::DisplayRole).toString(), false) < 0;
}

bool GenericSortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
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
    return tr(filterToolTips[filterOperator][criteria.isNegated() ? 1 : 0]).arg(criteria.texts().join(QLatin1Char('\n')));
}

QVariant GenericSortModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DecorationRole && showFilterIcons())
        return columnFilters(section) ? m_filterIcon : m_idleFilterIcon;
    if (role == Qt::ToolTipRole) {
        const QString toolTip = filterToolTip(section);
        return toolTip.isEmpty() ? QVariant() : QVariant(toolTip);
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void GenericSortModel::setTextFilter(const QString &text, int filterOperator)
{
    m_textFilter.clear();
    ColumnCriteria criteria;
    criteria.addValue(FilterValue(filterOperator, text));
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
    ColumnCriteria criteria = m_columnCriteria.criteria(column);
    criteria.addValue(FilterValue(filterOperator, text));
    criteria.setOperator(filterOperator);
    m_columnCriteria.setCriteria(column, criteria);
    invalidateFilter();
}

void GenericSortModel::clearFilters()
{
    m_columnCriteria.clear();
    invalidateFilter();
}

void GenericSortModel::refreshAfterData(int rowsBefore)
{
    if (rowsBefore != 0)
        invalidate();
    else
        refreshSort();
}

void GenericSortModel::refreshSort()
{
    const int column = sortColumn();
    const Qt::SortOrder order = sortOrder();
    sort(column, order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    invalidate();
    sort(column, order);
    invalidate();
}
