/*
 * Connects the program to the antispam library through one shared binding, which the loader fills
 * and the wrapper then calls by export name.
 */
#include "firewall/modules/src/bind/IAntispam.h"

namespace IAntispam {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "AntiSpamConfiguration" },
    };

    constexpr TModuleDescription kDescription { "antispammod.so", kExports, true, true, TLoaderForm::Second };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadAntispamModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool AntiSpamConfiguration(TFirewallSession* session)
{
    // The first session and the null control serve the call's preparation; only the last argument
    // reaches the export.
    return Binding().Call<bool>("AntiSpamConfiguration", false, kNoPreparation, session, nullptr, session);
}

} // namespace IAntispam
