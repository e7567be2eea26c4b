/*
 * Draws overlapping horizontal bars with a numbered value scale below them, and answers which bar
 * lies under the mouse. barRect() is the one source of bar geometry: drawing, label placement and
 * hit testing all call it, so they agree after any change to it. The series order matters
 * throughout: later series are painted over earlier ones, hits are searched from the last back,
 * and a hint subtracts the next series to get the visible part. The scale comes from the base
 * chart's largest value.
 */
#include "crosspgui/common/Histo.h"
#include "crosspgui/common/GraphSeries.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

Histo::Histo(QWidget *parent)
    : Graph(parent)
{
}

GraphSeries *Histo::addSeries(const QString &name, const QColor &color)
{
    return addSeries(name, color, color);
}

GraphSeries *Histo::addSeries(const QString &name, const QColor &color, const QColor &secondColor)
{
    auto *series = new GraphSeries;
    series->setName(name);
    series->setColor(color);
    series->setSecondColor(secondColor);
    return addSeries(series);
}

GraphSeries *Histo::addSeries(GraphSeries *series)
{
    if (!series)
        series = new GraphSeries;
    // Adding a series twice would have it drawn twice and later deleted twice.
    if (series->owner() == this && m_series.contains(series))
        return series;
    // The series leaves the old chart's list, so that only one chart deletes it. A new series has
    // no owner and the cast gives null.
    if (Histo *previous = qobject_cast<Histo *>(series->owner()))
        previous->m_series.removeOne(series);
    series->setOwner(this);
    m_series.append(series);
    update();
    return series;
}

void Histo::setSpacingPercent(int percent)
{
    if (percent == m_spacingPercent)
        return;
    m_spacingPercent = percent;
    update();
}

int Histo::scaleLabelHeight() const
{
    return textHeight(QStringLiteral("0")) + 5;
}

int Histo::bottomMargin() const
{
    // Reserves the strip of scale numbers between the plot and the axis title.
    return Graph::bottomMargin() + scaleLabelHeight();
}

int Histo::scaleX(int step) const
{
    const QRect plot = plotRect();
    // Multiplies before dividing to keep the precision: step 3 of 5 on a width of 303 is 909 / 5 =
    // 181 pixels from the left.
    return plot.left() + step * plot.width() / scaleMax();
}

QRect Histo::barRect(int series, int row) const
{
    const int rows = pointCount();
    // Past this check the series has a value in the row, so rows is at least 1 and the divisions
    // below are valid.
    if (series < 0 || series >= m_series.size() || row < 0 || row >= m_series.at(series)->count())
        return QRect();
    const QRect plot = plotRect();
    const int spacing = m_spacingPercent * plot.height() / 100;
    const int bars = plot.height() - spacing;
    // The spacing is shared out as equal gaps before, between and after the rows. For a height of
    // 200, 25 percent and 3 rows, spacing is 50 and bars 150; m is 12, 25 and 37, so the rows
    // cover 12 to 61, 75 to 124 and 137 to 186.
    const int m = (row + 1) * spacing / (rows + 1);
    const int top = plot.top() + row * bars / rows + m;
    const int bottom = plot.top() + (row + 1) * bars / rows + m - 1;
    // Only this end depends on the series; its bars in a row share top and bottom. Value 2 on a
    // scale of 4 and a width of 300 ends at left + 148, while value 0 ends left of the plot and
    // gives no bar.
    const int end = plot.left() + int(m_series.at(series)->value(row) * plot.width() / scaleMax()) - 2;
    if (end <= plot.left())
        return QRect();
    return QRect(QPoint(plot.left(), top), QPoint(end, bottom));
}

void Histo::drawPlot(QPainter &painter)
{
    drawGrid(painter);
    drawBars(painter);
}

void Histo::drawGrid(QPainter &painter)
{
    const QRect plot = plotRect();
    painter.drawLine(plot.left() - 1, plot.top(), plot.left() - 1, plot.bottom() + 1);
    painter.drawLine(plot.left() - 1, plot.bottom() + 1, plot.right() + 1, plot.bottom() + 1);
    const QPen axisPen = painter.pen();
    QPen gridPen = axisPen;
    gridPen.setColor(Qt::gray);
    gridPen.setStyle(Qt::DashLine);
    painter.setPen(gridPen);
    // Steps 0 and scaleMax() are left out because they fall on the plot's edges.
    for (int i = 1; i < scaleMax(); ++i)
        painter.drawLine(scaleX(i), plot.top() + 1, scaleX(i), plot.bottom() - 1);
    // Puts back the solid pen that the dashed grid replaced.
    painter.setPen(axisPen);
}

void Histo::drawBars(QPainter &painter)
{
    const QRect plot = plotRect();
    const int rows = pointCount();
    for (int s = 0; s < m_series.size(); ++s) {
        const GraphSeries *series = m_series.at(s);
        const GraphSeries *previous = s > 0 ? m_series.at(s - 1) : nullptr;
        for (int row = 0; row < rows; ++row) {
            const QRect bar = barRect(s, row);
            if (bar.isNull())
                continue;
            const double value = series->value(row);
            // Series may differ in length, so the previous one may have no value in this row.
            const double previousValue = previous && row < previous->count() ? previous->value(row) : 0;
            // The gradient spans about the length of the previous series'
            // bar; without a previous bar to measure it, the fill is solid.
            const int percent = previousValue > 0 ? int(value * 100 / previousValue) : 0;
            painter.setPen(Qt::black);
            // A percent of 0 must take the solid fill, as the gradient's length is divided by it.
            // With 30 after 60 the percent is 50, so the gradient runs twice the bar's length and
            // the bar shows its first half.
            if (!previous || value < previousValue / 100 || percent <= 0) {
                painter.setBrush(series->color());
            } else {
                QLinearGradient fill(bar.topLeft(),
                                     QPointF(plot.left() + (bar.right() - plot.left() + 1) * 100 / percent, bar.bottom()));
                fill.setColorAt(0, series->color());
                fill.setColorAt(1, series->secondColor());
                painter.setBrush(fill);
            }
            painter.drawRect(bar);
        }
    }
    // The labels go beside the row's longest bar, after every bar is drawn:
    // a later series' longer bar would cover them.
    for (const GraphSeries *series : m_series) {
        for (int row = 0; row < rows && row < series->count(); ++row) {
            const QString label = series->label(row);
            if (label.isEmpty())
                continue;
            QRect bar;
            for (int s = 0; s < m_series.size(); ++s) {
                const QRect drawn = barRect(s, row);
                // Compares right ends only, as all bars of a row start at the plot's left edge.
                if (!drawn.isNull() && (bar.isNull() || drawn.right() > bar.right()))
                    bar = drawn;
            }
            if (bar.isNull())
                continue;
            const int middle = (bar.top() + bar.bottom()) / 2;
            const QFontMetrics metrics = painter.fontMetrics();
            const QSize size = metrics.size(Qt::TextSingleLine, label);
            QPen dotted(Qt::black);
            dotted.setStyle(Qt::DotLine);
            painter.setPen(dotted);
            // A dotted line of 14 pixels leads from the bar to its label box.
            painter.drawLine(bar.right() + 2, middle, bar.right() + 16, middle);
            painter.setPen(Qt::black);
            const QRect box(QPoint(bar.right() + 16, middle - size.height() / 2),
                            QPoint(bar.right() + 16 + size.width() + 3, middle - size.height() / 2 + size.height() - 1));
            QLinearGradient boxFill(box.left(), 0, box.right(), 0);
            boxFill.setColorAt(0, QColor(200, 200, 200));
            boxFill.setColorAt(1, Qt::white);
            painter.setBrush(boxFill);
            painter.drawRect(box);
            painter.drawText(bar.right() + 18, middle + size.height() / 2 - 2, label);
        }
    }
}

void Histo::drawAxisTitle(QPainter &painter)
{
    // The chart title may have left the painter's font bold.
    QFont normal = painter.font();
    normal.setWeight(QFont::Normal);
    painter.setFont(normal);
    const QRect plot = plotRect();
    const int labelHeight = textHeight(QStringLiteral("0"));
    QPen tickPen(Qt::gray);
    // Stops before scaleMax(), so the end of the scale carries no number.
    for (int i = 0; i < scaleMax(); ++i) {
        const int x = scaleX(i);
        painter.setPen(tickPen);
        painter.drawLine(x, plot.bottom() + 2, x, plot.bottom() + 6);
        const QString number = QString::number(i);
        painter.setPen(Qt::black);
        painter.drawText(x - textWidth(number) / 2, labelHeight + plot.bottom() + 3, number);
    }
    if (axisTitle().isEmpty())
        return;
    painter.setPen(Qt::black);
    // Centres the title in what remains below the scale numbers.
    drawCenteredText(painter, axisTitle(),
                     textHeight(axisTitle()) / 2 + (height() - plot.bottom() - scaleLabelHeight()) / 2 + plot.bottom()
                         + scaleLabelHeight() - 2);
}

bool Histo::barAt(const QPoint &point, int *series, int *row) const
{
    const int rows = pointCount();
    // Searches from the last series back, so where bars overlap the one painted on top is found.
    for (int s = int(m_series.size()) - 1; s >= 0; --s) {
        for (int r = 0; r < rows; ++r) {
            const QRect bar = barRect(s, r);
            if (!bar.isNull() && bar.contains(point)) {
                *series = s;
                *row = r;
                return true;
            }
        }
    }
    return false;
}

double Histo::maxValueAt(int row) const
{
    double result = 0;
    for (const GraphSeries *s : m_series) {
        if (row < s->count())
            result = std::max(result, s->value(row));
    }
    return result;
}

QString Histo::barHint(int series, int row) const
{
    // Both indexes must be valid, as those returned by a successful barAt() are.
    const GraphSeries *s = m_series.at(series);
    double segment = s->value(row);
    // The next series covers the start of this bar, so its value is taken off to leave the visible
    // part. With 80 and 30 in a row the first segment is 50 and its share 50 * 100 / 80 = 62.50.
    if (series + 1 < m_series.size() && row < m_series.at(series + 1)->count())
        segment -= m_series.at(series + 1)->value(row);
    const double total = maxValueAt(row);
    const QString share = total > 0 ? QString::number(segment * 100 / total, 'f', 2) : QString();
    // One arg() call fills all places in a single pass, so a place marker inside a series name is
    // not replaced.
    return tr("%1: %2%\nTotal: %3%", "This is displayed in log space bar hint. 'Total' must keep is first meaning")
        .arg(s->name(), share, QString::number(segment, 'f', 2));
}

void Histo::mouseMoveEvent(QMouseEvent *event)
{
    int series = -1;
    int row = -1;
    // Off every bar the empty text removes the previous hint.
    setToolTip(barAt(event->position().toPoint(), &series, &row) ? barHint(series, row) : QString());
    Graph::mouseMoveEvent(event);
}
