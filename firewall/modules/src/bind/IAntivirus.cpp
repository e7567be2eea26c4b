/*
 * Reaches the antivirus library through one binding object that the loader and the wrappers share.
 * Each wrapper names its export as a string and supplies the answer to give when the export cannot
 * be called.
 */
#include "firewall/modules/src/bind/IAntivirus.h"

namespace IAntivirus {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchAntivirusConfiguration" },
        { "AVConfig" },
        { "AVGetCurrentAvState" },
        { "AVGetCurrentAvSolution" },
    };

    constexpr TModuleDescription kDescription { "antivirusmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadAntivirusModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

void AVConfig(TFirewallSession* session)
{
    // The export's bool answer is dropped, so the caller cannot tell a failed call from a
    // completed one.
    Binding().Call<bool>("AVConfig", false, kWaitFormForced, session, nullptr, session);
}

bool AVGetCurrentAvState(TFirewallSession* session)
{
    // Goes through CallOptional, unlike the other wrappers, because the program goes on when this
    // export is absent.
    return Binding().CallOptional<bool>("AVGetCurrentAvState", false,
        TPreparation { .HideWaitForm = true, .ForceHide = true }, session, nullptr, session);
}

uint8_t AVGetCurrentAvSolution(TFirewallSession* session)
{
    // The fallback 0 equals the code for no or an unknown engine, so callers need no separate
    // error case.
    return Binding().Call<uint8_t>("AVGetCurrentAvSolution", uint8_t { 0 },
        TPreparation { .HideWaitForm = true, .ForceHide = true }, session, nullptr, session);
}

} // namespace IAntivirus
