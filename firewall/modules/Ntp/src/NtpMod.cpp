// The entry of the NTP module library.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()
