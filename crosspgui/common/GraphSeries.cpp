/*
 * Keeps values and labels in two lists that grow and empty together, so one row number fits both
 * lists.
 */
#include "crosspgui/common/GraphSeries.h"

#include <algorithm>

void GraphSeries::addValue(double value, const QString &label)
{
    m_values.append(value);
    m_labels.append(label);
}

double GraphSeries::maxValue() const
{
    double result = 0;
    for (double value : m_values)
        result = std::max(result, value);
    return result;
}

void GraphSeries::clear()
{
    m_values.clear();
    m_labels.clear();
}
