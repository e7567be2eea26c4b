#pragma once

#include <QColor>
#include <cstdint>
#include <functional>

class QObject;

// Shared types of the owner-drawn picture lists and combo boxes.

// The side of an item's picture.
enum TImageDisplayMode { dmImageLeft, dmImageRight };

// The state an item is drawn in.
using TOwnerDrawState = uint8_t;
namespace OwnerDraw {
constexpr TOwnerDrawState Selected = 0x01, Focused = 0x02, Disabled = 0x04;
}

// The font styles of an item's text.
using TFontStyles = uint8_t;
namespace FontStyle {
constexpr TFontStyles Bold = 0x01, Italic = 0x02, Underline = 0x04, StrikeOut = 0x08;
}

// Chooses the picture of an item (its own index unless changed).
using TGetImageIndex = std::function<void(QObject* sender, int itemIndex, int& imageIndex)>;
// Chooses the font styles and text colour of an item and whether a separator
// line is drawn under it.
using TGetFontStyle = std::function<void(QObject* sender, int itemIndex, TOwnerDrawState state, TFontStyles& styles,
                                         QColor& color, bool& separator)>;
