#pragma once

#include "crosspgui/common/FilterValue.h"

#include <QList>
#include <QStringList>

class QAbstractItemModel;
class QModelIndex;

// The filter criteria of one column (or of all columns, under column -1).
class ColumnCriteria {
public:
    enum Kind { NonEmpty = 0, ByValues = 1 };
    enum Combination { AllValues = 0, AnyValue = 1, EveryCell = 2 };
    // commonOperator() when the values use different operators.
    static constexpr int MixedOperators = 6;

    const QList<FilterValue> &values() const { return m_values; }
    // Appends the value; it takes over the criteria's negation.
    void addValue(const FilterValue &value);
    void clearValues() { m_values.clear(); }

    int combination() const { return m_combination; }
    void setCombination(int combination) { m_combination = combination; }
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    bool isNegated() const { return m_negated; }
    // Sets the flag of the criteria and of every value.
    void setNegated(bool negated);

    // The operator of every value: 0 without values, MixedOperators when they differ.
    int commonOperator() const;
    QStringList texts() const;
    void setOperator(int filterOperator);

    bool acceptsRow(const QAbstractItemModel *model, int row, int column, const QModelIndex &parent) const;
    bool acceptsIndex(const QAbstractItemModel *model, const QModelIndex &index) const;

private:
    QList<FilterValue> m_values;
    int m_combination = AnyValue;
    int m_kind = ByValues;
    bool m_negated = false;
};
