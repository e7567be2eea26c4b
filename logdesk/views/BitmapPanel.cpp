/*
 * Paints a panel in layers from back to front within a single paintEvent, and ends with the
 * bevels, the border and the caption. The setters only store a value and ask for a repaint, so
 * several changes in a row can share one painting. A handler for owner drawing replaces all the
 * layers at once. The frame rectangle is handed from the outer bevel to the border and on to the
 * inner bevel, each shrinking it for the next.
 */
#include "logdesk/views/BitmapPanel.h"

#include "compo/Frame3D.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

TBitmapPanel::TBitmapPanel(QWidget* parent)
    : QWidget(parent)
    , color_(palette().color(QPalette::Window))
{
}

void TBitmapPanel::SetBitmap(const QPixmap& value)
{
    bitmap_ = value.copy();
    update();
}

void TBitmapPanel::SetLogo(const QPixmap& value)
{
    logo_ = value.copy();
    update();
}

void TBitmapPanel::SetLogoHorizAlign(TLogoHorizAlign value)
{
    logoHorizAlign_ = value;
    update();
}

void TBitmapPanel::SetLogoVertAlign(TLogoVertAlign value)
{
    logoVertAlign_ = value;
    update();
}

void TBitmapPanel::SetTitle(const QString& value)
{
    title_ = value;
    update();
}

void TBitmapPanel::SetTitlePaperColor(const QColor& value)
{
    titlePaperColor_ = value;
    update();
}

void TBitmapPanel::SetTitleInkColor(const QColor& value)
{
    titleInkColor_ = value;
    update();
}

void TBitmapPanel::SetTransparent(bool value)
{
    transparent_ = value;
    // An opaque panel tells Qt that it fills its whole area, so Qt need not erase it first; a
    // transparent one must leave that to Qt.
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    update();
}

void TBitmapPanel::SetOwnerDraw(bool value)
{
    ownerDraw_ = value;
    update();
}

void TBitmapPanel::SetOnDrawPanel(TDrawPanelEvent handler)
{
    onDrawPanel_ = std::move(handler);
    update();
}

void TBitmapPanel::SetColor(const QColor& value)
{
    color_ = value;
    update();
}

void TBitmapPanel::SetCaption(const QString& value)
{
    caption_ = value;
    update();
}

void TBitmapPanel::SetAlignment(Qt::Alignment horizontal)
{
    // Vertical flags are masked out, since DrawCaption adds its own vertical centring to this
    // value.
    alignment_ = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void TBitmapPanel::SetBevelOuter(TBevelCut value)
{
    bevelOuter_ = value;
    update();
}

void TBitmapPanel::SetBevelInner(TBevelCut value)
{
    bevelInner_ = value;
    update();
}

void TBitmapPanel::SetBevelWidth(int value)
{
    bevelWidth_ = std::max(0, value);
    update();
}

void TBitmapPanel::SetBorderWidth(int value)
{
    borderWidth_ = std::max(0, value);
    update();
}

void TBitmapPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onMouseLeave_)
        onMouseLeave_(*this);
}

// Draws bevelWidth_ nested frames and leaves rect as the area inside them. bvSpace takes up the
// same room without drawing, while bvNone leaves rect as it was.
void TBitmapPanel::DrawBevel(QPainter& painter, QRect& rect, TBevelCut cut) const
{
    if (cut == bvNone)
        return;
    QColor topLeft = palette().color(QPalette::Light), bottomRight = palette().color(QPalette::Dark);
    if (cut == bvLowered)
        std::swap(topLeft, bottomRight);
    for (int i = 0; i < bevelWidth_; ++i) {
        if (cut != bvSpace)
            DrawFrame3D(painter, rect, topLeft, bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}

void TBitmapPanel::DrawCaption(QPainter& painter) const
{
    const QStringList lines = caption_.split('|');
    const int lineHeight = painter.fontMetrics().boundingRect("Hq").height();
    const int blockHeight = lineHeight * static_cast<int>(lines.size());
    // The block of lines is centred: two lines of 15 in a height of 100 start at 35. A block
    // taller than the panel starts at 1, so its first line stays visible. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    int top = std::clamp((height() - blockHeight) / 2, 1, std::max(1, height() - 1));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const QString& line : lines) {
        painter.drawText(QRect(0, top, width(), lineHeight), static_cast<int>(alignment_) | Qt::AlignVCenter | Qt::TextExpandTabs,
                         line);
        top += lineHeight;
    }
}

void TBitmapPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Both the flag and a handler are needed; with the flag alone the panel paints itself as
    // usual.
    if (ownerDraw_ && onDrawPanel_) {
        onDrawPanel_(*this, painter);
        return;
    }
    if (!transparent_)
        painter.fillRect(rect(), color_);
    if (!title_.isEmpty()) {
        // The strip grows by the outer bevel and border widths, so the text clears them. With a
        // bevel of 1, no border and text 15 high, the strip is 16 high.
        const int edge = bevelWidth_ + borderWidth_;
        const int stripHeight = painter.fontMetrics().boundingRect("Hq").height() + edge;
        painter.fillRect(QRect(0, 0, width(), stripHeight), titlePaperColor_);
        painter.setPen(titleInkColor_);
        painter.drawText(QRect(0, edge - 1, width(), stripHeight), Qt::AlignHCenter | Qt::AlignTop, title_);
    }
    if (!bitmap_.isNull())
        painter.drawTiledPixmap(rect(), bitmap_);
    if (!logo_.isNull()) {
        // A logo of 50 centred in a width of 200 starts at 75; one of 150 in a width of 100 starts
        // at -25 and is cut equally on both sides.
        const int x = logoHorizAlign_ == haLeft ? 0
                      : logoHorizAlign_ == haCenter ? (width() - logo_.width()) / 2
                                                    : width() - logo_.width();
        const int y = logoVertAlign_ == vaTop ? 0
                      : logoVertAlign_ == vaCenter ? (height() - logo_.height()) / 2
                                                   : height() - logo_.height();
        painter.drawPixmap(x, y, logo_);
    }
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // the frame is made smaller to stay inside the panel.
    QRect frame = rect().adjusted(0, 0, -1, -1);
    DrawBevel(painter, frame, bevelOuter_);
    painter.setPen(color_);
    for (int i = 0; i < borderWidth_; ++i) {
        painter.drawRect(frame);
        frame.adjust(1, 1, -1, -1);
    }
    DrawBevel(painter, frame, bevelInner_);
    if (!caption_.isEmpty())
        DrawCaption(painter);
}
