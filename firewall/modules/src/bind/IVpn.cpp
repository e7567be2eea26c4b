#include "firewall/modules/src/bind/IVpn.h"

namespace IVpn {

namespace {

    constexpr TModuleExport kExports[] = {
        { "InitModule" },
        { "PreSharedKeyConfiguration" },
        { "CertificatesConfiguration" },
        { "CertificatesConfigurationClient" },
        { "CertificateChoose" },
        { "PPTPConfiguration" },
    };

    constexpr TModuleDescription kDescription { "vpnmod.so", kExports, true, true, TLoaderForm::Standard };

} // namespace

TModuleBinding& Binding()
{
    static TModuleBinding binding(kDescription);
    return binding;
}

bool LoadVpnModule(TTranslatorRepository* repository)
{
    return Binding().Load(repository);
}

bool PreSharedKeyConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("PreSharedKeyConfiguration", false, kNoPreparation, session, nullptr, session);
}

bool CertificatesConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("CertificatesConfiguration", false, kNoPreparation, session, nullptr, session);
}

bool PPTPConfiguration(TFirewallSession* session)
{
    return Binding().Call<bool>("PPTPConfiguration", false, kNoPreparation, session, nullptr, session);
}

bool CertificateChoose(TFirewallSession* session, int32_t kind, TCertificate& certificate, const std::string& title)
{
    if (!Binding().LoadWithoutHalt(ProgramModuleHost(TModuleBinding::ProgramRepository())))
        return false;
    return Binding().Call<bool>("CertificateChoose", false, kNoPreparation, session, nullptr, kind, &certificate,
                                session, &title);
}

bool GetSlotHandler(TSlotHandler* handler)
{
    return GetSlotHandler(handler, TLookup::Required);
}

bool GetSlotHandler(TSlotHandler* handler, TLookup lookup)
{
    return FillSlotHandler(Binding(), *handler, 329, kSlotKindIpsec, lookup);
}

} // namespace IVpn
