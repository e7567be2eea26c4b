#include "crosspgui/kinds/pvm/InfoListModel.h"

#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

namespace {

const ColumnTitle titles[InfoListModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("InfoListModel", "Name"), "Name"},
    {QT_TRANSLATE_NOOP("InfoListModel", "Family"), "Family"},
    {QT_TRANSLATE_NOOP("InfoListModel", "Affected host"), "Affected host"},
    {QT_TRANSLATE_NOOP("InfoListModel", "Id"), "Id"},
};

} // namespace

ClientPvmDataContainer* InfoListModel::pvmData() const
{
    return container() ? PvmViews::pvmDataContainer(clientId()) : nullptr;
}

ClientDataTemplate* InfoListModel::publisher() const
{
    return pvmData();
}

int InfoListModel::rowCount(const QModelIndex& parent) const
{
    const ClientPvmDataContainer* data = pvmData();
    return parent.isValid() || !data ? 0 : int(data->infoList().size());
}

int InfoListModel::incomingRowCount() const
{
    const ClientPvmDataContainer* data = pvmData();
    return data ? data->incomingInfoCount() : 0;
}

int InfoListModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const PvmInfo* InfoListModel::info(int row) const
{
    const ClientPvmDataContainer* data = pvmData();
    return data && row >= 0 && row < data->infoList().size() ? &data->infoList().at(row) : nullptr;
}

QVariant InfoListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const PvmInfo* i = info(index.row());
    if (!i)
        return ClientDataModel::data(index, role);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Name:
            return i->name;
        case Family:
            return PvmViews::familyText(clientId(), i->family);
        case AffectedHosts:
            return i->affectedHosts;
        case Id:
            return i->id;
        default:
            break;
        }
    } else if (role == Qt::TextAlignmentRole && (index.column() == AffectedHosts || index.column() == Id)) {
        return PvmViews::RightAligned;
    }
    return ClientDataModel::data(index, role);
}

QVariant InfoListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("InfoListModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
