#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/common/ColumnTitles.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"

#include <QIcon>

namespace {

const ColumnTitle titles[VpnPolicyModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Source"), "Source"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Source address"), "SourceAddress"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Source gateway"), "Source gateway"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Src. gateway addr."), "Source gateway address"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Way"), "Direction"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Protocol"), "Protocol"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Destination gateway"), "Destination gateway"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Dest. gateway addr."), "Destination gateway address"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Destination"), "Destination"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Destination address"), "Destination address"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Level"), "Level"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Max lifetime"), "Max lifetime"},
    {QT_TRANSLATE_NOOP("VpnPolicyModel", "Negociated SAs"), "Negociated SA"},
};

QString withMask(const QString& address, int mask)
{
    return address + QLatin1Char('/') + QString::number(mask);
}

QString directionIcon(const MonVPNSPD& p)
{
    const bool ipsec = p.policy.toUpper() == QLatin1String("IPSEC");
    if (p.dir.toUpper() == QLatin1String("OUT"))
        return ipsec ? QStringLiteral(":/Resources/16x16/vpn_right_ipsec.png")
                     : QStringLiteral(":/Resources/16x16/vpn_right.png");
    return ipsec ? QStringLiteral(":/Resources/16x16/vpn_left_ipsec.png")
                 : QStringLiteral(":/Resources/16x16/vpn_left.png");
}

} // namespace

ClientSPDContainer* VpnPolicyModel::spdContainer() const
{
    return templateOf<ClientSPDContainer>(container(), IpsecViews::SPDRow);
}

ClientSAContainer* VpnPolicyModel::saContainer() const
{
    return templateOf<ClientSAContainer>(container(), IpsecViews::SARow);
}

ClientDataTemplate* VpnPolicyModel::publisher() const
{
    return spdContainer();
}

int VpnPolicyModel::rowCount(const QModelIndex& parent) const
{
    const ClientSPDContainer* spd = spdContainer();
    return parent.isValid() || !spd ? 0 : int(spd->spdList().size());
}

int VpnPolicyModel::incomingRowCount() const
{
    const ClientSPDContainer* spd = spdContainer();
    return spd ? int(spd->incoming().size()) : 0;
}

int VpnPolicyModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

const MonVPNSPD* VpnPolicyModel::policy(int row) const
{
    const ClientSPDContainer* spd = spdContainer();
    return spd && row >= 0 && row < spd->spdList().size() ? &spd->spdList().at(row) : nullptr;
}

QStringList VpnPolicyModel::defaultHiddenPolicyColumns()
{
    return {QStringLiteral("SourceAddress"), QStringLiteral("Source gateway address"),
            QStringLiteral("Destination gateway address"), QStringLiteral("Destination address"),
            QStringLiteral("Negociated SA")};
}

QVariant VpnPolicyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    const MonVPNSPD* p = policy(index.row());
    if (!p)
        return ClientDataModel::data(index, role);
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case Source:
            return p->sourceText();
        case SourceAddress:
            return withMask(p->src, p->srcmask);
        case SourceGateway:
            return p->sourceGatewayText();
        case SourceGatewayAddress:
            return p->srcgw;
        case Way:
            return QString();
        case Protocol:
            return p->proto;
        case DestinationGateway:
            return p->destinationGatewayText();
        case DestinationGatewayAddress:
            return p->dstgw;
        case Destination:
            return p->destinationText();
        case DestinationAddress:
            return withMask(p->dst, p->dstmask);
        case Level:
            return p->levelText();
        case MaxLifetime:
            if (p->maxlifetime < 1)
                return QVariant();
            return formatDurationLong(p->maxlifetime, QStringLiteral("0"));
        case NegotiatedSas: {
            const ClientSAContainer* sa = saContainer();
            return sa ? sa->saList().countByReqid(p->reqid) : 0;
        }
        default:
            break;
        }
    } else if (role == Qt::ToolTipRole) {
        switch (index.column()) {
        case Source:
            return withMask(p->src, p->srcmask);
        case SourceGateway:
            return p->srcgw;
        case DestinationGateway:
            return p->dstgw;
        case Destination:
            return withMask(p->dst, p->dstmask);
        default:
            break;
        }
    } else if (role == Qt::DecorationRole && index.column() == Way) {
        return QIcon(directionIcon(*p));
    }
    return ClientDataModel::data(index, role);
}

QVariant VpnPolicyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (const std::optional<QVariant> title = columnTitle("VpnPolicyModel", titles, ColumnCount, section, role))
        return *title;
    return ClientDataModel::headerData(section, orientation, role);
}
