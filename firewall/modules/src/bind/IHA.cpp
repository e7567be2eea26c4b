/*
 * Gives the program the high availability functions of the library: state, peer information,
 * synchronisation, setup and shutdown. All wrappers share one binding and differ in the
 * preparation they request and in how they treat an export that cannot be called. Several
 * operations come in two forms, one filling a structure of the caller and one taking a callback.
 */
#include "firewall/modules/src/bind/IHA.h"

namespace IHA {

namespace {

    // The names must match the exported symbols exactly, including case: PassiveUpdateCallBack has
    // a capital B, HAInfoCallback and PeerPropertiesCallback do not.
    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "HAHalt" },
        { "HAInfo" },
        { "HAInfoCallback" },
        { "StateGet" },
        { "FillState" },
        { "HARunning" },
        { "Properties" },
        { "PeerProperties" },
        { "PeerPropertiesCallback" },
        { "FillHaInfoVersion" },
        { "FillHaInfo" },
        { "HASynchronize" },
        { "Synchronize" },
        { "LaunchHighAvailabilitySetup" },
        { "PassiveUpdate" },
        { "PassiveUpdateCallBack" },
        { "DeactivatePriority" },
        { "ShutDown" },
        { "RebootPeer" },
    };

    constexpr TModuleDescription kDescription { "hamod.so", kExports, false, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadHAModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

void FillState(int32_t* state, TFirewallSession* session)
{
    // This export takes the state pointer before the session, the reverse of the other wrappers,
    // so the order must not be evened out. CallBound takes no fallback, and nothing tells the
    // caller whether state was written.
    Binding().CallBound("FillState", kHourGlass, session, nullptr, state, session);
}

bool StateGet(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("StateGet", false, kHourGlass, session, nullptr, session, callback);
}

bool HAHalt(TFirewallSession* session)
{
    return Binding().Call<bool>("HAHalt", false, kHourGlass, session, nullptr, session);
}

bool HAInfo(TFirewallSession* session, uint8_t peer, THAInformation* information)
{
    return Binding().Call<bool>("HAInfo", false, kHourGlass, session, nullptr, session, peer, information);
}

bool HAInfoCallback(TFirewallSession* session, uint8_t peer, TModuleCallback callback)
{
    // Shares its preparation with HAInfo, but the export is handed a callback where HAInfo hands
    // it a structure to fill.
    return Binding().Call<bool>("HAInfoCallback", false, kHourGlass, session, nullptr, session, peer, callback);
}

bool PassiveUpdateCallBack(TFirewallSession* session, uint8_t flag, TModuleCallback callback)
{
    return Binding().Call<bool>(
        "PassiveUpdateCallBack", false, kNoPreparation, session, nullptr, session, flag, callback);
}

bool PeerProperties(TFirewallSession* session, THAPeer* peer)
{
    return Binding().Call<bool>("PeerProperties", false, kNoPreparation, session, nullptr, session, peer);
}

bool PeerPropertiesCallback(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("PeerPropertiesCallback", false, kNoPreparation, session, nullptr, session, callback);
}

void FillHaInfoVersion(TFirewallSession* session, THAInformation* information)
{
    // No result comes back, so the caller cannot learn from this call whether information was
    // filled.
    Binding().CallBound("FillHaInfoVersion", kNoPreparation, session, nullptr, session, information);
}

void FillHaInfo(TFirewallSession* session, THAInformation* information)
{
    Binding().CallBound("FillHaInfo", kNoPreparation, session, nullptr, session, information);
}

bool HARunning(TFirewallSession* session)
{
    // CallOptional instead of Call, as for the antivirus state query; false therefore covers both
    // a pair that is not running and a missing export.
    return Binding().CallOptional<bool>("HARunning", false, kNoPreparation, session, nullptr, session);
}

bool Properties(TFirewallSession* session, THAProperties* properties)
{
    return Binding().Call<bool>("Properties", false, kNoPreparation, session, nullptr, session, properties);
}

bool LaunchHighAvailabilitySetup(TFirewallSession* session, TNetworkConfig* network, std::string* text)
{
    // The only wrapper here that asks for the wait window, as it opens the setup; network and text
    // are passed on as pointers and remain the caller's.
    return Binding().Call<bool>(
        "LaunchHighAvailabilitySetup", false, kWaitForm, session, nullptr, session, network, text);
}

int32_t ShutDown()
{
    // The export takes no arguments, so both nulls belong to the preparation: there is no session
    // and no control. The fallback 0 cannot be told from an export that answers 0.
    return Binding().Call<int32_t>("ShutDown", 0, kHourGlass, nullptr, nullptr);
}

bool HASynchronize(TFirewallSession* session)
{
    // Runs under the hour-glass, while Synchronize takes a callback and asks for no preparation.
    return Binding().Call<bool>("HASynchronize", false, kHourGlass, session, nullptr, session);
}

bool Synchronize(TFirewallSession* session, TModuleCallback callback)
{
    return Binding().Call<bool>("Synchronize", false, kNoPreparation, session, nullptr, session, callback);
}

} // namespace IHA
