#include "firewall/modules/PKI/src/PKIEnrolment.h"

#include "firewall/modules/src/model/OAuth.h"
#include "firewall/modules/src/model/OAuthentication.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IAuth.h"

namespace {

constexpr int32_t kMinTime = 900;
constexpr int32_t kMaxTime = 3600;

// The older global settings serve command sets up to 2.
bool OlderSettings(TFirewallSession* session)
{
    return session->GetCommandVersion() <= 2;
}

template <class Time>
void DefaultTimes(Time& minTime, Time& maxTime)
{
    if (minTime == 0)
        minTime = kMinTime;
    if (maxTime == 0 || maxTime < minTime)
        maxTime = kMaxTime;
}

} // namespace

bool SwitchPKIEnrolmentOn(TFirewallSession* session)
{
    if (OlderSettings(session)) {
        OAuthentication::TAuthProperties settings;
        if (!IAuth::Download(session, &settings))
            return false;
        settings.Revert();
        settings.State = true;
        settings.WebEnrolment = OAuthentication::wePki;
        DefaultTimes(settings.MinTime, settings.MaxTime);
        return IAuth::Upload(session, &settings, false);
    }
    OAuth::TAuth settings;
    if (!IAuth::DownloadAuthConfig(session, &settings))
        return false;
    settings.Internal.AuthState = true;
    settings.Internal.Enrolment.FormType = OAuth::etPki;
    DefaultTimes(settings.Internal.Time.MinTime, settings.Internal.Time.MaxTime);
    return IAuth::UploadAuthConfig(session, &settings);
}

bool PKIEnrolmentInUse(TFirewallSession* session)
{
    if (OlderSettings(session)) {
        OAuthentication::TAuthProperties settings;
        return IAuth::Download(session, &settings) && settings.OrigWebEnrolment == OAuthentication::wePki;
    }
    OAuth::TAuth settings;
    return IAuth::DownloadAuthConfig(session, &settings)
        && (settings.Internal.Enrolment.FormType == OAuth::etPki
            || settings.External.Enrolment.FormType == OAuth::etPki);
}
