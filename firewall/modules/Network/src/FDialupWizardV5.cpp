/*
 * Builds a two-page wizard for a dial-up and copies its answers into the caller's TDialup. The
 * constructor creates the pages, connects the signals and then loads the current values, so the
 * handlers already react to that loading. Moving forward runs CheckPage on the page being left;
 * Finish checks the second page, writes the fields and accepts. Until then the dial-up is only
 * read, so cancelling leaves it as it was.
 */
#include "firewall/modules/Network/src/FDialupWizardV5.h"

#include "firewall/modules/Network/src/WizardControlsV5.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OAddress.h"

#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace FDialupWizardV5 {

using namespace OInterfacesV5_0;
using WizardControlsV5::Caption;
using WizardControlsV5::Named;
using WizardControlsV5::Text;

TforDialupWizardV5::TforDialupWizardV5(TNetworkConfig& config, TDialup& dialup, QWidget* owner)
    : TforCustomWizard(owner), dialup_(dialup)
{
    setObjectName("forDialupWizardV5");
    setWindowTitle("Dialup wizard");
    auto* general = Named<QWidget>(pcWizard, "tsGeneral");
    auto* form = new QFormLayout(general);
    edName = Named<QLineEdit>(general, "edName");
    edName->setMaxLength(15);
    form->addRow(Caption(general, "labName", "Name :"), edName);
    edLogin = Named<QLineEdit>(general, "edLogin");
    form->addRow(Caption(general, "labLogin", "Login :"), edLogin);
    edPassword = Named<QLineEdit>(general, "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    form->addRow(Caption(general, "labPassword", "Password :"), edPassword);
    edConfirm = Named<QLineEdit>(general, "edConfirm");
    edConfirm->setEchoMode(QLineEdit::Password);
    form->addRow(Caption(general, "labConfirm", "Confirm password :"), edConfirm);
    edComment = Named<QLineEdit>(general, "edComment");
    form->addRow(Caption(general, "labComment", "Description :"), edComment);
    AddPage(general, "tsGeneral");

    auto* typePage = Named<QWidget>(pcWizard, "tsTypeQuestion");
    auto* typeLayout = new QVBoxLayout(typePage);
    auto* question = Named<QGroupBox>(typePage, "rgTypeQuestion");
    question->setTitle(" What type of dialup do you want to create ? ");
    auto* row = new QHBoxLayout(question);
    rbPPPoE = Named<QRadioButton>(question, "rbPPPoE");
    rbPPPoE->setText("PPPoE");
    rbPPTP = Named<QRadioButton>(question, "rbPPTP");
    rbPPTP->setText("PPTP");
    rbPPP = Named<QRadioButton>(question, "rbPPP");
    rbPPP->setText("PPP");
    for (QRadioButton* b : {rbPPPoE, rbPPTP, rbPPP})
        row->addWidget(b);
    row->addStretch();
    typeLayout->addWidget(question);
    pcType = Named<QStackedWidget>(typePage, "pcType");
    // Adds a sheet to the stack and returns its form layout. The order of the calls gives the
    // index: PPPoE 0, PPTP 1, PPP 2, which the toggled handler below relies on.
    auto sheet = [this](const char* name) {
        auto* page = Named<QWidget>(pcType, name);
        pcType->addWidget(page);
        return new QFormLayout(page);
    };
    QFormLayout* pppoe = sheet("tsPPPoE");
    cbInterface = Named<QComboBox>(pppoe->parentWidget(), "cbInterface");
    pppoe->addRow(Caption(pppoe->parentWidget(), "labInterface", "Choose the interface fo the dialup :"), cbInterface);
    QFormLayout* pptp = sheet("tsPPTP");
    edModemIP = Named<QLineEdit>(pptp->parentWidget(), "edModemIP");
    pptp->addRow(Caption(pptp->parentWidget(), "labModemIP", "Enter the modem's IP :"), edModemIP);
    QFormLayout* ppp = sheet("tsPPP");
    edPhone = Named<QLineEdit>(ppp->parentWidget(), "edPhone");
    ppp->addRow(Caption(ppp->parentWidget(), "labPhone", "Phone number"), edPhone);
    typeLayout->addWidget(pcType);
    cbDefaultRoute = Named<QCheckBox>(typePage, "cbDefaultRoute");
    cbDefaultRoute->setText("Default route");
    typeLayout->addWidget(cbDefaultRoute);
    typeLayout->addStretch();
    AddPage(typePage, "tsTypeQuestion");
    // A change of choice makes two buttons emit toggled, one going off and one coming on. The
    // handler reads the buttons instead of the signal's argument, so the sheet is right after the
    // last signal whatever their order.
    for (QRadioButton* b : {rbPPPoE, rbPPTP, rbPPP})
        connect(b, &QRadioButton::toggled, this, [this] {
            pcType->setCurrentIndex(rbPPPoE->isChecked() ? 0 : rbPPTP->isChecked() ? 1 : 2);
        });
    // Next only while the two passwords agree.
    auto samePasswords = [this] { bNext->setEnabled(edPassword->text() == edConfirm->text()); };
    // Both fields are connected because an edit to either can make or break the match. While the
    // constructor loads a stored password, the first setText makes them differ and the second
    // makes them equal again, so both must be loaded.
    connect(edPassword, &QLineEdit::textChanged, this, samePasswords);
    connect(edConfirm, &QLineEdit::textChanged, this, samePasswords);

    const TInterfaceList& list = config.Interfaces();
    for (int i = 0; i < list.Count(); ++i) {
        const TInterface* item = list.GetItem(i);
        // Only real interfaces and VLANs whose addressing is complete are offered for PPPoE, so
        // the list can be empty; CheckPage then refuses PPPoE.
        if ((item->Kind == ikRealInterface || item->Kind == ikVLan) && item->IsAddressingComplete())
            cbInterface->addItem(AnsiToQString(item->Name));
    }
    edName->setText(AnsiToQString(dialup.Name));
    edLogin->setText(AnsiToQString(dialup.AuthName));
    edPassword->setText(AnsiToQString(dialup.AuthKey));
    edConfirm->setText(AnsiToQString(dialup.AuthKey));
    edComment->setText(AnsiToQString(dialup.Comment));
    (SameText(dialup.DialType, "PPTP") ? rbPPTP : SameText(dialup.DialType, "PPP") ? rbPPP : rbPPPoE)->setChecked(true);
    const int found = cbInterface->findText(AnsiToQString(Trim(dialup.PPPoEInterface)));
    // findText returns -1 when the stored interface is not offered. The first entry is taken
    // instead, or -1 if the list is empty, which CheckPage recognises as no choice.
    cbInterface->setCurrentIndex(found >= 0 ? found : cbInterface->count() > 0 ? 0 : -1);
    edModemIP->setText(AnsiToQString(dialup.ModemAddress));
    edPhone->setText(AnsiToQString(dialup.Phone));
    edName->setFocus();
    AttachTranslator(this, "Translator");
}

bool TforDialupWizardV5::Refuse(QWidget* control, const std::string& message)
{
    // The field's page is brought up before the message and the focus, since a field on a hidden
    // page cannot take the focus visibly. The result is false so that a check can return this call
    // directly.
    ShowPageOf(control);
    ZelShowMessage(message, kMessageError);
    control->setFocus();
    return false;
}

bool TforDialupWizardV5::CheckPage(int page)
{
    if (page == 0) {
        if (Text(edName).empty())
            return Refuse(edName, Message(99));
        // The password is read as typed, without trimming, and an empty one passes. The first
        // double quote or tab found is put into the message: for ab"c the position is 2 and the
        // message receives the quote.
        const std::string password = QStringToAnsi(edPassword->text());
        if (const size_t bad = password.find_first_of("\"\t"); bad != std::string::npos)
            return Refuse(edPassword, Format(Message(1459), {std::string(1, password[bad])}));
        return true;
    }
    // Only the field of the chosen type is tested; the fields on the other two sheets may hold
    // anything, as NextClicked does not store them.
    if (rbPPPoE->isChecked() && cbInterface->currentIndex() < 0)
        return Refuse(cbInterface, Message(99));
    if (rbPPTP->isChecked() && !IsValidIPAddress(Text(edModemIP)))
        return Refuse(edModemIP, Message(97));
    if (rbPPP->isChecked() && Text(edPhone).empty())
        return Refuse(edPhone, Message(108));
    return true;
}

bool TforDialupWizardV5::PageChanging(int from, int)
{
    // Going back skips the check, so a half-filled page can be left backwards but not forwards.
    return GoingBack() || CheckPage(from);
}

void TforDialupWizardV5::NextClicked(bool finish)
{
    // The first page was checked when it was left, so only the type page remains. Nothing is
    // written before this test, which keeps the dial-up whole when Finish is refused.
    if (!finish || !CheckPage(1))
        return;
    dialup_.Name = Text(edName);
    dialup_.DialStatus = "on";
    dialup_.AuthName = QStringToAnsi(edLogin->text());
    dialup_.AuthKey = QStringToAnsi(edPassword->text());
    dialup_.Comment = Text(edComment);
    dialup_.DialDefault = cbDefaultRoute->isChecked();
    // Each branch writes the type, its own connection field and the mode: 2 for PPPoE and PPTP, 1
    // for PPP. Fields of the other types keep the values the dial-up came with.
    if (rbPPPoE->isChecked()) {
        dialup_.DialType = "PPPoE";
        dialup_.PPPoEInterface = QStringToAnsi(cbInterface->currentText());
        dialup_.DialMode = 2;
    } else if (rbPPTP->isChecked()) {
        dialup_.DialType = "PPTP";
        dialup_.ModemAddress = Text(edModemIP);
        dialup_.DialMode = 2;
    } else {
        dialup_.DialType = "PPP";
        dialup_.Phone = Text(edPhone);
        dialup_.DialMode = 1;
    }
    accept();
}

bool LaunchDialupWizardV5(TNetworkConfig& config, TDialup& dialup, QWidget* owner)
{
    // The wizard holds a reference to the dial-up, not a copy, so the object must live until exec
    // returns.
    TforDialupWizardV5 wizard(config, dialup, owner);
    return wizard.exec() == QDialog::Accepted;
}

} // namespace FDialupWizardV5
