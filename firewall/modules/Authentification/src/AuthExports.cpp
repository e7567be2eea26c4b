// The exports of the authentication module library that other modules call:
// the older appliances' global settings and the current appliances'
// per-category settings, read and sent. Nothing raised
// inside crosses the library boundary: a failure is logged and reported as
// false.

#include "firewall/modules/Authentification/src/OAuthCmd.h"
#include "firewall/modules/Authentification/src/OAuthenticationCmd.h"

#include "firewall/modules/src/bind/ExportGuard.h"

namespace {

template <class Run>
bool Guarded(const char* name, Run run)
{
    return GuardedExport("authmod", name, run);
}

} // namespace

extern "C" bool Download(TFirewallSession* session, OAuthentication::TAuthProperties* model)
{
    return session && model && Guarded("Download", [&] {
        OAuthentication::TZELCmdAuth command(session);
        return command.Download(*model);
    });
}

extern "C" bool Upload(TFirewallSession* session, OAuthentication::TAuthProperties* model, bool sendTimeRange)
{
    return session && Guarded("Upload", [&] {
        OAuthentication::TZELCmdAuth command(session);
        return command.Upload(model, sendTimeRange);
    });
}

extern "C" bool UploadAuthConfig(TFirewallSession* session, OAuth::TAuth* auth)
{
    return session && auth && Guarded("UploadAuthConfig", [&] {
        OAuth::TZELAuthCmd command(session);
        return command.Upload(*auth);
    });
}

extern "C" bool DownloadAuthConfig(TFirewallSession* session, OAuth::TAuth* auth)
{
    return session && auth && Guarded("DownloadAuthConfig", [&] {
        OAuth::TZELAuthCmd command(session);
        return command.Download(*auth);
    });
}
