/*
 * Shows the tunnels of an appliance's SA container as table rows. The column table supplies the
 * display values from a VPNTunnel, with source meaning the local end and destination the remote
 * one; recordData adds tooltips and the raw numbers. State, lifetime, authentication and
 * encryption are those of the first SA, while bytes, SPIs and reqids are given by direction.
 * Without an SA container rows() is null and the incoming count 0.
 */
#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/MonSrcDst.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"

namespace {

// An SPI of 0 shows blank. The cast to qint64 keeps values of 2147483648 and above positive.
QString spiText(quint32 spi)
{
    return spi == 0 ? QString() : formatHex(qint64(spi));
}

// A reqid of 0 shows blank; others stay numbers, not text.
QVariant reqidValue(qint32 reqid)
{
    return reqid == 0 ? QVariant(QString()) : QVariant(qint64(reqid));
}

using M = VPNTunnelsModel;
using R = VPNTunnel;

// The entries must follow the order of enum Column, since recordData compares index.column() with
// it. The first text of an entry is the label to translate, the second the fixed column name that
// defaultHiddenTunnelColumns repeats. Lifetime brings its own comparison on the seconds, so that
// its order does not hang on the formatted text.
const M::ColumnEntry table[M::ColumnCount] = {
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Source"), "Source"}, [](const M&, const R& t) -> QVariant { return t.localName(); }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Source address"), "Source address"},
     [](const M&, const R& t) -> QVariant { return t.localAddress(); }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Bytes"), "Bytes"},
     [](const M&, const R& t) -> QVariant {
         return formatBytes(t.outgoingBytes()) + QLatin1Char('/') + formatBytes(t.incomingBytes());
     }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Destination"), "Destination"},
     [](const M&, const R& t) -> QVariant { return t.remoteName(); }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Destination address"), "Destination address"},
     [](const M&, const R& t) -> QVariant { return t.remoteAddress(); }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "State"), "State"}, [](const M&, const R& t) -> QVariant { return t.firstSa.state; }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Lifetime"), "Lifetime"},
     [](const M&, const R& t) -> QVariant { return formatDurationLong(t.firstSa.lifetime, QStringLiteral("0")); }, 0,
     [](const R& a, const R& b) { return a.firstSa.lifetime < b.firstSa.lifetime; }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Authentication"), "Authentication"},
     [](const M&, const R& t) -> QVariant { return t.firstSa.auth; }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Encryption"), "Encryption"},
     [](const M&, const R& t) -> QVariant { return t.firstSa.enc; }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Out Spi"), "Out Spi"},
     [](const M&, const R& t) -> QVariant { return spiText(t.outgoingSa().spi); }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "In Spi"), "In Spi"},
     [](const M&, const R& t) -> QVariant { return spiText(t.incomingSa().spi); }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "Out Reqid"), "Out ReqId"},
     [](const M&, const R& t) -> QVariant { return reqidValue(t.outgoingSa().reqid); }},
    {{QT_TRANSLATE_NOOP("VPNTunnelsModel", "In Reqid"), "In ReqId"},
     [](const M&, const R& t) -> QVariant { return reqidValue(t.incomingSa().reqid); }},
};

} // namespace

ClientSAContainer* VPNTunnelsModel::saContainer() const
{
    return templateOf<ClientSAContainer>(container(), IpsecViews::SARow);
}

ClientDataTemplate* VPNTunnelsModel::publisher() const
{
    return saContainer();
}

std::span<const VPNTunnelsModel::ColumnEntry> VPNTunnelsModel::columns()
{
    return table;
}

const VPNTunnels* VPNTunnelsModel::rows() const
{
    const ClientSAContainer* sa = saContainer();
    return sa ? &sa->tunnels() : nullptr;
}

int VPNTunnelsModel::incomingRowCount() const
{
    const ClientSAContainer* sa = saContainer();
    return sa ? int(sa->incomingTunnels().size()) : 0;
}

QString VPNTunnelsModel::saEndpointsText(const MonVPNSA& sa)
{
    if (sa.src.isEmpty())
        return QString();
    return nameOrAddress(sa.srcname, sa.src) + QStringLiteral(" -> ") + nameOrAddress(sa.dstname, sa.dst);
}

QStringList VPNTunnelsModel::defaultHiddenTunnelColumns()
{
    // These are the second texts of the table, letter for letter: Out ReqId, not the label Out
    // Reqid.
    return {QStringLiteral("Source address"), QStringLiteral("Destination address"), QStringLiteral("Out Spi"),
            QStringLiteral("In Spi"), QStringLiteral("Out ReqId"), QStringLiteral("In ReqId")};
}

QVariant VPNTunnelsModel::recordData(const QModelIndex& index, const VPNTunnel& t, int role) const
{
    const MonVPNSA& first = t.firstSa;
    // build leaves secondSa empty until an SA of the opposite direction joins.
    const bool single = t.secondSa.src.isEmpty();
    if (role == Qt::ToolTipRole) {
        switch (index.column()) {
        case Source:
            return t.localAddress();
        case Bytes:
            return tr("Coding: %1\nDecoding: %2")
                .arg(saEndpointsText(t.outgoingSa()), saEndpointsText(t.incomingSa()));
        case Destination:
            return t.remoteAddress();
        case State:
            // The explanations describe an SA on its own, MATURE even the lack of a counterpart,
            // so a paired tunnel gets none and goes on to the base class.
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
        // Unformatted numbers for drawing: 1500 bytes out and 300 in give 1500/300.
        if (index.column() == Bytes)
            return QString::number(t.outgoingBytes()) + QLatin1Char('/') + QString::number(t.incomingBytes());
        if (index.column() == Lifetime)
            return QString::number(first.lifetime) + QLatin1Char('/') + QString::number(first.maxlifetime);
        // Other columns give an invalid value for this role, without asking the base class.
        return QVariant();
    }
    return ClientListModel::recordData(index, t, role);
}
