/*
 * Turns the column pairs of table models into line or area series on one chart and keeps the two
 * axes labelled to fit. A change signal from a model leads to rebuild(), which refreshes the
 * series and then calls relabel(); a change of the plot area calls relabel() alone. The range is
 * computed from the models' values, not from the series, and the range and steps last used are
 * kept so that unchanged axes are left alone.
 */
#include "crosspgui/data/MyLineDiagram.h"

#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/ChartRoles.h"

#include <QAbstractItemModel>
#include <QAreaSeries>
#include <QBrush>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QLegend>
#include <QLineSeries>
#include <QPen>

#include <algorithm>

MyLineDiagram::MyLineDiagram(QChart* chart, AxisLabel valueLabel, QObject* parent)
    : QObject(parent)
    , chart(chart)
    , valueLabel(valueLabel)
    , m_timeAxis(new QCategoryAxis)
    , m_valueAxis(new QCategoryAxis)
{
    chart->legend()->hide();
    // The chart takes ownership of both axes, and of the series added later, so no destructor
    // deletes them here.
    chart->addAxis(m_timeAxis, Qt::AlignBottom);
    chart->addAxis(m_valueAxis, Qt::AlignRight);
    connect(chart, &QChart::plotAreaChanged, this, &MyLineDiagram::relabel);
    rebuild();
}

void MyLineDiagram::addModel(QAbstractItemModel* model)
{
    models.append(Drawn{model, {}});
    connect(model, &QAbstractItemModel::modelReset, this, &MyLineDiagram::rebuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, &MyLineDiagram::rebuild);
    connect(model, &QAbstractItemModel::dataChanged, this, &MyLineDiagram::rebuild);
    connect(model, &QAbstractItemModel::rowsInserted, this, &MyLineDiagram::rebuild);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MyLineDiagram::rebuild);
    connect(model, &QAbstractItemModel::columnsInserted, this, &MyLineDiagram::rebuild);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &MyLineDiagram::rebuild);
    rebuild();
}

void MyLineDiagram::setPercentScale()
{
    if (fixedMaximum)
        return;
    fixedMaximum = true;
    maximum = 100;
    rebuild();
}

void MyLineDiagram::setValueStep(double step)
{
    valueStep = step;
    // The null range equals no drawn range, whose top is above 0, so relabel() cannot return
    // early.
    labelledRange = {};
    rebuild();
}

double MyLineDiagram::highestValue() const
{
    double highest = 0;
    for (const Drawn& drawn : models) {
        const QAbstractItemModel* model = drawn.model;
        // Odd columns hold the y values. The search starts from 0, so negative values cannot pull
        // the top below the axis.
        for (int column = 1; column < model->columnCount(); column += 2) {
            for (int row = 0; row < model->rowCount(); ++row) {
                const QVariant value = model->index(row, column).data();
                if (value.isValid())
                    highest = std::max(highest, value.toDouble());
            }
        }
    }
    return highest;
}

QPair<QPointF, QPointF> MyLineDiagram::calculateDataBoundaries() const
{
    double top = fixedMaximum ? maximum : highestValue();
    // An empty or all-zero chart would have a range of no height. A third is then added as
    // headroom: 300 gives 300 + 100 = 400, and 0 gives 100 + 33.3 = 133.3; a fixed maximum stays
    // at 100.
    if (top == 0)
        top = 100;
    if (!fixedMaximum)
        top += top / 3;
    const double duration = DataSourceDirectory::params().memoryLimits.graphicDuration;
    return {QPointF(-duration, 0), QPointF(0, top)};
}

QList<QAbstractSeries*> MyLineDiagram::series() const
{
    QList<QAbstractSeries*> all;
    for (const Drawn& drawn : models)
        all += drawn.series;
    return all;
}

QLineSeries* MyLineDiagram::lineOf(QAbstractSeries* series)
{
    if (auto* area = qobject_cast<QAreaSeries*>(series))
        return area->upperSeries();
    // The cast relies on makeSeries() making only area and line series.
    return static_cast<QLineSeries*>(series);
}

QAbstractSeries* MyLineDiagram::makeSeries(bool area)
{
    auto* line = new QLineSeries;
    QAbstractSeries* made = line;
    if (area) {
        auto* areaSeries = new QAreaSeries(line);
        // An area series does not own its line; as its parent, it deletes the line along with
        // itself.
        line->setParent(areaSeries);
        made = areaSeries;
    }
    // A series must be on the chart before axes can be attached to it.
    chart->addSeries(made);
    made->attachAxis(m_timeAxis);
    made->attachAxis(m_valueAxis);
    return made;
}

void MyLineDiagram::rebuildSeries(Drawn& drawn)
{
    const QAbstractItemModel* model = drawn.model;
    const int rows = model->rowCount();
    // Styles are read from row 0, so a model without rows has no pairs. Five columns give 5 / 2 =
    // 2 pairs, (0, 1) and (2, 3); column 4 is ignored.
    const int pairs = rows == 0 ? 0 : model->columnCount() / 2;
    QList<bool> areas;
    for (int pair = 0; pair < pairs; ++pair) {
        const QVariant area = model->index(0, 2 * pair + 1).data(ChartRoles::AreaRole);
        areas.append(!area.isValid() || area.toBool());
    }
    // Series are reused while their number and kinds match, and only their points and styles are
    // replaced; one difference makes all of this model's series anew.
    bool sameShape = drawn.series.size() == pairs;
    for (int pair = 0; sameShape && pair < pairs; ++pair)
        sameShape = (qobject_cast<QAreaSeries*>(drawn.series.at(pair)) != nullptr) == areas.at(pair);
    if (!sameShape) {
        for (QAbstractSeries* old : std::as_const(drawn.series)) {
            // removeSeries() gives ownership back to the caller, hence the delete.
            chart->removeSeries(old);
            delete old;
        }
        drawn.series.clear();
        for (int pair = 0; pair < pairs; ++pair)
            drawn.series.append(makeSeries(areas.at(pair)));
    }
    for (int pair = 0; pair < pairs; ++pair) {
        QList<QPointF> points;
        for (int row = 0; row < rows; ++row) {
            const QVariant x = model->index(row, 2 * pair).data();
            const QVariant y = model->index(row, 2 * pair + 1).data();
            // A row lacking x or y adds no point, so the line joins its neighbours directly.
            if (x.isValid() && y.isValid())
                points.append(QPointF(x.toDouble(), y.toDouble()));
        }
        const QModelIndex style = model->index(0, 2 * pair + 1);
        const QVariant pen = style.data(ChartRoles::DatasetPenRole);
        const QPen linePen = pen.isValid() ? pen.value<QPen>() : QPen();
        QLineSeries* line = lineOf(drawn.series.at(pair));
        line->replace(points);
        if (auto* area = qobject_cast<QAreaSeries*>(drawn.series.at(pair))) {
            QColor colour = style.data(ChartRoles::DatasetBrushRole).value<QBrush>().color();
            colour.setAlpha(AreaTransparency);
            area->setBrush(colour);
            area->setPen(linePen);
        } else {
            line->setPen(linePen);
        }
    }
}

void MyLineDiagram::rebuild()
{
    for (Drawn& drawn : models)
        rebuildSeries(drawn);
    relabel();
}

void MyLineDiagram::relabel()
{
    const QPair<QPointF, QPointF> range = calculateDataBoundaries();
    const double step = ChartAxes::fittingStep(range.first.y(), range.second.y(), valueStep, valueIntervalsThatFit());
    const double timeStep = fittingTimeStep(range.first.x(), range.second.x());
    // New labels can alter the plot area and so call this again; storing the values before
    // touching the axes lets that call end here when nothing differs.
    if (range == labelledRange && step == labelledStep && timeStep == labelledTimeStep)
        return;
    labelledRange = range;
    labelledStep = step;
    labelledTimeStep = timeStep;
    ChartAxes::rebuild(m_timeAxis, range.first.x(), range.second.x(), TimeAxis::customizedLabel, timeStep);
    ChartAxes::rebuild(m_valueAxis, range.first.y(), range.second.y(), valueLabel, step);
}

// The chart gives each tick's label the plot's width shared among the
// ticks, less a padding on either side; a label with less room than its
// text is drawn cut, ending in "...".
double MyLineDiagram::fittingTimeStep(double min, double max) const
{
    const qreal width = chart->plotArea().width();
    const double roundStep = ChartAxes::fittingStep(min, max, 0, 0);
    if (width <= 0)
        return roundStep;
    constexpr qreal LabelPadding = 2 * 4 + 2;
    const QFontMetricsF metrics(m_timeAxis->labelsFont());
    // Each round allows one interval fewer than the last step gave: a span of 900 at step 300 has
    // 3, so the next asks for 2. fittingStep() must honour that limit for the loop to end.
    for (double step = roundStep;; step = ChartAxes::fittingStep(min, max, 0, int((max - min) / step) - 1)) {
        // Four labels on a plot 500 wide get 500 / 5 = 100 each, so the widest text may take 90.
        const QStringList labels = ChartAxes::labels(min, max, TimeAxis::customizedLabel, step);
        qreal widest = 0;
        for (const QString& label : labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        // The first and last labels stand half outside the plot: one more share.
        if (labels.size() <= 2 || width / (labels.size() + 1) >= widest + LabelPadding)
            return step;
    }
}

// The chart gives each tick's label the plot's height shared among the
// ticks, less a padding above and below; a label with less room than its
// font's height is drawn as "...".
int MyLineDiagram::valueIntervalsThatFit() const
{
    const qreal height = chart->plotArea().height();
    if (height <= 0)
        return 0;
    constexpr qreal LabelPadding = 2 * 4 + 2;
    // A height of 200 with a font height of 15 gives 200 / 25 = 8 labels, hence 7 intervals;
    // however short the plot, one interval is left.
    const qreal perLabel = QFontMetricsF(m_valueAxis->labelsFont()).height() + LabelPadding;
    // n intervals have n + 1 ticks.
    return std::max(1, int(height / perLabel) - 1);
}
