// The entry of the automatic-update module library, and the export of its
// binding's list that this version does not offer yet.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()

TAVRIK_EXPORT_NOT_AVAILABLE(SetupAutoUpdateConfiguration)
