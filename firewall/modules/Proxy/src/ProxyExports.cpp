// The exports of the proxy module library: the general, HTTP, SMTP, POP3 and
// FTP proxy windows, and the state of the SMTP proxy that other modules ask for.

#include "firewall/modules/Proxy/src/FProxyGeneral.h"
#include "firewall/modules/Proxy/src/FProxyHTTP.h"
#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/Proxy/src/fProxyFtp.h"
#include "firewall/modules/Proxy/src/fProxyPop3.h"
#include "firewall/modules/Proxy/src/fProxySmtp.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

// Entry points with C linkage that run one command or open one modal window for a session. The
// four protocol windows also take the caller's profile list, while the general one takes the
// session alone; all five test the session first, so a null one gives false without entering the
// guard. The state query answers two questions apart: its return value tells whether the read
// worked, and *state whether the proxy is on.
extern "C" bool Proxy_SMTP_State(TFirewallSession* session, bool* state)
{
    if (!state)
        return false;
    // The answer goes to a local, so *state is written once, after the guard returns, and a failed
    // read leaves it false whatever the command had stored in on.
    bool on = false;
    const bool read = GuardedCommand<TZELProxyCmd>("proxymod", "Proxy_SMTP_State", session,
        [&](TZELProxyCmd& command) { return command.GetProxyState("smtp", on); });
    *state = read && on;
    return read;
}

extern "C" bool HttpProxyConfiguration(TFirewallSession* session, TProfileList* profiles)
{
    return session && GuardedWindow("proxymod", "HttpProxyConfiguration", session, [&] {
        return TforConfigProxyHttp::Execute(session, profiles);
    });
}

extern "C" bool LaunchProxyPop3(TFirewallSession* session, TProfileList* profiles)
{
    return session && GuardedWindow("proxymod", "LaunchProxyPop3", session, [&] {
        return TforProxyPOP3::Execute(session, profiles);
    });
}

extern "C" bool FTPProxyConfiguration(TFirewallSession* session, TProfileList* profiles)
{
    return session && GuardedWindow("proxymod", "FTPProxyConfiguration", session, [&] {
        return TforProxyFtp::Execute(session, profiles);
    });
}

extern "C" bool LaunchProxySmtp(TFirewallSession* session, TProfileList* profiles)
{
    return session && GuardedWindow("proxymod", "LaunchProxySmtp", session, [&] {
        return TforProxySMTP::Execute(session, profiles);
    });
}

extern "C" bool ProxyGlobalConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("proxymod", "ProxyGlobalConfiguration", session, [&] {
        return TforGeneralProxy::Execute(session);
    });
}
