#pragma once

// The drawing of one item of the owner-drawn picture lists and combo boxes:
// a picture on one side, the text in the style and colour its owner chooses,
// an optional second (state) picture on the other side and an optional
// separator line along the bottom.

#include "compo/ImgComponentsDef.h"

#include <QColor>
#include <QRect>
#include <QString>

class QModelIndex;
class QPainter;
class QPalette;
class QStyleOptionViewItem;
class TImageList;

// The background and text colours of an item: disabled, then selected or
// focused, then the control's own colour with the window text.
void SetItemDrawColors(const QPalette& palette, TOwnerDrawState state, const QColor& own, QColor& background,
                       QColor& text);
// The state of a view's item: disabled with its view or on its own, selected, focused.
TOwnerDrawState ItemDrawState(const QStyleOptionViewItem& option, const QModelIndex& index);
void DrawSeparatorLine(QPainter& painter, const QColor& color, int x1, int y1, int x2, int y2);

struct TImgItem {
    QString Text;
    const TImageList* Images = nullptr;
    int ImageIndex = -1; // drawn only when inside Images
    const TImageList* StateImages = nullptr;
    int StateImageIndex = -1; // drawn only when inside StateImages
    TImageDisplayMode DisplayMode = dmImageLeft;
    // Cleared: a disabled item is drawn like an enabled one.
    bool DrawDisabledState = true;
};

// Chooses the text's styles and colour and whether the separator is drawn.
using TItemFontStyle = std::function<void(TOwnerDrawState state, TFontStyles& styles, QColor& color, bool& separator)>;

// Draws item into rect; own is the control's own background colour.
void DrawImgItem(QPainter& painter, const QPalette& palette, const QColor& own, const QRect& rect,
                 TOwnerDrawState state, const TImgItem& item, const TItemFontStyle& fontStyle);
