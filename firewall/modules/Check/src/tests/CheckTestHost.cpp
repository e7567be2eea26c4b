// The test program stands in for the library: the modules it binds get the
// program's objects.

#include "firewall/modules/Check/src/CheckEditors.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

const TModuleHost& CheckEditorHost()
{
    static const TModuleHost host = ProgramModuleHost(nullptr);
    return host;
}
