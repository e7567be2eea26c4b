// The loader exports of the network interfaces module library.

#include "firewall/modules/Network/src/FNetworkConfigV5.h"
#include "firewall/modules/Network/src/FNetworkConfiguration.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/ONetworkCmdV5.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"

// A null config gives false before any command is created. The name passed to the guard repeats
// the export's own name, so the two have to be changed together.
extern "C" bool NetworkLoad(TFirewallSession* session, TNetworkConfig* config, TModuleCallback callback)
{
    return config && GuardedCommand<TNetworkCmd>("networkmod", "NetworkLoad", session, [&](TNetworkCmd& command) {
        return command.Load(*config, callback);
    });
}

// Decodes into the caller's config through a temporary command object. With a null session or
// config it does nothing, and the caller gets no result to tell the difference.
extern "C" void FillNetworkConfig(TFirewallSession* session, TNetworkConfig* config)
{
    if (session && config)
        GuardedExport("networkmod", "FillNetworkConfig", [&] { TNetworkCmd(session).Decode(*config); });
}

// The maximum is handed on unchecked; any range rule belongs to SetPptpLimit.
extern "C" bool NetworkInterfaceLimitSetPPTP(TFirewallSession* session, int32_t maximum)
{
    return GuardedCommand<TNetworkCmd>("networkmod", "NetworkInterfaceLimitSetPPTP", session,
        [&](TNetworkCmd& command) { return command.SetPptpLimit(maximum); });
}

// The result is that of ShowNetworkConfiguration, so closing the window by any way but OK gives
// false.
extern "C" bool NetworkConfiguration(TFirewallSession* session)
{
    return GuardedWindow(
        "networkmod", "NetworkConfiguration", session, [&] { return ShowNetworkConfiguration(session); });
}

// Both command classes are called TNetworkCmd; the namespace qualifier selects the one that works
// on the V5 model, whose config type also differs.
extern "C" bool NetworkLoadV5(TFirewallSession* session, ONetworkV5_0::TNetworkConfig* config, TModuleCallback callback)
{
    return config
        && GuardedCommand<ONetworkCmdV5::TNetworkCmd>("networkmod", "NetworkLoadV5", session,
            [&](ONetworkCmdV5::TNetworkCmd& command) { return command.LoadNetworkFile(*config, callback); });
}

// Follows the same null rule as FillNetworkConfig, with the V5 decoder.
extern "C" void FillNetworkConfigV5(TFirewallSession* session, ONetworkV5_0::TNetworkConfig* config)
{
    if (session && config)
        GuardedExport("networkmod", "FillNetworkConfigV5",
            [&] { ONetworkCmdV5::TNetworkCmd(session).DecodeNetworkFile(*config); });
}

// option: as the console passes it (0); the window has no variant.
extern "C" bool NetworkConfigV5(TFirewallSession* session, uint8_t option)
{
    (void)option;
    return GuardedWindow(
        "networkmod", "NetworkConfigV5", session, [&] { return FNetworkConfigV5::ShowNetworkConfigV5(session); });
}
