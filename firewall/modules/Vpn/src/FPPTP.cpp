#include "firewall/modules/Vpn/src/FPPTP.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/Translator.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One PPTP window of the module at a time.
bool pptpOpen = false;

// The object of a button that stands for a real object: none for no object or None.
TFWObjectV2* RealObject(const TZELObjectBtn* button)
{
    TFWObjectV2* object = button->Object();
    return object && object != &ObjectNone() ? object : nullptr;
}

std::string QualifiedName(const TZELObjectBtn* button)
{
    TFWObjectV2* object = RealObject(button);
    return object ? object->GetDisplayName() : std::string();
}

// The object of that name among the kinds, in order; None when there is none.
TFWObjectV2* FindOrNone(TFirewallSession* session, const std::string& name, std::initializer_list<TFWObjectType> kinds)
{
    if (!name.empty())
        for (TFWObjectType kind : kinds)
            if (TFWObjectV2* object = session->GetObjectList().FindObject(name, kind, false))
                return object;
    return &ObjectNone();
}

TZELObjectBtn* NewObjectButton(QWidget* parent, const char* name)
{
    auto* button = new TZELObjectBtn(parent);
    button->setObjectName(name);
    button->setMinimumWidth(220);
    return button;
}

} // namespace

TforPPTPSetup::TforPPTPSetup(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(std::make_unique<TPptpCmd>(session))
{
    setObjectName("forPPTPSetup");
    setWindowTitle("PPTP Configuration");
    SetSendMode(true);
    SetConfirmOnCancel(true);
    auto* layout = new QFormLayout(ClientArea());
    cbPPTPEnabled = new QCheckBox("Enable PPTP server", ClientArea());
    cbPPTPEnabled->setObjectName("cbPPTPEnabled");
    layout->addRow(cbPPTPEnabled);
    bPool = NewObjectButton(ClientArea(), "bPool");
    AddNamedRow(layout, "labPool", "Address pool (host group) :", bPool);

    gbCrypto = new QGroupBox("Encryption", ClientArea());
    gbCrypto->setObjectName("gbCrypto");
    auto* crypto = new QVBoxLayout(gbCrypto);
    cbCryptoReq = new QCheckBox("Encryption is required (disconnect if any)", gbCrypto);
    cbCryptoReq->setObjectName("cbCryptoReq");
    crypto->addWidget(cbCryptoReq);
    auto* methods = new QHBoxLayout;
    cbMPPE40 = new QCheckBox("MPPE40", gbCrypto);
    cbMPPE56 = new QCheckBox("MPPE56", gbCrypto);
    cbMPPE128 = new QCheckBox("MPPE128", gbCrypto);
    cbMPPESL = new QCheckBox("MPPE stateless", gbCrypto);
    for (auto [box, name] : {std::pair{cbMPPE40, "cbMPPE40"}, std::pair{cbMPPE56, "cbMPPE56"},
                             std::pair{cbMPPE128, "cbMPPE128"}, std::pair{cbMPPESL, "cbMPPESL"}}) {
        box->setObjectName(name);
        methods->addWidget(box);
    }
    methods->addStretch();
    crypto->addLayout(methods);
    layout->addRow(gbCrypto);

    BDnsServer = NewObjectButton(ClientArea(), "BDnsServer");
    BNetBiosResolver = NewObjectButton(ClientArea(), "BNetBiosResolver");
    AddNamedRow(layout, "labDnsServer", "DNS server :", BDnsServer);
    AddNamedRow(layout, "labNetBiosResolver", "NetBIOS resolver :", BNetBiosResolver);
    auto* advanced = new QHBoxLayout;
    bAdvancedOptions = new QPushButton("Advanced options", ClientArea());
    bAdvancedOptions->setObjectName("bAdvancedOptions");
    advanced->addStretch();
    advanced->addWidget(bAdvancedOptions);
    layout->addRow(advanced);
    ZELModPptp = new TZELModify(this);
    resize(480, 360);

    connect(cbPPTPEnabled, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(cbCryptoReq, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(bPool, &QPushButton::clicked, this, [this] { ChooseObject(bPool, skRanges | skGroups); });
    connect(BDnsServer, &QPushButton::clicked, this, [this] { ChooseObject(BDnsServer, skHosts); });
    connect(BNetBiosResolver, &QPushButton::clicked, this, [this] { ChooseObject(BNetBiosResolver, skHosts); });
    connect(bAdvancedOptions, &QPushButton::clicked, this, [this] { bAdvancedOptionsClick(); });
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
}

TforPPTPSetup::~TforPPTPSetup() = default;

bool TforPPTPSetup::Load()
{
    TPttpInfo info;
    if (!command_->Read(info))
        return false;
    cbPPTPEnabled->setChecked(info.State);
    bPool->SetObject(FindOrNone(session_, info.Pool, {fwoGROUP, fwoRANGE}));
    cbCryptoReq->setChecked(info.CryptoRequired);
    cbMPPE40->setChecked(info.MPPE40);
    cbMPPE56->setChecked(info.MPPE56);
    cbMPPE128->setChecked(info.MPPE128);
    cbMPPESL->setChecked(info.MPPESL);
    BDnsServer->SetObject(FindOrNone(session_, info.DNS, {fwoHOST}));
    BNetBiosResolver->SetObject(FindOrNone(session_, info.NBDNS, {fwoHOST}));
    return true;
}

void TforPPTPSetup::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    UpdateEnabling();
    bOK->setEnabled((session_->GetSessionLevel() & 1) != 0);
    ZELModPptp->StoreValues();
    bAdvancedOptions->setEnabled(session_->GetCommandVersion() > 6);
}

void TforPPTPSetup::UpdateEnabling()
{
    const bool enabled = cbPPTPEnabled->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{bPool, gbCrypto, BDnsServer, BNetBiosResolver})
        control->setEnabled(enabled);
    const bool methods = enabled && cbCryptoReq->isChecked();
    for (QCheckBox* box : {cbMPPE40, cbMPPE56, cbMPPE128, cbMPPESL})
        box->setEnabled(methods);
}

void TforPPTPSetup::IsModified(bool& modified)
{
    modified = ZELModPptp->HasChanged();
}

void TforPPTPSetup::ChooseObject(TZELObjectBtn* button, uint16_t kinds)
{
    TFWObjectV2Select request(kinds, sboOfferNone, 0, ssLocal | ssGlobal);
    request.AddObject(RealObject(button));
    if (IObjectsDB::NObjectsSelect(session_, &request))
        button->SetObject(request.NoneChosen || request.Objects.empty() ? &ObjectNone() : request.Objects.front());
}

TPttpInfo TforPPTPSetup::Edited() const
{
    TPttpInfo info = command_->Read();
    info.State = cbPPTPEnabled->isChecked();
    info.CryptoRequired = cbCryptoReq->isChecked();
    if (info.CryptoRequired) {
        info.MPPE40 = cbMPPE40->isChecked();
        info.MPPE56 = cbMPPE56->isChecked();
        info.MPPE128 = cbMPPE128->isChecked();
        info.MPPESL = cbMPPESL->isChecked();
    }
    info.DNS = QualifiedName(BDnsServer);
    info.NBDNS = QualifiedName(BNetBiosResolver);
    info.Pool = QualifiedName(bPool);
    return info;
}

void TforPPTPSetup::bOKClick()
{
    if (cbPPTPEnabled->isChecked() && !RealObject(bPool)) {
        ZelShowMessage(Message(2081), kMessageError);
        return;
    }
    if (!ZELModPptp->HasChanged()) {
        done(mrOk);
        return;
    }
    if (bPool->isEnabled() && bPool->text().isEmpty()) {
        bPool->setFocus();
        QApplication::beep();
        return;
    }
    if (cbCryptoReq->isChecked() && !cbMPPE40->isChecked() && !cbMPPE56->isChecked() && !cbMPPE128->isChecked() &&
        !cbMPPESL->isChecked()) {
        ZelShowMessage(Message(487), kMessageError);
        return;
    }
    if (!ZelConfirm(Message(785)))
        return;
    if (command_->Apply(Edited()))
        done(mrOk);
}

void TforPPTPSetup::bAdvancedOptionsClick()
{
    if (session_->GetNetworkConfig().Interfaces().GetCount() == 0)
        INetwork::NetworkLoad(session_, &session_->GetNetworkConfig(), nullptr);
    TforPPTPAdvanced dialog(session_, this);
    if (dialog.exec() == mrOk && session_->RebootNeeded) {
        // The appliance restarts: the settings are left as they are.
        SetConfirmOnCancel(false);
        done(mrCancel);
    }
}

TforPPTPAdvanced::TforPPTPAdvanced(TFirewallSession* session, QWidget* owner)
    : TforSessionBasic(owner, session)
{
    setObjectName("forPPTPAdvanced");
    setWindowTitle("Advanced parameters");
    auto* layout = new QVBoxLayout(ClientArea());
    auto* limits = new QGroupBox("Limits", ClientArea());
    limits->setObjectName("gbLimits");
    auto* inside = new QVBoxLayout(limits);
    auto* info = new TZelInfoZone(limits);
    info->SetCaption("If you run out of PPTP servers, you can increase the PPTP servers maximum count. <b>This "
                     "modification needs a reboot of your appliance.</b>");
    inside->addWidget(info);
    auto* row = new QHBoxLayout;
    auto* maxLabel = new QLabel("PPTP current max:", limits);
    maxLabel->setObjectName("labCurrentMax");
    row->addWidget(maxLabel);
    tbPPTP = new QSlider(Qt::Horizontal, limits);
    tbPPTP->setObjectName("tbPPTP");
    row->addWidget(tbPPTP, 1);
    edCurrentMax = new QSpinBox(limits);
    edCurrentMax->setObjectName("edCurrentMax");
    row->addWidget(edCurrentMax);
    labPPTPCaption = new QLabel(limits);
    labPPTPCaption->setObjectName("labPPTPCaption");
    row->addWidget(labPPTPCaption);
    inside->addLayout(row);
    layout->addWidget(limits);
    layout->addStretch();
    resize(440, 220);
    connect(tbPPTP, &QSlider::valueChanged, this, [this](int value) {
        const QSignalBlocker blocker(edCurrentMax);
        edCurrentMax->setValue(value);
    });
    connect(edCurrentMax, &QSpinBox::valueChanged, this, [this](int value) {
        const QSignalBlocker blocker(tbPPTP);
        tbPPTP->setValue(value);
    });
    AttachTranslator(this, "Translator");
}

void TforPPTPAdvanced::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    const TInterfaceLimits& limits = Session()->GetNetworkConfig().Interfaces().PptpLimits;
    const QSignalBlocker sliderBlocker(tbPPTP), editBlocker(edCurrentMax);
    tbPPTP->setRange(0, limits.ModelLimit);
    edCurrentMax->setRange(0, limits.ModelLimit);
    labPPTPCaption->setText("/" + QString::number(limits.ModelLimit));
    tbPPTP->setValue(limits.CurrentMax);
    edCurrentMax->setValue(limits.CurrentMax);
}

bool TforPPTPAdvanced::CloseQuery(int result)
{
    if (result != mrOk)
        return TforSessionBasic::CloseQuery(result);
    const int value = edCurrentMax->cleanText().isEmpty()
                          ? edCurrentMax->minimum()
                          : std::clamp(edCurrentMax->value(), edCurrentMax->minimum(), edCurrentMax->maximum());
    TInterfaceLimits& limits = Session()->GetNetworkConfig().Interfaces().PptpLimits;
    if (value == limits.CurrentMax) {
        done(mrCancel);
        return false;
    }
    if (!ZelConfirm(Message(2478), kMessageWarning))
        return false;
    if (!INetwork::NetworkInterfaceLimitSetPPTP(Session(), value)) {
        done(mrAbort);
        return false;
    }
    limits.CurrentMax = value;
    return true;
}

bool ShowPPTPConfiguration(TFirewallSession* session)
{
    if (pptpOpen)
        return false;
    pptpOpen = true;
    struct TReset {
        ~TReset() { pptpOpen = false; }
    } reset;
    TforPPTPSetup form(session, QApplication::activeWindow());
    // A refused read has been shown with the appliance's text.
    if (!form.Load())
        return false;
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}
