#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/MonSrcDst.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"

namespace {

const ColumnTitle titles[VPNTunnelsModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Source"), "Source"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Source address"), "Source address"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Bytes"), "Bytes"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Destination"), "Destination"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Destination address"), "Destination address"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "State"), "State"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Lifetime"), "Lifetime"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Authentication"), "Authentication"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Encryption"), "Encryption"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Out Spi"), "Out Spi"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "In Spi"), "In Spi"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "Out Reqid"), "Out ReqId"},
    {QT_TRANSLATE_NOOP("VPNTunnelsModel", "In Reqid"), "In ReqId"},
};

QString spiText(quint32 spi)
{
    return spi == 0 ? QString() : formatHex(qint64(spi));
}

QVariant reqidValue(qint32 reqid)
{
    return reqid == 0 ? QVariant(QString()) : QVariant(qint64(reqid));
}

} // namespace

ClientSAContainer* VPNTunnelsModel::saContainer() const
{
    return templateOf<ClientSAContainer>(container(), IpsecViews::SARow);
}

ClientDataTemplate* VPNTunnelsModel::publisher() const
{
    return saContainer();
}

int VPNTunnelsModel::rowCount(const QModelIndex& parent) const
{
    const ClientSAContainer* sa = saContainer();
    return parent.isValid() || !sa ? 0 : int(sa->tunnels().size());
}

int VPNTunnelsModel::incomingRowCount() const
{
    const ClientSAContainer* sa = saContainer();
    return sa ? int(sa->incomingTunnels().size()) : 0;
}

int VPNTunnelsModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const VPNTunnel* VPNTunnelsModel::tunnel(int row) const
{
    const ClientSAContainer* sa = saContainer();
    return sa && row >= 0 && row < sa->tunnels().size() ? &sa->tunnels().at(row) : nullptr;
}

QString VPNTunnelsModel::saEndpointsText(const MonVPNSA& sa)
{
    if (sa.src.isEmpty())
        return QString();
    return nameOrAddress(sa.srcname, sa.src) + QStringLiteral(" -> ") + nameOrAddress(sa.dstname, sa.dst);
}

QStringList VPNTunnelsModel::defaultHiddenTunnelColumns()
{
    return {QStringLiteral("Source address"), QStringLiteral("Destination address"), QStringLiteral("Out Spi"),
            QStringLiteral("In Spi"), QStringLiteral("Out ReqId"), QStringLiteral("In ReqId")};
}

QVariant VPNTunnelsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const VPNTunnel* t = tunnel(index.row());
    if (!t)
        return ClientDataModel::data(index, role);
    const MonVPNSA& first = t->firstSa;
    const bool single = t->secondSa.src.isEmpty();
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Source:
            return t->localName();
        case SourceAddress:
            return t->localAddress();
        case Bytes:
            return formatBytes(t->outgoingBytes()) + QLatin1Char('/') + formatBytes(t->incomingBytes());
        case Destination:
            return t->remoteName();
        case DestinationAddress:
            return t->remoteAddress();
        case State:
            return first.state;
        case Lifetime:
            return formatDurationLong(first.lifetime, QStringLiteral("0"));
        case Authentication:
            return first.auth;
        case Encryption:
            return first.enc;
        case OutSpi:
            return spiText(t->outgoingSa().spi);
        case InSpi:
            return spiText(t->incomingSa().spi);
        case OutReqid:
            return reqidValue(t->outgoingSa().reqid);
        case InReqid:
            return reqidValue(t->incomingSa().reqid);
        default:
            break;
        }
    } else if (role == Qt::ToolTipRole) {
        switch (index.column()) {
        case Source:
            return t->localAddress();
        case Bytes:
            return tr("Coding: %1\nDecoding: %2")
                .arg(saEndpointsText(t->outgoingSa()), saEndpointsText(t->incomingSa()));
        case Destination:
            return t->remoteAddress();
        case State:
            if (single) {
                const QString explanation = MonVPNSA::stateExplanation(first.state);
                if (!explanation.isEmpty())
                    return explanation;
            }
            break;
        case Lifetime:
            return tr("Maximum lifetime: %1").arg(formatDurationLong(first.maxlifetime, QStringLiteral("0")));
        default:
            break;
        }
    } else if (role == Qt::UserRole) {
        if (index.column() == Bytes)
            return QString::number(t->outgoingBytes()) + QLatin1Char('/') + QString::number(t->incomingBytes());
        if (index.column() == Lifetime)
            return QString::number(first.lifetime) + QLatin1Char('/') + QString::number(first.maxlifetime);
        return QVariant();
    }
    return ClientDataModel::data(index, role);
}

QVariant VPNTunnelsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("VPNTunnelsModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
