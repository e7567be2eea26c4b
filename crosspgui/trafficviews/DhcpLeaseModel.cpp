/*
 * Describes the DHCP lease table to ClientListModel: a static table gives each column its header,
 * its value and in some cases its alignment, and the overrides supply the rows. The rows come from
 * the lease container found under DhcpLeaseRow in the appliance's data container. It is looked up
 * again on each call, so no pointer to it is kept here.
 */
#include "crosspgui/trafficviews/DhcpLeaseModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientDhcpLeaseContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

namespace {

constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;

using M = DhcpLeaseModel;
using R = DhcpLeaseItem;

// The entries must stand in the order of the Column enum: End is 4 and so must be the fifth entry.
// QT_TRANSLATE_NOOP3 only marks a header for translation and leaves the text as it is.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Address", "DHCP lease header"), "Address"},
     [](const M&, const R& lease) -> QVariant { return lease.address().toString(); }},
    {{QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Name", "DHCP lease header"), "Name"},
     [](const M&, const R& lease) -> QVariant { return lease.hostName(); }},
    {{QT_TRANSLATE_NOOP3("DhcpLeaseModel", "State", "DHCP lease header"), "State"},
     [](const M&, const R& lease) -> QVariant { return DhcpLeaseItem::stateText(lease.state()); }},
    {{QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Start", "DHCP lease header"), "Start"},
     [](const M&, const R& lease) -> QVariant { return formatDate(lease.start()); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("DhcpLeaseModel", "End", "DHCP lease header"), "End"},
     [](const M&, const R& lease) -> QVariant { return formatDate(lease.end()); }, RightAligned},
    {{QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Mac Address", "DHCP lease header"), "Mac Address"},
     [](const M&, const R& lease) -> QVariant { return lease.macAddress(); }, RightAligned},
};

} // namespace

std::span<const DhcpLeaseModel::ColumnEntry> DhcpLeaseModel::columns()
{
    return table;
}

ClientDhcpLeaseContainer* DhcpLeaseModel::leaseContainer() const
{
    return templateOf<ClientDhcpLeaseContainer>(container(), TrafficViews::DhcpLeaseRow);
}

ClientDataTemplate* DhcpLeaseModel::publisher() const
{
    return leaseContainer();
}

const QList<DhcpLeaseItem>* DhcpLeaseModel::rows() const
{
    const ClientDhcpLeaseContainer* leases = leaseContainer();
    // The pointer leads into the container's own list, so it must not outlive the container. Null
    // means that there is no container, which differs from an empty list.
    return leases ? &leases->leases() : nullptr;
}

int DhcpLeaseModel::incomingRowCount() const
{
    const ClientDhcpLeaseContainer* leases = leaseContainer();
    return leases ? leases->incomingCount() : 0;
}
