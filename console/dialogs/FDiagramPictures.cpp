#include "console/dialogs/FDiagramPictures.h"

#include "console/project/OObjects.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <array>

namespace {

// $00BBGGRR of each category (appliance, host, network object, hardware, annotation).
constexpr std::array<uint32_t, 5> CategoryColours = {0x00CECEFF, 0x00FFCED6, 0x00CEFFE3, 0x00FFFDCE, 0x00CEF5FF};

QStyle::StandardPixmap KindIcon(int kind)
{
    switch (kind) {
    case 19:
    case 20:
    case 21:
    case 22:
        return QStyle::SP_ComputerIcon;
    case 23:
        return QStyle::SP_DriveHDIcon;
    case 24:
    case 28:
        return QStyle::SP_DriveNetIcon;
    case 25:
    case 26:
    case 27:
        return QStyle::SP_DirLinkIcon;
    case 30:
        return QStyle::SP_FileIcon;
    case kKindNote:
        return QStyle::SP_FileDialogContentsView;
    case kKindTopology:
        return QStyle::SP_DirIcon;
    case kKindCollector:
    case kKindDatabase:
    case kKindAutoreport:
        return QStyle::SP_FileDialogInfoView;
    default:
        return QStyle::SP_DriveNetIcon;
    }
}

} // namespace

QColor CategoryFrameColor(int kind)
{
    const int category = std::min<int>(KindCategory(kind), 4);
    const uint32_t bgr = CategoryColours[static_cast<size_t>(category)];
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QPixmap KindPicture(int kind, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter canvas(&picture);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(CategoryFrameColor(kind).darker(118));
    canvas.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    // The style may have its icon only in a smaller size: it is drawn to fill the tile's inside.
    const int inset = size / 8;
    const QRect inside(inset, inset, size - 2 * inset, size - 2 * inset);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawPixmap(inside, QApplication::style()->standardIcon(KindIcon(kind)).pixmap(inside.size()));
    return picture;
}

QImage GreyedImage(const QImage& image)
{
    QImage grey = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int average = (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3;
            line[x] = qRgba(average, average, average, qAlpha(line[x]));
        }
    }
    return grey;
}

QPixmap GreyedPicture(const QPixmap& picture)
{
    return QPixmap::fromImage(GreyedImage(picture.toImage()));
}
