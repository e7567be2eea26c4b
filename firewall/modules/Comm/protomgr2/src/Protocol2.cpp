// protomgr2: the second generation of the administration protocol, read line by line.
#include "firewall/modules/Comm/src/LineProtocol.h"
#include "firewall/modules/Comm/src/ProtocolExports.h"

TAVRIK_PROTOCOL_LIBRARY(TLineProtocol, "protomgr2", Generation2)
TAVRIK_SEND_COMMAND_UTF8
TAVRIK_SET_SESSION_LEVEL
