/*
 * Checks the chart model of the interface statistics: which samples and series it offers for a
 * time window, and which pens, brushes and areas it gives them. The fixture refreshes the
 * interfaces three times before each test, and the models read the resulting histories through the
 * client id. A model has no rows until its window is set, so the tests set client, interfaces and
 * window before they read it.
 */
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"
#include "crosspgui/data/ChartRoles.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/IfStatsModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QPen>

#include <gtest/gtest.h>

namespace {

// The scenario's interfaces (eth0 red, eth1 blue, eth2 green, vlan0), three
// refreshes into their histories.
class IfStatsModelTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        interfaces = kind<ClientInterfacesContainer>(TrafficViews::InterfacesRow);
        // A failed assertion here ends SetUp, so the loop never works on a null kind.
        ASSERT_TRUE(interfaces);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(refreshed(interfaces));
    }
    void installKinds() override { SystemViews::installTemplates(); }
    static QPen penOf(const IfStatsModel& model, int series)
    {
        // Each series takes two columns, the time and then the value, and the pen is read from the
        // value: series 1 is column 3.
        return model.index(0, 2 * series + 1).data(ChartRoles::DatasetPenRole).value<QPen>();
    }

    ClientInterfacesContainer* interfaces = nullptr;
};

} // namespace

TEST_P(IfStatsModelTest, DrawsTheRequestedInterfacesOfTheWindow)
{
    IfStatsModel model(IfStatsModel::Connections);
    // Attached before the model is filled, so that it watches every change made below; its
    // findings are read at the end.
    const ModelCheck check(&model);
    model.setClientId(client());
    // One unknown name stands between two known ones, to show that it leaves no gap and that the
    // order asked for is kept.
    model.setInterfaces({"eth1", "ppp9", "eth0"});
    EXPECT_EQ(model.rowCount(), 0);   // no window yet: no sample in it
    const QDateTime now = QDateTime::currentDateTime();
    model.setTimeWindow(now.addSecs(-3600), now);
    EXPECT_EQ(model.displayedKeys(), QStringList({"eth1", "eth0"}));   // an unknown key never becomes a series
    // Two series of two columns each.
    ASSERT_EQ(model.columnCount(), 4);
    ASSERT_EQ(model.rowCount(), 4);   // the all-zero first sample, then one per refresh
    EXPECT_EQ(model.index(0, 1).data().toULongLong(), 0u);
    for (int row = 1; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Times count back from the end of the window, so they are zero or negative; the refreshes
        // were made within the last minute.
        EXPECT_LE(model.index(row, 0).data().toLongLong(), 0);
        EXPECT_GE(model.index(row, 0).data().toLongLong(), -60);
        EXPECT_GT(model.index(row, 1).data().toULongLong(), 0u);
    }
    EXPECT_FALSE(model.index(4, 0).isValid());

    // A snapshot: a new refresh shows only once the window moves.
    ASSERT_TRUE(refreshed(interfaces));
    EXPECT_EQ(model.rowCount(), 4);
    // The start stays the same, so no old sample drops out and 4 rows become 5. The extra second
    // makes sure the newest sample lies inside the window.
    model.setTimeWindow(now.addSecs(-3600), QDateTime::currentDateTime().addSecs(1));
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

// The pens: the interface's colour, wide for the highlighted ones; blue for
// the incoming rate; none for the outgoing rate, whose area is drawn.
TEST_P(IfStatsModelTest, StylesTheSeriesByKind)
{
    struct Case {
        int kind;
        QStringList highlighted;
        Qt::PenStyle style;
        QColor first;
        int firstWidth, secondWidth;
        bool area;
    };
    // With nothing highlighted both percentage lines are 2 wide; once eth1 is highlighted, eth0
    // falls to 1. The incoming rate is blue although eth0's own colour is red.
    const Case cases[] = {
        {IfStatsModel::BandwidthPercent, {}, Qt::SolidLine, QColor(0xff, 0, 0), 2, 2, false},
        {IfStatsModel::Connections, {"eth1"}, Qt::SolidLine, QColor(0xff, 0, 0), 1, 2, false},
        {IfStatsModel::ThroughputIn, {}, Qt::SolidLine, QColor(Qt::blue), 1, 1, false},
        {IfStatsModel::ThroughputOut, {}, Qt::NoPen, QColor(), 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        IfStatsModel model(c.kind);
        model.setClientId(client());
        model.setInterfaces({"eth0", "eth1"});
        model.setHighlighted(c.highlighted);
        model.setTimeWindow(QDateTime::currentDateTime().addSecs(-3600), QDateTime::currentDateTime());
        ASSERT_EQ(model.columnCount(), 4);
        const QPen first = penOf(model, 0);
        EXPECT_EQ(first.style(), c.style);
        // A series without a pen has no colour or width to compare, and its area role holds no
        // value.
        if (c.style == Qt::NoPen) {
            EXPECT_FALSE(model.index(0, 1).data(ChartRoles::AreaRole).isValid());
            continue;
        }
        EXPECT_EQ(first.color(), c.first);
        EXPECT_EQ(first.width(), c.firstWidth);
        EXPECT_EQ(penOf(model, 1).width(), c.secondWidth);
        // The role must hold a real false here; an unset value would not compare equal.
        EXPECT_EQ(model.index(0, 1).data(ChartRoles::AreaRole), QVariant(c.area));
        EXPECT_EQ(model.index(0, 1).data(ChartRoles::DatasetBrushRole).value<QBrush>().color(), QColor(Qt::green));
    }
    // Ties the throughput kinds to the numbers 2 and 3, for callers that pass a kind as a plain
    // int.
    EXPECT_TRUE(IfStatsModel::isThroughputKind(2) && IfStatsModel::isThroughputKind(3));
    EXPECT_FALSE(IfStatsModel::isThroughputKind(0) || IfStatsModel::isThroughputKind(1));
}

// The parameter type comes with SystemViewsFixture; each test runs once, with 9.
INSTANTIATE_TEST_SUITE_P(CommandSets, IfStatsModelTest, ::testing::Values(9));
