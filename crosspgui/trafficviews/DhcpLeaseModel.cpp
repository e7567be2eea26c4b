#include "crosspgui/trafficviews/DhcpLeaseModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/traffic/ClientDhcpLeaseContainer.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QCoreApplication>

namespace {

constexpr int columnKeyRole = Qt::UserRole + 1;
constexpr int RightAligned = Qt::AlignRight | Qt::AlignVCenter;

struct SourceText {
    const char* text;
    const char* comment;
};

const SourceText titles[DhcpLeaseModel::ColumnCount] = {
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Address", "DHCP lease header"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Name", "DHCP lease header"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "State", "DHCP lease header"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Start", "DHCP lease header"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "End", "DHCP lease header"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Mac Address", "DHCP lease header"),
};

} // namespace

ClientDhcpLeaseContainer* DhcpLeaseModel::leaseContainer() const
{
    return templateOf<ClientDhcpLeaseContainer>(container(), TrafficViews::DhcpLeaseRow);
}

ClientDataTemplate* DhcpLeaseModel::publisher() const
{
    return leaseContainer();
}

int DhcpLeaseModel::rowCount(const QModelIndex& parent) const
{
    const ClientDhcpLeaseContainer* leases = leaseContainer();
    return parent.isValid() || !leases ? 0 : int(leases->leases().size());
}

int DhcpLeaseModel::incomingRowCount() const
{
    const ClientDhcpLeaseContainer* leases = leaseContainer();
    return leases ? leases->incomingCount() : 0;
}

int DhcpLeaseModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant DhcpLeaseModel::data(const QModelIndex& index, int role) const
{
    const ClientDhcpLeaseContainer* leases = leaseContainer();
    const QList<DhcpLeaseItem> list = leases ? leases->leases() : QList<DhcpLeaseItem>();
    if (!index.isValid() || index.row() >= list.size())
        return QString();
    if (role == Qt::TextAlignmentRole)
        return index.column() >= Start ? QVariant(RightAligned) : ClientDataModel::data(index, role);
    if (role != Qt::DisplayRole)
        return ClientDataModel::data(index, role);
    const DhcpLeaseItem& lease = list.at(index.row());
    switch (index.column()) {
    case Address:
        return lease.address().toString();
    case Name:
        return lease.hostName();
    case State:
        return DhcpLeaseItem::stateText(lease.state());
    case Start:
        return formatDate(lease.start());
    case End:
        return formatDate(lease.end());
    case MacAddress:
        return lease.macAddress();
    default:
        return ClientDataModel::data(index, role);
    }
}

QVariant DhcpLeaseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QString();
    if (section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("DhcpLeaseModel", titles[section].text, titles[section].comment);
        if (role == columnKeyRole)
            return QString::fromLatin1(titles[section].text);
    }
    return ClientDataModel::headerData(section, orientation, role);
}
