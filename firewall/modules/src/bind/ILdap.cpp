#include "firewall/modules/src/bind/ILdap.h"

namespace ILdap {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "SetupLDAPConfiguration" },
        { "LDAPInitialized" },
        { "Check" },
        { "CheckEx" },
        { "LDAPDownloadConfig" },
        { "State" },
        { "LDAPShow" },
    };

    constexpr TModuleDescription kDescription { "ldapmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadLdapModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LDAPDownloadConfig(TFirewallSession* session, TLdapInfo* info, uint8_t option1, uint8_t option2)
{
    return Binding().Call<bool>(
        "LDAPDownloadConfig", false, kHourGlass, session, nullptr, session, info, option1, option2);
}

bool SetupLDAPConfiguration(TFirewallSession** sessionVar)
{
    TPreparedCall prepared(
        TPreparation { .HourGlass = true, .CursorOnEveryWay = true, .WaitForm = true, .HideWaitForm = true },
        sessionVar, nullptr);
    Binding().EnsureLoaded();
    auto* proc = reinterpret_cast<bool (*)(TFirewallSession**)>(Binding().Proc("SetupLDAPConfiguration"));
    if (!proc) {
        Binding().NotMapped("SetupLDAPConfiguration");
        return false;
    }
    return proc(sessionVar);
}

} // namespace ILdap
