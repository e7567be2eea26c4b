/*
 * Covers the bitmap button in layers: the pure layout arithmetic, the shortening of captions, the
 * picture for each state, and the clicks. The layout test needs no application object, while the
 * others call TestApp() first because they use fonts, palettes or widgets.
 */
#include "compo/ZelCustomBitBtn.h"
#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(ZelCustomBitBtnTest, LayoutOfGlyphAndCaption)
{
    struct Case {
        TButtonLayout layout;
        // A value of -1 asks for even distribution. With both at -1 the free width 120 - 16 - 40 =
        // 64 is split into three gaps of 21. With spacing 4 the remaining 60 is halved to 30. With
        // margin 5 the 59 left over is halved to a spacing of 29.
        int margin, spacing;
        QPoint glyph;
        int captionLeft;
    };
    // A 120 by 40 area, a 16 by 16 glyph and a 40 by 14 caption.
    const Case cases[] = {
        { blGlyphLeft, -1, -1, { 21, 12 }, 21 + 16 + 21 },
        { blGlyphLeft, -1, 4, { 30, 12 }, 30 + 16 + 4 },
        { blGlyphLeft, 5, -1, { 5, 12 }, 5 + 16 + 29 },
        { blGlyphRight, 5, 4, { 120 - 5 - 16, 12 }, 120 - 5 - 16 - 4 - 40 },
        { blGlyphTop, 2, 3, { 52, 2 }, 40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " " << c.margin << " " << c.spacing);
        const TGlyphLayout placed = CalcButtonLayout(
            QRect(0, 0, 120, 40), QSize(16, 16), QSize(40, 14), c.layout, c.margin, c.spacing, false);
        EXPECT_EQ(placed.glyph, c.glyph);
        EXPECT_EQ(placed.caption.left(), c.captionLeft);
    }
    // The area starts at 10, which shows that its origin is added: the glyph lands at 10 + 120 - 5
    // - 16 = 109.
    const TGlyphLayout mirrored
        = CalcButtonLayout(QRect(10, 10, 120, 40), QSize(16, 16), QSize(40, 14), blGlyphLeft, 5, 4, true);
    EXPECT_EQ(mirrored.glyph.x(), 10 + 120 - 5 - 16); // right-to-left: the glyph goes right
}

TEST(ZelCustomBitBtnTest, CaptionsAreCutWithAnEllipsis)
{
    TestApp();
    const QFontMetrics metrics(QApplication::font());
    EXPECT_EQ(EllipsizeText("short", metrics, 1000), "short");
    // The limit is measured from the expected result, so the test holds for whatever font the
    // system supplies.
    const QString cut = EllipsizeText("a rather long caption", metrics, metrics.horizontalAdvance("a rather..."));
    EXPECT_EQ(cut, "a rather...");
    // The dots remain even when they are wider than the space, so the result is never empty here.
    EXPECT_EQ(EllipsizeText("W", metrics, 1), "...");

    TZelCustomBitBtn button;
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Qt::blue);
    button.SetGlyph(glyph);
    button.setText("A caption far too long for this button");
    button.resize(90, 30);
    const QString shown = button.ShownCaption();
    EXPECT_TRUE(shown.endsWith("..."));
    EXPECT_TRUE(QString("A caption far too long for this button").startsWith(shown.chopped(3)));
}

TEST(ZelCustomBitBtnTest, StateImages)
{
    TestApp();
    TButtonGlyph engine;
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(qRgb(0, 128, 128)); // background
    strip.setPixel(4, 4, qRgb(200, 0, 0)); // up glyph
    // Column 20 of the strip is column 4 of the second picture. White in a disabled glyph is
    // replaced by the palette's light colour, as checked below.
    strip.setPixel(20, 4, qRgb(0xFF, 0xFF, 0xFF)); // disabled glyph
    engine.SetGlyph(strip);
    engine.SetNumGlyphs(2);
    EXPECT_EQ(engine.GlyphSize(), QSize(16, 16));
    // With fewer than three glyphs there is no picture for the pressed state, so it falls back to
    // the one for up.
    EXPECT_EQ(engine.StateImage(bsDown), engine.StateImage(bsUp)); // fewer than three glyphs
    EXPECT_EQ(engine.StateImage(bsUp).pixel(4, 4), qRgb(200, 0, 0));
    EXPECT_EQ(qAlpha(engine.StateImage(bsUp).pixel(0, 0)), 0);
    EXPECT_EQ(engine.StateImage(bsDisabled).pixel(4, 4) & 0xFFFFFF,
        QApplication::palette().color(QPalette::Light).rgb() & 0xFFFFFF);

    engine.SetNumGlyphs(9);
    EXPECT_EQ(engine.NumGlyphs(), 4);
    // With a single glyph the disabled picture is derived from the normal one: the pixel at (4, 4)
    // turns dark and casts a light copy one pixel right and down, at (5, 5).
    engine.SetNumGlyphs(1);
    const QImage embossed = engine.StateImage(bsDisabled);
    EXPECT_EQ(embossed.pixel(4, 4), QApplication::palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(embossed.pixel(5, 5), QApplication::palette().color(QPalette::Light).rgb());

    TZelCustomBitBtn button;
    // Values below -1 are raised to -1, the marker for automatic placement.
    button.SetMargin(-5);
    EXPECT_EQ(button.Margin(), -1);
    button.SetMargin(3);
    EXPECT_EQ(button.Margin(), 3);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.resize(60, 25);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    const QPointF centre(30, 12);
    // Sends the events directly, so the double click arrives without depending on timing. A
    // release carries no buttons, because Qt reports the state after the event.
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, centre, button.mapToGlobal(centre), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 3); // the double click is a second press
}
