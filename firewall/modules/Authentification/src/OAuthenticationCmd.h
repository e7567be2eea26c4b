#pragma once

// The command builder of the older appliances' global authentication
// settings: "CONFIG AUTH SHOW" read into the model, and one "CONFIG AUTH ..."
// line for each group of settings that differs, then the activation.

#include "firewall/modules/src/model/OAuthentication.h"
#include "firewall/modules/src/OCmdDomain.h"

#include <optional>
#include <string>

namespace OAuthentication {

class TZELCmdAuth : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    bool Show();
    bool Activate();
    bool SetState(bool on);
    bool SetMethods(TAuthenticationMethods methods, TAuthenticationMethod defaultMethod, bool userPriority);
    bool SetTime(int32_t minimum, int32_t maximum);
    bool SetSslCrlTimeout(uint32_t seconds);
    // False without sending when the host or the port is empty.
    bool SetRadius(const std::string& host, const std::string& port, const std::string& key);
    bool SetRadiusBackup(const std::string& host, const std::string& port, const std::string& key);
    bool SetKerberos(const std::string& host, const std::string& domain, const std::string& port,
                     const std::string& backupHost, const std::string& backupPort);
    bool SetSpnego(const std::string& principal, const std::string& domain);
    // The file's bytes as they are; false without sending when it does not exist.
    bool UploadKeytab(const TPath& fileName);
    // False without sending when the host is "..." or the NetBIOS name or the domain is empty.
    bool SetNtlm(const std::string& host, const std::string& netbios, const std::string& domain,
                 const std::string& backupHost, const std::string& backupNetbios);
    bool SetUseDns(bool on);
    bool SetUpdatePassword(bool on);
    bool SetRealBind(bool on);
    bool SetAnonymised(bool on);
    bool SetEnrolment(TWebEnrolment formType, bool mail);
    bool SetTimeRange(TTimeRangeAction action, const std::string& calendar);

    // Fills the read half; the model is unchanged when the command fails. A
    // word outside its table gives the default value and a debug-log warning.
    bool Download(TAuthProperties& model);
    // Sends what differs in the fixed order, stopping at the first failure,
    // and activates when something was sent. A value that cannot travel in a
    // command line is shown as an error before anything is sent.
    bool Upload(const TAuthProperties* model, bool sendTimeRange);

    // The allowed-method list of the METHOD line.
    static std::string MethodList(TAuthenticationMethods methods, bool userPriority);
    // The lines themselves; ECommandValueError for a value holding CR, LF or
    // NUL (or a double quote in a quoted value); none where the operation
    // fails without sending.
    static std::string StateLine(bool on);
    static std::string MethodsLine(TAuthenticationMethods methods, TAuthenticationMethod defaultMethod,
                                   bool userPriority);
    static std::string TimeLine(int32_t minimum, int32_t maximum);
    static std::string SslLine(uint32_t seconds);
    static std::optional<std::string> RadiusLine(const std::string& host, const std::string& port,
                                                 const std::string& key);
    static std::string RadiusBackupLine(const std::string& host, const std::string& port, const std::string& key);
    static std::string KerberosLine(const std::string& host, const std::string& domain, const std::string& port,
                                    const std::string& backupHost, const std::string& backupPort);
    static std::string SpnegoLine(const std::string& principal, const std::string& domain);
    static std::optional<std::string> NtlmLine(const std::string& host, const std::string& netbios,
                                               const std::string& domain, const std::string& backupHost,
                                               const std::string& backupNetbios);
    static std::string AdvancedLine(const char* key, bool on);
    static std::string EnrolmentLine(TWebEnrolment formType, bool mail);
    static std::string TimeRangeLine(TTimeRangeAction action, const std::string& calendar);

private:
    bool SendLine(const std::function<std::optional<std::string>()>& make);
};

} // namespace OAuthentication
