#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/kinds/system/ClientPropertiesContainer.h"
#include "crosspgui/kinds/system/SystemViews.h"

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

} // namespace HardwareKinds
