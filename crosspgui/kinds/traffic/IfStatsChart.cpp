/*
 * Draws an interface history model into a chart, new or given. For a new chart the model's kind
 * picks the title and the label function of the value axis; for a given chart the kind is not
 * looked at and the axes stay as they are.
 */
#include "crosspgui/kinds/traffic/IfStatsChart.h"

#include "crosspgui/data/ChartAxes.h"
#include "crosspgui/data/HistoryChart.h"
#include "crosspgui/kinds/traffic/IfStatsModel.h"

#include <QChartView>
#include <QCoreApplication>
#include <QPainter>

namespace {

// The interfaces view's words.
QString text(const char* source)
{
    return QCoreApplication::translate("InterfacesWidget", source);
}

QString valueTitle(int kind)
{
    switch (kind) {
    case IfStatsModel::BandwidthPercent:
        return text("Bandwidth percentage used");
    case IfStatsModel::Connections:
        return text("Number of connections");
    case IfStatsModel::ThroughputOut:
        return text("Number of bits");
    default:
        return QString();
    }
}

// A null function stands for kinds without a label of their own, such as Connections.
AxisLabel valueLabel(int kind)
{
    switch (kind) {
    case IfStatsModel::BandwidthPercent:
        return PercentAxis::customizedLabel;
    case IfStatsModel::ThroughputOut:
        return BitAxis::customizedLabel;
    default:
        return nullptr;
    }
}

} // namespace

QChartView* IfStatsChart::make(IfStatsModel* model, QChartView* chart, bool antialiasing)
{
    if (chart) {
        HistoryChart::addModel(chart, model);
        // The setting applies to the whole chart, including the series added earlier.
        chart->setRenderHint(QPainter::Antialiasing, antialiasing);
        return chart;
    }
    const int kind = model->kind();
    return HistoryChart::create(
        model, {valueLabel(kind), text("Time elapsed"), valueTitle(kind), kind == IfStatsModel::BandwidthPercent},
        antialiasing);
}
