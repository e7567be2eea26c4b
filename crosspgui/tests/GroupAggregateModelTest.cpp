/*
 * Checks a model that joins the rows of several appliances' models into one table, and the helpers
 * that lead from a row of a sorting proxy back to its appliance. A selection of clients goes in;
 * the aggregate builds one small rows model for each client and puts a column with the source's
 * text in front. The tests then change the selection or the rows and look at the result through
 * the aggregate and the proxy. The clients are registered with a shared manager before each test,
 * and the managers are destroyed after it.
 */
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/data/GroupAggregateModel.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/tests/ModelCheck.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// One appliance's rows "<name>-<n>" in one column; rows come and go.
class RowsModel : public ClientDataModel
{
public:
    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent has no children: the model is a flat list, and model checkers test for
        // this.
        return parent.isValid() ? 0 : rows.size();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row is checked against the list before it is read; other roles and rows outside it
        // go to the base class.
        if (index.isValid() && role == Qt::DisplayRole && index.row() < rows.size())
            return rows.at(index.row());
        return ClientDataModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation, int role) const override
    {
        return section == 0 && role == Qt::DisplayRole ? QVariant("Row") : QVariant();
    }
    void append(const QString& row)
    {
        // The new row's number is the size before the append, and the list may change only between
        // the begin and end calls. The aggregate and the proxy follow the rows through these
        // signals.
        beginInsertRows(QModelIndex(), rows.size(), rows.size());
        rows.append(row);
        endInsertRows();
    }
    // Needs at least one row, as the announced range is always row 0.
    void removeFirst()
    {
        beginRemoveRows(QModelIndex(), 0, 0);
        rows.removeFirst();
        endRemoveRows();
    }

    // Public so that addClient() can fill it without signals, before the model is connected to
    // anything.
    QStringList rows;
};

// Its list of models grows with each build and is not emptied, so the size tells how many models
// were built in all, while sources() gives those in use.
class RowsAggregate : public GroupAggregateModel
{
public:
    using GroupAggregateModel::GroupAggregateModel;
    QList<RowsModel*> models;

protected:
    void addClient(const ClientId& client) override
    {
        auto* model = new RowsModel(this);
        model->setClientId(client);
        for (int i = 0; i < 2; ++i)
            model->rows.append(QStringLiteral("%1-%2").arg(client.name()).arg(i));
        models.append(model);
        addSource(model, client.toString());
    }
};

class GroupAggregateModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument is the number by which connectionLost(1) later names this client.
        first = ClientIdManager::instance()->registerClient("10.0.0.1", "SN1", 1);
        second = ClientIdManager::instance()->registerClient("10.0.0.2", "SN2", 2);
        proxy.setSourceModel(&aggregate);
        // Column 1 holds the row texts; column 0 is the source's text added by the aggregate.
        proxy.sort(1, Qt::DescendingOrder);
    }
    void TearDown() override
    {
        // The aggregate and the proxy are members of the fixture and are destroyed only after this
        // has run.
        ClientIdManager::destroyInstance();
        ClientDataManager::destroyInstance();
    }

    // The order of adding is the order of the sources: the first client's rows come before the
    // second's.
    ClientSelection both() const
    {
        ClientSelection selection(first);
        selection.add(second);
        return selection;
    }

    ClientId first;
    ClientId second;
    RowsAggregate aggregate;
    GenericSortModel proxy;
};

} // namespace

TEST_F(GroupAggregateModelTest, BuildsOneSourcePerApplianceAndMapsRowsBack)
{
    // none() selects no appliance and builds nothing, unlike a default-constructed selection,
    // which stands for all registered ones.
    setAggregateClientId(&proxy, ClientSelection::none());
    EXPECT_TRUE(aggregate.models.isEmpty());
    setAggregateClientId(&proxy, both());
    ASSERT_EQ(aggregate.models.size(), 2);
    EXPECT_EQ(aggregate.clientSelection(), both());
    ASSERT_EQ(proxy.rowCount(), 4);

    // Sorted descending: 10.0.0.2-1, 10.0.0.2-0, 10.0.0.1-1, 10.0.0.1-0.
    struct Case {
        int proxyRow;
        int sourceRow;
        const char* client;
    };
    const Case cases[] = {{0, 1, "10.0.0.2"}, {1, 0, "10.0.0.2"}, {3, 0, "10.0.0.1"}, {-1, -1, ""}, {4, -1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proxyRow);
        EXPECT_EQ(aggregateSourceRow(&proxy, c.proxyRow), c.sourceRow);
        const QModelIndex index = proxy.index(c.proxyRow, 1);
        const ClientSelection selection = aggregateRowClientId(&proxy, index);
        if (*c.client) {
            // Stops the test before at(0) is asked of an empty selection.
            ASSERT_EQ(selection.count(), 1);
            EXPECT_EQ(selection.at(0).name(), c.client);
            EXPECT_EQ(aggregateRowModel(&proxy, index)->clientId().name(), c.client);
        } else {
            EXPECT_EQ(selection.count(), 0);
            EXPECT_EQ(aggregateRowModel(&proxy, index), nullptr);
        }
    }

    // The selection of all appliances rebuilds, an empty one clears.
    setAggregateClientId(&proxy, ClientSelection());
    EXPECT_EQ(aggregate.sources().size(), 2);
    setAggregateClientId(&proxy, ClientSelection::none());
    EXPECT_TRUE(aggregate.sources().isEmpty());
    EXPECT_EQ(proxy.rowCount(), 0);
}

// The selection shown again builds nothing; 3 and 2 rows make 5, each under
// its appliance's text; "all" stands for the registered appliances.
TEST_F(GroupAggregateModelTest, TheSameSelectionBuildsNothingAgain)
{
    aggregate.setClientId(both());
    ASSERT_EQ(aggregate.models.size(), 2);
    const QList<QAbstractItemModel*> built = aggregate.sources();
    // A third row marks the models in use. Had the same selection built them again, the row would
    // be gone and the count would be 4, not 5.
    aggregate.models.first()->append(QStringLiteral("10.0.0.1-2"));
    aggregate.setClientId(both());
    EXPECT_EQ(aggregate.models.size(), 2);
    EXPECT_EQ(aggregate.sources(), built);
    ASSERT_EQ(aggregate.rowCount(), 5);
    QStringList sources;
    for (int row = 0; row < aggregate.rowCount(); ++row)
        sources << aggregate.index(row, 0).data().toString();
    EXPECT_EQ(sources, QStringList({first.toString(), first.toString(), first.toString(), second.toString(),
                                    second.toString()}));

    aggregate.setClientId(ClientSelection());
    // "All" is another selection than the two clients named one by one, so two new models are
    // built although the clients are the same. Asked a second time, it builds none.
    EXPECT_EQ(aggregate.models.size(), 4);
    aggregate.setClientId(ClientSelection());
    EXPECT_EQ(aggregate.models.size(), 4);
    EXPECT_EQ(aggregate.rowCount(), 4);
}

TEST_F(GroupAggregateModelTest, HelpersIgnoreOtherSources)
{
    // A plain table behind the proxy instead of an aggregate: the helpers answer -1, null and an
    // empty selection, and setting a selection leaves its rows alone.
    QStandardItemModel plain(2, 2);
    GenericSortModel other;
    other.setSourceModel(&plain);
    EXPECT_EQ(aggregateSourceRow(&other, 0), -1);
    EXPECT_EQ(aggregateRowModel(&other, other.index(0, 0)), nullptr);
    EXPECT_EQ(aggregateRowClientId(&other, other.index(0, 0)).count(), 0);
    setAggregateClientId(&other, both());
    EXPECT_EQ(plain.rowCount(), 2);
}

TEST_F(GroupAggregateModelTest, PassesModelTesterWhileRowsComeAndGo)
{
    ModelCheck aggregateCheck(&aggregate);
    ModelCheck proxyCheck(&proxy);
    setAggregateClientId(&proxy, both());
    // These pointers belong to the build just made and are used only until the selection changes
    // again.
    RowsModel* one = aggregate.models.at(0);
    RowsModel* two = aggregate.models.at(1);
    one->append("10.0.0.1-new");
    two->append("10.0.0.2-new");
    EXPECT_EQ(aggregate.rowCount(), 6);
    // The new row stands at the end of its own model's block, before the second client's rows, not
    // at the end of the table.
    EXPECT_EQ(aggregate.index(2, 1).data().toString(), "10.0.0.1-new");
    EXPECT_EQ(aggregate.index(2, 0).data().toString(), "");   // connected, no data source named
    one->removeFirst();
    two->removeFirst();
    EXPECT_EQ(proxy.rowCount(), 4);
    // Descending order puts "new" before the digits, so this row leads.
    EXPECT_EQ(aggregateSourceRow(&proxy, 0), 1);   // "10.0.0.2-new", the last row of its model
    // Lost before the selection changes, so that the sources built next carry the disconnected
    // text.
    ClientIdManager::instance()->connectionLost(1);
    setAggregateClientId(&proxy, ClientSelection(first));
    EXPECT_EQ(aggregate.index(0, 0).data().toString(), "10.0.0.1 (disconnected)");
    setAggregateClientId(&proxy, ClientSelection::none());
    EXPECT_TRUE(aggregateCheck.failures().isEmpty()) << aggregateCheck.failures().join('\n').toStdString();
    EXPECT_TRUE(proxyCheck.failures().isEmpty()) << proxyCheck.failures().join('\n').toStdString();
}
