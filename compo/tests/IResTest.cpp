/*
 * Checks the picture resources and the helpers that work on them: the name table against the
 * enumeration, loading with size, grey and transparency options, resizing, colour changes and
 * region building. The helper tests use tiny images whose pixels can be worked out by hand. The
 * last test follows resources into a button, which takes its glyph, caption and glyph count from a
 * resource number and keeps a label placed beside it.
 */
#include "compo/IRes.h"
#include "compo/ZELBitBtn.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

QImage Filled(int w, int h, QRgb rgb)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

} // namespace

// Pins the numbers and names at several points of the enumeration, so an entry added to or dropped
// from only one of the two lists shifts them apart and fails here.
TEST(IResTest, NamesFollowTheEnumeration)
{
    EXPECT_STREQ(ResNames[nrNone], "");
    EXPECT_STREQ(ResNames[nrAdd_14x14], "add_14x14");
    EXPECT_STREQ(ResNames[86], "firewall_new_blue_74x32");
    EXPECT_STREQ(ResNames[87], "firewall_new_silver_74x32");
    EXPECT_EQ(nrModify_16x16, 150);
    EXPECT_EQ(nrRemove_14x14, 250);
    EXPECT_STREQ(ResNames[nrWorking03_16x16], "working03_16x16");
    EXPECT_EQ(nrWorking03_16x16, TavrikResCount - 1);
}

TEST(IResTest, TheLibraryHoldsEveryPictureAtItsSize)
{
    TestApp();
    ASSERT_TRUE(LoadResLibrary());
    for (int index = 1; index < TavrikResCount; ++index) {
        SCOPED_TRACE(ResNames[index]);
        QImage picture;
        ASSERT_TRUE(LoadResBitmap(static_cast<TTavrikRes>(index), &picture, rsOrigin, false, false, clNone));
        const QString name = QString::fromLatin1(ResNames[index]);
        // The expected size is read from the name: add_14x14 must load as 14 by 14. A name without
        // such a part only has to load.
        const QRegularExpressionMatch size = QRegularExpression("(\\d+)x(\\d+)").match(name);
        if (size.hasMatch()) {
            EXPECT_EQ(picture.size(), QSize(size.captured(1).toInt(), size.captured(2).toInt()));
        }
    }
    QImage none;
    EXPECT_FALSE(LoadResBitmap(nrNone, &none, rsOrigin, false, false, clNone));
}

TEST(IResTest, LoadingKeepsTheSeeThroughBackgroundAndSetsTheSize)
{
    TestApp();
    EXPECT_FALSE(LoadResBitmap(nrAdd_14x14, nullptr, rsOrigin, false, false, clNone));

    QImage picture;
    ASSERT_TRUE(LoadResBitmap(nrAlarm_32x32, &picture, rsOrigin, false, false, clNone));
    EXPECT_TRUE(picture.hasAlphaChannel());
    EXPECT_EQ(qAlpha(picture.pixel(0, 31)), 0);
    // Collects fully opaque pixels only, so the background and any blended edges stay out of the
    // colour checks.
    const auto opaque = [](const QImage& image) {
        std::vector<QRgb> shown;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    shown.push_back(image.pixel(x, y));
        return shown;
    };
    EXPECT_FALSE(opaque(picture).empty()) << "the picture itself stays";

    ASSERT_TRUE(LoadResBitmap(nrAlarm_32x32, &picture, rs16x16, false, false, 0x0000FF));
    EXPECT_EQ(picture.size(), QSize(16, 16));
    ASSERT_TRUE(LoadResBitmap(nrAlarm_32x32, &picture, rsOrigin, true, true, clNone));
    EXPECT_EQ(qAlpha(picture.pixel(0, 31)), 0);
    for (QRgb shown : opaque(picture)) {
        EXPECT_EQ(qRed(shown), qGreen(shown));
        EXPECT_EQ(qGreen(shown), qBlue(shown));
    }

    QImage pair;
    LoadResGlyphPair(nrAlarm_32x32, &pair, rsOrigin, false, clNone);
    // The pair is 64 by 32: the normal picture on the left and its grey copy on the right. Greying
    // the left half again must reproduce the right half exactly.
    ASSERT_EQ(pair.size(), QSize(64, 32));
    QImage grey = pair.copy(0, 0, 32, 32);
    GrayBitmap(grey);
    EXPECT_EQ(pair.copy(32, 0, 32, 32), grey);
}

// Glyph buttons draw the picture on their own face: its background and the
// bottom-left pixel that names the see-through colour show nothing.
TEST(IResTest, GlyphCornersAreSeeThroughAtEverySize)
{
    TestApp();
    struct Case {
        TResourcesSize size;
        bool transparent;
        QSize expected;
    };
    const Case cases[] = {
        { rsOrigin, false, { 14, 14 } },
        { rsOrigin, true, { 14, 14 } },
        { rs16x16, false, { 16, 16 } },
        { rs16x16, true, { 16, 16 } },
    };
    const auto corners = [](const QImage& image) {
        const int w = image.width() - 1, h = image.height() - 1;
        return std::vector<int> { qAlpha(image.pixel(0, 0)), qAlpha(image.pixel(w, 0)), qAlpha(image.pixel(0, h)),
            qAlpha(image.pixel(w, h)) };
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.transparent ? " transparent" : ""));
        QImage add;
        ASSERT_TRUE(LoadResBitmap(nrAdd_14x14, &add, c.size, false, c.transparent, clNone));
        ASSERT_EQ(add.size(), c.expected);
        EXPECT_EQ(corners(add), std::vector<int>(4, 0));
        // Without this check a wholly transparent picture would pass the corner test.
        EXPECT_GT(qAlpha(add.pixel(add.width() / 2, add.height() / 2)), 0) << "the cross itself shows";
    }

    QWidget form;
    TZELBitBtn button(&form);
    // With one glyph the corners belong to a single picture. With two, the right-hand corners
    // would be those of the grey copy.
    button.SetNumGlyphs(1);
    for (TResourcesSize size : { rsOrigin, rs16x16 }) {
        SCOPED_TRACE(size);
        button.SetZELResourceSize(size);
        button.SetZELResource(nrAdd_14x14);
        EXPECT_EQ(corners(button.Glyph()), std::vector<int>(4, 0));
        // Clears the picture so that the next round sets nrAdd_14x14 anew under the new size, not
        // on top of the same value.
        button.SetZELResource(nrNone);
    }
}

// Resizing is skipped as soon as either side matches: 32x16 stays for a 16x16 target because of
// its height, and 13x20 stays for 13x13 because of its width. Only pictures that differ on both
// sides are scaled. The single fill colour makes the centre pixel predictable after scaling.
TEST(IResTest, ResizeKeepsPicturesThatAlreadyMatchOneSide)
{
    struct Case {
        QSize from, to, expected;
    };
    const Case cases[] = {
        { { 32, 16 }, { 16, 16 }, { 32, 16 } },
        { { 32, 32 }, { 16, 16 }, { 16, 16 } },
        { { 13, 20 }, { 13, 13 }, { 13, 20 } },
        { { 20, 20 }, { 13, 13 }, { 13, 13 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.width() << "x" << c.from.height());
        QImage image = Filled(c.from.width(), c.from.height(), qRgb(10, 20, 30));
        ResizeBitmap(image, c.to.width(), c.to.height(), true);
        EXPECT_EQ(image.size(), c.expected);
        EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), qRgb(10, 20, 30));
    }
}

TEST(IResTest, GreyColourAndRegionHelpers)
{
    QImage image = Filled(2, 2, qRgb(0, 0, 0));
    image.setPixel(0, 0, qRgb(1, 0, 0)); // colour 1
    image.setPixel(1, 0, qRgb(3, 0, 0)); // colour 3
    // Colours 0, 1 and 3 are taken, so 2 is the lowest free one. Red is the low byte of these
    // colour numbers, unlike in QRgb.
    EXPECT_EQ(FindUnusedColor(&image), 2);
    EXPECT_EQ(FindUnusedColor(nullptr), 0);

    // Red weighs 0.3, so 255 gives 76.5 and 5 gives 1.5. The two cases together pin the rounding:
    // halves rounded up would give 77 for the first, and truncation would give 1 for the second.
    QImage grey = Filled(1, 1, qRgb(255, 0, 0));
    GrayBitmap(grey);
    EXPECT_EQ(grey.pixel(0, 0), qRgb(76, 76, 76)); // 76.5 rounds to even
    grey = Filled(1, 1, qRgb(5, 0, 0));
    GrayBitmap(grey);
    EXPECT_EQ(qRed(grey.pixel(0, 0)), 2); // 1.5 rounds to even
    QImage average = Filled(1, 1, qRgb(10, 20, 31));
    GrayBitmapAverage(average);
    // The plain mean: 61 / 3 is 20.33, which becomes 20.
    EXPECT_EQ(average.pixel(0, 0), qRgb(20, 20, 20));

    QImage blank = Filled(4, 3, qRgb(9, 9, 9));
    EXPECT_TRUE(BitmapToRegion(&blank, RgbToColor(qRgb(9, 9, 9))).isEmpty());
    // A 0 here does not stand for black: the 9, 9, 9 fill is still left out, and below only the
    // run of two red pixels forms the region.
    EXPECT_TRUE(BitmapToRegion(&blank, 0).isEmpty());
    blank.setPixel(1, 1, qRgb(200, 0, 0));
    blank.setPixel(2, 1, qRgb(200, 0, 0));
    EXPECT_EQ(BitmapToRegion(&blank, 0), QRegion(1, 1, 2, 1));

    QImage background = Filled(5, 5, qRgb(255, 255, 255));
    for (int i = 0; i < 5; ++i)
        background.setPixel(2, i, qRgb(0, 0, 0)); // a wall the fill cannot cross from the sides
    // Opens the wall at the top, so a fill from either side can reach both bottom corners through
    // (2, 0). The black pixels below the gap must survive.
    background.setPixel(2, 0, qRgb(255, 255, 255));
    ReplaceBitmapBackground(&background, RgbToColor(qRgb(0, 255, 0)));
    EXPECT_EQ(background.pixel(0, 4), qRgb(0, 255, 0));
    EXPECT_EQ(background.pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_EQ(background.pixel(2, 2), qRgb(0, 0, 0));

    ReplaceColor(&background, RgbToColor(qRgb(0, 0, 0)), RgbToColor(qRgb(1, 2, 3)));
    EXPECT_EQ(background.pixel(2, 2), qRgb(1, 2, 3));
}

TEST(ZELBitBtnTest, GlyphCaptionAndLabel)
{
    TestApp();
    QWidget form;
    TZELBitBtn button(&form);
    form.show();
    button.setText("stored caption");
    button.SetZELResource(nrRemove_14x14);
    // The resource brings its own caption, which replaces the stored one.
    EXPECT_EQ(button.text(), "&Remove");
    EXPECT_EQ(button.NumGlyphs(), 2); // a square picture keeps two glyphs
    // Two 32 by 32 glyphs lie side by side, so x 48 is the middle of the second, grey one.
    ASSERT_EQ(button.Glyph().size(), QSize(64, 32));
    const QRgb grey = button.Glyph().pixel(48, 16);
    EXPECT_EQ(qRed(grey), qBlue(grey));

    button.SetNumGlyphs(1);
    button.SetZELResourceSize(rs16x16);
    EXPECT_EQ(button.Glyph().size(), QSize(16, 16));
    button.SetZELResource(nrCertificate_32x16);
    // The height is already 16, so the 16x16 setting leaves the width alone. 32 / 16 then gives
    // two glyphs, replacing the 1 set above.
    EXPECT_EQ(button.Glyph().size(), QSize(32, 16)); // a strip keeps its size
    EXPECT_EQ(button.NumGlyphs(), 2); // and counts its glyphs

    button.setGeometry(50, 60, 100, 40);
    TZELBoundLabel* label = button.EditLabel();
    // Automatic sizing is off so that the label stays 30 by 10 and its positions can be
    // calculated.
    label->AutoSize = false;
    label->resize(30, 10);
    struct Case {
        TLabelPosition position;
        QPoint topLeft;
    };
    // The gap is 3 pixels. Above: 60 - 10 - 3 = 47; below: 60 + 40 + 3 = 103; left: 50 - 30 - 3 =
    // 17; right: 50 + 100 + 3 = 153. At the sides the label is centred: 60 + (40 - 10) / 2 = 75.
    const Case cases[] = {
        { lpAbove, { 50, 47 } },
        { lpBelow, { 50, 103 } },
        { lpLeft, { 17, 75 } },
        { lpRight, { 153, 75 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        button.SetLabelPosition(c.position);
        EXPECT_EQ(label->pos(), c.topLeft);
    }
    button.move(0, 100);
    EXPECT_EQ(label->pos(), QPoint(103, 115));
    // The label is a sibling of the button, not its child, so Qt passes on neither moves, enabled
    // state nor deletion. The button has to do all three.
    EXPECT_EQ(label->parentWidget(), &form);
    EXPECT_EQ(label->buddy(), &button);
    button.setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    label->AutoSize = true;
    label->SetCaption("A longer caption");
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(label->pos(), QPoint(103, 100 + (40 - label->height()) / 2));

    QPointer<TZELBoundLabel> kept = label;
    auto* other = new TZELBitBtn(&form);
    QPointer<TZELBoundLabel> gone = other->EditLabel();
    delete other;
    EXPECT_TRUE(gone.isNull()); // the label goes with its button
    EXPECT_FALSE(kept.isNull());
}
