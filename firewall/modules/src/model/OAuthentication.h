#pragma once

// The global authentication settings of older appliances. Every setting is
// kept twice: the value to send (edited by a window or a wizard) and, as
// Orig..., the value last read; an upload sends only what differs.

#include "firewall/modules/src/model/DefAuthentication.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <string>

namespace OAuthentication {

class TAuthProperties {
public:
    TAuthProperties() { Clear(); }

    // Every field to its initial value, both halves; no key typed.
    void Clear();
    // Only none, radius, kerberos and ntlm are taken; any other method is ignored.
    void SetAuthDefault(TAuthenticationMethod method);
    void SetAuthDefaultOld(TAuthenticationMethod method);
    void SetRadiusHost(const std::string& host) { RadiusHost = host; }
    void SetOrigRadiusHost(const std::string& host) { OrigRadiusHost = host; }
    void SetRadiusPort(const std::string& port) { RadiusPort = port; }
    void SetOrigRadiusPort(const std::string& port) { OrigRadiusPort = port; }
    // Copies every read value onto the value to send (not the keys, not the keytab).
    void Revert();

    // The appliance never returns its shared keys: a key is sent only when
    // one was typed (the ...KeyTyped flag), and then exactly as typed.
    void SetRadiusKey(const std::string& key);
    void SetRadiusBackupKey(const std::string& key);

    TAuthenticationMethod DefaultMethod, OrigDefaultMethod;
    bool State, OrigState;
    TAuthenticationMethods Methods, OrigMethods;
    int32_t MinTime, OrigMinTime, MaxTime, OrigMaxTime;
    bool UseDns, OrigUseDns, UpdatePassword, OrigUpdatePassword, RealBind, OrigRealBind, Anonymised, OrigAnonymised;
    TWebEnrolment WebEnrolment, OrigWebEnrolment;
    bool EnrolmentMail, OrigEnrolmentMail;
    std::string RadiusHost, OrigRadiusHost, RadiusPort, OrigRadiusPort;
    std::string RadiusKey;
    bool RadiusKeyTyped;
    std::string RadiusBackupHost, OrigRadiusBackupHost, RadiusBackupPort, OrigRadiusBackupPort;
    std::string RadiusBackupKey;
    bool RadiusBackupKeyTyped;
    std::string KerberosHost, OrigKerberosHost, KerberosPort, OrigKerberosPort, KerberosDomain, OrigKerberosDomain;
    std::string KerberosBackupHost, OrigKerberosBackupHost, KerberosBackupPort, OrigKerberosBackupPort;
    bool UserPriority, OrigUserPriority;
    std::string SpnegoPrincipal, OrigSpnegoPrincipal, SpnegoDomain, OrigSpnegoDomain;
    TPath SpnegoKeytab;   // a local keytab file to upload
    std::string NtlmHost, OrigNtlmHost, NtlmNetbios, OrigNtlmNetbios, NtlmDomain, OrigNtlmDomain;
    std::string NtlmBackupHost, OrigNtlmBackupHost, NtlmBackupNetbios, OrigNtlmBackupNetbios;
    uint32_t CrlTimeout, OrigCrlTimeout;
    TTimeRangeAction TimeRangeAction, OrigTimeRangeAction;
    std::string DefaultCalendar, OrigDefaultCalendar;
};

} // namespace OAuthentication
