/*
 * Checks the table of a client's daemons as a view reads it, first from the model itself and then
 * through the sorting proxy. SetUp feeds the services answer and hands the client to the model, so
 * rows exist before a parameterised test body starts. Rows are looked up by daemon name, because
 * their position depends on the answer and, behind the proxy, on the sort. Where a ModelCheck is
 * used, it is attached before the data is read or changed, and its failures are collected at the
 * end.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/kinds/system/ClientServicesContainer.h"
#include "crosspgui/kinds/system/Services.h"
#include "crosspgui/kinds/system/ServicesModel.h"
#include "crosspgui/kinds/system/ServicesSortModel.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QColor>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The value behind a cell's text: the daemon name, a bool for the state, seconds for the uptime.
// SSHD, for example, gives 86400 here while the cell shows a formatted duration.
constexpr int RawValueRole = Qt::UserRole;
// Asked of the header, not of cells: a column's key, which can differ from its title, as "CPU"
// does from "Cpu".
constexpr int ColumnKeyRole = Qt::UserRole + 1;

class ServicesModelTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // model that was not fed.
        ASSERT_TRUE(fed({1, SystemViews::FwRow, SystemViews::ServicesRow}));
        model.setClientId(client());
    }
    // Compares the raw name, since the cell's text is the description. Gives -1 for a daemon
    // without a row, so tests that need the row assert it first.
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row, ServicesModel::Name).data(RawValueRole).toString() == name)
                return row;
        }
        return -1;
    }
    QString text(const QString& name, int column) const { return model.index(rowOf(name), column).data().toString(); }

    ServicesModel model;
};

} // namespace

TEST(ServicesModel, RestartWarningUpToTenSeconds)
{
    struct Case {
        bool running;
        qint64 uptime;
        bool warned;
    };
    // The limit is inclusive: 10 seconds still warns, 11 does not. A stopped daemon is not warned
    // about even at 0, which would otherwise look like a fresh start.
    const Case cases[] = {{true, 10, true}, {true, 0, true}, {true, 11, false}, {false, 0, false}, {false, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uptime);
        EXPECT_EQ(ServicesModel::restartWarned(c.running, c.uptime), c.warned);
    }
    // Neighbouring rows get different shades, so the shade depends on the row number passed in.
    EXPECT_EQ(ServicesModel::warningShade(1), QColor(255, 214, 209));
    EXPECT_EQ(ServicesModel::warningShade(0), QColor(255, 226, 222));
}

TEST(ServicesModel, EmptyWithoutClient)
{
    ServicesModel model;
    ModelCheck check(&model);
    EXPECT_EQ(model.rowCount(), 0);
    // The columns exist without a client; just the rows are missing.
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_FALSE(model.index(0, 0).isValid());
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

TEST_P(ServicesModelTest, ShowsTheDaemonsOfTheDisplayedList)
{
    ModelCheck check(&model);
    const Services& list = *kind<ClientServicesContainer>(SystemViews::ServicesRow)->services();
    ASSERT_EQ(model.rowCount(), list.size());
    ASSERT_GE(rowOf("SSHD"), 0);

    const QModelIndex sshd = model.index(rowOf("SSHD"), ServicesModel::State);
    EXPECT_EQ(sshd.data().toString(), "Up");
    EXPECT_FALSE(sshd.data(Qt::DecorationRole).value<QPixmap>().isNull());
    // 129 is Qt::AlignLeft (1) plus Qt::AlignVCenter (128); the 130 expected of the uptime below
    // has Qt::AlignRight (2) instead.
    EXPECT_EQ(sshd.data(Qt::TextAlignmentRole).toInt(), 129);
    EXPECT_TRUE(sshd.data(RawValueRole).toBool());
    EXPECT_EQ(text("aveserver", ServicesModel::State), "Down");
    EXPECT_FALSE(model.index(rowOf("aveserver"), 0).data(RawValueRole).toBool());

    const QModelIndex name = model.index(rowOf("SSHD"), ServicesModel::Name);
    EXPECT_EQ(name.data().toString(), serviceDescription("SSHD"));
    EXPECT_EQ(name.data(Qt::ToolTipRole).toString(), "SSHD");

    const QModelIndex uptime = model.index(rowOf("SSHD"), ServicesModel::Uptime);
    EXPECT_EQ(uptime.data().toString(), formatDuration(86400, "0"));
    EXPECT_EQ(uptime.data(RawValueRole).toLongLong(), 86400);
    EXPECT_EQ(uptime.data(Qt::TextAlignmentRole).toInt(), 130);
    // A day is far above the ten-second limit, so neither the warning icon nor the warning
    // background may appear.
    EXPECT_FALSE(uptime.data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(uptime.data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(text("aveserver", ServicesModel::Uptime), "0");

    // The processor load is known from command set 8.
    struct Cpu {
        const char* daemon;
        const char* shown;
    };
    const Cpu loads[] = {{"SSHD", "0.1%"}, {"clamavd", "2.5%"}, {"CUSTOMD", "--"}, {"aveserver", "--"}};
    for (const Cpu& c : loads) {
        SCOPED_TRACE(c.daemon);
        // With command set 7 every load reads "<n/a>", whatever the daemon; with 9 the text of the
        // table applies, where "--" marks a daemon without a load to show.
        EXPECT_EQ(text(c.daemon, ServicesModel::Cpu), GetParam() < 8 ? QString("<n/a>") : QString(c.shown));
    }
    EXPECT_EQ(text("clamavd", ServicesModel::Version), "0.103.8");
    EXPECT_EQ(text("clamavd", ServicesModel::LastUpdate), formatDate(list.at(list.indexOf("clamavd")).lastUpdate()));
    // One past the last row: the index is invalid and yields an empty variant.
    EXPECT_EQ(model.index(list.size(), 0).data(), QVariant());
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

TEST_P(ServicesModelTest, ColumnTitlesAndKeys)
{
    const char* const titles[] = {"State", "Name", "Uptime", "Cpu", "Version", "Last update"};
    const char* const keys[] = {"State", "Name", "Uptime", "CPU", "Version", "Last update"};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), titles[column]);
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, ColumnKeyRole).toString(), keys[column]);
    }
    // A section out of range gives a variant holding a null string, not an invalid variant.
    EXPECT_EQ(model.headerData(-1, Qt::Horizontal), QVariant(QString()));
}

TEST_P(ServicesModelTest, RestartingDaemonsAreRedInEveryOrder)
{
    scenario().restartLogDaemon();
    scenario().restartAntivirus();
    ModelCheck check(&model);
    // Both restarts come before this one refresh, so the two zero uptimes reach the model in the
    // same answer.
    ASSERT_TRUE(refreshed(kind<ClientServicesContainer>(SystemViews::ServicesRow)));
    for (const char* name : {"LOGD", "clamavd"}) {
        SCOPED_TRACE(name);
        const int row = rowOf(name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(text(name, ServicesModel::Uptime), "0");
        EXPECT_FALSE(model.index(row, ServicesModel::Uptime).data(Qt::DecorationRole).value<QPixmap>().isNull());
        EXPECT_EQ(model.index(row, ServicesModel::Version).data(Qt::BackgroundRole).value<QColor>(),
                  ServicesModel::warningShade(row));
    }

    ServicesSortModel proxy;
    proxy.setSourceModel(&model);
    // Guards against an empty proof: set once a warned row stands at an even place in the proxy
    // and an odd one in the source, or the reverse. Without such a move, a shade wrongly taken
    // from the source row could pass unnoticed.
    bool movedParity = false;
    for (int column : {int(ServicesModel::Uptime), int(ServicesModel::Name), int(ServicesModel::Cpu)}) {
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            proxy.sort(column, order);
            for (int row = 0; row < proxy.rowCount(); ++row) {
                const QModelIndex source = proxy.mapToSource(proxy.index(row, 0));
                // rowOf searches the source model, so the proxy row is mapped back before
                // comparing.
                const bool warned = source.row() == rowOf("LOGD") || source.row() == rowOf("clamavd");
                const QVariant shade = proxy.index(row, ServicesModel::Name).data(Qt::BackgroundRole);
                SCOPED_TRACE(row);
                // The shade goes by the row on display. A warned daemon from source row 2 shown at
                // row 5 must have warningShade(5), or the alternation would break after sorting.
                EXPECT_EQ(shade, warned ? QVariant(ServicesModel::warningShade(row)) : QVariant());
                movedParity = movedParity || (warned && row % 2 != source.row() % 2);
            }
        }
    }
    EXPECT_TRUE(movedParity);
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

TEST_P(ServicesModelTest, UptimeAndLoadSortAsNumbers)
{
    ServicesSortModel proxy;
    proxy.setSourceModel(&model);
    for (int column : {int(ServicesModel::Uptime), int(ServicesModel::Cpu)}) {
        SCOPED_TRACE(column);
        proxy.sort(column, Qt::AscendingOrder);
        QList<double> values;
        for (int row = 0; row < proxy.rowCount(); ++row)
            values.append(proxy.mapToSource(proxy.index(row, column)).data(RawValueRole).toDouble());
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    }
    // Not by the duration texts: a day sorts after an hour.
    proxy.sort(ServicesModel::Uptime, Qt::AscendingOrder);
    // Names are read from the tooltip, as the cell itself shows the description.
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names.append(proxy.index(row, ServicesModel::Name).data(Qt::ToolTipRole).toString());
    EXPECT_LT(names.indexOf("LOGD"), names.indexOf("SSHD"));
}

// 7 and 9 lie on either side of command set 8, from which the load is known.
INSTANTIATE_TEST_SUITE_P(CommandSets, ServicesModelTest, ::testing::Values(7, 9));
