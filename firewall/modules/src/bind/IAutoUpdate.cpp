/*
 * Binds the automatic update library and forwards the request for its configuration to it, using
 * one binding shared by the loader and the wrapper.
 */
#include "firewall/modules/src/bind/IAutoUpdate.h"

namespace IAutoUpdate {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "SetupAutoUpdateConfiguration" },
        { "GetAutoUpdateStatus" },
        { "LaunchAutoUpdate" },
    };

    constexpr TModuleDescription kDescription { "autoupdatemod.so", kExports, true, false, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    // Built on the first call and kept until the program exits, so what the loader bound is still
    // there for later wrapper calls.
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadAutoUpdateModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool SetupAutoUpdateConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("SetupAutoUpdateConfiguration", false, kNoPreparation, session, nullptr, session);
}

} // namespace IAutoUpdate
