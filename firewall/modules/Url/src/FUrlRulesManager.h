#pragma once

// The window that edits one URL filter slot of current appliances: its name
// and comment, the rules grid, the object palette, the findings of the checks
// (run at every change), the slot's default answer, and the upload on OK.

#include "firewall/modules/frames/src/FSessionBasic.h"
#include "firewall/modules/src/rules/OUrl.h"

#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TfrmObjectDragNDrop;
class TfrmRulesControlPanel;
class TfrmRulesDiagnostic;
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

class TforUrlRulesManager : public TforSessionBasic {
    Q_OBJECT
public:
    // rules: the caller's (edited in place), or none (the window keeps its own).
    TforUrlRulesManager(QWidget* owner, TFirewallSession* session, bool download, bool send, TUrlConfig* rules,
        int32_t slotNumber);

    // Behind the wait window: the slot when asked, the session's rule
    // objects and the URL groups; false when the slot could not be read.
    bool Prepare();
    std::string SlotName() const;
    std::string SlotComment() const;
    TUrlConfig& Rules() const { return *rules_; }
    TUrlGroupConfig& Groups() { return groups_; }
    // The checks of the rules as they are now, into the findings.
    void ValidateRules();

    QLineEdit* edSlotName;
    QLineEdit* edSlotComment;
    TfrmUrlFilterRulesEdition* frmRules;
    TfrmRulesControlPanel* frmRulesControlPanel;
    TfrmObjectDragNDrop* frmObjectDragNDrop;
    TfrmRulesDiagnostic* frmDiagnostic;
    QPushButton* bPrint;
    QPushButton* bExtraParams;

    void IsModified(bool& modified) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    // OK: checks, confirmation and the upload; false keeps the window open.
    bool Confirm();
    void FocusFinding(const struct TDiagnosticMessage* finding);
    // The palette shows what the focused rule column takes.
    void FollowColumn(int column);

    bool download_, send_;
    int32_t slotNumber_;
    std::unique_ptr<TUrlConfig> ownRules_;
    TUrlConfig* rules_;
    TUrlConfig reference_;
    TUrlGroupConfig groups_;
    std::string nameAtOpening_;
    bool shown_ = false;
};
