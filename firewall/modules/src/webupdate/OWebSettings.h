#pragma once

// The update server, account and proxy the web update uses, read from the
// user's settings.

#include <cstdint>
#include <string>

struct TProjectWebSettings {
    std::string ServerProtoPrefix, ServerAddress, ServerAccount, ServerPassword;
    int32_t ServerTimeOut = 30;
    bool SiteOfflineMode = false, ProxyBasicAuth = true;
    int32_t ProxyPort = 3128;
    std::string ProxyPassword, ProxyUsername, ProxyHost;
    int32_t TimeoutForConnection = 180, TimeoutForRead = 900, SimultaneousUpdate = 32;
    void Load();
};
