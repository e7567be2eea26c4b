#pragma once

// The window that edits one filter slot: its name and comment, the rules
// grid with its control panel, the object palette, the findings about the
// rules (invalid names as errors, useless rules as warnings from the
// background analysis), and the upload on OK.

#include "firewall/modules/filter/src/FilterOptionDialogs.h"
#include "firewall/modules/frames/src/FRulesManager.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OQos.h"

#include <memory>
#include <string>

class TfrmFilterRulesEdition;
class TWarningComputer;

class TforFilterRulesManager : public TforRulesManager {
    Q_OBJECT
public:
    // rules: the caller's (kept), or none (the window keeps its own).
    TforFilterRulesManager(QWidget* owner, TFirewallSession* session, bool download, bool upload, TFilterConfig* rules,
        int32_t slotNumber, TSlotScope scope);
    ~TforFilterRulesManager() override;

    TFilterConfig& Rules() const override { return *rules_; }
    // The rules' invalid names as errors in the findings.
    void ValidateRules() override;
    // A new pass of the analysis over the rules as they are now.
    void RequestAnalysis();

    TfrmFilterRulesEdition* frmRules;

protected:
    // The intrusion-prevention profiles and the QoS configuration besides the objects.
    bool DownloadSlot(std::string& name, std::string& comment) override;
    void LoadRuleObjects() override;
    void SetupFrames() override;
    void KeepReference() override;
    bool SameAsReference() const override;
    void CollectUsedObjects(TUsedObjects& used) override;
    void FollowColumn(int column, const QTreeWidgetItem* node) override;
    bool SendSlot(const std::string& name, const std::string& comment) override;
    // The findings, then the background analysis for the warnings.
    void RulesChanged() override;
    // The appliance refuses to activate a slot that routes without a default route.
    void WarnBeforeSending() override;

private:
    int32_t slotNumber_;
    TSlotScope scope_;
    std::unique_ptr<TFilterConfig> ownRules_;
    TFilterConfig* rules_;
    TFilterConfig reference_;
    TProfileList profiles_;
    TQosConfig qos_;
    std::unique_ptr<TWarningComputer> analysis_;
};
