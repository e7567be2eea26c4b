/*
 * Exercises the black and white address lists from a single answer line up to the models that show
 * them. DynamicListItem reads a line into a kind and a text, DynamicList turns a whole answer into
 * entries, and DynamicListModel shows them with the time left. The container test runs that path
 * against an appliance: one refresh sends two commands, black list first, and both models are
 * filled from the answers. It is repeated for command sets 8 and 9, whose ranges are split by ":"
 * and "-".
 */
#include "crosspgui/common/Formatters.h"
#include "crosspgui/kinds/system/ClientDynamicListContainer.h"
#include "crosspgui/kinds/system/DynamicList.h"
#include "crosspgui/kinds/system/DynamicListModel.h"
#include "crosspgui/kinds/system/DynamicListSortModel.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/DecodeInThread.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/MonitorViewsFixture.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The model's headerData is asked for the column titles under this role instead of the display
// role.
constexpr int columnKeyRole = Qt::UserRole + 1;

using DynamicListTest = DecoderThreadTest;

} // namespace

TEST(DynamicListItem, ReadsTheKindAndTheTextOfItsRanges)
{
    struct Case {
        int version;
        const char* line;
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {8, "Range1=1.2.3.4:1.2.3.4 Range2=0.0.0.0:255.255.255.255", DynamicListItem::HostToAny, "1.2.3.4"},
        {8, "Range1=1.2.3.4:1.2.3.4 Range2=5.6.7.8:5.6.7.8", DynamicListItem::HostToHost, "1.2.3.4<->5.6.7.8"},
        {8, "Range1=1.2.3.4:1.2.3.4 Range2=10.0.0.0:10.0.0.255", DynamicListItem::HostToNetwork,
         "1.2.3.4<->10.0.0.0/10.0.0.255"},
        {8, "Range1=10.0.0.1:10.0.0.9 Range2=10.1.0.0:10.1.0.9", DynamicListItem::NetworkToNetwork,
         "10.0.0.1/10.0.0.9<->10.1.0.0/10.1.0.9"},
        {8, "Range1=10.0.0.1:10.0.0.9 Range2=192.168.1.1:192.168.1.1", DynamicListItem::NetworkToHost,
         "10.0.0.1/10.0.0.9<->192.168.1.1"},
        {8, "Range1=10.0.0.1:10.0.0.9 Range2=0.0.0.0:255.255.255.255", DynamicListItem::NetworkToAny,
         "10.0.0.1/10.0.0.9"},
        {9, "Range1=10.0.0.5-10.0.0.5 Range2=0.0.0.0-255.255.255.255", DynamicListItem::HostToAny, "10.0.0.5"},
        {9, "Range1=fe80::1-fe80::1 Range2=::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", DynamicListItem::HostToAny,
         "fe80::1"},
        {9, "Range1=fe80::1-fe80::9 Range2=fe80::a-fe80::a", DynamicListItem::NetworkToHost,
         "fe80::1/fe80::9<->fe80::a"},
        // An IPv4 "any" is no IPv6 "any".
        {9, "Range1=fe80::1-fe80::1 Range2=0.0.0.0-255.255.255.255", DynamicListItem::HostToNetwork,
         "fe80::1<->0.0.0.0/255.255.255.255"},
        // A range of one part is a single address.
        {9, "Range1=10.0.0.5 Range2=0.0.0.0-255.255.255.255", DynamicListItem::HostToAny, "10.0.0.5"},
        {9, "", DynamicListItem::HostToAny, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DynamicListItem entry(c.version, QString::fromLatin1(c.line));
        EXPECT_EQ(entry.kind(), c.kind);
        EXPECT_EQ(entry.text(), c.text);
        EXPECT_EQ(entry.rangeSeparator(), c.version >= 9 ? "-" : ":");
    }
    // The order must follow the numeric values of the kinds, since the loop below uses the kind as
    // the index.
    const char* const kinds[] = {"Hosts to any",       "Host to host",    "Host to network",
                                 "Network to network", "Network to host", "Network to any"};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(DynamicListItem::kindText(kind), kinds[kind]);
    // Six is one past the last kind and gives an empty text rather than a failure.
    EXPECT_EQ(DynamicListItem::kindText(6), "");

    // Timeout is relative, so the expiration depends on the moment of parsing. The clock is read
    // before and after to bracket it: parsed at second 1001 after a start at 1000, the expiration
    // is 1601 and must lie between 1600 and the later reading plus 600.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const DynamicListItem temporary(9, "Range1=1.1.1.1-1.1.1.1 Range2=0.0.0.0-255.255.255.255 Timeout=600");
    EXPECT_GE(temporary.expiration().toSecsSinceEpoch(), before + 600);
    EXPECT_LE(temporary.expiration().toSecsSinceEpoch(), QDateTime::currentSecsSinceEpoch() + 600);
    // A timeout of zero means no expiration, and a null date is what the model shows as "Never".
    EXPECT_TRUE(DynamicListItem(9, "Range1=1.1.1.1-1.1.1.1 Timeout=0").expiration().isNull());
}

TEST(DynamicListModel, ShowsTheRemainingTimeOrThatTheEntryExpired)
{
    // A fixed moment is passed in as the current time, so the expected texts do not depend on the
    // clock.
    const QDateTime now(QDate(2024, 5, 1), QTime(10, 0));
    struct Case {
        QDateTime expiration;
        QString shown;
    };
    // 3725 seconds are 3600 + 120 + 5, hence "1h 2m 5s". An entry that ends exactly now has 0 left
    // and is not yet expired; one second or more past it is.
    const Case cases[] = {
        {QDateTime(), "Never"},
        {now.addSecs(3725), "%1 (1h 2m 5s)"},
        {now, "%1 (0)"},
        {now.addSecs(-30), "%1 (expired)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // "Never" has no %1 to fill, so arg() is called on the dated texts alone.
        EXPECT_EQ(DynamicListModel::expirationText(c.expiration, now),
                  c.expiration.isNull() ? c.shown : c.shown.arg(formatDate(c.expiration)));
    }
}

TEST_F(DynamicListTest, MakesAnEntryPerNonEmptyLine)
{
    DynamicList list(9);
    ASSERT_TRUE(decodeInThread(list,
                               "Range1=1.2.3.4-1.2.3.4 Range2=0.0.0.0-255.255.255.255 Timeout=60\n\n\n   \n"
                               "Range1=1.2.3.5-1.2.3.5 Range2=0.0.0.0-255.255.255.255\n",
                               1));
    // The two bare line breaks give no entry, but the line of three spaces does: it becomes the
    // entry at index 1, with an empty text. Trimming lines before the check for emptiness would
    // bring the count down to 2.
    ASSERT_EQ(list.entries().size(), 3);
    EXPECT_TRUE(list.entries().at(1).text().isEmpty());
    EXPECT_EQ(list.entries().at(2).text(), "1.2.3.5");
    // The first line alone has a timeout, so the entries without one are not counted as temporary.
    EXPECT_EQ(list.temporaryCount(), 1);
}

namespace {

class DynamicListContainerTest : public MonitorViewsFixture
{
protected:
    // The display texts of one column from top to bottom, so that a comparison checks the row
    // order as well as the contents.
    static QStringList column(const QAbstractItemModel& model, int column)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }
};

} // namespace

// The black list, then the white list; both are shown together, with the
// range separator of the appliance's command set.
TEST_P(DynamicListContainerTest, ShowsBothListsOfTheAppliance)
{
    ClientDynamicListContainer* lists = SystemViews::dynamicListContainer(client());
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->kind(), 28);
    EXPECT_EQ(lists->period(), 180);
    // The third model gets a list number that is neither black nor white. It follows the same
    // client and must stay empty after the refresh.
    DynamicListModel black(DynamicListModel::BlackList), white(DynamicListModel::WhiteList), other(2);
    DynamicListSortModel sorted;
    sorted.setSourceModel(&black);
    for (DynamicListModel* model : {&black, &white, &other})
        model->setClientId(client());
    // Taken before the refresh so that commandsSince() returns the commands of this refresh and
    // none from the set-up.
    const size_t before = mark();
    {
        // The check watches the sort model while rows arrive from the black list's model, and its
        // scope ends before the refused refresh further down.
        ModelCheck check(&sorted);
        ASSERT_TRUE(refreshed(lists));
        EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
    }
    EXPECT_EQ(commandsSince(before), std::vector<std::string>({"monitor addresslist show Type=BlackList",
                                                                "monitor addresslist show Type=WhiteList"}));
    // Command set 9 has one more black list row, an IPv6 address, and one more temporary entry
    // than command set 8.
    const bool v9 = GetParam() >= 9;
    QStringList blackItems = {"10.0.0.66", "10.0.0.67", "10.0.0.1/10.0.0.9<->192.168.1.1", "10.0.0.5<->172.16.0.1"};
    if (v9)
        blackItems << "fe80::1";
    EXPECT_EQ(column(black, 0), blackItems);
    // Cut to four rows so that the same expectation fits both command sets; the fifth row exists
    // in command set 9 only.
    EXPECT_EQ(column(black, 1).mid(0, 4),
              QStringList({"Hosts to any", "Hosts to any", "Network to host", "Host to host"}));
    // The type column gives its text for display and the numeric kind under Qt::UserRole.
    EXPECT_EQ(black.index(2, 1).data(Qt::UserRole).toInt(), DynamicListItem::NetworkToHost);
    // Row 1 has no timeout. Row 0 may read "(10m)", "(9m 59s)" or "(9m)", but "(8m 59s)" fails,
    // which leaves the refresh about a minute.
    EXPECT_EQ(black.index(1, 2).data().toString(), "Never");
    // Ten minutes from the answer, less the time the refresh took.
    EXPECT_TRUE(QRegularExpression(R"(\((10m|9m( [1-5]?\ds)?)\)$)")
                    .match(black.index(0, 2).data().toString())
                    .hasMatch())
        << black.index(0, 2).data().toString().toStdString();
    EXPECT_EQ(lists->blackList()->temporaryCount(), v9 ? 3 : 2);
    EXPECT_EQ(column(white, 0), QStringList({"10.1.0.0/10.1.255.255", "10.2.0.1<->10.3.0.0/10.3.0.255",
                                             "10.4.0.0/10.4.0.255<->10.5.0.0/10.5.0.255"}));
    EXPECT_EQ(other.rowCount(), 0);
    const char* const titles[] = {"Items", "Type", "Expiration"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(black.headerData(c, Qt::Horizontal, columnKeyRole).toString(), titles[c]);

    // A refused white list keeps both lists as they were.
    const std::shared_ptr<const DynamicList> shown = lists->blackList();
    // The black list is asked first and still answered; the refusal hits the second command. The
    // refresh nevertheless counts as completed.
    scenario().refuse("monitor addresslist show type=whitelist", true);
    ASSERT_TRUE(refreshed(lists));
    // The same object, not merely equal contents: the black list just received must not replace
    // the old one when the white list fails. The pointer held above keeps the old list alive, so a
    // new list cannot turn up at its address.
    EXPECT_EQ(lists->blackList(), shown);
    EXPECT_EQ(white.rowCount(), 3);
}

// The parameter is the command set version that GetParam() returns in the test above.
INSTANTIATE_TEST_SUITE_P(CommandSets, DynamicListContainerTest, ::testing::Values(8, 9));
