/*
 * Checks the tree view on its own: its row menu, copying rows as text, filtering by a cell,
 * setting the current row without scrolling, and sorting. The fixture puts four rows behind a
 * GenericSortModel and adds the standard menu entries, which the tests look up by object name.
 * Selection and current cell are set separately, because copying goes by the selected rows and
 * filtering by the current cell. One test also swaps in a message handler to catch debug output.
 */
#include "crosspgui/common/CustomAggregateModel.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/TreeView.h"
#include "crosspgui/tests/PopupCloser.h"

#include <QAction>
#include <QClipboard>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace {

// A Qt message handler is a plain function and cannot capture anything, so the lines it collects
// are kept here. The test clears them before each recording.
QStringList &debugLines()
{
    static QStringList lines;
    return lines;
}

// Messages of other types are dropped without being printed while this handler is installed.
void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines().append(message);
}

class TreeViewTest : public ::testing::Test {
protected:
    TreeViewTest()
    {
        const char *const cells[][4] = {
            {"a1", "b1", "c1", "tcp"},
            {"a2", "b2", "c2", "udp"},
            {"a3", "b3", "c3", "tcp"},
            {"a4", "b4", "c4", "icmp"},
        };
        source.setHorizontalHeaderLabels({"A", "B", "C", "Protocol"});
        for (const auto &row : cells) {
            QList<QStandardItem *> items;
            for (const char *text : row)
                items.append(new QStandardItem(QString::fromLatin1(text)));
            source.appendRow(items);
        }
        proxy.setSourceModel(&source);
        view.setModel(&proxy);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The order of these three calls is the order in the menu: two filter entries, the
        // separator, then copy.
        view.addFilterActions();
        view.addMenuSeparator();
        view.addCopyToClipboardAction();
    }

    QAction *action(const char *name) { return view.findChild<QAction *>(QString::fromLatin1(name)); }

    // Opens the row context menu and reads which standard entries it enables.
    struct MenuState {
        bool copy;
        bool filterOnly;
        bool addFilter;
    };
    // Reads the entries inside beforeContextMenuPopup, when their state has been set for this
    // opening. If the signal never came, all three would stay false. The connection is cut before
    // returning because its lambda refers to the local state.
    MenuState openMenu()
    {
        MenuState state{};
        const auto connection = QObject::connect(&view, &TreeView::beforeContextMenuPopup, [&] {
            state = {action("actionCopyToClipboard")->isEnabled(), action("actionFilterByCriteria")->isEnabled(),
                     action("actionAddFilterByCriteria")->isEnabled()};
        });
        closeNextPopup();
        view.contextMenuRequested(QPoint(5, 5));
        QObject::disconnect(connection);
        return state;
    }
    void selectRow(int row)
    {
        // Select without Clear adds the row to those already selected, and the current cell stays
        // where it was.
        view.selectionModel()->select(proxy.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void makeCurrent(int row, int column)
    {
        // NoUpdate moves the current cell without selecting anything.
        view.selectionModel()->setCurrentIndex(proxy.index(row, column), QItemSelectionModel::NoUpdate);
    }

    // Destroyed in reverse order: the view first, then the proxy, then the source they rest on.
    QStandardItemModel source;
    GenericSortModel proxy;
    TreeView view;
};

} // namespace

TEST_F(TreeViewTest, MenuEnablesEntriesBySelectionAndCurrentCell)
{
    EXPECT_EQ(view.contextMenu()->objectName(), "contextMenu");
    ASSERT_EQ(view.contextMenu()->actions().size(), 4);
    EXPECT_EQ(view.contextMenu()->actions().at(0), action("actionAddFilterByCriteria"));
    EXPECT_EQ(view.contextMenu()->actions().at(1), action("actionFilterByCriteria"));
    EXPECT_TRUE(view.contextMenu()->actions().at(2)->isSeparator());

    // Drops both the selection and the current cell, so no entry has anything to work on.
    view.selectionModel()->clear();
    MenuState state = openMenu();
    EXPECT_FALSE(state.copy);
    EXPECT_FALSE(state.filterOnly);
    EXPECT_FALSE(state.addFilter);

    makeCurrent(1, 2);
    state = openMenu();
    EXPECT_FALSE(state.copy);
    EXPECT_TRUE(state.filterOnly);
    EXPECT_TRUE(state.addFilter);

    selectRow(1);
    EXPECT_TRUE(openMenu().copy);
}

TEST_F(TreeViewTest, CopiesSelectedRowsWithHiddenColumns)
{
    // Column B is hidden, yet the copied rows must still contain it.
    view.setColumnHidden(1, true);
    selectRow(0);
    selectRow(2);
    action("actionCopyToClipboard")->trigger();
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    // The text opens with one line in parentheses, whose content is left open here, then an empty
    // line and one line per row. With no row selected, only that opening part remains.
    const QRegularExpression expected(QStringLiteral("^\\([^\\n]+\\)\\n\\n"
                                                     "A: a1, B: b1, C: c1, Protocol: tcp\\n"
                                                     "A: a3, B: b3, C: c3, Protocol: tcp$"));
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();

    view.selectionModel()->clear();
    view.copyToClipboard();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral(")\n\n")));
}

TEST_F(TreeViewTest, RowTextsFollowTheProxy)
{
    // Keeps rows a1 and a3; sorted descending by the first column, a3 comes first.
    proxy.setTextFilter("tcp", FilterValue::Equals);
    view.sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(view.allRowsText(), "A: a3, B: b3, C: c3, Protocol: tcp\nA: a1, B: b1, C: c1, Protocol: tcp");
    EXPECT_EQ(view.rowsToText({}), QString());
    // Row 7 does not exist: the column names are written with empty values, whereas an empty list
    // of rows gives no text at all.
    EXPECT_EQ(view.rowsToText({7}), "A: , B: , C: , Protocol: ");
}

TEST_F(TreeViewTest, FilterEntriesUseTheCurrentCell)
{
    // Rows pass when one column's criteria accept them, so both the tcp and
    // the udp row stay visible while column 3 gains its values.
    proxy.setTextFilter("a", FilterValue::Contains);
    // Column 0 accepts source row 0 through "a1" and column 1 accepts source row 1 through "b2".
    // Without these, filtering by tcp would hide the udp row before it could be made current.
    proxy.columnCriteria().setCombination(ColumnCriteriaTable::AnyEntry);
    proxy.setColumnCriteria(0, "a1", FilterValue::Equals, true, false);
    proxy.setColumnCriteria(1, "b2", FilterValue::Equals, true, false);
    // Takes a source row, because proxy rows shift whenever the filter changes.
    const auto makeSourceCurrent = [&](int sourceRow, int column) {
        view.selectionModel()->setCurrentIndex(proxy.mapFromSource(source.index(sourceRow, column)),
                                               QItemSelectionModel::NoUpdate);
    };

    makeSourceCurrent(0, 3);   // tcp
    action("actionAddFilterByCriteria")->trigger();
    makeSourceCurrent(1, 3);   // udp
    action("actionAddFilterByCriteria")->trigger();
    EXPECT_EQ(proxy.columnCriteria().criteria(3).texts(), QStringList({"tcp", "udp"}));
    EXPECT_EQ(proxy.columnCriteria().criteria(3).commonOperator(), FilterValue::Equals);
    EXPECT_EQ(proxy.columnCriteria().columns().size(), 3);
    // The rows a1, a2 and a3 pass; the icmp row matches none of the three columns.
    EXPECT_EQ(proxy.rowCount(), 3);

    makeSourceCurrent(2, 3);   // tcp
    // Replaces the criteria of all columns with this one value, while the text filter stays. The
    // two tcp rows, a1 and a3, are left.
    action("actionFilterByCriteria")->trigger();
    EXPECT_EQ(proxy.columnCriteria().columns(), QList<int>({3}));
    EXPECT_EQ(proxy.columnCriteria().criteria(3).texts(), QStringList({"tcp"}));
    EXPECT_FALSE(proxy.textFilter().isEmpty());
    EXPECT_EQ(proxy.rowCount(), 2);
}

TEST_F(TreeViewTest, FilterEntriesNeedASortProxy)
{
    TreeView plain;
    plain.setModel(&source);
    plain.addFilterActions();
    // A valid current cell is set, so the missing proxy is the only thing that keeps the two calls
    // below from filtering.
    plain.selectionModel()->setCurrentIndex(source.index(0, 3), QItemSelectionModel::NoUpdate);
    plain.filterColumnByCriteria();
    plain.addFilterColumnByCriteria();
    EXPECT_EQ(plain.model()->rowCount(), 4);
}

TEST_F(TreeViewTest, CurrentIndexWithoutScroll)
{
    // Far more rows than 120 pixels can show, so making row 150 visible would need scrolling.
    for (int i = 0; i < 200; ++i)
        source.appendRow({new QStandardItem(QString("x%1").arg(i)), new QStandardItem, new QStandardItem, new QStandardItem});
    view.resize(300, 120);
    view.show();
    // Lets the view finish its layout, so that the scroll bar has its real range.
    QApplication::processEvents();
    ASSERT_EQ(view.verticalScrollBar()->value(), 0);

    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    debugLines().clear();
    // An invalid index is accepted and writes no debug line.
    view.setCurrentIndexWithoutScroll(QModelIndex(), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(debugLines().isEmpty());
    view.setCurrentIndexWithoutScroll(proxy.index(150, 0),
                                      QItemSelectionModel::Clear | QItemSelectionModel::Select | QItemSelectionModel::Rows);
    qInstallMessageHandler(previous);
    QApplication::processEvents();
    EXPECT_EQ(view.currentIndex(), proxy.index(150, 0));
    EXPECT_EQ(view.selectedRows(), QList<int>({150}));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    // Its trace lines go to the debug log (when it is on), never to the console.
    EXPECT_EQ(debugLines(), QStringList());

    view.setCurrentIndex(proxy.index(180, 0));   // the plain way scrolls
    QApplication::processEvents();
    EXPECT_GT(view.verticalScrollBar()->value(), 0);

    QStandardItemModel empty;
    GenericSortModel emptyProxy;
    emptyProxy.setSourceModel(&empty);
    view.setModel(&emptyProxy);
    qInstallMessageHandler(collectDebug);
    debugLines().clear();
    // The index belongs to the former proxy, while the view now shows an empty one.
    view.setCurrentIndexWithoutScroll(proxy.index(0, 0), QItemSelectionModel::ClearAndSelect);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(debugLines().isEmpty());
}

TEST_F(TreeViewTest, SortsBySingleApplianceColumn)
{
    view.sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(proxy.sortColumn(), 2);

    CustomAggregateModel aggregate;
    auto *appliance = new QStandardItemModel(2, 4, &aggregate);
    aggregate.addSource(appliance, "fw");
    GenericSortModel aggregateProxy;
    aggregateProxy.setSourceModel(&aggregate);
    TreeView aggregateView;
    aggregateView.setModel(&aggregateProxy);
    // Over the aggregate, column 2 means the appliance's own column 2, which is column 3 of the
    // combined model. Over a plain proxy, as above, the number is used unchanged.
    aggregateView.sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(aggregateProxy.sortColumn(), 3);
    EXPECT_EQ(aggregateProxy.sortOrder(), Qt::DescendingOrder);
}
