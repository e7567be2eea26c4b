#include "firewall/modules/src/model/OAuth.h"

#include <strings.h>

namespace OAuth {

const std::vector<std::string_view> kAuthMethodWords{"none", "ssl", "transparentssl", "srp", "radius",
                                                     "ntlm", "kerberos", "spnego", "plain"};
const std::vector<std::string_view> kRedirectMethodWords{"", "transparentssl", "srp", "spnego", "other"};
const std::vector<std::string_view> kEnrolmentTypeWords{"none", "ldap", "pki"};
const std::vector<std::string_view> kPasswordPolicyWords{"No", "Can", "Must"};
const std::vector<std::string_view> kCookieModeWords{"None", "Session", "Time"};
const std::vector<std::string_view> kTimeRangeActionWords{"Pass", "Block", "Default"};

namespace {

    template <class T>
    T Lookup(const std::vector<std::string_view>& words, std::string_view text, T fallback)
    {
        for (size_t i = 0; i < words.size(); ++i)
            if (words[i].size() == text.size() && strncasecmp(words[i].data(), text.data(), text.size()) == 0)
                return T(i);
        return fallback;
    }

} // namespace

TEnrolmentType KeywordToEnrolmentType(std::string_view text, TEnrolmentType fallback)
{
    return Lookup(kEnrolmentTypeWords, text, fallback);
}

TPasswordPolicy KeywordToPasswordPolicy(std::string_view text, TPasswordPolicy fallback)
{
    return Lookup(kPasswordPolicyWords, text, fallback);
}

TCookieMode KeywordToCookieMode(std::string_view text, TCookieMode fallback)
{
    return Lookup(kCookieModeWords, text, fallback);
}

TTimeRangeAction KeywordToTimeRangeAction(std::string_view text, TTimeRangeAction fallback)
{
    return Lookup(kTimeRangeActionWords, text, fallback);
}

TAuthMethod KeywordToAuthMethod(std::string_view text, TAuthMethod fallback)
{
    return Lookup(kAuthMethodWords, text, fallback);
}

TRedirectMethod KeywordToRedirectMethod(std::string_view text, TRedirectMethod fallback)
{
    return Lookup(kRedirectMethodWords, text, fallback);
}

void TAuthSPNEGO::Clear()
{
    Principal.clear();
    Domain.clear();
}

bool TAuthSPNEGO::Equals(const TAuthSPNEGO& other) const
{
    return Principal == other.Principal && Domain == other.Domain;
}

void TIntMethods::SetDefaultMethod(TAuthMethod method)
{
    if (method == amSsl || method == amTransparentSsl || method == amSpnego)
        throw EAuthAssertion("not a default method: " + std::string(kAuthMethodWords[method]));
    DefaultMethod = method;
}

TInterface::TInterface() : Reference(CreateBare()) {}

std::unique_ptr<TInterface> TInterface::CreateBare()
{
    return std::unique_ptr<TInterface>(new TInterface(Bare{}));
}

void TInterface::Assign(const TInterface& source)
{
    Advanced = source.Advanced;
    Enrolment = source.Enrolment;
    Methods = source.Methods;
    Password = source.Password;
    AuthState = source.AuthState;
    Time = source.Time;
    TimeRange = source.TimeRange;
    Wpad = source.Wpad;
}

void TInterface::Clear()
{
    Advanced.Clear();
    Enrolment.Clear();
    Methods.Clear();
    Password.Clear();
    AuthState = false;
    Time.Clear();
    TimeRange.Clear();
    Wpad = false;
}

void TInterface::Snapshot()
{
    if (!Reference)
        throw EAuthAssertion("snapshot of an interface without reference");
    Reference->Assign(*this);
}

TAuth::TAuth() : Reference(CreateBare()) {}

std::unique_ptr<TAuth> TAuth::CreateBare()
{
    return std::unique_ptr<TAuth>(new TAuth(Bare{}));
}

void TAuth::Assign(const TAuth& source)
{
    Advanced = source.Advanced;
    WebPortal = source.WebPortal;
    Radius = source.Radius;
    SSL = source.SSL;
    NTLM = source.NTLM;
    Kerberos = source.Kerberos;
    SPNEGO = source.SPNEGO;
    Internal.Assign(source.Internal);
    External.Assign(source.External);
    PacFile = source.PacFile;
}

void TAuth::Clear()
{
    Advanced.Clear();
    WebPortal.Clear();
    Radius.Clear();
    SSL.Clear();
    NTLM.Clear();
    Kerberos.Clear();
    SPNEGO.Clear();
    Internal.Clear();
    External.Clear();
    PacFile = TPath();
}

void TAuth::Snapshot()
{
    if (!Reference)
        throw EAuthAssertion("snapshot of a model without reference");
    Reference->Assign(*this);
    Internal.Snapshot();
    External.Snapshot();
}

} // namespace OAuth
