#pragma once

// The default action, level and dump that the appliance gives new signatures
// (alarms) of each classification, and of classifications still to come,
// for one profile. Several classifications can be set at once.

#include "compo/BasicForm.h"

#include <vector>

class TImgListBox;
class TFirewallSession;
class TProfile;
class TZELCmd;
class TfrZelSignatureDefaults;
namespace OZEL {
class TZELConfig;
}

class TforZelSignatureValue : public TforBasic {
    Q_OBJECT
public:
    // The tag of the entry for classifications still to come.
    static constexpr int32_t kNewClassifications = 2147483647;

    TforZelSignatureValue(TFirewallSession* session, TZELCmd& command, OZEL::TZELConfig& config, TProfile& profile,
                          QWidget* owner = nullptr);

    // False, nothing shown, when the templates cannot be read (below command version 3).
    static bool Execute(TFirewallSession* session, TZELCmd& command, OZEL::TZELConfig& config, TProfile& profile);
    bool Initialize();
    void StoreTemplate();
    void lbSigClassifClick();
    // Sends the templates and activates them; false (the dialog stays open) when either failed.
    bool bOKClick();

    TImgListBox* lbSigClassif;
    TfrZelSignatureDefaults* frZelSignatureDefaults1;

    void IsModified(bool& modified) override { modified = false; }

private:
    int32_t TemplateOf(int32_t tag) const;

    TFirewallSession* session_;
    TZELCmd& command_;
    OZEL::TZELConfig& config_;
    TProfile& profile_;
    int32_t shown_ = kNewClassifications;
    std::vector<int> selection_;
};
