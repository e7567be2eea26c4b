// The charts of an emulated appliance's "monitor" log: the curves the five
// choice texts name, a long period drawn with about 500 points per curve,
// the axes' texts, the choice kept when the user changes it, and the
// percent axis held at 0..100 on request, and the zoom of one chart with
// the right mouse button.

#include "logdesk/views/FNewGraph.h"

#include "firewall/modules/src/tests/SessionHarness.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/StationTimeZone.h"
#include "logdesk/views/ContnrForm.h"
#include "logdesk/views/FCustoGraph.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/FGridStatSrv.h"
#include "logdesk/views/FSelectTime.h"
#include "logdesk/views/dmFwTraduction.h"
#include "logdesk/views/ZoomChartView.h"
#include "logdesk/views/tests/SeededDatabase.h"
#include "logdesk/views/tests/ViewShots.h"

#include <QChart>
#include <QCoreApplication>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QAction>
#include <QCategoryAxis>
#include <QMenu>
#include <QLabel>
#include <QLineSeries>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <atomic>

namespace {

// The titles of a chart's series, in order.
std::vector<std::string> Titles(QChartView* view)
{
    // The charts hand out their series in the order they were added, and the tests compare the
    // whole vector, so a changed drawing order fails them as much as a missing curve does.
    std::vector<std::string> titles;
    for (QAbstractSeries* series : view->chart()->series())
        titles.push_back(series->name().toStdString());
    return titles;
}

// Holds a connected session, settings and a chart container for each test. The tests read their
// changes back from configuration_, the same object given to the container, so a choice made in
// the tree shows up there at once.
class NewGraphTest : public sessiontest::ApplianceSessionTest {
protected:
    // An appliance of 10,000 samples, one a minute from 1 December.
    void SetUp() override
    {
        ApplianceSessionTest::SetUp();
        StartAppliance([](appliance::Config& c) {
            // 10,000 samples a minute apart last 6 days, 22 hours and 40 minutes, so the last one
            // stands at 22:39 on 7 December and the period set below, which ends on 8 December,
            // takes them all.
            c.logLines = 10000;
            c.logStart = "2026-12-01 00:00:00";
            c.logStepSeconds = 60;
        });
        ASSERT_TRUE(session->Connect()) << Trace();
        // The names are deliberately not in drawing order: the chart shows "security" before "cpu
        // userland" although cpu_other comes first here. The text says which curves are chosen,
        // not how they are ordered.
        configuration_.Write(TLogdeskText::MonGraphSensor, " [cpu_other] [security]");
        configuration_.Write(TLogdeskText::MonGraphIntf, " [Ethernet0] [Ethernet2]");
        configuration_.Write(TLogdeskText::MonGraphSensorIf, " [Iin] [Iout]");
        configuration_.Write(TLogdeskText::MonGraphQos, " [web]");
        configuration_.Write(TLogdeskText::MonGraphSensorQos, " [Qmaxin]");
        // Starts with the percent axis free, so that the test of the 0..100 range can see it
        // change when the box is clicked.
        configuration_.Write(TLogdeskFlag::GraphCpuUp100, false);
        container_ = std::make_unique<TContnrForm>(session.get(), &window_, configuration_);
        // The source is described by hand here, without ReadApplianceInfo, so the interfaces come
        // from the log lines and not from a configuration of the appliance.
        container_->Source().Kind = skAppliance;
        container_->Source().Flags = cfApplianceConnected;
        container_->SelectTime().SetSelection(TforSelectTime::stManual);
        container_->SelectTime().SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-08 00:00:00"));
    }
    void TearDown() override
    {
        // The container was given a raw pointer to the session, so it is destroyed before the base
        // fixture's teardown runs.
        container_.reset();
        ApplianceSessionTest::TearDown();
    }

    TforNewGraph& Graph() { return container_->Graph(); }
    // A shorter period where the number of samples does not matter.
    void OneDay()
    {
        container_->SelectTime().SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-02 00:00:00"));
    }
    static QValueAxis* RightAxis(QChartView* view)
    {
        // An empty axis list gives null here and not an access out of range. The callers use the
        // result directly, so the chart must have been drawn before.
        return qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    }
    QTreeWidgetItem* Leaf(const QString& parent, const QString& caption)
    {
        // The caption alone is not enough to name an item, so the direct parent's caption must
        // match too. Top level items have no parent and are never found. A group below another one
        // is found as well, such as "Traffic by interface" under "Interfaces". Null means no
        // match.
        for (QTreeWidgetItemIterator it(Graph().Customisation().vtGraph); *it; ++it)
            if ((*it)->text(0) == caption && (*it)->parent() && (*it)->parent()->text(0) == parent)
                return *it;
        return nullptr;
    }

    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    QWidget window_;
    // Declared after the window and the settings it is built on, so that it would go before them
    // even without the reset in TearDown: members are destroyed in reverse order.
    std::unique_ptr<TContnrForm> container_;
};

TEST_F(NewGraphTest, TheChosenCurvesOfTheMonitorLogAreDrawnWithAboutFiveHundredPoints)
{
    container_->RefreshGrapheLog();
    const TMonitorSerieList& series = Graph().Series();
    ASSERT_EQ(series.PointCount(), 10000);
    // The series list knows all three interfaces and both queues of the log, although only two
    // interfaces and one queue are chosen. The choice limits what is drawn, not what is parsed.
    ASSERT_EQ(series.Interfaces().size(), 3u);
    EXPECT_EQ(series.Queues().size(), 2u);
    EXPECT_EQ(Titles(Graph().chartUp), (std::vector<std::string>{"security", "cpu userland"}));
    // Two interfaces with two indicators each, then one queue with one indicator, make five
    // curves. The settings name interfaces as Ethernet0 and Ethernet2, the titles by their aliases
    // "out" and "dmz".
    EXPECT_EQ(Titles(Graph().chartDown),
              (std::vector<std::string>{"out (throughput in)", "out (throughput out)", "dmz (throughput in)",
                                        "dmz (throughput out)", "web (throughput max in)"}));
    for (QChartView* view : {Graph().chartUp, Graph().chartDown})
        for (QAbstractSeries* serie : view->chart()->series()) {
            SCOPED_TRACE(serie->name().toStdString());
            // 10,000 samples drawn as 500 points is one point for 20 samples.
            EXPECT_EQ(static_cast<QLineSeries*>(serie)->count(), 500);
        }
    auto* time = qobject_cast<QCategoryAxis*>(Graph().chartUp->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(time);
    // The samples end at 22:39 on 7 December, before the next midnight, so no "08 00h" is
    // expected.
    EXPECT_EQ(time->categoriesLabels(),
              (QStringList{"01 00h", "02 00h", "03 00h", "04 00h", "05 00h", "06 00h", "07 00h"}))
        << "about a week, by days of the appliance's clock";
    EXPECT_EQ(time->titleText(), "Day & hours");
    EXPECT_EQ(RightAxis(Graph().chartUp)->titleText(), "Percent");
    EXPECT_EQ(RightAxis(Graph().chartDown)->titleText(), "Number of MBits/s");

    // The tree shows the choice of the settings.
    TforCustoGraph& choice = Graph().Customisation();
    // The customisation window is not on screen yet, so isVisible would be false for both widgets.
    // isVisibleTo asks whether they would show if the window did.
    EXPECT_TRUE(choice.vtGraph->isVisibleTo(&choice));
    EXPECT_FALSE(choice.panNoData->isVisibleTo(&choice));
    ASSERT_TRUE(Leaf("Interfaces list", "dmz"));
    EXPECT_EQ(Leaf("Interfaces list", "dmz")->checkState(0), Qt::Checked);
    // "in" is the alias of Ethernet1, the one interface the settings leave out.
    EXPECT_EQ(Leaf("Interfaces list", "in")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Leaf("Indicators", "system")->checkState(0), Qt::Unchecked);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the graph to the layout makes it a child of host, which is a local and deletes its
    // children when the test ends. The graph belongs to the container, so it must be handed back
    // before that.
    layout->addWidget(&Graph());
    host.resize(1100, 700);
    host.show();
    Graph().show();
    Graph().ShowCustomisation(true);
    QCoreApplication::processEvents();
    SaveShot(&host, "charts.png");
    SaveShot(&choice, "charts-customize.png");
    layout->removeWidget(&Graph());
    // removeWidget only takes the graph out of the layout and leaves host as its parent, so the
    // parent has to be changed as well.
    Graph().setParent(&window_);
}

TEST_F(NewGraphTest, AChangeOfTheChoiceIsKeptAndDrawn)
{
    OneDay();
    container_->RefreshGrapheLog();
    ASSERT_TRUE(Leaf("Indicators", "system"));
    // No event loop runs between this and the checks: the change of the tick writes the setting
    // and redraws the chart before setCheckState returns.
    Leaf("Indicators", "system")->setCheckState(0, Qt::Checked);
    // The text is written anew from the tree and not appended to: " [cpu_other] [security]" comes
    // back with "security" first and the new "system" in between.
    EXPECT_EQ(configuration_.Read(TLogdeskText::MonGraphSensor), " [security] [system] [cpu_other]");
    EXPECT_EQ(Titles(Graph().chartUp), (std::vector<std::string>{"security", "system", "cpu userland"}));
    // A group gives its state to its children; a list group is checked when all its leaves are.
    QTreeWidgetItem* traffic = Leaf("Interfaces", "Traffic by interface");
    ASSERT_TRUE(traffic);
    // Iin and Iout are ticked, but two of the four indicators do not make the group checked.
    EXPECT_EQ(traffic->checkState(0), Qt::Unchecked);
    traffic->setCheckState(0, Qt::Checked);
    EXPECT_EQ(configuration_.Read(TLogdeskText::MonGraphSensorIf), " [Iin] [Imaxin] [Iout] [Imaxout]");
    // Ethernet0 and Ethernet2 were ticked already, so this third leaf completes the list and its
    // group turns checked.
    Leaf("Interfaces list", "in")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Leaf("Interfaces", "Interfaces list")->checkState(0), Qt::Checked);
    // By alias the order is dmz, in, out, hence Ethernet2, Ethernet1, Ethernet0. The curves do not
    // follow it: the lower chart draws "out" before "dmz".
    EXPECT_EQ(configuration_.Read(TLogdeskText::MonGraphIntf), " [Ethernet2] [Ethernet1] [Ethernet0]")
        << "interfaces in the natural order of their aliases";
    // Three interfaces with four indicators each, and the one curve of the "web" queue: 13.
    EXPECT_EQ(Graph().chartDown->chart()->series().size(), 3 * 4 + 1);

    // A new chart form reads the same choice back.
    TforNewGraph again(&window_, container_->Source());
    // The second form gets a copy of the lines already fetched, so it asks the appliance for
    // nothing. The lines must be in place before ParseLogs, and the charts are read only after
    // ShowCustomisation.
    again.Lines = Graph().Lines;
    ASSERT_TRUE(again.ParseLogs());
    again.ShowCustomisation(false);
    EXPECT_EQ(again.chartUp->chart()->series().size(), 3);
    EXPECT_EQ(again.chartDown->chart()->series().size(), 13);
}

// A day of lines of an appliance an hour ahead of GMT (00:00 to 23:59 on its
// clock) seen from a station fourteen hours ahead: each point stands at its
// line's instant, and the time axes are labelled on the clock chosen in the
// customisation window, as the grids show times.
TEST_F(NewGraphTest, TheTimeAxesAreLabelledOnTheChosenClock)
{
    // The end of the period is included: 00:00 to 23:59 gives 24 * 60 = 1440 lines, the number
    // checked below.
    container_->SelectTime().SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-01 23:59:00"));
    container_->RefreshGrapheLog();
    // Set after the refresh, so the lines are fetched under the former station zone, while the
    // form below parses and draws them under this one.
    const TStationTimeZone station("Pacific/Kiritimati");
    TforNewGraph graph(&window_, container_->Source());
    graph.Lines = Graph().Lines;
    ASSERT_EQ(graph.Lines.size(), 1440u);
    ASSERT_TRUE(graph.ParseLogs());
    graph.ShowCustomisation(false);
    const auto* first = static_cast<QLineSeries*>(graph.chartUp->chart()->series().value(0));
    ASSERT_TRUE(first);
    // A point's x is in milliseconds since the epoch. The axis stores it as a double, which holds
    // such whole numbers exactly, so comparing for equality is sound.
    EXPECT_EQ(qint64(first->at(0).x()), ParseLogTime("2026-11-30 23:00:00").toMSecsSinceEpoch())
        << "the first line's instant: 00:00 at +0100";
    // Index 1439 is the last of the 1440 lines: 23:59 on the appliance's clock, one hour less in
    // GMT.
    EXPECT_EQ(graph.Series().Instant(1439), ParseLogTime("2026-12-01 22:59:00").toMSecsSinceEpoch());
    struct Case {
        const char* item;
        TTimeDisplay mode;
        QStringList labels;
    };
    // Labels stand at every third full hour of the chosen clock. The samples run from 23:00 to
    // 22:59 GMT, which is 13:00 to 12:59 at the station, so its first label is 15h00 and its last
    // 12h00. GMT and the appliance's clock give the same texts for instants an hour apart, which
    // is why the place of a label is checked after the loop.
    const Case cases[] = {
        {"miStationTime", tdStation, {"15h00", "18h00", "21h00", "00h00", "03h00", "06h00", "09h00", "12h00"}},
        {"miGmtTime", tdGmt, {"00h00", "03h00", "06h00", "09h00", "12h00", "15h00", "18h00", "21h00"}},
        {"miFirewallTime", tdAppliance, {"00h00", "03h00", "06h00", "09h00", "12h00", "15h00", "18h00", "21h00"}},
    };
    // The appliance's clock has to stay the last case, because the check after the loop relies on
    // the mode it leaves behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto* item = graph.Customisation().pmTime->findChild<QAction*>(c.item);
        ASSERT_TRUE(item);
        item->trigger();
        EXPECT_EQ(graph.TimeDisplay(), c.mode);
        EXPECT_TRUE(item->isChecked());
        for (QChartView* view : {graph.chartUp, graph.chartDown}) {
            auto* time = qobject_cast<QCategoryAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
            ASSERT_TRUE(time);
            EXPECT_EQ(time->categoriesLabels(), c.labels);
            EXPECT_EQ(time->titleText(), "hours & minutes");
        }
    }
    auto* time = qobject_cast<QCategoryAxis*>(graph.chartUp->chart()->axes(Qt::Horizontal).value(0));
    // With GMT labels the same text would stand an hour later, at 00:00 GMT on 1 December, so this
    // tells the two modes apart where their texts cannot.
    EXPECT_EQ(qint64(time->endValue("00h00")), ParseLogTime("2026-11-30 23:00:00").toMSecsSinceEpoch())
        << "the appliance's midnight";
}

TEST_F(NewGraphTest, PercentUpToOneHundredHoldsTheUpperAxis)
{
    OneDay();
    container_->RefreshGrapheLog();
    QValueAxis* percent = RightAxis(Graph().chartUp);
    EXPECT_LT(percent->max(), 100) << "the samples stay below 60 %";
    Graph().Customisation().cbCPU100->click();
    EXPECT_TRUE(configuration_.Read(TLogdeskFlag::GraphCpuUp100));
    // The axis is fetched again because the click redraws the chart, and the pointer taken before
    // may belong to an axis that is gone.
    percent = RightAxis(Graph().chartUp);
    EXPECT_EQ(percent->min(), 0);
    EXPECT_EQ(percent->max(), 100);
}

TEST_F(NewGraphTest, APeriodWithoutSamplesLeavesTheChartsEmpty)
{
    // Nearly two years before the first line of the log, so the request succeeds with no samples
    // at all. The panel that says so then shows in the customisation window.
    container_->SelectTime().SetPeriod(ParseLogTime("2025-01-01 00:00:00"), ParseLogTime("2025-01-02 00:00:00"));
    container_->RefreshGrapheLog();
    EXPECT_EQ(Graph().Series().PointCount(), 0);
    EXPECT_TRUE(Graph().chartUp->chart()->series().isEmpty());
    EXPECT_TRUE(Graph().chartDown->chart()->series().isEmpty());
    EXPECT_TRUE(Graph().Customisation().panNoData->isVisibleTo(&Graph().Customisation()));
}

// The ranges a chart shows: bottom (milliseconds) then right axis.
struct TShownRanges {
    double FromMs, ToMs, Low, High;
};

TShownRanges Shown(QChartView* view)
{
    // A QCategoryAxis is a QValueAxis, so this cast also fits the labelled time axis. The axes are
    // looked up at each call, which keeps it valid after a redraw, but the chart must have both.
    const auto* time = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).value(0));
    const auto* values = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    return {time->min(), time->max(), values->min(), values->max()};
}

void ExpectSame(const TShownRanges& shown, const TShownRanges& expected)
{
    // Mouse positions are whole pixels, so a zoom cannot hit a range exactly. One hundredth of the
    // expected range is allowed: 14.4 minutes for a whole day, 7.2 for half of it.
    const double time = (expected.ToMs - expected.FromMs) / 100;
    const double value = (expected.High - expected.Low) / 100;
    EXPECT_NEAR(shown.FromMs, expected.FromMs, time);
    EXPECT_NEAR(shown.ToMs, expected.ToMs, time);
    EXPECT_NEAR(shown.Low, expected.Low, value);
    EXPECT_NEAR(shown.High, expected.High, value);
}

// A point of the plot area, as fractions of its width and height from its
// top left corner, in the view's viewport.
QPoint InPlot(QChartView* view, double x, double y)
{
    // The plot area is in the chart's coordinates, while mouse events need the viewport's, hence
    // the way through the scene. y grows downwards, so 0.25 lies three quarters up the value axis.
    const QRectF area = view->chart()->plotArea();
    const QPointF at(area.left() + x * area.width(), area.top() + y * area.height());
    return view->mapFromScene(view->chart()->mapToScene(at));
}

void RightDrag(TZoomChartView* view, QPoint from, QPoint to)
{
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, from);
    QTest::mouseMove(view->viewport(), (from + to) / 2);
    QTest::mouseMove(view->viewport(), to);
    // Holds for the drag of two pixels as well: the frame appears there too, although the release
    // then changes nothing.
    EXPECT_TRUE(view->Frame().isVisible()) << "the frame shows while dragging";
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, to);
    EXPECT_FALSE(view->Frame().isVisible());
}

TEST_F(NewGraphTest, ARightButtonDragZoomsOneChartAndADragBackShowsItWhole)
{
    OneDay();
    container_->RefreshGrapheLog();
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->addWidget(&Graph());
    host.resize(1000, 700);
    host.show();
    Graph().show();
    QCoreApplication::processEvents();
    TZoomChartView* down = Graph().chartDown;
    const TShownRanges whole = Shown(down);
    const TShownRanges upper = Shown(Graph().chartUp);
    // The drags are given as fractions of the plot area, so the view must have been laid out at a
    // real size. In a plot only a few pixels wide, rounding alone would exceed the tolerance of
    // ExpectSame.
    ASSERT_GT(down->chart()->plotArea().width(), 100);
    EXPECT_EQ(Graph().chartUp->Frame().pen().width(), 3);
    EXPECT_EQ(down->Frame().pen(), QPen(Qt::black, 1));

    // Down and right: the middle half in both directions.
    QTest::mousePress(down->viewport(), Qt::RightButton, {}, InPlot(down, 0.25, 0.25));
    QTest::mouseMove(down->viewport(), InPlot(down, 0.75, 0.75));
    SaveShot(&host, "charts-zoom-frame.png");
    QTest::mouseRelease(down->viewport(), Qt::RightButton, {}, InPlot(down, 0.75, 0.75));
    // Only pictures need the zoom animation to end. The axes have their new ranges at once, so an
    // ordinary run goes on to the checks without waiting.
    if (!qEnvironmentVariableIsEmpty("LOGDESK_SCREENSHOT_DIR")) {
        QTest::qWait(down->chart()->animationDuration() + 200);
        SaveShot(&host, "charts-zoomed.png");
    }
    const double span = whole.ToMs - whole.FromMs;
    const double height = whole.High - whole.Low;
    // A quarter is cut off at each end of both axes. As the drag is symmetric about the centre,
    // the downward y of the screen makes no difference to the expected values.
    const TShownRanges middle{whole.FromMs + span / 4, whole.FromMs + span * 3 / 4, whole.Low + height / 4,
                              whole.Low + height * 3 / 4};
    ExpectSame(Shown(down), middle);
    ExpectSame(Shown(Graph().chartUp), upper);
    EXPECT_FALSE(Graph().Customisation().isVisible()) << "the right button is for zooming";

    // Up or left: the whole chart again; a drag that hardly moves changes nothing.
    RightDrag(down, InPlot(down, 0.6, 0.6), InPlot(down, 0.4, 0.6));
    ExpectSame(Shown(down), whole);
    // Down and right is the direction that zooms, so only the shortness of the drag keeps the
    // chart whole here.
    RightDrag(down, InPlot(down, 0.5, 0.5), InPlot(down, 0.5, 0.5) + QPoint(2, 2));
    ExpectSame(Shown(down), whole);

    // A zoomed chart drawn anew shows the whole period.
    RightDrag(down, InPlot(down, 0.25, 0.25), InPlot(down, 0.75, 0.75));
    ExpectSame(Shown(down), middle);
    // The view stays the same object through the refresh, so "down" remains usable, and Shown
    // looks up the new axes.
    container_->RefreshGrapheLog();
    ExpectSame(Shown(down), whole);

    // The left button still shows the customisation window.
    QTest::mouseClick(down->viewport(), Qt::LeftButton, {}, InPlot(down, 0.5, 0.5));
    EXPECT_TRUE(Graph().Customisation().isVisible());
    layout->removeWidget(&Graph());
    Graph().setParent(&window_);
}

} // namespace

namespace {

// The charts of the log database source: the "monitor" lines the collector
// kept (30 a minute apart up to the start of today for each of "fw-a" and "fw-b").
class DatabaseChartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test server is shared and a database name can be created only once, so each test
        // takes the next number: "charts1", then "charts2". The other fixture counts on its own
        // under the prefix "colours".
        static std::atomic<int> number{0};
        const std::string database = "charts" + std::to_string(++number);
        // An ASSERT inside the helper only leaves the helper. This wrapper makes its failure end
        // SetUp too, before an unset dayStart_ is used.
        ASSERT_NO_FATAL_FAILURE(CreateSeededDatabase(database, dayStart_));
        configuration_.Write(TLogdeskText::MonGraphSensor, " [security]");
        configuration_.Write(TLogdeskText::MonGraphIntf, " [Ethernet0]");
        configuration_.Write(TLogdeskText::MonGraphSensorIf, " [Iin]");
        configuration_.Write(TLogdeskText::MonGraphQos, "");
        configuration_.Write(TLogdeskText::MonGraphSensorQos, "");
        configuration_.SetLastBDDFirewallSelection({"fw-a"});
        // The database source works without an appliance, so there is no session to give.
        container_ = std::make_unique<TContnrForm>(nullptr, &window_, configuration_);
        ASSERT_NO_FATAL_FAILURE(OpenSeededDatabase(*container_, book_, database));
        ASSERT_EQ(container_->Source().Database().SelectedAppliances(), std::vector<std::string>{"fw-a"});
        container_->SelectTime().SetSelection(TforSelectTime::stManual);
        // The 30 lines lie a minute apart up to the start of the day, so the hour before it holds
        // them all.
        container_->SelectTime().SetPeriod(dayStart_.addSecs(-3600), dayStart_);
    }
    void TearDown() override { container_.reset(); }

    TforNewGraph& Graph() { return container_->Graph(); }
    // The value of one curve of the appliance itself at a sample index, not of an interface or a
    // queue. The function returns a value, so it cannot use ASSERT: a missing point is noted as a
    // failure and the test goes on with -1.
    double PointOf(std::string_view key, int index)
    {
        for (const auto& serie : Graph().Series().Series())
            if (serie->Owner == TMonitorSerie::soMonitor && serie->Key == key && serie->Points.count(index))
                return serie->Points.at(index);
        ADD_FAILURE() << "no point " << index << " of " << key;
        return -1;
    }

    QDateTime dayStart_;
    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    // The container is given a pointer to this book, so the book is declared before it and
    // outlives it.
    TAddressBookV2 book_{false};
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
};

TEST_F(DatabaseChartsTest, TheSelectedAppliancesMonitorLinesOfThePeriodAreCharted)
{
    container_->RefreshGrapheLog();
    const TMonitorSerieList& series = Graph().Series();
    // Both appliances have 30 lines in the period, so 60 would mean that the selection was
    // ignored.
    ASSERT_EQ(series.PointCount(), 30) << "fw-a's lines only";
    // The seeded value falls by one with each line, 30 at index 0 down to 1 at index 29, so the
    // two ends show the order of the lines.
    EXPECT_EQ(PointOf("security", 0), 30) << "the oldest first";
    EXPECT_EQ(PointOf("security", 29), 1);
    EXPECT_EQ(PointOf("cpu_sys", 29), 6);
    ASSERT_EQ(series.Interfaces().size(), 2u);
    EXPECT_EQ(series.Interfaces()[0].Alias, "out");
    ASSERT_EQ(series.Queues().size(), 1u);
    EXPECT_EQ(series.Queues()[0].Name, "web");
    EXPECT_EQ(Titles(Graph().chartUp), std::vector<std::string>{"security"});
    EXPECT_EQ(Titles(Graph().chartDown), std::vector<std::string>{"out (throughput in)"});
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&Graph());
    host.resize(1000, 600);
    host.show();
    Graph().show();
    QCoreApplication::processEvents();
    SaveShot(&host, "charts-database.png");
    layout->removeWidget(&Graph());
    Graph().setParent(&window_);

    // Without a chosen appliance the user is told and the charts stay.
    container_->Source().Database().SetSelectedAppliances({});
    EXPECT_EQ(TextsOfBoxesShownBy([&] { container_->RefreshGrapheLog(); }),
              QStringList{"Please, choose a firewall in the Collector list."});
    // The refusal comes before anything is cleared: the 30 points of the last refresh are still
    // there.
    EXPECT_EQ(Graph().Series().PointCount(), 30);

    // An appliance must be chosen again, or the refresh would stop at the message and the old
    // points would stay instead of giving way to none.
    container_->Source().Database().SetSelectedAppliances({"fw-a"});
    container_->SelectTime().SetPeriod(dayStart_.addDays(-30), dayStart_.addDays(-29));
    container_->RefreshGrapheLog();
    EXPECT_EQ(Graph().Series().PointCount(), 0);
    EXPECT_TRUE(Graph().chartUp->chart()->series().isEmpty());
}

} // namespace

namespace {

// An appliance whose configuration names its interfaces: the charts take
// them (dial-up, Ethernet, VLAN and wireless ones, in the model's order)
// rather than those of the first line, with the colours the log database
// keeps for the appliance.
class ModelInterfacesTest : public sessiontest::ApplianceSessionTest {
protected:
    void SetUp() override
    {
        ApplianceSessionTest::SetUp();
        static std::atomic<int> number{0};
        const std::string database = "colours" + std::to_string(++number);
        QDateTime dayStart;
        // The list mixes a number and a colour name on purpose: the test expects a colour from
        // "65280" and none from "blue".
        ASSERT_NO_FATAL_FAILURE(CreateSeededDatabase(
            database, dayStart,
            {"UPDATE firewall SET protected_interfaces = 'Ethernet1', server_type = 'web', "
             "colours = 'Ethernet1=65280 Ethernet2=blue' WHERE name = 'fw-a'"}));
        StartApplianceWithAreas(9,
                                {{"network.txt", "[interface Ethernet0]\nName=wan\n[interface Ethernet1]\nName=office\n"
                                                 "[interface Ethernet2]\nName=servers\n[interface Vlan0]\nName=voice\n"
                                                 "Physical=Ethernet1\n[interface Bridge0]\nName=br\n"}},
                                [](appliance::Config& c) {
                                    c.logLines = 100;
                                    c.logStart = "2026-12-01 00:00:00";
                                    c.logStepSeconds = 60;
                                    // The same name as the row changed above, which ties the
                                    // connected appliance to the colours kept in the database.
                                    c.serial = "fw-a";
                                });
        ASSERT_TRUE(session->Connect()) << Trace();
        configuration_.SetLastBDDFirewallSelection({"fw-a"});
        container_ = std::make_unique<TContnrForm>(session.get(), &window_, configuration_);
        ASSERT_NO_FATAL_FAILURE(OpenSeededDatabase(*container_, book_, database));
        container_->SetOnStatus([this](const std::string& text) { statuses_.push_back(text); });
        // Set after the database is opened: DatabaseChartsTest works on the database source
        // without ever setting the kind, whereas here the database only supplies the colours.
        container_->Source().Kind = skAppliance;
        ASSERT_TRUE(container_->ReadApplianceInfo());
        container_->SelectTime().SetSelection(TforSelectTime::stManual);
        container_->SelectTime().SetPeriod(ParseLogTime("2026-12-01 00:00:00"), ParseLogTime("2026-12-02 00:00:00"));
    }
    void TearDown() override
    {
        // The status callback writes to statuses_, which is declared after container_ and so would
        // be destroyed first. Resetting the container here keeps the callback from outliving its
        // list.
        container_.reset();
        ApplianceSessionTest::TearDown();
    }

    TdmLogdeskTraduction translation_;
    TLogdeskConfiguration configuration_;
    TAddressBookV2 book_{false};
    QWidget window_;
    std::unique_ptr<TContnrForm> container_;
    std::vector<std::string> statuses_;
};

TEST_F(ModelInterfacesTest, TheChartsTakeTheInterfacesOfTheAppliancesConfiguration)
{
    // Written after the container was built and still in force: the choice is read for the
    // refresh, not kept from construction.
    configuration_.Write(TLogdeskText::MonGraphIntf, " [Ethernet1]");
    configuration_.Write(TLogdeskText::MonGraphSensorIf, " [Iin]");
    configuration_.Write(TLogdeskText::MonGraphQos, "");
    container_->RefreshGrapheLog();
    EXPECT_NE(std::find(statuses_.begin(), statuses_.end(),
                        "Interfaces protected: Ethernet1 / Type server: web / Color: Ethernet1=65280 Ethernet2=blue"),
              statuses_.end())
        << ::testing::PrintToString(statuses_);
    std::vector<std::string> interfaces;
    for (const TInterfaceProp& interface : container_->Graph().Series().Interfaces())
        interfaces.push_back(interface.Name + " " + interface.Alias + " " + std::to_string(interface.Colour));
    // -1 stands for no colour. Vlan0 does not inherit the colour of Ethernet1, its physical
    // interface, and Bridge0 is in the configuration but not in this list.
    EXPECT_EQ(interfaces, (std::vector<std::string>{"Ethernet0 wan -1", "Ethernet1 office 65280",
                                                    "Ethernet2 servers -1", "Vlan0 voice -1"}))
        << "a colour where the database's list has an integer";
    EXPECT_EQ(Titles(container_->Graph().chartDown), std::vector<std::string>{"office (throughput in)"})
        << "the line's values under the model's alias";
    // An empty chart gives null, which the cast keeps, so the assertion catches it before the
    // colour is read.
    const auto* office = static_cast<QLineSeries*>(container_->Graph().chartDown->chart()->series().value(0));
    ASSERT_TRUE(office);
    // 65280 is 255 * 256, that is full green with no red and no blue.
    EXPECT_EQ(office->color(), QColor(0, 255, 0));
}

} // namespace
