/*
 * Exercises four small widgets: a label with a second caption and a flat line, a clickable label,
 * a splitter grip, and a panel that acts as one button together with its attached labels. Input is
 * synthetic; handlers count the clicks, and the visible effect is read back from positions,
 * palettes and rectangles.
 */
#include "compo/ClicLabel.h"
#include "compo/ReliefLabel.h"
#include "compo/ZELSpeedPanel.h"
#include "compo/ZelSimpleSplitter.h"
#include "compo/tests/TestApp.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(ReliefLabelTest, CaptionsAndFlatLine)
{
    TestApp();
    TReliefLabel label;
    label.resize(200, 20);
    label.setText("Version");
    label.SetCaption2("1.0");
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The second caption mirrors the first: left becomes right with the vertical flag kept, while
    // centred stays centred.
    EXPECT_EQ(label.Caption2Alignment(), Qt::AlignRight | Qt::AlignVCenter);
    label.setAlignment(Qt::AlignHCenter);
    EXPECT_EQ(label.Caption2Alignment(), Qt::AlignHCenter);

    label.SetBevel(bvRaised);
    label.SetFlatStyle(TFlatStyle::fsBottom);
    // The bottom line takes 3 of the 20 rows from the text.
    EXPECT_EQ(label.TextRect(), QRect(0, 0, 200, 17));
    label.grab(); // paints
    // The flat style replaces the raised bevel set just before it.
    EXPECT_EQ(label.Bevel(), bvNone);
    const int plain = QLabel("Version").sizeHint().height();
    EXPECT_EQ(label.sizeHint().height(), plain + 2);
}

TEST(ClicLabelTest, ABlankAddressOnlyClicks)
{
    TestApp();
    TClicLabel label;
    label.setText("link");
    label.resize(50, 20);
    label.LinkedAddress = "   ";
    int clicks = 0;
    label.OnClick = [&](QObject*) { ++clicks; };
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);

    const QColor normal = label.palette().color(QPalette::WindowText);
    EXPECT_EQ(normal, QColor(0, 0, 128));
    // Enter and leave are sent by hand because no real pointer moves here. Leaving must bring back
    // the very colour read before entering.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&label, &enter);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), normal);
}

TEST(ZelSimpleSplitterTest, GripIsCentredOnLongHandles)
{
    // The grip is at most 100 long: on a 300 handle it starts at (300 - 100) / 2 = 100, and an 80
    // handle is covered entirely.
    EXPECT_EQ(TZelSimpleSplitter::GripRect(QRect(0, 0, 300, 6), true), QRect(100, 0, 100, 6));
    EXPECT_EQ(TZelSimpleSplitter::GripRect(QRect(0, 0, 6, 300), false), QRect(0, 100, 6, 100));
    EXPECT_EQ(TZelSimpleSplitter::GripRect(QRect(0, 0, 80, 6), true), QRect(0, 0, 80, 6));
}

TEST(ZELSpeedPanelTest, KeysAndAttachedLabels)
{
    TestApp();
    TZELSpeedPanel panel;
    panel.resize(200, 60);
    auto* label = new QLabel("choice", &panel);
    label->move(10, 10);
    panel.AttachLabel(label);
    panel.show();
    int clicks = 0;
    panel.OnClick = [&](QObject*) { ++clicks; };

    QTest::keyRelease(&panel, Qt::Key_Return); // no press before: nothing
    EXPECT_EQ(label->pos(), QPoint(10, 10));
    // The click fires on the press, and the release adds none. While the panel is held down its
    // label sits one pixel right and down.
    QTest::keyPress(&panel, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(label->pos(), QPoint(11, 11));
    EXPECT_EQ(panel.Button()->ButtonState(), bsDown);
    QTest::keyRelease(&panel, Qt::Key_Return);
    EXPECT_EQ(label->pos(), QPoint(10, 10));
    EXPECT_EQ(clicks, 1);

    // A right press on the label counts as a click but does not push the panel in; the left press
    // below does both.
    QTest::mousePress(label, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(panel.Pressed());
    QTest::mouseRelease(label, Qt::RightButton, {}, QPoint(2, 2));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(label->pos(), QPoint(11, 11));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(label->pos(), QPoint(10, 10));

    // Press and release on the button itself must add one click, not two.
    QTest::mouseClick(panel.Button(), Qt::LeftButton, {}, QPoint(100, 30));
    EXPECT_EQ(clicks, 4);
}
