/*
 * Binds the USB key library and opens its configuration through a binding shared by the loader and
 * the wrapper.
 */
#include "firewall/modules/src/bind/IDongle.h"

namespace IDongle {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "DongleConf" },
    };

    constexpr TModuleDescription kDescription { "usbkeymod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadDongleModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool DongleConf(TFirewallSession* session)
{
    // False is both the fallback and a possible answer of the export, so it does not prove that
    // the library ran.
    return Binding().Call<bool>("DongleConf", false, kWaitFormForced, session, nullptr, session);
}

} // namespace IDongle
