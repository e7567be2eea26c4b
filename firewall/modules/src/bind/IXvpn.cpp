#include "firewall/modules/src/bind/IXvpn.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OLdapCmd.h"

namespace IXvpn {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule", TLookup::Optional },
        { "XvpnConfiguration" },
        { "GetXvpConfig" },
    };

    constexpr TModuleDescription kDescription { "sslvpnmod.so", kExports, true, false, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadXvpnModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool XvpnConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("XvpnConfiguration", false, kNoPreparation, session, nullptr, session);
}

bool GetXvpConfig(TFirewallSession* session, TXVpnConfig* config)
{
    return Binding().Call<bool>("GetXvpConfig", false, kNoPreparation, session, nullptr, session, config);
}

namespace {

// The SSL VPN settings follow the directory; a program without the SSL VPN
// library goes on without them.
void ReadSettingsAfterDirectory(TFirewallSession* session)
{
    if (Binding().LoadOptional(TModuleBinding::ProgramRepository()))
        GetXvpConfig(session, &session->GetXVpnConfig());
}

[[maybe_unused]] const bool kFollowsTheDirectory = (SetDirectoryFollower(&ReadSettingsAfterDirectory), true);

} // namespace

} // namespace IXvpn
