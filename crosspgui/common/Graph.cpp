/*
 * Lays out and paints a chart whose plot itself is left to derived classes. Geometry runs one way:
 * the margins come from the titles and the legend size, plotRect() is what they leave of the
 * widget, and every drawing step places itself by that rectangle. Nothing is cached, so a setter
 * only stores its value and asks for a repaint. The chart deletes the series in its list, both
 * when cleared and when destroyed.
 */
#include "crosspgui/common/Graph.h"
#include "crosspgui/common/GraphSeries.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

Graph::Graph(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, move events come only while a button is held, and hover hints in derived
    // charts would not show.
    setMouseTracking(true);
}

Graph::~Graph()
{
    qDeleteAll(m_series);
}

void Graph::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    update();
}

void Graph::setAxisTitle(const QString &axisTitle)
{
    if (axisTitle == m_axisTitle)
        return;
    m_axisTitle = axisTitle;
    update();
}

void Graph::clear()
{
    qDeleteAll(m_series);
    m_series.clear();
    update();
}

int Graph::textWidth(const QString &text) const
{
    return fontMetrics().size(Qt::TextSingleLine, text).width();
}

int Graph::textHeight(const QString &text) const
{
    return fontMetrics().size(Qt::TextSingleLine, text).height();
}

int Graph::leftMargin() const
{
    return 5;
}

int Graph::topMargin() const
{
    return m_title.isEmpty() ? 0 : textHeight(m_title) + 4;
}

int Graph::rightMargin() const
{
    // The legend starts 10 pixels right of the plot and its shadow ends 2 beyond the box, so 21
    // leaves 10 pixels free at the widget's edge.
    return legendRect().width() + 21;
}

int Graph::bottomMargin() const
{
    return m_axisTitle.isEmpty() ? 0 : textHeight(m_axisTitle) + 4;
}

QRect Graph::plotRect() const
{
    // With a width of 400 and a right margin of 92, the right corner is 307.
    return QRect(QPoint(leftMargin(), topMargin()),
                 QPoint(width() - 1 - rightMargin(), height() - 1 - bottomMargin()));
}

QSize Graph::legendRect() const
{
    int widest = 0;
    int heights = 0;
    for (const GraphSeries *s : m_series) {
        widest = std::max(widest, textWidth(s->name()));
        heights += textHeight(s->name());
    }
    // The 21 covers the 18 pixels before the name, where the colour square sits, and 3 after it.
    return QSize(widest + 21, heights + 5);
}

int Graph::pointCount() const
{
    int count = 0;
    for (const GraphSeries *s : m_series)
        count = std::max(count, s->count());
    return count;
}

int Graph::scaleMax() const
{
    double largest = 0;
    for (const GraphSeries *s : m_series)
        largest = std::max(largest, s->maxValue());
    // The largest value starts at 0, so an empty chart gets a scale of 2 and can still be divided
    // by.
    return int(std::lround(largest + 2));
}

void Graph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The steps share one painter: font, pen and brush stay as the previous step left them, which
    // is why later steps reset the bold title font.
    drawBackground(painter);
    drawExtra(painter);
    drawTitle(painter);
    drawLegend(painter);
    drawAxisTitle(painter);
}

void Graph::drawBackground(QPainter &painter)
{
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The outline is drawn one pixel beyond the given size, so the rectangle is shrunk to keep it
    // inside the plot.
    painter.drawRect(plotRect().adjusted(0, 0, -1, -1));
    drawPlot(painter);
}

void Graph::drawExtra(QPainter &)
{
}

void Graph::drawTitle(QPainter &painter)
{
    if (m_title.isEmpty())
        return;
    QFont bold = painter.font();
    bold.setWeight(QFont::Bold);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    drawCenteredText(painter, m_title, textHeight(m_title) / 2 + topMargin() / 2 - 2);
}

void Graph::drawCenteredText(QPainter &painter, const QString &text, int baseline)
{
    const QRect plot = plotRect();
    painter.drawText(plot.left() + plot.width() / 2 - textWidth(text) / 2, baseline, text);
}

void Graph::drawLegend(QPainter &painter)
{
    const QRect plot = plotRect();
    const QRect box(QPoint(plot.right() + 10, plot.top()), legendRect());
    QLinearGradient fill(box.left(), 0, box.right() + 1, 0);
    fill.setColorAt(0, QColor(200, 200, 200));
    fill.setColorAt(1, Qt::white);
    painter.setBrush(fill);
    painter.drawRect(box);
    painter.drawLine(box.left() + 2, box.bottom() + 2, box.right() + 1, box.bottom() + 2);
    painter.drawLine(box.right() + 2, box.top() + 2, box.right() + 2, box.bottom() + 2);

    QFont normal = painter.font();
    normal.setWeight(QFont::Normal);
    painter.setFont(normal);
    int offset = 2;
    for (const GraphSeries *s : m_series) {
        const int h = textHeight(s->name());
        painter.setBrush(s->color());
        painter.drawRect(box.left() + 4, box.top() + h / 2 + offset - 3, 9, 9);
        painter.drawText(box.left() + 18, box.top() + h + offset, s->name());
        // Must advance by the same heights that legendRect() sums, or the names leave the box.
        offset += h;
    }
}

void Graph::drawAxisTitle(QPainter &painter)
{
    if (m_axisTitle.isEmpty())
        return;
    QFont normal = painter.font();
    normal.setWeight(QFont::Normal);
    painter.setFont(normal);
    painter.setPen(Qt::black);
    const int bottom = plotRect().bottom();
    drawCenteredText(painter, m_axisTitle, textHeight(m_axisTitle) / 2 + bottom + (height() - bottom) / 2 - 2);
}
