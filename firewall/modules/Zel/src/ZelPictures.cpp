/*
 * Paints the module's small pictures in code and gathers them into image lists. ZelPictures
 * chooses the set for a kind, the painters in the unnamed namespace return finished pixmaps that
 * start from Blank, and Make adds them to a new list in argument order. A picture's index is
 * therefore its place in that call, which has to match the order noted beside the enumerators in
 * the header.
 */
#include "firewall/modules/Zel/src/ZelPictures.h"

#include "compo/ImageList.h"

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace {

// The painters use literal coordinates for a 16 x 16 grid, so changing this alone would resize the
// canvas but not the drawings.
constexpr int kSize = 16;

QPixmap Blank()
{
    QPixmap picture(kSize, kSize);
    // A new QPixmap has undefined contents; without the fill, the area around a shape would show
    // garbage.
    picture.fill(Qt::transparent);
    return picture;
}

// A shield, filled with colour.
QPixmap Shield(const QColor& colour)
{
    QPixmap picture = Blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(8, 1);
    path.lineTo(14, 3);
    path.lineTo(13.5, 9);
    path.quadTo(12, 13, 8, 15);
    path.quadTo(4, 13, 2.5, 9);
    path.lineTo(2, 3);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    p.drawPath(path);
    return picture;
}

// A round mark: a bar across it for a block, a tick for a pass.
QPixmap Mark(const QColor& colour, bool tick)
{
    QPixmap picture = Blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 2));
    if (tick)
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
    else
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    return picture;
}

// filled of the three rising bars are coloured.
QPixmap Bars(int filled, const QColor& colour)
{
    QPixmap picture = Blank();
    QPainter p(&picture);
    for (int bar = 0; bar < 3; ++bar) {
        // The heights are 5, 9 and 13. With tops at 15 - height, that is rows 10, 6 and 2, the
        // bars share the bottom row 14.
        const int height = 5 + bar * 4;
        const QRect r(2 + bar * 5, 15 - height, 3, height);
        // With filled = 2, bars 0 and 1 take the colour and bar 2 stays light grey.
        p.fillRect(r, bar < filled ? colour : QColor(205, 205, 205));
        p.setPen(QColor(110, 110, 110));
        // QPainter draws a one pixel outline one column and row beyond the rectangle's size, so
        // the rectangle is shrunk to keep the frame within the bar's 3 columns.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    return picture;
}

// A padlock whose body shows the colour of the strength.
QPixmap Padlock(const QColor& colour, bool open)
{
    QPixmap picture = Blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(100, 100, 100), 1.6));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. 180
    // degrees reaches the left leg at (4, 6); 150 stops short of it, which leaves the shackle
    // open.
    p.drawArc(QRectF(4, 1.5, 8, 9), 0, open ? 150 * 16 : 180 * 16);
    if (!open)
        p.drawLine(QPointF(4, 6), QPointF(4, 8));
    p.drawLine(QPointF(12, 6), QPointF(12, 8));
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(colour);
    // Drawn after the shackle so that the body, starting at 7.5, covers the leg ends at 8.
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
    return picture;
}

// A globe for the internet template.
QPixmap Globe()
{
    QPixmap picture = Blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 80, 150), 1));
    p.setBrush(QColor(110, 170, 230));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    return picture;
}

// A pen over a sheet for the custom template.
QPixmap Custom()
{
    QPixmap picture = Blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(200, 120, 20), 2.5));
    p.drawLine(QPointF(7, 12), QPointF(14, 4));
    return picture;
}

// The caller gets a newly allocated list, with owner handed to its constructor. No pictures give
// an empty list, not null.
TImageList* Make(QObject* owner, std::initializer_list<QPixmap> pictures)
{
    auto* list = new TImageList(kSize, kSize, owner);
    for (const QPixmap& picture : pictures)
        list->Add(picture);
    return list;
}

} // namespace

TImageList* ZelPictures(TZelPictures kind, QObject* owner)
{
    const QColor green(70, 170, 70), amber(235, 170, 30), red(210, 50, 40), grey(150, 150, 150);
    switch (kind) {
    case TZelPictures::Classification:
        return Make(owner, {Shield(QColor(80, 130, 200))});
    case TZelPictures::Templates:
        return Make(owner, {Bars(1, green), Bars(2, amber), Bars(3, red), Globe(), Custom()});
    case TZelPictures::Actions:
        return Make(owner, {Mark(red, false), Mark(green, true)});
    case TZelPictures::Levels:
        return Make(owner, {Shield(grey), Shield(amber), Shield(red)});
    case TZelPictures::CipherStrengths:
        return Make(owner, {Padlock(grey, true), Padlock(QColor(240, 240, 240), true), Padlock(red, false),
                            Padlock(amber, false), Padlock(green, false)});
    }
    // Reached only for a value outside the enumerators.
    return Make(owner, {});
}
