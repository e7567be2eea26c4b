#pragma once

// The SMTP filter rules window: the profile bar and the rules of the profile
// shown, edited on a working copy of the caller's SMTP settings. OK hands
// every profile's settings back to the caller; Cancel drops them.

#include "firewall/modules/Proxy/src/OProxy.h"

#include "compo/BasicForm.h"

#include <memory>

class TFirewallSession;
class TProfile;
class TProfileList;
class TfraProfiles;
class TfrmRulesControlPanel;
class TfrmSMTPRulesEdition;

class TforSMTPFilterRules : public TforBasic {
    Q_OBJECT
public:
    TforSMTPFilterRules(TFirewallSession* session, TProfileList& profiles, const TProxySMTPPropertyList& settings,
        TProfile* profile, QWidget* owner = nullptr);
    ~TforSMTPFilterRules() override;

    // The window shown modally; on OK settings takes the working copy. True on OK.
    static bool Execute(
        TFirewallSession* session, TProfileList& profiles, TProxySMTPPropertyList& settings, TProfile* profile);

    // The rules of the new profile in the grid; the old profile's list keeps its edits.
    void ShowProfileRules(TProfile* old, TProfile* profile, bool& accept);
    TProxySMTPPropertyList& Working() { return *working_; }

    TfraProfiles* fraProfiles;
    TfrmSMTPRulesEdition* frmRules;
    TfrmRulesControlPanel* frmControlPanel;

private:
    void LoadRules(TProfile* profile, bool translate);

    TFirewallSession* session_;
    std::unique_ptr<TProxySMTPPropertyList> working_;
};
