/*
 * Binds the URL rules grid, the object palette and the findings list to one filter slot, and runs
 * the small dialog for the slot's default answer. Grid, checks, reference copy, download and
 * upload go through the one pointer rules_, whether the list is the caller's or the window's own.
 * The grid and the palette get the address of groups_, so groups that the grid reloads in place
 * are also the ones the checks read.
 */
#include "firewall/modules/Url/src/FUrlRulesManager.h"

#include "firewall/modules/Url/src/FrUrlFilterRulesEdition.h"
#include "firewall/modules/Url/src/OUrlCmd.h"
#include "firewall/modules/Url/src/UrlChecks.h"
#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "commonlib/IDebug.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QVBoxLayout>

TforUrlFilterOptions::TforUrlFilterOptions(QWidget* owner, bool allowByDefault)
    : TforBasic(owner)
    , cbDefault(new QCheckBox("Allow access if no rules match", ClientArea()))
{
    setObjectName("forUrlFilterOptions");
    setWindowTitle("Url filter rules options");
    cbDefault->setObjectName("cbDefault");
    cbDefault->setChecked(allowByDefault);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(12, 12, 12, 6);
    layout->addWidget(cbDefault);
}

bool EditUrlFilterOptions(bool& allowByDefault, QWidget* owner)
{
    TforUrlFilterOptions dialog(owner, allowByDefault);
    // Any other way of closing leaves the caller's flag as it was.
    if (dialog.exec() != mrOk)
        return false;
    allowByDefault = dialog.cbDefault->isChecked();
    return true;
}

// The cast of RulesFrame() relies on the base being given a TfrmUrlFilterRulesEdition here.
// ownRules_ must stay declared before rules_, which takes its pointer when the caller passes no
// rules.
TforUrlRulesManager::TforUrlRulesManager(
    QWidget* owner, TFirewallSession* session, bool download, bool send, TUrlConfig* rules, int32_t slotNumber)
    : TforRulesManager(owner, session, new TfrmUrlFilterRulesEdition, download, send,
          { "forUrlRulesManager", "Url rules edition", { 980, 600 }, false, true, -1, { 340, 200 }, { 600, 370 } })
    , frmRules(static_cast<TfrmUrlFilterRulesEdition*>(RulesFrame()))
    , slotNumber_(slotNumber)
    , ownRules_(rules ? nullptr : std::make_unique<TUrlConfig>())
    , rules_(rules ? rules : ownRules_.get())
{
}

void TforUrlRulesManager::EditExtraParameters()
{
    EditUrlFilterOptions(rules_->Default, this);
}

bool TforUrlRulesManager::DownloadSlot(std::string& name, std::string& comment)
{
    return rules_->LoadSlot(Session(), slotNumber_, nullptr, comment, name);
}

void TforUrlRulesManager::LoadRuleObjects()
{
    Session()->GetObjectList().LoadRuleObjects("url");
    // Without groups every group a rule names is reported by the checks.
    if (!OUrlCmd::TUrlCmd(Session()).DownloadGroups(groups_))
        groups_.Clear();
}

void TforUrlRulesManager::SetupFrames()
{
    frmRules->SetupUrl(Session(), rules_, &groups_, true);
    // A reloaded group list can add or drop names that rules use, so the findings have to be
    // worked out again.
    frmRules->OnGroupsChanged = [this](QObject*) { ValidateRules(); };
    // The sources' kinds and the URL groups: services have no place in a URL rule.
    frmObjectDragNDrop->SetupPalette(Session(), &groups_, true, true, true, true, false, false, true);
}

void TforUrlRulesManager::KeepReference()
{
    // Edits go straight into rules_, so a separate copy is needed to tell later whether something
    // changed.
    reference_.CopyFrom(*rules_);
}

bool TforUrlRulesManager::SameAsReference() const
{
    return reference_.SameAs(*rules_);
}

void TforUrlRulesManager::CollectUsedObjects(TUsedObjects& used)
{
    try {
        rules_->CollectUsedObjects(Session()->GetObjectList(), groups_, used.Objects, used.UrlGroups);
    } catch (const EObjectLoadError& e) {
        // The error ends here; used may then hold only part of the objects and groups.
        DebugWriteLog("url", std::string("Objects not loaded: ") + e.what(), 0);
    }
}

void TforUrlRulesManager::FollowColumn(int column, const QTreeWidgetItem*)
{
    using P = TfrmObjectDragNDrop;
    // Other columns leave the palette on the category it shows.
    if (column == TfrmUrlFilterRulesEdition::colSource)
        frmObjectDragNDrop->SelectAddressCategory(P::ckHost | P::ckRange | P::ckNetwork | P::ckGroup);
    else if (column == TfrmUrlFilterRulesEdition::colGroup)
        frmObjectDragNDrop->SelectCategory(P::catUrlGroups);
}

void TforUrlRulesManager::ValidateRules()
{
    // Declared outside the try, so it is empty after a load error and the refill below still runs.
    TUrlFindings findings;
    try {
        findings = CheckUrlRules(*rules_, Session()->GetObjectList(), groups_);
    } catch (const EObjectLoadError& e) {
        DebugWriteLog("url", std::string("Objects not loaded: ") + e.what(), 0);
    }
    frmDiagnostic->BeginRefill();
    frmDiagnostic->ClearAll();
    for (const TDiagnosticMessage& finding : findings.Errors)
        frmDiagnostic->AddError(finding.Text, finding.RuleNumber, finding.Column);
    for (const TDiagnosticMessage& finding : findings.Warnings)
        frmDiagnostic->AddWarning(finding.Text, finding.RuleNumber, finding.Column);
    // Has to follow ClearAll, which would otherwise remove these warnings too.
    AddUnreadLineWarnings();
    frmDiagnostic->EndRefill();
}

bool TforUrlRulesManager::SendSlot(const std::string& name, const std::string& comment)
{
    return rules_->UploadToSlot(Session(), slotNumber_, name, comment);
}
