#include "firewall/modules/src/bind/IMailMan.h"

namespace IMailMan {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "Activate", TLookup::Optional },
        { "ConfigCommunicationShow", TLookup::Optional },
        { "SendMailServerConfig", TLookup::Optional },
        { "LoadMailGroups", TLookup::Optional },
        { "LoadMailGroupsAsString", TLookup::Optional },
        { "SaveMailGroupDiff", TLookup::Optional },
        { "CheckMailGroupDep", TLookup::Optional },
        { "LoadTemplateList", TLookup::Optional },
        { "LoadTemplateListAsString", TLookup::Optional },
        { "RestoreDefaultTemplate", TLookup::Optional },
        { "SaveTemplateListDiff", TLookup::Optional },
        { "LoadMailPolicies", TLookup::Optional },
        { "SaveMailPoliciesDiff", TLookup::Optional },
        { "ActivateMailPolicies", TLookup::Optional },
    };

    constexpr TModuleDescription kDescription { "mailpolicymod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadMailGroupsAsString(TFirewallSession* session, std::string& text)
{
    return Binding().CallOptional<bool, TFirewallSession*, std::string&>(
        "LoadMailGroupsAsString", false, kNoPreparation, session, nullptr, session, text);
}

} // namespace IMailMan
