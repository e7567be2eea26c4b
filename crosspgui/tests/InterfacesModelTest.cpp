/*
 * Checks the interface table model and its sort proxy against four interface lines answered by an
 * emulated appliance, once for each command-set version listed at the end. SetUp() writes the
 * answer, logs in, attaches the model to the client and then refreshes the container, so the rows
 * arrive while the proxy is being watched. The tests then read texts, colours, icons and check
 * states through the item roles and find rows by interface name.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/FixtureFolder.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/InterfacesModel.h"
#include "crosspgui/trafficviews/InterfacesSortModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// headerData() answers this role with the same text as the title. The number has to agree with the
// one the model uses, since nothing here ties the two together.
constexpr int columnKeyRole = Qt::UserRole + 1;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;

// The interfaces below answered by the shipped fixtures to "monitor
// interface", on an appliance of the command-set version of the parameter.
class InterfacesModelTest : public TrafficViewsFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        ASSERT_TRUE(fixtures.isValid());
        ASSERT_TRUE(copyShippedFixtures(fixtures.path()));
        // The lines are chosen for their edge cases: "lan" has neither media speed nor traffic,
        // "vpn" has traffic without a media speed, and "vlan10" carries more than its media speed.
        // In each throughput list the first number is the media speed and the second the rate.
        ASSERT_TRUE(writeFixture(fixtures.path(), "zz-monitor-interface.txt", "MONITOR INTERFACE",
                   "name=out,eth0 addr=192.168.1.254/255.255.255.0 type=ETHERNET color=ff0000 protected=0 "
                   "throughput=1000000000,2000000,0,0 throughput_out=1000000000,999999,0,0 "
                   "tcpconncount=40 udpconncount=2\n"
                   "name=lan,eth1 addr=10.0.0.254/255.0.0.0 type=ETHERNET color=0000ff protected=0 "
                   "throughput=0,0,0,0 throughput_out=0,0,0,0\n"
                   "name=vpn,pptp0 addr=10.8.0.1/255.255.255.0 type=PPTP color=808080 protected=0 "
                   "throughput=0,1500,0,0 throughput_out=0,0,0,0\n"
                   "name=vlan10,vlan0 addr=10.10.0.1/255.255.255.0 type=VLAN color=c000c0 protected=1 "
                   "throughput=100000000,150000000,0,0 throughput_out=100000000,10,0,0\n"));
        const std::string folder = fixtures.path().toStdString();
        ASSERT_TRUE(appliances.add(0, [&](appliance::Config& c) {
            c.commandVersion = GetParam();
            c.fixtures = folder;
        }));
        ASSERT_GE(appliances.login(0, 0x3), 0);
        const ClientDataContainer* container = ClientDataManager::instance()->container(client(), false);
        ASSERT_TRUE(container);
        // The cast gives null if the template is of another type; the check just before the
        // refresh catches that.
        interfaces = qobject_cast<ClientInterfacesContainer*>(container->templateAt(TrafficViews::InterfacesRow));
        // Model and proxy are connected before the refresh, so that the check below sees the rows
        // being added and not a finished table.
        model.setClientId(client());
        sorted.setSourceModel(&model);
        {
            ModelCheck check(&sorted);
            ASSERT_TRUE(interfaces && interfaces->forceRefreshInfos(true));
            // Both conditions are needed: the queries can be over while their answers are still
            // being decoded.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !interfaces->isBusy() && !interfaces->isDecoding(); }, 10000));
            EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
        }
        ASSERT_EQ(model.rowCount(), 4);
    }
    static ClientId client() { return ClientId(EmulatedAppliances::address(0), EmulatedAppliances::serialOf(0)); }
    // Compares the text of column 0, so the tests do not depend on the order of the answer. Gives
    // -1 when no row has the name.
    int rowOf(const QString& name) const
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row, 0).data().toString() == name)
                return row;
        }
        return -1;
    }
    // Leaves the proxy sorted by this column. Its row numbers then differ from those of the model,
    // which is why the names are read through the proxy.
    QStringList sortedNames(int column)
    {
        sorted.sort(column);
        QStringList names;
        for (int row = 0; row < sorted.rowCount(); ++row)
            names << sorted.index(row, 0).data().toString();
        return names;
    }

    // Members are destroyed in reverse order: the proxy goes before its source model, and the
    // folder is removed after the appliances that were given its path.
    QTemporaryDir fixtures;
    EmulatedAppliances appliances;
    ClientInterfacesContainer* interfaces = nullptr;
    InterfacesModel model;
    InterfacesSortModel sorted;
};

} // namespace

TEST_P(InterfacesModelTest, ShowsWhatTheCommandSetReports)
{
    const int version = GetParam();
    EXPECT_EQ(model.columnCount(), 9);
    const char* const titles[] = {"Name",        "Type",  "Address/Netmask", "Throughput in", "Throughput out",
                                  "Connections", "Media", "Bandwidth",       "Stats"};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), titles[c]);
        EXPECT_EQ(model.headerData(c, Qt::Horizontal, columnKeyRole).toString(), titles[c]);
    }
    EXPECT_EQ(model.headerData(-1, Qt::Horizontal).toString(), "");
    const QString na = "<n/a>";
    // Version 2 shows neither the outgoing rate nor the media speed, version 5 shows the media
    // speed alone, and version 9 shows both.
    const bool out = version > 5;
    const bool media = version > 2;
    struct Case {
        const char* name;
        QStringList texts;
    };
    // For "out", 40 TCP and 2 UDP connections add up to 42, and 2000000 of 1000000000 is 0.2 %,
    // cut to "0 %". "lan" has a media speed of 0 and still gives "0 %". The percentage is shown
    // even where the media speed itself is "<n/a>".
    const Case cases[] = {
        {"out",
         {"out", "ETHERNET", "192.168.1.254/255.255.255.0", formatBits(2000000) + "/s",
          out ? formatBits(999999) + "/s" : na, "42", media ? formatBits(1000000000) : na, "0 %", ""}},
        {"lan", {"lan", "ETHERNET", "10.0.0.254/255.0.0.0", "0", out ? "0" : na, "0", media ? "0" : na, "0 %", ""}},
        // Above 100 % unchanged.
        {"vlan10",
         {"vlan10", "VLAN", "10.10.0.1/255.255.255.0", formatBits(150000000) + "/s", out ? formatBits(10) + "/s" : na,
          "0", media ? formatBits(100000000) : na, "150 %", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList texts;
        for (int column = 0; column < 9; ++column)
            texts << model.index(rowOf(c.name), column).data().toString();
        EXPECT_EQ(texts, c.texts);
    }

    // Without link an Ethernet interface is grey, its type icon drawn
    // disabled; a PPTP interface is never grey.
    struct Look {
        const char* name;
        bool grey;
        const char* tip;
    };
    const Look looks[] = {{"out", false, "out (eth0)"}, {"lan", true, "lan (eth1)"}, {"vpn", false, "vpn (pptp0)"}};
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        const int row = rowOf(l.name);
        // Tests for this one grey, so another colour and no colour at all both count as not grey.
        EXPECT_EQ(model.index(row, 3).data(Qt::ForegroundRole) == QVariant(QColor(120, 120, 120)), l.grey);
        const QVariant icon = model.index(row, 1).data(Qt::DecorationRole);
        EXPECT_EQ(icon.userType(), l.grey ? QMetaType::QPixmap : QMetaType::QIcon);
        EXPECT_EQ(model.index(row, 0).data(Qt::ToolTipRole).toString(), l.tip);
        EXPECT_FALSE(model.index(row, 0).data(Qt::DecorationRole).value<QPixmap>().isNull());
    }
    EXPECT_TRUE(model.index(rowOf("vlan10"), 1).data(Qt::ToolTipRole).toString().contains("protected"));
    for (int column = 0; column < 9; ++column) {
        // The right-aligned columns run from "Throughput in" to "Media"; "Bandwidth" is not among
        // them although it shows a number.
        EXPECT_EQ(model.index(0, column).data(Qt::TextAlignmentRole) == QVariant(RightAligned),
                  column >= 3 && column <= 6)
            << column;
    }
    // Row 4 is one past the last row.
    EXPECT_EQ(model.index(4, 0).data().toString(), "");
}

// New interfaces start ticked; an untick is kept by system name, also for
// another appliance's interface of that name.
TEST_P(InterfacesModelTest, TheStatsBoxChoosesTheChartedInterfaces)
{
    const QModelIndex box = model.index(rowOf("lan"), InterfacesModel::Stats);
    EXPECT_TRUE(model.flags(box) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(box, Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(box.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // isCharted() takes the system name, so the row shown as "lan" is asked for as eth1.
    EXPECT_FALSE(model.isCharted("eth1"));
    EXPECT_TRUE(model.isCharted("eth0"));
    // Changes are refused outside the Stats column, and inside it for a role other than the check
    // state.
    EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(model.setData(box, Qt::Checked, Qt::DisplayRole));
    // The same name on another appliance: the choice stays with the name.
    model.setClientId(ClientId("10.9.9.9", "SN-none"));
    EXPECT_EQ(model.rowCount(), 0);
    model.setClientId(client());
    // The index is looked up anew, because switching clients emptied the table and left the old
    // one stale.
    EXPECT_EQ(model.index(rowOf("lan"), InterfacesModel::Stats).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_P(InterfacesModelTest, SortsRatesByValue)
{
    // Ordered by the rates 0, 1500, 2000000 and 150000000, not by the formatted texts.
    EXPECT_EQ(sortedNames(InterfacesModel::ThroughputIn), QStringList({"lan", "vpn", "out", "vlan10"}));
    // By the type with its "(protected)": ETHERNET, PPTP, then "VLAN (protected)".
    EXPECT_EQ(sortedNames(InterfacesModel::Type).mid(2), QStringList({"vpn", "vlan10"}));
    if (GetParam() > 5) {
        // "lan" and "vpn" tie at 0 and keep the order of the answer; then come 10 and 999999.
        EXPECT_EQ(sortedNames(InterfacesModel::ThroughputOut), QStringList({"lan", "vpn", "vlan10", "out"}));
    }
}

INSTANTIATE_TEST_SUITE_P(CommandSets, InterfacesModelTest, ::testing::Values(2, 5, 9));
