#pragma once

// The window that edits one address translation slot: its name and comment,
// the rules grid with its mode buttons, the object palette, the findings of
// the checks (run on every change), the extra parameters, and the upload on OK.

#include "firewall/modules/frames/src/FRulesManager.h"
#include "firewall/modules/src/rules/ONat.h"

#include <memory>
#include <string>

class TfrmNatRulesEdition;

class TforNatRulesManager : public TforRulesManager {
    Q_OBJECT
public:
    // rules: the caller's (kept), or none (the window keeps its own).
    TforNatRulesManager(QWidget* owner, TFirewallSession* session, bool download, bool send, TNatConfig* rules,
        int32_t slotNumber);

    TNatConfig& Rules() const override { return *rules_; }
    // The checks of the rules as they are now, as errors in the findings.
    void ValidateRules() override;

    TfrmNatRulesEdition* frmRules;

protected:
    bool DownloadSlot(std::string& name, std::string& comment) override;
    void LoadRuleObjects() override;
    // Extra parameters where the firmware has them.
    void SetupFrames() override;
    void KeepReference() override;
    bool SameAsReference() const override;
    void CollectUsedObjects(TUsedObjects& used) override;
    void FollowColumn(int column, const QTreeWidgetItem* node) override;
    bool SendSlot(const std::string& name, const std::string& comment) override;
    // Whether the slot keeps the translations of established connections.
    void EditExtraParameters() override;

private:
    int32_t slotNumber_;
    std::unique_ptr<TNatConfig> ownRules_;
    TNatConfig* rules_;
    TNatConfig reference_;
};
