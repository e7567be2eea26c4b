/*
 * Presents the log disks of an appliance as table cells, with one table entry per column giving
 * its heading, its text and, where needed, its alignment and order. rows finds the disk list in
 * the client's container, the column table turns a disk into text, and recordData adds the state
 * icons and the raw size before it falls back on ClientListModel.
 */
#include "crosspgui/systemviews/SystemDiskModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"
#include "crosspgui/kinds/system/MonSystemDisk.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QIcon>

namespace {

constexpr int RawValueRole = Qt::UserRole;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;

using M = SystemDiskModel;
using R = SystemDiskItem;

// The entries stand in the order of the Column enum, since recordData compares index.column() with
// State and Size. Size brings its own comparison so that it orders by bytes and not by the
// formatted text.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("SystemDiskModel", "Type"), "Type"},
     [](const M&, const R& disk) -> QVariant { return MonSystemDisk::typeText(disk.type); }},
    {{QT_TRANSLATE_NOOP("SystemDiskModel", "DeviceId"), "DeviceId"},
     [](const M&, const R& disk) -> QVariant { return disk.deviceId; }},
    {{QT_TRANSLATE_NOOP("SystemDiskModel", "State"), "State"},
     [](const M&, const R& disk) -> QVariant { return MonSystemDisk::stateText(disk.state); }},
    {{QT_TRANSLATE_NOOP("SystemDiskModel", "Size"), "Size"}, [](const M&, const R& disk) -> QVariant { return formatBytes(disk.size); },
     RightAligned, [](const R& a, const R& b) { return a.size < b.size; }},
    {{QT_TRANSLATE_NOOP("SystemDiskModel", "Formated"), "Formated"},
     [](const M&, const R& disk) -> QVariant { return disk.formatted ? M::tr("Yes") : M::tr("No"); }},
};

} // namespace

std::span<const SystemDiskModel::ColumnEntry> SystemDiskModel::columns()
{
    return table;
}

const SystemDiskList* SystemDiskModel::rows() const
{
    // Null when the container has no disk template, so the list must be checked before use.
    const auto* source = templateOf<const ClientSystemDiskContainer>(container(), SystemViews::SystemDiskRow);
    return source ? &source->disks() : nullptr;
}

ClientDataTemplate* SystemDiskModel::publisher() const
{
    return templateOf<ClientDataTemplate>(container(), SystemViews::SystemDiskRow);
}

int SystemDiskModel::incomingRowCount() const
{
    return -1;
}

QVariant SystemDiskModel::recordData(const QModelIndex& index, const SystemDiskItem& disk, int role) const
{
    // A used disk gets the green LED and an unused one gets no LED here; every other state gets
    // the red one.
    if (index.column() == State && role == Qt::DecorationRole) {
        if (disk.state == StateUsed)
            return QIcon(QStringLiteral(":/Resources/12x12/led_green.png"));
        if (disk.state != StateUnused)
            return QIcon(QStringLiteral(":/Resources/12x12/led_red.png"));
    }
    if (index.column() == Size && role == RawValueRole)
        return disk.size;
    return ClientListModel::recordData(index, disk, role);
}
