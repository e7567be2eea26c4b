/*
 * Drives a sorting and filtering proxy over small item models and compares the rows left visible,
 * or their order, with lists written by hand. The fixture fills one source table; criteria are set
 * through the proxy's methods or in its criteria table, and the filter results are read back as
 * source row numbers. The sorting tests use source models of their own, change them while sorted
 * and read the texts in proxy order. The last two tests need no model: they check the operator
 * names and the conversion of wildcards into regular expressions.
 */
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/WildcardPattern.h"
#include "crosspgui/tests/ModelCheck.h"
#include "crosspgui/tests/ProxyRows.h"

#include <QStandardItemModel>

#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace {

// The expected lists below name these rows by index, so inserting or reordering entries changes
// them. "tcp" and "TCP" probe letter case; the empty cells in rows 2 and 4 probe the negated and
// the not-empty criteria.
const char *const rows[][3] = {
    {"tcp", "10.0.0.1", "abc host"},
    {"udp", "192.168.1.5", "xaby"},
    {"TCP", "10.0.0.2", ""},
    {"icmp", "172.16.0.1", "ABCdef"},
    {"udp", "", "other/dir"},
};

// The source is declared before the proxy, so the proxy is destroyed first and does not outlive
// the model it reads.
class GenericSortModelTest : public ::testing::Test {
protected:
    GenericSortModelTest()
    {
        source.setColumnCount(3);
        for (const auto &row : rows) {
            QList<QStandardItem *> items;
            for (const char *text : row)
                items.append(new QStandardItem(QString::fromLatin1(text)));
            // The source model takes ownership of the items, which is why nothing here deletes
            // them.
            source.appendRow(items);
        }
        proxy.setSourceModel(&source);
    }

    // Static, so that the lambdas in the case tables can call it without capturing the fixture.
    // One operator and one negation serve the whole list of texts; an empty list gives criteria
    // without values.
    static ColumnCriteria criteriaOf(int kind, int filterOperator, std::initializer_list<const char *> texts,
                                     bool negated = false, int combination = ColumnCriteria::AnyValue)
    {
        ColumnCriteria criteria;
        criteria.setKind(kind);
        criteria.setCombination(combination);
        criteria.setNegated(negated);
        for (const char *text : texts)
            criteria.addValue(FilterValue(filterOperator, QString::fromLatin1(text)));
        return criteria;
    }

    QStandardItemModel source;
    GenericSortModel proxy;
};

} // namespace

TEST_F(GenericSortModelTest, FiltersRowsByCriteria)
{
    using Setup = std::function<void(GenericSortModel &)>;
    struct Case {
        const char *name;
        Setup setup;
        std::vector<int> expected;
    };
    // Wraps criteria for one column into a set-up step. The table is edited directly here, so
    // invalidateFilter() follows to have the rows judged again. Column -1 stands for any column.
    const auto column = [](int c, ColumnCriteria criteria) {
        return [c, criteria](GenericSortModel &m) {
            m.columnCriteria().setCriteria(c, criteria);
            m.invalidateFilter();
        };
    };
    // Negated "a" or "b" on column 2 drops rows 0, 1 and 3, which hold one of the letters in
    // either case; the empty text and "other/dir" remain, hence {2, 4}. Adding "c" as a contains
    // value to an equals "tcp" makes both contains, so "icmp" joins the two tcp rows: {0, 2, 3}.
    const Case cases[] = {
        {"no criteria", [](GenericSortModel &) {}, {0, 1, 2, 3, 4}},
        {"filter bar, any column, any case", [](GenericSortModel &m) { m.setTextFilter("abc", FilterValue::Contains); }, {0, 3}},
        {"filter bar upper case", [](GenericSortModel &m) { m.setTextFilter("TCP", FilterValue::Contains); }, {0, 2}},
        {"filter bar cleared", [](GenericSortModel &m) { m.setTextFilter("TCP", 1); m.clearTextFilter(); }, {0, 1, 2, 3, 4}},
        {"only this column", [](GenericSortModel &m) { m.setColumnCriteria(0, "tcp", 0, true, true); }, {0, 2}},
        {"only this column, second value",
         [](GenericSortModel &m) { m.setColumnCriteria(0, "tcp", 0, true, true); m.addColumnValue(0, "udp", 0); }, {0, 1, 2, 4}},
        {"only this column clears the others",
         [](GenericSortModel &m) { m.setColumnCriteria(2, "other/dir", 0, true, true); m.setColumnCriteria(0, "icmp", 0, true, true); }, {3}},
        {"excluding one value", [](GenericSortModel &m) { m.setColumnCriteria(0, "udp", 0, false, true); }, {0, 2, 3}},
        {"a contains value turns equals into contains",
         [](GenericSortModel &m) { m.setColumnCriteria(0, "tcp", 0, true, true); m.addColumnValue(0, "c", 1); }, {0, 2, 3}},
        {"not empty", column(1, criteriaOf(ColumnCriteria::NonEmpty, 0, {})), {0, 1, 2, 3}},
        {"not empty, any column", column(-1, criteriaOf(ColumnCriteria::NonEmpty, 0, {})), {0, 1, 2, 3, 4}},
        {"negated contains a or b", column(2, criteriaOf(1, FilterValue::Contains, {"a", "b"}, true)), {2, 4}},
        {"contains a and b", column(2, criteriaOf(1, FilterValue::Contains, {"a", "b"}, false, ColumnCriteria::AllValues)), {0, 1, 3}},
        {"every cell passes", column(2, criteriaOf(1, FilterValue::Contains, {"zz"}, false, ColumnCriteria::EveryCell)), {0, 1, 2, 3, 4}},
        {"unknown combination", column(2, criteriaOf(1, FilterValue::Contains, {"a"}, false, 7)), {}},
        {"starts with", column(1, criteriaOf(1, FilterValue::StartsWith, {"10."})), {0, 2}},
        {"ends with", column(1, criteriaOf(1, FilterValue::EndsWith, {".1"})), {0, 3}},
        {"wildcard matches anywhere", column(2, criteriaOf(1, FilterValue::Wildcard, {"ab*"})), {0, 1, 3}},
        {"wildcard star spans a slash", column(2, criteriaOf(1, FilterValue::Wildcard, {"r*r"})), {4}},
        {"wildcard question mark", column(1, criteriaOf(1, FilterValue::Wildcard, {"10.0.0.?"})), {0, 2}},
        {"regular expression", column(1, criteriaOf(1, FilterValue::RegularExpression, {"^1[09]"})), {0, 1, 2}},
        {"invalid regular expression", column(1, criteriaOf(1, FilterValue::RegularExpression, {"("})), {}},
        {"unknown operator", column(1, criteriaOf(1, 9, {"10"})), {}},
        {"column the source lacks", column(5, criteriaOf(1, FilterValue::Contains, {""})), {}},
        {"kind 1 without values", column(0, criteriaOf(1, 0, {})), {}},
        {"unknown kind", column(0, criteriaOf(3, 1, {"t"})), {}},
        {"any column equals", column(-1, criteriaOf(1, FilterValue::Equals, {"UDP"})), {1, 4}},
        {"column criteria and filter bar",
         [](GenericSortModel &m) { m.setColumnCriteria(1, "10.", 2, true, true); m.setTextFilter("abc", 1); }, {0}},
        {"clear filters keeps the filter bar",
         [](GenericSortModel &m) { m.setColumnCriteria(1, "10.", 2, true, true); m.setTextFilter("abc", 1); m.clearFilters(); }, {0, 3}},
        {"one entry of the table is enough",
         [](GenericSortModel &m) {
             // Row 3 meets only the first entry and row 4 only the second. Were both entries
             // required, no row would be left, so {3, 4} shows that one is enough.
             m.columnCriteria().setCriteria(0, criteriaOf(1, 0, {"icmp"}));
             m.columnCriteria().setCriteria(2, criteriaOf(1, 0, {"other/dir"}));
             m.columnCriteria().setCombination(ColumnCriteriaTable::AnyEntry);
             m.invalidateFilter();
         }, {3, 4}},
        {"table of unknown combination passes all",
         [](GenericSortModel &m) {
             m.columnCriteria().setCriteria(0, criteriaOf(1, 0, {"icmp"}));
             // An unknown combination of the table lets the rows through, even row 0 that is not
             // "icmp". An unknown combination inside one column's criteria does the opposite and
             // passes none, as the case with 7 above shows.
             m.columnCriteria().setCombination(5);
             m.invalidateFilter();
         }, {0, 1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new proxy for each case, so that criteria and the filter bar text of one case do not
        // reach the next. The source is shared and is not changed here.
        GenericSortModel model;
        model.setSourceModel(&source);
        c.setup(model);
        // No sort is set, so the rows come in source order and the expected lists ascend.
        EXPECT_EQ(visibleSourceRows(model), c.expected);
    }
}

TEST_F(GenericSortModelTest, AddedValuesShareTheOperatorAndNegation)
{
    // Starts as "not equal to xaby", which alone would hide row 1 only.
    proxy.columnCriteria().setCriteria(2, criteriaOf(1, FilterValue::Equals, {"xaby"}, true));
    // The added value brings its own operator and takes over the negation already set. Both values
    // now mean "does not contain".
    proxy.addColumnValue(2, "other", FilterValue::Contains);
    const ColumnCriteria criteria = proxy.columnCriteria().criteria(2);
    EXPECT_EQ(criteria.commonOperator(), FilterValue::Contains);
    EXPECT_EQ(criteria.texts(), QStringList({"xaby", "other"}));
    ASSERT_EQ(criteria.values().size(), 2);
    EXPECT_TRUE(criteria.values().at(1).isNegated());
    // Row 4 is hidden because "other/dir" contains "other"; under the former equals operator it
    // would have stayed. Row 1 still goes because of "xaby".
    EXPECT_EQ(visibleSourceRows(proxy), std::vector<int>({0, 2, 3}));
}

TEST_F(GenericSortModelTest, HeaderShowsFilteringColumns)
{
    // The tip set on the source must not show through: section 2 is expected to answer with no
    // tool tip at all.
    source.setHeaderData(2, Qt::Horizontal, QStringLiteral("source tip"), Qt::ToolTipRole);
    proxy.columnCriteria().setCriteria(0, criteriaOf(ColumnCriteria::NonEmpty, 0, {}));
    proxy.columnCriteria().setCriteria(1, criteriaOf(1, FilterValue::Equals, {"x", "y"}, true));
    // Kind 1 without a value does not count as filtering, so this column gets the idle icon
    // although it has an entry in the table.
    proxy.columnCriteria().setCriteria(2, criteriaOf(1, FilterValue::Equals, {}));
    // Two operators in one column have no common name, and the tip then begins with "Many" instead
    // of the operator.
    ColumnCriteria mixed = criteriaOf(1, FilterValue::Equals, {"a"});
    mixed.addValue(FilterValue(FilterValue::Wildcard, "b*"));
    // Sections 3 and 4 lie beyond the three columns of the source. The header answers for them
    // from the criteria table.
    proxy.columnCriteria().setCriteria(3, mixed);
    proxy.columnCriteria().setCriteria(4, criteriaOf(1, FilterValue::RegularExpression, {"^a"}));

    struct Case {
        int section;
        bool filtering;
        QVariant toolTip;
    };
    const Case cases[] = {
        {0, true, QStringLiteral("Not empty value(s)")},
        {1, true, QStringLiteral("Not equals filtered:\nx\ny")},
        {2, false, QVariant()},
        {3, true, QStringLiteral("Many filtered:\na\nb*")},
        {4, true, QStringLiteral("Regex filtered:\n^a")},
        {5, false, QVariant()},
    };
    // Checked first, because the loop tells the two icons apart by their keys; with equal keys its
    // comparison would hold whatever the header returned.
    EXPECT_NE(proxy.filterIcon().cacheKey(), proxy.idleFilterIcon().cacheKey());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        const QIcon icon = proxy.headerData(c.section, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
        // QIcon has no equality operator, so the cache keys are compared.
        EXPECT_EQ(icon.cacheKey(), (c.filtering ? proxy.filterIcon() : proxy.idleFilterIcon()).cacheKey());
        EXPECT_EQ(proxy.headerData(c.section, Qt::Horizontal, Qt::ToolTipRole), c.toolTip);
    }
}

TEST_F(GenericSortModelTest, DerivedModelMayHideFilterIcons)
{
    // Overrides only the icon switch. The decoration then becomes an invalid value, while the tool
    // tip must still describe the criteria.
    struct QuietModel : GenericSortModel {
        bool showFilterIcons() const override { return false; }
    } quiet;
    quiet.setSourceModel(&source);
    quiet.columnCriteria().setCriteria(0, criteriaOf(ColumnCriteria::NonEmpty, 0, {}));
    EXPECT_FALSE(quiet.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    EXPECT_EQ(quiet.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant(QStringLiteral("Not empty value(s)")));
}

TEST_F(GenericSortModelTest, SortsInNaturalOrderAndStaysSorted)
{
    QStandardItemModel names;
    // Chosen so that plain text order would fail: it puts "File1" before the lower-case names and
    // "file10" before "file2". Natural order ignores case and compares 2 with 10 as numbers; the
    // leading zero puts "file02" first.
    for (const char *name : {"file10", "file2", "File1", "file02"})
        names.appendRow(new QStandardItem(QString::fromLatin1(name)));
    GenericSortModel sorted;
    sorted.setSourceModel(&names);
    sorted.sort(0, Qt::AscendingOrder);
    const auto order = [&] {
        QStringList texts;
        for (int r = 0; r < sorted.rowCount(); ++r)
            texts.append(sorted.index(r, 0).data().toString());
        return texts;
    };
    EXPECT_EQ(order(), QStringList({"file02", "File1", "file2", "file10"}));
    // Appended after the sort and without sorting again: the proxy has to place the row itself,
    // between 2 and 10.
    names.appendRow(new QStandardItem(QStringLiteral("file3")));
    EXPECT_EQ(order(), QStringList({"file02", "File1", "file2", "file3", "file10"}));
    // Sorting again must keep both the order and the direction chosen before.
    sorted.refreshSort();
    EXPECT_EQ(order(), QStringList({"file02", "File1", "file2", "file3", "file10"}));
    EXPECT_EQ(sorted.sortOrder(), Qt::AscendingOrder);
}

TEST_F(GenericSortModelTest, SortKeysFollowChangedTextsAndTiesKeepTheirOrder)
{
    // Equal texts (by natural order) keep the source order; the second
    // column tells the rows apart.
    QStandardItemModel names;
    // The tag is the row's place in the source, counted from 1, so a string of tags reads as the
    // order of the rows.
    for (const auto &[name, tag] : {std::pair{"b2", "1"}, std::pair{"a", "2"}, std::pair{"B 2", "3"},
                                    std::pair{"b02", "4"}, std::pair{"A", "5"}})
        names.appendRow({new QStandardItem(QString::fromLatin1(name)), new QStandardItem(QString::fromLatin1(tag))});
    GenericSortModel sorted;
    sorted.setSourceModel(&names);
    // Reads one column in proxy order. The column is a parameter because the tags move to column 2
    // while an extra column stands in front.
    const auto tags = [&](int column = 1) {
        QString texts;
        for (int r = 0; r < sorted.rowCount(); ++r)
            texts += sorted.index(r, column).data().toString();
        return texts;
    };
    sorted.sort(0, Qt::AscendingOrder);
    // "a" and "A" tie and stay 2, 5. "b02" comes before "b2" because of its zero, and "b2" ties
    // with "B 2" since the space does not count: 1, 3.
    EXPECT_EQ(tags(), QStringLiteral("25413"));
    sorted.sort(0, Qt::DescendingOrder);
    // Descending turns the groups round but not the ties: 1 stays before 3 and 2 before 5.
    // Reversing the ascending result would give 31452 instead.
    EXPECT_EQ(tags(), QStringLiteral("13425"));
    sorted.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(tags(), QStringLiteral("54321")) << "another column sorts by its own texts";

    sorted.sort(0, Qt::AscendingOrder);
    // Told through dataChanged: the changed row moves to its new text's
    // place (Qt's proxy re-sorts the rows around it and may then swap ties,
    // as it does with texts read at each comparison).
    names.item(1)->setText(QStringLiteral("c"));
    // Row 2 now reads "c" and goes last; 3 before 1 is the swapped tie.
    EXPECT_EQ(tags(), QStringLiteral("54312"));
    names.insertRow(0, {new QStandardItem(QStringLiteral("0a")), new QStandardItem(QStringLiteral("6"))});
    EXPECT_EQ(tags(), QStringLiteral("654312"));
    names.removeRow(3); // "B 2"
    // The source now holds the tags 6, 1, 2, 4, 5 in this order; the row numbers used below count
    // from there.
    EXPECT_EQ(tags(), QStringLiteral("65412"));
    // A column put before the sorted one: the keys are those of its texts.
    names.insertColumn(0, {new QStandardItem(QStringLiteral("5")), new QStandardItem(QStringLiteral("4")),
                           new QStandardItem(QStringLiteral("3")), new QStandardItem(QStringLiteral("2")),
                           new QStandardItem(QStringLiteral("1"))});
    sorted.sort(0, Qt::AscendingOrder);
    // The new column gives 5, 4, 3, 2, 1 to the tags 6, 1, 2, 4, 5, so ascending order reads 5, 4,
    // 2, 1, 6. Keys left over from the old first column would give 65412.
    EXPECT_EQ(tags(2), QStringLiteral("54216"));
    names.removeColumn(0);
    sorted.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(tags(), QStringLiteral("65412"));

    // A source that changes its texts without telling, then re-sorts.
    names.blockSignals(true);
    names.item(0)->setText(QStringLiteral("z"));
    names.item(4)->setText(QStringLiteral("a"));
    names.blockSignals(false);
    // With signals blocked the proxy has not heard of the new texts, so invalidate() must read
    // them anew. Old keys would still put tag 6 first, as "0a"; its text is now "z" and it goes
    // last.
    sorted.invalidate();
    EXPECT_EQ(tags(), QStringLiteral("54126"));
    names.blockSignals(true);
    names.item(4)->setText(QStringLiteral("zz"));
    names.blockSignals(false);
    // The same through refreshSort(): tag 5 changed from "a" to "zz" and moves from the first
    // place to the last.
    sorted.refreshSort();
    EXPECT_EQ(tags(), QStringLiteral("41265"));
}

TEST_F(GenericSortModelTest, PassesModelTesterWhileRowsChange)
{
    // Attached before the first change, so that it watches the sorting, filtering, inserting and
    // removing that follow.
    ModelCheck check(&proxy);
    proxy.sort(2, Qt::DescendingOrder);
    proxy.setTextFilter("a", FilterValue::Contains);
    source.insertRow(1, {new QStandardItem("sctp"), new QStandardItem("10.1.1.1"), new QStandardItem("alpha")});
    // Both new rows pass the filter bar, since "alpha" and "no match" each hold an "a".
    source.appendRow({new QStandardItem("gre"), new QStandardItem("10.1.1.2"), new QStandardItem("no match")});
    source.removeRows(0, 2);
    proxy.setColumnCriteria(0, "udp", 0, true, true);
    // Row 0 is now the "udp" row with "xaby", the only one to pass both the column criteria and
    // the filter bar. The new text has no "a", so a change of data empties the proxy.
    source.item(0, 2)->setText(QStringLiteral("zzz"));
    proxy.clearFilters();
    proxy.clearTextFilter();
    source.removeRows(0, source.rowCount());
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.failures().join('\n').toStdString();
}

TEST(FilterCriterionNameTest, NamesTheOperators)
{
    // The index in this list is the operator's number, so the order matters. Numbers on either
    // side of the range, 6 and -1, give an empty name.
    const char *const names[] = {"equals", "contains", "starts with", "ends with", "wildcard", "regular expression"};
    for (int op = 0; op < 6; ++op)
        EXPECT_EQ(filterCriterionName(op), QString::fromLatin1(names[op]));
    EXPECT_EQ(filterCriterionName(6), QString());
    EXPECT_EQ(filterCriterionName(-1), QString());
}

TEST(WildcardPatternTest, ConvertsPatterns)
{
    struct Case {
        const char *wildcard;
        const char *text;
        bool matches;
    };
    // The pattern may match anywhere in the text, so "ab*" finds "xaby" and an empty pattern fits
    // everything. "?" needs exactly one character, which may be a slash: "a/c" fits and "ac" does
    // not. A "]" right after the opening bracket belongs to the set.
    const Case cases[] = {
        {"ab*", "xaby", true},
        {"a*c", "a/b/c", true},
        {"a?c", "a/c", true},
        {"a?c", "ac", false},
        {"[bc]at", "cat", true},
        {"[^bc]at", "cat", false},
        {"[!bc]at", "rat", true},
        {"[]]x", "]x", true},
        {"[ab", "[ab", true},          // an unclosed set stands for itself
        {"[ab", "a", false},
        {"1.5", "125", false},          // "." is a plain character
        {"a+b(c)", "a+b(c)", true},
        {"a\\b", "a\\b", true},         // so is the backslash
        {"", "anything", true},
        {"caf\u00e9*", "un caf\u00e9 noir", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wildcard);
        const QRegularExpression expression(wildcardPattern(QString::fromUtf8(c.wildcard)));
        // An invalid expression matches nothing, so without this check the cases that expect no
        // match would pass for the wrong reason.
        ASSERT_TRUE(expression.isValid()) << expression.pattern().toStdString();
        EXPECT_EQ(expression.match(QString::fromUtf8(c.text)).hasMatch(), c.matches);
    }
}
