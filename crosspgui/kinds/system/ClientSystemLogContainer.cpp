/*
 * Gives the shared ranked log code its category, "system", and its query method.
 */
#include "crosspgui/kinds/system/ClientSystemLogContainer.h"

ClientSystemLogContainer::ClientSystemLogContainer(const ClientId& client)
    : RankedLogContainer(client, Kind, QStringLiteral("system"), &MonitorCmdMgr::systemDownLimit)
{
}
