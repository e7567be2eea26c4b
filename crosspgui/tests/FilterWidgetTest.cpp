/*
 * Drives the filter bar with simulated keys and clicks and checks what reaches the proxy model
 * behind it. The fixture chains a five-row source, a proxy that counts row tests, and the bar.
 * Typed text passes through the bar's delay into the proxy's text filter, and the row counts come
 * back as the "Items: shown/total" label. Tests therefore call pause() between typing and checking
 * the filtered rows; a check placed before it shows that the filtering is still pending.
 */
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/GenericSortModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Counts the passes of the row filter over the source.
class CountingSortModel : public GenericSortModel {
public:
    // Mutable because filterAcceptsRow() is const and still has to count its own calls.
    mutable int rowTests = 0;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override
    {
        ++rowTests;
        return GenericSortModel::filterAcceptsRow(sourceRow, sourceParent);
    }
};

class FilterWidgetTest : public ::testing::Test {
protected:
    FilterWidgetTest()
    {
        const char *const protocols[] = {"tcp", "Tcp", "udp", "TCP", "icmp"};
        for (const char *protocol : protocols)
            source.appendRow({new QStandardItem("host"), new QStandardItem(QString::fromLatin1(protocol))});
        proxy.setSourceModel(&source);
        bar.setProxyModel(&proxy);
        bar.show();
        // Attaching the models may already have run the filter, so counting starts afresh here.
        proxy.rowTests = 0;
    }

    QLineEdit *edit() { return bar.findChild<QLineEdit *>(); }
    QToolButton *clearButton() { return bar.findChild<QToolButton *>("clearButton"); }
    QString counter() { return bar.findChild<QLabel *>("labelFiltered")->text(); }
    // A full pass tests each source row once: with five rows, 5 tests make 1 pass, 10 make 2, and
    // a partial pass of 4 rounds down to 0. The source must not be empty, since its row count is
    // the divisor.
    int passes() const { return proxy.rowTests / source.rowCount(); }
    // Waits until the typing delay has run out.
    void pause() { QTest::qWait(450); }

    QStandardItemModel source;
    CountingSortModel proxy;
    FilterWidget bar;
};

} // namespace

TEST_F(FilterWidgetTest, FiltersOncePerPauseInTyping)
{
    EXPECT_EQ(counter(), "Items: 5/5");
    QTest::keyClicks(edit(), "tc");
    EXPECT_EQ(passes(), 0);
    EXPECT_FALSE(clearButton()->isHidden());
    pause();
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(proxy.rowCount(), 3);   // tcp, Tcp and TCP
    EXPECT_EQ(counter(), "Items: 3/5");

    QTest::keyClicks(edit(), "p");
    pause();
    EXPECT_EQ(passes(), 2);
    // The longer text replaces the criterion "tc"; it does not become a second text beside it.
    EXPECT_EQ(proxy.textFilter().criteria(-1).texts(), QStringList({"tcp"}));
}

TEST_F(FilterWidgetTest, DeletingTheTextRemovesOnlyTheTextFilter)
{
    // Column 0 holds "host" in all five rows, so this criterion hides nothing. It is set to show
    // that it outlives the text filter.
    proxy.setColumnCriteria(0, "host", FilterValue::Equals, true, true);
    QTest::keyClicks(edit(), "u");
    pause();
    EXPECT_EQ(proxy.rowCount(), 1);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_TRUE(clearButton()->isHidden());
    // The button follows the text at once, but the rows stay filtered by "u" (udp alone) until the
    // delay has passed.
    EXPECT_EQ(proxy.rowCount(), 1);
    pause();
    EXPECT_TRUE(proxy.textFilter().isEmpty());
    EXPECT_TRUE(proxy.columnCriteria().contains(0));
    EXPECT_EQ(proxy.rowCount(), 5);
}

TEST_F(FilterWidgetTest, ClearButtonClearsAtOnce)
{
    QTest::keyClicks(edit(), "icmp");
    pause();
    ASSERT_EQ(proxy.rowCount(), 1);
    QTest::mouseClick(clearButton(), Qt::LeftButton);
    EXPECT_TRUE(edit()->text().isEmpty());
    EXPECT_TRUE(clearButton()->isHidden());
    EXPECT_EQ(proxy.rowCount(), 5);
    EXPECT_EQ(counter(), "Items: 5/5");
}

TEST_F(FilterWidgetTest, CounterFollowsTheSourceAndTheMenus)
{
    QStandardItemModel many;
    for (int i = 0; i < 120; ++i)
        many.appendRow(new QStandardItem(i % 17 == 0 ? QString("match %1").arg(i) : QString("row %1").arg(i)));
    GenericSortModel manyProxy;
    manyProxy.setSourceModel(&many);
    bar.setProxyModel(&manyProxy);
    QTest::keyClicks(edit(), "match");
    pause();
    EXPECT_EQ(counter(), "Items: 8/120");   // 0, 17, ..., 119
    many.appendRow(new QStandardItem("row 120"));
    EXPECT_EQ(counter(), "Items: 8/121");
    many.appendRow(new QStandardItem("match 121"));
    EXPECT_EQ(counter(), "Items: 9/122");
    many.removeRows(0, 1);
    EXPECT_EQ(counter(), "Items: 8/121");

    // The column criterion is combined with the typed text "match": of the 8 rows left, just
    // "match 17" meets both.
    manyProxy.setColumnCriteria(0, "match 17", FilterValue::Equals, true, true);
    EXPECT_EQ(counter(), "Items: 1/121");

    // The old proxy no longer reaches the bar.
    source.appendRow({new QStandardItem("host"), new QStandardItem("gre")});
    EXPECT_EQ(counter(), "Items: 1/121");
}

TEST_F(FilterWidgetTest, HiddenCounterLeavesTheSearchWorking)
{
    bar.hideCount();
    EXPECT_FALSE(bar.findChild<QLabel *>("labelFiltered")->isVisible());
    QTest::keyClicks(edit(), "udp");
    pause();
    EXPECT_EQ(proxy.rowCount(), 1);
}

TEST_F(FilterWidgetTest, WithoutProxyOnlyTheEditChanges)
{
    FilterWidget alone;
    alone.show();
    QLineEdit *aloneEdit = alone.findChild<QLineEdit *>();
    QTest::keyClicks(aloneEdit, "x");
    EXPECT_FALSE(alone.findChild<QToolButton *>("clearButton")->isHidden());
    pause();
    QTest::mouseClick(alone.findChild<QToolButton *>("clearButton"), Qt::LeftButton);
    EXPECT_TRUE(aloneEdit->text().isEmpty());
    EXPECT_EQ(alone.findChild<QLabel *>("labelFiltered")->text(), QString());
}
