/*
 * Tests one right, chosen by command version: readRight at 8, olderRight at 7.
 */
#include "crosspgui/data/ViewRights.h"

#include "crosspgui/data/ClientIdManager.h"

bool ViewRights::mayRead(const ClientId& client, quint32 readRight, quint32 olderRight)
{
    const ClientIdManager* clients = ClientIdManager::instance();
    return clients->hasLevel(client, clients->commandVersion(client) >= ReadRightsFromVersion ? readRight : olderRight);
}
