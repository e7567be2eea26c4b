/*
 * Shows the policies of an appliance's SPD container as table rows, together with the number of
 * SAs that share a policy's reqid. Display values come from the column table; recordData adds
 * address tooltips and the direction icon, and leaves the rest to the base class. The rows and the
 * publisher belong to the SPD container, while the SA container is read just for the count.
 * Without an SPD container rows() is null; without an SA container the count is 0.
 */
#include "crosspgui/kinds/ipsec/VpnPolicyModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"

#include <QIcon>

namespace {

// An address of net with mask 24 gives net/24; a mask of 0 is written too.
QString withMask(const QString& address, int mask)
{
    return address + QLatin1Char('/') + QString::number(mask);
}

// A dir other than out, an empty one included, gets the left arrow; the policy word picks the
// ipsec variant. Letter case does not matter in either test.
QString directionIcon(const MonVPNSPD& p)
{
    const bool ipsec = p.policy.toUpper() == QLatin1String("IPSEC");
    if (p.dir.toUpper() == QLatin1String("OUT"))
        return ipsec ? QStringLiteral(":/Resources/16x16/vpn_right_ipsec.png")
                     : QStringLiteral(":/Resources/16x16/vpn_right.png");
    return ipsec ? QStringLiteral(":/Resources/16x16/vpn_left_ipsec.png")
                 : QStringLiteral(":/Resources/16x16/vpn_left.png");
}

using M = VpnPolicyModel;
using R = MonVPNSPD;

// The order must match enum Column, which recordData tests against. The second text of an entry is
// the fixed name used by defaultHiddenPolicyColumns, the first the label to translate, as with
// SourceAddress and Source address. The Way cell has empty text because recordData supplies an
// icon for it.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Source"), "Source"}, [](const M&, const R& p) -> QVariant { return p.sourceText(); }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Source address"), "SourceAddress"},
     [](const M&, const R& p) -> QVariant { return withMask(p.src, p.srcmask); }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Source gateway"), "Source gateway"},
     [](const M&, const R& p) -> QVariant { return p.sourceGatewayText(); }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Src. gateway addr."), "Source gateway address"},
     [](const M&, const R& p) -> QVariant { return p.srcgw; }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Way"), "Direction"}, [](const M&, const R&) -> QVariant { return QString(); }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Protocol"), "Protocol"}, [](const M&, const R& p) -> QVariant { return p.proto; }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Destination gateway"), "Destination gateway"},
     [](const M&, const R& p) -> QVariant { return p.destinationGatewayText(); }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Dest. gateway addr."), "Destination gateway address"},
     [](const M&, const R& p) -> QVariant { return p.dstgw; }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Destination"), "Destination"},
     [](const M&, const R& p) -> QVariant { return p.destinationText(); }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Destination address"), "Destination address"},
     [](const M&, const R& p) -> QVariant { return withMask(p.dst, p.dstmask); }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Level"), "Level"}, [](const M&, const R& p) -> QVariant { return p.levelText(); }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Max lifetime"), "Max lifetime"},
     [](const M&, const R& p) -> QVariant {
         // A maximum of 0 gives no value and so a blank cell, 1 a formatted duration. Sorting
         // still compares the numbers, so 0 ranks below 1.
         return p.maxlifetime < 1 ? QVariant() : QVariant(formatDurationLong(p.maxlifetime, QStringLiteral("0")));
     },
     0, [](const R& a, const R& b) { return a.maxlifetime < b.maxlifetime; }},
    {{QT_TRANSLATE_NOOP("VpnPolicyModel", "Negociated SAs"), "Negociated SA"},
     [](const M& m, const R& p) -> QVariant {
         // The count is looked up by reqid in the other container at the time of the call.
         // Policies that share a reqid show the same count.
         const ClientSAContainer* sa = m.saContainer();
         return sa ? sa->saList().countByReqid(p.reqid) : 0;
     }},
};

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

std::span<const VpnPolicyModel::ColumnEntry> VpnPolicyModel::columns()
{
    return table;
}

const MonVPNSPDs* VpnPolicyModel::rows() const
{
    const ClientSPDContainer* spd = spdContainer();
    return spd ? &spd->spdList() : nullptr;
}

int VpnPolicyModel::incomingRowCount() const
{
    const ClientSPDContainer* spd = spdContainer();
    return spd ? int(spd->incoming().size()) : 0;
}

QStringList VpnPolicyModel::defaultHiddenPolicyColumns()
{
    // The names must match the table letter for letter, spelling included, as in Negociated SA.
    return {QStringLiteral("SourceAddress"), QStringLiteral("Source gateway address"),
            QStringLiteral("Destination gateway address"), QStringLiteral("Destination address"),
            QStringLiteral("Negociated SA")};
}

QVariant VpnPolicyModel::recordData(const QModelIndex& index, const MonVPNSPD& p, int role) const
{
    if (role == Qt::ToolTipRole) {
        switch (index.column()) {
        // The tooltip gives the address behind a cell that may show a name instead.
        case Source:
            return withMask(p.src, p.srcmask);
        case SourceGateway:
            return p.srcgw;
        case DestinationGateway:
            return p.dstgw;
        case Destination:
            return withMask(p.dst, p.dstmask);
        default:
            break;
        }
    } else if (role == Qt::DecorationRole && index.column() == Way) {
        return QIcon(directionIcon(p));
    }
    return ClientListModel::recordData(index, p, role);
}
