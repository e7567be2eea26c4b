#pragma once

#include "crosspgui/data/ChartAxes.h"

class QAbstractItemModel;
class QChartView;

// The history charts of the views: a line diagram (MyLineDiagram) on a
// white plot area, the elapsed time below and the values on the right.
namespace HistoryChart {

struct Axes {
    AxisLabel valueLabel = nullptr;   // null: the plain numbers
    QString timeTitle;
    QString valueTitle;
    bool percentScale = false;
    double valueStep = 0;             // 0: a round step
};

// A new chart of the model's series; the caller places it in a layout.
QChartView* create(QAbstractItemModel* model, const Axes& axes, bool antialiasing);
// Draws the model's series too, on the chart's axes.
void addModel(QChartView* chart, QAbstractItemModel* model);

} // namespace HistoryChart
