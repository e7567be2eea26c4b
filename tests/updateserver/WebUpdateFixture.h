#pragma once

// The web update's settings pointed at an emulated update server, and the
// resource lines it publishes, for the tests of the update tasks and windows.

#include "commonlib/ZelConfig.h"
#include "firewall/modules/src/webupdate/OUpdateTask.h"
#include "tests/updateserver/UpdateServerEmulator.h"

#include <string>

namespace updateserver {

// HTTPS to the server (its root trusted by this process) with the account
// "adm" and the password.
inline void PointAt(TWebUpdateContext& context, const UpdateServerEmulator& server, const std::string& password = "pw")
{
    THTTPConnectThread::TrustAuthorities(server.caPem());
    context.Settings.ServerProtoPrefix = "https://";
    context.Settings.ServerAddress = server.serverAddress();
    context.Settings.ServerAccount = "adm";
    context.Settings.ServerPassword = password;
    context.Settings.ServerTimeOut = 10;
}

// The same for the saved settings that the console and the module read.
inline void PointSettingsAt(const UpdateServerEmulator& server)
{
    THTTPConnectThread::TrustAuthorities(server.caPem());
    TTavrikConfiguration settings;
    settings.SetWebServerProto(1);
    settings.SetWebServerAddress(server.serverAddress());
    settings.SetWebServerAccount("adm");
    settings.SetWebServerPassword("pw");
    settings.SetWebServerTimeOut(10);
}

// The server's line for a file of that content at url.
inline std::string ResourceLine(const std::string& product, const std::string& version, int branding, int model,
                                int branch, const std::string& content, const std::string& url, bool broken = false)
{
    return product + "," + version + "," + std::to_string(branding) + "," + std::to_string(model) + "," +
           std::to_string(branch) + "," + (broken ? "1" : "0") + "," + UpdateServerEmulator::sha1(content) + "," +
           url;
}

} // namespace updateserver
