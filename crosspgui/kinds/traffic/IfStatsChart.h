#pragma once

class IfStatsModel;
class QChartView;

// The history charts of the interfaces' statistics, as the interfaces view
// and the synthesis report draw them.
namespace IfStatsChart {

// A chart of the model's series: a new chart with its axes, or, given one,
// the model's series added to it on the same axes.
QChartView* make(IfStatsModel* model, QChartView* chart, bool antialiasing);

} // namespace IfStatsChart
