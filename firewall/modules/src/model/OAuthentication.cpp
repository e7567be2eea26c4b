/*
 * Keeps the global authentication settings as two halves, the edited values and the values last
 * read, and moves whole sets between them. Clear brings both halves to the same start values, so a
 * fresh object shows no difference to send. Revert drops edits by copying the read half over the
 * edited half. The shared keys stand outside this pairing: they have no read half, just a flag
 * saying that a key was entered.
 */
#include "firewall/modules/src/model/OAuthentication.h"

namespace OAuthentication {

namespace {

    // One gate for both default-method setters, so the edited and the read half accept the same
    // methods. A refused method leaves the previous value standing and the caller gets no sign of
    // it.
    bool AllowedDefault(TAuthenticationMethod method)
    {
        return method == amNone || method == amRadius || method == amKerberos || method == amNtlm;
    }

} // namespace

void TAuthProperties::Clear()
{
    // The constructor relies on this for the flags, numbers and enums, which have no initialisers
    // in the class: a new field left out here would start with an indeterminate value. A new pair
    // needs its line in Revert as well.
    DefaultMethod = OrigDefaultMethod = amNone;
    State = OrigState = false;
    Methods = OrigMethods = 0;
    MinTime = OrigMinTime = MaxTime = OrigMaxTime = 0;
    UseDns = OrigUseDns = UpdatePassword = OrigUpdatePassword = false;
    RealBind = OrigRealBind = Anonymised = OrigAnonymised = false;
    WebEnrolment = OrigWebEnrolment = weNone;
    EnrolmentMail = OrigEnrolmentMail = false;
    RadiusHost = OrigRadiusHost = "";
    // Ports are kept as text, so a service name can stand where a number would.
    RadiusPort = OrigRadiusPort = "radius";
    RadiusKey.clear();
    RadiusKeyTyped = false;
    RadiusBackupHost = OrigRadiusBackupHost = RadiusBackupPort = OrigRadiusBackupPort = "";
    RadiusBackupKey.clear();
    RadiusBackupKeyTyped = false;
    KerberosHost = OrigKerberosHost = "";
    KerberosPort = OrigKerberosPort = "kerberos";
    KerberosDomain = OrigKerberosDomain = "";
    KerberosBackupHost = OrigKerberosBackupHost = KerberosBackupPort = OrigKerberosBackupPort = "";
    UserPriority = OrigUserPriority = false;
    SpnegoPrincipal = OrigSpnegoPrincipal = SpnegoDomain = OrigSpnegoDomain = "";
    SpnegoKeytab = TPath();
    NtlmHost = OrigNtlmHost = NtlmNetbios = OrigNtlmNetbios = NtlmDomain = OrigNtlmDomain = "";
    NtlmBackupHost = OrigNtlmBackupHost = NtlmBackupNetbios = OrigNtlmBackupNetbios = "";
    CrlTimeout = OrigCrlTimeout = 0;
    TimeRangeAction = OrigTimeRangeAction = traBlock;
    DefaultCalendar = OrigDefaultCalendar = "";
}

void TAuthProperties::SetAuthDefault(TAuthenticationMethod method)
{
    if (AllowedDefault(method))
        DefaultMethod = method;
}

void TAuthProperties::SetAuthDefaultOld(TAuthenticationMethod method)
{
    if (AllowedDefault(method))
        OrigDefaultMethod = method;
}

void TAuthProperties::SetRadiusKey(const std::string& key)
{
    RadiusKey = key;
    // Raised even when the key is empty, so a key typed as empty stays distinct from no key typed.
    RadiusKeyTyped = true;
}

void TAuthProperties::SetRadiusBackupKey(const std::string& key)
{
    RadiusBackupKey = key;
    RadiusBackupKeyTyped = true;
}

void TAuthProperties::Revert()
{
    // A typed key, its flag and a chosen keytab survive this. Dropping them takes Clear, which
    // also wipes the read half.
    DefaultMethod = OrigDefaultMethod;
    State = OrigState;
    Methods = OrigMethods;
    MinTime = OrigMinTime;
    MaxTime = OrigMaxTime;
    UseDns = OrigUseDns;
    UpdatePassword = OrigUpdatePassword;
    RealBind = OrigRealBind;
    Anonymised = OrigAnonymised;
    WebEnrolment = OrigWebEnrolment;
    EnrolmentMail = OrigEnrolmentMail;
    RadiusHost = OrigRadiusHost;
    RadiusPort = OrigRadiusPort;
    RadiusBackupHost = OrigRadiusBackupHost;
    RadiusBackupPort = OrigRadiusBackupPort;
    KerberosHost = OrigKerberosHost;
    KerberosPort = OrigKerberosPort;
    KerberosDomain = OrigKerberosDomain;
    KerberosBackupHost = OrigKerberosBackupHost;
    KerberosBackupPort = OrigKerberosBackupPort;
    UserPriority = OrigUserPriority;
    SpnegoPrincipal = OrigSpnegoPrincipal;
    SpnegoDomain = OrigSpnegoDomain;
    NtlmHost = OrigNtlmHost;
    NtlmNetbios = OrigNtlmNetbios;
    NtlmDomain = OrigNtlmDomain;
    NtlmBackupHost = OrigNtlmBackupHost;
    NtlmBackupNetbios = OrigNtlmBackupNetbios;
    CrlTimeout = OrigCrlTimeout;
    TimeRangeAction = OrigTimeRangeAction;
    DefaultCalendar = OrigDefaultCalendar;
}

} // namespace OAuthentication
