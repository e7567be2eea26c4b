#include "crosspgui/pvm/HostsByPvmIdModel.h"

#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

#include <QLocale>

namespace {

const ColumnTitle titles[HostsByPvmIdModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Affected"), "Affected"},
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Name"), "Host name"},
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Address"), "Host address"},
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Software"), "Software Name"},
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Software type"), "Software Type"},
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Target"), "Target"},
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Operating system"), "Operating system"},
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Port"), "Port"},
    {QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Internet Protocol"), "Internet Protocol"},
};

} // namespace

HostsByPvmIdModel::HostsByPvmIdModel(int listKind, QObject* parent)
    : ClientDataModel(parent)
    , m_listKind(listKind)
{
}

ClientHostsByPvmIdContainer* HostsByPvmIdModel::lists() const
{
    if (!container())
        return nullptr;
    switch (m_listKind) {
    case Vulnerabilities:
        return PvmViews::vulnHostsContainer(clientId());
    case Informations:
        return PvmViews::infoHostsContainer(clientId());
    default:
        return nullptr;
    }
}

ClientDataTemplate* HostsByPvmIdModel::publisher() const
{
    return lists();
}

void HostsByPvmIdModel::clientChanged()
{
    m_pvmId = -1;
}

void HostsByPvmIdModel::setPvmId(int pvmId)
{
    if (pvmId == m_pvmId)
        return;
    beginResetModel();
    m_pvmId = pvmId;
    endResetModel();
}

const HostsByPvmId* HostsByPvmIdModel::shownList() const
{
    const ClientHostsByPvmIdContainer* container = lists();
    return container ? container->hosts(m_pvmId) : nullptr;
}

const HostByPvmId* HostsByPvmIdModel::host(int row) const
{
    const HostsByPvmId* hosts = shownList();
    return hosts && row >= 0 && row < hosts->size() ? &hosts->at(row) : nullptr;
}

int HostsByPvmIdModel::rowCount(const QModelIndex& parent) const
{
    const HostsByPvmId* hosts = shownList();
    return parent.isValid() || !hosts ? 0 : int(hosts->size());
}

int HostsByPvmIdModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant HostsByPvmIdModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const HostByPvmId* h = host(index.row());
    if (!h || role != Qt::DisplayRole)
        return ClientDataModel::data(index, role);
    switch (index.column()) {
    case Affected:
        return QLocale::system().toString(h->detectionDate, QLocale::ShortFormat);
    case Name:
        return h->shownName();
    case Address:
        return h->address;
    case Software:
        return h->displaySoftware;
    case SoftwareType:
        return h->typeText;
    case Target:
        return h->displayVulnDetail;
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

QVariant HostsByPvmIdModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("HostsByPvmIdModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
