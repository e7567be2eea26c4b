#include "crosspgui/systemviews/SystemViews.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/systemviews/ClientServicesContainer.h"

void SystemViews::installTemplates()
{
    ClientDataContainer::setTemplateFactory(
        ServicesRow, [](const ClientId& client) { return new ClientServicesContainer(client); });
}

void SystemViews::removeTemplates()
{
    ClientDataContainer::setTemplateFactory(ServicesRow, nullptr);
}
