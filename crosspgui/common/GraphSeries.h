#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class Graph;

// One named, coloured series of a chart: one value and label per row.
class GraphSeries {
public:
    Graph *owner() const { return m_owner; }
    void setOwner(Graph *owner) { m_owner = owner; }

    const QColor &color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    const QColor &secondColor() const { return m_secondColor; }
    void setSecondColor(const QColor &color) { m_secondColor = color; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // Appends a value and its label ("" for none); the chart's user repaints.
    void addValue(double value, const QString &label);
    // Removes every value and label.
    void clear();
    int count() const { return int(m_values.size()); }
    double value(int row) const { return m_values.at(row); }
    QString label(int row) const { return m_labels.value(row); }
    // The largest value, 0 when there is none or all are negative.
    double maxValue() const;

private:
    Graph *m_owner = nullptr;
    QColor m_color;
    QColor m_secondColor;
    QString m_name;
    QList<double> m_values;
    QStringList m_labels;
};
