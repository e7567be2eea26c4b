#pragma once

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientId.h"
#include "crosspgui/systemviews/ClientPropertiesContainer.h"
#include "crosspgui/systemviews/SystemViews.h"

#include <QCoreApplication>

// What the hardware view's panes read of an appliance's kinds.
namespace HardwareKinds {

// A caption of the hardware form, translated in its context.
inline QString formText(const char* text)
{
    return QCoreApplication::translate("HardwareForm", text);
}

// The appliance's properties kind, none when it has no such kind.
inline const ClientPropertiesContainer* propertiesKind(const ClientId& client)
{
    return SystemViews::propertiesContainer(client);
}

// The appliance's properties, a copy (none when it has no properties kind).
inline SystemProperties propertiesOf(const ClientId& client)
{
    const ClientPropertiesContainer* properties = propertiesKind(client);
    return properties ? properties->properties() : SystemProperties();
}

// The kind of that row of the appliance's container, when of that class.
template <typename Container>
const Container* kindOf(const ClientId& client, int row)
{
    const ClientDataContainer* container = ClientDataManager::instance()->container(client, true);
    return container ? qobject_cast<const Container*>(container->templateAt(row)) : nullptr;
}

} // namespace HardwareKinds
