#include "firewall/modules/src/bind/IMailMan.h"

namespace IMailMan {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "Activate" },
        { "ConfigCommunicationShow" },
        { "SendMailServerConfig" },
        { "LoadMailGroups" },
        { "LoadMailGroupsAsString" },
        { "SaveMailGroupDiff" },
        { "CheckMailGroupDep" },
        { "LoadTemplateList" },
        { "LoadTemplateListAsString" },
        { "RestoreDefaultTemplate" },
        { "SaveTemplateListDiff" },
        { "LoadMailPolicies" },
        { "SaveMailPoliciesDiff" },
        { "ActivateMailPolicies" },
    };

    constexpr TModuleDescription kDescription { "mailpolicymod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadMailManModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LoadMailGroupsAsString(TFirewallSession* session, std::string& text)
{
    return Binding().CallOptional<bool, TFirewallSession*, std::string&>(
        "LoadMailGroupsAsString", false, kHourGlass, session, nullptr, session, text);
}

} // namespace IMailMan
