// The entry of the DNS module library.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()
