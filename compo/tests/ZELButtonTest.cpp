/*
 * Drives a bitmap button with synthetic mouse events and compares the picture it shows, its click
 * count and its window mask with what each step should give. Three solid images that differ only
 * in colour stand for up, over and down, so comparing images tells which state is on show. The
 * steps of a test build on each other: each one starts from the pointer position and button state
 * that the last one left.
 */
#include "compo/ZELButton.h"
#include "compo/tests/TestApp.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage Picture(QRgb colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(ZELButtonTest, StatesAndClicks)
{
    TestApp();
    TZELButton button;
    int clicks = 0;
    button.OnClick = [&](QObject*) { ++clicks; };
    const QImage up = Picture(qRgb(1, 1, 1)), over = Picture(qRgb(2, 2, 2)), down = Picture(qRgb(3, 3, 3));
    button.SetBitmapUp(up);
    button.SetBitmapOver(over);
    button.SetBitmapDown(down);
    button.show();
    EXPECT_EQ(*button.ShownBitmap(), up);

    QTest::mouseMove(&button, QPoint(5, 5));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(*button.ShownBitmap(), over); // never clicked: hover

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(*button.ShownBitmap(), down);
    QTest::mouseMove(&button, QPoint(50, 50)); // leaves while held
    EXPECT_EQ(*button.ShownBitmap(), up);
    QTest::mouseMove(&button, QPoint(4, 4)); // comes back
    EXPECT_EQ(*button.ShownBitmap(), down);
    QTest::mouseMove(&button, QPoint(50, 50));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(clicks, 0); // released outside

    // Press and release both inside make one click, and as the pointer is still over the button it
    // ends in Hover.
    QTest::mouseMove(&button, QPoint(5, 5));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.State(), TZELButton::Hover);
}

TEST(ZELButtonTest, TransparencyShapesTheWindow)
{
    TestApp();
    TZELButton button;
    QImage up = Picture(qRgb(255, 0, 255));
    // The two black pixels are the only ones unlike the upper right corner, so the mask is x 3, y
    // 3, width 2, height 1.
    up.setPixel(3, 3, qRgb(0, 0, 0));
    up.setPixel(4, 3, qRgb(0, 0, 0));
    button.SetBitmapUp(up);
    button.SetAutoSize(true);
    EXPECT_EQ(button.size(), QSize(8, 8));
    button.SetTransparentPoint(tcUpperRight);
    button.SetTransparent(true);
    EXPECT_EQ(button.mask(), QRegion(3, 3, 2, 1));
    button.SetTransparent(false);
    EXPECT_TRUE(button.mask().isEmpty());
}
