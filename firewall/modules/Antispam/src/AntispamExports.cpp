// The export of the antispam module library: the configuration window.

#include "firewall/modules/Antispam/src/fAntispamConfig.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"


extern "C" bool AntiSpamConfiguration(TFirewallSession* session)
{
    // A null session ends the expression before GuardedWindow is called. The lambda yields true
    // only when the form was initialized and then closed with mrOk.
    return session && GuardedWindow("antispammod", "AntiSpamConfiguration", session, [&] {
        TforAntispamConfigurator form;
        // The form is not run after a failed Initialize.
        if (!form.Initialize(session)) {
            ZelShowMessage(GlobalTranslationContainer().GetMessage(1765), kMessageError);
            return false;
        }
        return form.exec() == mrOk;
    });
}
