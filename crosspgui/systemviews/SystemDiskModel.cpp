#include "crosspgui/systemviews/SystemDiskModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/system/ClientSystemDiskContainer.h"
#include "crosspgui/kinds/system/MonSystemDisk.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QIcon>

namespace {

constexpr int ColumnKeyRole = Qt::UserRole + 1;
constexpr int RawValueRole = Qt::UserRole;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;

const char* const Headers[SystemDiskModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("SystemDiskModel", "Type"),  QT_TRANSLATE_NOOP("SystemDiskModel", "DeviceId"),
    QT_TRANSLATE_NOOP("SystemDiskModel", "State"), QT_TRANSLATE_NOOP("SystemDiskModel", "Size"),
    QT_TRANSLATE_NOOP("SystemDiskModel", "Formated"),
};

} // namespace

const SystemDiskList* SystemDiskModel::disks() const
{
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

int SystemDiskModel::rowCount(const QModelIndex& parent) const
{
    const SystemDiskList* list = disks();
    return parent.isValid() || !list ? 0 : int(list->size());
}

int SystemDiskModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant SystemDiskModel::data(const QModelIndex& index, int role) const
{
    const SystemDiskList* list = disks();
    if (!index.isValid() || !list || index.row() >= list->size())
        return QString();
    const SystemDiskItem& disk = list->at(index.row());
    switch (index.column()) {
    case Type:
        return role == Qt::DisplayRole ? QVariant(MonSystemDisk::typeText(disk.type)) : QVariant();
    case DeviceId:
        return role == Qt::DisplayRole ? QVariant(disk.deviceId) : QVariant();
    case State:
        if (role == Qt::DisplayRole)
            return MonSystemDisk::stateText(disk.state);
        if (role == Qt::DecorationRole && disk.state == StateUsed)
            return QIcon(QStringLiteral(":/Resources/12x12/led_green.png"));
        if (role == Qt::DecorationRole && disk.state != StateUnused)
            return QIcon(QStringLiteral(":/Resources/12x12/led_red.png"));
        return {};
    case Size:
        if (role == Qt::DisplayRole)
            return formatBytes(disk.size);
        if (role == Qt::TextAlignmentRole)
            return RightAligned;
        if (role == RawValueRole)
            return disk.size;
        return {};
    case Formatted:
        return role == Qt::DisplayRole ? QVariant(disk.formatted ? tr("Yes") : tr("No")) : QVariant();
    default:
        return {};
    }
}

QVariant SystemDiskModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return tr(Headers[section]);
        if (role == ColumnKeyRole)
            return QString::fromLatin1(Headers[section]);
    }
    return ClientDataModel::headerData(section, orientation, role);
}
