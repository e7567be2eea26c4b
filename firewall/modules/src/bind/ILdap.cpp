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

bool LDAPDownloadConfig(TFirewallSession* session, TLdapInfo* info, uint8_t showWait)
{
    return Binding().Call<bool>("LDAPDownloadConfig", false, kHourGlass, session, nullptr, session, info, showWait);
}

bool Check(TFirewallSession* session, bool showMessage)
{
    return Binding().Call<bool>("Check", false, kHourGlass, session, nullptr, session, showMessage);
}

bool CheckEx(TFirewallSession* session, std::string& message, bool showMessage, bool noWaitWindow)
{
    return Binding().Call<bool, TFirewallSession*, std::string&, bool, bool>(
        "CheckEx", false, kHourGlass, session, nullptr, session, message, showMessage, noWaitWindow);
}

bool LDAPInitialized(TFirewallSession* session)
{
    return Binding().Call<bool>("LDAPInitialized", false, kHourGlass, session, nullptr, session);
}

bool State(TFirewallSession* session, bool& active)
{
    return Binding().Call<bool, TFirewallSession*, bool&>("State", false, kHourGlass, session, nullptr, session, active);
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
