#include "firewall/modules/src/bind/IPKI.h"

#include "firewall/modules/src/bind/BindingUi.h"

namespace IPKI {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "LaunchPKIConfiguration" },
        { "LaunchRequestList" },
        { "PKIInitialized" },
        { "PKICRLCreate" },
        { "PKICRLGet" },
        { "PKICRLShow" },
        { "PKIGetCACertificate" },
        { "PKIInitialize" },
        { "PKIProperties" },
        { "PKIRemove" },
        { "PKIRequestApprove" },
        { "PKIRequestList" },
        { "PKIRequestRemove" },
        { "PKIRequestRemoveIfExists" },
        { "PKIRequestShow" },
        { "PKIShowCACertificate" },
        { "PKIShowConfiguration" },
        { "PKIUpdate" },
        { "CertificateAdd" },
        { "CertificateInternal" },
        { "CertificateInternalRevoke" },
        { "CertificateList" },
        { "CertificateRemove" },
        { "CertificateShow" },
    };

    constexpr TModuleDescription kDescription { "pkimod.so", kExports, true, false, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadPKIModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool LaunchPKIConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("LaunchPKIConfiguration", false,
        TPreparation { .HourGlass = true, .ResetCursor = false }, session, nullptr, session);
}

void LaunchRequestList(TFirewallSession* session, int32_t option)
{
    Binding().CallBound("LaunchRequestList", kNoPreparation, session, nullptr, session, option);
}

bool PKIProperties(TFirewallSession* session, TPKIProperties* properties)
{
    return Binding().Call<bool>("PKIProperties", false, kHourGlass, session, nullptr, session, properties);
}

bool PKIRequestRemoveIfExists(TFirewallSession* session, const std::string& text)
{
    constexpr std::string_view kName = "PKIRequestRemoveIfExists";
    TPreparedCall prepared(kHourGlass, session, nullptr);
    if (!Binding().IsLoaded())
        Binding().LoadOptional(BindingUi() ? BindingUi()->Repository() : nullptr);
    if (void* proc = Binding().Proc(kName))
        return reinterpret_cast<bool (*)(TFirewallSession*, const std::string&)>(proc)(session, text);
    Binding().NotMapped(kName);
    return false;
}

} // namespace IPKI
