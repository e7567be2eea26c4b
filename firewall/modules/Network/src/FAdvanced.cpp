/*
 * Lets the user change the VLAN maximum with a slider and a number field that follow each other.
 * Showing the dialog loads the range and the current value from the session's network
 * configuration. Closing with OK limits the number to that range, asks for confirmation, sends the
 * command and only then updates the configuration. A flag stops the two controls from overwriting
 * each other while one moves the other.
 */
#include "firewall/modules/Network/src/FAdvanced.h"

#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TforAdvanced::TforAdvanced(TFirewallSession* session, bool changesPending, QWidget* owner)
    : TforSessionBasic(owner, session)
    , changesPending_(changesPending)
{
    setObjectName("forAdvanced");
    setWindowTitle("Advanced parameters");
    auto* layout = new QVBoxLayout(ClientArea());
    auto* limits = new QGroupBox("Limits", ClientArea());
    limits->setObjectName("gbLimits");
    auto* inside = new QVBoxLayout(limits);
    auto* info = new QLabel("If you run out of Vlans, you can increase the vlan maximum count. <b>This modification "
                            "needs a reboot of your appliance and will close the network configuration screen.</b>",
                            limits);
    info->setObjectName("labInfo");
    info->setWordWrap(true);
    inside->addWidget(info);
    auto* row = new QHBoxLayout;
    auto* maxLabel = new QLabel("VLAN current max:", limits);
    maxLabel->setObjectName("labCurrentMax");
    row->addWidget(maxLabel);
    tbVLAN = new QSlider(Qt::Horizontal, limits);
    tbVLAN->setObjectName("tbVLAN");
    row->addWidget(tbVLAN, 1);
    edCurrentMax = new QLineEdit(limits);
    edCurrentMax->setObjectName("edCurrentMax");
    edCurrentMax->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), edCurrentMax));
    edCurrentMax->setFixedWidth(56);
    row->addWidget(edCurrentMax);
    auto* upDown = new QVBoxLayout;
    upDown->setSpacing(0);
    bUp = new QToolButton(limits);
    bUp->setObjectName("bUp");
    bUp->setArrowType(Qt::UpArrow);
    bDown = new QToolButton(limits);
    bDown->setObjectName("bDown");
    bDown->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {bUp, bDown}) {
        button->setFixedSize(18, 12);
        upDown->addWidget(button);
    }
    row->addLayout(upDown);
    lblMax = new QLabel(limits);
    lblMax->setObjectName("lblMax");
    row->addWidget(lblMax);
    inside->addLayout(row);
    layout->addWidget(limits);
    layout->addStretch();

    connect(tbVLAN, &QSlider::valueChanged, this, [this](int value) {
        if (!guard_)
            edCurrentMax->setText(QString::number(value));
    });
    // textEdited reports typing only, so the text set by the slider does not come back here. An
    // empty field is no number and leaves the slider where it is.
    connect(edCurrentMax, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool number = false;
        const int value = text.toInt(&number);
        if (!number)
            return;
        // Without the guard the slider would rewrite the field during typing: with a minimum of 5,
        // the "1" of "12" would at once become "5".
        guard_ = true;
        tbVLAN->setValue(value);
        guard_ = false;
    });
    connect(bUp, &QToolButton::clicked, this, [this] { tbVLAN->setValue(tbVLAN->value() + 1); });
    connect(bDown, &QToolButton::clicked, this, [this] { tbVLAN->setValue(tbVLAN->value() - 1); });
    resize(440, 200);
    AttachTranslator(this, "Translator");
}

void TforAdvanced::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    const TNetworkConfig& config = Session()->GetNetworkConfig();
    const TInterfaceLimits& limits = config.Interfaces().VlanLimits;
    guard_ = true;
    // The range comes before the value because the slider limits a value to its current range.
    // With 5 VLANs, a model limit of 128 and a current maximum of 64, it runs from 5 to 128 and
    // stands at 64. The guard stays on meanwhile, and the field is filled from the slider at the
    // end.
    tbVLAN->setRange(config.Interfaces().VLans.Count(), limits.ModelLimit);
    lblMax->setText("/" + QString::number(limits.ModelLimit));
    tbVLAN->setValue(limits.CurrentMax);
    edCurrentMax->setText(QString::number(tbVLAN->value()));
    guard_ = false;
}

// Only OK goes through the checks here; other results are left to the base class. True is returned
// only after the appliance has taken the new value.
bool TforAdvanced::CloseQuery(int result)
{
    if (result != mrOk)
        return TforSessionBasic::CloseQuery(result);
    bool number = false;
    const int typed = edCurrentMax->text().toInt(&number);
    if (!edCurrentMax->text().isEmpty() && !number) {
        edCurrentMax->setFocus();
        return false;
    }
    // The field can hold a number the slider could not follow, so it is limited again: in a range
    // of 5 to 128, 300 becomes 128 and 2 becomes 5. An empty field counts as the minimum.
    const int value = std::clamp(number ? typed : tbVLAN->minimum(), tbVLAN->minimum(), tbVLAN->maximum());
    TInterfaceLimits& limits = Session()->GetNetworkConfig().Interfaces().VlanLimits;
    // An unchanged value ends the dialog as cancelled, so there is no question, no command, and
    // RunAdvancedParameters returns false.
    if (value == limits.CurrentMax) {
        done(mrCancel);
        return false;
    }
    std::string question = GlobalTranslationContainer().GetMessage(2476);
    if (changesPending_)
        question += "\nThe interface changes that are not activated yet will be discarded.";
    if (!ZelConfirm(question, kMessageWarning))
        return false;
    if (!TNetworkCmd(Session()).SetVlanLimit(value)) {
        done(mrAbort);
        return false;
    }
    // Stored only after the command succeeded, so a failed one leaves the configuration with the
    // old maximum.
    limits.CurrentMax = value;
    return true;
}

bool RunAdvancedParameters(TFirewallSession* session, bool changesPending, QWidget* owner)
{
    TforAdvanced dialog(session, changesPending, owner);
    return dialog.exec() == mrOk;
}
