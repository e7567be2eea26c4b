/*
 * Reaches the proxy settings in proxymod.so through one shared binding. The configuration wrappers
 * run with the wait-window preparation and return nothing, while the state query runs without
 * preparation and reports both success and a value.
 */
#include "firewall/modules/src/bind/IProxy.h"

namespace IProxy {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchProxySmtp" },
        { "LaunchProxyPop3" },
        { "HttpProxyConfiguration" },
        { "FTPProxyConfiguration" },
        { "ProxyGlobalConfiguration" },
        { "Proxy_SMTP_State" },
    };

    constexpr TModuleDescription kDescription { "proxymod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadProxyModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

void ProxyGlobalConfiguration(TFirewallSession* session)
{
    // The result is dropped, but bool still has to be named because it is the type the export is
    // called with.
    Binding().Call<bool>("ProxyGlobalConfiguration", false, kWaitForm, session, nullptr, session);
}

void LaunchProxySmtp(TFirewallSession* session, TProfileList* profiles)
{
    // The profile list is passed on as a bare pointer, so it must stay alive until the call
    // returns.
    Binding().Call<bool>("LaunchProxySmtp", false, kWaitForm, session, nullptr, session, profiles);
}

void LaunchProxyPop3(TFirewallSession* session, TProfileList* profiles)
{
    Binding().Call<bool>("LaunchProxyPop3", false, kWaitForm, session, nullptr, session, profiles);
}

void HttpProxyConfiguration(TFirewallSession* session, TProfileList* profiles)
{
    Binding().Call<bool>("HttpProxyConfiguration", false, kWaitForm, session, nullptr, session, profiles);
}

void FTPProxyConfiguration(TFirewallSession* session, TProfileList* profiles)
{
    Binding().Call<bool>("FTPProxyConfiguration", false, kWaitForm, session, nullptr, session, profiles);
}

bool ProxySMTPState(TFirewallSession* session, bool& state)
{
    // The export's name has underscores that the wrapper's lacks. It gets the address of the
    // caller's variable, so state carries an answer only when the result is true.
    return Binding().Call<bool>("Proxy_SMTP_State", false, kNoPreparation, session, nullptr, session, &state);
}

} // namespace IProxy
