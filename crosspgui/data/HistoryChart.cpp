#include "crosspgui/data/HistoryChart.h"

#include "crosspgui/data/MyLineDiagram.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>

QChartView* HistoryChart::create(QAbstractItemModel* model, const Axes& axes, bool antialiasing)
{
    auto* chart = new QChart;
    auto* view = new QChartView(chart);
    auto* diagram = new MyLineDiagram(chart, axes.valueLabel, chart);
    if (axes.percentScale)
        diagram->setPercentScale();
    if (axes.valueStep > 0)
        diagram->setValueStep(axes.valueStep);
    // Titles in the labels' font: a long value title fits a short chart.
    for (QCategoryAxis* axis : {diagram->timeAxis(), diagram->valueAxis()})
        axis->setTitleFont(axis->labelsFont());
    diagram->timeAxis()->setTitleText(axes.timeTitle);
    diagram->valueAxis()->setTitleText(axes.valueTitle);
    chart->setPlotAreaBackgroundBrush(QBrush(Qt::white));
    chart->setPlotAreaBackgroundVisible(true);
    view->setRenderHint(QPainter::Antialiasing, antialiasing);
    diagram->addModel(model);
    return view;
}

void HistoryChart::addModel(QChartView* chart, QAbstractItemModel* model)
{
    chart->chart()->findChild<MyLineDiagram*>()->addModel(model);
}
