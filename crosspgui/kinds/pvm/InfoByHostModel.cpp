#include "crosspgui/kinds/pvm/InfoByHostModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/pvm/PvmHost.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

namespace {

const ColumnTitle titles[InfoByHostModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("InfoByHostModel", "Name"), "Name"},
    {QT_TRANSLATE_NOOP("InfoByHostModel", "Family"), "Family"},
    {QT_TRANSLATE_NOOP("InfoByHostModel", "Software Type"), "Software Type"},
    {QT_TRANSLATE_NOOP("InfoByHostModel", "Detail"), "Detail"},
    {QT_TRANSLATE_NOOP("InfoByHostModel", "Detected"), "Detected"},
    {QT_TRANSLATE_NOOP("InfoByHostModel", "Port"), "Port"},
    {QT_TRANSLATE_NOOP("InfoByHostModel", "Internet Protocol"), "Internet Protocol"},
    {QT_TRANSLATE_NOOP("InfoByHostModel", "Id"), "Id"},
};

} // namespace

int InfoByHostModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(host().infos().size());
}

int InfoByHostModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const PvmHostInfo* InfoByHostModel::info(int row) const
{
    const PvmHostInfoList& infos = host().infos();
    return row >= 0 && row < infos.size() ? &infos.at(row) : nullptr;
}

QVariant InfoByHostModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const PvmHostInfo* i = info(index.row());
    if (!i)
        return ClientDataModel::data(index, role);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Name:
            return commandVersion() >= SoftwareNamedSince ? i->softwareName() : i->name;
        case Family:
            return PvmViews::familyText(clientId(), i->family);
        case SoftwareType:
            return softwareTypeText(i->softwareType());
        case Detail:
            return i->displayDetail;
        case Detected:
            return formatDate(i->detectionDate);
        case Port:
            return i->port;
        case InternetProtocol:
            return i->protocol;
        case Id:
            return i->id;
        default:
            break;
        }
    } else if (role == Qt::TextAlignmentRole && (index.column() == Port || index.column() == Id)) {
        return PvmViews::RightAligned;
    }
    return ClientDataModel::data(index, role);
}

QVariant InfoByHostModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("InfoByHostModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
