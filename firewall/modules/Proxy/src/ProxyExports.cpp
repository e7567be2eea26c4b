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

#include "commonlib/IDebug.h"

#include <functional>

extern "C" bool Proxy_SMTP_State(TFirewallSession* session, bool* state)
{
    if (!session || !state)
        return false;
    *state = false;
    try {
        TZELProxyCmd command(session);
        return command.GetProxyState("smtp", *state);
    } catch (const std::exception& e) {
        DebugWriteLog("proxymod", std::string("Proxy_SMTP_State: ") + e.what(), 0);
        *state = false;
        return false;
    }
}

namespace {

// Runs a window's export: exceptions are logged and give false, the wait window hidden.
bool RunWindow(const char* name, TFirewallSession* session, const std::function<bool()>& run)
{
    if (!session)
        return false;
    try {
        return run();
    } catch (const std::exception& e) {
        DebugWriteLog("proxymod", std::string(name) + " exception: " + e.what(), 0);
    } catch (...) {
        DebugWriteLog("proxymod", std::string(name) + " exception: unknown", 0);
    }
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return false;
}

} // namespace

extern "C" bool HttpProxyConfiguration(TFirewallSession* session, TProfileList* profiles)
{
    return RunWindow("HttpProxyConfiguration", session,
        [&] { return TforConfigProxyHttp::Execute(session, profiles); });
}

extern "C" bool LaunchProxyPop3(TFirewallSession* session, TProfileList* profiles)
{
    return RunWindow("LaunchProxyPop3", session, [&] { return TforProxyPOP3::Execute(session, profiles); });
}

extern "C" bool FTPProxyConfiguration(TFirewallSession* session, TProfileList* profiles)
{
    return RunWindow("FTPProxyConfiguration", session, [&] { return TforProxyFtp::Execute(session, profiles); });
}

extern "C" bool LaunchProxySmtp(TFirewallSession* session, TProfileList* profiles)
{
    return RunWindow("LaunchProxySmtp", session, [&] { return TforProxySMTP::Execute(session, profiles); });
}

extern "C" bool ProxyGlobalConfiguration(TFirewallSession* session)
{
    return RunWindow("ProxyGlobalConfiguration", session, [&] { return TforGeneralProxy::Execute(session); });
}
