/*
 * Logs an exception caught at an export and, for a window export, hides the wait window before
 * showing the error; it also lends decoders the session's last answer.
 */
#include "firewall/modules/src/bind/ExportGuard.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"

#include "commonlib/IDebug.h"

#include <string>

void ExportFailed(const char* library, const char* name, bool window, TFirewallSession* session, const char* what)
{
    DebugWriteLog(library, std::string(name) + ": " + what, 0);
    if (!window)
        return;
    // Neither hiding nor showing may raise again across the export.
    RunGuarded(library, name, false, nullptr, [&] {
        if (session && session->WaitForm())
            session->WaitForm()->HideWait(true);
    });
    // A second guard, so a failure while hiding is logged and the message still shown. Both pass
    // window as false, which keeps ExportFailed from re-entering itself without end.
    RunGuarded(library, name, false, nullptr, [&] {
        if (ISessionUi* ui = SessionUi())
            ui->ShowMessage(what, 1, 2);
    });
}

void GuardedDecode(const char* library, const char* name, TFirewallSession* session,
    const std::function<void(TSections& answer)>& decode)
{
    if (session)
        GuardedExport(library, name, [&] {
            // Fetched inside the guard, so a failure here is handled like one in decode.
            TSections answer = session->LastAnswerSections();
            decode(answer);
        });
}
