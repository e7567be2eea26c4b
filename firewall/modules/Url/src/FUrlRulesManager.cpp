#include "firewall/modules/Url/src/FUrlRulesManager.h"

#include "firewall/modules/Url/src/FrUrlFilterRulesEdition.h"
#include "firewall/modules/Url/src/OUrlCmd.h"
#include "firewall/modules/Url/src/UrlChecks.h"
#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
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
    if (dialog.exec() != mrOk)
        return false;
    allowByDefault = dialog.cbDefault->isChecked();
    return true;
}

TforUrlRulesManager::TforUrlRulesManager(
    QWidget* owner, TFirewallSession* session, bool download, bool send, TUrlConfig* rules, int32_t slotNumber)
    : TforSessionBasic(owner, session)
    , edSlotName(new QLineEdit(ClientArea()))
    , edSlotComment(new QLineEdit(ClientArea()))
    , frmRules(new TfrmUrlFilterRulesEdition(ClientArea()))
    , frmRulesControlPanel(new TfrmRulesControlPanel(ClientArea()))
    , frmObjectDragNDrop(new TfrmObjectDragNDrop(ClientArea()))
    , frmDiagnostic(new TfrmRulesDiagnostic(ClientArea()))
    , bPrint(new QPushButton("&Print", ClientArea()))
    , bExtraParams(new QPushButton("E&xtra parameters", ClientArea()))
    , download_(download)
    , send_(send)
    , slotNumber_(slotNumber)
    , ownRules_(rules ? nullptr : std::make_unique<TUrlConfig>())
    , rules_(rules ? rules : ownRules_.get())
{
    setObjectName("forUrlRulesManager");
    setWindowTitle("Url rules edition");
    setMinimumSize(800, 520);
    resize(980, 600);
    SetConfirmOnCancel(true);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    edSlotName->setObjectName("edSlotName");
    edSlotComment->setObjectName("edSlotComment");
    layout->addLayout(NewSlotNameBar(ClientArea(), edSlotName, edSlotComment));
    auto* splitter = new QSplitter(Qt::Vertical, ClientArea());
    auto* upper = new QWidget(splitter);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    frmRules->setParent(upper);
    frmRules->setObjectName("frmRules");
    frmRulesControlPanel->setParent(upper);
    frmRulesControlPanel->setObjectName("frmRulesControlPanel");
    upperLayout->addWidget(frmRules, 1);
    upperLayout->addWidget(frmRulesControlPanel);
    frmObjectDragNDrop->setObjectName("frmObjectDragNDrop");
    frmDiagnostic->setObjectName("frmDiagnostic");
    auto* lower = NewPaletteDiagnosticSplitter(splitter, frmObjectDragNDrop, frmDiagnostic);
    lower->setSizes({ 600, 370 });
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({ 340, 200 });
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
    connect(bExtraParams, &QPushButton::clicked, this, [this] { EditUrlFilterOptions(rules_->Default, this); });
    frmDiagnostic->OnErrorSelected = [this](QObject*) { FocusFinding(frmDiagnostic->GetFocusedError()); };
    frmDiagnostic->OnWarningSelected = [this](QObject*) { FocusFinding(frmDiagnostic->GetFocusedWarning()); };
    AttachTranslator(this, "Translator");
}

void TforUrlRulesManager::FocusFinding(const TDiagnosticMessage* finding)
{
    if (!finding)
        return;
    frmRules->SelectRule(FindRuleByNumber(*rules_, finding->RuleNumber));
    if (finding->Column >= 0)
        frmRules->FocusColumn(finding->Column);
}

bool TforUrlRulesManager::Prepare()
{
    TFirewallSession* session = Session();
    if (IWaitForm* wait = session->WaitForm())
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
    if (ready) {
        session->GetObjectList().LoadRuleObjects("url");
        // Without groups every group a rule names is reported by the checks.
        if (!OUrlCmd::TUrlCmd(session).DownloadGroups(groups_))
            groups_.Clear();
    }
    int hidden = 0;
    session->HideWaitForm(false, hidden);
    return ready;
}

std::string TforUrlRulesManager::SlotName() const
{
    return Trim(edSlotName->text().toStdString());
}

std::string TforUrlRulesManager::SlotComment() const
{
    return Trim(edSlotComment->text().toStdString());
}

void TforUrlRulesManager::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    bOK->setEnabled(!send_ || (Session()->GetSessionLevel() & 1) != 0);
    reference_.CopyFrom(*rules_);
    nameAtOpening_ = SlotName();
    frmRules->SetupUrl(Session(), rules_, &groups_, true);
    frmRules->SearchEnabled = true;
    frmRulesControlPanel->Setup(frmRules, false, true);
    frmRules->OnRulesChanged = [this](QObject*) { ValidateRules(); };
    frmRules->OnGroupsChanged = [this](QObject*) { ValidateRules(); };
    frmRules->OnFocusedColumnChanged = [this](QObject*, QTreeWidgetItem*) { FollowColumn(frmRules->GetFocusedColumn()); };

    // The sources' kinds and the URL groups: services have no place in a URL rule.
    frmObjectDragNDrop->SetupPalette(Session(), &groups_, true, true, true, true, false, false, true);
    frmObjectDragNDrop->LinkRulesFrame(*frmRules);
    frmObjectDragNDrop->SetUsedObjectsProvider([this](TfrmObjectDragNDrop&, TUsedObjects& used) {
        try {
            rules_->CollectUsedObjects(Session()->GetObjectList(), groups_, used.Objects, used.UrlGroups);
        } catch (const EObjectLoadError& e) {
            DebugWriteLog("url", std::string("Objects not loaded: ") + e.what(), 0);
        }
    });
    ValidateRules();
    if (frmDiagnostic->HasErrors())
        frmDiagnostic->ShowErrors();
    else if (frmDiagnostic->HasWarnings())
        frmDiagnostic->ShowWarnings();
}

void TforUrlRulesManager::FollowColumn(int column)
{
    using P = TfrmObjectDragNDrop;
    if (column == TfrmUrlFilterRulesEdition::colSource)
        frmObjectDragNDrop->SelectAddressCategory(P::ckHost | P::ckRange | P::ckNetwork | P::ckGroup);
    else if (column == TfrmUrlFilterRulesEdition::colGroup)
        frmObjectDragNDrop->SelectCategory(P::catUrlGroups);
}

void TforUrlRulesManager::ValidateRules()
{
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
    frmDiagnostic->EndRefill();
}

void TforUrlRulesManager::IsModified(bool& modified)
{
    if (reference_.Count() == 0 && rules_->Count() == 1 && rules_->GetRule(0)->IsEqual(TUrlRule())) {
        modified = false;
        return;
    }
    modified = !reference_.SameAs(*rules_);
}

bool TforUrlRulesManager::CloseQuery(int result)
{
    const bool closing = result == mrOk ? Confirm() : TforSessionBasic::CloseQuery(result);
    if (closing)
        frmObjectDragNDrop->ActivateCreatedObjects();
    return closing;
}

bool TforUrlRulesManager::Confirm()
{
    if (!AcceptSlotNameBar(edSlotName, edSlotComment))
        return false;
    if (frmDiagnostic->HasErrors()) {
        ZelShowMessage(Message(1949), kMessageError);
        frmDiagnostic->SelectErrorsTab();
        return false;
    }
    const std::string name = SlotName();
    const bool changed = !reference_.SameAs(*rules_) || name != nameAtOpening_ || !download_;
    if (!send_ || !changed)
        return true;
    if (frmDiagnostic->HasWarnings()) {
        if (!ZelConfirm(Message(1950), kMessageWarning)) {
            frmDiagnostic->SelectWarningsTab();
            return false;
        }
    } else if (!ZelConfirm(Message(650), kMessageInformation)) {
        return false;
    }
    // A failed upload (shown by the command layer) keeps the window and the edits.
    return rules_->UploadToSlot(Session(), slotNumber_, name, SlotComment());
}
