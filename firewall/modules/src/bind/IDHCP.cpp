/*
 * Binds the DHCP library and opens its configuration window through a binding shared by the loader
 * and the wrapper.
 */
#include "firewall/modules/src/bind/IDHCP.h"

namespace IDHCP {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchDHCPConfiguration" },
    };

    constexpr TModuleDescription kDescription { "dhcpmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadDHCPModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

void LaunchDHCPConfiguration(TFirewallSession* session)
{
    // The false fallback only satisfies Call; the result is dropped, so callers learn nothing
    // about failure.
    Binding().Call<bool>("LaunchDHCPConfiguration", false, kWaitForm, session, nullptr, session);
}

} // namespace IDHCP
