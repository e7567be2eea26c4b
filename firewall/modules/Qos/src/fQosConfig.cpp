#include "firewall/modules/Qos/src/fQosConfig.h"
bool TforQoSConfigurator::Launch(TFirewallSession*) { return false; }
