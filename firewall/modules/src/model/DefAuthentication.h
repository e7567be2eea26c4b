#pragma once

// The name tables of the older appliances' global authentication settings:
// the methods, the web enrolment forms and the time-range actions, with the
// words the appliance reads and writes.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace OAuthentication {

enum TAuthenticationMethod : uint8_t { amNone, amPlain, amSsl, amSrp, amRadius, amKerberos, amNtlm, amSpnego };
// Bit i stands for the method of index i; {none} means that no method is allowed.
using TAuthenticationMethods = uint8_t;
constexpr TAuthenticationMethods MethodBit(TAuthenticationMethod method)
{
    return TAuthenticationMethods(1u << method);
}
constexpr bool HasMethod(TAuthenticationMethods set, TAuthenticationMethod method)
{
    return (set & MethodBit(method)) != 0;
}

enum TWebEnrolment : uint8_t { weNone, weLdap, wePki };
enum TTimeRangeAction : uint8_t { traPass, traBlock, traDefault };

inline constexpr std::array<std::string_view, 8> kMethodWords{"none", "plain", "ssl", "srp", "radius", "kerberos",
                                                              "ntlm", "spnego"};
inline constexpr std::array<std::string_view, 3> kWebEnrolmentWords{"None", "LDAP", "PKI"};
// What the setup window shows for each web enrolment form.
inline constexpr std::array<std::string_view, 3> kWebEnrolmentDisplay{"None", "LDAP", "LDAP/PKI"};
inline constexpr std::array<std::string_view, 3> kTimeRangeActionWords{"pass", "block", "default"};

class ETimeRangeActionConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EWebEnrolmentConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value whose word equals the text without regard to case; any other
// text raises the conversion error naming it.
TTimeRangeAction StrToTTimeRangeAction(std::string_view text);
TWebEnrolment StrToTWebEnrolment(std::string_view text);

} // namespace OAuthentication
