/*
 * Binds the dynamic DNS library, opens its configuration window and reads its client list into a
 * list owned by the caller.
 */
#include "firewall/modules/src/bind/IDynaDnS.h"

namespace IDynaDnS {

namespace {

    // Each entry is marked Optional, InitModule included, and goes with the Plain loader form; one
    // missing export leaves the library uninitialised.
    constexpr TModuleExport kExports[] = {
        { "InitModule", TLookup::Optional },
        { "LaunchDynaDNSConfig", TLookup::Optional },
        { "LoadConfigList", TLookup::Optional },
    };

    constexpr TModuleDescription kDescription { "ddnsmod.so", kExports, true, true, TLoaderForm::Plain };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadDynaDnsModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchDynaDNSConfig(TFirewallSession* session, QObject* control)
{
    // The control is used only by the preparation, which disables it while the window is open; the
    // export receives just the session. Designated initialisers must keep the order in which
    // TPreparation declares its fields.
    return Binding().Call<bool>("LaunchDynaDNSConfig", false,
        TPreparation { .HourGlass = true, .CursorOnEveryWay = true, .Control = true, .WaitForm = true,
            .HideWaitForm = true },
        session, control, session);
}

bool LoadConfigList(TFirewallSession* session, TDDNSConfigList* list)
{
    return Binding().Call<bool>("LoadConfigList", false, kHourGlass, session, nullptr, session, list);
}

} // namespace IDynaDnS
