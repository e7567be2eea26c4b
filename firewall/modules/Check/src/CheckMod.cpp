// The entry of the configuration check library.

#include "firewall/modules/Check/src/CheckEditors.h"
#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()

const TModuleHost& CheckEditorHost()
{
    return ThisModuleLibrary().Host();
}
