// The log rows grouped by columns: group rows with their captions and
// counts, expanding and collapsing, nested levels and the groups' footers.

#include "logdesk/data/LogGroupModel.h"
#include "logdesk/data/LogTableModel.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the chain of the grid: data set, table model, filter, group model. Row numbers differ at
// each stage, so a test that needs a row of the table maps an index back through both proxies.
class LogGroupModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sorted by source name, then by user, as the grid sorts grouped rows.
        QDateTime resume;
        // The order matters, as equal values stand next to each other: three rows of alpha, two by
        // ann and one by bob, then one of beta. FastLoad returns the number of rows loaded.
        ASSERT_EQ(rows_.FastLoad({"id=firewall srcname=alpha user=ann sent=1000 rcvd=10 duration=1.5 msg=one",
                                  "id=firewall srcname=alpha user=ann sent=2000 rcvd=20 duration=2 msg=two",
                                  "id=firewall srcname=alpha user=bob sent=536 rcvd=0 duration=60 msg=three",
                                  "id=firewall srcname=beta user=bob sent=7 rcvd=3145728 duration=0 msg=four"},
                                 resume),
                  4);
        table_.SetDataSet(&rows_);
        filter_.setSourceModel(&table_);
        // Column -1 makes the Qt filter look in all columns, so a filter text can match the user
        // while the tests read the message.
        filter_.setFilterKeyColumn(-1);
        groups_.setSourceModel(&filter_);
    }

    // Each shown row: "+caption" / "-caption" for a collapsed / expanded
    // group row (indented two blanks a level), "=sent rcvd duration" for a
    // footer, the message for a row.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (int row = 0; row < groups_.rowCount(); ++row) {
            const QModelIndex first = groups_.index(row, LogFieldIndex("msg"));
            auto text = [&](const char* field) {
                return groups_.index(row, LogFieldIndex(field)).data().toString().toStdString();
            };
            switch (first.data(TLogGroupModel::RowKindRole).toInt()) {
            case TLogGroupModel::rkGroup:
                // A group row gives its caption in whichever column it is read, here that of the
                // message. Its level, counted from 0, sets the indent.
                shown.push_back(std::string(size_t(2 * first.data(TLogGroupModel::GroupLevelRole).toInt()), ' ')
                                + (first.data(TLogGroupModel::ExpandedRole).toBool() ? "-" : "+")
                                + first.data().toString().toStdString());
                break;
            case TLogGroupModel::rkFooter:
                shown.push_back("=" + text("sent") + "|" + text("rcvd") + "|" + text("duration") + "|" + text("msg"));
                break;
            default:
                shown.push_back(text("msg"));
            }
        }
        return shown;
    }

    // Finds a row by its shown text, since row numbers shift whenever a group opens or closes. It
    // gives the first match, or -1 when there is none. The same caption can stand under two outer
    // groups, as bob does under alpha and beta.
    int RowOf(const std::string& shown) const
    {
        const std::vector<std::string> rows = Shown();
        const auto found = std::find(rows.begin(), rows.end(), shown);
        return found == rows.end() ? -1 : int(found - rows.begin());
    }

    // Each model is declared after the one it reads from. Members are destroyed in reverse order,
    // so no model outlives its source during destruction.
    TSimpleDataSet rows_{tlConnection};
    TLogTableModel table_;
    QSortFilterProxyModel filter_;
    TLogGroupModel groups_;
};

TEST_F(LogGroupModelTest, WithoutGroupedColumnsTheRowsAreTheTablesRows)
{
    EXPECT_EQ(Shown(), (std::vector<std::string>{"one", "two", "three", "four"}));
    const QModelIndex third = groups_.index(2, LogFieldIndex("msg"));
    // Two steps back: from the group model to the filter, then from the filter to the table.
    EXPECT_EQ(filter_.mapToSource(groups_.mapToSource(third)).row(), 2);
    EXPECT_EQ(groups_.mapFromSource(filter_.index(2, 0)).row(), 2);
    EXPECT_EQ(groups_.headerData(LogFieldIndex("srcname"), Qt::Horizontal).toString(), "Source Name");
}

TEST_F(LogGroupModelTest, GroupRowsOpenAndCloseOverTheirRowsAndInnerGroups)
{
    groups_.SetGroupColumns({LogFieldIndex("srcname")});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+Source Name : alpha (3)", "+Source Name : beta (1)"}))
        << "groups start collapsed";
    EXPECT_FALSE(groups_.mapToSource(groups_.index(0, 0)).isValid()) << "a group row is no row of the table";
    EXPECT_EQ(groups_.index(0, 0).data(TLogTableModel::RawValueRole), QVariant());

    groups_.SetExpanded(0, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-Source Name : alpha (3)", "one", "two", "three",
                                                 "+Source Name : beta (1)"}));
    // Row 0 is the group row, so shown row 3 is the third row of the table, index 2.
    EXPECT_EQ(filter_.mapToSource(groups_.mapToSource(groups_.index(3, 0))).row(), 2);
    groups_.SetExpanded(1, true);
    EXPECT_EQ(Shown().size(), 5u) << "a row of the table opens nothing";

    // A second level; the outer group keeps its state.
    groups_.SetGroupColumns({LogFieldIndex("srcname"), LogFieldIndex("user")});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-Source Name : alpha (3)", "  +User : ann (2)", "  +User : bob (1)",
                                                 "+Source Name : beta (1)"}));
    // Beta is still closed here, so only one row has this caption and the search cannot meet
    // beta's bob.
    groups_.SetExpanded(RowOf("  +User : bob (1)"), true);
    groups_.SetExpanded(RowOf("+Source Name : beta (1)"), true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-Source Name : alpha (3)", "  +User : ann (2)", "  -User : bob (1)",
                                                 "three", "-Source Name : beta (1)", "  +User : bob (1)"}))
        << "the same user under another source is another group";
    groups_.SetExpanded(0, false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+Source Name : alpha (3)", "-Source Name : beta (1)",
                                                 "  +User : bob (1)"}));
    // Closing the outer group hid the inner ones but did not forget their states. Row 2 is again
    // bob's open group, after alpha and ann.
    groups_.SetExpanded(0, true);
    EXPECT_EQ(Shown()[2], "  -User : bob (1)") << "an inner group opens as it was left";

    // The cells shown in another time mode: the groups stay as they are.
    const std::vector<std::string> before = Shown();
    QSignalSpy resets(&groups_, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&groups_, &QAbstractItemModel::dataChanged);
    // A change of the time mode alters cell texts and not the rows. It has to pass through as a
    // single data change. A reset would make a view drop its own state, such as the selection.
    table_.SetView({tlConnection, tdGmt, 0, false, std::nullopt, ""});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(Shown(), before);

    // The rows change (the table's filter): the groups follow, their states kept.
    filter_.setFilterFixedString("bob");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-Source Name : alpha (1)", "  -User : bob (1)", "three",
                                                 "-Source Name : beta (1)", "  +User : bob (1)"}));
    groups_.SetGroupColumns({});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"three", "four"}));
}

TEST_F(LogGroupModelTest, FootersSumTheRowsOfEachExpandedGroup)
{
    groups_.SetGroupColumns({LogFieldIndex("srcname"), LogFieldIndex("user")});
    groups_.SetFooters(true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+Source Name : alpha (3)", "+Source Name : beta (1)"}))
        << "a closed group shows no footer";
    groups_.SetExpanded(0, true);
    // Row 1 is ann's group, because alpha was opened by the line before. In the other order row 1
    // would be beta.
    groups_.SetExpanded(1, true);
    // Ann sent 1000 + 2000 = 3000 bytes, or 2.9 KB, shown as 2 KB because the rest is cut off. Her
    // 1.5 + 2 seconds show as 3s in the same way. Alpha's footer adds bob's closed group: 3536
    // bytes give 3 KB and 63.5 seconds give 1m 3s.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-Source Name : alpha (3)", "  -User : ann (2)", "one", "two",
                                                 "=2 KB|30 |3s|", "  +User : bob (1)", "=3 KB|30 |1m 3s|",
                                                 "+Source Name : beta (1)"}));
    // The totals can be asked for while the group is closed and has no footer. They are plain byte
    // counts, not the shortened texts of a footer.
    const TLogTotals beta = groups_.GroupTotals(RowOf("+Source Name : beta (1)"));
    EXPECT_EQ(beta.Sent, 7);
    EXPECT_EQ(beta.Received, 3145728);
    // Row 4 is ann's footer. A sum is aligned to the right.
    EXPECT_EQ(groups_.index(4, LogFieldIndex("sent")).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));

    // Turning the footers off removes their rows and leaves the groups open as they were.
    groups_.SetFooters(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-Source Name : alpha (3)", "  -User : ann (2)", "one", "two",
                                                 "  +User : bob (1)", "+Source Name : beta (1)"}));
}

} // namespace
