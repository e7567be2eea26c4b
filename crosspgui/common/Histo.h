#pragma once

#include "crosspgui/common/Graph.h"

#include <QColor>

// Horizontal bars, one row per value index; the series of a row overlap,
// the first drawn at the back. Hovering a bar tells the size of its segment.
class Histo : public Graph {
    Q_OBJECT
public:
    explicit Histo(QWidget *parent = nullptr);

    GraphSeries *addSeries(const QString &name, const QColor &color);
    GraphSeries *addSeries(const QString &name, const QColor &color, const QColor &secondColor);
    // Takes the series over (from another chart, too); none makes an empty one.
    GraphSeries *addSeries(GraphSeries *series = nullptr);

    int spacingPercent() const { return m_spacingPercent; }
    void setSpacingPercent(int percent);

    // The bar of a series in a row, empty when it is not drawn.
    QRect barRect(int series, int row) const;
    // The series and row of the bar under a point, drawn last first; false
    // when the point is on no bar.
    bool barAt(const QPoint &point, int *series, int *row) const;
    // The largest value of any series in the row, 0 when none is larger.
    double maxValueAt(int row) const;
    // The hover hint of a bar.
    QString barHint(int series, int row) const;
    int scaleLabelHeight() const;

protected:
    void drawPlot(QPainter &painter) override;
    void drawAxisTitle(QPainter &painter) override;
    int bottomMargin() const override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void drawGrid(QPainter &painter);
    void drawBars(QPainter &painter);
    int scaleX(int step) const;

    int m_spacingPercent = 25;
};
