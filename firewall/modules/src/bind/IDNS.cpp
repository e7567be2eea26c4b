/*
 * Binds the DNS library and opens its configuration window through a binding shared by the loader
 * and the wrapper.
 */
#include "firewall/modules/src/bind/IDNS.h"

namespace IDNS {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchDNSConfiguration" },
    };

    constexpr TModuleDescription kDescription { "dnsmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadDNSModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchDNSConfiguration(TFirewallSession* session)
{
    // The export's answer is passed on, and false also stands for an export that could not be
    // called.
    return Binding().Call<bool>("LaunchDNSConfiguration", false, kWaitForm, session, nullptr, session);
}

} // namespace IDNS
