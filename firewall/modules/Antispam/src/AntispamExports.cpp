// The exports of the antispam module library; the configuration window is
// not part of this library yet.

#include "firewall/modules/src/bind/DEFGlobal.h"

TAVRIK_EXPORT_NOT_AVAILABLE(AntiSpamConfiguration)
