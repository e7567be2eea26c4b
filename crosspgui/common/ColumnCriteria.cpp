/*
 * Decides whether a row or a cell passes the filter of one column. acceptsRow() picks the cells to
 * test and acceptsIndex() combines the answers of the values for one cell. The negation is stored
 * both here and in each value, and the two must stay equal because acceptsIndex() chooses its rule
 * by the one kept here.
 */
#include "crosspgui/common/ColumnCriteria.h"

#include <QAbstractItemModel>

#include <algorithm>

void ColumnCriteria::addValue(const FilterValue &value)
{
    m_values.append(value);
    // Changes the stored copy, not the caller's value.
    m_values.last().setNegated(m_negated);
}

void ColumnCriteria::setNegated(bool negated)
{
    m_negated = negated;
    for (FilterValue &value : m_values)
        value.setNegated(negated);
}

int ColumnCriteria::commonOperator() const
{
    if (m_values.isEmpty())
        return FilterValue::Equals;
    // Compares every value with the first: operators 2, 2 give 2, while 2, 3 give MixedOperators.
    const int first = m_values.first().filterOperator();
    const bool same = std::all_of(m_values.cbegin(), m_values.cend(),
                                  [first](const FilterValue &v) { return v.filterOperator() == first; });
    return same ? first : MixedOperators;
}

QStringList ColumnCriteria::texts() const
{
    QStringList result;
    result.reserve(m_values.size());
    for (const FilterValue &value : m_values)
        result.append(value.text());
    return result;
}

void ColumnCriteria::setOperator(int filterOperator)
{
    for (FilterValue &value : m_values)
        value.setOperator(filterOperator);
}

bool ColumnCriteria::acceptsRow(const QAbstractItemModel *model, int row, int column, const QModelIndex &parent) const
{
    const int columns = model->columnCount(parent);
    // A column the model does not have rejects the row, as does an unknown kind below.
    if (column >= columns)
        return false;
    if (m_kind != NonEmpty && m_kind != ByValues)
        return false;
    const auto cellPasses = [&](int c) {
        const QModelIndex cell = model->index(row, c, parent);
        // This kind looks only at the displayed text; values and combination play no part.
        if (m_kind == NonEmpty)
            return !model->data(cell, Qt::DisplayRole).toString().isEmpty();
        return acceptsIndex(model, cell);
    };
    if (column >= 0)
        return cellPasses(column);
    // A negative column means all columns: one passing cell is enough, and a model without columns
    // rejects the row.
    for (int c = 0; c < columns; ++c) {
        if (cellPasses(c))
            return true;
    }
    return false;
}

bool ColumnCriteria::acceptsIndex(const QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto accepts = [&](const FilterValue &v) { return v.accepts(model, index); };
    switch (m_combination) {
    case AllValues:
        // Without values this is true, so an empty list accepts the cell here, unlike under
        // AnyValue.
        return std::all_of(m_values.cbegin(), m_values.cend(), accepts);
    case AnyValue:
        // Needed before the negated case, where all_of on an empty list would accept.
        if (m_values.isEmpty())
            return false;
        // Not (a or b) is the same as not a and not b, so negated values must all accept.
        return m_negated ? std::all_of(m_values.cbegin(), m_values.cend(), accepts)
                         : std::any_of(m_values.cbegin(), m_values.cend(), accepts);
    case EveryCell:
        return true;
    default:
        return false;
    }
}
