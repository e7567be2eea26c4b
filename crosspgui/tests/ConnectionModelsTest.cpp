/*
 * Tests of the models that show monitored connections: by host, by rule, by interface and by
 * queue. A test gives a model a client and a selection, then asks the matching container for the
 * same selection, since the model's own setter fetches nothing. When the answer has been decoded
 * the model publishes it, and the test reads cells directly or through a sort model. ModelCheck
 * objects gather faults of the model interface along the way and are read near the end. The last
 * test draws two trees into a picture.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/traffic/ClientFilteringContainer.h"
#include "crosspgui/kinds/traffic/ClientHostConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/ClientIntfConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientQosConnectionsContainer.h"
#include "crosspgui/kinds/traffic/ClientRuleConnectionsContainer.h"
#include "crosspgui/trafficviews/ConnectionsSortModel.h"
#include "crosspgui/kinds/traffic/FilteringModel.h"
#include "crosspgui/trafficviews/FilteringSortModel.h"
#include "crosspgui/trafficviews/HostConnectionsModel.h"
#include "crosspgui/trafficviews/IntfIncomingConnectionsModel.h"
#include "crosspgui/trafficviews/IntfOutgoingConnectionsModel.h"
#include "crosspgui/trafficviews/QosConnectionsModel.h"
#include "crosspgui/trafficviews/RuleConnectionsModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QDir>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSplitter>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// An appliance of command set 9 with the traffic and system kinds, its
// interfaces, properties and rules fetched.
class ConnectionModelsTest : public SystemViewsFixture
{
protected:
    // Both sets are needed: the traffic kinds hold the connections and rules, while the policy
    // names that the rule test expects come from the properties, a system kind.
    void installKinds() override
    {
        SystemViews::installTemplates();
        TrafficViews::installTemplates();
    }
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        // The count is set before a test asks for its first connection list, so the answers are
        // built from 600 connections.
        scenario().traffic().setConnectionCount(600);
        // The rule test reads policy names and rule lines out of these kinds without fetching them
        // itself. A failed assertion here is fatal, so Google Test does not run the test body.
        ASSERT_TRUE(fed({TrafficViews::InterfacesRow, SystemViews::PropertiesRow, TrafficViews::FilteringRow}));
    }
    static bool settled(ClientDataTemplate* kind)
    {
        // Decoding goes on after the answer has arrived, so both flags have to be down before a
        // list can be read. qWaitFor returns at once if they already are, so this is called after
        // a request that has marked the kind busy. It gives false after 20 seconds.
        return QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000);
    }
    ClientHostConnectionsContainer* hosts() const
    {
        return kind<ClientHostConnectionsContainer>(TrafficViews::HostConnectionsRow);
    }
    // The model shows the host, whose connections are fetched.
    bool showHost(HostConnectionsModel& model, QAbstractProxyModel& sorted, int host) const
    {
        // The sort model is attached while the model is still empty, so it follows the later reset
        // like a view's would. The model and the container must get the same address, or the model
        // would look for a list that nobody fetched. A request that is turned down gives false
        // without waiting.
        sorted.setSourceModel(&model);
        model.setClientId(client());
        const QString address = QString::fromStdString(appliance::MonitorHosts::address(host));
        model.setHost(address);
        return hosts()->setHost(address) && settled(hosts());
    }
    // The first top-level row with children, of any model.
    static QModelIndex parentRow(const QAbstractItemModel& model)
    {
        // An invalid index comes back when no top-level row has children, so callers check it
        // before they go down a level.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (model.rowCount(index) > 0)
                return index;
        }
        return QModelIndex();
    }
    static QString text(const QAbstractItemModel& model, const QModelIndex& row, int column,
                        int role = Qt::DisplayRole)
    {
        // The cell is looked up again under the row's own parent, so the index passed in may be of
        // any column and at any depth of the tree.
        return model.index(row.row(), column, row.parent()).data(role).toString();
    }
};

} // namespace

TEST_P(ConnectionModelsTest, TheHostTreeShowsItsCellsAndColoursTheChildren)
{
    HostConnectionsModel model;
    ConnectionsSortModel sorted;
    sorted.setSourceModel(&model);
    // The checks are attached before the client and host are set, so that they also see the
    // signals of the first fill.
    const ModelCheck checkModel(&model);
    const ModelCheck checkSorted(&sorted);
    model.setClientId(client());
    const QString host = QString::fromStdString(appliance::MonitorHosts::address(0));
    model.setHost(host);
    EXPECT_EQ(model.rowCount(), 0);   // nothing fetched yet
    ASSERT_TRUE(hosts()->setHost(host));
    ASSERT_TRUE(settled(hosts()));
    ASSERT_GT(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 19);
    EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), "Average Throughput");
    // This role gives the column's name as well. The drawing test below uses it to find the
    // columns that are hidden by default.
    EXPECT_EQ(model.headerData(6, Qt::Horizontal, Qt::UserRole + 1).toString(), "Average Throughput");
    EXPECT_EQ(AbstractConnectionsModel::connectionDefaultHiddenColumns(),
              QStringList({"Router Id", "State", "Time", "Source port"}));

    // The first family: connection 1 (past 4 GB received) with its children.
    const QModelIndex top = model.index(0, 0);
    // The internal id of an index is the connection's id, not its row. The sorting test relies on
    // this to get from an index back to its record.
    EXPECT_EQ(top.internalId(), 1u);
    EXPECT_EQ(model.rowCount(top), 2);
    // 6000000000 is above 4294967295, the largest 32-bit number, so a counter cut to 32 bits would
    // give another text here.
    EXPECT_EQ(text(model, top, AbstractConnectionsModel::Received), formatBytes(6000000000ull));
    EXPECT_EQ(text(model, top, AbstractConnectionsModel::Source), "host0");
    // Where a cell shows a name, its tooltip keeps the raw value: the address behind "host0", and
    // 80 behind "http".
    EXPECT_EQ(text(model, top, AbstractConnectionsModel::Source, Qt::ToolTipRole), host);
    EXPECT_EQ(text(model, top, AbstractConnectionsModel::DestinationPort), "http");
    EXPECT_EQ(text(model, top, AbstractConnectionsModel::DestinationPort, Qt::ToolTipRole), "80");
    EXPECT_EQ(text(model, top, AbstractConnectionsModel::RouterName), "Default gateway");
    EXPECT_EQ(text(model, top, AbstractConnectionsModel::SourceInterface), "in");
    EXPECT_FALSE(model.index(0, AbstractConnectionsModel::SourceInterface).data(Qt::DecorationRole).isNull());
    EXPECT_EQ(model.index(0, AbstractConnectionsModel::Sent).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // Text columns give no alignment at all, which leaves the view's default; the counters, such
    // as Sent above, are aligned to the right.
    EXPECT_FALSE(model.index(0, AbstractConnectionsModel::Protocol).data(Qt::TextAlignmentRole).isValid());
    const QModelIndex child = model.index(0, 0, top);
    // index() and parent() have to undo each other, or a view would lose its place when it walks
    // back up the tree.
    EXPECT_EQ(model.parent(child), top);
    EXPECT_EQ(model.rowCount(child), 1);   // the grandchild

    // An appliance's own connection: "Internal" and no swatch.
    bool internalSeen = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (text(model, model.index(row, 0), AbstractConnectionsModel::DestinationInterface) == "Internal") {
            internalSeen = true;
            EXPECT_TRUE(model.index(row, AbstractConnectionsModel::DestinationInterface)
                            .data(Qt::DecorationRole).isNull());
        }
    }
    // Without this flag the loop would also pass if no row had the "Internal" text, and the
    // missing swatch would go untested.
    EXPECT_TRUE(internalSeen);

    // The colour is asked of the sort model, whose row order may differ from the source, so the
    // index is mapped first. A top-level row has no colour of its own; its children get the blue
    // one.
    const QModelIndex sortedTop = sorted.mapFromSource(top);
    EXPECT_FALSE(sortedTop.data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(sorted.index(0, 0, sortedTop).data(Qt::ForegroundRole).value<QColor>(), QColor(31, 71, 125));

    // The same host again: no reset.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // The spy was created after the first fill, so it counts resets from here on.
    model.setHost(host);
    EXPECT_TRUE(resets.isEmpty());
    // A new answer for the host is published as a reset.
    ASSERT_TRUE(hosts()->setHost(host));
    ASSERT_TRUE(settled(hosts()));
    // Exactly one reset: asking again publishes nothing by itself, and the decoded answer
    // publishes once.
    EXPECT_EQ(resets.size(), 1);
    for (const ModelCheck* check : {&checkModel, &checkSorted})
        EXPECT_TRUE(check->failures().isEmpty()) << check->failures().join('\n').toStdString();
}

TEST_P(ConnectionModelsTest, CountersSortAsNumbersWithinEachParent)
{
    HostConnectionsModel model;
    ConnectionsSortModel sorted;
    ASSERT_TRUE(showHost(model, sorted, 3));
    // Holding the shared pointer keeps the very list the model shows, so the ids found in its
    // indexes can be looked up here.
    const std::shared_ptr<const MonConnections> list = model.connections();
    ASSERT_TRUE(list);
    struct Case {
        int column;
        std::function<qint64(const MonConnection&)> key;
    };
    // The keys are the raw numbers, not the cell texts. Compared as text, "10" would come before
    // "9", and units in formatted values would mislead even more.
    const Case cases[] = {
        {AbstractConnectionsModel::Sent, [](const MonConnection& c) { return c.sent; }},
        {AbstractConnectionsModel::Received, [](const MonConnection& c) { return c.received; }},
        {AbstractConnectionsModel::AverageThroughput, [](const MonConnection& c) { return c.totalRate(); }},
        {AbstractConnectionsModel::Duration, [](const MonConnection& c) { return qint64(c.duration); }},
        {AbstractConnectionsModel::RuleId, [](const MonConnection& c) { return qint64(c.ruleId); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // sort() without an order is ascending, hence the "less or equal" checks between
        // neighbours below. Equal values may stand in either order.
        sorted.sort(c.column);
        const auto keyOf = [&](const QModelIndex& index) {
            // From the sorted row to the source row, from there to the connection id, and by the
            // id to the record. The row number cannot be used, as it counts within the parent and
            // not within the list.
            return c.key(*list->byId(qint32(sorted.mapToSource(index).internalId())));
        };
        for (int row = 1; row < sorted.rowCount(); ++row)
            EXPECT_LE(keyOf(sorted.index(row - 1, 0)), keyOf(sorted.index(row, 0)));
        // Children stay under their parent, sorted among themselves.
        const QModelIndex parent = parentRow(sorted);
        // The parent is looked up anew for each column, because sorting moves the top-level rows.
        ASSERT_TRUE(parent.isValid());
        for (int row = 1; row < sorted.rowCount(parent); ++row)
            EXPECT_LE(keyOf(sorted.index(row - 1, 0, parent)), keyOf(sorted.index(row, 0, parent)));
    }
    // Texts in natural order.
    sorted.sort(AbstractConnectionsModel::Protocol);
    for (int row = 1; row < sorted.rowCount(); ++row)
        EXPECT_LE(sorted.index(row - 1, AbstractConnectionsModel::Protocol).data().toString(),
                  sorted.index(row, AbstractConnectionsModel::Protocol).data().toString());
}

TEST_P(ConnectionModelsTest, RulesAndPolicySlotsNameTheLevels)
{
    RuleConnectionsModel model;
    ConnectionsSortModel sorted;
    sorted.setSourceModel(&model);
    const ModelCheck checkModel(&model);
    model.setClientId(client());
    auto* rules = kind<ClientRuleConnectionsContainer>(TrafficViews::RuleConnectionsRow);
    struct Case {
        int level;
        int rule;
        QString levelText;
    };
    const QString office = kind<ClientPropertiesContainer>(SystemViews::PropertiesRow)->policies().filter.name;
    const QString global = kind<ClientPropertiesContainer>(SystemViews::PropertiesRow)->policies().globalFilter.name;
    // With an empty name the expected text would shrink to " - Local filtering", and the test
    // would no longer show that the policy is named.
    ASSERT_FALSE(office.isEmpty());
    // The implicit levels 0 and 3 have no policy in their text. Level 1 takes the global policy's
    // name, while levels 2 and 5 share the name of the local filter policy, for filtering and for
    // nat.
    const Case cases[] = {
        {0, 1, "Implicit filtering"},
        {1, 2, global + " - Global filtering"},
        {2, 3, office + " - Local filtering"},
        {3, 4, "Implicit nat"},
        {5, 2, office + " - Local nat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The rule travels as text and is paired with its level. Model and container get the same
        // pair, as the list is looked up by both.
        model.setRule(c.level, QString::number(c.rule));
        ASSERT_TRUE(rules->setRule(c.level, QString::number(c.rule)));
        ASSERT_TRUE(settled(rules));
        ASSERT_GT(model.rowCount(), 0);
        const QModelIndex first = model.index(0, 0);
        EXPECT_EQ(text(model, first, AbstractConnectionsModel::SlotLevel), c.levelText);
        EXPECT_EQ(text(model, first, AbstractConnectionsModel::SlotLevel, Qt::ToolTipRole), QString::number(c.level));
        // The tooltip of the rule id is checked against the rules fetched in SetUp: the lines
        // found for this level and rule, joined by line breaks.
        const QStringList lines = kind<ClientFilteringContainer>(TrafficViews::FilteringRow)->filtering().rulesOf(c.level, c.rule);
        EXPECT_EQ(text(model, first, AbstractConnectionsModel::RuleId, Qt::ToolTipRole), lines.join("\r\n"));
    }
    EXPECT_TRUE(checkModel.failures().isEmpty()) << checkModel.failures().join('\n').toStdString();
    // No selection: no rows.
    model.setRule(-1, QString());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_P(ConnectionModelsTest, InterfaceAndQueueModelsFollowTheirContainers)
{
    IntfIncomingConnectionsModel incoming;
    IntfOutgoingConnectionsModel outgoing;
    QosConnectionsModel queue;
    const ModelCheck checkIncoming(&incoming);
    const ModelCheck checkOutgoing(&outgoing);
    const ModelCheck checkQueue(&queue);
    // The list's type is spelled out because three pointers to different classes give the compiler
    // no common type to deduce.
    for (ClientDataModel* model : std::initializer_list<ClientDataModel*>{&incoming, &outgoing, &queue})
        model->setClientId(client());
    // The part before the comma is the name: the cells checked below show "in", not "eth1".
    const MonInterface in(QStringLiteral("name=in,eth1"));
    const MonQid voice(QStringLiteral("qid=voice"));
    incoming.setInterface(in);
    // The same interface is selected in both directions, but just the incoming container is asked.
    // An outgoing model that read the wrong container would show rows.
    outgoing.setInterface(in);
    queue.setQid(voice);
    auto* incomingContainer = kind<ClientIntfConnectionsContainer>(TrafficViews::IncomingConnectionsRow);
    auto* queueContainer = kind<ClientQosConnectionsContainer>(TrafficViews::QosConnectionsRow);
    ASSERT_TRUE(incomingContainer->setInterface(in));
    ASSERT_TRUE(settled(incomingContainer));
    ASSERT_TRUE(queueContainer->setQid(voice));
    ASSERT_TRUE(settled(queueContainer));
    EXPECT_GT(incoming.rowCount(), 0);
    EXPECT_EQ(outgoing.rowCount(), 0);   // its own container fetched nothing
    EXPECT_GT(queue.rowCount(), 0);
    for (int row = 0; row < incoming.rowCount(); ++row)
        EXPECT_EQ(text(incoming, incoming.index(row, 0), AbstractConnectionsModel::SourceInterface), "in");
    // Another appliance clears the selection.
    incoming.setClientId(ClientId("10.9.9.1", "OTHER00000001"));
    // The container still has its list for the first appliance; the model is empty because its own
    // selection went with the change of client.
    EXPECT_EQ(incoming.rowCount(), 0);
    for (const ModelCheck* check : {&checkIncoming, &checkOutgoing, &checkQueue})
        EXPECT_TRUE(check->failures().isEmpty()) << check->failures().join('\n').toStdString();
}

// The connection tree and the rule tree as the views will show them, saved
// to be looked at (scripts/render.sh traffic-trees).
TEST_P(ConnectionModelsTest, DrawsTheConnectionAndRuleTrees)
{
    HostConnectionsModel model;
    ConnectionsSortModel sorted;
    ASSERT_TRUE(showHost(model, sorted, 0));
    FilteringModel rules;
    FilteringSortModel sortedRules;
    // No request is made for the rules: SetUp has already fetched them, so setting the client is
    // enough.
    sortedRules.setSourceModel(&rules);
    rules.setClientId(client());

    // The window is declared after the models and so is destroyed before them, along with the two
    // trees it owns as their parent. The views therefore never outlive what they show.
    QSplitter window(Qt::Vertical);
    auto* connections = new QTreeView(&window);
    connections->setModel(&sorted);
    connections->setSortingEnabled(true);
    connections->sortByColumn(AbstractConnectionsModel::AverageThroughput, Qt::DescendingOrder);
    connections->setAlternatingRowColors(true);
    connections->setUniformRowHeights(true);
    // The default is a list of names, so each is compared with the header's name role to find its
    // column number. A name that no column has hides nothing.
    for (const QString& hidden : AbstractConnectionsModel::connectionDefaultHiddenColumns()) {
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.headerData(column, Qt::Horizontal, Qt::UserRole + 1).toString() == hidden)
                connections->setColumnHidden(column, true);
    }
    // The tree's branches go into the first column shown.
    connections->setTreePosition(AbstractConnectionsModel::Protocol);
    auto* ruleTree = new QTreeView(&window);
    ruleTree->setModel(&sortedRules);
    ruleTree->setUniformRowHeights(true);
    window.resize(1280, 800);
    // 430 and 370 add up to the window's height of 800. The splitter shares out what its handle
    // leaves in that proportion.
    window.setSizes({430, 370});
    window.show();
    // Depth 0 opens the top-level rows, so children are drawn but grandchildren stay folded.
    connections->expandToDepth(0);
    ruleTree->expandToDepth(0);
    // The widths are fitted after expanding, so that the texts and indents of the children count
    // too.
    for (int column = 0; column < model.columnCount(); ++column)
        connections->resizeColumnToContents(column);
    // Runs the event loop for a moment, so that pending layout and paint events are handled before
    // the picture is taken.
    QTest::qWait(100);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // mkpath(".") creates the directory itself with its parents, and also succeeds when it is
    // already there.
    ASSERT_TRUE(artefacts.mkpath("."));
    // The test fails if the picture cannot be written; its content is not compared with anything.
    EXPECT_TRUE(window.grab().save(artefacts.filePath("traffic-trees.png")));
}

// Runs with command set 9 alone, as the rule, interface and queue selections have no command to
// send in set 8.
INSTANTIATE_TEST_SUITE_P(CommandSets, ConnectionModelsTest, ::testing::Values(9));
