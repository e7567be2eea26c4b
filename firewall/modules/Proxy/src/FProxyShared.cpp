#include "firewall/modules/Proxy/src/FProxyShared.h"

#include "firewall/modules/Proxy/src/OProxy.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/TavrikEdit.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelVirtualTreeView.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QSlider>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::string MessageText(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QString Text(const std::string& text)
{
    return AnsiToQString(text);
}

QComboBox* Combo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setMinimumWidth(110);
    return combo;
}

} // namespace

// ---- Values as shown

TQosShown QosShownOf(int64_t bandwidth)
{
    if (bandwidth <= 0)
        return {};
    const int64_t kbit = bandwidth / 1000;
    if (kbit % 1000 == 0)
        return { kbit / 1000, true };
    return { kbit, false };
}

int64_t QosStoredOf(bool enabled, int64_t value, bool mbit)
{
    if (!enabled)
        return 0;
    return value * (mbit ? 1000000 : 1000);
}

TSizeLimitShown SizeLimitShownOf(int64_t kilobytes)
{
    if (kilobytes == 0)
        return {};
    TSizeLimitShown shown { true, kilobytes, false };
    if (shown.Value > 1023 && shown.Value % 1024 == 0) {
        shown.Value /= 1024;
        shown.Mb = true;
    }
    return shown;
}

int64_t SizeLimitStoredOf(bool limited, int64_t value, bool mb)
{
    if (!limited)
        return 0;
    return mb ? value * 1024 : value;
}

// ---- Objects

TFWObjectV2* TProxyObjects::Find(const std::string& name, TFWObjectTypes kinds, TFWObjectType placeholderKind)
{
    if (name.empty())
        return nullptr;
    if (TFWObjectV2* found = session_->GetObjectList().FindObjectOfKinds(name, kinds))
        return found;
    std::unique_ptr<TFWObjectV2> placeholder;
    if (placeholderKind == fwoHOST)
        placeholder = std::make_unique<TFWHostV2>(nullptr, name, false);
    else if (placeholderKind == fwoSERVICE)
        placeholder = std::make_unique<TFWServiceV2>(nullptr, name, false);
    else
        return nullptr;
    placeholder->Virtual = true;
    placeholders_.push_back(std::move(placeholder));
    return placeholders_.back().get();
}

bool TProxyObjects::Owns(const TFWObjectV2* object) const
{
    return std::any_of(placeholders_.begin(), placeholders_.end(),
        [object](const std::unique_ptr<TFWObjectV2>& p) { return p.get() == object; });
}

void TProxyObjects::Release(TFWObjectV2* object)
{
    std::erase_if(placeholders_, [object](const std::unique_ptr<TFWObjectV2>& p) { return p.get() == object; });
}

void TProxyObjects::Show(TZELObjectBtn* button, TFWObjectV2* object)
{
    TFWObjectV2* old = button->Object();
    button->SetObject(object);
    if (old != object)
        Release(old);
}

bool TProxyObjects::Select(TFWObjectV2Select& request)
{
    return SelectObjects ? SelectObjects(request) : IObjectsDB::NObjectsSelect(session_, &request);
}

bool TProxyObjects::Choose(TZELObjectBtn* button, TSelectKinds kinds)
{
    TFWObjectV2Select request(kinds, 0, 0, ssLocal | ssGlobal);
    if (button->Object())
        request.AddObject(button->Object());
    if (!Select(request) || request.Objects.empty() || !request.Objects.front() || request.Objects.front()->IsNone)
        return false;
    Show(button, request.Objects.front());
    return true;
}

std::string ObjectNameOf(const TZELObjectBtn* button)
{
    return button->Object() ? button->Object()->GetDisplayName() : std::string();
}

TGroupBoxEx* CheckGroup(const char* name, const char* caption, QWidget* parent)
{
    auto* group = new TGroupBoxEx(parent);
    group->setObjectName(name);
    group->setTitle(caption);
    group->CheckBox().SetActivate(true);
    return group;
}

void TStripedCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    const bool selected = option.state & QStyle::State_Selected;
    TColor color = 0xFFFFFF;
    GetStripedCellColor(color, index.row() % 2 == 1, false, selected);
    if (!selected)
        painter->fillRect(option.rect, QColor::fromRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    if (!(option.state & QStyle::State_Enabled))
        cell.palette.setColor(QPalette::Text, option.palette.color(QPalette::Disabled, QPalette::WindowText));
    QStyledItemDelegate::paint(painter, cell, index);
}

// ---- Antivirus page

TProxyAntivirusPage::TProxyAntivirusPage(int perItemMessage, QWidget* parent)
    : QWidget(parent)
    , perItemMessage_(perItemMessage)
{
    setObjectName("AntivirusPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    panAvState = new QLabel("Antivirus engine is not enabled", this);
    panAvState->setObjectName("panAvState");
    panAvState->setStyleSheet("color: red; font-weight: bold;");
    panAvState->hide();
    layout->addWidget(panAvState);
    cbCheckForVirus = new QCheckBox("Check for viruses", this);
    cbCheckForVirus->setObjectName("cbCheckForVirus");
    layout->addWidget(cbCheckForVirus);

    gbBehavior = new TGroupBoxEx(this);
    gbBehavior->setObjectName("gbBehavior");
    gbBehavior->setTitle("Behavior");
    auto* grid = new QGridLayout(gbBehavior);
    cbInfectedFileDetected = Combo("cbInfectedFileDetected", gbBehavior);
    cbAnalysePolicy = Combo("cbAnalysePolicy", gbBehavior);
    cbLimitExceededBehavior = Combo("cbLimitExceededBehavior", gbBehavior);
    tbPostProcessing = new QSlider(Qt::Horizontal, gbBehavior);
    tbPostProcessing->setObjectName("tbPostProcessing");
    tbPostProcessing->setRange(1, 100);
    tbPostProcessing->setTickInterval(10);
    tbPostProcessing->setTickPosition(QSlider::TicksBelow);
    tbPostProcessing->setValue(10);
    pbPostProcessing = new QProgressBar(gbBehavior);
    pbPostProcessing->setObjectName("pbPostProcessing");
    pbPostProcessing->setRange(0, 100);
    pbPostProcessing->setTextVisible(false);
    pbPostProcessing->setMaximumHeight(12);
    labPostProcessing = new QLabel(gbBehavior);
    labPostProcessing->setObjectName("labPostProcessing");
    labPostProcAvailable = new QLabel(gbBehavior);
    labPostProcAvailable->setObjectName("labPostProcAvailable");
    labExceededLimitMax = new QLabel(gbBehavior);
    labExceededLimitMax->setObjectName("labExceededLimitMax");
    grid->addWidget(new QLabel("On infected file detected", gbBehavior), 0, 0);
    grid->addWidget(cbInfectedFileDetected, 0, 1);
    grid->addWidget(new QLabel("When analyse failed:", gbBehavior), 1, 0);
    grid->addWidget(cbAnalysePolicy, 1, 1);
    grid->addWidget(labExceededLimitMax, 2, 0, 1, 3);
    grid->addWidget(tbPostProcessing, 3, 0, 1, 3);
    grid->addWidget(pbPostProcessing, 4, 0, 1, 3);
    grid->addWidget(labPostProcessing, 5, 0);
    grid->addWidget(labPostProcAvailable, 5, 1, 1, 2, Qt::AlignRight);
    grid->addWidget(new QLabel("When limit exceeded:", gbBehavior), 6, 0);
    grid->addWidget(cbLimitExceededBehavior, 6, 1);
    grid->setColumnStretch(2, 1);
    layout->addWidget(gbBehavior);
    layout->addStretch(1);

    for (const char* word : { "Pass", "Block" }) {
        const QString text = Text(TranslateResourceString(word));
        cbAnalysePolicy->addItem(text);
        cbLimitExceededBehavior->addItem(text);
        cbInfectedFileDetected->addItem(text);
    }
    connect(tbPostProcessing, &QSlider::valueChanged, this, [this] { UpdatePostProcessingLabels(); });
    UpdatePostProcessingLabels();
}

void TProxyAntivirusPage::UpdatePostProcessingLabels()
{
    const int position = tbPostProcessing->value();
    pbPostProcessing->setValue(position);
    labPostProcessing->setText(Text(GlobalTranslationContainer().GetMessageFmt(perItemMessage_, { position })));
    labPostProcAvailable->setText(Text(GlobalTranslationContainer().GetMessageFmt(2168, { 100 - position })));
}

void TProxyAntivirusPage::Show(const TProxyAvSettings& s, bool version7)
{
    cbCheckForVirus->setChecked(s.CheckVirus);
    if (version7)
        cbInfectedFileDetected->setCurrentIndex(s.OnInfectedPolicy);
    cbAnalysePolicy->setCurrentIndex(s.OnFailedPolicy);
    cbLimitExceededBehavior->setCurrentIndex(s.PostprocessingPolicy);
    tbPostProcessing->setValue(std::clamp(s.Percent, 1, 100));
    maxSize_ = s.MaxSize;
    labExceededLimitMax->setText(Text(GlobalTranslationContainer().GetMessageFmt(
        2166, { FormatByteSize(static_cast<int64_t>(s.MaxSize) * 1024, 0) })));
    UpdatePostProcessingLabels();
}

TProxyAvSettings TProxyAntivirusPage::Stored() const
{
    return { cbCheckForVirus->isChecked(), static_cast<uint8_t>(std::max(0, cbInfectedFileDetected->currentIndex())),
        static_cast<uint8_t>(std::max(0, cbAnalysePolicy->currentIndex())),
        static_cast<uint8_t>(std::max(0, cbLimitExceededBehavior->currentIndex())), tbPostProcessing->value(),
        maxSize_ };
}

void TProxyAntivirusPage::Enable(bool proxyOn, bool version7)
{
    cbCheckForVirus->setEnabled(proxyOn);
    const bool behaviour = proxyOn && cbCheckForVirus->isChecked();
    gbBehavior->setEnabled(behaviour);
    cbInfectedFileDetected->setEnabled(behaviour && version7);
}

void TProxyAntivirusPage::SetEngineOn(bool on)
{
    panAvState->setVisible(!on);
}

// ---- Bandwidth editor

TProxyQosEditor::TProxyQosEditor(QWidget* parent)
    : gbQos(CheckGroup("gbQos", "Enable QoS", parent))
{
    auto* layout = new QHBoxLayout(gbQos);
    labQos = new QLabel(gbQos);
    labQos->setObjectName("labQos");
    ediQOS = new TTavrikEdit(gbQos);
    ediQOS->setObjectName("ediQOS");
    ediQOS->InputFilter = ifUnsignedInteger;
    ediQOS->EditLabel()->hide();
    ediQOS->setMaximumWidth(100);
    cbUnity = new QComboBox(gbQos);
    cbUnity->setObjectName("cbUnity");
    cbUnity->addItems({ "Kbit/s", "Mbit/s" });
    layout->addWidget(labQos);
    layout->addWidget(ediQOS);
    layout->addWidget(cbUnity);
    layout->addStretch(1);
    QObject::connect(cbUnity, &QComboBox::activated, gbQos, [this] { UpdateQosUnit(); });
    cbUnity->setCurrentIndex(1);
    UpdateQosUnit();
}

bool TProxyQosEditor::Checked() const
{
    return gbQos->CheckBox().Checked();
}

void TProxyQosEditor::Show(int64_t bandwidth, bool enabled)
{
    gbQos->CheckBox().SetChecked(enabled);
    const TQosShown shown = QosShownOf(bandwidth);
    cbUnity->setCurrentIndex(shown.Mbit ? 1 : 0);
    ediQOS->setText(QString::number(shown.Value));
}

int64_t TProxyQosEditor::Stored() const
{
    const std::string text = ediQOS->GetAsString();
    const bool number = Valid() && !text.empty();
    return QosStoredOf(Checked() && number, number ? std::stoll(text) : 0, cbUnity->currentIndex() == 1);
}

void TProxyQosEditor::UpdateQosUnit()
{
    const bool mbit = cbUnity->currentIndex() == 1;
    ediQOS->ValueMin = mbit ? "1" : "1000";
    ediQOS->ValueMax = mbit ? "1000" : "1000000";
    labQos->setText(Text(GlobalTranslationContainer().GetMessageFmt(1897, { MessageText(mbit ? 1898 : 1899) })));
    ediQOS->ValidateValue();
}

bool TProxyQosEditor::Valid() const
{
    if (!Checked())
        return true;
    const std::string text = ediQOS->GetAsString();
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (!ediQOS->isModified())
        return true;
    const int64_t value = std::stoll(text);
    return value >= std::stoll(ediQOS->ValueMin) && value <= std::stoll(ediQOS->ValueMax);
}

// ---- External proxy

TProxyExternalProxy::TProxyExternalProxy(const char* portCaption, QWidget* parent)
    : gbExternalProxy(CheckGroup("gbExternalProxy", "Enable external proxy", parent))
{
    auto* grid = new QGridLayout(gbExternalProxy);
    btExternalProxyObjectHost = NewFormObjectButton("btExternalProxyObjectHost", fwoHOST, gbExternalProxy);
    btExternalProxyObjectService = NewFormObjectButton("btExternalProxyObjectService", fwoSERVICE, gbExternalProxy);
    grid->addWidget(new QLabel("Host name:", gbExternalProxy), 0, 0);
    grid->addWidget(btExternalProxyObjectHost, 0, 1);
    grid->addWidget(new QLabel(portCaption, gbExternalProxy), 1, 0);
    grid->addWidget(btExternalProxyObjectService, 1, 1);
    grid->setColumnStretch(1, 1);
}

bool TProxyExternalProxy::Checked() const
{
    return gbExternalProxy->CheckBox().Checked();
}

void TProxyExternalProxy::Store(std::string& host, std::string& port) const
{
    if (btExternalProxyObjectHost->Object())
        host = ObjectNameOf(btExternalProxyObjectHost);
    if (btExternalProxyObjectService->Object())
        port = ObjectNameOf(btExternalProxyObjectService);
    if (!Checked())
        host.clear();
}

// ---- The profile windows

TforProxyProfiles::TforProxyProfiles(TFirewallSession* session, TProfileList* profiles,
    const std::function<bool(TProfileList&)>& load, QWidget* owner)
    : TforConfigurator(owner)
    , Session(session)
    , Profiles(profiles)
{
    if (!Profiles) {
        ownedProfiles_ = std::make_unique<TProfileList>();
        Profiles = ownedProfiles_.get();
        load(*Profiles);
    }
    // The profile bar above the rubrics and pages.
    QWidget* area = ClientArea();
    delete area->layout();
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    fraProfiles = new TfraProfiles(area);
    fraProfiles->Beep = [] { QApplication::beep(); };
    layout->addWidget(fraProfiles);
    layout->addWidget(Splitter1, 1);

    ZELModify = new TZELModify(this);
    // The pages only: the title follows the rubric, the labels their controls.
    ZELModify->AnalyseObjectIn = pcDetails;
    ZELModify->PalStandard.ParseTLabel = false;
    ZELModify->OnParseControls = [this](QWidget* control, bool& parse, bool& parseIn, const std::string&) {
        if (control == fraProfiles)
            parse = parseIn = false;
    };
    SetConfirmOnCancel(true);
}

TforProxyProfiles::~TforProxyProfiles() = default;

void TforProxyProfiles::SetUpProfiles()
{
    fraProfiles->Init(Profiles, nullptr,
        [this](TProfile* old, TProfile* profile, bool& accept) { ProfileChanging(old, profile, accept); },
        [this](TProfile* profile) { ResetProfile(profile); });
}

TProfile* TforProxyProfiles::CurrentProfile() const
{
    return fraProfiles->CurrentProfile();
}

bool TforProxyProfiles::CanModify() const
{
    return (Session->GetSessionLevel() & kProxyModifyRight) != 0;
}

void TforProxyProfiles::ShownProfile()
{
    bOK->setEnabled(CanModify());
    fraProfiles->SetResetEnabled(CanModify());
    ZELModify->StoreValues();
}

void TforProxyProfiles::ProfileChanging(TProfile* old, TProfile* profile, bool& accept)
{
    if (!ZELModify->HasChanged()) {
        UpdateControls(profile);
        return;
    }
    if (!VerifyControlsData()) {
        accept = false;
        return;
    }
    GetControlsData(old);
    UpdateControls(profile);
    profilesSwitched_ = true;
}

void TforProxyProfiles::ResetProfile(TProfile* profile)
{
    if (!profile || !ZelConfirm(GlobalTranslationContainer().GetMessageFmt(1701, { profile->Name }), 3))
        return;
    IWaitForm* wait = Session->WaitForm();
    if (wait)
        wait->ShowWait(MessageText(723));
    const bool reset = ResetOnAppliance(profile);
    if (wait)
        wait->HideWait(true);
    if (reset)
        UpdateControls(profile);
}

void TforProxyProfiles::IsModified(bool& modified)
{
    modified = ZELModify->HasChanged() || Profiles->IsModified() || profilesSwitched_;
}
