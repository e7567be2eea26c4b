#include "firewall/modules/filter/src/FFilterRulesManager.h"

#include "firewall/modules/filter/src/FilterAnalysis.h"
#include "firewall/modules/filter/src/FrFilterRulesEdition.h"
#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "commonlib/Format.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/PersistentFormData.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

std::string Text(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

} // namespace

TforFilterRulesManager::TforFilterRulesManager(QWidget* owner, TFirewallSession* session, bool download, bool upload,
    TFilterConfig* rules, int32_t slotNumber, TSlotScope scope)
    : TforSessionBasic(owner, session)
    , edSlotName(new QLineEdit(ClientArea()))
    , edSlotComment(new QLineEdit(ClientArea()))
    , frmRules(new TfrmFilterRulesEdition(ClientArea()))
    , frmRulesControlPanel(new TfrmRulesControlPanel(ClientArea()))
    , frmObjectDragNDrop(new TfrmObjectDragNDrop(ClientArea()))
    , frmDiagnostic(new TfrmRulesDiagnostic(ClientArea()))
    , bPrint(new QPushButton("&Print", ClientArea()))
    , download_(download)
    , upload_(upload)
    , slotNumber_(slotNumber)
    , scope_(scope)
    , ownRules_(rules ? nullptr : std::make_unique<TFilterConfig>())
    , rules_(rules ? rules : ownRules_.get())
{
    setObjectName("forFilterRulesManager");
    setWindowTitle("Filter rules edition");
    setMinimumSize(800, 520);
    resize(1000, 600);
    new TPersistentFormData(this);
    SetConfirmOnCancel(true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addLayout(NewSlotNameBar(ClientArea(), edSlotName, edSlotComment));
    auto* splitter = new QSplitter(Qt::Vertical, ClientArea());
    frmRules->setObjectName("frmRules");
    frmDiagnostic->setObjectName("frmDiagnostic");
    auto* upper = new QWidget(splitter);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(4);
    frmRules->setParent(upper);
    frmRulesControlPanel->setParent(upper);
    upperLayout->addWidget(frmRules, 1);
    upperLayout->addWidget(frmRulesControlPanel);
    auto* lower = NewPaletteDiagnosticSplitter(splitter, frmObjectDragNDrop, frmDiagnostic);
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    bPrint->setObjectName("bPrint");
    layout->addWidget(bPrint, 0, Qt::AlignLeft);
    connect(bPrint, &QPushButton::clicked, this, [this] {
        bPrint->setEnabled(false);
        frmRules->PrintRules();
        bPrint->setEnabled(true);
    });
    frmDiagnostic->OnErrorSelected = [this](QObject*) {
        if (const TDiagnosticMessage* message = frmDiagnostic->GetFocusedError()) {
            frmRules->SelectRule(FindRuleByNumber(*rules_, message->RuleNumber));
            if (message->Column >= 0)
                frmRules->FocusColumn(message->Column);
        }
    };
    frmDiagnostic->OnWarningSelected = [this](QObject*) {
        if (const TDiagnosticMessage* message = frmDiagnostic->GetFocusedWarning())
            frmRules->SelectRule(FindRuleByNumber(*rules_, message->RuleNumber));
    };
    AttachTranslator(this, "Translator");
}

TforFilterRulesManager::~TforFilterRulesManager()
{
    // The analysis goes before the frames its results would reach.
    analysis_.reset();
    if (shown_)
        TTavrikConfiguration().SetAdvancedRulesMode(!frmRulesControlPanel->bNormalMode->isHidden());
}

bool TforFilterRulesManager::Prepare()
{
    TFirewallSession* session = Session();
    IWaitForm* wait = session->WaitForm();
    if (wait)
        wait->ShowWait(Text(704));
    bool ready = true;
    if (download_) {
        std::string name, comment;
        ready = rules_->LoadSlot(session, slotNumber_, scope_, nullptr, comment, name);
        if (ready) {
            downloadedName_ = name;
            edSlotName->setText(QString::fromStdString(name));
            edSlotComment->setText(QString::fromStdString(comment));
        }
    }
    if (ready) {
        session->GetObjectList().LoadRuleObjects("filter");
        // Without the modules the profiles and queues stay empty (their bindings log it).
        IZEL::ZELProfileList(session, &profiles_);
        const TCommandVersion version = session->GetCommandVersion();
        if (version != 1 && version != 2)
            IQos::LoadQosConfiguration(session, &qos_, 2);
    }
    int hidden = 0;
    session->HideWaitForm(false, hidden);
    return ready;
}

std::string TforFilterRulesManager::SlotName() const
{
    return Trim(edSlotName->text().toStdString());
}

std::string TforFilterRulesManager::SlotComment() const
{
    return Trim(edSlotComment->text().toStdString());
}

void TforFilterRulesManager::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    bOK->setEnabled(!upload_ || (Session()->GetSessionLevel() & 1) != 0);
    reference_.AssignRules(*rules_);
    frmRules->Setup(Session(), rules_, true, &qos_, &profiles_, true);
    frmRules->Scope = scope_;
    frmRules->SearchEnabled = true;
    frmRules->OnRulesChanged = [this](QObject*) {
        ValidateRules();
        RequestAnalysis();
    };
    frmRules->OnFocusedColumnChanged = [this](QObject*, QTreeWidgetItem*) { FollowColumn(frmRules->GetFocusedColumn()); };

    // URL groups are no filter rule's business.
    frmObjectDragNDrop->SetupPalette(Session(), nullptr, true, true, true, true, true, true, false);
    frmObjectDragNDrop->LinkRulesFrame(*frmRules);
    frmObjectDragNDrop->SetUsedObjectsProvider([this](TfrmObjectDragNDrop&, TUsedObjects& used) {
        rules_->CollectUsedObjects(Session()->GetObjectList(), used.Objects);
    });

    frmRulesControlPanel->Setup(frmRules, true, true);
    if (TTavrikConfiguration().GetAdvancedRulesMode())
        frmRulesControlPanel->bExpandedMode->click();
    ValidateRules();
    RequestAnalysis();
    ShowFindings();
}

void TforFilterRulesManager::ShowFindings()
{
    if (frmDiagnostic->HasErrors())
        frmDiagnostic->ShowErrors();
    else if (frmDiagnostic->HasWarnings())
        frmDiagnostic->ShowWarnings();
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
        ++number;
        struct Check {
            bool valid;
            int column, message;
            const std::string& name;
        };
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
                frmDiagnostic->AddError(Format(Text(check.message), { check.name }), number, check.column);
    }
    frmDiagnostic->EndRefill();
}

void TforFilterRulesManager::RequestAnalysis()
{
    if (!analysis_)
        analysis_ = std::make_unique<TWarningComputer>(nullptr, [this](int, const TDiagnosticMessageList& messages) {
            frmDiagnostic->BeginRefill();
            frmDiagnostic->ClearWarnings();
            for (const TDiagnosticMessage& message : messages)
                frmDiagnostic->AddWarning(message.Text, message.RuleNumber, message.Column);
            frmDiagnostic->EndRefill();
            frmDiagnostic->EndAnalysis();
        });
    frmDiagnostic->BeginAnalysis();
    // The snapshot is taken here, in the interface thread: the pass never reads the rules or the session.
    analysis_->Recompute(TakeAnalysisSnapshot(*rules_, &Session()->GetObjectList()));
}

void TforFilterRulesManager::IsModified(bool& modified)
{
    if (reference_.Count() == 0 && rules_->Count() == 1) {
        TFilterRule fresh;
        if (rules_->GetRule(0)->IsEqual(fresh)) {
            modified = false;
            return;
        }
    }
    modified = !RulesEqual(reference_, *rules_);
}

void TforFilterRulesManager::FollowColumn(int column)
{
    using P = TfrmObjectDragNDrop;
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

bool TforFilterRulesManager::CloseQuery(int result)
{
    const bool closing = result == mrOk ? Confirm() : TforSessionBasic::CloseQuery(result);
    if (closing)
        frmObjectDragNDrop->ActivateCreatedObjects();
    return closing;
}

bool TforFilterRulesManager::Confirm()
{
    const std::string name = SlotName();
    if (name.empty() || SameText(name, Text(633))) {
        ZelShowMessage(Text(669), kMessageError);
        edSlotName->setFocus();
        return false;
    }
    if (frmDiagnostic->HasErrors()) {
        ZelShowMessage(Text(1949), kMessageError);
        frmDiagnostic->SelectErrorsTab();
        return false;
    }
    // The appliance refuses to activate a slot that routes without a default route.
    if (Session()->GetCommandVersion() > 6 && Session()->GetNetworkConfig().Routing.Routes.DefaultGateway.empty()
        && rules_->HasEnabledRouteRule())
        ZelShowMessage(Text(144), kMessageWarning);
    const bool unchanged = RulesEqual(reference_, *rules_) && name == downloadedName_ && download_;
    if (!upload_ || unchanged)
        return true;
    if (frmDiagnostic->HasWarnings()) {
        if (!ZelConfirm(Text(1950), kMessageWarning)) {
            frmDiagnostic->SelectWarningsTab();
            return false;
        }
    } else if (!ZelConfirm(Text(650), kMessageInformation)) {
        return false;
    }
    // A failed upload (shown by the command layer) keeps the window and the edits.
    return rules_->SaveSlot(Session(), slotNumber_, scope_, name, SlotComment(), true);
}
