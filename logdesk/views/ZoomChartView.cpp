#include "logdesk/views/ZoomChartView.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPen>

namespace {

// Smaller drags are taken for a click.
constexpr qreal MinimumDrag = 4;

} // namespace

TZoomChartView::TZoomChartView(QChart* chart, QWidget* parent, int penWidth)
    : QChartView(chart, parent), frame_(new QGraphicsRectItem(chart))
{
    frame_->setPen(QPen(Qt::black, penWidth));
    frame_->setBrush(Qt::NoBrush);
    frame_->setZValue(1000);
    frame_->hide();
}

void TZoomChartView::ResetZoom()
{
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->zoomReset();
}

void TZoomChartView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QChartView::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    origin_ = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    frame_->setRect(QRectF(origin_, origin_));
    frame_->show();
    event->accept();
}

void TZoomChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    frame_->setRect(QRectF(origin_, at).normalized());
    event->accept();
}

void TZoomChartView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::RightButton) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    frame_->hide();
    event->accept();
    const QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    const QPointF moved = at - origin_;
    if (moved.x() < -MinimumDrag || moved.y() < -MinimumDrag) {
        chart()->setAnimationOptions(QChart::SeriesAnimations | QChart::GridAxisAnimations);
        chart()->zoomReset();
        return;
    }
    const QRectF area = QRectF(origin_, at).intersected(chart()->plotArea());
    if (moved.x() < MinimumDrag || moved.y() < MinimumDrag || area.isEmpty())
        return;
    chart()->setAnimationOptions(QChart::SeriesAnimations | QChart::GridAxisAnimations);
    chart()->zoomIn(area);
}
