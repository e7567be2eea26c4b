/*
 * Edits a bridge in place: what the user changes on the parameter and MAC address pages is written
 * straight to the shown object, with no separate store step. SetInterface hands over the bridge,
 * ShowInterface fills the controls from it, and Validate checks the MTU text after the base class
 * has checked its part. TMacAddressPage works on a bare string pointer, so it knows nothing of the
 * object that owns the address.
 */
#include "firewall/modules/Network/src/frBridgeConfiguration.h"

#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/Network/src/FMacAddress.h"
#include "firewall/modules/src/network/OBridge.h"

#include "commonlib/AnsiText.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TMacAddressPage::TMacAddressPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("tsMacAddress");
    // The :: is needed: without it the name means the member itself, and the function would call
    // itself without end.
    EditMacAddress = [this](const std::string& text) { return ::EditMacAddress(text, this); };
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(WizardControlsV5::Caption(this, "labMacAddress", "Mac address :"));
    edMacAddress = new QLineEdit(this);
    edMacAddress->setObjectName("edMacAddress");
    edMacAddress->setReadOnly(true);
    edMacAddress->setStyleSheet("QLineEdit { background: palette(window); }");
    edMacAddress->setMinimumWidth(150);
    row->addWidget(edMacAddress);
    bEditMac = new QPushButton("...", this);
    bEditMac->setObjectName("bEditMac");
    bEditMac->setFixedWidth(32);
    row->addWidget(bEditMac);
    bReinitMacAddress = new QPushButton("Reinit", this);
    bReinitMacAddress->setObjectName("bReinitMacAddress");
    row->addWidget(bReinitMacAddress);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    connect(bEditMac, &QPushButton::clicked, this,
            [this] { edMacAddress->setText(AnsiToQString(EditMacAddress(QStringToAnsi(edMacAddress->text())))); });
    connect(bReinitMacAddress, &QPushButton::clicked, edMacAddress, &QLineEdit::clear);
    // The box is read-only, so its text changes through setText and clear; textChanged reports
    // those, where textEdited would stay silent.
    connect(edMacAddress, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (target_)
            *target_ = QStringToAnsi(text);
    });
}

void TMacAddressPage::Show(std::string* target)
{
    // The target is detached while the text is set, otherwise the address of the new target would
    // be written into the previous one. The pointer is kept until the next Show, so the string
    // must live that long.
    target_ = nullptr;
    edMacAddress->setText(target ? AnsiToQString(*target) : QString());
    target_ = target;
}

TfrmBridgeConfiguration::TfrmBridgeConfiguration(QWidget* parent)
    : TfrmInterfaceConfiguration(parent)
{
    setObjectName("frmBridgeConfiguration");
    tsParameters = new QWidget(pcInterface);
    tsParameters->setObjectName("tsParameters");
    auto* parameters = new QFormLayout(tsParameters);
    edMTU = DigitsEdit("edMTU", tsParameters);
    parameters->addRow(WizardControlsV5::Caption(tsParameters, "labMTU", "<b>MTU :</b>"), edMTU);
    cbDHCP = new QCheckBox("DHCP", tsParameters);
    cbDHCP->setObjectName("cbDHCP");
    parameters->addRow(cbDHCP);
    pcInterface->insertTab(1, tsParameters, "Parameters");
    tsMacAddress = new TMacAddressPage(pcInterface);
    pcInterface->addTab(tsMacAddress, "Mac address");
    lblNetworkDevice->setVisible(false);
    lblDeviceNumber->setVisible(false);

    connect(edMTU, &QLineEdit::textChanged, this, [this](const QString& text) {
        bool number = false;
        const int value = text.toInt(&number);
        // Text that is no number, such as an emptied box, stores 1500 for the time being; Validate
        // still refuses that text.
        if (interface_)
            interface_->MTU = number ? value : 1500;
    });
    connect(cbDHCP, &QCheckBox::clicked, this, [this] { SwitchDhcp(cbDHCP, true, true); });
}

void TfrmBridgeConfiguration::SetInterface(TBridge* bridge)
{
    SetInterfaceShown(bridge);
}

void TfrmBridgeConfiguration::ShowInterface()
{
    TfrmInterfaceConfiguration::ShowInterface();
    // The cast relies on SetInterface, which accepts a TBridge and nothing else.
    auto* bridge = static_cast<TBridge*>(interface_);
    if (!bridge)
        return;
    edMTU->setText(QString::number(bridge->MTU));
    cbDHCP->setChecked(bridge->IsDHCP());
    SwitchDhcp(cbDHCP, true, false);
    tsMacAddress->Show(&bridge->MacAddress);
}

bool TfrmBridgeConfiguration::Validate()
{
    if (!TfrmInterfaceConfiguration::Validate())
        return false;
    bool number = false;
    // An empty text, 0 and a number too large for int all fail here, since toInt returns 0 when it
    // cannot convert.
    if (interface_ && (edMTU->text().toInt(&number) <= 0 || !number))
        return Fault(tsParameters, 94, edMTU);
    return true;
}
