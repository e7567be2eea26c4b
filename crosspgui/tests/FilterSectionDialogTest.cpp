/*
 * Drives the column filter dialog by simulated clicks and checks what it does to the sort model
 * behind it. A test opens the dialog on a column, moves values between the available and chosen
 * lists, and accepts or cancels. The outcome is read from the proxy, as stored criteria or as the
 * source rows still visible. Stored criteria are also set beforehand to see how the dialog shows
 * them when it opens.
 */
#include "crosspgui/common/FilterSectionDialog.h"
#include "crosspgui/common/FilterSectionWidget.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/tests/ProxyRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <gtest/gtest.h>

namespace {

// Holds a small table, its proxy and the dialog under test. Nothing is open until a test calls
// open().
class FilterSectionDialogTest : public ::testing::Test {
protected:
    FilterSectionDialogTest()
    {
        // The row numbers expected in the tests are positions in this table, counted from 0. The
        // first column has "a" twice and one empty name, to show that repeated and empty values
        // are not offered.
        const char *const rows[][2] = {
            {"b", "10.0.0.1"}, {"a", "192.168.1.1"}, {"a", "172.16.0.1"}, {"", "10.0.5.5"}, {"c", "8.8.8.8"},
        };
        source.setHorizontalHeaderLabels({"Name", "Address"});
        for (const auto &row : rows)
            source.appendRow({new QStandardItem(QString::fromLatin1(row[0])), new QStandardItem(QString::fromLatin1(row[1]))});
        proxy.setSourceModel(&source);
    }

    // Replaces an earlier dialog, which is destroyed here. Widgets are looked up anew through
    // control(), so pointers fetched before this call must not be used after it.
    void open(int column)
    {
        dialog = std::make_unique<FilterSectionDialog>(nullptr, &proxy, column);
        dialog->show();
    }
    // Finds a widget by object name and type. Both must match the dialog's own, otherwise the
    // result is null.
    template <typename T>
    T *control(const char *name) { return dialog->findChild<T *>(QString::fromLatin1(name)); }
    QListWidget *available() { return control<QListWidget>("lwAvailableValue"); }
    QListWidget *chosen() { return control<QListWidget>("lwFilter"); }
    QLineEdit *edit() { return control<QLineEdit>("leFilterText"); }
    static QStringList texts(const QListWidget *list)
    {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result.append(list->item(i)->text());
        return result;
    }
    void clickItem(QListWidget *list, const QString &text, bool twice = false)
    {
        // value(0) gives null when no item has the text, and the assertion then leaves this helper
        // but not the calling test.
        QListWidgetItem *item = list->findItems(text, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << text.toStdString();
        // visualItemRect() is in viewport coordinates, so the clicks go to the viewport and not to
        // the list itself.
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Clicks near the left end, where a radio button has its mark.
    void click(const char *name)
    {
        QAbstractButton *button = control<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Sets the operator, adds the values one at a time through the edit and the add button, then
    // sets the negation. The operator's number serves as the index in the combo box, so the two
    // orders must agree. The add button has to be enabled, which it is not while the dialog
    // filters on non-empty values.
    void choose(int filterOperator, std::initializer_list<const char *> values, bool negated)
    {
        control<QComboBox>("cbOperator")->setCurrentIndex(filterOperator);
        for (const char *value : values) {
            edit()->setText(QString::fromLatin1(value));
            click("pbAdd");
        }
        control<QCheckBox>("cbOperatorNot")->setChecked(negated);
    }

    // Members are destroyed in reverse order: the dialog before the proxy it works on, and the
    // proxy before its source.
    QStandardItemModel source;
    GenericSortModel proxy;
    std::unique_ptr<FilterSectionDialog> dialog;
};

} // namespace

TEST_F(FilterSectionDialogTest, OffersTheColumnsDistinctValues)
{
    open(0);
    EXPECT_EQ(dialog->windowTitle(), "Filter on \"Name\" column");
    EXPECT_EQ(dialog->size(), QSize(640, 480));
    // From b, a, a, "" and c the list offers a, b and c: sorted, without the repeat and without
    // the empty name.
    EXPECT_EQ(texts(available()), QStringList({"a", "b", "c"}));
    const QComboBox *operators = control<QComboBox>("cbOperator");
    ASSERT_EQ(operators->count(), 6);
    EXPECT_EQ(operators->itemText(5), "regular expression");
    // The item data repeats the index, which choose() relies on.
    EXPECT_EQ(operators->itemData(3).toInt(), 3);
    EXPECT_TRUE(control<QRadioButton>("rbFilterOnSelectedValue")->isChecked());
}

TEST_F(FilterSectionDialogTest, AddingAndRemovingMovesValuesBetweenTheLists)
{
    open(0);
    // Selecting an item only copies its text to the edit; the value moves when the add button is
    // clicked.
    clickItem(available(), "a");
    EXPECT_EQ(edit()->text(), "a");
    click("pbAdd");
    EXPECT_EQ(texts(chosen()), QStringList({"a"}));
    EXPECT_EQ(texts(available()), QStringList({"b", "c"}));
    EXPECT_TRUE(edit()->text().isEmpty());

    clickItem(available(), "c", true);   // a double-click adds at once
    EXPECT_EQ(texts(chosen()), QStringList({"a", "c"}));
    EXPECT_EQ(texts(available()), QStringList({"b"}));

    edit()->setText("zz");                // not in the column: stays in the edit
    click("pbAdd");
    EXPECT_EQ(texts(chosen()), QStringList({"a", "c", "zz"}));
    EXPECT_EQ(edit()->text(), "zz");
    edit()->clear();
    click("pbAdd");                       // an empty edit adds nothing
    EXPECT_EQ(chosen()->count(), 3);

    // The edit still plays its part here: selecting a chosen value copies it back, and removing it
    // returns "a" to its sorted place before "b".
    clickItem(chosen(), "a");
    EXPECT_EQ(edit()->text(), "a");
    click("pbRemove");
    EXPECT_EQ(texts(chosen()), QStringList({"c", "zz"}));
    EXPECT_EQ(texts(available()), QStringList({"a", "b"}));
    clickItem(chosen(), "c", true);       // a double-click removes
    EXPECT_EQ(texts(available()), QStringList({"a", "b", "c"}));
    chosen()->setCurrentItem(nullptr);
    click("pbRemove");                    // nothing current: nothing removed
    EXPECT_EQ(texts(chosen()), QStringList({"zz"}));

    // "zz" was typed by hand and is no value of the column, so clearing drops it instead of
    // offering it.
    click("pbClearFilter");
    EXPECT_EQ(chosen()->count(), 0);
    EXPECT_EQ(texts(available()), QStringList({"a", "b", "c"}));
}

TEST_F(FilterSectionDialogTest, OkWritesTheCriteria)
{
    struct Case {
        const char *name;
        bool nonEmpty;
        int filterOperator;
        std::initializer_list<const char *> values;
        bool negated;
        std::vector<int> expected;
    };
    // In the address column "10.0" is found in rows 0 and 3 and "192.168" in row 1, which gives 0,
    // 1 and 3; negated, rows 2 and 4 remain. The last case uses the name column, where row 3 is
    // empty. Its negation must not apply to the non-empty test, or row 3 alone would be left.
    const Case cases[] = {
        {"contains one of the values", false, FilterValue::Contains, {"10.0", "192.168"}, false, {0, 1, 3}},
        {"contains none of the values", false, FilterValue::Contains, {"10.0", "192.168"}, true, {2, 4}},
        {"not empty", true, FilterValue::Contains, {"10.0"}, true, {0, 1, 2, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the criteria of the previous case would still hide rows, and the dialog
        // would open with its values already chosen.
        proxy.clearFilters();
        const int column = c.nonEmpty ? 0 : 1;
        open(column);
        // Values are added before the switch to non-empty, because that choice disables the add
        // button.
        choose(c.filterOperator, c.values, c.negated);
        if (c.nonEmpty)
            click("rbSelectNoneEmptyValue");
        click("okButton");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(visibleSourceRows(proxy), c.expected);
        ASSERT_TRUE(proxy.columnCriteria().contains(column));
        // The values are stored even when the filter is on non-empty, so they are there if the
        // user switches back.
        EXPECT_EQ(proxy.columnCriteria().criteria(column).values().size(), int(c.values.size()));
    }
}

TEST_F(FilterSectionDialogTest, OkWithoutValuesRemovesTheColumnsCriteria)
{
    // A criterion set directly on the proxy must appear in the dialog as a chosen value, and be
    // missing from the available ones.
    proxy.setColumnCriteria(0, "a", FilterValue::Equals, true, true);
    open(0);
    EXPECT_EQ(texts(chosen()), QStringList({"a"}));
    EXPECT_EQ(texts(available()), QStringList({"b", "c"}));
    click("pbClearFilter");
    click("okButton");
    EXPECT_FALSE(proxy.columnCriteria().contains(0));
    // With the criterion gone, all five source rows are visible again.
    EXPECT_EQ(proxy.rowCount(), 5);
}

TEST_F(FilterSectionDialogTest, ShowsTheStoredCriteria)
{
    // Combines non-empty with a value, an operator and a negation, to show that the dialog
    // restores every part, including those its current choice disables.
    ColumnCriteria criteria;
    criteria.setKind(ColumnCriteria::NonEmpty);
    criteria.addValue(FilterValue(FilterValue::EndsWith, "x"));
    criteria.setNegated(true);
    proxy.columnCriteria().setCriteria(1, criteria);
    open(1);
    EXPECT_TRUE(control<QRadioButton>("rbSelectNoneEmptyValue")->isChecked());
    EXPECT_FALSE(chosen()->isEnabled());
    EXPECT_FALSE(control<QPushButton>("pbAdd")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("cbOperatorNot")->isChecked());
    EXPECT_EQ(control<QComboBox>("cbOperator")->currentIndex(), FilterValue::EndsWith);
    // Switching the choice enables the chosen list, and the stored "x" is there.
    click("rbFilterOnSelectedValue");
    EXPECT_TRUE(chosen()->isEnabled());
    EXPECT_EQ(texts(chosen()), QStringList({"x"}));

    click("cancelButton");
    // The choice was switched before cancelling, so the unchanged kind shows that nothing is
    // written without OK.
    EXPECT_EQ(proxy.columnCriteria().criteria(1).kind(), ColumnCriteria::NonEmpty);
}

TEST_F(FilterSectionDialogTest, AllColumnsUnderMinusOne)
{
    // Column -1 has no header and no values of its own, hence the empty name and list. Its
    // criterion is tested against every column: "a" equals the name in rows 1 and 2.
    open(-1);
    EXPECT_EQ(dialog->windowTitle(), "Filter on \"\" column");
    EXPECT_EQ(available()->count(), 0);
    choose(FilterValue::Equals, {"a"}, false);
    click("okButton");
    EXPECT_TRUE(proxy.columnCriteria().contains(-1));
    EXPECT_EQ(visibleSourceRows(proxy), std::vector<int>({1, 2}));
}

TEST_F(FilterSectionDialogTest, DrawsManyLongAndForeignValues)
{
    const QStringList names = {"Дмитрий Łódź - entrepôt frigorifique nord", "東京データセンター", "Zürich Bahnhofstraße",
                               "Marseille - port autonome, quai 14"};
    // The first four new rows take the long names and the rest become "branch-office-4" to
    // "branch-office-39", enough to make the list scroll.
    for (int i = 0; i < 40; ++i)
        source.appendRow({new QStandardItem(i < names.size() ? names[i] : QString("branch-office-%1").arg(i)),
                          new QStandardItem(QString("10.1.0.%1").arg(i))});
    open(0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    choose(0, {"paris-core-01"}, false);
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    // mkpath() also succeeds when the directory already exists, so repeated runs pass.
    ASSERT_TRUE(artefacts.mkpath("."));
    // The picture is saved but not compared with anything; the test fails only if it cannot be
    // written.
    EXPECT_TRUE(dialog->grab().save(artefacts.filePath("filter-section.png")));
}
