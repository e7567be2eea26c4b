// The exports of the log module library: the alert mail switch, and the log
// configuration window (the appliance's communication settings, read-only).

#include "firewall/modules/Log/src/OLogCmd.h"

#include "firewall/modules/frames/src/FAnswerView.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

TAVRIK_MODULE_LIBRARY()

extern "C" bool LogSMTPServerState(TFirewallSession* session, bool& active)
{
    return session && GuardedExport("logmod", "LogSMTPServerState", [&] {
        TLogCmd command(session);
        return command.SMTPServerState(active);
    });
}

extern "C" bool LogConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("logmod", "LogConfiguration", session, [&] {
        return TforAnswerView::Launch(session, "Log configuration",
            "How the appliance sends its logs and alerts. They cannot be changed in this version.",
            { TLogCmd::kShowCommunication });
    });
}

// The client side of the log settings and the monitor's log facts have no command in this version.
TAVRIK_EXPORT_NOT_AVAILABLE(LogConfigurationClient)
TAVRIK_EXPORT_NOT_AVAILABLE(InfoFileLog)
TAVRIK_EXPORT_NOT_AVAILABLE(FillMonitorLogsInformation)
