// The entry of the slot module library, and the exports of its binding's
// list that this version does not offer yet.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()

TAVRIK_EXPORT_NOT_AVAILABLE(SlotManager)
TAVRIK_EXPORT_NOT_AVAILABLE(SlotSelector)
TAVRIK_EXPORT_NOT_AVAILABLE(SlotScheduler)
TAVRIK_EXPORT_NOT_AVAILABLE(ReactivateRules)
