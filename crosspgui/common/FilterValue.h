#pragma once

#include <QRegularExpression>
#include <QString>

class QAbstractItemModel;
class QModelIndex;

// One accepted value of a column filter, with the operator that compares a
// cell's display text to it. Case is always ignored.
class FilterValue {
public:
    enum Operator { Equals = 0, Contains = 1, StartsWith = 2, EndsWith = 3, Wildcard = 4, RegularExpression = 5 };

    FilterValue();
    FilterValue(int filterOperator, const QString &text);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    int filterOperator() const { return m_operator; }
    void setOperator(int filterOperator);
    bool isNegated() const { return m_negated; }
    void setNegated(bool negated) { m_negated = negated; }
    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }

    bool matches(const QString &text) const;
    // matches() of the cell's display text, inverted when the value excludes.
    bool accepts(const QAbstractItemModel *model, const QModelIndex &index) const;

private:
    void buildExpression();

    QString m_text;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseInsensitive;
    QRegularExpression m_expression;
    int m_operator = Equals;
    bool m_negated = false;
};

// The translated name of a filter operator, "" for an unknown one.
QString filterCriterionName(int filterOperator);
