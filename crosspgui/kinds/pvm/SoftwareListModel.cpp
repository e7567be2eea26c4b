#include "crosspgui/kinds/pvm/SoftwareListModel.h"

#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/pvm/ClientPvmDataContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

namespace {

const ColumnTitle titles[SoftwareListModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("SoftwareListModel", "Name"), "Name"},
    {QT_TRANSLATE_NOOP("SoftwareListModel", "Family"), "Family"},
    {QT_TRANSLATE_NOOP("SoftwareListModel", "Software Type"), "Software Type"},
    {QT_TRANSLATE_NOOP("SoftwareListModel", "Instance"), "Instance"},
};

} // namespace

ClientPvmDataContainer* SoftwareListModel::pvmData() const
{
    return container() ? PvmViews::pvmDataContainer(clientId()) : nullptr;
}

ClientDataTemplate* SoftwareListModel::publisher() const
{
    return pvmData();
}

int SoftwareListModel::rowCount(const QModelIndex& parent) const
{
    const ClientPvmDataContainer* data = pvmData();
    return parent.isValid() || !data ? 0 : int(data->softwareList().size());
}

int SoftwareListModel::incomingRowCount() const
{
    const ClientPvmDataContainer* data = pvmData();
    return data ? data->incomingSoftwareCount() : 0;
}

int SoftwareListModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const PvmSoftware* SoftwareListModel::software(int row) const
{
    const ClientPvmDataContainer* data = pvmData();
    return data && row >= 0 && row < data->softwareList().size() ? &data->softwareList().at(row) : nullptr;
}

QVariant SoftwareListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const PvmSoftware* s = software(index.row());
    if (!s)
        return ClientDataModel::data(index, role);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Name:
            return s->displayName;
        case Family:
            return PvmViews::familyText(clientId(), s->family);
        case SoftwareType:
            return s->typeText;
        case Instance:
            return s->count;
        default:
            break;
        }
    } else if (role == Qt::TextAlignmentRole && index.column() == Instance) {
        return PvmViews::RightAligned;
    }
    return ClientDataModel::data(index, role);
}

QVariant SoftwareListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("SoftwareListModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
