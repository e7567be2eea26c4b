/*
 * Offers a list of local names in a one-combo dialog and hands back the entry the user accepted.
 * ChooseLocalName is the way in: it lists the session's names, runs the form modally and reads
 * Chosen only after OK, so a cancelled dialog leaves the caller's name as it was.
 */
#include "firewall/modules/Vpn/src/FVPNDynLocal.h"

#include "firewall/modules/Vpn/src/VpnLocalNames.h"

#include "commonlib/AnsiText.h"
#include "compo/Translator.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TVPNDynLocalForm::TVPNDynLocalForm(const std::vector<std::string>& names, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName(QStringLiteral("VPNDynLocalForm"));
    setWindowTitle(tr("Local Firewall"));
    auto* layout = new QVBoxLayout(ClientArea());
    lbInterfaces = new QLabel(tr("Choose the local firewall's interface:"), ClientArea());
    cbInterfaces = new QComboBox(ClientArea());
    cbInterfaces->setObjectName(QStringLiteral("cbInterfaces"));
    cbInterfaces->setMinimumWidth(260);
    cbInterfaces->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const std::string& name : names)
        cbInterfaces->addItem(AnsiToQString(name));
    // The names of the appliance's interfaces, which the choice gives back.
    KeepFromTranslation(cbInterfaces);
    lbInterfaces->setBuddy(cbInterfaces);
    layout->addWidget(lbInterfaces);
    layout->addWidget(cbInterfaces);
    layout->addStretch();
    bOK->setText(tr("&OK"));
    bCancel->setText(tr("&Cancel"));
}

std::string TVPNDynLocalForm::Chosen() const
{
    // Converts the text back with the counterpart of the call that filled the list, so the name
    // leaves in the form it came in.
    return QStringToAnsi(cbInterfaces->currentText());
}

bool ChooseLocalName(TFirewallSession& session, bool specialNames, std::string& name)
{
    TVPNDynLocalForm form(ListLocalNames(session, specialNames), QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    name = form.Chosen();
    return true;
}
