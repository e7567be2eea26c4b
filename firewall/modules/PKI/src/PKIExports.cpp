// The exports of the certificate authority module library: those the
// console and the other modules call without a window (the authority's
// properties, creation, settings and removal, its certificate and
// revocation list, the certificate requests, and the certificate store),
// each making its own command builder on the session it is lent, and the
// two windows (the setup form and the request lists). Nothing raised inside
// crosses the library boundary (a failure is logged and reported as false).

#include "firewall/modules/PKI/src/FCertReq.h"
#include "firewall/modules/PKI/src/FPKI.h"
#include "firewall/modules/PKI/src/OCertificateCmd.h"
#include "firewall/modules/PKI/src/OPKICmd.h"
#include "firewall/modules/src/bind/ExportGuard.h"

namespace {

template <class Run>
bool WithPKI(const char* name, TFirewallSession* session, Run run)
{
    return GuardedCommand<TPKICmd>("pkimod", name, session, run);
}

template <class Run>
bool WithStore(const char* name, TFirewallSession* session, Run run)
{
    return GuardedCommand<TCertificateCmd>("pkimod", name, session, run);
}

} // namespace

extern "C" bool PKIInitialized(TFirewallSession* session)
{
    return WithPKI("PKIInitialized", session, [](TPKICmd& c) { return c.IsInitialized(); });
}

extern "C" bool PKIProperties(TFirewallSession* session, TPKIProperties* properties)
{
    return properties && WithPKI("PKIProperties", session, [&](TPKICmd& c) { return c.GetProperties(*properties); });
}

extern "C" bool PKIInitialize(TFirewallSession* session, const std::string& organisation, const std::string& unit,
                              const std::string& city, const std::string& state, const std::string& country,
                              const std::string& passphrase, int32_t caKeySize, int32_t userKeySize, int32_t caDays,
                              int32_t crlDays, int32_t userDays, const std::string& distributionPoints)
{
    return WithPKI("PKIInitialize", session, [&](TPKICmd& c) {
        return c.Initialize(organisation, unit, city, state, country, passphrase, caKeySize, userKeySize, caDays,
                            crlDays, userDays, distributionPoints, "1");
    });
}

extern "C" bool PKIUpdate(TFirewallSession* session, int32_t userKeySize, int32_t crlDays, int32_t userDays)
{
    return WithPKI("PKIUpdate", session, [&](TPKICmd& c) { return c.Update(userKeySize, crlDays, userDays); });
}

extern "C" bool PKIRemove(TFirewallSession* session, const std::string& passphrase, bool force)
{
    return WithPKI("PKIRemove", session, [&](TPKICmd& c) { return c.Remove(passphrase, force); });
}

extern "C" bool PKICRLCreate(TFirewallSession* session, const std::string& passphrase)
{
    return WithPKI("PKICRLCreate", session, [&](TPKICmd& c) { return c.CreateCRL(passphrase); });
}

extern "C" bool PKICRLGet(TFirewallSession* session, const TPath& localFile)
{
    return WithPKI("PKICRLGet", session, [&](TPKICmd& c) { return c.GetCRL(localFile); });
}

extern "C" bool PKICRLShow(TFirewallSession* session, TStringList* lines)
{
    return lines && WithPKI("PKICRLShow", session, [&](TPKICmd& c) { return c.ShowCRL(*lines); });
}

extern "C" bool PKIGetCACertificate(TFirewallSession* session, const TPath& localFile)
{
    return WithPKI("PKIGetCACertificate", session, [&](TPKICmd& c) { return c.GetCACertificate(localFile); });
}

extern "C" bool PKIShowCACertificate(TFirewallSession* session, TStringList* lines)
{
    return lines && WithPKI("PKIShowCACertificate", session, [&](TPKICmd& c) { return c.ShowCACertificate(*lines); });
}

extern "C" bool PKIShowConfiguration(TFirewallSession* session, TStringList* lines)
{
    return lines && WithPKI("PKIShowConfiguration", session, [&](TPKICmd& c) { return c.ShowConfiguration(*lines); });
}

extern "C" bool PKIRequestList(TFirewallSession* session)
{
    return WithPKI("PKIRequestList", session, [](TPKICmd& c) { return c.ListRequests(); });
}

extern "C" bool PKIRequestShow(TFirewallSession* session, const std::string& request, TStringList* lines)
{
    return lines && WithPKI("PKIRequestShow", session, [&](TPKICmd& c) { return c.ShowRequest(request, *lines); });
}

extern "C" bool PKIRequestRemove(TFirewallSession* session, const std::string& request)
{
    return WithPKI("PKIRequestRemove", session, [&](TPKICmd& c) { return c.RemoveRequest(request); });
}

extern "C" bool PKIRequestApprove(TFirewallSession* session, const std::string& request,
                                  const std::string& passphrase)
{
    return WithPKI("PKIRequestApprove", session, [&](TPKICmd& c) { return c.SignRequest(request, passphrase); });
}

extern "C" bool PKIRequestRemoveIfExists(TFirewallSession* session, const std::string& request)
{
    return WithPKI("PKIRequestRemoveIfExists", session, [&](TPKICmd& c) {
        TPKIProperties properties;
        return c.GetProperties(properties) && properties.Initialized && c.RemoveRequestIfListed(request);
    });
}

extern "C" bool CertificateAdd(TFirewallSession* session, TCertificateKind kind, const std::string& name,
                               const TPath& certificateFile, const TPath& privateKeyFile)
{
    return WithStore("CertificateAdd", session,
                     [&](TCertificateCmd& c) { return c.Add(kind, name, certificateFile, privateKeyFile); });
}

extern "C" bool CertificateInternal(TFirewallSession* session, const std::string& name)
{
    return WithStore("CertificateInternal", session, [&](TCertificateCmd& c) { return c.CreateInternal(name); });
}

extern "C" bool CertificateInternalRevoke(TFirewallSession* session)
{
    return WithStore("CertificateInternalRevoke", session, [](TCertificateCmd& c) { return c.RevokeInternal(); });
}

extern "C" bool CertificateList(TFirewallSession* session, TCertificateKind kind, TStringList* lines)
{
    return lines && WithStore("CertificateList", session, [&](TCertificateCmd& c) { return c.List(kind, *lines); });
}

extern "C" bool CertificateRemove(TFirewallSession* session, const std::string& name)
{
    return WithStore("CertificateRemove", session, [&](TCertificateCmd& c) { return c.Remove(name); });
}

extern "C" bool CertificateShow(TFirewallSession* session, const std::string& name, TStringList* lines)
{
    return lines && WithStore("CertificateShow", session, [&](TCertificateCmd& c) { return c.Show(name, *lines); });
}

extern "C" bool LaunchPKIConfiguration(TFirewallSession* session)
{
    return session && GuardedWindow("pkimod", "LaunchPKIConfiguration", session, [&] { return ShowSetupPKI(session); });
}

extern "C" bool LaunchRequestList(TFirewallSession* session, int32_t mode)
{
    return session
        && GuardedWindow("pkimod", "LaunchRequestList", session, [&] { return ShowRequestList(session, mode); });
}
