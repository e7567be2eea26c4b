#include "crosspgui/pvm/HostsBySoftwareModel.h"

#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

namespace {

const ColumnTitle titles[HostsBySoftwareModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Name"), "Host name"},
    {QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Address"), "Host address"},
    {QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Software"), "Software Name"},
    {QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Software type"), "Software Type"},
    {QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Operating system"), "Operating system"},
    {QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Port"), "Port"},
    {QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Internet Protocol"), "Internet Protocol"},
};

} // namespace

ClientHostsBySoftwareContainer* HostsBySoftwareModel::lists() const
{
    return container() ? PvmViews::softwareHostsContainer(clientId()) : nullptr;
}

ClientDataTemplate* HostsBySoftwareModel::publisher() const
{
    return lists();
}

void HostsBySoftwareModel::clientChanged()
{
    m_name.clear();
}

void HostsBySoftwareModel::setSoftware(const QString& name, int type)
{
    if (name == m_name && type == m_type)
        return;
    beginResetModel();
    m_name = name;
    m_type = type;
    endResetModel();
}

const HostsBySoftware* HostsBySoftwareModel::shownList() const
{
    const ClientHostsBySoftwareContainer* container = lists();
    return container && !m_name.isEmpty() ? container->hosts(m_name, m_type) : nullptr;
}

const HostBySoftware* HostsBySoftwareModel::host(int row) const
{
    const HostsBySoftware* hosts = shownList();
    return hosts && row >= 0 && row < hosts->size() ? &hosts->at(row) : nullptr;
}

int HostsBySoftwareModel::rowCount(const QModelIndex& parent) const
{
    const HostsBySoftware* hosts = shownList();
    return parent.isValid() || !hosts ? 0 : int(hosts->size());
}

int HostsBySoftwareModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant HostsBySoftwareModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const HostBySoftware* h = host(index.row());
    if (!h || role != Qt::DisplayRole)
        return ClientDataModel::data(index, role);
    switch (index.column()) {
    case Name:
        return h->shownName();
    case Address:
        return h->address;
    case Software:
        return h->displaySoftware;
    case SoftwareType:
        return h->typeText;
    case OperatingSystem:
        return h->displayOs;
    case Port:
        return h->port;
    case InternetProtocol:
        return h->protocol;
    default:
        return ClientDataModel::data(index, role);
    }
}

QVariant HostsBySoftwareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("HostsBySoftwareModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
