/*
 * Mirrors the bands and columns of a grid as a two-level tree of check boxes and passes each tick
 * straight back to that grid. RefreshCustomizeColumns reads the layout and rebuilds the items;
 * ItemChanged goes the other way and tells a column from a band by whether the item has a parent.
 * The building_ flag keeps a rebuild from being taken for ticks. The free functions tie the form's
 * life to a menu item through the caller's QPointer.
 */
#include "logdesk/views/FCustomizeColumns.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"

#include <QAction>
#include <QCloseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kBandRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

} // namespace

// The grid is held by reference and already read during construction, so it must outlive the form.
TforCustomizeColumns::TforCustomizeColumns(TCustomizableGrid& grid, QWidget* owner)
    : QWidget(owner, Qt::Tool), grid_(grid)
{
    setObjectName("forCustomizeColumns");
    setWindowTitle(AnsiToQString(TranslateResourceString("Customize columns")));
    tvColumns = new QTreeWidget(this);
    tvColumns->setObjectName("tvColumns");
    tvColumns->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tvColumns);
    resize(260, 420);
    connect(tvColumns, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { ItemChanged(item); });
    RefreshCustomizeColumns();
}

void TforCustomizeColumns::RefreshCustomizeColumns()
{
    building_ = true;
    tvColumns->clear();
    const std::vector<TCustomizableGrid::TBand> bands = grid_.CustomizeBands();
    for (size_t band = 0; band < bands.size(); ++band) {
        auto* bandItem = new QTreeWidgetItem(tvColumns, {AnsiToQString(bands[band].Caption)});
        // A band is known by its position in CustomizeBands, so this number holds only until the
        // layout changes and the tree is rebuilt.
        bandItem->setData(0, kBandRole, int(band));
        bandItem->setCheckState(0, bands[band].Shown ? Qt::Checked : Qt::Unchecked);
        for (const TCustomizableGrid::TColumn& column : bands[band].Columns) {
            auto* item = new QTreeWidgetItem(bandItem, {AnsiToQString(column.Caption)});
            item->setData(0, kKeyRole, AnsiToQString(column.Key));
            item->setCheckState(0, column.Shown ? Qt::Checked : Qt::Unchecked);
        }
    }
    tvColumns->expandAll();
    building_ = false;
}

void TforCustomizeColumns::ItemChanged(QTreeWidgetItem* item)
{
    if (building_)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    if (item->parent())
        grid_.SetColumnShown(QStringToAnsi(item->data(0, kKeyRole).toString()), checked);
    else
        grid_.SetBandShown(item->data(0, kBandRole).toInt(), checked);
}

void TforCustomizeColumns::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit Closed();
}

void ShowCustomizeColumns(QPointer<TforCustomizeColumns>& form, TCustomizableGrid& grid, QWidget* owner,
                          QAction* menuItem)
{
    if (form) {
        CloseCustomizeColumns(form);
        return;
    }
    form = new TforCustomizeColumns(grid, owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Closed comes from closeEvent, so closing by the title bar clears the tick too. With menuItem
    // as context object, the connection ends if the menu item is destroyed first.
    QObject::connect(form, &TforCustomizeColumns::Closed, menuItem, [menuItem] { menuItem->setChecked(false); });
    menuItem->setChecked(true);
    form->show();
}

void CloseCustomizeColumns(QPointer<TforCustomizeColumns>& form)
{
    if (form)
        form->close();
}

void RefreshCustomizeColumns(TforCustomizeColumns* form)
{
    if (form)
        form->RefreshCustomizeColumns();
}
