// The export of the antispam module library: the configuration window.

#include "firewall/modules/Antispam/src/fAntispamConfig.h"
#include "firewall/modules/src/bind/DEFGlobal.h"

#include "commonlib/MessageTable.h"
#include "compo/ZelMessageDlg.h"

#include <exception>

void TraceAntispamError(const char* what);

extern "C" bool AntiSpamConfiguration(TFirewallSession* session)
{
    if (!session)
        return false;
    try {
        TforAntispamConfigurator form;
        if (!form.Initialize(session)) {
            ZelShowMessage(GlobalTranslationContainer().GetMessage(1765), kMessageError);
            return false;
        }
        return form.exec() == mrOk;
    } catch (const std::exception& e) {
        ZelShowMessage(e.what(), kMessageError);
        return false;
    }
}
