// protomgr1: the first generation of the administration protocol, read line
// by line; it has no SetSessionLevel.
#include "firewall/modules/Comm/src/LineProtocol.h"
#include "firewall/modules/Comm/src/ProtocolExports.h"

TAVRIK_PROTOCOL_LIBRARY(TLineProtocol, "protomgr1", Generation1)
TAVRIK_SEND_COMMAND_UTF8
