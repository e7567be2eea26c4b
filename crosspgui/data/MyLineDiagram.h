#pragma once

#include "crosspgui/data/ChartAxes.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointF>

class QAbstractItemModel;
class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QLineSeries;

// The line diagram of a history chart: draws the series of its models on
// a chart, with an elapsed-time axis below and a value axis on the right.
// Each (x, y) column pair of a model is a series (x a negative age in
// seconds, 0 the end of the window), styled by the model's ChartRoles:
// a line in its pen and, unless the model says otherwise, an area in its
// brush's colour made translucent. The series are rebuilt whenever a model
// resets or changes.
//
// The range: x always spans the chart duration up to 0; y runs from 0 to a
// quarter above the highest value (100 when all are 0), or to the fixed
// maximum of the percent scale.
class MyLineDiagram : public QObject
{
    Q_OBJECT

public:
    // The alpha of the areas' colour.
    static constexpr int AreaTransparency = 200;

    // valueLabel writes the value axis's ticks (null: the plain numbers).
    MyLineDiagram(QChart* chart, AxisLabel valueLabel = nullptr, QObject* parent = nullptr);

    // Draws the model's series too (on the same axes); the model must
    // outlive the diagram.
    void addModel(QAbstractItemModel* model);
    // The value axis ends at 100 whatever the data.
    void setPercentScale();
    // The value axis's ticks that far apart (0: a round step).
    void setValueStep(double step);
    // Bottom-left and top-right corners of the drawn range.
    QPair<QPointF, QPointF> calculateDataBoundaries() const;

    QCategoryAxis* timeAxis() const { return m_timeAxis; }
    QCategoryAxis* valueAxis() const { return m_valueAxis; }
    // The series drawn, in model and column order: a QAreaSeries for a
    // series that shows its area, else its QLineSeries.
    QList<QAbstractSeries*> series() const;

private:
    struct Drawn {
        QAbstractItemModel* model;
        QList<QAbstractSeries*> series;
    };

    void rebuild();
    // The axes' ticks for the range and the plot's size: a short plot gets
    // fewer value ticks and a narrow one fewer time ticks, so that every
    // label has room for its text.
    void relabel();
    int valueIntervalsThatFit() const;
    // The step of the time axis over min to max whose every label fits its
    // share of the plot's width.
    double fittingTimeStep(double min, double max) const;
    void rebuildSeries(Drawn& drawn);
    double highestValue() const;
    QAbstractSeries* makeSeries(bool area);
    static QLineSeries* lineOf(QAbstractSeries* series);

    QChart* chart;
    AxisLabel valueLabel;
    QCategoryAxis* m_timeAxis;
    QCategoryAxis* m_valueAxis;
    QList<Drawn> models;
    bool fixedMaximum = false;
    int maximum = 100;
    double valueStep = 0;
    QPair<QPointF, QPointF> labelledRange;
    double labelledStep = 0;
    double labelledTimeStep = 0;
};
