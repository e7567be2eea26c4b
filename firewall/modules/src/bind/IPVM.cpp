/*
 * Binds vulnmod.so and opens its configuration through a single wrapper, which asks for both the
 * hour-glass and the wait window.
 */
#include "firewall/modules/src/bind/IPVM.h"

namespace IPVM {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "PVMConfiguration" },
    };

    constexpr TModuleDescription kDescription { "vulnmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadPVMModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool PVMConfiguration(TFirewallSession* session)
{
    // Designated initializers must follow the order in which TPreparation declares its members; a
    // member left out keeps its default.
    return Binding().Call<bool>("PVMConfiguration", false,
        TPreparation { .HourGlass = true, .CursorOnEveryWay = true, .WaitForm = true, .HideWaitForm = true }, session,
        nullptr, session);
}

} // namespace IPVM
