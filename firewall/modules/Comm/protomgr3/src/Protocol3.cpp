// protomgr3: the third generation of the administration protocol.
#include "firewall/modules/Comm/src/ProtocolExports.h"

TAVRIK_PROTOCOL_LIBRARY(TProtocolManager, "protomgr3", Generation3)
TAVRIK_SEND_COMMAND_UTF8
TAVRIK_SET_SESSION_LEVEL
