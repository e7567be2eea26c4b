#include "firewall/modules/src/bind/INetwork.h"

namespace INetwork {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "NetworkConfiguration" },
        { "NetworkInterfaceLimitSetPPTP" },
        { "NetworkLoad" },
        { "FillNetworkConfig" },
        { "NetworkLoadV5" },
        { "NetworkConfigV5" },
        { "FillNetworkConfigV5" },
    };

    constexpr TModuleDescription kDescription { "networkmod.so", kExports, false, true,
        TLoaderForm::StandardHourGlass };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadNetworkModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool NetworkConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("NetworkConfiguration", false, kWaitForm, session, nullptr, session);
}

bool NetworkLoad(TFirewallSession* session, TNetworkConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("NetworkLoad", false, kNoPreparation, session, nullptr, session, config, callback);
}

bool NetworkLoadV5(TFirewallSession* session, ONetworkV5_0::TNetworkConfig* config, TModuleCallback callback)
{
    return Binding().Call<bool>("NetworkLoadV5", false, kNoPreparation, session, nullptr, session, config, callback);
}

void FillNetworkConfig(TFirewallSession* session, TNetworkConfig* config)
{
    Binding().CallBound("FillNetworkConfig", kNoPreparation, session, nullptr, session, config);
}

void FillNetworkConfigV5(TFirewallSession* session, ONetworkV5_0::TNetworkConfig* config)
{
    Binding().CallBound("FillNetworkConfigV5", kNoPreparation, session, nullptr, session, config);
}

bool NetworkConfigV5(TFirewallSession* session, uint8_t option)
{
    return Binding().Call<bool>("NetworkConfigV5", false, kNoPreparation, session, nullptr, session, option);
}

bool NetworkInterfaceLimitSetPPTP(TFirewallSession* session, int32_t maximum)
{
    return Binding().Call<bool>("NetworkInterfaceLimitSetPPTP", false, kHourGlass, session, nullptr, session, maximum);
}

} // namespace INetwork
