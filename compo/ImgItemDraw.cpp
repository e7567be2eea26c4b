#include "compo/ImgItemDraw.h"

#include "compo/CenterBox.h"
#include "compo/ImageList.h"

#include <QPainter>
#include <QPalette>
#include <QStyleOptionViewItem>

namespace {

constexpr int kTextGap = 4;

// The picture, faded into background for a disabled item.
void DrawPicture(QPainter& painter, const TImageList& images, int index, QPoint at, bool faded,
                 const QColor& background)
{
    painter.drawPixmap(at, images.Picture(index));
    if (faded) {
        painter.setOpacity(0.5);
        painter.fillRect(QRect(at, QSize(images.Width(), images.Height())), background);
        painter.setOpacity(1.0);
    }
}

} // namespace

void SetItemDrawColors(const QPalette& palette, TOwnerDrawState state, const QColor& own, QColor& background,
                       QColor& text)
{
    if (state & OwnerDraw::Disabled) {
        background = palette.color(QPalette::Button);
        text = palette.color(QPalette::Disabled, QPalette::Text);
    } else if (state & (OwnerDraw::Selected | OwnerDraw::Focused)) {
        background = palette.color(QPalette::Highlight);
        text = palette.color(QPalette::HighlightedText);
    } else {
        background = own;
        text = palette.color(QPalette::WindowText);
    }
}

TOwnerDrawState ItemDrawState(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    TOwnerDrawState state = 0;
    if (!(option.state & QStyle::State_Enabled) || !(index.flags() & Qt::ItemIsEnabled))
        state |= OwnerDraw::Disabled;
    if (option.state & QStyle::State_Selected)
        state |= OwnerDraw::Selected;
    if (option.state & QStyle::State_HasFocus)
        state |= OwnerDraw::Focused;
    return state;
}

void DrawSeparatorLine(QPainter& painter, const QColor& color, int x1, int y1, int x2, int y2)
{
    painter.setPen(color);
    painter.drawLine(x1, y1, x2, y2);
}

void DrawImgItem(QPainter& painter, const QPalette& palette, const QColor& own, const QRect& rect,
                 TOwnerDrawState state, const TImgItem& item, const TItemFontStyle& fontStyle)
{
    painter.save();
    if (!item.DrawDisabledState)
        state &= TOwnerDrawState(~OwnerDraw::Disabled);
    const bool faded = state & OwnerDraw::Disabled;
    QColor background, textColor;
    SetItemDrawColors(palette, state, own, background, textColor);
    painter.fillRect(rect, background);

    // The text's room; it shrinks by each picture's place, drawn or not.
    QRect room = rect;
    if (item.Images) {
        const TImageList& images = *item.Images;
        const int top = CenteredStart(rect.top(), rect.top() + rect.height(), images.Height());
        const bool left = item.DisplayMode == dmImageLeft;
        const QPoint at(left ? rect.left() : rect.left() + rect.width() - images.Width(), top);
        if (item.ImageIndex >= 0 && item.ImageIndex < images.Count())
            DrawPicture(painter, images, item.ImageIndex, at, faded, background);
        if (left)
            room.setLeft(rect.left() + images.Width() + kTextGap);
        else
            room.setRight(rect.right() - images.Width() - kTextGap);
    }

    TFontStyles styles = 0;
    bool separator = false;
    if (fontStyle)
        fontStyle(state, styles, textColor, separator);
    QFont font = painter.font();
    font.setBold(styles & FontStyle::Bold);
    font.setItalic(styles & FontStyle::Italic);
    font.setUnderline(styles & FontStyle::Underline);
    font.setStrikeOut(styles & FontStyle::StrikeOut);
    painter.setFont(font);
    painter.setPen(textColor);
    const int textHeight = painter.fontMetrics().height();
    const QRect line(room.left(), CenteredStart(rect.top(), rect.top() + rect.height(), textHeight), room.width(),
                     textHeight);
    painter.setClipRect(room);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.Text);
    painter.setClipping(false);

    if (item.StateImages) {
        const TImageList& images = *item.StateImages;
        if (item.StateImageIndex >= 0 && item.StateImageIndex < images.Count()) {
            const int top = CenteredStart(rect.top(), rect.top() + rect.height(), images.Height());
            const int x = item.DisplayMode == dmImageLeft ? room.left() + room.width() - images.Width() : room.left();
            DrawPicture(painter, images, item.StateImageIndex, QPoint(x, top), faded, background);
        }
    }
    if (separator)
        DrawSeparatorLine(painter, palette.color(QPalette::Dark), room.left(), rect.bottom(), room.right(),
                          rect.bottom());
    painter.restore();
}
