// Makes the pictures of the resource library: for each name of ResNames a PNG
// of the size the name ends with, from an icon of the installed freedesktop
// icon theme where one of the name's words fits, otherwise drawn; and the
// resource list that compiles them into the library under ":/resmod/<name>.png".
#include "compo/IRes.h"
#include "compo/resmod/pictures/PictureMaker.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

QImage MakePicture(const QString& name)
{
    const QRegularExpressionMatch match = QRegularExpression("(\\d+)x(\\d+)").match(name);
    const QSize size = match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize(16, 16);
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent); // glyphs are drawn on the face of their button
    QPainter painter(&picture);
    // Strips of two square glyphs (32 by 16) hold the picture and its grey twin.
    const bool strip = size.width() == 2 * size.height();
    const QSize cell = strip ? QSize(size.height(), size.height()) : size;
    const QString icon = cell.width() <= 48 && cell.height() <= 48
        ? ThemeIconInName(name, qMax(cell.width(), cell.height()))
        : QString();
    QImage glyph(cell, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    {
        QPainter cellPainter(&glyph);
        if (!icon.isEmpty())
            DrawThemeIcon(cellPainter, icon, cell);
        else
            DrawPicture(cellPainter, name, cell);
    }
    painter.drawImage(0, 0, glyph);
    if (strip) {
        QImage grey = glyph;
        GrayBitmap(grey);
        painter.drawImage(cell.width(), 0, grey);
    }
    painter.end();
    if (name.contains("_gris") || name.contains("_grey") || name.contains("_clair"))
        GrayBitmap(picture);
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    return MakePictureLibrary(argc, argv, QStringLiteral("resmod"), QStringLiteral("/resmod"), [] {
        std::vector<TPictureFile> pictures;
        for (int index = 1; index < TavrikResCount; ++index) {
            const QString name = QString::fromLatin1(ResNames[index]);
            pictures.push_back({ name + ".png", MakePicture(name) });
        }
        return pictures;
    });
}
