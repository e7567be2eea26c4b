/*
 * Checks that filling an image list from resource numbers discards what the list held and adds one
 * picture per number, in order. The expected pictures come straight from the resource loader, and
 * both sides are converted to ARGB32 because images of different formats do not compare equal.
 */
#include "compo/GlyphImageList.h"

#include "compo/IRes.h"
#include "compo/ImageList.h"
#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

namespace {

QImage Argb(const QPixmap& picture)
{
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Resource(uint16_t glyph, bool transparent)
{
    QImage picture;
    EXPECT_TRUE(LoadResBitmap(static_cast<TTavrikRes>(glyph), &picture, rs16x16, false, transparent, clNone));
    return picture.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(GlyphImageList, NumberedPicturesReplaceTheListInOrderAndSize)
{
    TestApp();
    ASSERT_TRUE(LoadResLibrary());
    // 60000 has no picture, yet it must still take a slot: the count stays 4 and list positions
    // keep matching this array.
    const uint16_t glyphs[] = {270, 6, 104, 60000};
    for (const bool transparent : {true, false}) {
        TImageList list(16, 16);
        QPixmap old(16, 16);
        old.fill(Qt::red);
        list.Add(old);
        FillGlyphImageList(list, glyphs, transparent, rs16x16);
        ASSERT_EQ(list.Count(), 4) << transparent; // the earlier picture is gone
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(list.Picture(i).size(), QSize(16, 16));
            EXPECT_EQ(Argb(list.Picture(i)), Resource(glyphs[i], transparent)) << i << transparent;
        }
        EXPECT_EQ(list.Picture(3).toImage().pixelColor(8, 8).alpha(), 0); // no such picture: an empty one
    }
}
