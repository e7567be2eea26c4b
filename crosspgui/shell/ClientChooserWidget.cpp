/*
 * Shows the registered appliances in a sortable, filterable tree and keeps the one picked. Rows
 * run from ClientIdModel through the sort model into the view, so a position in the view must be
 * mapped back before the source is asked. The choice reaches selectedClientId() only through
 * apply(), which needs the valid current row that validate() tests for. Connection changes and
 * removals clear the current row; a later layout change picks the first one again.
 */
#include "crosspgui/shell/ClientChooserWidget.h"

#include "crosspgui/common/BasicDialog.h"
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientIdModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The appliances in the order the user sorts them, below the row of all of them.
class ClientChooserSortModel : public GenericSortModel {
public:
    ClientChooserSortModel(ClientIdModel* source, QObject* parent)
        : GenericSortModel(parent)
        , source(source)
    {
    }

protected:
    // Keeps the row of all appliances on top in both orders. In descending order the greater row
    // comes first, so the answer is turned round: with that row on the right, true makes it the
    // greater one and it still lands above the appliance on the left.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const bool ascending = sortOrder() == Qt::AscendingOrder;
        if (source->selectionAt(left.row()).isAll())
            return ascending;
        if (source->selectionAt(right.row()).isAll())
            return !ascending;
        return GenericSortModel::lessThan(left, right);
    }

private:
    ClientIdModel* source;
};

} // namespace

ClientChooserWidget::ClientChooserWidget()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    filter = new FilterWidget(this);
    layout->addWidget(filter);
    chooserView = new QTreeView(this);
    chooserView->setObjectName(QStringLiteral("chooserView"));
    chooserView->setRootIsDecorated(false);
    chooserView->setAlternatingRowColors(true);
    chooserView->setSortingEnabled(true);
    layout->addWidget(chooserView);
    chooserModel = new ClientIdModel(this);
    chooserSortModel = new ClientChooserSortModel(chooserModel, this);
    chooserSortModel->setSourceModel(chooserModel);
    filter->setProxyModel(chooserSortModel);
    chooserView->setModel(chooserSortModel);
    // In ascending order of names until the user sorts otherwise.
    chooserView->sortByColumn(0, Qt::AscendingOrder);

    connect(chooserSortModel, &QAbstractItemModel::layoutChanged, this, &ClientChooserWidget::modelLayoutChanged);
    for (int column = 0; column < chooserSortModel->columnCount(); ++column)
        chooserView->resizeColumnToContents(column);
    connect(chooserView, &QTreeView::doubleClicked, this, &ClientChooserWidget::itemDoubleClicked);
    if (chooserSortModel->rowCount() > 0)
        chooserView->setCurrentIndex(chooserSortModel->index(0, 0));
    connect(ClientIdManager::instance(), &ClientIdManager::connStateChanged, this,
        &ClientChooserWidget::clientDataSourceConnStateChanged);
    connect(
        ClientIdManager::instance(), &ClientIdManager::clientIdRemoved, this, &ClientChooserWidget::clientIdRemoved);
    // Keys typed in the filter field reach its line edit.
    for (QLineEdit* edit : filter->findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

void ClientChooserWidget::setAllClientsEntry(bool shown)
{
    chooserModel->setShowAll(shown);
    modelLayoutChanged();
}

bool ClientChooserWidget::validate()
{
    return chooserView->currentIndex().isValid();
}

// The view counts sorted and filtered rows, selectionAt() the rows of the source: the first row
// shown may be row 2 of the model.
void ClientChooserWidget::apply()
{
    selected = chooserModel->selectionAt(chooserSortModel->mapToSource(chooserView->currentIndex()).row());
}

void ClientChooserWidget::itemDoubleClicked(const QModelIndex&)
{
    if (BasicDialog* dialog = BasicDialog::fromWidget(this))
        dialog->accept();
}

void ClientChooserWidget::clientDataSourceConnStateChanged()
{
    chooserView->setCurrentIndex(QModelIndex());
}

void ClientChooserWidget::clientIdRemoved()
{
    chooserView->setCurrentIndex(QModelIndex());
}

// Leaves a valid current row alone, so sorting does not lose the user's choice. With no row to
// show nothing becomes current and validate() stays false.
void ClientChooserWidget::modelLayoutChanged()
{
    if (!chooserView->currentIndex().isValid() && chooserSortModel->rowCount() > 0)
        chooserView->setCurrentIndex(chooserSortModel->index(0, 0));
}

// Lets the user steer the list while typing in the filter: Return or Enter accepts the dialog, Up
// and Down are held back from the line edit on the press and passed to the list on the release.
bool ClientChooserWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (BasicDialog* dialog = BasicDialog::fromWidget(this))
                dialog->accept();
        } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
            return true; // the row moves on the release
        }
    } else if (event->type() == QEvent::KeyRelease && watched != chooserView) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // sendEvent() delivers at once and takes no ownership, so an event on the stack will
            // do.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(chooserView, &press);
        }
    }
    return BasicDialogWidget::eventFilter(watched, event);
}
