// The exports of the proxy module library through which other modules ask
// whether the SMTP proxy is on; the configuration windows are not part of
// this library yet.

#include "firewall/modules/Proxy/src/OProxyCmd.h"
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
TAVRIK_EXPORT_NOT_AVAILABLE(HttpProxyConfiguration)
TAVRIK_EXPORT_NOT_AVAILABLE(FTPProxyConfiguration)
TAVRIK_EXPORT_NOT_AVAILABLE(ProxyGlobalConfiguration)
