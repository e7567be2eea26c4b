#include "console/dialogs/FDiagramPictures.h"

#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OObjects.h"

#include <QImage>
#include <QRect>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// The box of the pixels that are neither transparent nor the tile's own colour.
QRect DrawnBox(const QImage& image, QRgb tile)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255 && (pixel & 0xFFFFFF) != (tile & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// Whatever size the style has its icons in, a kind's picture stands in the
// middle of its tile and fills most of it.
TEST(DiagramPictures, TheKindsPictureFillsTheMiddleOfItsTile)
{
    DialogTestApp();
    for (const int kind : {19, 23, 30, int(kKindNote), int(kKindTopology), int(kKindDatabase), 0}) {
        SCOPED_TRACE(kind);
        const QImage image = KindPicture(kind, kKindPictureSize).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(kKindPictureSize, kKindPictureSize));
        const QRect box = DrawnBox(image, CategoryFrameColor(kind).darker(118).rgb());
        ASSERT_FALSE(box.isEmpty());
        EXPECT_GE(box.width(), kKindPictureSize / 2);
        EXPECT_GE(box.height(), kKindPictureSize / 2);
        EXPECT_LE(std::abs(box.center().x() - kKindPictureSize / 2), 4);
        EXPECT_LE(std::abs(box.center().y() - kKindPictureSize / 2), 4);
    }
}

} // namespace
