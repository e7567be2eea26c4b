// The flow layout: its widgets from the left in rows as wide as it is, each
// row as high as its highest widget, the hidden ones left out.

#include "compo/FlowLayout.h"

#include "compo/tests/TestApp.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FlowLayout, TheWidgetsGoOnInANewRowWhereTheWidthRunsOut)
{
    TestApp();
    struct Case {
        int width;
        std::vector<QPoint> places;   // of the four widgets
        int height;
    };
    // Widgets 100, 60, 80 and 40 wide (the third 30 high, the others 20), 5 apart, margins of 2.
    const Case cases[] = {
        {400, {{2, 2}, {107, 2}, {172, 2}, {257, 2}}, 34},
        {250, {{2, 2}, {107, 2}, {2, 27}, {87, 27}}, 59},
        {104, {{2, 2}, {2, 27}, {2, 52}, {2, 87}}, 109},
        {50, {{2, 2}, {2, 27}, {2, 52}, {2, 87}}, 109},   // narrower than a widget: one a row, not cut
    };
    QWidget bar;
    auto* layout = new TFlowLayout(&bar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(5);
    std::vector<QWidget*> widgets;
    for (const QSize size : {QSize(100, 20), QSize(60, 20), QSize(80, 30), QSize(40, 20)}) {
        widgets.push_back(new QWidget(&bar));
        widgets.back()->setFixedSize(size);
        layout->addWidget(widgets.back());
    }
    EXPECT_EQ(layout->sizeHint(), QSize(2 + 100 + 5 + 60 + 5 + 80 + 5 + 40 + 2, 34));
    EXPECT_EQ(layout->minimumSize(), QSize(104, 34));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(layout->heightForWidth(c.width), c.height);
        layout->setGeometry(QRect(0, 0, c.width, c.height));
        for (size_t i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(widgets[i]->pos(), c.places[i]) << i;
    }
    // A hidden widget takes no place.
    widgets[1]->hide();
    EXPECT_EQ(layout->heightForWidth(250), 34);
    layout->setGeometry(QRect(0, 0, 250, 34));
    EXPECT_EQ(widgets[2]->pos(), QPoint(107, 2));
}

} // namespace
