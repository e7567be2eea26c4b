// The loader exports of the network interfaces module library.

#include "firewall/modules/Network/src/FNetworkConfiguration.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/ONetwork.h"

extern "C" bool NetworkLoad(TFirewallSession* session, TNetworkConfig* config, TModuleCallback callback)
{
    if (!session || !config)
        return false;
    TNetworkCmd command(session);
    return command.Load(*config, callback);
}

extern "C" void FillNetworkConfig(TFirewallSession* session, TNetworkConfig* config)
{
    if (!session || !config)
        return;
    TNetworkCmd command(session);
    command.Decode(*config);
}

extern "C" bool NetworkInterfaceLimitSetPPTP(TFirewallSession* session, int32_t maximum)
{
    if (!session)
        return false;
    TNetworkCmd command(session);
    return command.SetPptpLimit(maximum);
}

extern "C" bool NetworkConfiguration(TFirewallSession* session)
{
    return ShowNetworkConfiguration(session);
}
