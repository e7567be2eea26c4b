/*
 * Checks order and filtering in the models stacked on MonLogsModel, using log lines from emulated
 * appliances. Lines appended to the scenario reach the source models when the log container is
 * refreshed, and go from there through the aggregate into its sort model; the by-host model sits
 * directly on a single source model. Lines are also added while a sort is active, because the
 * order has to survive arriving rows. ModelCheck objects watch the models meanwhile for
 * inconsistent behaviour.
 */
#include "crosspgui/common/Comparisons.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/kinds/system/MonLog.h"
#include "crosspgui/kinds/system/MonLogsAggregateModel.h"
#include "crosspgui/kinds/system/MonLogsAggregateSortModel.h"
#include "crosspgui/kinds/system/MonLogsByHostModel.h"
#include "crosspgui/kinds/system/MonLogsModel.h"

#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The aggregate has one column of its own in front, so column n of MonLogsModel is column n + 1
// there.
constexpr int AggregateDuration = 1 + MonLogsModel::Duration;
constexpr int AggregateDate = 1 + MonLogsModel::DateLog;
constexpr int AggregateDetails = 1 + MonLogsModel::Details;

class MonLogsAggregateTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        ASSERT_TRUE(fed({1, SystemViews::FwRow, SystemViews::ServicesRow, SystemViews::LogSpaceRow}));
        // The logs themselves are not refreshed here, so the models start empty and each test
        // decides when rows arrive.
        logs = kind<ClientMonLogsContainer>(SystemViews::MonLogsRow);
        ASSERT_TRUE(logs);
    }
    ClientMonLogsContainer* logs = nullptr;
};

} // namespace

TEST_P(MonLogsAggregateTest, SortsDatesAndDurationsByValueAndShowsOneHost)
{
    MonLogsAggregateModel aggregate;
    MonLogsAggregateSortModel sorted;
    sorted.setSourceModel(&aggregate);
    // Appliances that are not connected still give their (empty) models.
    ClientSelection three(client());
    three.add(ClientId("10.9.9.1", "OTHER00000001"));
    three.add(ClientId("10.9.9.2", "OTHER00000002"));
    aggregate.setClientId(three);
    EXPECT_EQ(sorted.columnCount(), 54);
    EXPECT_EQ(aggregate.rowCount(), 0);

    MonLogsModel own;
    MonLogsByHostModel byHost;
    byHost.setSourceModel(&own);
    // Only the connected appliance delivers rows, and it comes first in the selection. That is why
    // row numbers taken from the aggregate can be used on this single model below.
    own.setClientId(client());
    // Declared after the models, so the checks are destroyed before the models they watch.
    const ModelCheck checkAggregate(&aggregate);
    const ModelCheck checkSorted(&sorted);
    const ModelCheck checkByHost(&byHost);
    // Sorting is switched on before there is any data, so both batches of rows are inserted into
    // an active sort.
    sorted.sort(AggregateDuration);
    ASSERT_TRUE(refreshed(logs));
    scenario().logs().appendLines("web", 4);
    ASSERT_TRUE(refreshed(logs));
    ASSERT_GT(sorted.rowCount(), 100);
    ASSERT_EQ(sorted.rowCount(), aggregate.rowCount());

    // Durations as numbers: 9.5 before 10.
    double previous = -1;
    for (int row = 0; row < sorted.rowCount(); ++row) {
        const MonLog* entry = own.record(aggregateSourceRow(&sorted, row));
        ASSERT_TRUE(entry);
        EXPECT_LE(previous, entry->duration()) << row;
        previous = entry->duration();
    }
    // Dates by their instants.
    sorted.sort(AggregateDate, Qt::DescendingOrder);
    for (int row = 1; row < sorted.rowCount(); ++row)
        EXPECT_GE(own.record(aggregateSourceRow(&sorted, row - 1))->time(),
                  own.record(aggregateSourceRow(&sorted, row))->time());

    // Texts in natural order, also over rows that arrive while sorted.
    const auto expectTextOrder = [&sorted](int column) {
        // A failed ASSERT leaves only this lambda, and the test goes on after the call.
        for (int row = 1; row < sorted.rowCount(); ++row)
            ASSERT_LE(naturalCompare(sorted.index(row - 1, column).data().toString(),
                                     sorted.index(row, column).data().toString(), false),
                      0) << row;
    };
    sorted.sort(AggregateDetails);
    expectTextOrder(AggregateDetails);
    const int before = sorted.rowCount();
    scenario().logs().appendLines("web", 4);
    ASSERT_TRUE(refreshed(logs));
    // Proves that rows did arrive; otherwise the next order check would only repeat the previous
    // one.
    ASSERT_GT(sorted.rowCount(), before);
    expectTextOrder(AggregateDetails);

    // One host: its source or destination address only; durations by text.
    byHost.setHost("10.0.0.12");
    // The by-host model has the columns of MonLogsModel, so the constant is used without the
    // offset. Unlike in the aggregate, durations are compared here as texts.
    byHost.sort(MonLogsModel::Duration);
    ASSERT_GT(byHost.rowCount(), 0);
    // Fewer rows than the source shows that the filter removed something, and the check before it
    // that it kept something.
    ASSERT_LT(byHost.rowCount(), own.rowCount());
    for (int row = 0; row < byHost.rowCount(); ++row) {
        const MonLog entry = byHost.logAt(byHost.index(row, 0));
        EXPECT_TRUE(entry.src() == "10.0.0.12" || entry.dst() == "10.0.0.12");
        if (row > 0) {
            EXPECT_LE(naturalCompare(byHost.index(row - 1, MonLogsModel::Duration).data().toString(),
                                     byHost.index(row, MonLogsModel::Duration).data().toString(), false),
                      0);
        }
    }
    byHost.resetIfChanged(-1);   // no change: no reset
    // The three checks share one list, so a single failure is reported by each of them.
    for (const ModelCheck* check : {&checkAggregate, &checkSorted, &checkByHost})
        EXPECT_TRUE(check->failures().isEmpty()) << check->failures().join('\n').toStdString();
}

// Rows that arrive for the first appliance move the second one's rows down:
// the texts kept for the sort must follow them.
TEST_P(MonLogsAggregateTest, DetailsSortOverTwoAppliancesFollowsRowsThatArriveBeforeOthers)
{
    appliance::ApplianceEmulator* second = appliances.add(1, [](appliance::Config& c) {
        c.monitorSize = 1;
        c.commandVersion = GetParam();
        c.monitorSeed = 7;
    });
    ASSERT_TRUE(second);
    ASSERT_GE(appliances.login(1, 0x3), 0);
    const ClientId secondClient(EmulatedAppliances::address(1), EmulatedAppliances::serialOf(1));
    ClientDataContainer* secondContainer = ClientDataManager::instance()->container(secondClient, false);
    ASSERT_TRUE(secondContainer);
    // The second appliance is filled completely before the aggregate exists, in the same order of
    // kinds as in SetUp() and with the logs last. After that only the first one receives new
    // lines.
    for (int row : {1, SystemViews::FwRow, SystemViews::ServicesRow, SystemViews::LogSpaceRow, SystemViews::MonLogsRow})
        ASSERT_TRUE(refreshed(secondContainer->templateAt(row)));

    MonLogsAggregateModel aggregate;
    MonLogsAggregateSortModel sorted;
    sorted.setSourceModel(&aggregate);
    // The order of selection decides the order of sources: the first appliance is source 0 and its
    // rows lie above the second's.
    ClientSelection both(client());
    both.add(secondClient);
    aggregate.setClientId(both);
    const ModelCheck checkSorted(&sorted);
    ASSERT_TRUE(refreshed(logs));
    sorted.sort(AggregateDetails);
    const auto expectTextOrder = [&sorted] {
        for (int row = 1; row < sorted.rowCount(); ++row)
            ASSERT_LE(naturalCompare(sorted.index(row - 1, AggregateDetails).data().toString(),
                                     sorted.index(row, AggregateDetails).data().toString(), false),
                      0) << row;
    };
    // If source 0 grew from 100 to 106 rows, the second appliance's first row would move from
    // aggregate row 100 to 106. A text remembered under the old number would then belong to
    // another entry.
    const int firstRows = aggregate.sources().at(0)->rowCount();
    ASSERT_GT(firstRows, 0);
    ASSERT_GT(aggregate.rowCount(), firstRows);   // both appliances have alarms
    expectTextOrder();

    scenario().logs().appendLines("web", 6);
    ASSERT_TRUE(refreshed(logs));
    // The growth must be in the first source, as rows added at the end would move nothing.
    ASSERT_GT(aggregate.sources().at(0)->rowCount(), firstRows);
    expectTextOrder();

    // A burst of re-sort requests sorts once, after the pause.
    QSignalSpy layouts(&sorted, &QAbstractItemModel::layoutChanged);
    for (int i = 0; i < 3; ++i)
        sorted.requestResort();
    // No events have been processed since the requests, so the sort is still waiting and no layout
    // change has been signalled.
    EXPECT_TRUE(sorted.isResortPending());
    EXPECT_TRUE(layouts.isEmpty());
    // Processes events until the pause is over, for 5 seconds at most. A single layoutChanged then
    // shows that three requests led to one sort.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sorted.isResortPending(); }, 5000));
    EXPECT_EQ(layouts.size(), 1);
    expectTextOrder();
    EXPECT_TRUE(checkSorted.failures().isEmpty()) << checkSorted.failures().join('\n').toStdString();
}

// Each value becomes GetParam(), which sets the second appliance's command version; another
// version to be covered is added to this list.
INSTANTIATE_TEST_SUITE_P(CommandSets, MonLogsAggregateTest, ::testing::Values(9));
