/*
 * Checks the axis labels and the line diagram against real Qt chart objects, without showing a
 * window. The diagram tests fill item models with pairs of x and y columns, style the y cells
 * through chart roles and hand the models to a diagram, whose range, axes and series are then read
 * back. The time span of the chart comes from the monitoring parameters, which a test can replace
 * for as long as its ChartDuration object lives. The last test also saves the drawn chart as a
 * picture.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/ChartAxes.h"
#include "crosspgui/data/ChartRoles.h"
#include "crosspgui/data/MyLineDiagram.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLineSeries>
#include <QPen>
#include <QStandardItemModel>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Monitoring parameters with another chart duration.
class ChartDuration : public DataSourceDirectory
{
public:
    explicit ChartDuration(int seconds)
    {
        // The duration is set before install(), so whoever reads the installed directory finds the
        // new value from the start.
        params.memoryLimits.graphicDuration = seconds;
        install(this);
    }
    // Puts nullptr in place of this object, which would otherwise stay installed after its end.
    ~ChartDuration() override { install(nullptr); }
    std::optional<Source> sourceOfConnection(int) const override { return std::nullopt; }
    MonitoringParams monitoringParams() const override { return params; }

private:
    MonitoringParams params;
};

// A chart model of series (x, y) pairs, styled as the history models are.
class SeriesModel : public QStandardItemModel
{
public:
    struct Style {
        QPen pen;
        QColor brush;
        QVariant area;   // no value: the diagram's choice
    };

    // Adds a series of the points (negative age, value).
    void addSeries(const QList<QPointF>& points, const Style& style)
    {
        // Each series takes the next two columns: the first has x in column 0 and y in column 1,
        // the second uses 2 and 3.
        const int x = columnCount();
        setColumnCount(x + 2);
        // Rows are only added, so a shorter series that comes later leaves the longer one whole
        // and has empty cells at its own end.
        if (rowCount() < points.size())
            setRowCount(int(points.size()));
        for (int row = 0; row < points.size(); ++row) {
            setData(index(row, x), points.at(row).x());
            setData(index(row, x + 1), points.at(row).y());
        }
        // Styles the y cell of every row, also past the end of this series. Rows that a longer
        // series adds later stay unstyled for the earlier ones.
        for (int row = 0; row < rowCount(); ++row) {
            setData(index(row, x + 1), style.pen, ChartRoles::DatasetPenRole);
            setData(index(row, x + 1), QBrush(style.brush), ChartRoles::DatasetBrushRole);
            setData(index(row, x + 1), style.area, ChartRoles::AreaRole);
        }
    }
};

} // namespace

TEST(ChartAxes, LabelTheirTicks)
{
    struct Case {
        AxisLabel label;
        const char* tick;
        QString expected;
    };
    // Time ticks are negative ages: -125 is shown as 2 * 60 + 5 seconds. A time or percent tick
    // with a fraction gives 0, while a bit tick is cut to its whole part. The bit ticks also cover
    // exponent notation and 2^64 - 1, which a double cannot hold exactly.
    const Case cases[] = {
        {TimeAxis::customizedLabel, "-125", "2m5s"},
        {TimeAxis::customizedLabel, "-59", "59s"},
        {TimeAxis::customizedLabel, "0", "0s"},
        {TimeAxis::customizedLabel, "-600", "10m0s"},
        {TimeAxis::customizedLabel, "2.5", "0s"},
        {PercentAxis::customizedLabel, "40", "40 %"},
        {PercentAxis::customizedLabel, "12.5", "0 %"},
        {BitAxis::customizedLabel, "2.5", formatBits(2)},
        {BitAxis::customizedLabel, "1500", formatBits(1500)},
        {BitAxis::customizedLabel, "18446744073709551615", formatBits(18446744073709551615ull)},
        {BitAxis::customizedLabel, "4e+09", formatBits(4000000000ull)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        EXPECT_EQ(c.label(c.tick), c.expected);
    }
}

TEST(ChartAxes, RebuildPutsRoundTicksOverTheRange)
{
    QCategoryAxis axis;
    ChartAxes::rebuild(&axis, -900, 0, TimeAxis::customizedLabel);
    // The step is 200 seconds, so the labels stand at -800, -600, -400, -200 and 0; -900 gets no
    // label but stays the minimum.
    EXPECT_EQ(axis.categoriesLabels(), QStringList({"13m20s", "10m0s", "6m40s", "3m20s", "0s"}));
    EXPECT_EQ(axis.min(), -900);
    EXPECT_EQ(axis.max(), 0);
    // A new range replaces every label.
    ChartAxes::rebuild(&axis, 0, 100, PercentAxis::customizedLabel);
    EXPECT_EQ(axis.categoriesLabels(), QStringList({"0 %", "20 %", "40 %", "60 %", "80 %", "100 %"}));
    // Without a label function the ticks show their plain numbers.
    ChartAxes::rebuild(&axis, 0, 4, nullptr);
    EXPECT_EQ(axis.categoriesLabels(), QStringList({"0", "1", "2", "3", "4"}));
}

TEST(MyLineDiagram, RangeEndsNowAndLeavesHeadRoom)
{
    struct Case {
        double highest;
        bool percent;
        int duration;
        double top;
    };
    // The top is 4/3 of the highest value: 300 gives 400 and 3e9 gives 4e9. If no value is above 0
    // it is 400/3, the same as for a highest value of 100.
    const Case cases[] = {
        {0, false, 900, 400.0 / 3},
        {300, false, 900, 400},
        {0, true, 900, 100},
        {250, true, 900, 100},   // a use above 100 % keeps the percent range
        {3e9, false, 1200, 4e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.highest) + (c.percent ? " percent" : ""));
        // Declared first and so destroyed last: the duration stays installed while the diagram of
        // this round lives.
        const ChartDuration duration(c.duration);
        QChart chart;
        SeriesModel model;
        // The highest value is in the middle and the oldest point is at -60, so a range taken from
        // the end points or from the ages in the model would fail the checks.
        model.addSeries({{-60, c.highest / 2}, {-30, c.highest}, {0, 0}}, {});
        MyLineDiagram diagram(&chart);
        diagram.addModel(&model);
        if (c.percent)
            diagram.setPercentScale();
        const QPair<QPointF, QPointF> range = diagram.calculateDataBoundaries();
        EXPECT_EQ(range.first, QPointF(-c.duration, 0));
        EXPECT_DOUBLE_EQ(range.second.x(), 0);
        EXPECT_DOUBLE_EQ(range.second.y(), c.top);
        EXPECT_DOUBLE_EQ(diagram.valueAxis()->max(), c.top);
        EXPECT_DOUBLE_EQ(diagram.timeAxis()->min(), -c.duration);
    }
}

// The throughput chart: the outgoing series an area without line, the
// incoming one a blue line; a reset of the model rebuilds the points.
TEST(MyLineDiagram, DrawsTheSeriesOfItsModelsAsTheyAreStyled)
{
    QList<QPointF> outgoing;
    QList<QPointF> incoming;
    // Gives 31 points, one every 30 seconds. The incoming values peak just below 6.5e8, because no
    // sample hits the top of the sine exactly; the check of the axis maximum therefore has a
    // tolerance.
    for (int age = -900; age <= 0; age += 30) {
        outgoing.append(QPointF(age, 2e8 + 1.2e8 * std::sin(age / 90.0)));
        incoming.append(QPointF(age, 4e8 + 2.5e8 * std::sin(age / 120.0 + 1)));
    }
    SeriesModel out;
    out.addSeries(outgoing, {QPen(Qt::NoPen), Qt::green, QVariant()});
    SeriesModel in;
    QPen blue(Qt::blue);
    blue.setWidth(2);
    in.addSeries(incoming, {blue, Qt::green, false});

    // The view takes ownership of the chart. The diagram is declared later and so is destroyed
    // first, while the chart still exists.
    QChart* chart = new QChart;
    QChartView view(chart);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(640, 360);
    MyLineDiagram diagram(chart, BitAxis::customizedLabel);
    diagram.addModel(&out);
    diagram.addModel(&in);
    diagram.timeAxis()->setTitleText("Time elapsed");
    diagram.valueAxis()->setTitleText("Number of bits");

    const QList<QAbstractSeries*> drawn = diagram.series();
    // The lines below index this list, so a wrong count has to end the test here.
    ASSERT_EQ(drawn.size(), 2);
    const auto* area = qobject_cast<QAreaSeries*>(drawn.at(0));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->pen().style(), Qt::NoPen);
    EXPECT_EQ(area->brush().color(), QColor(0, 255, 0, MyLineDiagram::AreaTransparency));
    EXPECT_EQ(area->upperSeries()->points(), outgoing);
    const auto* line = qobject_cast<QLineSeries*>(drawn.at(1));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(line->pen().width(), 2);
    EXPECT_EQ(line->points(), incoming);
    // The highest incoming value sets the range.
    EXPECT_NEAR(diagram.valueAxis()->max(), 6.5e8 * 4 / 3, 1e7);

    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(view.grab().save(artefacts.filePath("throughput-chart.png")));

    // New points of a model replace the old ones in the same series.
    in.setData(in.index(0, 1), 1e9);
    // The diagram keeps the series object, so the pointer taken before the change can still be
    // read.
    EXPECT_EQ(diagram.series().at(1), drawn.at(1));
    EXPECT_EQ(line->points().first(), QPointF(-900, 1e9));
    // Clearing drops the model's columns, and its series leaves the diagram with them. The old
    // pointer is not read after this.
    in.clear();
    EXPECT_EQ(diagram.series().size(), 1);
}
