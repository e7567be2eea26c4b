// The splitter with its arrow button: a click on the button collapses the
// neighbour and a second one gives its size back, a drag beside the button
// resizes, and the arrow turns and lights up as it should.

#include "compo/ZELSplitter.h"

#include "compo/tests/TestApp.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class ZELSplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        owner = std::make_unique<TZELSplitter>(Qt::Vertical);
        splitter = owner.get();
        splitter->resize(200, 300);
        for (int i = 0; i < 2; ++i) {
            auto* pane = new QWidget;
            pane->setMinimumHeight(35);
            splitter->addWidget(pane);
        }
        splitter->setSizes({200, 95});
        splitter->show();
        QApplication::processEvents();
    }
    QSplitterHandle* Bar() const { return splitter->handle(1); }
    QPoint ButtonCentre() const { return TZELSplitter::ButtonRect(Bar()->rect(), Qt::Vertical).center(); }

    std::unique_ptr<TZELSplitter> owner;
    TZELSplitter* splitter = nullptr;
};

TEST_F(ZELSplitterTest, AClickOnTheButtonCollapsesTheNeighbourAndASecondOneRestoresIt)
{
    EXPECT_EQ(Bar()->height(), 5);
    EXPECT_EQ(splitter->ArrowDirection(), Qt::DownArrow) << "the bar would move onto the lower widget";
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, ButtonCentre());
    EXPECT_TRUE(splitter->IsCollapsed());
    EXPECT_EQ(splitter->sizes(), (QList<int>{295, 0})) << "below the minimum height";
    EXPECT_EQ(splitter->ArrowDirection(), Qt::UpArrow);
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, ButtonCentre());
    EXPECT_EQ(splitter->sizes(), (QList<int>{200, 95}));

    // A press on the button released elsewhere is no click.
    QTest::mousePress(Bar(), Qt::LeftButton, {}, ButtonCentre());
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(splitter->sizes(), (QList<int>{200, 95}));

    // The upper neighbour collapses upwards.
    splitter->SetNeighbour(0);
    EXPECT_EQ(splitter->ArrowDirection(), Qt::UpArrow);
    splitter->ToggleNeighbour();
    EXPECT_EQ(splitter->sizes(), (QList<int>{0, 295}));
    EXPECT_EQ(splitter->ArrowDirection(), Qt::DownArrow);
}

TEST_F(ZELSplitterTest, ADragBesideTheButtonResizes)
{
    const QPoint start(8, 2);
    ASSERT_FALSE(TZELSplitter::ButtonRect(Bar()->rect(), Qt::Vertical).contains(start));
    QTest::mousePress(Bar(), Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, -50)), Bar()->mapToGlobal(QPointF(start + QPoint(0, -50))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Bar(), &move);
    QTest::mouseRelease(Bar(), Qt::LeftButton, {}, start + QPoint(0, -50));
    EXPECT_EQ(splitter->sizes(), (QList<int>{150, 145}));
    EXPECT_FALSE(splitter->IsCollapsed());
}

TEST_F(ZELSplitterTest, TheArrowPicturesPointTheirWayAndLightUp)
{
    const QSize size(40, 5);
    const QImage down = TZELSplitter::ArrowPicture(Qt::DownArrow, false, size).toImage();
    const QImage up = TZELSplitter::ArrowPicture(Qt::UpArrow, false, size).toImage();
    EXPECT_NE(down, up);
    // The point of a down arrow is at the bottom, an up arrow's at the top.
    EXPECT_EQ(down.pixelColor(19, 3), QColor(Qt::black));
    EXPECT_NE(down.pixelColor(17, 3), QColor(Qt::black));
    EXPECT_EQ(down.pixelColor(17, 1), QColor(Qt::black)) << "wide at the top";
    EXPECT_EQ(up.pixelColor(19, 1), QColor(Qt::black));
    EXPECT_NE(up.pixelColor(17, 1), QColor(Qt::black));
    EXPECT_NE(TZELSplitter::ArrowPicture(Qt::DownArrow, true, size).toImage().pixelColor(5, 2),
              down.pixelColor(5, 2));
    EXPECT_EQ(TZELSplitter::ButtonRect(QRect(0, 0, 200, 5), Qt::Vertical), QRect(80, 0, 40, 5));
}

} // namespace
