/*
 * Finds the SA and policy containers of an appliance and installs the factories that make them.
 * Lookup and factory use the same row for a type, so both must change together.
 */
#include "crosspgui/kinds/ipsec/IpsecViews.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/kinds/ipsec/ClientSAContainer.h"
#include "crosspgui/kinds/ipsec/ClientSPDContainer.h"

ClientSAContainer* IpsecViews::saContainer(const ClientId& client, bool create)
{
    // The result can be null, and callers have to test it.
    return templateOf<ClientSAContainer>(client, SARow, create);
}

ClientSPDContainer* IpsecViews::spdContainer(const ClientId& client, bool create)
{
    return templateOf<ClientSPDContainer>(client, SPDRow, create);
}

void IpsecViews::installTemplates()
{
    ClientDataContainer::setTemplateFactory(SARow, [](const ClientId& client) { return new ClientSAContainer(client); });
    ClientDataContainer::setTemplateFactory(SPDRow,
                                            [](const ClientId& client) { return new ClientSPDContainer(client); });
}

void IpsecViews::removeTemplates()
{
    // A null factory takes the place of the installed one.
    ClientDataContainer::setTemplateFactory(SARow, nullptr);
    ClientDataContainer::setTemplateFactory(SPDRow, nullptr);
}
