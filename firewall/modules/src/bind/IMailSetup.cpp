#include "firewall/modules/src/bind/IMailSetup.h"

namespace IMailSetup {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchMailConfiguration" },
    };

    constexpr TModuleDescription kDescription { "mailsetupmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadMailSetupModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchMailConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("LaunchMailConfiguration", false, kHourGlass, session, nullptr, session);
}

} // namespace IMailSetup
