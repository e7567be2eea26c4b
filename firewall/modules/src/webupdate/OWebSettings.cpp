/*
 * Copies the server, proxy, timeout and simultaneous update settings from the user's configuration
 * into plain fields, so that a later change there is seen only after another Load; until the first
 * Load the fields keep the defaults given in the structure.
 */
#include "firewall/modules/src/webupdate/OWebSettings.h"

#include "commonlib/ZelConfig.h"

void TProjectWebSettings::Load()
{
    TTavrikConfiguration registry;
    ServerProtoPrefix = registry.GetWebServerProtoPrefix();
    ServerAddress = registry.GetWebServerAddress();
    ServerAccount = registry.GetWebServerAccount();
    ServerPassword = registry.GetWebServerPassword();
    ServerTimeOut = registry.GetWebServerTimeOut();
    SiteOfflineMode = registry.GetWebSiteOfflineMode();
    ProxyBasicAuth = registry.GetWebProxyBasicAuth();
    ProxyPort = registry.GetWebProxyPort();
    ProxyPassword = registry.GetWebProxyPassword();
    ProxyUsername = registry.GetWebProxyUsername();
    ProxyHost = registry.GetWebProxyHost();
    TimeoutForConnection = registry.GetTimeoutForConnection();
    TimeoutForRead = registry.GetTimeoutForRead();
    SimultaneousUpdate = registry.GetSimultaneousUpdate();
}
