#include "crosspgui/pvm/HostsByPvmIdModel.h"

#include "crosspgui/kinds/pvm/ClientHostsByPvmIdContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

#include <QLocale>

namespace {

using M = HostsByPvmIdModel;
using R = HostByPvmId;

const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Affected"), "Affected"},
     [](const M&, const R& h) -> QVariant { return QLocale::system().toString(h.detectionDate, QLocale::ShortFormat); }},
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Name"), "Host name"}, [](const M&, const R& h) -> QVariant { return h.shownName(); }},
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Address"), "Host address"}, [](const M&, const R& h) -> QVariant { return h.address; }},
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Software"), "Software Name"},
     [](const M&, const R& h) -> QVariant { return h.displaySoftware; }},
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Software type"), "Software Type"},
     [](const M&, const R& h) -> QVariant { return h.typeText; }},
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Target"), "Target"}, [](const M&, const R& h) -> QVariant { return h.displayVulnDetail; }},
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Operating system"), "Operating system"},
     [](const M&, const R& h) -> QVariant { return h.displayOs; }},
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Port"), "Port"}, [](const M&, const R& h) -> QVariant { return h.port; }},
    {{QT_TRANSLATE_NOOP("HostsByPvmIdModel", "Internet Protocol"), "Internet Protocol"},
     [](const M&, const R& h) -> QVariant { return h.protocol; }},
};

} // namespace

HostsByPvmIdModel::HostsByPvmIdModel(int listKind, QObject* parent)
    : ClientListModel(parent)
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

std::span<const HostsByPvmIdModel::ColumnEntry> HostsByPvmIdModel::columns()
{
    return table;
}

const HostsByPvmId* HostsByPvmIdModel::rows() const
{
    return shownList();
}
