#include "logdesk/views/FCustomizeColumns.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"
#include "logdesk/data/LogGridLayout.h"
#include "logdesk/views/FGridFiles.h"

#include <QCloseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kBandRole = Qt::UserRole;
constexpr int kFieldRole = Qt::UserRole + 1;

} // namespace

TforCustomizeColumns::TforCustomizeColumns(TforSimpleFiles& grid, QWidget* owner)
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
    const TLogGridLayout& layout = grid_.Layout();
    std::vector<QTreeWidgetItem*> bands;
    for (int band = 0; band < kLogBandCount; ++band) {
        auto* item = new QTreeWidgetItem(tvColumns, {AnsiToQString(TranslateResourceString(LogBandCaptions()[size_t(band)]))});
        item->setData(0, kBandRole, band);
        item->setCheckState(0, layout.BandShown[size_t(band)] ? Qt::Checked : Qt::Unchecked);
        bands.push_back(item);
    }
    for (const TLogColumnLayout& column : layout.Columns) {
        auto* item = new QTreeWidgetItem(bands[size_t(column.Band)],
                                         {QString::fromLatin1(LogFields()[size_t(LogFieldIndex(column.Field))].Caption)});
        item->setData(0, kFieldRole, QString::fromStdString(column.Field));
        item->setCheckState(0, column.Shown ? Qt::Checked : Qt::Unchecked);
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
        grid_.SetColumnShown(item->data(0, kFieldRole).toString().toStdString(), checked);
    else
        grid_.SetBandShown(item->data(0, kBandRole).toInt(), checked);
}

void TforCustomizeColumns::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit Closed();
}
