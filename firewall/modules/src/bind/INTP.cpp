#include "firewall/modules/src/bind/INTP.h"

namespace INTP {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchNTPConfiguration" },
    };

    constexpr TModuleDescription kDescription { "ntpmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadNTPModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchNTPConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("LaunchNTPConfiguration", false, kWaitForm, session, nullptr, session);
}

} // namespace INTP
