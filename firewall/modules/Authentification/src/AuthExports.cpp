// The exports of the authentication module library: those other modules
// call (the older appliances' global settings and the current appliances'
// per-category settings, read and sent) and the setup windows of both. Nothing raised inside crosses the library boundary: a failure
// is logged and reported as false.

#include "firewall/modules/Authentification/src/FAuth.h"
#include "firewall/modules/Authentification/src/FAuthentication.h"
#include "firewall/modules/Authentification/src/OAuthCmd.h"
#include "firewall/modules/Authentification/src/OAuthenticationCmd.h"

#include "firewall/modules/src/bind/ExportGuard.h"

#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>

#include <stdexcept>
#include <string>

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

extern "C" bool LaunchAuthenticationConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("authmod", "LaunchAuthenticationConfiguration", session, [&] {
        TforAuthentication form(session);
        bool ready = false;
        try {
            ready = form.InitForm();
        } catch (const std::exception& e) {
            // A reading that failed on the way is told as one that was refused.
            DebugWriteLog("authmod", std::string("LaunchAuthenticationConfiguration: ") + e.what(), 0);
            ZelShowMessage(GlobalTranslationContainer().GetMessage(775));
        }
        return ready && form.exec() == QDialog::Accepted;
    });
}

extern "C" bool LaunchAuthenticationConfigurationClient(QWidget* host)
{
    // The form lives with its host and shows no configuration (it has no session).
    GuardedWindow("authmod", "LaunchAuthenticationConfigurationClient", nullptr, [&] {
        if (host)
            (new TforAuthentication(nullptr, host))->FormShowAsClient(host);
        return true;
    });
    return false;
}

extern "C" bool LaunchAuthConfig(TFirewallSession* session)
{
    // A configuration that cannot be read (EforAuth, told to the administrator
    // already) or any other failure is logged and reported as false.
    return session && GuardedWindow("authmod", "LaunchAuthConfig", session, [&] {
        TforAuth form(session, QApplication::activeWindow());
        return form.exec() == QDialog::Accepted;
    });
}

extern "C" bool LaunchAuthConfigClient(QWidget* host, TFirewallSession* session)
{
    // The form lives with its host; the embedding never reports success.
    GuardedWindow("authmod", "LaunchAuthConfigClient", session, [&] {
        if (host && session)
            (new TforAuth(session, host))->FormShowAsClient(host);
        return true;
    });
    return false;
}
