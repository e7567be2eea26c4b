/*
 * Compares a cell's display text with one stored text by one of six operators. Four of them use
 * plain string functions, while the wildcard and regular expression operators use a compiled
 * expression. The constructor with arguments and both setters rebuild that expression, so
 * matches() can rely on it fitting the current text and operator. accepts() builds on matches()
 * and adds the negation.
 */
#include "crosspgui/common/FilterValue.h"
#include "crosspgui/common/WildcardPattern.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDebug>

#include <iterator>

FilterValue::FilterValue() = default;

FilterValue::FilterValue(int filterOperator, const QString &text)
    : m_text(text), m_operator(filterOperator)
{
    buildExpression();
}

void FilterValue::setText(const QString &text)
{
    m_text = text;
    buildExpression();
}

void FilterValue::setOperator(int filterOperator)
{
    m_operator = filterOperator;
    buildExpression();
}

// Has to run after each change of m_text or m_operator, as matches() does not compile anything
// itself. Compiling here also means one compilation per change and not one per cell.
void FilterValue::buildExpression()
{
    if (m_operator == Wildcard) {
        // With this option a dot in the translated pattern also matches line breaks in a cell. The
        // regular expression branch leaves it out, so there a dot stops at a line break by
        // default.
        m_expression = QRegularExpression(wildcardPattern(m_text),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    } else if (m_operator == RegularExpression) {
        m_expression = QRegularExpression(m_text, QRegularExpression::CaseInsensitiveOption);
        if (!m_expression.isValid())
            qWarning() << "filter expression" << m_text << "is not valid:" << m_expression.errorString()
                       << "- it matches nothing";
    } else {
        m_expression = QRegularExpression();
    }
}

// An empty text matches each cell with Contains, StartsWith and EndsWith, but just empty cells
// with Equals.
bool FilterValue::matches(const QString &text) const
{
    switch (m_operator) {
    case Equals:
        return text.compare(m_text, m_caseSensitivity) == 0;
    case Contains:
        return text.contains(m_text, m_caseSensitivity);
    case StartsWith:
        return text.startsWith(m_text, m_caseSensitivity);
    case EndsWith:
        return text.endsWith(m_text, m_caseSensitivity);
    case Wildcard:
    case RegularExpression:
        // Finds the expression anywhere in the text: "b.d" matches "abcde" unless the pattern has
        // anchors of its own.
        return m_expression.isValid() && m_expression.match(text).hasMatch();
    default:
        return false;
    }
}

bool FilterValue::accepts(const QAbstractItemModel *model, const QModelIndex &index) const
{
    // The inequality flips the result when the value is negated: a match (true) with m_negated
    // true gives false, and a miss gives true.
    return matches(model->data(index, Qt::DisplayRole).toString()) != m_negated;
}

QString filterCriterionName(int filterOperator)
{
    // The order must follow FilterValue::Operator, since the operator is the index: 3 gives "ends
    // with". The macro just marks the strings, and the lookup below runs on each call, so it
    // follows the current language.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("FilterCriterionsType", "equals"),
        QT_TRANSLATE_NOOP("FilterCriterionsType", "contains"),
        QT_TRANSLATE_NOOP("FilterCriterionsType", "starts with"),
        QT_TRANSLATE_NOOP("FilterCriterionsType", "ends with"),
        QT_TRANSLATE_NOOP("FilterCriterionsType", "wildcard"),
        QT_TRANSLATE_NOOP("FilterCriterionsType", "regular expression"),
    };
    if (filterOperator < 0 || filterOperator >= int(std::size(names)))
        return QString();
    return QCoreApplication::translate("FilterCriterionsType", names[filterOperator]);
}
