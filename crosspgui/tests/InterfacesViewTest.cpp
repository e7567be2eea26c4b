/*
 * Drives the interfaces view against an emulated appliance and checks what its widget, table and
 * charts show. The usual path is to refresh the interfaces kind of the client's container, open
 * the dialog through the main form, change the selection or a tick, then compare labels, tab
 * titles and chart series with widget->current() and the models. The refresh comes before open(),
 * so the view has data as soon as it is built. The fixture keeps the dialog, its widget and the
 * inherited container for the test bodies. The last test fakes the clock and saves pictures
 * instead of comparing values.
 */
#include "crosspgui/common/TreeView.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/ConnectionPaneCheck.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/TestFiles.h"
#include "crosspgui/tests/TrafficViewTest.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/trafficviews/AbstractConnectionsModel.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/trafficviews/ConnectionPane.h"
#include "crosspgui/trafficviews/ConnectionsSortModel.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/trafficviews/HostsWidget.h"
#include "crosspgui/kinds/traffic/IfStatsModel.h"
#include "crosspgui/trafficviews/InterfacesDialog.h"
#include "crosspgui/kinds/traffic/InterfacesModel.h"
#include "crosspgui/trafficviews/InterfacesSortModel.h"
#include "crosspgui/trafficviews/InterfacesWidget.h"
#include "crosspgui/data/MyLineDiagram.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The interfaces view on one emulated appliance (out, in, dmz1, vlan10 and
// a PPTP interface without address).
class InterfacesViewTest : public TrafficViewTest
{
protected:
    // Deleting through the QPointer does nothing when a test opened no window or the dialog is
    // already gone.
    void closeWindow() override { delete dialog; }
    bool interfacesRefreshed() const { return refreshed(container->templateAt(TrafficViews::InterfacesRow)); }
    void open()
    {
        // The cast gives null for a view of another type as well as for no view, so widget is set
        // only from a real InterfacesDialog.
        dialog = qobject_cast<InterfacesDialog*>(
            MainForm::instance()->openView(MainMenu::Interfaces, ClientSelection(client())));
        ASSERT_TRUE(dialog);
        widget = dialog->interfacesWidget();
    }
    // Searches the chart's QObject tree for line series, because count() is not available on the
    // QAbstractSeries pointers that seriesOf() returns.
    QList<QLineSeries*> linesOf(int tab) const
    {
        return widget->chartOfTab(tab)->chart()->findChildren<QLineSeries*>();
    }
    QList<QAbstractSeries*> seriesOf(int tab) const { return widget->chartOfTab(tab)->chart()->series(); }

    // Becomes null by itself when the dialog is destroyed elsewhere; closeWindow() relies on that.
    QPointer<InterfacesDialog> dialog;
    // Taken from the dialog, so it must not be used once the dialog is deleted.
    InterfacesWidget* widget = nullptr;
};

} // namespace

// The entry opens the view on the first interface; the counters and the
// charts follow the selection and the ticks.
TEST_F(InterfacesViewTest, TheEntryOpensTheViewWithCountersAndCharts)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::Interfaces));
    // A dialog that never got a client shows the untouched state: dashes for values, tab titles
    // without an interface name and empty charts.
    InterfacesDialog unset;
    const InterfacesForm& fresh = unset.interfacesWidget()->form();
    for (QLabel* value : {fresh.labelTCPPackets, fresh.labelUDPBytesIn, fresh.labelPacketsFragmented})
        EXPECT_EQ(value->text(), "-");
    EXPECT_EQ(fresh.tabWidgetStats->tabText(InterfacesForm::ThroughputTab), "Throughput");
    EXPECT_EQ(fresh.tabWidgetStats->tabText(InterfacesForm::InConnectionsTab), "Incoming connections");
    EXPECT_TRUE(unset.interfacesWidget()->chartOfTab(InterfacesForm::ThroughputTab)->chart()->series().isEmpty());

    // All three refreshes happen before the window exists, so the series counted further down must
    // come from what the container already holds.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(interfacesRefreshed());
    open();
    // Asking for the same entry and client again must return the open window, not a second one.
    EXPECT_EQ(MainForm::instance()->openView(MainMenu::Interfaces, ClientSelection(client())), dialog.data());
    EXPECT_TRUE(dialog->windowTitle().startsWith("Interfaces"));
    const InterfacesForm& form = widget->form();
    EXPECT_EQ(form.stackedWidgetInterface->currentWidget(), form.pageInterface);
    ASSERT_TRUE(form.treeView->currentIndex().isValid());
    // The name is read from column 0 whichever column the current index is in.
    const QString first = form.treeView->currentIndex().siblingAtColumn(0).data().toString();
    EXPECT_EQ(widget->current().name, first);
    EXPECT_NE(form.labelTCPPackets->text(), "-");
    EXPECT_EQ(form.labelTCPConnections->text(), QString::number(widget->current().values.tcpConnCount));
    EXPECT_EQ(form.tabWidgetStats->tabText(InterfacesForm::ThroughputTab), QString("Throughput (%1)").arg(first));

    // An unknown name must leave the selection as it was, which the next line checks against the
    // first interface.
    widget->selectInterface("DMZ1");   // the names are compared exactly
    EXPECT_EQ(widget->current().name, first);
    widget->selectInterface("dmz1");
    EXPECT_EQ(widget->current().name, "dmz1");
    // The two names have separate uses: the tab title shows "dmz1", while the statistics models
    // are keyed by the system name "eth2".
    EXPECT_EQ(widget->current().systemName, "eth2");
    EXPECT_EQ(widget->statsModel(IfStatsModel::ThroughputIn)->displayedKeys(), QStringList{"eth2"});
    EXPECT_EQ(form.tabWidgetStats->tabText(InterfacesForm::ThroughputTab), "Throughput (dmz1)");

    // Every interface with an address is ticked at first: one line each.
    const QStringList charted{"eth0", "eth1", "eth2", "vlan0"};
    // Sorted before comparing because only the set of keys matters here, not the order of the
    // model.
    QStringList bandwidth = widget->statsModel(IfStatsModel::BandwidthPercent)->displayedKeys();
    bandwidth.sort();
    EXPECT_EQ(bandwidth, charted);
    ASSERT_EQ(seriesOf(InterfacesForm::BandwidthTab).size(), 4);
    ASSERT_EQ(seriesOf(InterfacesForm::ConnectionsTab).size(), 4);
    // The throughput chart draws the selected interface only, so its two series do not depend on
    // how many interfaces are ticked.
    ASSERT_EQ(seriesOf(InterfacesForm::ThroughputTab).size(), 2);   // out as an area, in as a line

    // A refresh moves the lines in place.
    const QList<QAbstractSeries*> before = seriesOf(InterfacesForm::BandwidthTab);
    const int points = linesOf(InterfacesForm::BandwidthTab).at(0)->count();
    QTest::qWait(1100);   // the window ends a second later
    ASSERT_TRUE(interfacesRefreshed());
    EXPECT_EQ(seriesOf(InterfacesForm::BandwidthTab), before);
    // One refresh adds exactly one point and drops none at the start, so a line of n points then
    // has n + 1.
    EXPECT_EQ(linesOf(InterfacesForm::BandwidthTab).at(0)->count(), points + 1);

    // Unticking removes the line from the two charts of the ticked
    // interfaces at once; the throughput chart stays.
    QAbstractItemModel* table = form.treeView->model();
    // The row is searched by name since the view's model decides the row order. The tick is set
    // through that same model, as a click in the table would do.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->index(row, InterfacesModel::Name).data().toString() == "out") {
            ASSERT_TRUE(table->setData(table->index(row, InterfacesModel::Stats), Qt::Unchecked, Qt::CheckStateRole));
        }
    }
    // Four lines less the one of "out" leaves three in both charts. The selected interface is
    // still dmz1, so its throughput pair is untouched.
    EXPECT_EQ(seriesOf(InterfacesForm::BandwidthTab).size(), 3);
    EXPECT_EQ(seriesOf(InterfacesForm::ConnectionsTab).size(), 3);
    // "out" appears under its system name eth0 in the displayed keys.
    EXPECT_FALSE(widget->statsModel(IfStatsModel::Connections)->displayedKeys().contains("eth0"));
    EXPECT_EQ(seriesOf(InterfacesForm::ThroughputTab).size(), 2);
}

// The counters fold under their button, and read the selected interface.
TEST_F(InterfacesViewTest, TheCountersFoldAndShowTheSelectedInterface)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(interfacesRefreshed());
    open();
    const InterfacesForm& form = widget->form();
    EXPECT_FALSE(form.bottomFrame->isHidden());
    // The arrow is expected to be down at first and still down once folded; it turns up only when
    // the frame is unfolded again. The frame's hidden flag, not the arrow, is therefore what tells
    // the initial state.
    EXPECT_EQ(form.toolButtonFrame->arrowType(), Qt::DownArrow);
    form.toolButtonFrame->click();
    EXPECT_TRUE(form.bottomFrame->isHidden());
    EXPECT_EQ(form.toolButtonFrame->arrowType(), Qt::DownArrow);
    form.toolButtonFrame->click();
    EXPECT_FALSE(form.bottomFrame->isHidden());
    EXPECT_EQ(form.toolButtonFrame->arrowType(), Qt::UpArrow);

    widget->selectInterface("in");
    const MonInterface::VariableData& v = widget->current().values;
    struct Case {
        QLabel* label;
        QString text;
    };
    // The packet and byte arrays are indexed differently. Packets hold accepted, blocked and
    // fragmented at 0 to 2 and TCP, UDP and ICMP at 3 to 5, while bytes hold TCP, UDP and ICMP at
    // 1 to 3. TCP is thus packets[3] but bytesIn[1].
    const Case cases[] = {
        {form.labelTCPPackets, QString::number(v.packets[3])},
        {form.labelUDPPackets, QString::number(v.packets[4])},
        {form.labelICMPPackets, QString::number(v.packets[5])},
        {form.labelPacketsAccepted, QString::number(v.packets[0])},
        {form.labelPacketsBlocked, QString::number(v.packets[1])},
        {form.labelPacketsFragmented, QString::number(v.packets[2])},
        {form.labelTCPConnections, QString::number(v.tcpConnCount)},
        {form.labelUDPConnections, QString::number(v.udpConnCount)},
        {form.labelTCPBytesIn, formatBytes(v.bytesIn[1])},
        {form.labelUDPBytesOut, formatBytes(v.bytesOut[2])},
        {form.labelICMPBytesIn, formatBytes(v.bytesIn[3])},
    };
    for (const Case& c : cases) {
        // The label's object name in the trace tells which counter failed, since all cases share
        // one comparison.
        SCOPED_TRACE(c.label->objectName().toStdString());
        EXPECT_EQ(c.label->text(), c.text);
    }
    // Guards the table above: with counters that were all zero, swapped labels would still compare
    // equal.
    EXPECT_GT(v.packets[3], 0u);
    EXPECT_TRUE(form.groupBoxTCP->isEnabled());
}

// The view needs "log_read" from command set 8, "log" before; the models
// follow the appliance either way.
TEST_F(InterfacesViewTest, WithoutTheRightThePageSaysSo)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        bool shown;
    };
    // Each version is tried with both right names, so a view that accepted either name regardless
    // of version would fail. For example, "log_read" on version 7 must be refused and on version 8
    // accepted.
    const Case cases[] = {
        {7, {"base", "log"}, true},
        {7, {"base", "log_read"}, false},
        {8, {"base", "log"}, false},
        {8, {"base", "log_read"}, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // Every case gets an appliance of its own, numbered by the case index, so no rights or
        // data carry over from the case before.
        ASSERT_TRUE(appliances.add(int(i), [&](appliance::Config& config) {
            config.commandVersion = c.version;
            config.users = {appliance::User("admin", "admin", c.rights)};
            config.monitorSize = 1;
        }));
        // The login asks for the same rights each time; only the rights given to the user differ
        // between cases.
        ASSERT_GE(appliances.login(int(i), AllAsked), 0);
        ASSERT_TRUE(refreshed(ClientDataManager::instance()->container(client(int(i)), false)->templateAt(
            TrafficViews::InterfacesRow)));
        InterfacesDialog view;
        view.setClientId(ClientSelection(client(int(i))));
        const InterfacesForm& form = view.interfacesWidget()->form();
        // Compares two booleans, so one line covers both the shown and the refused cases.
        EXPECT_EQ(form.stackedWidgetInterface->currentWidget() == form.pageInterface, c.shown);
        EXPECT_EQ(form.labNoLevel->text(), "Not enough level");
        // The rows must be there even when the page is refused, because the right hides the page
        // and does not stop the model.
        EXPECT_GT(form.treeView->model()->rowCount(), 0);
    }
}

// The panes list the connections through the selected interface, titled
// with their count; a host action on a child row opens that row's own host.
TEST_F(InterfacesViewTest, ThePanesListTheInterfaceConnectionsAndOpenTheirHosts)
{
    ASSERT_TRUE(started());
    for (int row : {TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow})
        ASSERT_TRUE(refreshed(container->templateAt(row)));
    open();
    widget->selectInterface("in");
    ConnectionPane* pane = widget->incomingPane();
    ASSERT_TRUE(paneFilled(pane));
    // Counted on the pane's source model, before the proxy filters. The tab title uses this larger
    // number, not the count of rows on screen.
    const int topLevel = pane->model()->rowCount();
    EXPECT_EQ(widget->form().tabWidgetStats->tabText(InterfacesForm::InConnectionsTab),
              QString("Incoming connections (%1/in)").arg(topLevel));
    // The families of the scenario that come in through "in" go out to the
    // appliance itself ("Internal") for one of them: not listed.
    const QAbstractItemModel* proxy = pane->proxy();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        EXPECT_NE(proxy->index(row, 8).data().toString(), "Internal");
        EXPECT_TRUE(widget->form().tvIncomingConnections->isExpanded(proxy->index(row, 0)));
    }
    // Makes sure that the filter really removed something; otherwise the loop above could pass
    // without a single "Internal" row in the data.
    EXPECT_LT(proxy->rowCount(), topLevel);

    // The callback lets the shared check refresh the incoming connections itself while the pane is
    // open.
    expectChildRowOpensItsHost(pane, widget->form().tvIncomingConnections, client(), [&] {
        return refreshed(container->templateAt(TrafficViews::IncomingConnectionsRow));
    });
}

// The models pass the model tester while the refreshes publish.
TEST_F(InterfacesViewTest, TheModelsHoldWhileRefreshesPublish)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(interfacesRefreshed());
    open();
    // Both checks are attached before the refreshes below, so they watch the changes as they are
    // published. One sits on the sort model and the other on a chart's model.
    const ModelCheck proxy(widget->sortModel());
    const ModelCheck stats(widget->statsModel(IfStatsModel::BandwidthPercent));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(interfacesRefreshed());
    // The collected messages are printed on failure, as an empty-list check alone would not say
    // which rule was broken.
    for (const ModelCheck* check : {&proxy, &stats})
        EXPECT_TRUE(check->failures().isEmpty()) << check->failures().join('\n').toStdString();
}

// The picture of the view after a few refreshes, the bandwidth chart
// showing its lines (scripts/render.sh interfaces-view).
TEST_F(InterfacesViewTest, DrawsTheViewWithItsCharts)
{
    ASSERT_TRUE(started(20));
    // Refreshes thirty seconds apart, the last one now.
    constexpr int Refreshes = 24;
    auto* interfaces = qobject_cast<ClientInterfacesContainer*>(container->templateAt(TrafficViews::InterfacesRow));
    const QDateTime end = QDateTime::currentDateTime();
    int done = 0;
    // The clock reads done by reference, so each pass moves it without setting it again. At done =
    // 0 it gives end - 720 s, at done = 1 end - 690 s, and at done = 24 end itself, which makes 25
    // refreshes.
    interfaces->setClock([&] { return end.addSecs(30 * (done - Refreshes)); });
    for (; done <= Refreshes; ++done)
        ASSERT_TRUE(interfacesRefreshed());
    // Created without a parent instead of through open(), so resize() sets the size of the picture
    // directly. The fixture still deletes it through the dialog member.
    dialog = new InterfacesDialog;
    dialog->setClientId(ClientSelection(client()));
    widget = dialog->interfacesWidget();
    dialog->resize(1100, 760);
    dialog->show();
    widget->selectInterface("in");
    ASSERT_TRUE(paneFilled(widget->incomingPane()));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // mkpath() also succeeds when the directory already exists, so repeated runs pass.
    ASSERT_TRUE(artefacts.mkpath("."));
    const std::pair<int, const char*> pictures[] = {
        {InterfacesForm::BandwidthTab, "interfaces-view.png"},
        {InterfacesForm::ThroughputTab, "interfaces-view-throughput.png"},
        {InterfacesForm::InConnectionsTab, "interfaces-view-incoming.png"},
    };
    for (const auto& [tab, name] : pictures) {
        widget->form().tabWidgetStats->setCurrentIndex(tab);
        // Runs the event loop for a moment so that the newly chosen tab is laid out and painted
        // before it is grabbed.
        QTest::qWait(200);
        EXPECT_TRUE(dialog->grab().save(artefacts.filePath(name)));
    }
}
