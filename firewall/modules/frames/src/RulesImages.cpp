/*
 * Draws the small pictures of the rule lists in code, from a table that gives each index a shape,
 * a colour and letters. RulesImage looks an index up in its cache first; on a miss it finds the
 * table row, has Draw paint it once and keeps the result. An index without a row gives a null
 * pixmap. The cache has no lock and QPixmap belongs to the GUI thread, so calls must come from
 * there.
 */
#include "firewall/modules/frames/src/RulesImages.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

namespace {

// Text has no background shape, just the letters; Triangle and Bars draw no letters.
enum class TShape { Dot, Box, Round, Diamond, Text, Triangle, Bars };

struct TGlyph {
    int index;
    TShape shape;
    // For the Text shape this is the colour of the letters themselves.
    QRgb fill;
    // UTF-8 and never null, as Draw reads the first character; "" means no letters. For a Triangle
    // it picks the direction instead of being drawn.
    const char* letters;
};

// Global objects wear a darker shade of their kind's colour.
constexpr TGlyph kGlyphs[] = {
    { 1, TShape::Dot, 0x43A047, "" },
    { 2, TShape::Dot, 0xC8C8C8, "" },
    { 3, TShape::Box, 0xFFFFFF, "" },
    { 4, TShape::Round, 0xD32F2F, "?" },
    { 6, TShape::Text, 0xC62828, "\xe2\x89\xa0" },
    { 7, TShape::Text, 0x1565C0, "<" },
    { 8, TShape::Text, 0x1565C0, ">" },
    { 9, TShape::Round, 0x2E7D32, "\xe2\x9c\x93" },
    { 10, TShape::Round, 0xC62828, "\xe2\x9c\x95" },
    { 11, TShape::Round, 0xEF6C00, "!" },
    { 12, TShape::Diamond, 0x1E88E5, "*" },
    { 13, TShape::Box, 0x42A5F5, "H" },
    { 14, TShape::Box, 0x1565C0, "H" },
    { 15, TShape::Box, 0x66BB6A, "N" },
    { 16, TShape::Box, 0x2E7D32, "N" },
    { 17, TShape::Box, 0xFFA726, "R" },
    { 18, TShape::Box, 0xE65100, "R" },
    { 19, TShape::Box, 0xAB47BC, "G" },
    { 20, TShape::Box, 0x6A1B9A, "G" },
    { 21, TShape::Round, 0x26A69A, "S" },
    { 22, TShape::Round, 0x00695C, "S" },
    { 23, TShape::Round, 0x8D6E63, "G" },
    { 24, TShape::Round, 0x4E342E, "G" },
    { 25, TShape::Box, 0x78909C, "I" },
    { 26, TShape::Round, 0x5E35B1, "M" },
    { 27, TShape::Round, 0x8E24AA, "B" },
    { 28, TShape::Round, 0x00897B, "R" },
    { 29, TShape::Round, 0x6D4C41, "S" },
    { 30, TShape::Round, 0x9E9E9E, "-" },
    { 31, TShape::Bars, 0x5C6BC0, "" },
    { 32, TShape::Round, 0xEF6C00, "R" },
    { 33, TShape::Round, 0x546E7A, "#" },
    { 34, TShape::Box, 0xFFF59D, "L" },
    { 35, TShape::Box, 0xFFCC80, "L" },
    { 36, TShape::Box, 0xEF9A9A, "L" },
    { 38, TShape::Box, 0x607D8B, "U" },
    { 39, TShape::Box, 0xFFCA28, "U" },
    { 40, TShape::Round, 0x7E57C2, "r" },
    { 41, TShape::Round, 0x00838F, "T" },
    { 42, TShape::Round, 0x3949AB, "D" },
    { 43, TShape::Triangle, 0x404040, "+" },
    { 44, TShape::Triangle, 0x404040, "-" },
    { 45, TShape::Box, 0x9CCC65, "Q" },
    { 46, TShape::Round, 0x29B6F6, "U" },
    { 47, TShape::Round, 0x29B6F6, "H" },
    { 48, TShape::Round, 0x29B6F6, "C" },
};

QPixmap Draw(const TGlyph& glyph)
{
    QPixmap pixmap(kRulesImageSize, kRulesImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // QColor made from a QRgb ignores the alpha byte, so the table's colours are opaque without
    // one.
    const QColor fill(glyph.fill);
    const QColor edge = fill.darker(150);
    // The half-pixel offset lets the edge, 1 wide, cover whole pixels. The shapes use fixed
    // coordinates and do not scale with kRulesImageSize.
    const QRectF area(1.5, 1.5, 13, 13);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    switch (glyph.shape) {
    case TShape::Dot:
        painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
        break;
    case TShape::Box:
        painter.drawRoundedRect(area, 2, 2);
        break;
    case TShape::Round:
        painter.drawEllipse(area);
        break;
    case TShape::Diamond: {
        QPainterPath path;
        path.moveTo(8, 1);
        path.lineTo(15, 8);
        path.lineTo(8, 15);
        path.lineTo(1, 8);
        path.closeSubpath();
        painter.drawPath(path);
        break;
    }
    case TShape::Triangle: {
        painter.setPen(Qt::NoPen);
        // "+" gives an arrow to the right, for a folded row; any other letter gives one pointing
        // down.
        const bool folded = glyph.letters[0] == '+';
        const QPolygonF arrow = folded ? QPolygonF({ QPointF(5, 3), QPointF(12, 8), QPointF(5, 13) })
                                       : QPolygonF({ QPointF(3, 5), QPointF(13, 5), QPointF(8, 12) });
        painter.drawPolygon(arrow);
        return pixmap;
    }
    case TShape::Bars:
        painter.setPen(Qt::NoPen);
        // The bars are 3, 7 and 11 high and start at y 11, 7 and 3, so all stand on y 14.
        for (int i = 0; i < 3; ++i)
            painter.drawRect(QRectF(2 + i * 4.5, 11 - i * 4, 3.5, 3 + i * 4));
        return pixmap;
    case TShape::Text:
        break;
    }
    if (!*glyph.letters)
        return pixmap;
    QFont font = painter.font();
    font.setPixelSize(glyph.shape == TShape::Text ? 15 : 10);
    font.setBold(true);
    painter.setFont(font);
    // Light fills get dark letters: 0xFFF59D has a lightness of 206, above 170, while 0x1565C0 has
    // 106 and gets white ones.
    const bool lightFill = fill.lightness() > 170;
    painter.setPen(glyph.shape == TShape::Text ? fill : (lightFill ? QColor(0x303030) : QColor(Qt::white)));
    painter.drawText(QRectF(0, 0, kRulesImageSize, kRulesImageSize), Qt::AlignCenter, QString::fromUtf8(glyph.letters));
    return pixmap;
}

} // namespace

QPixmap RulesImage(int index)
{
    static std::map<int, QPixmap> cache;
    const auto found = cache.find(index);
    if (found != cache.end())
        return found->second;
    for (const TGlyph& glyph : kGlyphs)
        if (glyph.index == index)
            return cache.emplace(index, Draw(glyph)).first->second;
    // Indexes such as 5 and 37 have no row. The miss is not cached, so the table is searched again
    // at the next call.
    return {};
}
