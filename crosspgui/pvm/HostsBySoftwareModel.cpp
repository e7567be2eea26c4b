#include "crosspgui/pvm/HostsBySoftwareModel.h"

#include "crosspgui/kinds/pvm/ClientHostsBySoftwareContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

namespace {

using M = HostsBySoftwareModel;
using R = HostBySoftware;

const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Name"), "Host name"}, [](const M&, const R& h) -> QVariant { return h.shownName(); }},
    {{QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Address"), "Host address"},
     [](const M&, const R& h) -> QVariant { return h.address; }},
    {{QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Software"), "Software Name"},
     [](const M&, const R& h) -> QVariant { return h.displaySoftware; }},
    {{QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Software type"), "Software Type"},
     [](const M&, const R& h) -> QVariant { return h.typeText; }},
    {{QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Operating system"), "Operating system"},
     [](const M&, const R& h) -> QVariant { return h.displayOs; }},
    {{QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Port"), "Port"}, [](const M&, const R& h) -> QVariant { return h.port; }},
    {{QT_TRANSLATE_NOOP("HostsBySoftwareModel", "Internet Protocol"), "Internet Protocol"},
     [](const M&, const R& h) -> QVariant { return h.protocol; }},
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

std::span<const HostsBySoftwareModel::ColumnEntry> HostsBySoftwareModel::columns()
{
    return table;
}

const HostsBySoftware* HostsBySoftwareModel::rows() const
{
    return shownList();
}
