/*
 * Tests the parts of the dashboard against an emulated appliance: the chart models and axis
 * labels, the interface warnings and top fives, the panels after failed or unchanged refreshes,
 * and the views opened by the links. A test usually sets up what the appliance answers, feeds the
 * kinds concerned, opens the dashboard and compares its widgets with the expected texts, colours
 * and images. The statistics tests also set the clock of the samples, so that a time window has a
 * known number of rows. The link tests go through the main window instead of the fixture's own
 * dialog.
 */
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/dashboard/TempStatsModel.h"
#include "crosspgui/dashboard/TemperatureAxis.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/pvm/PvmListDialog.h"
#include "crosspgui/pvm/PvmListWidget.h"
#include "crosspgui/data/CustomMDIChild.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/systemviews/MonLogsDialog.h"
#include "crosspgui/systemviews/MonLogsWidget.h"
#include "crosspgui/tests/DashboardFixture.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/TestFiles.h"
#include "crosspgui/kinds/traffic/CPUStatsModel.h"
#include "crosspgui/data/ChartAxes.h"
#include "crosspgui/data/ChartRoles.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/trafficviews/HostsWidget.h"
#include "crosspgui/trafficviews/InterfacesDialog.h"
#include "crosspgui/kinds/traffic/InterfacesModel.h"
#include "crosspgui/trafficviews/InterfacesWidget.h"

#include <QAreaSeries>
#include <QBrush>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPen>
#include <QTest>
#include <QRegularExpression>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

namespace {

class DashboardPartsTest : public DashboardFixture
{
protected:
    // The container of the statistics kind, whose clock gives the samples their times.
    ClientStatsContainer* stats() const { return kind<ClientStatsContainer>(TrafficViews::StatsRow); }
    // The appliance answers "monitor stat" once per 30 seconds of its clock,
    // from base on: the samples of answers 0 to count - 1.
    bool statsAnswered(const QDateTime& base, int count)
    {
        // The kinds the statistics wait for.
        if (answered == 0 && !fed({SessionsRow, SystemViews::FwRow}))
            return false;
        // The lambda reads answered through this at the moment the clock is asked, so answered may
        // only be raised after the loop. After a first call with 5 answers (0 to 120 s), a call
        // with 2 more gives 150 and 180 s.
        for (int answer = 0; answer < count; ++answer) {
            stats()->setClock([=, this] { return base.addSecs(30 * qint64(answered + answer)); });
            if (!fed({TrafficViews::StatsRow}))
                return false;
        }
        answered += count;
        return true;
    }
    QChartView* chart(const char* name) const { return part<QChartView>(name); }

    // Counts the answers over all calls, so that a later call continues the series; 0 also tells
    // that the kinds the statistics wait for are not fed yet.
    int answered = 0;
};

// Every column of two models, row by row.
QList<QVariant> cellsOf(const QAbstractItemModel& model)
{
    // The values come in one flat list, so two models differ here when a row is missing as well as
    // when a cell has another value.
    QList<QVariant> cells;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data();
    }
    return cells;
}

} // namespace

// The temperature model keeps the samples of its window, both ends
// included, placed by their age at the window's end.
TEST_P(DashboardPartsTest, TheTemperatureModelKeepsItsWindow)
{
    // Whole seconds, so that a window's bounds can fall exactly on a sample, and 900 s back, so
    // that the samples lie in the past.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 900);
    ASSERT_TRUE(statsAnswered(base, 5));   // at 0, 30, 60, 90 and 120 s
    TempStatsModel model(nullptr);
    ModelCheck check(&model);
    model.setClientId(client());
    // A client alone is not enough: without a time window the model stays empty.
    EXPECT_EQ(model.rowCount(), 0);   // no window yet
    EXPECT_EQ(model.columnCount(), 2);

    // The samples lie at 0, 30, 60, 90 and 120 s. 1..120 loses the first, so the oldest is 30 -
    // 120 = -90. -1..119 loses the last, and the oldest is 0 - 119 = -119. 30..90 keeps both
    // samples on its bounds. 121..400 begins after the last one.
    const struct {
        int start;
        int end;
        int rows;
        int firstAge;
    } cases[] = {
        {0, 120, 5, -120}, {1, 120, 4, -90}, {-1, 119, 4, -119}, {30, 90, 3, -60}, {121, 400, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        model.setTimeWindow(base.addSecs(c.start), base.addSecs(c.end));
        ASSERT_EQ(model.rowCount(), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(model.index(0, 0).data(), QVariant(c.firstAge));
            EXPECT_EQ(model.index(0, 1).data(), QVariant(45));
            EXPECT_EQ(model.index(0, 1).data(ChartRoles::DatasetPenRole).value<QPen>().color(), QColor(Qt::blue));
            EXPECT_EQ(model.index(0, 1).data(ChartRoles::DatasetBrushRole).value<QBrush>().color(), QColor(Qt::blue));
        }
    }
    // The sample 90 s before the end, and how the time axis writes it.
    model.setTimeWindow(base, base.addSecs(120));
    // Row 1 is the sample at 30 s, so its age is 30 - 120 = -90. The label leaves the sign out.
    EXPECT_EQ(model.index(1, 0).data(), QVariant(-90));
    EXPECT_EQ(TimeAxis::customizedLabel(model.index(1, 0).data().toString()), "1m30s");
    // An invalid index gives an empty string, not an invalid QVariant.
    EXPECT_EQ(model.data(QModelIndex()), QVariant(QString()));
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

// A window that moves on as the answers come holds what a fresh model of
// that window holds; so does one that moves back.
TEST_P(DashboardPartsTest, MovingWindowsHoldWhatAFreshModelHolds)
{
    const QDateTime base = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 900);
    ASSERT_TRUE(statsAnswered(base, 5));
    TempStatsModel temperature(nullptr);
    CPUStatsModel cpu(nullptr, 2);
    temperature.setClientId(client());
    cpu.setClientId(client());
    // The first window holds 0 to 120 s. Two more answers reach 180 s, so 60..180 has 5 rows
    // again; one more reaches 210 s. The fourth step repeats the window without new data. The
    // fifth shares no sample with the one before, so all old rows have to go: 240, 270 and 300 s
    // remain. The last goes back to 0, 30 and 60 s.
    const struct {
        int newAnswers;
        int start;
        int end;
        int rows;
    } steps[] = {
        {0, 0, 120, 5}, {2, 60, 180, 5}, {1, 90, 210, 5}, {0, 90, 210, 5}, {3, 240, 300, 3}, {0, 0, 60, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.start) + ".." + std::to_string(s.end));
        // The answers come in before the window moves, so the long-lived models meet new samples
        // while still holding the old window.
        ASSERT_TRUE(statsAnswered(base, s.newAnswers));
        const QDateTime start = base.addSecs(s.start);
        const QDateTime end = base.addSecs(s.end);
        temperature.setTimeWindow(start, end);
        cpu.setTimeWindow(start, end);
        // These models are made anew in each step and get the window just once, so they show the
        // result without any earlier moves.
        TempStatsModel freshTemperature(nullptr);
        CPUStatsModel freshCpu(nullptr, 2);
        freshTemperature.setClientId(client());
        freshCpu.setClientId(client());
        freshTemperature.setTimeWindow(start, end);
        freshCpu.setTimeWindow(start, end);
        EXPECT_EQ(temperature.rowCount(), s.rows);
        EXPECT_EQ(cellsOf(temperature), cellsOf(freshTemperature));
        EXPECT_EQ(cellsOf(cpu), cellsOf(freshCpu));
    }
}

TEST(TemperatureAxisTest, WritesWholeDegrees)
{
    // Only whole numbers are taken over: "45.5" and "abc" cannot be read as one and are both
    // written as 0 degrees.
    const std::pair<const char*, const char*> cases[] = {{"45", "45°C"}, {"-3", "-3°C"}, {"45.5", "0°C"}, {"abc", "0°C"}};
    for (const auto& [tick, label] : cases)
        EXPECT_EQ(TemperatureAxis::customizedLabel(tick), QString(label)) << tick;
}

// The processor chart stacks three bands, the whole load below in blue,
// kernel and interrupts in red over it and interrupts alone in green on
// top; each statistics answer moves the window of the last hour on.
TEST_P(DashboardPartsTest, TheChartsShowTheLastHour)
{
    // Ten answers from 600 s ago on cover 270 s, so they all lie within the last hour.
    const QDateTime base = QDateTime::currentDateTime().addSecs(-600);
    ASSERT_TRUE(statsAnswered(base, 10));
    // From here on an answer is stamped with the real time. The one fed at the end then falls into
    // the window that ends now.
    stats()->setClock([] { return QDateTime::currentDateTime(); });
    open();
    QChartView* cpu = chart("cpuchart");
    QChartView* temperature = chart("tempchart");
    ASSERT_TRUE(cpu && temperature);
    EXPECT_TRUE(cpu->isVisible());
    // The order of the series is the drawing order, so the largest area has to come first or it
    // would cover the others.
    const QList<QAbstractSeries*> bands = cpu->chart()->series();
    ASSERT_EQ(bands.size(), 3);
    const QColor colours[] = {Qt::blue, Qt::red, Qt::green};
    QList<QList<QPointF>> points;
    for (int band = 0; band < 3; ++band) {
        SCOPED_TRACE(band);
        auto* area = qobject_cast<QAreaSeries*>(bands.at(band));
        ASSERT_TRUE(area);
        EXPECT_FALSE(area->lowerSeries());   // on the zero line
        EXPECT_EQ(area->brush().color().rgb(), colours[band].rgb());
        points << area->upperSeries()->points();
        EXPECT_EQ(points.last().size(), 10);
    }
    // Each area starts at zero, so the points are totals: the whole load is at least kernel and
    // interrupts together, and these have to exceed the interrupts alone.
    for (int i = 0; i < points.first().size(); ++i) {
        EXPECT_GE(points[0][i].y(), points[1][i].y()) << i;
        EXPECT_GT(points[1][i].y(), points[2][i].y()) << i;
    }
    ASSERT_EQ(temperature->chart()->series().size(), 1);
    auto* valueAxis = qobject_cast<QCategoryAxis*>(temperature->chart()->axes(Qt::Vertical).value(0));
    ASSERT_TRUE(valueAxis);
    for (const QString& label : valueAxis->categoriesLabels())
        EXPECT_TRUE(label.endsWith("°C")) << label.toStdString();

    // The open dashboard takes up the answer by itself: 10 samples become 11 in both models
    // without opening it again.
    ASSERT_TRUE(fed({TrafficViews::StatsRow}));
    EXPECT_EQ(dialog->dashboardWidget()->cpuModels().value(0)->rowCount(), 11);
    EXPECT_EQ(dialog->dashboardWidget()->tempModel()->rowCount(), 11);
}

// A direction loaded to 80 % of its bandwidth or more (rounded) warns, the
// first in the panel's link and each further one on a row of its own; the
// top five list the shown interfaces by throughput.
TEST_P(DashboardPartsTest, TheInterfacePanelWarnsFromEightyPercent)
{
    // The rates are set by system name, but the panel uses the interface's own name: eth2 appears
    // as dmz1 and vlan0 as vlan10.
    struct Rates {
        const char* systemName;
        uint64_t in;
        uint64_t out;
    };
    // out and in: 1 Gb/s; dmz1: 100 Mb/s; vlan10: held to 50 Mb/s.
    const std::vector<Rates> quiet = {
        {"eth0", 300000000, 200000000}, {"eth1", 200000000, 100000000}, {"eth2", 10000000, 5000000},
        {"vlan0", 1000000, 8000000}};
    // 79.5 Mb/s of dmz1's 100 Mb/s rounds to 80 % and warns, while 79.4 Mb/s rounds to 79 % and
    // does not. 45 Mb/s out of vlan10's 50 Mb/s is 90 %, the second warning of the last case.
    const struct {
        std::vector<Rates> loads;   // over the quiet rates
        QString first;              // the text of the link; empty: no problem
        const char* firstName;
        QString second;
        const char* secondName;
    } cases[] = {
        {{}, QString(), nullptr, QString(), nullptr},
        {{{"eth2", 79500000, 5000000}}, "Throughput in on dmz1 interface reach 80%.", "dmz1_intfLabel", QString(),
         nullptr},
        {{{"eth2", 79400000, 5000000}}, QString(), nullptr, QString(), nullptr},
        {{{"eth2", 79500000, 5000000}, {"vlan0", 1000000, 45000000}}, "Throughput in on dmz1 interface reach 80%.",
         "dmz1_intfLabel", "Throughput out on vlan10 interface reach 90%.", "vlan10_intfLabel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        // The rates last from case to case, so the quiet ones are set first to undo the loads of
        // the case before.
        for (const Rates& r : quiet)
            scenario().interfaceRates().set(r.systemName, r.in, r.out);
        for (const Rates& r : c.loads)
            scenario().interfaceRates().set(r.systemName, r.in, r.out);
        ASSERT_TRUE(fed({TrafficViews::InterfacesRow}));
        open();
        DashboardWidget* widget = dialog->dashboardWidget();
        if (c.first.isEmpty()) {
            EXPECT_EQ(textOf("m_llInterface"), "No interface problem.");
        } else {
            // The link of a warning is found under the name of its interface, so this also shows
            // that it belongs to the right one.
            const auto* link = widget->findChild<LinkLabel*>(c.firstName);
            ASSERT_TRUE(link);
            EXPECT_EQ(link->text(), red(c.first));
        }
        const auto* second = c.secondName ? widget->findChild<LinkLabel*>(c.secondName) : nullptr;
        // A second row may exist only when a second warning is expected.
        EXPECT_EQ(second != nullptr, !c.second.isEmpty());
        if (second) {
            EXPECT_EQ(second->text(), red(c.second));
        }
        // Counting the links by the end of their name also catches a row too many, which the
        // lookups above would miss.
        EXPECT_EQ(widget->findChildren<LinkLabel*>(QRegularExpression("_intfLabel$")).size(),
                  (c.first.isEmpty() ? 0 : 1) + (c.second.isEmpty() ? 0 : 1));
        EXPECT_EQ(visible("labGlobalStatus"), !c.first.isEmpty());
    }

    // The top five of the quiet rates: the four shown interfaces, then "-".
    const auto* interfaces = kind<ClientInterfacesContainer>(TrafficViews::InterfacesRow);
    const MonInterfaces& shown = interfaces->interfaces();
    const struct {
        const char* link;
        const char* value;
        const char* image;
        // Inwards the order is 300, 200, 10 and 1 Mb/s. Outwards it is 200, 100, 8 and 5 Mb/s, so
        // vlan10 comes before dmz1 there.
        std::vector<const char*> names;
        bool out;
    } tops[] = {
        {"m_llT5IntfIn%1", "labT5IntfInValue%1", "imgT5IntfIn%1", {"out", "in", "dmz1", "vlan10"}, false},
        {"m_llT5IntfOut%1", "labT5IntfOutValue%1", "imgT5IntfOut%1", {"out", "in", "vlan10", "dmz1"}, true},
    };
    // The last case left eth2 and vlan0 loaded, so the quiet rates are restored before ranking.
    for (const Rates& r : quiet)
        scenario().interfaceRates().set(r.systemName, r.in, r.out);
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow}));
    open();
    const int version = GetParam();
    for (const auto& t : tops) {
        SCOPED_TRACE(t.link);
        for (int rank = 1; rank <= 5; ++rank) {
            SCOPED_TRACE(rank);
            const QString link = textOf(QString(t.link).arg(rank).toLatin1());
            const QString value = textOf(QString(t.value).arg(rank).toLatin1());
            const QImage image = part(QString(t.image).arg(rank).toLatin1())->pixmap().toImage();
            // Only four interfaces are shown, so rank 5 has dashes and no icon, and there is no
            // name to look up for it.
            if (rank > int(t.names.size())) {
                EXPECT_EQ(link, "-");
                EXPECT_EQ(value, "-");
                EXPECT_TRUE(image.isNull());
                continue;
            }
            const char* name = t.names[size_t(rank - 1)];
            const MonInterface itf = shown.findByName(name);
            EXPECT_EQ(link, name);
            // The outgoing text depends on the command set, the incoming one does not. Both
            // expected texts come from the interfaces model, so the panel has to write rates as
            // that view does.
            EXPECT_EQ(value, t.out ? InterfacesModel::throughputOutText(itf, version)
                                   : InterfacesModel::throughputInText(itf));
            EXPECT_EQ(image, shown.colorIcon(name).toImage());
        }
    }
}

// A kind whose last refresh failed keeps the values its panel shows; the
// panel's title says so and the status line reads as a problem until a
// refresh succeeds again.
TEST_P(DashboardPartsTest, AFailedRefreshKeepsTheValuesAndSaysSo)
{
    const struct {
        int row;
        const char* command;
        const char* box;
        const char* value;
    } cases[] = {
        {SystemViews::ServicesRow, "monitor services", "gbServices", "m_llService"},
        {TrafficViews::StatsRow, "monitor stat", "gbMem", "labMemHostValue"},
    };
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow}));   // the statistics wait for them
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_TRUE(fed({c.row}));
        open();
        const QString title = part<QGroupBox>(c.box)->title();
        const QString shown = textOf(c.value);
        // Makes sure that a real value is on the panel; otherwise the comparison after the failure
        // would prove nothing.
        ASSERT_NE(shown, "Updating...");
        EXPECT_FALSE(visible("labGlobalStatus"));

        scenario().refuse(c.command, true);
        // fed() is expected to succeed even now, since the refresh does run; that it failed is
        // asked of the template on the next line.
        ASSERT_TRUE(fed({c.row}));
        ASSERT_TRUE(container->templateAt(c.row)->lastRefreshFailed());
        EXPECT_EQ(part<QGroupBox>(c.box)->title(), title + " (last refresh failed)");
        // The box says why: what the appliance answered.
        EXPECT_TRUE(part<QGroupBox>(c.box)->toolTip().startsWith("The last refresh failed: "));
        EXPECT_TRUE(part<QGroupBox>(c.box)->toolTip().contains("Refused")) << part<QGroupBox>(c.box)->toolTip().toStdString();
        // The dialog is still the one opened before the refusal, so the old value has to stay on
        // screen, not merely come back on opening.
        EXPECT_EQ(textOf(c.value), shown);
        EXPECT_TRUE(visible("labGlobalStatus"));

        scenario().refuse(c.command, false);
        // One successful refresh has to clear the title, the tooltip and the status line, again
        // without a new dialog.
        ASSERT_TRUE(fed({c.row}));
        EXPECT_EQ(part<QGroupBox>(c.box)->title(), title);
        EXPECT_TRUE(part<QGroupBox>(c.box)->toolTip().isEmpty());
        EXPECT_FALSE(visible("labGlobalStatus"));
    }
}

// A notice without new data redraws nothing; one with new data redraws the
// panels of its kind; a kind the dashboard does not show redraws nothing.
TEST_P(DashboardPartsTest, NoticesRedrawOnlyTheirKindWithNewData)
{
    ASSERT_TRUE(fed({SystemViews::ServicesRow}));
    open();
    LinkLabel* service = part<LinkLabel>("m_llService");
    ASSERT_EQ(service->text(), "No service problem.");
    // The notices below name their kind by template; no refresh runs, so only the signal can cause
    // a redraw.
    const ClientDataTemplate* services = container->templateAt(SystemViews::ServicesRow);
    const ClientDataTemplate* users = container->templateAt(TrafficViews::UsersRow);
    const struct {
        const char* what;
        const ClientDataTemplate* kind;
        bool newData;
        bool redrawn;
    } cases[] = {
        {"services unchanged", services, false, false},
        {"users changed", users, true, false},
        {"services changed", services, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A marker that redrawing replaces with "No service problem.", so it survives only when
        // nothing was drawn. It is set again for each case, because the last redraw would
        // otherwise hide the next.
        service->setText("drawn before");
        emit ClientDataManager::instance()->dataChanged(container, c.kind, c.newData);
        EXPECT_EQ(service->text(), c.redrawn ? "No service problem." : "drawn before");
    }
}

// Each test runs once per command set, which GetParam() returns.
INSTANTIATE_TEST_SUITE_P(CommandSets, DashboardPartsTest, ::testing::Values(7, 9));

namespace {

// The message column of the alarms view.
constexpr int AlarmMessageColumn = 50;

// The dashboard opened by the main window, whose links open the views.
class DashboardLinksTest : public DashboardPartsTest
{
protected:
    void SetUp() override
    {
        DashboardPartsTest::SetUp();
        // Done here so that the file is in place before a test body first asks for the main
        // window.
        ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
    }
    void TearDown() override
    {
        // The main window's part is shut down before the appliance is taken away. This dashboard
        // belongs to the main window; the fixture's own dialog stays null, so deleting it in the
        // base does nothing.
        shutdownMonitor();
        DashboardPartsTest::TearDown();
    }
    // The view of the appliance already open (opening it again finds it).
    template <typename View>
    View* opened(qint32 code) const
    {
        const int windows = int(MainForm::instance()->mdiArea()->subWindowList().size());
        auto* view = qobject_cast<View*>(MainForm::instance()->openView(code, ClientSelection(client())));
        EXPECT_EQ(MainForm::instance()->mdiArea()->subWindowList().size(), windows);
        return view;
    }
};

} // namespace

// The main window builds the dashboard as view 4; every link opens the
// view behind it for the dashboard's appliance, showing what the link
// names: the newest alarm of its priority, the interface, the host, the
// vulnerabilities of its severity.
TEST_P(DashboardLinksTest, TheLinksOpenTheirViews)
{
    // Two minor alarms with a major one between them: the minor link has to choose the one 10
    // seconds old, not the first of its priority, and neither link may show the other priority.
    scenario().logs().appendLine("alarm", "pri=4 msg=\"older minor\"", std::chrono::seconds(20));
    scenario().logs().appendLine("alarm", "pri=1 msg=\"major\"", std::chrono::seconds(15));
    scenario().logs().appendLine("alarm", "pri=4 msg=\"newest minor\"", std::chrono::seconds(10));
    // Everything is fed before the dashboard opens, so that the links have texts and the views
    // behind them have rows.
    ASSERT_TRUE(fed({SessionsRow, SystemViews::FwRow, SystemViews::PropertiesRow, TrafficViews::StatsRow,
                     SystemViews::LogSpaceRow, SystemViews::ServicesRow, TrafficViews::InterfacesRow,
                     SystemViews::MonLogsRow, SystemViews::LivefeedRow, SystemViews::HaRow, SystemViews::RaidRow,
                     SystemViews::CryptoCardRow, IpsecViews::SPDRow, IpsecViews::SARow, PvmViews::PvmDataRow,
                     TrafficViews::UsersRow, TrafficViews::HostsRow}));
    auto* dashboard = qobject_cast<DashboardDialog*>(
        MainForm::instance()->openView(MainMenu::Dashboard, ClientSelection(client())));
    ASSERT_TRUE(dashboard);
    EXPECT_EQ(dashboard->viewType(), 4);
    DashboardWidget* widget = dashboard->dashboardWidget();

    // What the opened view shows: the link's text is what it names.
    using Check = std::function<void(QWidget* view, const QString& text)>;
    // Builds a check from the message that has to be the current row and one that the filter has
    // to hide. The captured pointers are string literals, so they stay valid after this call.
    const auto alarms = [](const char* current, const char* hidden) -> Check {
        return [=](QWidget* view, const QString&) {
            auto* alarms = qobject_cast<MonLogsDialog*>(view);
            // A failing ASSERT leaves only this lambda, so the loop over the links goes on with
            // the next case.
            ASSERT_TRUE(alarms);
            const TreeView* tree = alarms->monLogsWidget()->form().treeView;
            QStringList shown;
            for (int row = 0; row < tree->model()->rowCount(); ++row)
                shown << tree->model()->index(row, AlarmMessageColumn).data().toString();
            EXPECT_FALSE(shown.contains(hidden));
            EXPECT_EQ(tree->currentIndex().siblingAtColumn(AlarmMessageColumn).data().toString(), current);
        };
    };
    const Check interface = [](QWidget* view, const QString& text) {
        auto* interfaces = qobject_cast<InterfacesDialog*>(view);
        ASSERT_TRUE(interfaces);
        // The interfaces view is not filtered by the link; what counts is that the current row is
        // the interface named in the link's text.
        EXPECT_EQ(interfaces->interfacesWidget()->form().treeView->currentIndex().siblingAtColumn(0).data().toString(),
                  text);
    };
    const Check host = [](QWidget* view, const QString& text) {
        auto* hosts = qobject_cast<HostsDialog*>(view);
        ASSERT_TRUE(hosts);
        const QAbstractItemModel* rows = hosts->hostsWidget()->form().treeViewHosts->model();
        // Without this an empty view would pass, as the loop below would have nothing to compare.
        ASSERT_GT(rows->rowCount(), 0);
        // The hosts view has to be narrowed to the link's host, so each row it still shows must
        // carry that name.
        for (int row = 0; row < rows->rowCount(); ++row)
            EXPECT_EQ(rows->index(row, HostsModel::Name).data().toString(), text);
    };
    const auto severity = [](const char* level) -> Check {
        return [=](QWidget* view, const QString&) {
            auto* vulnerabilities = qobject_cast<PvmListDialog*>(view);
            ASSERT_TRUE(vulnerabilities);
            const GenericSortModel* rows = vulnerabilities->pvmListWidget()->vulnSortModel();
            // An empty list would pass the loop unnoticed here too.
            ASSERT_GT(rows->rowCount(), 0);
            for (int row = 0; row < rows->rowCount(); ++row)
                EXPECT_EQ(rows->index(row, PvmListWidget::VulnSeverityColumn).data().toString(), level) << row;
        };
    };
    struct Case {
        QString link;
        qint32 view;
        Check check;   // none: the view has nothing to show of the link
    };
    // The links are kept by object name and looked up again when their turn comes. Levels 1 to 4
    // stand for Low, Moderate, High and Critical.
    QList<Case> cases = {
        {"m_llLog", MainMenu::LogSpace, {}},
        {"m_llService", MainMenu::Services, {}},
        {"m_llLivefeed", MainMenu::Livefeed, {}},
        {"m_llMajorAlarm", MainMenu::Alarms, alarms("major", "older minor")},
        {"m_llMinorAlarm", MainMenu::Alarms, alarms("newest minor", "major")},
        {"m_llInterface", MainMenu::Interfaces, {}},
        {"m_vpnCount", MainMenu::VpnTunnels, {}},
        {"m_labHa", MainMenu::Hardware, {}},
        {"m_labRaid", MainMenu::Hardware, {}},
        {"m_labCryptoCard", MainMenu::Hardware, {}},
        {"m_labGprs", MainMenu::Hardware, {}},
        {"m_labLevel1Count", MainMenu::Vulnerabilities, severity("Low")},
        {"m_labLevel2Count", MainMenu::Vulnerabilities, severity("Moderate")},
        {"m_labLevel3Count", MainMenu::Vulnerabilities, severity("High")},
        {"m_labLevel4Count", MainMenu::Vulnerabilities, severity("Critical")},
    };
    // The top fives: the ranks that name an interface or a host.
    for (int rank = 1; rank <= 5; ++rank) {
        // Rank 3 makes "m_llT5IntfIn3" and "m_llT5IntfOut3"; ranks that show only a dash are
        // sorted out in the loop over the cases.
        for (const char* top : {"m_llT5IntfIn%1", "m_llT5IntfOut%1"})
            cases.append({QString(top).arg(rank), MainMenu::Interfaces, interface});
        for (const char* top : {"m_llT5HostOut%1", "m_llT5HostIn%1"})
            cases.append({QString(top).arg(rank), MainMenu::Hosts, host});
    }
    // The rows of the services and logs that have problems.
    for (const LinkLabel* row : widget->findChildren<LinkLabel*>(QRegularExpression("_serviceLabel$")))
        cases.append({row->objectName(), MainMenu::Services, {}});
    // Which rows exist depends on what the appliance answered, so they are collected from the open
    // dashboard, not listed by hand.
    for (const LinkLabel* row : widget->findChildren<LinkLabel*>(QRegularExpression("_logLabel$")))
        cases.append({row->objectName(), MainMenu::LogSpace, {}});

    QMdiArea* area = MainForm::instance()->mdiArea();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        // Only the dashboard is open: the link opens its view itself.
        for (QMdiSubWindow* window : area->subWindowList()) {
            // The dashboard has to stay open, since the links being tested are its children.
            if (window->widget() != dashboard)
                window->close();
        }
        // Closed windows are deleted by a deferred event, and no event loop runs here, so the
        // deletions are carried out by hand. Otherwise an old view could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // If the view were already there, finding it after the click would not show that the link
        // opened it.
        ASSERT_FALSE(MainForm::instance()->findView(c.view, ClientSelection(client())));
        auto* link = widget->findChild<LinkLabel*>(c.link);
        ASSERT_TRUE(link);
        if (link->text() == "-")
            continue;   // a rank without interface or host
        // The signal is emitted directly instead of simulating a click. The view has to exist as
        // soon as emit returns, because the next line looks for it without processing events.
        emit link->released();
        CustomMDIChild* view = MainForm::instance()->findView(c.view, ClientSelection(client()));
        ASSERT_TRUE(view);
        // Calling an empty std::function would throw, so cases without a check stop at the opened
        // view.
        if (c.check)
            c.check(view, link->text());
    }
}

// The links are tested with command set 9 only. The tests of the base class are not repeated, as
// they are registered for that class.
INSTANTIATE_TEST_SUITE_P(CommandSets, DashboardLinksTest, ::testing::Values(9));
