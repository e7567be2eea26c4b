/*
 * Gives the shared ranked log code its category, "vpn", and its query method.
 */
#include "crosspgui/kinds/system/ClientVpnLogContainer.h"

ClientVpnLogContainer::ClientVpnLogContainer(const ClientId& client)
    : RankedLogContainer(client, Kind, QStringLiteral("vpn"), &MonitorCmdMgr::vpnDownLimit)
{
}
