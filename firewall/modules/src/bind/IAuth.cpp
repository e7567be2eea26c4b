/*
 * Opens the authentication window and moves authentication settings between the appliance and
 * models owned by the caller. Two pairs of transfers exist, one for each generation of settings,
 * and both run through the same binding, so the library must be loaded before a wrapper can reach
 * its export.
 */
#include "firewall/modules/src/bind/IAuth.h"

namespace IAuth {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchAuthenticationConfiguration" },
        { "LaunchAuthenticationConfigurationClient" },
        { "LaunchAuthConfig" },
        { "LaunchAuthConfigClient" },
        { "Upload" },
        { "Download" },
        { "UploadAuthConfig" },
        { "DownloadAuthConfig" },
    };

    constexpr TModuleDescription kDescription { "authmod.so", kExports, true, false, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadAuthModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

void LaunchAuthConfig(TFirewallSession* session)
{
    // Here the bool answer is discarded; a missing export looks the same to the caller as a closed
    // window.
    Binding().Call<bool>("LaunchAuthConfig", false, kWaitForm, session, nullptr, session);
}

bool Download(TFirewallSession* session, OAuthentication::TAuthProperties* model)
{
    return Binding().Call<bool>("Download", false, kNoPreparation, session, nullptr, session, model);
}

bool Upload(TFirewallSession* session, OAuthentication::TAuthProperties* model, bool sendTimeRange)
{
    // The arguments after the null control must match the export's parameters in order and type,
    // since a C export name carries no types for the loader to compare.
    return Binding().Call<bool>("Upload", false, kNoPreparation, session, nullptr, session, model, sendTimeRange);
}

bool DownloadAuthConfig(TFirewallSession* session, OAuth::TAuth* auth)
{
    return Binding().Call<bool>("DownloadAuthConfig", false, kNoPreparation, session, nullptr, session, auth);
}

bool UploadAuthConfig(TFirewallSession* session, OAuth::TAuth* auth)
{
    return Binding().Call<bool>("UploadAuthConfig", false, kNoPreparation, session, nullptr, session, auth);
}

} // namespace IAuth
