/*
 * Keeps a button's state from mouse events and paints one of three pictures for it. Press, move,
 * release, enter and leave events update state_, inside_ and released_ and then ask for a repaint,
 * in which ShownBitmap picks the picture and Drawn makes its corner colour see-through. The window
 * mask is separate from this: SetTransparent builds it from the up picture.
 */
#include "compo/ZELButton.h"

#include "compo/IRes.h"

#include <QMouseEvent>
#include <QPainter>

TZELButton::TZELButton(QWidget* parent)
    : QWidget(parent)
{
    resize(32, 32);
    setMouseTracking(true);
}

QRgb TZELButton::CornerColor(const QImage& bitmap) const
{
    const int right = bitmap.width() - 1, bottom = bitmap.height() - 1;
    switch (point_) {
    case tcUpperLeft:
        return bitmap.pixel(0, 0);
    case tcUpperRight:
        return bitmap.pixel(right, 0);
    case tcLowerRight:
        return bitmap.pixel(right, bottom);
    case tcLowerLeft:
        break;
    }
    return bitmap.pixel(0, bottom);
}

QImage TZELButton::Drawn(const QImage& bitmap) const
{
    // A null picture has no corner pixel to read, so it is passed on unchanged.
    return transparent_ && !bitmap.isNull() ? WithColorSeeThrough(bitmap, CornerColor(bitmap)) : bitmap;
}

void TZELButton::SetBitmapUp(const QImage& bitmap)
{
    up_ = bitmap;
    ApplyAutoSize();
    update();
}

void TZELButton::SetBitmapOver(const QImage& bitmap)
{
    over_ = bitmap;
    update();
}

void TZELButton::SetBitmapDown(const QImage& bitmap)
{
    down_ = bitmap;
    update();
}

void TZELButton::SetTransparent(bool value)
{
    transparent_ = value;
    if (value && !up_.isNull())
        setMask(BitmapToRegion(&up_, RgbToColor(CornerColor(up_))));
    else
        clearMask();
    update();
}

void TZELButton::SetTransparentPoint(TTransColorPos value)
{
    point_ = value;
    // Going through SetTransparent again rebuilds the mask with the colour of the new corner.
    if (transparent_)
        SetTransparent(true);
}

void TZELButton::SetAutoSize(bool value)
{
    autoSize_ = value;
    ApplyAutoSize();
}

void TZELButton::ApplyAutoSize()
{
    if (autoSize_ && !up_.isNull())
        resize(up_.size());
}

const QImage* TZELButton::ShownBitmap() const
{
    // A missing picture falls back to the next one: Down tries down, over, then up; Hover tries
    // over, then up.
    if (state_ == Down && !down_.isNull())
        return &down_;
    if (state_ != Up && !over_.isNull())
        return &over_;
    return up_.isNull() ? nullptr : &up_;
}

void TZELButton::paintEvent(QPaintEvent*)
{
    if (const QImage* shown = ShownBitmap()) {
        QPainter painter(this);
        painter.drawImage(0, 0, Drawn(*shown));
    }
}

void TZELButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    released_ = false;
    state_ = Down;
    update();
}

void TZELButton::mouseMoveEvent(QMouseEvent* event)
{
    // While the button is held the pointer stays captured: crossing the edge
    // is told by the moves.
    const bool inside = rect().contains(event->position().toPoint());
    // Comparing with inside_ lets only a crossing of the edge through, not every move.
    if (inside && !inside_)
        PointerEnters();
    else if (!inside && inside_)
        PointerLeaves();
    QWidget::mouseMoveEvent(event);
}

void TZELButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    released_ = true;
    // Leaving the button set the state to Up, so a press released outside it ends without a click.
    if (state_ != Up) {
        state_ = Hover;
        update();
        if (OnClick)
            OnClick(this);
    }
}

void TZELButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    PointerEnters();
}

void TZELButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    PointerLeaves();
}

void TZELButton::PointerEnters()
{
    inside_ = true;
    // With the button still held since a press here, coming back shows Down again, and a release
    // then counts as a click.
    state_ = released_ ? Hover : Down;
    update();
}

void TZELButton::PointerLeaves()
{
    inside_ = false;
    state_ = Up;
    update();
}
