/*
 * Shows a dialog that hosts a FilterSectionWidget for one column and takes the column's name for
 * its title from the source model's header.
 */
#include "crosspgui/common/FilterSectionDialog.h"
#include "crosspgui/common/FilterSectionWidget.h"
#include "crosspgui/common/GenericSortModel.h"

#include <QApplication>

FilterSectionDialog::FilterSectionDialog(QWidget *parent, GenericSortModel *sortModel, int column)
    : BasicDialog(parent)
{
    setWindowIcon(QApplication::windowIcon());
    const QAbstractItemModel *source = sortModel->sourceModel();
    const QString title = source ? source->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
    setWindowTitle(tr("Filter on \"%1\" column").arg(title));
    m_filterWidget = new FilterSectionWidget(sortModel, column);
    setWidget(m_filterWidget);
    resize(640, 480);
}

void FilterSectionDialog::resizeEvent(QResizeEvent *event)
{
    // The event is valid only during this emit, so receivers need a direct connection.
    emit resized(event);
}
