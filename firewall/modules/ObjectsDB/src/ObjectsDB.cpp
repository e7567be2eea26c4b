// The entry of the objects database module library, and the exports of its
// binding's list that this version does not offer yet.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()

TAVRIK_EXPORT_NOT_AVAILABLE(ObjectEditV5)
