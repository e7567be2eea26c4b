/*
 * Paints a label entirely by itself, without QLabel's own painting: the background if asked for,
 * the label's text, the second caption and last the line at an edge. DrawCaption serves both
 * captions and adds the relief. The setters store a value and ask for a repaint where one is
 * needed at once. A flat style takes precedence over the bevel, which paintEvent settles.
 */
#include "compo/ReliefLabel.h"

#include "compo/Frame3D.h"

#include <QPainter>

// Colours and fonts are copied here, so a later setFont or setPalette does not change them; the
// captions follow their own font setters.
TReliefLabel::TReliefLabel(QWidget* parent)
    : QLabel(parent)
    , light_(palette().color(QPalette::Light))
    , shadow_(palette().color(QPalette::Dark))
    , caption1Font_(font())
    , caption2Font_(font())
{
}

void TReliefLabel::SetBevel(TBevelCut value)
{
    bevel_ = value;
    update();
}

void TReliefLabel::SetFlatStyle(TFlatStyle value)
{
    flatStyle_ = value;
    // sizeHint depends on the flat style, so the layout must ask for it again.
    updateGeometry();
    update();
}

void TReliefLabel::SetFlatLightColor(const QColor& value)
{
    light_ = value;
    update();
}

void TReliefLabel::SetCaption2(const QString& value)
{
    caption2_ = value;
    update();
}

void TReliefLabel::SetCaption1Font(const QFont& font)
{
    caption1Font_ = font;
    update();
}

void TReliefLabel::SetCaption2Font(const QFont& font)
{
    caption2Font_ = font;
    update();
}

QRect TReliefLabel::TextRect() const
{
    QRect area = rect();
    switch (flatStyle_) {
    case TFlatStyle::fsTop:
        // The line takes 2 pixels and one more stays free: at the top it covers rows 0 and 1, and
        // the text starts at row 3.
        return area.adjusted(0, 3, 0, 0);
    case TFlatStyle::fsBottom:
        return area.adjusted(0, 0, 0, -3);
    case TFlatStyle::fsRight:
        return area.adjusted(0, 0, -3, 0);
    case TFlatStyle::fsLeft:
        return area.adjusted(3, 0, 0, 0);
    case TFlatStyle::fsNone:
        break;
    }
    return area;
}

Qt::Alignment TReliefLabel::Caption2Alignment() const
{
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    // Centred and justified text has no opposite side and keeps its alignment, so both captions
    // then share the same place.
    Qt::Alignment swapped = horizontal;
    if (horizontal & Qt::AlignLeft)
        swapped = Qt::AlignRight;
    else if (horizontal & Qt::AlignRight)
        swapped = Qt::AlignLeft;
    return swapped | (alignment() & Qt::AlignVertical_Mask);
}

QSize TReliefLabel::sizeHint() const
{
    QSize hint = QLabel::sizeHint();
    if (flatStyle_ != TFlatStyle::fsNone)
        hint.rheight() += 2;
    return hint;
}

void TReliefLabel::DrawCaption(QPainter& painter, const QString& text, const QFont& font, Qt::Alignment alignment)
{
    const QString shown = text.isEmpty() || (text == "&" && textFormat() != Qt::PlainText) ? QStringLiteral(" ") : text;
    const int flags = static_cast<int>(alignment) | Qt::TextWordWrap | Qt::TextExpandTabs;
    const QRect area = TextRect();
    painter.setFont(font);
    // Raised puts a dark copy one pixel down and right and a light one up and left; lowered swaps
    // the colours. The caption itself must be drawn last, over both copies. bvNone and bvSpace
    // skip the copies.
    if (bevel_ == bvRaised || bevel_ == bvLowered) {
        const QColor first = bevel_ == bvRaised ? shadow_ : light_;
        const QColor second = bevel_ == bvRaised ? light_ : shadow_;
        painter.setPen(first);
        painter.drawText(area.translated(1, 1), flags, shown);
        painter.setPen(second);
        painter.drawText(area.translated(-1, -1), flags, shown);
    }
    painter.setPen(isEnabled() ? palette().color(QPalette::WindowText)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(area, flags, shown);
}

void TReliefLabel::paintEvent(QPaintEvent*)
{
    // This changes the stored bevel for good: once painted with a flat style, Bevel() gives
    // bvNone, and going back to fsNone brings no relief until SetBevel is called again.
    if (flatStyle_ != TFlatStyle::fsNone)
        bevel_ = bvNone;
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(rect(), palette().color(backgroundRole()));
    DrawCaption(painter, text(), caption1Font_, alignment());
    // Both captions are laid out in the full TextRect, so long ones can overlap, the second on
    // top.
    if (!caption2_.isEmpty())
        DrawCaption(painter, caption2_, caption2Font_, Caption2Alignment());
    QRect line;
    switch (flatStyle_) {
    case TFlatStyle::fsTop:
        line = QRect(0, 0, width(), 2);
        break;
    case TFlatStyle::fsBottom:
        // For a height of 20 the line takes rows 18 and 19, while TextRect ends at row 16.
        line = QRect(0, height() - 2, width(), 2);
        break;
    case TFlatStyle::fsRight:
        line = QRect(width() - 2, 0, 2, height());
        break;
    case TFlatStyle::fsLeft:
        line = QRect(0, 0, 2, height());
        break;
    case TFlatStyle::fsNone:
        return;
    }
    DrawFrame3D(painter, line, shadow_, light_);
}
