#include "firewall/modules/src/bind/ExportGuard.h"

#include "firewall/modules/src/OFirewallSession.h"

void GuardedDecode(const char* library, const char* name, TFirewallSession* session,
    const std::function<void(TSections& answer)>& decode)
{
    if (session)
        GuardedExport(library, name, [&] {
            decode(session->LastAnswerSections());
            return true;
        });
}
