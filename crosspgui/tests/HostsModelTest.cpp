/*
 * Runs the hosts table against an emulated appliance, once for each command-set version in the
 * list at the end. The set-up writes two answers, one with the traffic of three hosts and one with
 * their vulnerability summaries, logs in and refreshes the client's data. The model then reads the
 * hosts from that container, and the sort model sits on top of it. One test compares texts, icons,
 * tips and alignment by version, the other the order of the rows. Both rely on the refreshes
 * having finished before the model gets its client.
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/FixtureFolder.h"
#include "crosspgui/tests/TrafficViewsFixture.h"
#include "crosspgui/kinds/traffic/ClientHostsContainer.h"
#include "crosspgui/kinds/traffic/HostsModel.h"
#include "crosspgui/kinds/traffic/HostsSortModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Under this header role the model answers a column's key, "OsVersion" where the title reads "Os
// version"; the number has to agree with the model's.
constexpr int columnKeyRole = Qt::UserRole + 1;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;

// The hosts of the table below, from the shipped fixtures with "monitor
// host" and "monitor pvm host" answered as given; the appliance of the
// command-set version of the parameter.
class HostsModelTest : public TrafficViewsFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        ASSERT_TRUE(fixtures.isValid());
        ASSERT_TRUE(copyShippedFixtures(fixtures.path(), {"monitor-host.txt"}));
        // The second host has no name, which exercises the fallback to the address. The counters
        // differ widely in size, so that sorting by value and by formatted text can disagree.
        ASSERT_TRUE(writeFixture(fixtures.path(), "monitor-host.txt", "MONITOR HOST",
              "name=pc1 addr=10.0.0.1 interface=in byte=999999 byte_out=10 throughput=1500,0 throughput_out=0,0\n"
              "addr=10.0.0.2 interface=dmz1 byte=2000000 byte_out=20 throughput=0,0 throughput_out=3000,0\n"
              "name=pc10 addr=10.0.0.10 interface=in byte=5 byte_out=30 throughput=20,0 throughput_out=1,0\n"));
        ASSERT_TRUE(writeFixture(fixtures.path(), "monitor-pvm-host.txt", "MONITOR PVM HOST",
              "hostid=10.0.0.1 vuln=3 info=2 port=4 product=1 service=2 lastEvent=\"2024-05-01 10:00:00\" "
              "os=Linux detectedos=Linux\n"
              "hostid=10.0.0.2 vuln=1 info=0 port=7 product=0 service=0 lastEvent=\"2023-01-01 10:00:00\" "
              "os=Windows_10\n"
              "hostid=10.0.0.10 os=Debian_12 detectedos=Debian_11 port=2\n"));
        const std::string folder = fixtures.path().toStdString();
        ASSERT_TRUE(appliances.add(0, [&](appliance::Config& c) {
            c.commandVersion = GetParam();
            c.fixtures = folder;
        }));
        ASSERT_GE(appliances.login(0, 0x3), 0);
        const ClientDataContainer* container = ClientDataManager::instance()->container(client(), false);
        ASSERT_TRUE(container);
        hosts = qobject_cast<ClientHostsContainer*>(container->templateAt(TrafficViews::HostsRow));
        ASSERT_TRUE(hosts);
        // The hosts wait for the interfaces and the users.
        for (int row : {TrafficViews::InterfacesRow, TrafficViews::UsersRow, TrafficViews::HostsRow}) {
            ClientDataTemplate* kind = container->templateAt(row);
            ASSERT_TRUE(kind->forceRefreshInfos(true)) << row;
            // A kind must be neither busy nor decoding before the next one is asked, so the hosts
            // are requested only once both kinds they depend on are complete.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 10000));
        }
        // Set after the refreshes, so the tests can read the rows at once without waiting for a
        // change signal.
        model.setClientId(client());
        sorted.setSourceModel(&model);
    }
    static ClientId client() { return ClientId(EmulatedAppliances::address(0), EmulatedAppliances::serialOf(0)); }
    // The row of the host of that address.
    int rowOf(const QString& address) const { return hosts->hosts().indexOfAddress(address); }
    QStringList rowTexts(const QString& address) const
    {
        QStringList texts;
        for (int column = 0; column < HostsModel::ColumnCount; ++column)
            texts << model.index(rowOf(address), column).data().toString();
        return texts;
    }
    QStringList sortedNames(int column, Qt::SortOrder order = Qt::AscendingOrder)
    {
        sorted.sort(column, order);
        QStringList names;
        for (int row = 0; row < sorted.rowCount(); ++row)
            names << sorted.index(row, HostsModel::Name).data().toString();
        return names;
    }

    // Declared before the appliances and therefore destroyed after them, so the folder they were
    // configured with outlives them.
    QTemporaryDir fixtures;
    EmulatedAppliances appliances;
    // Borrowed from the client's container; the fixture never deletes it.
    ClientHostsContainer* hosts = nullptr;
    HostsModel model;
    HostsSortModel sorted;
};

} // namespace

TEST_P(HostsModelTest, ShowsWhatTheCommandSetReports)
{
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 14);
    const char* const titles[] = {"Name",      "Address",     "Users",         "Os version",        "Vulnerabilities",
                                  "Softwares", "Events",      "Opened port",   "Last veyrac event", "Interface",
                                  "Bytes in",  "Bytes out",   "Throughput in", "Throughput out"};
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), titles[c]);
    EXPECT_EQ(model.headerData(HostsModel::OsVersion, Qt::Horizontal, columnKeyRole).toString(), "OsVersion");
    EXPECT_EQ(model.headerData(HostsModel::Informations, Qt::Horizontal, columnKeyRole).toString(), "Informations");
    // A section outside the columns must give an empty title.
    EXPECT_EQ(model.headerData(-1, Qt::Horizontal).toString(), "");

    const QString na = "<n/a>";
    const int version = GetParam();
    // Expected dates, sizes and rates are built with the shared formatters, so the test does not
    // pin down their notation.
    const QString lastEvent = formatDate(QDateTime(QDate(2024, 5, 1), QTime(10, 0)));
    // A case applies from minVersion up to but not including maxVersion. Version 5 thus runs the
    // first case, 6 the second, and 7 and 9 the last two.
    struct Case {
        int minVersion;
        int maxVersion;   // exclusive
        const char* address;
        QStringList texts;
    };
    const Case cases[] = {
        {0, 6, "10.0.0.1",
         {"pc1", "10.0.0.1", "", na, na, "4", na, na, na, "in", formatBytes(999999), na, formatBits(1500) + "/s", na}},
        // Below 7 the software column shows the open ports.
        {6, 7, "10.0.0.1",
         {"pc1", "10.0.0.1", "", "Linux", "3", "4", "2", "4", lastEvent, "in", formatBytes(999999), formatBytes(10),
          formatBits(1500) + "/s", "0"}},
        {7, 99, "10.0.0.1",
         {"pc1", "10.0.0.1", "", "Linux", "3", "3", "2", "4", lastEvent, "in", formatBytes(999999), formatBytes(10),
          formatBits(1500) + "/s", "0"}},
        // No name: the address in both columns.
        {7, 99, "10.0.0.2",
         {"10.0.0.2", "10.0.0.2", "", "Windows 10", "1", "0", "0", "7",
          formatDate(QDateTime(QDate(2023, 1, 1), QTime(10, 0))), "dmz1", formatBytes(2000000), formatBytes(20), "0",
          formatBits(3000) + "/s"}},
    };
    for (const Case& c : cases) {
        if (version < c.minVersion || version >= c.maxVersion)
            continue;
        SCOPED_TRACE(c.address);
        EXPECT_EQ(rowTexts(c.address), c.texts);
    }

    // The OS column: an icon and a tip when the OS differs from the detected one.
    struct Mark {
        const char* address;
        bool icon;
        const char* tip;
    };
    // Equal systems give no mark; a missing detected system counts as a difference and is called
    // "none" in the tip.
    const Mark marks[] = {
        {"10.0.0.1", false, ""},
        {"10.0.0.2", true, "Detected OS: none"},
        {"10.0.0.10", true, "Detected OS: Debian 11"},
    };
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.address);
        const QModelIndex os = model.index(rowOf(m.address), HostsModel::OsVersion);
        const bool pvm = version >= 6;
        // The type check demands that the variant holds a QIcon itself, not merely something
        // convertible to one.
        EXPECT_EQ(os.data(Qt::DecorationRole).canConvert<QIcon>() && os.data(Qt::DecorationRole).userType() == QMetaType::QIcon,
                  pvm && m.icon);
        EXPECT_EQ(os.data(Qt::ToolTipRole).toString(), pvm ? m.tip : "");
    }
    const QModelIndex software = model.index(rowOf("10.0.0.1"), HostsModel::Softwares);
    // The tip splits the sum of 3: service=2 counts as server software and product=1 as client
    // software.
    EXPECT_EQ(software.data(Qt::ToolTipRole).toString(),
              version >= 7 ? "Server softwares: 2\nClient softwares: 1" : "");
    for (int column = 0; column < 14; ++column) {
        // The date of the last event is right aligned like the counters; of the later columns only
        // the interface is not.
        const bool right = column >= HostsModel::Vulnerabilities && column != HostsModel::Interface;
        EXPECT_EQ(model.index(0, column).data(Qt::TextAlignmentRole) == QVariant(RightAligned), right) << column;
    }
    // Without interface data there is no swatch; outside the rows nothing.
    EXPECT_TRUE(model.index(0, HostsModel::Interface).data(Qt::DecorationRole).value<QPixmap>().isNull());
    // Row 3 is one past the last host.
    EXPECT_EQ(model.index(3, 0).data().toString(), "");
    // A model that never got a client must report no rows.
    HostsModel nowhere;
    EXPECT_EQ(nowhere.rowCount(), 0);
}

// The counters by value, whatever units their texts show; the others in
// natural order of their texts.
TEST_P(HostsModelTest, SortsCountersByValue)
{
    EXPECT_EQ(sortedNames(HostsModel::Name), QStringList({"10.0.0.2", "pc1", "pc10"}));
    EXPECT_EQ(sortedNames(HostsModel::BytesIn), QStringList({"pc10", "pc1", "10.0.0.2"}));
    // By value this is 30, 20, 10. The order also holds for version 5, where the column shows
    // "<n/a>" for pc1, so it cannot come from the texts.
    EXPECT_EQ(sortedNames(HostsModel::BytesOut, Qt::DescendingOrder), QStringList({"pc10", "10.0.0.2", "pc1"}));
    EXPECT_EQ(sortedNames(HostsModel::ThroughputIn), QStringList({"10.0.0.2", "pc10", "pc1"}));
    EXPECT_EQ(sortedNames(HostsModel::ThroughputOut), QStringList({"pc1", "pc10", "10.0.0.2"}));
    // pc10 has no event date and sorts before the dated hosts.
    EXPECT_EQ(sortedNames(HostsModel::LastEvent), QStringList({"pc10", "10.0.0.2", "pc1"}));
    EXPECT_EQ(sortedNames(HostsModel::Address), QStringList({"pc1", "10.0.0.2", "pc10"}));
}

// 5, 6 and 7 lie on both sides of the two version limits in the cases; 9 stands for the later
// ones.
INSTANTIATE_TEST_SUITE_P(CommandSets, HostsModelTest, ::testing::Values(5, 6, 7, 9));
