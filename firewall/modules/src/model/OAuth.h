#pragma once

// The authentication settings of current appliances: the global parts
// (servers of the outside methods, certificates, switches) and one
// TInterface per interface category. Every object keeps beside its values a
// reference snapshot, the values last read from or written to the
// appliance; an upload sends only the parts that differ from it.

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace OAuth {

enum TAuthMethod : uint8_t { amNone, amSsl, amTransparentSsl, amSrp, amRadius, amNtlm, amKerberos, amSpnego, amPlain };
enum TRedirectMethod : uint8_t { rmNone, rmTransparentSsl, rmSrp, rmSpnego, rmOther };
enum TEnrolmentType : uint8_t { etNone, etLdap, etPki };
enum TPasswordPolicy : uint8_t { ppNo, ppCan, ppMust };
enum TCookieMode : uint8_t { cmNone, cmSession, cmTime };
enum TTimeRangeAction : uint8_t { traPass, traBlock, traDefault };

// Bit i stands for the method of value i.
using TAuthMethods = uint16_t;
constexpr TAuthMethods MethodBit(TAuthMethod method)
{
    return TAuthMethods(1u << method);
}

// The appliance's keyword of each value (entry i for value i).
extern const std::vector<std::string_view> kAuthMethodWords;
extern const std::vector<std::string_view> kRedirectMethodWords;
extern const std::vector<std::string_view> kEnrolmentTypeWords;
extern const std::vector<std::string_view> kPasswordPolicyWords;
extern const std::vector<std::string_view> kCookieModeWords;
extern const std::vector<std::string_view> kTimeRangeActionWords;

// The value whose keyword equals text without regard to case, else fallback.
TEnrolmentType KeywordToEnrolmentType(std::string_view text, TEnrolmentType fallback);
TPasswordPolicy KeywordToPasswordPolicy(std::string_view text, TPasswordPolicy fallback);
TCookieMode KeywordToCookieMode(std::string_view text, TCookieMode fallback);
TTimeRangeAction KeywordToTimeRangeAction(std::string_view text, TTimeRangeAction fallback);
TAuthMethod KeywordToAuthMethod(std::string_view text, TAuthMethod fallback);
TRedirectMethod KeywordToRedirectMethod(std::string_view text, TRedirectMethod fallback);

// A programming error of the model's callers (a snapshot of a bare object,
// a forbidden default method).
class EAuthAssertion : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct TAuthAdvanced {
    bool Anonymised = false, RealBind = false, UseDNS = false, UserPriority = false;
    void Clear() { *this = {}; }
    bool operator==(const TAuthAdvanced&) const = default;
    bool Equals(const TAuthAdvanced& other) const { return *this == other; }
};

struct TAuthHTTPS {
    std::string Certificate;
    std::vector<std::string> CACustom;
    void Clear() { *this = {}; }
    bool operator==(const TAuthHTTPS&) const = default;
    bool Equals(const TAuthHTTPS& other) const { return *this == other; }
};

// The shared keys are never read from the appliance: only typed and sent.
struct TAuthRadius {
    std::string Host, Port, Key, BackupPort, BackupKey, BackupHost;
    void Clear() { *this = {}; }
    bool operator==(const TAuthRadius&) const = default;
    bool Equals(const TAuthRadius& other) const { return *this == other; }
};

struct TAuthSSL {
    uint32_t CRLTimeout = 0;
    std::vector<std::string> CAVerify;
    void Clear() { *this = {}; }
    bool operator==(const TAuthSSL&) const = default;
    bool Equals(const TAuthSSL& other) const { return *this == other; }
};

struct TAuthNTLM {
    std::string Host, NetbiosName, BackupNetbiosName, Domain, BackupHost;
    void Clear() { *this = {}; }
    bool operator==(const TAuthNTLM&) const = default;
    bool Equals(const TAuthNTLM& other) const { return *this == other; }
};

struct TAuthKerberos {
    std::string Domain, BackupPort, Host, BackupHost, Port;
    void Clear() { *this = {}; }
    bool operator==(const TAuthKerberos&) const = default;
    bool Equals(const TAuthKerberos& other) const { return *this == other; }
};

struct TAuthSPNEGO {
    std::string Principal, Domain;
    TPath KeytabFile;   // a local keytab file to upload; not compared
    // Keeps KeytabFile.
    void Clear();
    bool Equals(const TAuthSPNEGO& other) const;
};

struct TIntAdvanced {
    bool MultipleUser = false;
    TCookieMode UseCookie = cmNone;
    bool OnlyOneLogin = false;
    void Clear() { *this = {}; }
    bool operator==(const TIntAdvanced&) const = default;
    bool Equals(const TIntAdvanced& other) const { return *this == other; }
};

struct TIntEnrolment {
    TEnrolmentType FormType = etNone;
    bool Mail = false;        // command versions up to 5
    std::string MailGroup;    // command version 6 and later
    void Clear() { *this = {}; }
    bool operator==(const TIntEnrolment&) const = default;
    bool Equals(const TIntEnrolment& other) const { return *this == other; }
};

class TIntMethods {
public:
    TAuthMethods Allowed = 0;
    TRedirectMethod ProxyRedirect = rmNone;
    TAuthMethod DefaultMethod = amNone;
    void Clear() { *this = {}; }
    // ssl, transparentssl and spnego are never a default method: EAuthAssertion.
    void SetDefaultMethod(TAuthMethod method);
    bool operator==(const TIntMethods&) const = default;
    bool Equals(const TIntMethods& other) const { return *this == other; }
};

struct TIntPwd {
    TPasswordPolicy UpdatePassword = ppNo;
    uint16_t PasswordExpire = 0;
    void Clear() { *this = {ppCan, 0}; }
    bool operator==(const TIntPwd&) const = default;
    bool Equals(const TIntPwd& other) const { return *this == other; }
};

struct TIntTime {
    int32_t MinTime = 0, MaxTime = 0, SsoTime = 0;
    void Clear() { *this = {}; }
    bool operator==(const TIntTime&) const = default;
    bool Equals(const TIntTime& other) const { return *this == other; }
};

struct TIntTimeRange {
    TTimeRangeAction Action = traPass;
    std::string CalendarId;
    void Clear() { *this = {traBlock, {}}; }
    bool operator==(const TIntTimeRange&) const = default;
    bool Equals(const TIntTimeRange& other) const { return *this == other; }
};

// The settings of one interface category (0 internal, 1 external).
class TInterface {
public:
    TInterface();   // with a reference snapshot
    static std::unique_ptr<TInterface> CreateBare();

    // Every value but the snapshot.
    void Assign(const TInterface& source);
    void Clear();
    // The values into Reference; EAuthAssertion on a bare object.
    void Snapshot();

    std::unique_ptr<TInterface> Reference;
    TIntAdvanced Advanced;
    TIntEnrolment Enrolment;
    TIntMethods Methods;
    TIntPwd Password;
    bool AuthState = false;
    TIntTime Time;
    TIntTimeRange TimeRange;
    bool Wpad = false;

private:
    struct Bare {};
    explicit TInterface(Bare) {}
};

class TAuth {
public:
    TAuth();   // with a reference snapshot
    static std::unique_ptr<TAuth> CreateBare();

    // Every value but the snapshots.
    void Assign(const TAuth& source);
    void Clear();
    // The values into Reference, and each interface into its own;
    // EAuthAssertion on a bare object.
    void Snapshot();

    TAuthAdvanced Advanced;
    TAuthHTTPS WebPortal;
    std::unique_ptr<TAuth> Reference;
    TAuthRadius Radius;
    TAuthSSL SSL;
    TAuthNTLM NTLM;
    TAuthKerberos Kerberos;
    TAuthSPNEGO SPNEGO;
    TInterface Internal;
    TInterface External;
    TPath PacFile;   // a local proxy auto-configuration file to upload

private:
    struct Bare {};
    explicit TAuth(Bare) {}
};

} // namespace OAuth
