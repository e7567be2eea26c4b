/*
 * Implements a table view whose context menu, text export and filter commands work on the current
 * cell or the selected rows. A context menu request refreshes the state of the optional standard
 * entries, lets listeners act through beforeContextMenuPopup and then shows the menu. The filter
 * commands need a GenericSortModel as the view's direct model and do nothing otherwise. Copying
 * and both text forms share rowsToText, which reads top-level rows as the view shows them, after
 * sorting and filtering.
 */
#include "crosspgui/common/TreeView.h"

#include "crosspgui/common/CustomAggregateModel.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/common/CommLog.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>

TreeView::TreeView(QWidget *parent)
    : QTreeView(parent)
{
    m_contextMenu.setObjectName(QStringLiteral("contextMenu"));
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(true);
    header()->setSortIndicatorShown(true);
    setAlternatingRowColors(true);
    setRootIsDecorated(false);
    // With this policy Qt emits customContextMenuRequested, which the next line turns into the
    // view's own menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &TreeView::contextMenuRequested);
}

TreeView::~TreeView() = default;

void TreeView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // Qt also calls this by itself when the current index changes. The flag suppresses that, and
    // explicit calls too, while setCurrentIndexWithoutScroll runs.
    if (m_scrollEnabled)
        QTreeView::scrollTo(index, hint);
}

void TreeView::addCopyToClipboardAction()
{
    // The view is the parent and so owns the action. The pointer stays null in views that never
    // add the entry, which is why contextMenuRequested tests it.
    m_copyAction = new QAction(tr("Copy to clipboard"), this);
    m_copyAction->setObjectName(QStringLiteral("actionCopyToClipboard"));
    connect(m_copyAction, &QAction::triggered, this, &TreeView::copyToClipboard);
    m_contextMenu.addAction(m_copyAction);
}

void TreeView::addFilterActions()
{
    const QIcon icon(QStringLiteral(":/Resources/12x12/grid_filter.png"));
    m_addFilterAction = new QAction(icon, tr("Filter this column by this criteria", "TreeView context menu"), this);
    m_addFilterAction->setObjectName(QStringLiteral("actionAddFilterByCriteria"));
    connect(m_addFilterAction, &QAction::triggered, this, &TreeView::addFilterColumnByCriteria);
    m_contextMenu.addAction(m_addFilterAction);

    m_filterOnlyAction = new QAction(icon, tr("Filter only this column by this criteria", "TreeView context menu"), this);
    m_filterOnlyAction->setObjectName(QStringLiteral("actionFilterByCriteria"));
    connect(m_filterOnlyAction, &QAction::triggered, this, &TreeView::filterColumnByCriteria);
    m_contextMenu.addAction(m_filterOnlyAction);
}

void TreeView::addMenuAction(QAction *action)
{
    m_contextMenu.addAction(action);
}

void TreeView::addMenuSeparator()
{
    m_contextMenu.addSeparator();
}

void TreeView::contextMenuRequested(QPoint position)
{
    if (m_copyAction)
        m_copyAction->setEnabled(!selectedRows().isEmpty());
    // Copying depends on selected rows, but the filters take their value from the current cell, so
    // the two can be enabled independently.
    const bool hasCurrent = selectionModel() && selectionModel()->currentIndex().isValid();
    if (m_filterOnlyAction)
        m_filterOnlyAction->setEnabled(hasCurrent);
    if (m_addFilterAction)
        m_addFilterAction->setEnabled(hasCurrent);
    // Emitted after the standard entries are updated and before the menu opens, so a directly
    // connected handler can still change entries. The exec call below returns only when the menu
    // closes.
    emit beforeContextMenuPopup(position);
    m_contextMenu.exec(viewport()->mapToGlobal(position));
}

void TreeView::copyToClipboard()
{
    // The text starts with the current time in parentheses and a blank line, followed by one line
    // per selected row.
    const QString text = QLatin1Char('(') + QDateTime::currentDateTime().toString(Qt::TextDate)
        + QStringLiteral(")\n\n") + selectionText();
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void TreeView::filterColumnByCriteria()
{
    // The cast gives null for a view without a model as well as for a model of another type.
    auto *sortModel = qobject_cast<GenericSortModel *>(model());
    const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
    if (!sortModel || !current.isValid())
        return;
    // Hands the current cell's displayed text to the sort model as an equality criterion for its
    // column.
    sortModel->setColumnCriteria(current.column(), current.data().toString(), FilterValue::Equals, true, true);
}

void TreeView::addFilterColumnByCriteria()
{
    auto *sortModel = qobject_cast<GenericSortModel *>(model());
    const QModelIndex current = selectionModel() ? selectionModel()->currentIndex() : QModelIndex();
    if (!sortModel || !current.isValid())
        return;
    // Unlike filterColumnByCriteria, this goes through addColumnValue, which takes the value for
    // the column without further flags.
    sortModel->addColumnValue(current.column(), current.data().toString(), FilterValue::Equals);
}

void TreeView::setCurrentIndexWithoutScroll(const QModelIndex &index, QItemSelectionModel::SelectionFlags flags)
{
    // An invalid index or a model without top-level rows leaves the current index as it was.
    if (!index.isValid() || !model() || model()->rowCount() <= 0)
        return;
    m_scrollEnabled = false;
    CommLog::logDebug(QStringLiteral("setCurrentIndexWithoutScroll: selectionModel"));
    // Changing the current index runs connected slots. Catching whatever they throw makes sure
    // that scrolling is enabled again below.
    try {
        selectionModel()->setCurrentIndex(index, flags);
    } catch (...) {
        CommLog::logDebug(QStringLiteral("setCurrentIndexWithoutScroll: selectionModel: crash"));
    }
    CommLog::logDebug(QStringLiteral("setCurrentIndexWithoutScroll: selectionModel: ---"));
    m_scrollEnabled = true;
}

void TreeView::sortByColumn(int column, Qt::SortOrder order)
{
    const auto *sortModel = qobject_cast<const GenericSortModel *>(model());
    // Callers count columns as in the single-appliance model. Over an aggregate, column 2 of that
    // model is column 3 here.
    if (sortModel && qobject_cast<const CustomAggregateModel *>(sortModel->sourceModel()))
        ++column;
    QTreeView::sortByColumn(column, order);
}

QString TreeView::rowsToText(const QList<int> &rows) const
{
    const QAbstractItemModel *m = model();
    if (!m)
        return QString();
    const int columns = m->columnCount();
    QStringList lines;
    lines.reserve(rows.size());
    for (int row : rows) {
        QStringList pairs;
        pairs.reserve(columns);
        for (int column = 0; column < columns; ++column) {
            // The two-argument arg() fills both places in one pass, so a "%1" inside a header or
            // cell text is not replaced again. Two columns give a line such as "Name: A, State:
            // B".
            pairs.append(tr("%1: %2").arg(m->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                                          m->index(row, column).data(Qt::DisplayRole).toString()));
        }
        lines.append(pairs.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

QString TreeView::allRowsText() const
{
    QList<int> rows;
    // Without a model the count is 0 and the text is empty.
    const int count = model() ? model()->rowCount() : 0;
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows.append(row);
    return rowsToText(rows);
}

QList<int> TreeView::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    // Qt returns only rows selected across all their columns here, each as its cell in column 0,
    // so a single selected cell in a wider table does not count.
    for (const QModelIndex &index : selectionModel()->selectedRows(0))
        rows.append(index.row());
    return rows;
}

QList<int> TreeView::selectedSourceRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (QModelIndex index : selectionModel()->selectedRows(0)) {
        // Unwraps one proxy per turn until the index belongs to a model that is no proxy. If
        // sorting shows source row 7 at the top, selectedRows gives 0 and this gives 7.
        while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model()))
            index = proxy->mapToSource(index);
        // A proxy may map a row to nothing, as with a row that it adds itself; such a row is left
        // out.
        if (index.isValid())
            rows.append(index.row());
    }
    return rows;
}

QString TreeView::selectionText() const
{
    return rowsToText(selectedRows());
}
