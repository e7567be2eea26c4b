// protomgr4: the fourth generation of the administration protocol.
#include "firewall/modules/Comm/src/ProtocolExports.h"

TAVRIK_PROTOCOL_LIBRARY(TProtocolManager, "protomgr4", Generation4)
TAVRIK_SEND_COMMAND_EXTRA_OPTION
TAVRIK_SET_SESSION_LEVEL
