// The exports of the SNMP agent module library. The configuration window is
// not offered by this version yet.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_EXPORT_NOT_AVAILABLE(LaunchSnmpConfiguration)
