/*
 * Paints the library's small pictures in code instead of loading them. A table maps each name to a
 * size, a drawing function and a flag for paired glyphs. ProgramGlyph looks up the name, lets the
 * function paint on a face-coloured image and, for a pair, joins the result with a greyed copy.
 * The table is built at the first call and kept, while the images are painted anew at each call.
 */
#include "compo/ProgramGlyphs.h"

#include "commonlib/ZelString.h"
#include "compo/IRes.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace {

const QColor Face(0xEF, 0xEF, 0xEF);

using TDraw = std::function<void(QPainter&, QRect)>;

// In a 16 by 16 square the body's outline runs from (1, 4) to (14, 13), and the tab sits above it,
// 7 wide. The pen draws at the far edge of the rectangle, hence the larger insets at the right.
void Folder(QPainter& p, QRect r)
{
    p.setBrush(QColor(230, 190, 80));
    p.setPen(QColor(150, 110, 30));
    p.drawRect(r.adjusted(1, 4, -2, -3));
    p.drawRect(QRect(r.left() + 1, r.top() + 2, r.width() / 2 - 1, 2));
}

void Document(QPainter& p, QRect r)
{
    p.setBrush(Qt::white);
    p.setPen(QColor(80, 80, 80));
    p.drawRect(r.adjusted(3, 1, -4, -2));
    // For a height of 16 the bottom is 15, so y takes 4, 7 and 10: three text lines that end clear
    // of the page's lower edge.
    for (int y = r.top() + 4; y < r.bottom() - 3; y += 3)
        p.drawLine(r.left() + 5, y, r.right() - 6, y);
}

void Palette(QPainter& p, QRect r)
{
    const QColor colours[] = { Qt::red, Qt::green, Qt::blue, Qt::yellow };
    // i % 2 is the column and i / 2 the row. A step of 6 with squares of 5 leaves a gap of one
    // pixel; i = 3 puts yellow at (8, 8).
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(r.left() + 2 + (i % 2) * 6, r.top() + 2 + (i / 2) * 6, 5, 5), colours[i]);
}

void Disk(QPainter& p, QRect r)
{
    p.setBrush(QColor(60, 90, 170));
    p.setPen(QColor(30, 40, 90));
    p.drawRect(r.adjusted(2, 2, -3, -3));
    p.fillRect(QRect(r.left() + 5, r.top() + 3, r.width() - 10, 4), Qt::white);
}

void Dice(QPainter& p, QRect r)
{
    p.setBrush(Qt::white);
    p.setPen(Qt::black);
    p.drawRoundedRect(r.adjusted(2, 2, -3, -3), 2, 2);
    p.setBrush(Qt::black);
    // The dots are fixed offsets from the corner, not scaled with r, so they suit the 16 by 16
    // size the table gives.
    for (QPoint dot : { QPoint(5, 5), QPoint(8, 8), QPoint(11, 11) })
        p.drawEllipse(r.topLeft() + dot, 1, 1);
}

void Key(QPainter& p, QRect r)
{
    p.setPen(QPen(QColor(170, 130, 20), 2));
    p.setBrush(Qt::NoBrush);
    // The ring spans y 5 to 11, so the shaft at 8 leaves it at mid-height; the last line is the
    // bit, 3 pixels down.
    p.drawEllipse(QRect(r.left() + 2, r.top() + 5, 6, 6));
    p.drawLine(r.left() + 8, r.top() + 8, r.right() - 2, r.top() + 8);
    p.drawLine(r.right() - 4, r.top() + 8, r.right() - 4, r.top() + 11);
}

// A 32 by 32 object-kind picture: a coloured tile with the kind's initial.
TDraw Kind(QColor colour, const char* letter)
{
    // The function keeps the pointer, not a copy of the text, so letter must outlive the table;
    // the string literals passed below do.
    return [colour, letter](QPainter& p, QRect r) {
        p.setBrush(colour);
        p.setPen(colour.darker(160));
        p.drawRoundedRect(r.adjusted(3, 3, -4, -4), 4, 4);
        QFont font = p.font();
        // A size in pixels keeps the letter in proportion to the tile whatever the screen's
        // resolution.
        font.setPixelSize(16);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(letter));
    };
}

// A 12 by 12 emblem: a disc with a letter.
TDraw Emblem(QColor colour, const char* letter)
{
    return [colour, letter](QPainter& p, QRect r) {
        p.setBrush(colour);
        p.setPen(colour.darker(160));
        // Without the inset of 1 the outline would be cut off at the right and bottom: in a 12 by
        // 12 image it now ends at 11.
        p.drawEllipse(r.adjusted(0, 0, -1, -1));
        QFont font = p.font();
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::fromLatin1(letter));
    };
}

struct TGlyphDrawing {
    QSize size;
    bool pair; // normal and disabled glyph side by side
    TDraw draw;
};

const std::map<std::string, TGlyphDrawing>& Glyphs()
{
    // Keys must be in lower case, because ProgramGlyph lowers the name before the search; a key
    // with a capital would not be found.
    static const std::map<std::string, TGlyphDrawing> glyphs = {
        { "tbuttonellipsisopendir", { { 16, 16 }, true, Folder } },
        { "tbuttonellipsisopenfile", { { 16, 16 }, true, Document } },
        { "tbuttoncolorpicker", { { 16, 16 }, true, Palette } },
        { "tbuttonellipsissavefile", { { 16, 16 }, true, Disk } },
        { "tbuttonellipsisrandom", { { 16, 16 }, true, Dice } },
        { "tzelpasswordbuttonres", { { 16, 16 }, true, Key } },
        { "tbuttonmenures",
            { { 8, 4 }, false,
                [](QPainter& p, QRect) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(Qt::black);
                    // The arrow uses fixed points and ignores the rectangle, so its size in the
                    // table must stay 8 by 4.
                    p.drawPolygon(QPolygon({ QPoint(0, 0), QPoint(7, 0), QPoint(4, 4), QPoint(3, 4) }));
                } } },
        { "obj_none", { { 32, 32 }, false, Kind(QColor(150, 150, 150), "-") } },
        { "obj_user", { { 32, 32 }, false, Kind(QColor(60, 140, 60), "U") } },
        { "obj_host", { { 32, 32 }, false, Kind(QColor(40, 90, 200), "H") } },
        { "obj_range", { { 32, 32 }, false, Kind(QColor(120, 60, 180), "R") } },
        { "obj_network", { { 32, 32 }, false, Kind(QColor(20, 140, 160), "N") } },
        { "obj_protocol", { { 32, 32 }, false, Kind(QColor(180, 100, 30), "P") } },
        { "obj_service", { { 32, 32 }, false, Kind(QColor(200, 60, 60), "S") } },
        { "obj_group", { { 32, 32 }, false, Kind(QColor(90, 90, 160), "G") } },
        { "obj_any", { { 32, 32 }, false, Kind(QColor(90, 90, 90), "*") } },
        { "obj_generic", { { 32, 32 }, false, Kind(QColor(120, 120, 120), "?") } },
        { "obj_attr_group", { { 12, 12 }, false, Emblem(QColor(200, 150, 0), "G") } },
        { "obj_attr_virtual", { { 12, 12 }, false, Emblem(QColor(120, 60, 180), "V") } },
        { "obj_attr_global", { { 12, 12 }, false, Emblem(QColor(20, 120, 200), "W") } },
        { "obj_attr_localfirst", { { 12, 12 }, false, Emblem(QColor(40, 160, 60), "L") } },
        { "obj_attr_readonly", { { 12, 12 }, false, Emblem(QColor(200, 40, 40), "R") } },
    };
    return glyphs;
}

} // namespace

QImage ProgramGlyph(const std::string& name)
{
    const auto found = Glyphs().find(LowerCaseStr(name));
    if (found == Glyphs().end())
        return {};
    const TGlyphDrawing& drawing = found->second;
    QImage glyph(drawing.size, QImage::Format_RGB32);
    // A new QImage has undefined pixels and this format has no transparency, so the ground must be
    // filled before drawing.
    glyph.fill(Face);
    {
        // The block ends the painter before the image is copied or returned; a QImage should not
        // be handed on while a painter is active on it.
        QPainter painter(&glyph);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing.draw(painter, glyph.rect());
    }
    if (!drawing.pair)
        return glyph;
    // The copy shares its pixels until one side is written to, so greying it leaves glyph in
    // colour for the strip.
    QImage grey = glyph;
    GrayBitmap(grey);
    return GlyphStrip(glyph, grey);
}
