/*
 * Recomputes the background of warned rows so that the two red shades alternate in sorted order,
 * and passes all other requests to the base class.
 */
#include "crosspgui/kinds/system/ServicesSortModel.h"

#include "crosspgui/kinds/system/ServicesModel.h"

namespace {

constexpr int RawValueRole = Qt::UserRole;

} // namespace

QVariant ServicesSortModel::data(const QModelIndex& index, int role) const
{
    const auto* source = qobject_cast<const ServicesModel*>(sourceModel());
    if (role == Qt::BackgroundRole && source && index.isValid()) {
        const QModelIndex row = mapToSource(index);
        const bool running = source->index(row.row(), ServicesModel::State).data(RawValueRole).toBool();
        const qint64 uptime = source->index(row.row(), ServicesModel::Uptime).data(RawValueRole).toLongLong();
        // State and uptime belong to the source row, the shade to the displayed one: source row 4
        // shown at row 1 gets the odd shade.
        if (ServicesModel::restartWarned(running, uptime))
            return ServicesModel::warningShade(index.row());
    }
    return ClientListSortModel::data(index, role);
}
