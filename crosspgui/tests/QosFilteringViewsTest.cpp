/*
 * Tests the Quality of Service and filtering views against a scripted scenario. Each view has a
 * fixture that keeps the dialog and its widget and can find a row of the tree by its text. A test
 * starts the scenario, then refreshes or feeds the kinds it needs, and only then opens a view or
 * gives a model its client, since the expected rows and samples come from those refreshes.
 * Selecting a queue or a rule makes the connection pane send a request, which is read back from
 * the commands sent since a mark. Two tests save pictures of the dialogs.
 */
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MainMenu.h"
#include "crosspgui/tests/ConnectionPaneCheck.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/TrafficViewTest.h"
#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ChartRoles.h"
#include "crosspgui/kinds/traffic/ClientQoSContainer.h"
#include "crosspgui/trafficviews/FilteringDialog.h"
#include "crosspgui/kinds/traffic/FilteringModel.h"
#include "crosspgui/trafficviews/FilteringSortModel.h"
#include "crosspgui/trafficviews/FilteringWidget.h"
#include "crosspgui/trafficviews/QoSDialog.h"
#include "crosspgui/trafficviews/QoSModel.h"
#include "crosspgui/trafficviews/QoSSortModel.h"
#include "crosspgui/trafficviews/QoSStatsModel.h"
#include "crosspgui/trafficviews/QoSWidget.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Header role under which a model gives a column's untranslated key, so a test can name a column
// whatever language the display text is in.
constexpr int columnKeyRole = Qt::UserRole + 1;

// The QoS view over the scenario's queues (voice, web, bulk, default).
class QosViewTest : public TrafficViewTest
{
protected:
    // Deleting a null pointer does nothing, so this also suits the tests that never fill the
    // member.
    void closeWindow() override { delete dialog; }
    // Each refresh adds one sample to the queues' history, which is how the chart tests set the
    // number of points they expect.
    bool queuesRefreshed() const { return refreshed(container->templateAt(TrafficViews::QoSRow)); }
    void open()
    {
        // The cast gives null when nothing or another type of view was opened. The fatal assertion
        // needs a function returning void, so the dialog and its widget reach the test through the
        // members.
        dialog = qobject_cast<QoSDialog*>(MainForm::instance()->openView(MainMenu::QoS, ClientSelection(client())));
        ASSERT_TRUE(dialog);
        widget = dialog->qosWidget();
    }
    // Makes the queue of that name current.
    void select(const QString& name)
    {
        // Walks the proxy and not the source model, because the tree view takes only indexes of
        // the model it shows. A name that matches no row leaves the current queue as it was.
        const QAbstractItemModel* proxy = widget->form().treeView->model();
        for (int row = 0; row < proxy->rowCount(); ++row) {
            if (proxy->index(row, QoSModel::Qid).data().toString() == name)
                widget->form().treeView->setCurrentIndex(proxy->index(row, 0));
        }
    }

    // Becomes null by itself if the window is destroyed elsewhere. The widget below is a plain
    // pointer taken from the dialog and gets no such reset.
    QPointer<QoSDialog> dialog;
    QoSWidget* widget = nullptr;
};

// The filtering view over the scenario's rules.
class FilteringViewTest : public TrafficViewTest
{
protected:
    void closeWindow() override { delete dialog; }
    void open()
    {
        dialog = qobject_cast<FilteringDialog*>(
            MainForm::instance()->openView(MainMenu::Filtering, ClientSelection(client())));
        ASSERT_TRUE(dialog);
        widget = dialog->filteringWidget();
    }
    // The row of the rule line that starts so, under its group row.
    QModelIndex ruleRow(const QString& start) const
    {
        // Rules are children of the group rows, so the search goes exactly one level down. The
        // match is by prefix: "2: block" finds rule 2 but not "12: block", and the first hit from
        // the top wins.
        const QAbstractItemModel* proxy = widget->form().treeView->model();
        for (int group = 0; group < proxy->rowCount(); ++group) {
            const QModelIndex parent = proxy->index(group, 0);
            for (int row = 0; row < proxy->rowCount(parent); ++row) {
                if (proxy->index(row, 0, parent).data().toString().startsWith(start))
                    return proxy->index(row, 0, parent);
            }
        }
        // An invalid index tells the caller that no group holds such a rule.
        return QModelIndex();
    }

    QPointer<FilteringDialog> dialog;
    FilteringWidget* widget = nullptr;
};

} // namespace

// The table of queues: counters as texts, sorted by their values; the
// headers' keys untranslated.
TEST_F(QosViewTest, TheQueueTableShowsAndSortsTheCounters)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(queuesRefreshed());
    QoSModel model;
    QoSSortModel proxy;
    proxy.setSourceModel(&model);
    // The check sits on the proxy, so what the source model signals reaches it as mapped by the
    // proxy. It is made before the client is set, to witness the filling too.
    const ModelCheck check(&proxy);
    model.setClientId(client());
    // Fatal, because the reads of row 0 below need the rows to be there.
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(5, Qt::Horizontal, columnKeyRole).toString(), "Drops in");
    EXPECT_EQ(model.headerData(-1, Qt::Horizontal).toString(), "");
    const MonQid* voice = model.record(0);
    ASSERT_TRUE(voice);
    EXPECT_EQ(model.index(0, QoSModel::Qid).data().toString(), "voice");
    // Three forms of value: a rate is the formatted bit count with "/s" behind it, packets are a
    // plain number, bytes go through formatBytes().
    EXPECT_EQ(model.index(0, QoSModel::ThroughputIn).data().toString(),
              QString("%1/s").arg(formatBits(voice->values.throughputIn)));
    EXPECT_EQ(model.index(0, QoSModel::PacketsIn).data().toULongLong(), voice->values.packetsIn);
    EXPECT_EQ(model.index(0, QoSModel::BytesOut).data().toString(), formatBytes(voice->values.bytesOut));
    EXPECT_EQ(model.index(0, QoSModel::Qid).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(model.index(0, QoSModel::BytesIn).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(model.index(0, QoSModel::Qid).data(Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_EQ(model.index(9, 0).data().toString(), "");   // outside the rows

    // By the byte counts themselves: the texts would put "1,2 MB" before "900 KB".
    for (int column : {QoSModel::ThroughputIn, QoSModel::BytesIn, QoSModel::BytesOut}) {
        SCOPED_TRACE(column);
        proxy.sort(column, Qt::AscendingOrder);
        for (int row = 1; row < proxy.rowCount(); ++row) {
            // The sorted row is mapped back to its source row to reach the raw record, so the
            // order is judged by numbers and not by cell texts.
            const MonQid* before = model.record(proxy.mapToSource(proxy.index(row - 1, 0)).row());
            const MonQid* after = model.record(proxy.mapToSource(proxy.index(row, 0)).row());
            const auto value = [column](const MonQid* q) {
                return column == QoSModel::ThroughputIn ? q->values.throughputIn
                     : column == QoSModel::BytesIn      ? q->values.bytesIn
                                                        : q->values.bytesOut;
            };
            // Equal neighbours are in order too, since two queues may carry the same count.
            EXPECT_LE(value(before), value(after));
        }
    }
    // Two more refreshes while the proxy is still sorted by outgoing bytes, so the check also sees
    // the model update under an active sort.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(queuesRefreshed());
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();

    // Without a client the model has nothing to read and stays empty.
    QoSModel without;
    EXPECT_EQ(without.rowCount(), 0);
}

// The chart model: the samples of one queue in one direction, styled as the
// chart draws them; the same name in another case changes nothing.
TEST_F(QosViewTest, TheChartModelGivesTheQueueSamples)
{
    ASSERT_TRUE(started());
    // Gives the three samples that follow the initial zero one, which makes row 3 the newest.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(queuesRefreshed());
    QoSStatsModel in;
    const ModelCheck check(&in);
    EXPECT_EQ(in.mode(), QoSStatsModel::Incoming);
    in.setClientId(client());
    // The window ends one second ahead, so a sample stamped at this very moment cannot fall beyond
    // its end.
    const QDateTime now = QDateTime::currentDateTime().addSecs(1);
    in.setTimeWindow(now.addSecs(-3600), now);
    EXPECT_EQ(in.rowCount(), 0);   // no queue yet
    in.setQueueName("web");
    ASSERT_EQ(in.rowCount(), 4);   // the all-zero first sample, then one per refresh
    // Made after the first name is set, so it counts only resets caused by the second call.
    QSignalSpy resets(&in, &QAbstractItemModel::modelReset);
    in.setQueueName("WEB");
    EXPECT_EQ(resets.count(), 0);
    const auto* qos = qobject_cast<ClientQoSContainer*>(container->templateAt(TrafficViews::QoSRow));
    // The newest sample must equal the throughput that the container holds now.
    EXPECT_EQ(in.index(3, 1).data().toLongLong(), qint64(qos->qos().findByName("web").values.throughputIn));
    EXPECT_LE(in.index(3, 0).data().toInt(), 0);
    EXPECT_EQ(in.index(0, 1).data(ChartRoles::DatasetPenRole).value<QPen>().color(), QColor(Qt::blue));
    EXPECT_EQ(in.index(0, 1).data(ChartRoles::AreaRole), QVariant(false));

    QoSStatsModel out;
    // A new model starts as Incoming, so only this one needs its mode set.
    out.setMode(QoSStatsModel::Outgoing);
    out.setClientId(client());
    out.setTimeWindow(now.addSecs(-3600), now);
    out.setQueueName("web");
    EXPECT_EQ(out.index(3, 1).data().toLongLong(), qint64(qos->qos().findByName("web").values.throughputOut));
    // The outgoing samples have a green brush but no outline, and leave the area role unset,
    // whereas the incoming ones answer it with false.
    EXPECT_EQ(out.index(0, 1).data(ChartRoles::DatasetPenRole).value<QPen>().style(), Qt::NoPen);
    EXPECT_FALSE(out.index(0, 1).data(ChartRoles::AreaRole).isValid());   // the diagram's area
    EXPECT_EQ(out.index(0, 1).data(ChartRoles::DatasetBrushRole).value<QBrush>().color(), QColor(Qt::green));
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();

    // A refresh is allowed before a client, a window or a queue is set, and yields no rows.
    QoSStatsModel alone;
    alone.refresh();
    EXPECT_EQ(alone.rowCount(), 0);
}

// The entry opens the view on the first queue: its chart and its
// connections, asked by queue name.
TEST_F(QosViewTest, TheEntryOpensTheViewOnTheFirstQueue)
{
    ASSERT_TRUE(started(20));   // several families of connections per queue
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow}));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(queuesRefreshed());
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::QoS));
    // Taken before opening, because the view selects its first queue by itself and so already
    // sends the request checked below.
    const size_t before = mark();
    open();
    EXPECT_TRUE(dialog->windowTitle().startsWith("Quality of Service"));
    const QoSForm& form = widget->form();
    EXPECT_EQ(form.stackedWidget->currentWidget(), form.pageWork);
    EXPECT_EQ(form.tabs->currentWidget(), form.tabChart);
    // First means the top row as sorted, so the name is read from the sort model instead of being
    // fixed here.
    const QString first = widget->sortModel()->index(0, 0).data().toString();
    EXPECT_EQ(widget->selectedQueue().name, first);
    ConnectionPane* pane = widget->connectionPane();
    ASSERT_TRUE(paneFilled(pane));
    // The whole list is compared, so a second request for the queue would fail the test just as a
    // wrong name would.
    EXPECT_EQ(sentSince(before, "monitor connection"),
              std::vector<std::string>{"monitor connection qidname=\"" + first.toStdString() + "\""});
    // The tab shows the number of rows and the queue, for instance "Connections (12/web)" for 12
    // rows.
    EXPECT_EQ(form.tabs->tabText(QoSForm::ConnectionsTab),
              QString("Connections (%1/%2)").arg(pane->model()->rowCount()).arg(first));

    // Out as a green area without outline, in as a blue line, over the queue's samples.
    const QList<QAbstractSeries*> series = widget->chart()->chart()->series();
    ASSERT_EQ(series.size(), 2);
    // The order is part of the check: with area and line swapped, both casts would give null.
    auto* out = qobject_cast<QAreaSeries*>(series.at(0));
    auto* in = qobject_cast<QLineSeries*>(series.at(1));
    ASSERT_TRUE(out && in);
    // rgb() leaves the alpha out, so a translucent green passes here; the pen below is compared
    // with its alpha.
    EXPECT_EQ(out->brush().color().rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(in->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(in->count(), 4);

    select("bulk");
    EXPECT_EQ(widget->statsModel(QoSStatsModel::Incoming)->queueName(), "bulk");
    // The name in the tab tells that the pane has left the first queue behind. Only then does it
    // make sense to ask whether it is filled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.tabs->tabText(QoSForm::ConnectionsTab).endsWith("/bulk)"); }, 20000));
    ASSERT_TRUE(paneFilled(pane));
    for (int row = 0; row < pane->proxy()->rowCount(); ++row) {
        EXPECT_NE(pane->proxy()->index(row, AbstractConnectionsModel::SourceInterface).data().toString(), "Internal");
        EXPECT_NE(pane->proxy()->index(row, AbstractConnectionsModel::DestinationInterface).data().toString(), "Internal");
    }
    expectChildRowOpensItsHost(pane, form.tvConnections, client(),
                               [&] { return refreshed(container->templateAt(TrafficViews::QosConnectionsRow)); });
}

// Before command set 3 only the firmware message shows; the log right
// of the generation opens the work page.
TEST_F(QosViewTest, TheMessagePageSaysWhatIsMissing)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        QString message;   // empty: the work page
    };
    // The right that opens the page is "log" for version 7 and "log_read" for version 9; each is
    // refused in the other generation.
    const Case cases[] = {
        {2, {}, "Your firewall firmware do not support Quality of Service."},
        {7, {"base", "log"}, ""},
        {7, {"base", "log_read"}, "Not enough level"},
        {9, {"base", "log"}, "Not enough level"},
        {9, {"base", "log_read"}, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // The case index also numbers the client. started() and client() must get the same one, so
        // that the view reads the version and rights of this case.
        ASSERT_TRUE(started(1, c.version, c.rights, int(i)));
        // A fresh local dialog per case, destroyed at the end of the round, so no page is carried
        // over from the case before.
        QoSDialog view;
        view.setClientId(ClientSelection(client(int(i))));
        const QoSForm& form = view.qosWidget()->form();
        // The work page must be current exactly when no message is expected. For version 9 with
        // "log" the message is not empty, so another page has to show and its label is read next.
        EXPECT_EQ(form.stackedWidget->currentWidget() == form.pageWork, c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(form.labMsg->text(), c.message);
        }
    }
}

// The picture of the view with moving queues, one selected
// (scripts/render.sh policy-views).
TEST_F(QosViewTest, DrawsTheViewWithItsChart)
{
    ASSERT_TRUE(started(20));
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow}));
    constexpr int Refreshes = 24;
    auto* qos = qobject_cast<ClientQoSContainer*>(container->templateAt(TrafficViews::QoSRow));
    const QDateTime end = QDateTime::currentDateTime();
    // Declared outside the loop because the clock reads it by reference, which gives each refresh
    // the time of its own turn.
    int done = 0;
    // Spaces the samples 30 seconds apart up to the end: with done at 0 the offset is 30 * (0 -
    // 24) = -720 seconds, twelve minutes back, and with done at 24 it is zero. The loop includes
    // 24, so it makes 25 refreshes.
    qos->setClock([&] { return end.addSecs(30 * (done - Refreshes)); });
    for (; done <= Refreshes; ++done)
        ASSERT_TRUE(queuesRefreshed());
    // Made directly and not through open(), but kept in the fixture's members, because select()
    // and closeWindow() work on those.
    dialog = new QoSDialog;
    dialog->setClientId(ClientSelection(client()));
    widget = dialog->qosWidget();
    dialog->resize(1000, 680);
    dialog->show();
    select("web");
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // Creates the directory itself with its parents, and also succeeds when it already exists.
    ASSERT_TRUE(artefacts.mkpath("."));
    // Runs the event loop for a moment so that pending layout and painting are done before the
    // grab.
    QTest::qWait(200);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("qos-view.png")));
    // The rows have to be there before the second picture, whose tab shows them.
    ASSERT_TRUE(paneFilled(widget->connectionPane()));
    widget->form().tabs->setCurrentWidget(widget->form().tabConn);
    QTest::qWait(200);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("qos-view-connections.png")));
}

// The global and local groups open, the implicit ones stay closed;
// choosing a rule asks for its connections by level and id.
TEST_F(FilteringViewTest, TheEntryOpensTheRuleTreeAndARuleListsItsConnections)
{
    ASSERT_TRUE(started());
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow,
                     TrafficViews::FilteringRow}));
    ASSERT_TRUE(MainMenu::hasWindow(MainMenu::Filtering));
    open();
    EXPECT_TRUE(dialog->windowTitle().startsWith("Filtering"));
    const FilteringForm& form = widget->form();
    EXPECT_EQ(form.stackedWidget->currentWidget(), form.pageWork);
    const QAbstractItemModel* tree = form.treeView->model();
    // With an empty tree the loop below would pass without testing a single group.
    ASSERT_GT(tree->rowCount(), 0);
    for (int row = 0; row < tree->rowCount(); ++row) {
        const QModelIndex group = tree->index(row, 0);
        SCOPED_TRACE(group.data().toString().toStdString());
        EXPECT_EQ(form.treeView->isExpanded(group), !group.data().toString().startsWith("Implicit"));
    }
    // -1 means that no rule is selected: unlike the QoS view, this one opens without choosing a
    // row.
    EXPECT_EQ(widget->selectedGroup(), -1);

    // Taken only now, so the expected list holds just the request caused by choosing the rule.
    const size_t before = mark();
    const QModelIndex rule = ruleRow("2: block from any to any");
    ASSERT_TRUE(rule.isValid());
    form.treeView->setCurrentIndex(rule);
    // The group number and the rule id become the slotlevel and ruleid of the command, here 1 and
    // 2.
    EXPECT_EQ(widget->selectedGroup(), 1);
    EXPECT_EQ(widget->selectedRuleId(), "2");
    ConnectionPane* pane = widget->connectionPane();
    ASSERT_TRUE(paneFilled(pane));
    EXPECT_EQ(sentSince(before, "monitor connection"),
              std::vector<std::string>{"monitor connection slotlevel=1 ruleid=2"});
    for (int row = 0; row < pane->proxy()->rowCount(); ++row)
        EXPECT_TRUE(form.treeViewConnections->isExpanded(pane->proxy()->index(row, 0)));
    // The connections of a rule all come from one host: by their destinations.
    expectChildRowOpensItsHost(
        pane, form.treeViewConnections, client(),
        [&] { return refreshed(container->templateAt(TrafficViews::RuleConnectionsRow)); }, false);

    // A group row is no rule.
    form.treeView->setCurrentIndex(tree->index(0, 0));
    // Going from a rule to a group resets both values, so nothing of rule 2 stays in the
    // selection.
    EXPECT_EQ(widget->selectedGroup(), -1);
    EXPECT_EQ(widget->selectedRuleId(), "");
}

// The firmware and the rights of each generation decide the page.
TEST_F(FilteringViewTest, TheMessagePageSaysWhatIsMissing)
{
    struct Case {
        int version;
        std::vector<std::string> rights;
        QString message;   // empty: the work page
    };
    // Between versions 7 and 8 the needed right changes from "filter" to "filter_read"; holding
    // only the other one gives the message.
    const Case cases[] = {
        {1, {}, "Your firewall firmware do not support Filtering policy."},
        {7, {"base", "filter"}, ""},
        {7, {"base", "filter_read"}, "You do not have the right to display Secutiy policy."},
        {8, {"base", "filter"}, "You do not have the right to display Secutiy policy."},
        {8, {"base", "filter_read"}, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(started(1, c.version, c.rights, int(i)));
        FilteringDialog view;
        view.setClientId(ClientSelection(client(int(i))));
        const FilteringForm& form = view.filteringWidget()->form();
        EXPECT_EQ(form.stackedWidget->currentWidget() == form.pageWork, c.message.isEmpty());
        // The label is read in each case, unlike in the QoS test: with the work page it must be
        // both empty and hidden.
        EXPECT_EQ(form.labMsg->text(), c.message);
        EXPECT_EQ(form.labMsg->isHidden(), c.message.isEmpty());
    }
}

// The picture of the rule tree with a rule selected and its connections.
TEST_F(FilteringViewTest, DrawsTheViewWithARuleSelected)
{
    ASSERT_TRUE(started(20));
    ASSERT_TRUE(fed({TrafficViews::InterfacesRow, TrafficViews::FilteringRow}));
    dialog = new FilteringDialog;
    dialog->setClientId(ClientSelection(client()));
    // ruleRow() searches the tree through this member, so it has to be set before the rule is
    // looked up.
    widget = dialog->filteringWidget();
    dialog->resize(1000, 680);
    dialog->show();
    widget->form().treeView->setCurrentIndex(ruleRow("2: block from any to any"));
    // Waits for the rule's connections, so that the picture has both the tree and the list below
    // it filled.
    ASSERT_TRUE(paneFilled(widget->connectionPane()));
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    QTest::qWait(200);
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("filtering-view.png")));
}
