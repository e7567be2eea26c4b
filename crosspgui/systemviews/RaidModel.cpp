/*
 * Presents the container's tree of RaidItem objects as a Qt item model without copying it. Each
 * index carries a pointer to its item, and itemOf turns an index back into the item for the other
 * methods. The pointers last only as long as the published tree, so indexes must not be kept
 * across a publication. The root item is never shown: it stands behind the invalid index, and its
 * children are the top rows.
 */
#include "crosspgui/systemviews/RaidModel.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientRaidContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QIcon>

namespace {

// Also bounds index and headerData, so a new column needs a title here and a case in data.
constexpr int ColumnCount = 3;

const char* const Titles[ColumnCount] = {
    QT_TRANSLATE_NOOP("RaidModel", "Disk type"),
    QT_TRANSLATE_NOOP("RaidModel", "Disk address"),
    QT_TRANSLATE_NOOP("RaidModel", "Disk status"),
};

} // namespace

ClientRaidContainer* RaidModel::raidContainer() const
{
    return templateOf<ClientRaidContainer>(container(), SystemViews::RaidRow);
}

ClientDataTemplate* RaidModel::publisher() const
{
    return raidContainer();
}

// Never the row count: every publication is a reset.
int RaidModel::incomingRowCount() const
{
    return -1;
}

void RaidModel::refresh()
{
}

const RaidItem* RaidModel::itemOf(const QModelIndex& index) const
{
    // The pointer is the one index or parent stored with createIndex. An invalid index means the
    // root, or null while there is no container, which makes the model empty.
    if (index.isValid())
        return static_cast<const RaidItem*>(index.internalPointer());
    const ClientRaidContainer* raid = raidContainer();
    return raid ? &raid->root() : nullptr;
}

QModelIndex RaidModel::index(int row, int column, const QModelIndex& parent) const
{
    const RaidItem* owner = itemOf(parent);
    // A null owner, a column outside 0 to 2 or a row without a child all end in an invalid index.
    RaidItem* item = owner && column >= 0 && column < ColumnCount ? owner->child(row) : nullptr;
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex RaidModel::parent(const QModelIndex& child) const
{
    const RaidItem* item = child.isValid() ? itemOf(child) : nullptr;
    RaidItem* owner = item ? item->parentItem() : nullptr;
    // The root has no index of its own, so a top-level item reports an invalid parent, as Qt
    // expects.
    if (!owner || owner->isRoot)
        return QModelIndex();
    // Parents are given in column 0, the only column under which rowCount reports children.
    return createIndex(owner->row(), 0, owner);
}

int RaidModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const RaidItem* item = itemOf(parent);
    return item ? item->childCount() : 0;
}

int RaidModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant RaidModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const RaidItem* item = itemOf(index);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return RaidItem::typeText(item->type);
        case 1: {
            // Only disks have a position. An address "top" in whatever case gives the translated
            // "TOP"; an address other than the two known ones leaves the cell empty.
            const bool disk = item->type == RaidItem::TypeUnknown || item->type == RaidItem::Disk
                || item->type == RaidItem::HotSpare;
            if (disk && item->address.compare(QLatin1String("TOP"), Qt::CaseInsensitive) == 0)
                return tr("TOP", "Raid disk position");
            if (disk && item->address.compare(QLatin1String("BOTTOM"), Qt::CaseInsensitive) == 0)
                return tr("BOTTOM", "Raid disk position");
            return QString();
        }
        case 2:
            return RaidItem::statusText(item->status, item->progress);
        default:
            break;
        }
    } else if (role == Qt::DecorationRole) {
        // The range test relies on the order of the status values from StatusUnknown to Failed; a
        // status outside it gets no icon. Within it, every status but Optimal shows the warning,
        // the unknown one included.
        if (index.column() != 2 || item->status < RaidItem::StatusUnknown || item->status > RaidItem::Failed)
            return QString();
        return QIcon(item->status == RaidItem::Optimal ? QStringLiteral(":/Resources/16x16/ok.png")
                                                       : QStringLiteral(":/Resources/12x12/warning.png"));
    }
    return ClientDataModel::data(index, role);
}

QVariant RaidModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return tr(Titles[section]);
    return QAbstractItemModel::headerData(section, orientation, role);
}
