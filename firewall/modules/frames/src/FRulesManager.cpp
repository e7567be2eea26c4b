/*
 * Runs the window that edits one slot's rules, from the optional download to the optional upload.
 * Prepare reads the slot and has to come before the first showing, because showEvent then records
 * the rules and the name as the state to compare with. Each change reported by the rules frame
 * leads to ValidateRules, whose findings in the diagnostic panel can take the focus back to a
 * rule. Closing with OK goes through Confirm, which refuses while errors stand and sends only when
 * the window was opened for sending and something counts as changed.
 */
#include "firewall/modules/frames/src/FRulesManager.h"

#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"
#include "firewall/modules/frames/src/FrRulesEdition.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>

TforRulesManager::TforRulesManager(QWidget* owner, TFirewallSession* session, TfrmRulesEdition* frame, bool download,
    bool send, const TRulesManagerShape& shape)
    : TforSessionBasic(owner, session)
    , rulesFrame_(frame)
    , download_(download)
    , send_(send)
    , modePanel_(shape.ModePanel)
{
    setObjectName(shape.Name);
    setWindowTitle(shape.Title);
    setMinimumSize(800, 520);
    resize(shape.Size);
    SetConfirmOnCancel(true);
    // Made in the order of the focus chain: the name bar, the grid, its panel, the palette, the findings.
    edSlotName = new QLineEdit(ClientArea());
    edSlotComment = new QLineEdit(ClientArea());
    frame->setParent(ClientArea());
    frmRulesControlPanel = new TfrmRulesControlPanel(ClientArea());
    frmObjectDragNDrop = new TfrmObjectDragNDrop(ClientArea());
    frmDiagnostic = new TfrmRulesDiagnostic(ClientArea());
    bPrint = new QPushButton("&Print", ClientArea());
    if (shape.ExtraParameters)
        bExtraParams = new QPushButton("E&xtra parameters", ClientArea());

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addLayout(NewSlotNameBar(ClientArea(), edSlotName, edSlotComment));
    auto* splitter = new QSplitter(Qt::Vertical, ClientArea());
    auto* upper = new QWidget(splitter);
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    // A negative spacing leaves the style's default in place.
    if (shape.PanelSpacing >= 0)
        upperLayout->setSpacing(shape.PanelSpacing);
    frame->setParent(upper);
    frame->setObjectName("frmRules");
    frmRulesControlPanel->setParent(upper);
    upperLayout->addWidget(frame, 1);
    upperLayout->addWidget(frmRulesControlPanel);
    frmDiagnostic->setObjectName("frmDiagnostic");
    auto* lower = new QSplitter(Qt::Horizontal, splitter);
    lower->setObjectName("splitterLower");
    frmObjectDragNDrop->setParent(lower);
    frmDiagnostic->setParent(lower);
    lower->addWidget(frmObjectDragNDrop);
    lower->addWidget(frmDiagnostic);
    lower->setStretchFactor(0, 3);
    lower->setStretchFactor(1, 2);
    // Without explicit sizes the stretch factors alone share out the room.
    if (!shape.LowerSizes.isEmpty())
        lower->setSizes(shape.LowerSizes);
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    if (!shape.RowSizes.isEmpty())
        splitter->setSizes(shape.RowSizes);
    layout->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout;
    bPrint->setObjectName("bPrint");
    bottom->addWidget(bPrint);
    if (bExtraParams) {
        bExtraParams->setObjectName("bExtraParams");
        bottom->addWidget(bExtraParams);
        connect(bExtraParams, &QPushButton::clicked, this, [this] { EditExtraParameters(); });
    }
    bottom->addStretch(1);
    layout->addLayout(bottom);
    connect(bPrint, &QPushButton::clicked, this, [this] {
        // Disabled while PrintRules runs, so that a click handled in the meantime cannot start a
        // second print.
        bPrint->setEnabled(false);
        rulesFrame_->PrintRules();
        bPrint->setEnabled(true);
    });
    frmDiagnostic->OnErrorSelected = [this](QObject*) { FocusFinding(frmDiagnostic->GetFocusedError()); };
    frmDiagnostic->OnWarningSelected = [this](QObject*) { FocusFinding(frmDiagnostic->GetFocusedWarning()); };
    AttachTranslator(this, "Translator");
}

TforRulesManager::~TforRulesManager()
{
    // The mode is stored only if the window was shown, since showEvent is where the stored mode
    // gets applied; otherwise a window that was never shown would overwrite the setting. The frame
    // is still alive here, as child widgets are deleted later, by the QWidget destructor.
    if (shown_ && modePanel_)
        TTavrikConfiguration().SetAdvancedRulesMode(rulesFrame_->IsExpandedMode());
}

bool TforRulesManager::Prepare()
{
    return ReadBehindWaitForm(Session(), [this] {
        if (download_) {
            std::string name, comment;
            // A failed download ends the preparation before the name bar is touched or the objects
            // are loaded.
            if (!DownloadSlot(name, comment))
                return false;
            edSlotName->setText(AnsiToQString(name));
            edSlotComment->setText(AnsiToQString(comment));
        }
        LoadRuleObjects();
        return true;
    });
}

std::string TforRulesManager::SlotName() const
{
    return Trim(QStringToAnsi(edSlotName->text()));
}

std::string TforRulesManager::SlotComment() const
{
    return Trim(QStringToAnsi(edSlotComment->text()));
}

void TforRulesManager::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    // Sending needs bit 0 of the session level: level 5 enables OK, level 4 does not. A window
    // that does not send always enables it.
    bOK->setEnabled(!send_ || (Session()->GetSessionLevel() & 1) != 0);
    // Taken before SetupFrames, since the grid gives an empty slot a fresh rule and the count
    // would no longer tell that it was opened empty.
    openedEmpty_ = Rules().Count() == 0;
    KeepReference();
    nameAtOpening_ = SlotName();
    SetupFrames();
    rulesFrame_->SearchEnabled = true;
    // Connected only after SetupFrames; the first validation is the explicit RulesChanged call at
    // the end.
    rulesFrame_->OnRulesChanged = [this](QObject*) { RulesChanged(); };
    rulesFrame_->OnFocusedColumnChanged = [this](QObject*, QTreeWidgetItem* node) {
        FollowColumn(rulesFrame_->GetFocusedColumn(), node);
    };
    frmObjectDragNDrop->LinkRulesFrame(*rulesFrame_);
    frmObjectDragNDrop->SetUsedObjectsProvider(
        [this](TfrmObjectDragNDrop&, TUsedObjects& used) { CollectUsedObjects(used); });
    frmRulesControlPanel->Setup(rulesFrame_, modePanel_, true);
    if (modePanel_ && TTavrikConfiguration().GetAdvancedRulesMode())
        frmRulesControlPanel->SyncMode(true);
    RulesChanged();
    ShowFindings();
}

void TforRulesManager::RulesChanged()
{
    ValidateRules();
}

// Nothing by default. Confirm calls it once errors are ruled out, but before it decides whether
// anything is sent.
void TforRulesManager::WarnBeforeSending()
{
}

void TforRulesManager::EditExtraParameters()
{
}

void TforRulesManager::AddUnreadLineWarnings()
{
    const TRulesConfig& rules = Rules();
    int number = 0;
    for (int i = 0; i < rules.Count(); ++i) {
        const TRule& rule = *rules.GetRule(i);
        if (rule.Separator)
            continue;
        // Separators take no number, so findings count rules rather than rows: in rule, separator,
        // unread line, the unread line is number 2. Column -1 marks a finding about the whole
        // line.
        ++number;
        if (rule.IsUnread())
            frmDiagnostic->AddWarning(TranslateResourceString("line not understood, kept as it stands"), number, -1);
    }
}

void TforRulesManager::ShowFindings()
{
    // Errors come before warnings; with neither, the panel keeps the tab it has.
    if (frmDiagnostic->HasErrors())
        frmDiagnostic->ShowErrors();
    else if (frmDiagnostic->HasWarnings())
        frmDiagnostic->ShowWarnings();
}

void TforRulesManager::FocusFinding(const TDiagnosticMessage* finding)
{
    if (!finding)
        return;
    // The finding carries a rule number, not a row, so it is looked up in the list again; rules
    // inserted or moved since the last validation would make it point elsewhere.
    rulesFrame_->SelectRule(FindRuleByNumber(Rules(), finding->RuleNumber));
    if (finding->Column >= 0)
        rulesFrame_->FocusColumn(finding->Column);
}

void TforRulesManager::IsModified(bool& modified)
{
    const TRulesConfig& rules = Rules();
    // A slot opened empty holds the grid's one fresh rule until something is edited.
    if (openedEmpty_ && rules.Count() == 1 && rules.GetRule(0)->IsEqual(*rulesFrame_->CreateRule())) {
        modified = false;
        return;
    }
    modified = !SameAsReference();
}

bool TforRulesManager::CloseQuery(int result)
{
    // OK bypasses the base class's query and uses Confirm instead; any other result keeps the base
    // behaviour, including the confirmation on cancel.
    const bool closing = result == mrOk ? Confirm() : TforSessionBasic::CloseQuery(result);
    // Runs for any close that is accepted, cancel included, and not when the window stays open.
    if (closing)
        frmObjectDragNDrop->ActivateCreatedObjects();
    return closing;
}

bool TforRulesManager::Confirm()
{
    if (!AcceptSlotNameBar(edSlotName, edSlotComment))
        return false;
    // Errors block OK even in a window that does not send.
    if (frmDiagnostic->HasErrors()) {
        ZelShowMessage(Message(1949), kMessageError);
        frmDiagnostic->SelectErrorsTab();
        return false;
    }
    WarnBeforeSending();
    const std::string name = SlotName();
    // A slot that was not downloaded counts as changed even when untouched, so OK still offers to
    // send it. For a downloaded slot, a new name alone is enough.
    const bool changed = !SameAsReference() || name != nameAtOpening_ || !download_;
    // With nothing to send, OK just closes the window and no question is asked.
    if (!send_ || !changed)
        return true;
    // Only one question is asked: the one about warnings takes the place of the plain one, and
    // refusing it brings up the warnings tab.
    if (frmDiagnostic->HasWarnings()) {
        if (!ZelConfirm(Message(1950), kMessageWarning)) {
            frmDiagnostic->SelectWarningsTab();
            return false;
        }
    } else if (!ZelConfirm(Message(650), kMessageInformation)) {
        return false;
    }
    // A failed upload (shown by the command layer) keeps the window and the edits.
    return SendSlot(name, SlotComment());
}
