#pragma once

// The window that edits one rules slot, whatever kind of rule it holds: the
// slot name bar, the rules grid beside its control panel, the object palette
// beside the findings, Print (and Extra parameters where the kind has any),
// the download behind the wait window, the checks at every change, and the
// upload on OK. A derived window supplies the rule kind: its grid, its slot
// commands, its checks and the palette it shows.

#include "firewall/modules/frames/src/FSessionBasic.h"

#include <QList>
#include <QSize>
#include <QString>

#include <string>

class QLineEdit;
class QPushButton;
class QSplitter;
class QTreeWidgetItem;
class TRulesConfig;
class TfrmObjectDragNDrop;
class TfrmRulesControlPanel;
class TfrmRulesDiagnostic;
class TfrmRulesEdition;
struct TDiagnosticMessage;
struct TUsedObjects;

// What tells the windows of the rule kinds apart besides their grid.
struct TRulesManagerShape {
    const char* Name;
    QString Title;
    QSize Size;
    // The normal / expanded mode buttons; the mode chosen is kept for the next window.
    bool ModePanel = true;
    bool ExtraParameters = false;
    // Between the grid and its control panel; -1: the style's.
    int PanelSpacing = -1;
    // The grid over the lower row, and the palette beside the findings; empty: by the stretch.
    QList<int> RowSizes;
    QList<int> LowerSizes;
};

class TforRulesManager : public TforSessionBasic {
    Q_OBJECT
public:
    // frame: the grid of the rule kind, taken into the window.
    TforRulesManager(QWidget* owner, TFirewallSession* session, TfrmRulesEdition* frame, bool download, bool send,
        const TRulesManagerShape& shape);
    ~TforRulesManager() override;

    // Downloads the slot when asked and loads what the rules refer to behind
    // the wait window; false when the download failed.
    bool Prepare();
    std::string SlotName() const;
    std::string SlotComment() const;
    virtual TRulesConfig& Rules() const = 0;
    // The checks of the rules as they are now, into the findings.
    virtual void ValidateRules() = 0;

    QLineEdit* edSlotName = nullptr;
    QLineEdit* edSlotComment = nullptr;
    TfrmRulesControlPanel* frmRulesControlPanel = nullptr;
    TfrmObjectDragNDrop* frmObjectDragNDrop = nullptr;
    TfrmRulesDiagnostic* frmDiagnostic = nullptr;
    QPushButton* bPrint = nullptr;
    // Null where the rule kind has no extra parameters.
    QPushButton* bExtraParams = nullptr;

    void IsModified(bool& modified) override;

protected:
    TfrmRulesEdition* RulesFrame() const { return rulesFrame_; }

    // ---- What a derived window supplies
    // Reads the slot into Rules(); false when it could not be read.
    virtual bool DownloadSlot(std::string& name, std::string& comment) = 0;
    // After a successful download (or none): what the checks and the palette need.
    virtual void LoadRuleObjects() = 0;
    // When the window first shows: the grid on Rules() and the palette.
    virtual void SetupFrames() = 0;
    // A copy of Rules() as the window opens, and whether Rules() is still the same.
    virtual void KeepReference() = 0;
    virtual bool SameAsReference() const = 0;
    virtual void CollectUsedObjects(TUsedObjects& used) = 0;
    // The palette follows what the focused column of the rule takes.
    virtual void FollowColumn(int column, const QTreeWidgetItem* node) = 0;
    // Sends the slot; false (the failure shown) keeps the window open.
    virtual bool SendSlot(const std::string& name, const std::string& comment) = 0;
    // After each change of the rules; the base validates them.
    virtual void RulesChanged();
    // On OK, once the checks passed, before the upload is offered.
    virtual void WarnBeforeSending();
    // The dialog behind Extra parameters.
    virtual void EditExtraParameters();
    // A warning for each line of Rules() that no reader understood (it is
    // sent back as it stands); the derived windows add them with their own.
    void AddUnreadLineWarnings();

    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    // OK: checks, confirmation and the upload; false keeps the window open.
    bool Confirm();
    void FocusFinding(const TDiagnosticMessage* finding);
    void ShowFindings();

    TfrmRulesEdition* rulesFrame_;
    bool download_, send_, modePanel_;
    std::string nameAtOpening_;
    bool openedEmpty_ = true;
    bool shown_ = false;
};
