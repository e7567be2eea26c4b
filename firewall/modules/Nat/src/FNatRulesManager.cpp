/*
 * Runs the editing window of one translation slot: the rules come from the slot, are edited in the
 * grid and are written back to the slot. The grid frame and this window share one rules object,
 * either the caller's or the window's own, so an edit is at once visible to the checks, the
 * comparison and the upload. A separate reference copy tells whether anything changed. The focused
 * cell also steers the object palette to the kinds that the rule's type can use there.
 */
#include "firewall/modules/Nat/src/FNatRulesManager.h"

#include "firewall/modules/Nat/src/FrNatRulesEdition.h"
#include "firewall/modules/Nat/src/NatChecks.h"
#include "firewall/modules/Nat/src/NatOptionDialogs.h"
#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "commonlib/IDebug.h"

#include <QPushButton>
#include <QTabBar>

// RulesFrame() returns the frame created in this call, which is why the static_cast holds. rules_
// reads ownRules_, so ownRules_ must stay declared before it in the class.
TforNatRulesManager::TforNatRulesManager(
    QWidget* owner, TFirewallSession* session, bool download, bool send, TNatConfig* rules, int32_t slotNumber)
    : TforRulesManager(owner, session, new TfrmNatRulesEdition, download, send,
          { "forNatRulesManager", "NAT rules edition", { 1180, 640 }, true, true, -1, { 380, 200 }, { 700, 470 } })
    , frmRules(static_cast<TfrmNatRulesEdition*>(RulesFrame()))
    , slotNumber_(slotNumber)
    , ownRules_(rules ? nullptr : std::make_unique<TNatConfig>())
    , rules_(rules ? rules : ownRules_.get())
{
    frmDiagnostic->tsMain->setTabVisible(1, false);
}

void TforNatRulesManager::EditExtraParameters()
{
    // The dialog works on a copy, so the rules keep their value unless it returns true.
    bool keep = rules_->KeepNAT;
    if (EditNatExtraParameters(keep, this))
        rules_->KeepNAT = keep;
}

bool TforNatRulesManager::DownloadSlot(std::string& name, std::string& comment)
{
    // The comment goes before the name here, while UploadToSlot takes the name first. Both are
    // strings, so a swap would compile unnoticed.
    return rules_->LoadSlot(Session(), slotNumber_, nullptr, comment, name);
}

void TforNatRulesManager::LoadRuleObjects()
{
    Session()->GetObjectList().LoadRuleObjects("nat");
}

void TforNatRulesManager::SetupFrames()
{
    // The frame gets rules_ itself, not a copy, so grid edits change the caller's list directly.
    frmRules->Setup(Session(), rules_, true, true);
    frmObjectDragNDrop->SetupPalette(Session(), nullptr, true, true, true, true, true, true, false);
    const TCommandVersion version = Session()->GetCommandVersion();
    // Command versions 1 and 2 hide the button; version 3, for example, shows it.
    bExtraParams->setVisible(version != 1 && version != 2);
}

void TforNatRulesManager::KeepReference()
{
    reference_.CopyFrom(*rules_);
}

bool TforNatRulesManager::SameAsReference() const
{
    return TNatConfig::SameAs(reference_, *rules_);
}

void TforNatRulesManager::CollectUsedObjects(TUsedObjects& used)
{
    try {
        rules_->CollectUsedObjects(Session()->GetObjectList(), used.Objects);
    } catch (const EObjectLoadError& e) {
        DebugWriteLog("nat", std::string("Objects not loaded: ") + e.what(), 0);
    }
}

void TforNatRulesManager::FollowColumn(int column, const QTreeWidgetItem* node)
{
    using P = TfrmObjectDragNDrop;
    using F = TfrmNatRulesEdition;
    using T = TNatRuleType;
    // The cast also gives null for a null node, so one test covers an empty focus and rows that
    // are not rules.
    const auto* row = dynamic_cast<const TTreeRule*>(node);
    if (!row || row->Rule->Separator)
        return;
    const T type = static_cast<const TNatRule*>(row->Rule)->Type;
    constexpr uint8_t addresses = P::ckHost | P::ckRange | P::ckNetwork | P::ckGroup;
    uint8_t kinds = 0;
    switch (column) {
    case F::colSource: kinds = type == T::Nomap ? P::ckHost | P::ckRange : addresses; break;
    case F::colDestination: kinds = addresses; break;
    case F::colDestinationPort:
    case F::colTranslatedPort:
        // For the other types the palette stays on the category it already shows.
        if (type == T::Map || type == T::Rdr || type == T::Split)
            frmObjectDragNDrop->SelectServicesCategory();
        return;
    case F::colTranslated:
        switch (type) {
        case T::Nomap: kinds = P::ckHost | P::ckNetwork | P::ckGroup; break;
        case T::Map: kinds = P::ckHost | P::ckRange | P::ckNetwork; break;
        case T::Bimap: kinds = addresses; break;
        case T::Rdr: kinds = P::ckHost; break;
        case T::Split: kinds = P::ckRange | P::ckGroup; break;
        case T::None: break;
        }
        break;
    default: break;
    }
    // Zero means the column or type has no address kinds to suggest, and the palette is left
    // alone.
    if (kinds)
        frmObjectDragNDrop->SelectAddressCategory(kinds);
}

void TforNatRulesManager::ValidateRules()
{
    TDiagnosticMessageList findings;
    try {
        // The checks run before the list is cleared, because loading objects may throw.
        findings = CheckNatRules(*rules_, Session()->GetObjectList(), Session()->GetNetworkConfig().Interfaces());
    } catch (const EObjectLoadError& e) {
        DebugWriteLog("nat", std::string("Objects not loaded: ") + e.what(), 0);
    }
    frmDiagnostic->BeginRefill();
    frmDiagnostic->ClearAll();
    for (const TDiagnosticMessage& finding : findings)
        frmDiagnostic->AddError(finding.Text, finding.RuleNumber, finding.Column);
    // These must be added before the HasWarnings() test below, which decides whether the tab
    // appears.
    AddUnreadLineWarnings();
    frmDiagnostic->EndRefill();
    // The rules have no warnings of their own: the tab shows only for a line kept as it stands.
    frmDiagnostic->tsMain->setTabVisible(1, frmDiagnostic->HasWarnings());
}

bool TforNatRulesManager::SendSlot(const std::string& name, const std::string& comment)
{
    return rules_->UploadToSlot(Session(), slotNumber_, name, comment, true);
}
