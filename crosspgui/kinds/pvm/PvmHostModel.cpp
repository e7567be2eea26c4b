/*
 * Ties a table to one host of the current appliance, looking up the container and the host anew at
 * each call.
 */
#include "crosspgui/kinds/pvm/PvmHostModel.h"

#include "crosspgui/kinds/pvm/ClientPvmHostContainer.h"
#include "crosspgui/kinds/pvm/PvmViews.h"

ClientPvmHostContainer* PvmHostModel::hosts() const
{
    return container() ? PvmViews::pvmHostContainer(clientId()) : nullptr;
}

ClientDataTemplate* PvmHostModel::publisher() const
{
    return hosts();
}

void PvmHostModel::clientChanged()
{
    // The id belongs to the former appliance and must not select a host of the new one.
    m_hostId.clear();
}

void PvmHostModel::setHostId(const QString& hostId)
{
    if (hostId == m_hostId)
        return;
    beginResetModel();
    m_hostId = hostId;
    endResetModel();
}

const PvmHost& PvmHostModel::host() const
{
    // Static because a reference is returned: the empty host must outlive the call.
    static const PvmHost unknown;
    const ClientPvmHostContainer* container = hosts();
    return container && !m_hostId.isEmpty() ? container->host(m_hostId) : unknown;
}
