// The exports of the proxy module library: the HTTP proxy window, and the
// state of the SMTP proxy that other modules ask for.

#include "firewall/modules/Proxy/src/FProxyHTTP.h"
#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"

#include "commonlib/IDebug.h"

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

TAVRIK_EXPORT_NOT_AVAILABLE(LaunchProxySmtp)
TAVRIK_EXPORT_NOT_AVAILABLE(LaunchProxyPop3)
TAVRIK_EXPORT_NOT_AVAILABLE(FTPProxyConfiguration)
TAVRIK_EXPORT_NOT_AVAILABLE(ProxyGlobalConfiguration)

extern "C" bool HttpProxyConfiguration(TFirewallSession* session, TProfileList* profiles)
{
    if (!session)
        return false;
    try {
        return TforConfigProxyHttp::Execute(session, profiles);
    } catch (const std::exception& e) {
        DebugWriteLog("proxymod", std::string("HttpProxyConfiguration exception: ") + e.what(), 0);
    } catch (...) {
        DebugWriteLog("proxymod", "HttpProxyConfiguration exception: unknown", 0);
    }
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return false;
}
