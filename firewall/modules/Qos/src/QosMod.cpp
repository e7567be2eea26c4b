// The entry of the QoS module library.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_MODULE_LIBRARY()
