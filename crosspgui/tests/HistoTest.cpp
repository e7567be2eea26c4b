/*
 * Tests a horizontal bar chart by its geometry methods, by pixels of an off-screen rendering and
 * by the tooltips that simulated mouse moves produce. Series are drawn over one another in a row,
 * so a later series covers part of an earlier one, and the fixture's helpers turn that drawing
 * into colours that can be compared.
 */
#include "crosspgui/common/GraphSeries.h"
#include "crosspgui/common/Histo.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class HistoTest : public ::testing::Test {
protected:
    // The plot edges expected below are worked out from this size.
    HistoTest() { chart.resize(400, 200); }

    QImage rendered()
    {
        QImage image(chart.size(), QImage::Format_ARGB32);
        // A new QImage has undefined contents, so it is cleared before the chart draws on it.
        image.fill(Qt::transparent);
        chart.render(&image);
        return image;
    }
    // The distinct colours along the middle line of a bar, ends left out.
    QSet<QRgb> colorsAlong(const QImage &image, const QRect &bar)
    {
        QSet<QRgb> colors;
        // For a bar from x = 0 to 99 this samples 2 to 97, which keeps the outline out of the set.
        for (int x = bar.left() + 2; x < bar.right() - 1; ++x)
            colors.insert(image.pixel(x, bar.center().y()));
        return colors;
    }
    void hover(const QPoint &point)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(point), chart.mapToGlobal(QPointF(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the tooltip can be read as soon as hover returns.
        QCoreApplication::sendEvent(&chart, &move);
    }

    Histo chart;
};

} // namespace

TEST_F(HistoTest, EmptyChartDrawsPlotGridAndLegendBox)
{
    // With no series just the 5 pixels of margin remain of the height; a later test adds one text
    // line per series.
    EXPECT_EQ(chart.legendRect(), QSize(21, 5));
    EXPECT_EQ(chart.scaleMax(), 2);
    const QRect plot = chart.plotRect();
    EXPECT_EQ(plot.top(), 0);
    EXPECT_EQ(plot.left(), 5);
    EXPECT_EQ(plot.right(), 400 - 1 - 42);
    EXPECT_EQ(plot.bottom(), 200 - 1 - chart.scaleLabelHeight());

    const QImage image = rendered();
    const int gridX = plot.left() + plot.width() / 2;
    EXPECT_EQ(QColor(image.pixel(gridX, plot.top() + 2)), QColor(Qt::gray));
    // Five pixels beside the grid line the background must be white, which shows that the grey is
    // a line and not a fill.
    EXPECT_EQ(QColor(image.pixel(gridX - 5, plot.top() + 2)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(plot.left() - 1, plot.center().y())), QColor(Qt::black));
    // The legend box's outline, 10 pixels right of the plot.
    EXPECT_EQ(QColor(image.pixel(plot.right() + 10, plot.top() + 2)), QColor(Qt::black));
}

TEST_F(HistoTest, ScaleEndsTwoAboveTheLargestValueRounded)
{
    struct Case {
        double largest;
        int scaleEnd;
    };
    // 37.4 rounds to 37 and ends at 39, 37.5 rounds to 38 and ends at 40. Zero and negative values
    // leave the end at 2.
    const Case cases[] = {{37.4, 39}, {37.5, 40}, {0, 2}, {-5, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.largest);
        chart.clear();
        chart.addSeries("Used", Qt::blue)->addValue(c.largest, QString());
        EXPECT_EQ(chart.scaleMax(), c.scaleEnd);
    }
}

TEST_F(HistoTest, LaterSeriesFillSolidOrWithGradient)
{
    struct Case {
        const char *name;
        double first;
        double second;
        bool gradient;
    };
    const Case cases[] = {
        {"half of the previous value", 80, 40, true},
        {"below one percent of it", 80, 0.5, false},   // 0.5 is 0.6 % of 80
        {"previous value zero", 0, 40, false},
        {"previous value negative", -10, 40, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        chart.clear();
        // The chart has to be wide for the 0.5 row: on a scale ending at 82 that bar would be
        // about two pixels wide in a 400 pixel chart, and colorsAlong would have nothing left to
        // sample.
        chart.resize(2000, 200);
        chart.addSeries("Free", Qt::yellow)->addValue(c.first, QString());
        chart.addSeries("Used", Qt::blue, Qt::red)->addValue(c.second, QString());
        const QRect bar = chart.barRect(1, 0);
        ASSERT_FALSE(bar.isNull());
        const QSet<QRgb> colors = colorsAlong(rendered(), bar);
        // A gradient gives many colours along the bar; a solid fill gives exactly the first
        // colour, blue, and none of the red.
        if (c.gradient)
            EXPECT_GT(colors.size(), 3);
        else
            EXPECT_EQ(colors, QSet<QRgb>({QColor(Qt::blue).rgb()}));
    }
}

TEST_F(HistoTest, HoverTellsTheSegmentUnderThePointer)
{
    GraphSeries *free = chart.addSeries("Free", Qt::yellow);
    GraphSeries *used = chart.addSeries("Used", Qt::blue, Qt::red);
    free->addValue(60, QString());
    used->addValue(20, "20 %");
    free->addValue(10, QString());
    used->addValue(10, QString());

    const QRect freeBar = chart.barRect(0, 0);
    const QRect usedBar = chart.barRect(1, 0);
    // Just right of the Used bar the pointer is still over the Free bar, whose visible part is 60
    // - 20 = 40. That is 66.67% of the row's 60, and the covered 20 are the other 33.33%.
    hover(QPoint(usedBar.right() + 5, freeBar.center().y()));
    EXPECT_EQ(chart.toolTip(), "Free: 66.67%\nTotal: 40.00%");
    hover(usedBar.center());
    EXPECT_EQ(chart.toolTip(), "Used: 33.33%\nTotal: 20.00%");
    hover(chart.barRect(1, 1).center());
    EXPECT_EQ(chart.toolTip(), "Used: 100.00%\nTotal: 10.00%");
    // Beyond the longest bar of the row the tooltip must be emptied, not left at its last text.
    hover(QPoint(freeBar.right() + 40, freeBar.center().y()));
    EXPECT_EQ(chart.toolTip(), QString());

    // A row the last series lacks: the first series keeps its whole value.
    free->addValue(30, QString());
    int series = -1;
    int row = -1;
    ASSERT_TRUE(chart.barAt(chart.barRect(0, 2).center(), &series, &row));
    // Free now has three values and Used two, so nothing is taken off the 30 and it makes up the
    // whole row.
    EXPECT_EQ(chart.barHint(series, row), "Free: 100.00%\nTotal: 30.00%");
    EXPECT_TRUE(chart.barRect(1, 2).isNull());
    rendered();   // rows without a value are skipped when drawing
}

TEST_F(HistoTest, TitlesTakeTheirLineAboveAndBelow)
{
    const int h = chart.fontMetrics().height();
    chart.setTitle("Allocated percent for logs files on the log partition");
    // A title takes one text line plus 4 pixels from the top, and the axis title takes the same
    // from the bottom.
    EXPECT_EQ(chart.plotRect().top(), h + 4);
    EXPECT_EQ(chart.plotRect().bottom(), 200 - 1 - chart.scaleLabelHeight());
    chart.setAxisTitle("Percent allocated on the partition");
    EXPECT_EQ(chart.plotRect().bottom(), 200 - 1 - chart.scaleLabelHeight() - (h + 4));
    // Clearing the title gives its space back to the plot.
    chart.setTitle(QString());
    EXPECT_EQ(chart.plotRect().top(), 0);
    rendered();
}

TEST_F(HistoTest, SeriesMoveBetweenCharts)
{
    GraphSeries *series = chart.addSeries("Used", Qt::blue);
    // Adding a series the chart already owns returns it and does not list it twice.
    EXPECT_EQ(chart.addSeries(series), series);
    EXPECT_EQ(chart.series().size(), 1);
    EXPECT_EQ(series->secondColor(), QColor(Qt::blue));

    Histo other;
    other.addSeries(series);
    // A series has one owner at a time, so adding it to the second chart takes it out of the
    // first.
    EXPECT_TRUE(chart.series().isEmpty());
    EXPECT_EQ(series->owner(), &other);

    GraphSeries *empty = other.addSeries();
    EXPECT_EQ(empty->owner(), &other);
    // Without a colour argument the colour stays invalid instead of falling back to a default.
    EXPECT_FALSE(empty->color().isValid());
    EXPECT_EQ(other.series().size(), 2);
    EXPECT_EQ(other.legendRect().height(), 2 * other.fontMetrics().height() + 5);
    other.clear();
    EXPECT_TRUE(other.series().isEmpty());
}
