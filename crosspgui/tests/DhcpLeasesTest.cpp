/*
 * Follows DHCP leases from a line of text up to the sorted table. The item test parses strings
 * directly, while the list test decodes through the decoder thread, which its fixture destroys
 * afterwards. The container and model tests take the command set as parameter, refresh the lease
 * container, then read the result from it or from the model. The refresh has to come before those
 * reads, since the model has no rows until it has run.
 */
#include "crosspgui/tests/DecodeInThread.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/MonitorViewsFixture.h"
#include "crosspgui/kinds/traffic/ClientDhcpLeaseContainer.h"
#include "crosspgui/kinds/traffic/DhcpLeaseList.h"
#include "crosspgui/trafficviews/DhcpLeaseModel.h"
#include "crosspgui/trafficviews/DhcpLeaseSortModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"
#include "tests/appliance/MonitorHostActions.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

constexpr int columnKeyRole = Qt::UserRole + 1;

using DhcpLeaseListTest = DecoderThreadTest;

} // namespace

TEST(DhcpLeaseItem, ReadsALeaseLine)
{
    // Quotes keep a blank inside a value and are dropped: the name reads pc 20.
    const DhcpLeaseItem lease("IPAddress=192.168.1.20 State=active Start=2014-01-10T09:00:00 End=2014-01-10T21:00:00 "
                              "MacAddress=00:11:22:33:44:55 Hostname=\"pc 20\"");
    EXPECT_TRUE(lease.isValid());
    EXPECT_EQ(lease.address().toString(), "192.168.1.20");
    EXPECT_EQ(lease.start(), QDateTime(QDate(2014, 1, 10), QTime(9, 0)));
    EXPECT_EQ(lease.end(), QDateTime(QDate(2014, 1, 10), QTime(21, 0)));
    EXPECT_EQ(lease.macAddress(), "00:11:22:33:44:55");
    EXPECT_EQ(lease.hostName(), "pc 20");

    struct Case {
        const char* line;
        int state;
        const char* address;   // empty: no valid address
    };
    // Keys and state words match in any case, and a word such as backup gives Unknown. Validity
    // hangs on the address alone: pc7 with State=active is invalid but still Active.
    const Case cases[] = {
        {"IPAddress=10.0.0.1 State=ACTIVE", DhcpLeaseItem::Active, "10.0.0.1"},
        {"ipaddress=fe80::20 state=Free", DhcpLeaseItem::Free, "fe80::20"},
        {"IPAddress=10.0.0.3 State=expired", DhcpLeaseItem::Expired, "10.0.0.3"},
        {"IPAddress=10.0.0.4 State=released", DhcpLeaseItem::Released, "10.0.0.4"},
        {"IPAddress=10.0.0.5 State=abandoned", DhcpLeaseItem::Abandoned, "10.0.0.5"},
        {"IPAddress=10.0.0.6 State=reset", DhcpLeaseItem::Reset, "10.0.0.6"},
        {"IPAddress=10.0.0.7 State=backup", DhcpLeaseItem::Unknown, "10.0.0.7"},
        {"IPAddress=pc7 State=active Start=soon", DhcpLeaseItem::Active, ""},
        {"State=active", DhcpLeaseItem::Active, ""},
        {"", DhcpLeaseItem::Unknown, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DhcpLeaseItem item(QString::fromLatin1(c.line));
        EXPECT_EQ(item.isValid(), *c.address != '\0');
        EXPECT_EQ(item.state(), c.state);
        EXPECT_EQ(item.isValid() ? item.address().toString() : QString(), c.address);
        // None of these rows has a readable start; "soon" gives an invalid date and leaves the
        // state as read.
        EXPECT_FALSE(item.start().isValid());
    }
    // The place in this array is the state number, so a state added or moved in the enum has to be
    // changed here too.
    const char* const texts[] = {"Unknown", "Free", "Active", "Expired", "Released", "Abandoned", "Reset"};
    for (int state = 0; state < 7; ++state)
        EXPECT_EQ(DhcpLeaseItem::stateText(state), texts[state]);
    EXPECT_EQ(DhcpLeaseItem::stateText(9), "Unknown");
}

TEST_F(DhcpLeaseListTest, MakesALeasePerNonEmptyLine)
{
    DhcpLeaseList leases;
    // The text splits into five pieces: the two empty ones, after the first lease and after the
    // last line break, are dropped and the blanks stay, which leaves three.
    ASSERT_TRUE(decodeInThread(leases, "IPAddress=10.0.0.1\n\n   \nIPAddress=10.0.0.2 State=free\n", 0));
    ASSERT_EQ(leases.size(), 3);
    EXPECT_EQ(leases.at(0).address().toString(), "10.0.0.1");
    EXPECT_FALSE(leases.at(1).isValid());   // the line of blanks gives a lease of defaults
    EXPECT_EQ(leases.at(2).state(), DhcpLeaseItem::Free);
    // Decoding again replaces the content: the three leases go, although the new text brings none.
    ASSERT_TRUE(decodeInThread(leases, "", 0));
    EXPECT_TRUE(leases.isEmpty());
}

namespace {

using DhcpLeaseContainerTest = MonitorViewsFixture;

} // namespace

// From command set 9 the appliance is asked; before, the refresh ends at
// once with nothing sent and nothing changed.
TEST_P(DhcpLeaseContainerTest, AsksFromCommandSetNineOn)
{
    auto* leases = kind<ClientDhcpLeaseContainer>(TrafficViews::DhcpLeaseRow);
    ASSERT_TRUE(leases);
    EXPECT_EQ(leases->kind(), 33);
    EXPECT_EQ(leases->mode(), ClientDataTemplate::Periodic);
    EXPECT_EQ(leases->period(), 180);
    QSignalSpy changed(leases, &ClientDataTemplate::dataChanged);
    const size_t before = mark();
    ASSERT_TRUE(refreshed(leases));
    const std::vector<std::string> sent = commandsSince(before);
    // One signal comes per refresh, even when nothing was sent; its first argument tells whether
    // new leases were taken in.
    ASSERT_EQ(changed.size(), 1);
    if (GetParam() < 9) {
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(changed.at(0).at(0).toBool());
        EXPECT_TRUE(leases->leases().isEmpty());
        return;
    }
    EXPECT_EQ(sent, std::vector<std::string>({"MONITOR DHCP"}));
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    // Two leases per monitored user; the other sections are not leases.
    ASSERT_EQ(leases->leases().size(), 2);
    EXPECT_EQ(leases->leases().at(1).address().toString(), "192.168.1.2");
    EXPECT_EQ(leases->leases().at(1).state(), DhcpLeaseItem::Active);

    // A refused answer keeps the leases; a reset empties them at once.
    scenario().refuse("monitor dhcp", true);
    // A refused refresh still ends normally, so success here does not mean new data; the signal's
    // argument tells the two apart.
    ASSERT_TRUE(refreshed(leases));
    EXPECT_FALSE(changed.last().at(0).toBool());
    EXPECT_EQ(leases->leases().size(), 2);
    leases->resetLastRefresh();
    EXPECT_TRUE(leases->leases().isEmpty());
}

// 8 and 9 lie on either side of the limit, so both branches on GetParam() run.
INSTANTIATE_TEST_SUITE_P(CommandSets, DhcpLeaseContainerTest, ::testing::Values(8, 9));

namespace {

class DhcpLeaseModelTest : public MonitorViewsFixture
{
};

} // namespace

TEST_P(DhcpLeaseModelTest, ShowsTheLeasesInSixColumns)
{
    scenario().hostActions().setLeaseCount(12);
    auto* leases = kind<ClientDhcpLeaseContainer>(TrafficViews::DhcpLeaseRow);
    DhcpLeaseModel model;
    DhcpLeaseSortModel sorted;
    sorted.setSourceModel(&model);
    EXPECT_EQ(model.rowCount(), 0);
    model.setClientId(client());
    {
        // The check is attached to the sort model before the refresh, so it is in place while the
        // twelve rows come in; the block ends it before the sorting below.
        ModelCheck check(&sorted);
        ASSERT_TRUE(refreshed(leases));
        EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
    }
    ASSERT_EQ(model.rowCount(), 12);
    const char* const titles[] = {"Address", "Name", "State", "Start", "End", "Mac Address"};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(model.headerData(column, Qt::Horizontal).toString(), titles[column]);
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, columnKeyRole).toString(), titles[column]);
        const QVariant alignment = model.index(0, column).data(Qt::TextAlignmentRole);
        // Compares two conditions: Start, End and Mac Address (3 to 5) must be right-aligned,
        // while columns 0 to 2 pass with no alignment or with a different one.
        EXPECT_EQ(alignment.isValid() && alignment.toInt() == int(Qt::AlignRight | Qt::AlignVCenter), column >= 3)
            << column;
    }
    EXPECT_EQ(model.headerData(-1, Qt::Horizontal).toString(), "");
    const DhcpLeaseItem first(QString::fromStdString(appliance::MonitorHostActions::leaseLine(0)));
    EXPECT_EQ(model.index(0, 0).data().toString(), "192.168.1.1");
    EXPECT_EQ(model.index(0, 1).data().toString(), "pc1");
    EXPECT_EQ(model.index(0, 2).data().toString(), "Active");
    EXPECT_EQ(model.index(6, 2).data().toString(), "Unknown");   // "backup"
    EXPECT_EQ(model.index(4, 1).data().toString(), "");
    EXPECT_EQ(model.index(0, 5).data().toString(), first.macAddress());
    // Row 12 is one past the last, so index() is invalid and its data reads as an empty text.
    EXPECT_EQ(model.index(12, 0).data().toString(), "");
    // Natural order of the texts: .9 before .10.
    sorted.sort(DhcpLeaseModel::Address);
    QStringList addresses;
    for (int row = 0; row < sorted.rowCount(); ++row)
        addresses << sorted.index(row, 0).data().toString();
    // Positions 8 to 10 tell the orders apart: sorted as plain text, .10 and .11 would come right
    // after .1 and position 8 would hold .6.
    EXPECT_EQ(addresses.mid(8, 3), QStringList({"192.168.1.9", "192.168.1.10", "192.168.1.11"}));
}

// Command set 8 fetches no leases, so the model would have no rows to check.
INSTANTIATE_TEST_SUITE_P(CommandSets, DhcpLeaseModelTest, ::testing::Values(9));
