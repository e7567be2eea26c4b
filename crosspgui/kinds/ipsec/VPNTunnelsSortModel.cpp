/*
 * Colours the background of tunnels that have just one SA by its state, on top of the sorting base
 * class. data takes the record from the source model and leaves paired tunnels, other states and
 * other roles to the base class.
 */
#include "crosspgui/kinds/ipsec/VPNTunnelsSortModel.h"

#include "crosspgui/kinds/ipsec/VPNTunnel.h"
#include "crosspgui/kinds/ipsec/VPNTunnelsModel.h"

#include <QColor>

namespace {

struct StateColours {
    const char* state;
    QColor oddRow;
    QColor evenRow;
};

// The states are in upper case because data upper-cases the SA's state before comparing.
const StateColours stateColours[] = {
    {"DYING", QColor(255, 200, 140), QColor(255, 180, 100)},
    {"LARVAL", QColor(237, 248, 255), QColor(217, 240, 255)},
    {"MATURE", QColor(230, 255, 230), QColor(200, 255, 200)},
};

} // namespace

QVariant VPNTunnelsSortModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QString();
    if (role == Qt::BackgroundRole) {
        const auto* tunnels = qobject_cast<const VPNTunnelsModel*>(sourceModel());
        // The record is found by source row, but the shade goes by proxy row, so the stripes still
        // alternate after sorting.
        const VPNTunnel* t = tunnels ? tunnels->record(mapToSource(index).row()) : nullptr;
        if (t && t->secondSa.src.isEmpty()) {
            const QString state = t->firstSa.state.toUpper();
            for (const StateColours& colours : stateColours) {
                if (state == QLatin1String(colours.state))
                    return index.row() % 2 == 1 ? colours.oddRow : colours.evenRow;
            }
        }
    }
    return ClientListSortModel::data(index, role);
}
