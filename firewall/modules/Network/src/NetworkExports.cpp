// The loader exports of the network interfaces module library.

#include "firewall/modules/Network/src/FNetworkConfigV5.h"
#include "firewall/modules/Network/src/FNetworkConfiguration.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/ONetworkCmdV5.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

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

extern "C" bool NetworkLoadV5(TFirewallSession* session, ONetworkV5_0::TNetworkConfig* config, TModuleCallback callback)
{
    if (!session || !config)
        return false;
    ONetworkCmdV5::TNetworkCmd command(session);
    return command.LoadNetworkFile(*config, callback);
}

extern "C" void FillNetworkConfigV5(TFirewallSession* session, ONetworkV5_0::TNetworkConfig* config)
{
    if (!session || !config)
        return;
    ONetworkCmdV5::TNetworkCmd command(session);
    command.DecodeNetworkFile(*config);
}

// option: as the console passes it (0); the window has no variant.
extern "C" bool NetworkConfigV5(TFirewallSession* session, uint8_t option)
{
    (void)option;
    return FNetworkConfigV5::ShowNetworkConfigV5(session);
}
