#pragma once

// The window that edits one filter slot: its name and comment, the rules
// grid with its control panel, the object palette, the findings about the
// rules (invalid names as errors, useless rules as warnings from the
// background analysis), and the upload on OK.

#include "firewall/modules/filter/src/FilterOptionDialogs.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/OFilter.h"
#include "firewall/modules/src/rules/OQos.h"

#include <memory>
#include <string>

class QLineEdit;
class QPushButton;
class TfrmFilterRulesEdition;
class TfrmObjectDragNDrop;
class TfrmRulesControlPanel;
class TfrmRulesDiagnostic;
class TWarningComputer;

class TforFilterRulesManager : public TforSessionBasic {
    Q_OBJECT
public:
    // rules: the caller's (kept), or none (the window keeps its own).
    TforFilterRulesManager(QWidget* owner, TFirewallSession* session, bool download, bool upload, TFilterConfig* rules,
        int32_t slotNumber, TSlotScope scope);
    ~TforFilterRulesManager() override;

    // Downloads the slot when asked and loads the session's objects, the
    // intrusion-prevention profiles and the QoS configuration behind the
    // wait window; false when the download failed.
    bool Prepare();
    std::string SlotName() const;
    std::string SlotComment() const;
    TFilterConfig& Rules() const { return *rules_; }
    // The rules' invalid names as errors in the findings.
    void ValidateRules();
    // A new pass of the analysis over the rules as they are now.
    void RequestAnalysis();

    QLineEdit* edSlotName;
    QLineEdit* edSlotComment;
    TfrmFilterRulesEdition* frmRules;
    TfrmRulesControlPanel* frmRulesControlPanel;
    TfrmObjectDragNDrop* frmObjectDragNDrop;
    TfrmRulesDiagnostic* frmDiagnostic;
    QPushButton* bPrint;

    void IsModified(bool& modified) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    // OK: checks, confirmation and the upload; false keeps the window open.
    bool Confirm();
    void ShowFindings();
    // The palette follows the kinds the focused rule column takes.
    void FollowColumn(int column);

    bool download_, upload_;
    int32_t slotNumber_;
    TSlotScope scope_;
    std::unique_ptr<TFilterConfig> ownRules_;
    TFilterConfig* rules_;
    TFilterConfig reference_;
    std::string downloadedName_;
    TProfileList profiles_;
    TQosConfig qos_;
    std::unique_ptr<TWarningComputer> analysis_;
    bool shown_ = false;
};
