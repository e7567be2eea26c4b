#include "firewall/modules/Nat/src/FNatRulesManager.h"

#include "firewall/modules/Nat/src/FrNatRulesEdition.h"
#include "firewall/modules/Nat/src/NatChecks.h"
#include "firewall/modules/Nat/src/NatOptionDialogs.h"
#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

TforNatRulesManager::TforNatRulesManager(
    QWidget* owner, TFirewallSession* session, bool download, bool send, TNatConfig* rules, int32_t slotNumber)
    : TforSessionBasic(owner, session)
    , edSlotName(new QLineEdit(ClientArea()))
    , edSlotComment(new QLineEdit(ClientArea()))
    , frmRules(new TfrmNatRulesEdition(ClientArea()))
    , frmControlPanel(new TfrmRulesControlPanel(ClientArea()))
    , frmObjectDragNDrop(new TfrmObjectDragNDrop(ClientArea()))
    , frmDiagnostic(new TfrmRulesDiagnostic(ClientArea()))
    , bPrint(new QPushButton("&Print", ClientArea()))
    , bExtraParams(new QPushButton("E&xtra parameters", ClientArea()))
    , download_(download)
    , send_(send)
    , slotNumber_(slotNumber)
    , ownRules_(rules ? nullptr : std::make_unique<TNatConfig>())
    , rules_(rules ? rules : ownRules_.get())
{
    setObjectName("forNatRulesManager");
    setWindowTitle("NAT rules edition");
    setMinimumSize(800, 520);
    resize(1180, 640);
    SetConfirmOnCancel(true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addLayout(NewSlotNameBar(ClientArea(), edSlotName, edSlotComment));
    auto* splitter = new QSplitter(Qt::Vertical, ClientArea());
    auto* upper = new QWidget(splitter);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    frmRules->setParent(upper);
    frmRules->setObjectName("frmRules");
    frmControlPanel->setParent(upper);
    upperLayout->addWidget(frmRules, 1);
    upperLayout->addWidget(frmControlPanel);
    frmObjectDragNDrop->setObjectName("frmObjectDragNDrop");
    frmDiagnostic->setObjectName("frmDiagnostic");
    frmDiagnostic->tsMain->setTabVisible(1, false);
    auto* lower = NewPaletteDiagnosticSplitter(splitter, frmObjectDragNDrop, frmDiagnostic);
    lower->setSizes({ 700, 470 });
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({ 380, 200 });
    layout->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout;
    bPrint->setObjectName("bPrint");
    bExtraParams->setObjectName("bExtraParams");
    bottom->addWidget(bPrint);
    bottom->addWidget(bExtraParams);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    connect(bPrint, &QPushButton::clicked, this, [this] {
        bPrint->setEnabled(false);
        frmRules->PrintRules();
        bPrint->setEnabled(true);
    });
    connect(bExtraParams, &QPushButton::clicked, this, [this] {
        bool keep = rules_->KeepNAT;
        if (EditNatExtraParameters(keep, this))
            rules_->KeepNAT = keep;
    });
    frmDiagnostic->OnErrorSelected = [this](QObject*) {
        if (const TDiagnosticMessage* message = frmDiagnostic->GetFocusedError()) {
            frmRules->SelectRule(FindRuleByNumber(*rules_, message->RuleNumber));
            if (message->Column >= 0)
                frmRules->FocusColumn(message->Column);
        }
    };
    AttachTranslator(this, "Translator");
}

TforNatRulesManager::~TforNatRulesManager()
{
    if (shown_)
        TTavrikConfiguration().SetAdvancedRulesMode(frmRules->IsExpandedMode());
}

bool TforNatRulesManager::Prepare()
{
    TFirewallSession* session = Session();
    IWaitForm* wait = session->WaitForm();
    if (wait)
        wait->ShowWait(Message(704));
    bool ready = true;
    if (download_) {
        std::string name, comment;
        ready = rules_->LoadSlot(session, slotNumber_, nullptr, comment, name);
        if (ready) {
            edSlotName->setText(QString::fromStdString(name));
            edSlotComment->setText(QString::fromStdString(comment));
        }
    }
    if (ready)
        session->GetObjectList().LoadRuleObjects("nat");
    int hidden = 0;
    session->HideWaitForm(false, hidden);
    return ready;
}

std::string TforNatRulesManager::SlotName() const
{
    return Trim(edSlotName->text().toStdString());
}

std::string TforNatRulesManager::SlotComment() const
{
    return Trim(edSlotComment->text().toStdString());
}

void TforNatRulesManager::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    reference_.CopyFrom(*rules_);
    nameAtOpening_ = SlotName();
    frmRules->Setup(Session(), rules_, true, true);
    frmRules->SearchEnabled = true;
    frmControlPanel->Setup(frmRules, true, true);
    if (TTavrikConfiguration().GetAdvancedRulesMode())
        frmRules->SetExpandedMode(true);
    frmRules->OnRulesChanged = [this](QObject*) { ValidateRules(); };
    frmRules->OnFocusedColumnChanged = [this](QObject*, QTreeWidgetItem* node) {
        FollowColumn(frmRules->GetFocusedColumn(), node);
    };
    frmObjectDragNDrop->SetupPalette(Session(), nullptr, true, true, true, true, true, true, false);
    frmObjectDragNDrop->LinkRulesFrame(*frmRules);
    frmObjectDragNDrop->SetUsedObjectsProvider([this](TfrmObjectDragNDrop&, TUsedObjects& used) {
        try {
            rules_->CollectUsedObjects(Session()->GetObjectList(), used.Objects);
        } catch (const EObjectLoadError& e) {
            DebugWriteLog("nat", std::string("Objects not loaded: ") + e.what(), 0);
        }
    });
    ValidateRules();
    if (frmDiagnostic->HasErrors())
        frmDiagnostic->ShowErrors();
    const TCommandVersion version = Session()->GetCommandVersion();
    bExtraParams->setVisible(version != 1 && version != 2);
    bOK->setEnabled(!send_ || (Session()->GetSessionLevel() & 1) != 0);
}

void TforNatRulesManager::FollowColumn(int column, const QTreeWidgetItem* node)
{
    using P = TfrmObjectDragNDrop;
    using F = TfrmNatRulesEdition;
    using T = TNatRuleType;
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
    if (kinds)
        frmObjectDragNDrop->SelectAddressCategory(kinds);
}

void TforNatRulesManager::ValidateRules()
{
    TDiagnosticMessageList findings;
    try {
        findings = CheckNatRules(*rules_, Session()->GetObjectList(), Session()->GetNetworkConfig().Interfaces());
    } catch (const EObjectLoadError& e) {
        DebugWriteLog("nat", std::string("Objects not loaded: ") + e.what(), 0);
    }
    frmDiagnostic->BeginRefill();
    frmDiagnostic->ClearErrors();
    for (const TDiagnosticMessage& finding : findings)
        frmDiagnostic->AddError(finding.Text, finding.RuleNumber, finding.Column);
    frmDiagnostic->EndRefill();
}

void TforNatRulesManager::IsModified(bool& modified)
{
    if (reference_.Count() == 0 && rules_->Count() == 1 && rules_->GetRule(0)->IsEqual(TNatRule())) {
        modified = false;
        return;
    }
    modified = !TNatConfig::SameAs(reference_, *rules_);
}

bool TforNatRulesManager::CloseQuery(int result)
{
    const bool closing = result == mrOk ? Confirm() : TforSessionBasic::CloseQuery(result);
    if (closing)
        frmObjectDragNDrop->ActivateCreatedObjects();
    return closing;
}

bool TforNatRulesManager::Confirm()
{
    if (!AcceptSlotNameBar(edSlotName, edSlotComment))
        return false;
    const std::string name = SlotName();
    if (frmDiagnostic->HasErrors()) {
        ZelShowMessage(Message(1949), kMessageError);
        frmDiagnostic->SelectErrorsTab();
        return false;
    }
    const bool changed = !TNatConfig::SameAs(reference_, *rules_) || name != nameAtOpening_ || !download_;
    if (!send_ || !changed)
        return true;
    if (!ZelConfirm(Message(650), kMessageInformation))
        return false;
    // A failed upload (shown by the command layer) keeps the window and the edits.
    return rules_->UploadToSlot(Session(), slotNumber_, name, SlotComment(), true);
}
