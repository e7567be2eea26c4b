/*
 * Checks a model that shows the rows of several source models one below the other, with a column
 * in front that names the source of each row. The sources are made as children of the aggregate,
 * and the text of a cell gives its prefix, row and column, so an expected value tells exactly
 * which source cell has to appear. The tests add, change, re-order and remove sources, then
 * compare the aggregate's row numbers, signals and persistent indexes with those edits. Two of
 * them keep a ModelCheck attached meanwhile and read its failures at the end.
 */
#include "crosspgui/common/CustomAggregateModel.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/tests/ModelCheck.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// A header role other than the display role: the sources keep "id-..." under it, which shows
// whether a header request is passed on with its role.
constexpr int columnIdRole = Qt::UserRole + 1;

class CustomAggregateModelTest : public ::testing::Test {
protected:
    // A source of three columns "Name", "Address", "Port" whose cells read
    // "<prefix><row>.<column>".
    QStandardItemModel *makeSource(const QString &prefix, int rows)
    {
        // The aggregate is the parent, so a source that a test does not delete goes away with the
        // fixture.
        auto *model = new QStandardItemModel(0, 3, &aggregate);
        const char *const titles[] = {"Name", "Address", "Port"};
        for (int c = 0; c < 3; ++c) {
            model->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(titles[c]));
            model->setHeaderData(c, Qt::Horizontal, QStringLiteral("id-%1").arg(titles[c]), columnIdRole);
        }
        // makeSource("a", 3) gives the stems a0, a1 and a2, so the cell in row 2, column 1 reads
        // "a2.1".
        for (int r = 0; r < rows; ++r)
            appendRow(model, prefix + QString::number(r));
        return model;
    }
    static void appendRow(QStandardItemModel *model, const QString &stem)
    {
        QList<QStandardItem *> items;
        for (int c = 0; c < 3; ++c)
            items.append(new QStandardItem(stem + QLatin1Char('.') + QString::number(c)));
        model->appendRow(items);
    }

    CustomAggregateModel aggregate;
};

} // namespace

// The source column too is missing until there is a source: the column count is 0, not 1.
TEST_F(CustomAggregateModelTest, WithoutSourcesIsEmpty)
{
    EXPECT_EQ(aggregate.rowCount(), 0);
    EXPECT_EQ(aggregate.columnCount(), 0);
    EXPECT_FALSE(aggregate.headerData(0, Qt::Horizontal).isValid());
    EXPECT_FALSE(aggregate.index(0, 0).isValid());
    EXPECT_FALSE(aggregate.hasChildren());
}

// The first source fills rows 0 to 2, the empty one none, and the second rows 3 and 4. Column 0 is
// the label, so aggregate column c shows source column c - 1.
TEST_F(CustomAggregateModelTest, ShowsSourcesOneAfterTheOther)
{
    QStandardItemModel *first = makeSource("a", 3);
    QStandardItemModel *second = makeSource("b", 2);
    aggregate.addSource(first, "fw-one");
    aggregate.addSource(makeSource("e", 0), "fw-empty");
    aggregate.addSource(second, "fw-two");

    EXPECT_EQ(aggregate.rowCount(), 5);
    EXPECT_EQ(aggregate.columnCount(), 4);
    EXPECT_EQ(aggregate.index(3, 0).data().toString(), "fw-two");
    EXPECT_FALSE(aggregate.index(3, 0).data(Qt::ToolTipRole).isValid());
    // Row 3 less the offset 3 is source row 0, and column 2 less the label column is source column
    // 1: "b0.1".
    EXPECT_EQ(aggregate.index(3, 2).data().toString(), "b0.1");
    EXPECT_EQ(aggregate.index(2, 3).data().toString(), "a2.2");
    // One past the last row and one past the last column are invalid, and a cell has no children,
    // since the model is flat.
    EXPECT_FALSE(aggregate.index(5, 0).isValid());
    EXPECT_FALSE(aggregate.index(0, 4).isValid());
    EXPECT_FALSE(aggregate.index(0, 0, aggregate.index(0, 0)).isValid());

    EXPECT_EQ(aggregate.headerData(0, Qt::Horizontal).toString(), "Data source");
    // The label column gives its title under the id role as well, while the other columns hand the
    // role on to the source.
    EXPECT_EQ(aggregate.headerData(0, Qt::Horizontal, columnIdRole).toString(), "Data source");
    EXPECT_EQ(aggregate.headerData(2, Qt::Horizontal).toString(), "Address");
    EXPECT_EQ(aggregate.headerData(2, Qt::Horizontal, columnIdRole).toString(), "id-Address");
    EXPECT_FALSE(aggregate.headerData(2, Qt::Horizontal, Qt::ToolTipRole).isValid());

    struct Case {
        int row;
        int sourceNumber;
        int sourceRow;
    };
    // Rows 3 and 4 belong to source number 2: the empty source keeps number 1 though it has no
    // row. Rows outside 0 to 4 give -1 for both numbers and a null model.
    const Case cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 2, 0}, {4, 2, 1}, {5, -1, -1}, {-1, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(aggregate.sourceNumberForRow(c.row), c.sourceNumber);
        EXPECT_EQ(aggregate.sourceRow(c.row), c.sourceRow);
        EXPECT_EQ(aggregate.sourceModelForRow(c.row),
                  c.sourceNumber < 0 ? nullptr : aggregate.sources().at(c.sourceNumber));
    }
    // The empty source and the one after it start at the same row, so an offset alone does not
    // tell which of them owns row 3.
    EXPECT_EQ(aggregate.rowOffset(1), 3);
    EXPECT_EQ(aggregate.rowOffset(2), 3);
    EXPECT_EQ(aggregate.mapToSource(aggregate.index(4, 3)), second->index(1, 2));
    // A label cell has no counterpart in the source, so it maps to itself.
    EXPECT_EQ(aggregate.mapToSource(aggregate.index(4, 0)), aggregate.index(4, 0));
}

TEST_F(CustomAggregateModelTest, AddsAndRemovesSourcesOnce)
{
    QStandardItemModel *first = makeSource("a", 2);
    aggregate.addSource(first, "one");
    // Adding a source again changes nothing, not even its label; removing an unknown model is
    // ignored too.
    aggregate.addSource(first, "again");
    EXPECT_EQ(aggregate.sources().size(), 1);
    EXPECT_EQ(aggregate.index(0, 0).data().toString(), "one");

    QStandardItemModel stranger;
    aggregate.removeSource(&stranger);
    EXPECT_EQ(aggregate.rowCount(), 2);

    QPointer<QStandardItemModel> removed = first;
    aggregate.removeSource(first);
    EXPECT_EQ(aggregate.rowCount(), 0);
    ASSERT_FALSE(removed.isNull());   // taken out, not deleted
    appendRow(first, "late");
    EXPECT_EQ(aggregate.rowCount(), 0);   // no longer followed
}

TEST_F(CustomAggregateModelTest, ForwardsChangesWithShiftedCoordinates)
{
    QStandardItemModel *first = makeSource("a", 3);
    QStandardItemModel *second = makeSource("b", 2);
    aggregate.addSource(first, "one");
    aggregate.addSource(second, "two");
    QSignalSpy changed(&aggregate, &QAbstractItemModel::dataChanged);
    // Source cell (1, 2) is aggregate cell (4, 3): three rows of the first source above it and the
    // label column before it. Both corners of the signal have to be shifted.
    second->item(1, 2)->setText("changed");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), aggregate.index(4, 3));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), aggregate.index(4, 3));

    QSignalSpy inserted(&aggregate, &QAbstractItemModel::rowsInserted);
    // The new row enters at 3, behind the first source's rows and not at the end of the aggregate,
    // which moves the second source's first row from 3 to 4.
    appendRow(first, "new");
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 3);
    EXPECT_EQ(aggregate.index(4, 0).data().toString(), "two");
}

TEST_F(CustomAggregateModelTest, PassesModelTesterWhileRowsAndSourcesChange)
{
    GenericSortModel proxy;
    proxy.setSourceModel(&aggregate);
    proxy.sort(1, Qt::AscendingOrder);
    // Both checks are attached while the aggregate is still empty, so they see each later change.
    ModelCheck aggregateCheck(&aggregate);
    ModelCheck proxyCheck(&proxy);

    // The proxy above sees every row the aggregate has, at every step.
    const auto proxyFollows = [&](const char *step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(proxy.rowCount(), aggregate.rowCount());
    };
    QStandardItemModel *first = makeSource("a", 3);
    QStandardItemModel *second = makeSource("b", 2);
    QStandardItemModel *third = makeSource("c", 0);
    aggregate.addSource(first, "one");
    aggregate.addSource(second, "two");
    aggregate.addSource(third, "three");
    proxyFollows("sources added");
    appendRow(first, "a9");
    proxyFollows("row appended to the first source");
    second->insertRows(0, 2);
    proxyFollows("rows inserted in the middle source");
    appendRow(third, "c1");
    proxyFollows("row appended to an empty source");
    first->removeRows(1, 2);
    proxyFollows("rows removed");
    // The filter is active while the source grows and is reset. The row counts are compared only
    // after it is cleared, because a filtered proxy may hold fewer rows.
    proxy.setTextFilter("b", FilterValue::Contains);
    appendRow(second, "bx");
    // clear() drops the columns as well as the rows, so the three columns have to be set again.
    second->clear();
    second->setColumnCount(3);
    proxy.clearTextFilter();
    proxyFollows("source reset");
    aggregate.removeSource(first);
    delete first;
    proxyFollows("first source removed");
    aggregate.addSource(makeSource("d", 4), "four");
    QStandardItemModel *fourth = qobject_cast<QStandardItemModel *>(aggregate.sources().last());
    fourth->sort(0, Qt::DescendingOrder);
    // The cleared source has 0 rows, the third 1 and the new one 4.
    EXPECT_EQ(aggregate.rowCount(), 5);
    proxyFollows("source re-ordered");

    // clearSources deletes its sources, unlike removeSource, which leaves the model to its owner.
    QPointer<QAbstractItemModel> deleted = third;
    aggregate.clearSources();
    EXPECT_TRUE(deleted.isNull());
    EXPECT_EQ(aggregate.rowCount(), 0);
    EXPECT_EQ(proxy.rowCount(), 0);

    EXPECT_TRUE(aggregateCheck.failures().isEmpty()) << aggregateCheck.failures().join('\n').toStdString();
    EXPECT_TRUE(proxyCheck.failures().isEmpty()) << proxyCheck.failures().join('\n').toStdString();
}

// A source re-ordered in place is a layout change of the aggregate: its
// persistent indexes follow their rows, those of the other sources stay.
TEST_F(CustomAggregateModelTest, ALayoutChangeOfASourceMovesOnlyItsRows)
{
    QStandardItemModel *first = makeSource("a", 2);
    QStandardItemModel *second = makeSource("b", 0);
    for (const char *stem : {"c", "a", "b"})
        appendRow(second, QString::fromLatin1(stem));
    aggregate.addSource(first, "fw-one");
    aggregate.addSource(second, "fw-two");
    ModelCheck check(&aggregate);
    QSignalSpy layouts(&aggregate, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&aggregate, &QAbstractItemModel::modelReset);
    const QPersistentModelIndex a(aggregate.index(3, 2));
    // A label cell has no source index to follow, so the aggregate has to move it by its row.
    const QPersistentModelIndex label(aggregate.index(2, 0));
    const QPersistentModelIndex other(aggregate.index(1, 1));

    // The stems c, a, b in rows 2 to 4 become a, b, c: "a" goes from row 3 to 2 and "c" from row 2
    // to 4.
    second->sort(0);
    EXPECT_EQ(layouts.size(), 1);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(a.row(), 2);
    EXPECT_EQ(a.column(), 2);
    EXPECT_EQ(a.data().toString(), "a.1");
    EXPECT_EQ(label.row(), 4);   // "c" went last
    EXPECT_EQ(label.data().toString(), "fw-two");
    EXPECT_EQ(other.row(), 1);
    EXPECT_EQ(other.data().toString(), "a1.0");
    EXPECT_EQ(check.failures(), QStringList());
}
