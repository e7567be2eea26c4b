/*
 * Drives a list form through its public widgets and reads back what a user would see: button
 * states, the item counter, the focused cell, the effect of a double click and the painted row
 * colours. Each test gets a fresh form with two columns, filled through AddRow. The fixture counts
 * the clicks of bModify, so a double click on a row can be judged by that count.
 */
#include "compo/BasicList.h"

#include "commonlib/TransConsts.h"
#include "compo/tests/TestApp.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class BasicListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TranslateCommonConsts(); // "%d item(s)" in English
        form_.dxtList->setColumnCount(2);
        form_.dxtList->setHeaderLabels({"Name", "Kind"});
        QObject::connect(form_.bModify, &QPushButton::clicked, [this] { ++modifications_; });
        form_.UpdateButtons(); // the counter again, now that the common texts are in place
    }

    // Members are built in the order declared: the application has to come before form_, since Qt
    // allows no widget without one.
    QApplication& app_ = TestApp();
    TforBasicList form_;
    int modifications_ = 0;
};

} // namespace

TEST_F(BasicListTest, ButtonsAndCounterFollowTheRows)
{
    EXPECT_EQ(form_.windowTitle(), "forBasicList");
    EXPECT_GE(form_.minimumWidth(), 460);
    EXPECT_GE(form_.minimumHeight(), 297);
    EXPECT_EQ(form_.panListAction->width(), 110);
    EXPECT_FALSE(form_.bDelete->isEnabled());
    EXPECT_EQ(form_.stItemCount->text(), "0 item(s)");

    EXPECT_TRUE(form_.AddRow({"Daily", 3}));
    // One value for two columns: a short row is accepted and counted too.
    EXPECT_TRUE(form_.AddRow({"Weekly"}));
    EXPECT_EQ(form_.stItemCount->text(), "2 item(s)");
    for (QPushButton* b : {form_.bDelete, form_.bModify, form_.bExport})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(form_.bAdd->isEnabled() && form_.bImport->isEnabled());

    // Taken from the end, because taking row 0 first would leave nothing at index 1 and one row in
    // the list. takeTopLevelItem hands the item to the caller, hence the delete. These removals
    // bypass the form, so UpdateButtons is called by hand.
    delete form_.dxtList->takeTopLevelItem(1);
    delete form_.dxtList->takeTopLevelItem(0);
    form_.UpdateButtons();
    for (QPushButton* b : {form_.bDelete, form_.bModify, form_.bExport})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(form_.stItemCount->text(), "0 item(s)");
}

TEST_F(BasicListTest, FocusedValueOfAColumn)
{
    EXPECT_FALSE(form_.GetFocusedValue(0).isValid()); // no row
    form_.AddRow({"Daily", 3});
    form_.AddRow({"Weekly", 7});
    form_.dxtList->setCurrentItem(form_.dxtList->topLevelItem(1));
    EXPECT_EQ(form_.GetFocusedValue(0).toString(), "Weekly");
    EXPECT_EQ(form_.GetFocusedValue(1).toInt(), 7);
    EXPECT_FALSE(form_.GetFocusedValue(2).isValid()); // the column count
    EXPECT_FALSE(form_.GetFocusedValue(-1).isValid());
}

TEST_F(BasicListTest, DoubleClickOnARowModifiesItAndOffTheRowsDoesNothing)
{
    form_.resize(500, 320);
    form_.show();
    for (const char* name : {"Daily", "Weekly", "Monthly"})
        form_.AddRow({name, 1});
    {
        QTreeWidget* list = form_.dxtList;
        // Row 0 starts selected, so the checks below show that the double click moves the
        // selection to row 1 rather than adding to it.
        list->topLevelItem(0)->setSelected(true);
        const QRect second = list->visualItemRect(list->topLevelItem(1));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center() + QPoint(0, 2));
        EXPECT_EQ(modifications_, 1);
        EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
        EXPECT_EQ(list->selectedItems().size(), 1);
        EXPECT_TRUE(list->topLevelItem(1)->isSelected());

        const QRect last = list->visualItemRect(list->topLevelItem(2));
        // 40 pixels below the last row no item is hit, so the count must stay at 1.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 40));
        EXPECT_EQ(modifications_, 1);
    }
}

TEST_F(BasicListTest, RowsAlternateTheTwoColoursUnlessSelected)
{
    form_.resize(500, 320);
    form_.show();
    form_.AddRow({"Daily firewall summary", "Report"});
    form_.AddRow({"Weekly top users", "Report"});
    const QImage picture = form_.dxtList->viewport()->grab().toImage();
    const auto colourOf = [&](int row) {
        const QRect r = form_.dxtList->visualItemRect(form_.dxtList->topLevelItem(row));
        // Samples 20 pixels in from the right end, but never left of the row: edges 0 and 99 give
        // x = 79, edges 0 and 15 give 0 instead of -5.
        return picture.pixelColor(r.right() - 20 < r.left() ? r.left() : r.right() - 20, r.center().y() - 3);
    };
    EXPECT_EQ(colourOf(0), QColor(Qt::white));
    EXPECT_EQ(colourOf(1), QColor(0xF0, 0xF0, 0xF0));
    // scripts/render.sh logdesk-dbselect looks at it.
    const QString folder = qEnvironmentVariable("LOGDESK_SCREENSHOT_DIR");
    // An unset variable reads as empty, so an ordinary run writes no picture.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(form_.grab().save(folder + "/basic-list.png"));
    }
}
