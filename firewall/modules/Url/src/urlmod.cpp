// The entry of the URL filtering module library, and the exports of its
// binding's list that this version does not offer yet.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()

TAVRIK_EXPORT_NOT_AVAILABLE(EditUrlConfigV5)
