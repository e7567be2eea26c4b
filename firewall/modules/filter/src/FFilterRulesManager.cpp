/*
 * Drives the editing of one filter slot: it loads the rules and the objects they refer to, hands
 * them to the rules grid and the object palette, checks them, and saves them back. The methods
 * share rules_, which is either the caller's configuration or one owned here, along with qos_ and
 * profiles_. After a change, errors are computed at once from the rules, while warnings arrive
 * later through the callback of analysis_, which works on a snapshot. Both end up in
 * frmDiagnostic, which clears errors and warnings separately so that neither pass wipes the
 * other's results.
 */
#include "firewall/modules/filter/src/FFilterRulesManager.h"

#include "firewall/modules/filter/src/FilterAnalysis.h"
#include "firewall/modules/filter/src/FrFilterRulesEdition.h"
#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "commonlib/Format.h"
#include "compo/PersistentFormData.h"
#include "compo/ZelMessageDlg.h"

// When rules is null the window allocates its own configuration; otherwise it edits the caller's
// object in place, which must therefore outlive the window. The static_cast on RulesFrame() relies
// on the frame created in the base initializer being a TfrmFilterRulesEdition.
TforFilterRulesManager::TforFilterRulesManager(QWidget* owner, TFirewallSession* session, bool download, bool upload,
    TFilterConfig* rules, int32_t slotNumber, TSlotScope scope)
    : TforRulesManager(owner, session, new TfrmFilterRulesEdition, download, upload,
          { "forFilterRulesManager", "Filter rules edition", { 1000, 600 }, true, false, 4, {}, {} })
    , frmRules(static_cast<TfrmFilterRulesEdition*>(RulesFrame()))
    , slotNumber_(slotNumber)
    , scope_(scope)
    , ownRules_(rules ? nullptr : std::make_unique<TFilterConfig>())
    , rules_(rules ? rules : ownRules_.get())
{
    new TPersistentFormData(this);
}

TforFilterRulesManager::~TforFilterRulesManager()
{
    // The analysis goes before the frames its results would reach.
    analysis_.reset();
}

bool TforFilterRulesManager::DownloadSlot(std::string& name, std::string& comment)
{
    // LoadSlot takes comment before name, while SaveSlot in SendSlot takes name first; both are
    // plain strings, so a swap would compile unnoticed.
    return rules_->LoadSlot(Session(), slotNumber_, scope_, nullptr, comment, name);
}

void TforFilterRulesManager::LoadRuleObjects()
{
    TFirewallSession* session = Session();
    session->GetObjectList().LoadRuleObjects("filter");
    // Without the modules the profiles and queues stay empty (their bindings log it).
    IZEL::ZELProfileList(session, &profiles_);
    const TCommandVersion version = session->GetCommandVersion();
    // For versions 1 and 2 nothing is loaded into qos_, so ValidateRules reports a rule's queue
    // unless qos_ already holds that name.
    if (version != 1 && version != 2)
        IQos::LoadQosConfiguration(session, &qos_, 2);
}

void TforFilterRulesManager::SetupFrames()
{
    frmRules->Setup(Session(), rules_, true, &qos_, &profiles_, true);
    frmRules->Scope = scope_;
    // URL groups are no filter rule's business.
    frmObjectDragNDrop->SetupPalette(Session(), nullptr, true, true, true, true, true, true, false);
}

void TforFilterRulesManager::KeepReference()
{
    // Taken as the baseline that SameAsReference compares against, so edits made to rules_ before
    // this call do not count as changes.
    reference_.AssignRules(*rules_);
}

bool TforFilterRulesManager::SameAsReference() const
{
    return RulesEqual(reference_, *rules_);
}

void TforFilterRulesManager::CollectUsedObjects(TUsedObjects& used)
{
    rules_->CollectUsedObjects(Session()->GetObjectList(), used.Objects);
}

void TforFilterRulesManager::RulesChanged()
{
    ValidateRules();
    RequestAnalysis();
}

void TforFilterRulesManager::ValidateRules()
{
    frmDiagnostic->BeginRefill();
    frmDiagnostic->ClearErrors();
    TFWObjectV2List& objects = Session()->GetObjectList();
    const TInterfaces& interfaces = Session()->GetNetworkConfig().Interfaces();
    int number = 0;
    for (int i = 0; i < rules_->Count(); ++i) {
        const TFilterRule& rule = *rules_->GetRule(i);
        if (rule.Separator)
            continue;
        // Separators take no number but unread rules do, hence the increment between the two
        // tests. With a rule, a separator and a rule, the last has index 2 but is reported as
        // number 2, not 3.
        ++number;
        if (rule.IsUnread())
            continue;
        struct Check {
            bool valid;
            int column, message;
            const std::string& name;
        };
        // All checks are evaluated before any is reported, so one rule can yield several errors.
        // Each name is a reference into the rule and must bind to a member, not to a temporary. An
        // empty queue is valid; a named one must be found in qos_.
        const Check checks[] = {
            { rule.IsInterfaceValid(interfaces), TfrmFilterRulesEdition::colInterface, 1952, rule.Interface },
            { rule.IsSourceValid(objects), TfrmFilterRulesEdition::colSource, 1953, rule.SourceObject },
            { rule.IsSourcePortValid(objects), TfrmFilterRulesEdition::colSourcePort, 1954, rule.SourcePort },
            { rule.IsDestinationValid(objects), TfrmFilterRulesEdition::colDestination, 1955, rule.DestinationObject },
            { rule.IsDestinationPortValid(objects), TfrmFilterRulesEdition::colDestinationPort, 1956,
                rule.DestinationPort },
            { rule.IsRouteValid(objects), TfrmFilterRulesEdition::colRoute, 2479, rule.Route },
            { rule.Queue.empty() || qos_.IndexOfName(rule.Queue) >= 0, TfrmFilterRulesEdition::colQos, 1957,
                rule.Queue },
        };
        for (const Check& check : checks)
            if (!check.valid)
                frmDiagnostic->AddError(Format(Message(check.message), { check.name }), number, check.column);
    }
    frmDiagnostic->EndRefill();
}

void TforFilterRulesManager::RequestAnalysis()
{
    // Created on the first request and reused afterwards. The callback captures this, which is why
    // the destructor resets analysis_ first.
    if (!analysis_)
        analysis_ = std::make_unique<TWarningComputer>(nullptr, [this](int, const TDiagnosticMessageList& messages) {
            frmDiagnostic->BeginRefill();
            frmDiagnostic->ClearWarnings();
            for (const TDiagnosticMessage& message : messages)
                frmDiagnostic->AddWarning(message.Text, message.RuleNumber, message.Column);
            // Must follow ClearWarnings, which would otherwise remove these entries along with the
            // previous results.
            AddUnreadLineWarnings();
            frmDiagnostic->EndRefill();
            frmDiagnostic->EndAnalysis();
        });
    // Announced before Recompute so that the EndAnalysis in the callback cannot come ahead of it.
    frmDiagnostic->BeginAnalysis();
    // The snapshot is taken here, in the interface thread: the pass never reads the rules or the session.
    analysis_->Recompute(TakeAnalysisSnapshot(*rules_, &Session()->GetObjectList()));
}

void TforFilterRulesManager::FollowColumn(int column, const QTreeWidgetItem*)
{
    using P = TfrmObjectDragNDrop;
    // Columns that take no palette object leave the current category as it is.
    switch (column) {
    case TfrmFilterRulesEdition::colSource:
    case TfrmFilterRulesEdition::colDestination:
        frmObjectDragNDrop->SelectAddressCategory(P::ckHost | P::ckRange | P::ckNetwork | P::ckGroup);
        break;
    case TfrmFilterRulesEdition::colSourcePort:
        frmObjectDragNDrop->SelectServicesCategory();
        break;
    case TfrmFilterRulesEdition::colDestinationPort:
        frmObjectDragNDrop->SelectServiceCategory(P::ckService | P::ckServiceGroup);
        break;
    default:
        break;
    }
}

void TforFilterRulesManager::WarnBeforeSending()
{
    // All three conditions must hold, and the message only informs: nothing is returned that could
    // stop the sending.
    if (Session()->GetCommandVersion() > 6 && Session()->GetNetworkConfig().Routing.Routes.DefaultGateway.empty()
        && rules_->HasEnabledRouteRule())
        ZelShowMessage(Message(144), kMessageWarning);
}

bool TforFilterRulesManager::SendSlot(const std::string& name, const std::string& comment)
{
    return rules_->SaveSlot(Session(), slotNumber_, scope_, name, comment, true);
}
