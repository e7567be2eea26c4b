#pragma once

#include <QItemSelectionModel>
#include <QList>
#include <QMenu>
#include <QTreeView>

class QAction;

// The list widget of every table: a row context menu with standard entries
// (copy to the clipboard, filter by the current cell), the text form of
// rows, making an index current without scrolling, and sorting by a column
// of the single-appliance model under an aggregate.
class TreeView : public QTreeView {
    Q_OBJECT
public:
    explicit TreeView(QWidget *parent = nullptr);
    ~TreeView() override;

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    void addCopyToClipboardAction();
    void addFilterActions();
    // Appends the caller's entry; the caller keeps it.
    void addMenuAction(QAction *action);
    void addMenuSeparator();
    QMenu *contextMenu() { return &m_contextMenu; }

    void setCurrentIndexWithoutScroll(const QModelIndex &index, QItemSelectionModel::SelectionFlags flags);
    // Sorts by a column of the single-appliance model: one further right
    // when the model is a sort proxy over an aggregate.
    void sortByColumn(int column, Qt::SortOrder order);

    // "header: value" pairs of every column, one line per row.
    QString rowsToText(const QList<int> &rows) const;
    QString allRowsText() const;
    QList<int> selectedRows() const;
    // The selected rows as rows of the model under every proxy, in selection order.
    QList<int> selectedSourceRows() const;
    QString selectionText() const;

signals:
    void beforeContextMenuPopup(QPoint position);

public slots:
    void contextMenuRequested(QPoint position);
    void copyToClipboard();
    void filterColumnByCriteria();
    void addFilterColumnByCriteria();

private:
    bool m_scrollEnabled = true;
    QMenu m_contextMenu;
    QAction *m_copyAction = nullptr;
    QAction *m_filterOnlyAction = nullptr;
    QAction *m_addFilterAction = nullptr;
};
