// The exports of the mail-policy module library: the names of the
// appliance's mail groups. The other exports of its list have no command in
// this version.

#include "firewall/modules/Mail/policy/src/OMailGroupCmd.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"

TAVRIK_MODULE_LIBRARY()

extern "C" bool LoadMailGroupsAsString(TFirewallSession* session, std::string& text)
{
    return session && GuardedExport("mailpolicymod", "LoadMailGroupsAsString", [&] {
        TMailGroupCmd command(session);
        return command.LoadNamesAsText(text);
    });
}

TAVRIK_EXPORT_NOT_AVAILABLE(Activate)
TAVRIK_EXPORT_NOT_AVAILABLE(ConfigCommunicationShow)
TAVRIK_EXPORT_NOT_AVAILABLE(SendMailServerConfig)
TAVRIK_EXPORT_NOT_AVAILABLE(LoadMailGroups)
TAVRIK_EXPORT_NOT_AVAILABLE(SaveMailGroupDiff)
TAVRIK_EXPORT_NOT_AVAILABLE(CheckMailGroupDep)
TAVRIK_EXPORT_NOT_AVAILABLE(LoadTemplateList)
TAVRIK_EXPORT_NOT_AVAILABLE(LoadTemplateListAsString)
TAVRIK_EXPORT_NOT_AVAILABLE(RestoreDefaultTemplate)
TAVRIK_EXPORT_NOT_AVAILABLE(SaveTemplateListDiff)
TAVRIK_EXPORT_NOT_AVAILABLE(LoadMailPolicies)
TAVRIK_EXPORT_NOT_AVAILABLE(SaveMailPoliciesDiff)
TAVRIK_EXPORT_NOT_AVAILABLE(ActivateMailPolicies)
