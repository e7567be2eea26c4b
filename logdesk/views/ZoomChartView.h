#pragma once

// A chart view zoomed with the right mouse button: dragging down and to the
// right draws a black frame and zooms, animated, into it in both directions;
// dragging up or to the left shows the whole chart again.

#include <QChartView>
#include <QPointF>

class QGraphicsRectItem;

class TZoomChartView : public QChartView {
    Q_OBJECT
public:
    // PenWidth: the width of the frame drawn while dragging.
    TZoomChartView(QChart* chart, QWidget* parent, int penWidth);

    // The whole chart at once, without animation (before the chart is drawn anew).
    void ResetZoom();

    const QGraphicsRectItem& Frame() const { return *frame_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QGraphicsRectItem* frame_;
    QPointF origin_;
    bool dragging_ = false;
};
