#pragma once

// The command builder of the proxy area: reads an appliance's HTTP, SMTP,
// POP3 and FTP proxies and the redirections into the proxy model, and sends
// back only what differs from the reference copies, then the activation.
// Every value goes through the command-value checks: a value that cannot
// travel is shown and the whole send leaves nothing on the wire.

#include "firewall/modules/Proxy/src/OProxy.h"
#include "firewall/modules/src/OCmdDomain.h"

#include <functional>
#include <string>
#include <vector>

class TZELProxyCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // Profiles: "CONFIG PROXY HTTP|SMTP|POP3|FTP LIST".
    bool LoadHttpProfiles(TProfileList& profiles);
    bool LoadSmtpProfiles(TProfileList& profiles);
    bool LoadPop3Profiles(TProfileList& profiles);
    bool LoadFtpProfiles(TProfileList& profiles);

    // "CONFIG PROXY <protocol> STATE": state false first, then key "state" of "Result".
    bool GetProxyState(const std::string& protocol, bool& state);

    // The downloads of each protocol fill the settings and commit the references.
    bool DownloadHTTPConfig(TProxyHTTPPropertyList& list);
    bool DownloadSMTPConfig(TProxySMTPPropertyList& list);
    bool DownloadPOP3Config(TProxyPOP3PropertyList& list);
    // Appends one property per profile: the configuration must be empty.
    bool DownloadFTPConfig(TProxyFtpConfiguration& configuration);
    // Loads the four profile lists and the redirections into global (made when null).
    bool DownloadGlobalConfig(TProfileList& http, TProfileList& smtp, TProfileList& pop3, TProfileList& ftp,
                              std::unique_ptr<TProxyGlobalProperty>& global);

    bool DownloadHttpProfile(TProxyHTTPProperty& property);
    bool DownloadSmtpProfile(TProxySMTPProperty& property);
    bool DownloadPop3Profile(TProxyPop3Property& property);
    bool DownloadFtpProfile(TProxyFtpProperty& property);

    // The uploads: true when every line sent was accepted (or nothing had to
    // be sent). HTTP, SMTP and POP3 go on after a refused line and activate
    // what was accepted; the SMTP filter rules are sent as REMOVE and ADD
    // lines by position, and a refused one cancels the activation. FTP stops
    // at the first refused line and cancels the activation.
    bool UploadHTTPConfig(TProxyHTTPPropertyList& list);
    bool UploadSMTPConfig(TProxySMTPPropertyList& list);
    bool UploadPOP3Config(TProxyPOP3PropertyList& list);
    bool UploadFTPConfig(TProxyFtpConfiguration& configuration);
    // Replaces the appliance's redirections by the edited ones and activates.
    // False, nothing sent, when they did not change; on a refused line the
    // activation is cancelled and the redirections are read again (profiles
    // looked up in the four lists) as the new reference.
    bool UploadGlobalConfig(TProxyGlobalProperty& global, TProfileList& http, TProfileList& smtp,
                            TProfileList& pop3, TProfileList& ftp);

    // The renamed profiles; true when none was renamed.
    bool RenameHttpProfiles(TProfileList& profiles);
    bool RenameSmtpProfiles(TProfileList& profiles);
    bool RenamePop3Profiles(TProfileList& profiles);

    // DEFAULT of the profile, the activation, then the profile read again.
    bool ResetHttpProfile(TProxyHTTPProperty& property);
    bool ResetSmtpProfile(TProxySMTPProperty& property);
    bool ResetPop3Profile(TProxyPop3Property& property);
    bool ResetFtpProfile(TProxyFtpProperty& property);

    bool Activate();
    bool CancelActivation();

    // The SMTP filter rules of a profile; the list is refilled only on success.
    bool ListSmtpRules(const TProfile& profile, TSmtpRuleList& rules);

    // One line of the plan of an upload. With File the step is an upload of
    // the file kind Line; an empty Line is a step that cannot be sent (a
    // refusal). A refused Critical step cancels the activation and ends the
    // upload; a refused step of a Group skips the later steps of its group.
    // A Profile step travels as the profile commands do (8-bit text, as the
    // profile list is read back).
    struct TStep {
        std::string Line;
        const TStringList* File = nullptr;
        bool Critical = false;
        int Group = 0;
        bool Profile = false;
    };

private:
    bool LoadProfiles(const char* protocol, TProfileList& profiles);
    bool DownloadMailProfile(const char* protocol, TProxyMailProperty& property, bool smtp);
    bool ResetProfile(const std::function<std::string()>& defaultLine);
    bool ReadState(const std::string& line, const char* key, bool& state);
    bool ReadLines(const std::string& line, TStringList& lines);
    bool ReadRedirects(TProfileList& http, TProfileList& smtp, TProfileList& pop3, TProfileList& ftp,
                       TRedirectedPortList& redirects);
    bool SendStep(const TStep& step);
    // Sends every step in order (each refused one shown); ends with the
    // activation when one was accepted. True when every step was accepted.
    bool SendStepsThenActivate(const std::vector<TStep>& steps);
    // Sends the steps, then the activation, until one is refused, which
    // cancels the activation; true when all were accepted.
    bool SendStepsUntilRefused(const std::vector<TStep>& steps);
    std::string ServiceNameOfPort(const char* port);
};
