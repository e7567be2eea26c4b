#pragma once

// The window that edits one URL filter slot of current appliances: its name
// and comment, the rules grid, the object palette, the findings of the checks
// (run at every change), the slot's default answer, and the upload on OK.

#include "firewall/modules/frames/src/FRulesManager.h"
#include "firewall/modules/src/rules/OUrl.h"

#include <memory>
#include <string>

class QCheckBox;
class TfrmUrlFilterRulesEdition;

// The slot's answer when no rule matches; both firmware generations.
class TforUrlFilterOptions : public TforBasic {
    Q_OBJECT
public:
    TforUrlFilterOptions(QWidget* owner, bool allowByDefault);
    QCheckBox* cbDefault;
};

// The dialog on the slot's "Default" flag; true when closed with OK (the flag then set).
bool EditUrlFilterOptions(bool& allowByDefault, QWidget* owner);

class TforUrlRulesManager : public TforRulesManager {
    Q_OBJECT
public:
    // rules: the caller's (edited in place), or none (the window keeps its own).
    TforUrlRulesManager(QWidget* owner, TFirewallSession* session, bool download, bool send, TUrlConfig* rules,
        int32_t slotNumber);

    TUrlConfig& Rules() const override { return *rules_; }
    TUrlGroupConfig& Groups() { return groups_; }
    // The checks of the rules as they are now, into the findings.
    void ValidateRules() override;

    TfrmUrlFilterRulesEdition* frmRules;

protected:
    bool DownloadSlot(std::string& name, std::string& comment) override;
    // The URL groups besides the objects.
    void LoadRuleObjects() override;
    void SetupFrames() override;
    void KeepReference() override;
    bool SameAsReference() const override;
    void CollectUsedObjects(TUsedObjects& used) override;
    void FollowColumn(int column, const QTreeWidgetItem* node) override;
    bool SendSlot(const std::string& name, const std::string& comment) override;
    // The slot's default answer.
    void EditExtraParameters() override;

private:
    int32_t slotNumber_;
    std::unique_ptr<TUrlConfig> ownRules_;
    TUrlConfig* rules_;
    TUrlConfig reference_;
    TUrlGroupConfig groups_;
};
