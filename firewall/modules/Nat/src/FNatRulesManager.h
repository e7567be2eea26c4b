#pragma once

// The window that edits one address translation slot: its name and comment,
// the rules grid with its mode buttons, the object palette, the findings of
// the checks (run on every change), the extra parameters, and the upload on OK.

#include "firewall/modules/frames/src/FSessionBasic.h"
#include "firewall/modules/src/rules/ONat.h"

#include <memory>
#include <string>

class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class TfrmNatRulesEdition;
class TfrmObjectDragNDrop;
class TfrmRulesControlPanel;
class TfrmRulesDiagnostic;

class TforNatRulesManager : public TforSessionBasic {
    Q_OBJECT
public:
    // rules: the caller's (kept), or none (the window keeps its own).
    TforNatRulesManager(QWidget* owner, TFirewallSession* session, bool download, bool send, TNatConfig* rules,
        int32_t slotNumber);
    ~TforNatRulesManager() override;

    // Downloads the slot when asked and loads the session's objects behind
    // the wait window; false when the download failed.
    bool Prepare();
    std::string SlotName() const;
    std::string SlotComment() const;
    TNatConfig& Rules() const { return *rules_; }
    // The checks of the rules as they are now, as errors in the findings.
    void ValidateRules();

    QLineEdit* edSlotName;
    QLineEdit* edSlotComment;
    TfrmNatRulesEdition* frmRules;
    TfrmRulesControlPanel* frmControlPanel;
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
    // The palette shows what the focused column of the rule takes.
    void FollowColumn(int column, const QTreeWidgetItem* node);

    bool download_, send_;
    int32_t slotNumber_;
    std::unique_ptr<TNatConfig> ownRules_;
    TNatConfig* rules_;
    TNatConfig reference_;
    std::string nameAtOpening_;
    bool shown_ = false;
};
